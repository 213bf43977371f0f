// The planner's popup menus under wine, opened as a person opens them: the context menu by a
// right click, the system menu by Alt+Space; and the About box of system command 16.

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "model/skill_catalogue.h"
#include "res/resource.h"
#include "res/templates.h"
#include "tests/win32/screen_picture.h"
#include "tests/win32/window_driver.h"

namespace {

const model::SkillInfo& kFirst = model::Skill(1);

// The visible popup menu windows, first the one opened first.
std::vector<HWND> OpenMenus() {
  std::vector<HWND> menus;
  for (HWND top = ::GetTopWindow(nullptr); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    ::GetClassNameW(top, cls, 16);
    if (std::wstring(cls) == L"#32768" && ::IsWindowVisible(top)) menus.insert(menus.begin(), top);
  }
  return menus;
}

HMENU PopupOf(const std::vector<MenuItemTemplate>& items) {
  HMENU menu = ::CreatePopupMenu();
  for (const MenuItemTemplate& item : items) {
    if (item.flags & MF_POPUP) {
      ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf(item.items)),
                    Wide(item.text).c_str());
    } else {
      ::AppendMenuW(menu, item.flags, item.id, Wide(item.text).c_str());
    }
  }
  return menu;
}

// The context menu's resource as the system draws it for a menu of this process's own at
// `at`: a menu of another process cannot be read under wine (its items stay in that process),
// so the planner's menu is held to this picture.
Picture ReferenceContextMenu(POINT at) {
  ::SetCursorPos(at.x, at.y);
  std::thread owner([at] {
    HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                    1, 1, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(window);
    HMENU menu = PopupOf(PopupMenuTemplate().items.front().items);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    ::DestroyMenu(menu);
    ::DestroyWindow(window);
  });
  Picture picture;
  if (Eventually([] { return OpenMenus().size() == 1; })) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // drawn
    picture = WindowPicture(OpenMenus().front());
  }
  for (int i = 0; i < 5 && !OpenMenus().empty(); ++i) {
    PressKey(VK_ESCAPE);
    Eventually([] { return OpenMenus().empty(); }, std::chrono::seconds(1));
  }
  owner.join();
  return picture;
}

void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(Eventually([] { return ::OpenClipboard(nullptr) != FALSE; }));
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  ::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_UNICODETEXT, memory);
  ::CloseClipboard();
}

// The clipboard's text in both of its text formats: UTF-16 as UTF-8, and the code page's bytes.
std::pair<std::string, std::string> ClipboardTexts() {
  std::pair<std::string, std::string> texts;
  if (!Eventually([] { return ::OpenClipboard(nullptr) != FALSE; })) return {"(busy)", "(busy)"};
  if (HANDLE wide = ::GetClipboardData(CF_UNICODETEXT)) {
    texts.first = Utf8(static_cast<const wchar_t*>(::GlobalLock(wide)));
    ::GlobalUnlock(wide);
  }
  if (HANDLE bytes = ::GetClipboardData(CF_TEXT)) {
    texts.second = static_cast<const char*>(::GlobalLock(bytes));
    ::GlobalUnlock(bytes);
  }
  ::CloseClipboard();
  return texts;
}

// What the window shows of its build.
std::vector<std::string> Shown(const PlannerWindow& w) {
  std::vector<std::string> shown;
  for (const model::SkillInfo& s : model::kSkills) shown.push_back(w.Text(w.Item(s.editId)));
  shown.push_back(w.Text(w.Item(IDC_MEMO)));
  shown.push_back(w.Text(w.Item(IDC_TOTAL)));
  return shown;
}

}  // namespace

// A right click on the window's background opens the context menu at the pointer, with the
// items of its resource; each item, and closing the menu without a choice, changes nothing:
// not the build, not the clipboard (no item has a command behind it).
TEST(PlannerWindowMenus, ContextMenuAtThePointerChangesNothing) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  // A value and a memo, so that a change would show.
  w.ClickCentre(w.Item(kFirst.editId));
  w.Type(L"42");
  w.ClickCentre(w.Item(IDC_MEMO));
  w.Type(L"memo");
  w.Key(VK_TAB);
  const std::wstring held = L"held text 保持";
  PutOnClipboard(held);
  const auto clipboard = ClipboardTexts();
  ASSERT_EQ(clipboard.first, Utf8(held));
  const DWORD sequence = ::GetClipboardSequenceNumber();
  const std::vector<std::string> before = Shown(w);

  struct Choice {
    const char* name;
    std::vector<WORD> keys;
  };
  const Choice choices[] = {
      {"通常", {VK_DOWN, VK_RIGHT, VK_RETURN}},
      {"省略", {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}},
      {"ステータスウィンドウ表示", {VK_DOWN, VK_DOWN, VK_RETURN}},
      {"no choice", {VK_ESCAPE}},
  };
  for (const Choice& choice : choices) {
    const POINT at = BackgroundOnScreen(w.Main());
    RightClickAt(at);
    ASSERT_TRUE(Eventually([] { return OpenMenus().size() == 1; })) << choice.name << ": no menu";
    HWND menu = OpenMenus().front();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // drawn
    const Picture shown = WindowPicture(menu);
    RECT r;
    ::GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, at.x) << choice.name;
    EXPECT_EQ(r.top, at.y) << choice.name;
    for (WORD key : choice.keys) w.Key(key);
    EXPECT_TRUE(Eventually([] { return OpenMenus().empty(); })) << choice.name << ": menu stays";
    EXPECT_TRUE(shown == ReferenceContextMenu(at)) << choice.name << ": not the resource's items";
    ::SetForegroundWindow(w.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Shown(w), before) << choice.name;
    EXPECT_EQ(ClipboardTexts(), clipboard) << choice.name;
    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence) << choice.name;
    EXPECT_TRUE(::IsWindowVisible(w.Main()));
  }
}

// A right click on a control goes to the control: a box gives its own edit menu, a gauge or a
// spin none; nor do the keys open the program's menu. Only the window's free space does.
TEST(PlannerWindowMenus, ControlsAndKeysDoNotOpenTheContextMenu) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"edit box", [&] { RightClickAt(CentreOnScreen(w.Item(kFirst.editId))); }},
      {"memo", [&] { RightClickAt(CentreOnScreen(w.Item(IDC_MEMO))); }},
      {"gauge", [&] { RightClickAt(CentreOnScreen(w.Item(kFirst.gaugeId))); }},
      {"spin", [&] { RightClickAt(CentreOnScreen(w.Item(kFirst.spinId))); }},
      {"Shift+F10",
       [&] {
         w.ClickCentre(w.Item(kFirst.editId));
         PressKey(VK_F10, VK_SHIFT);
       }},
      {"menu key",
       [&] {
         w.ClickCentre(w.Item(kFirst.editId));
         w.Key(VK_APPS);
       }},
  };
  const Picture ours = ReferenceContextMenu(BackgroundOnScreen(w.Main()));
  ASSERT_GT(ours.width, 0);
  ::SetForegroundWindow(w.Main());
  for (const Case& c : cases) {
    c.act();
    // Whatever menu comes, it is not the program's.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    for (HWND menu : OpenMenus()) {
      EXPECT_FALSE(WindowPicture(menu) == ours) << c.name;
    }
    for (int i = 0; i < 3 && !OpenMenus().empty(); ++i) w.Key(VK_ESCAPE);
    ASSERT_TRUE(Eventually([] { return OpenMenus().empty(); })) << c.name;
  }
}

// Alt+Space opens the system menu with the system's own items only: the program has no
// caption for an About item, so it adds none, as on Linux. The menu of another process cannot be
// read under wine, so it is walked by keys: Up from the menu's opening goes round to its last
// item, wine's own "About Wine", and Up once more to the system's Close, with no About item of
// the program's between them.
TEST(PlannerWindowMenus, SystemMenuEndsWithCloseNotAbout) {
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  w.Key(VK_SPACE, true);
  ASSERT_TRUE(Eventually([] { return OpenMenus().size() == 1; })) << "no system menu";
  w.Key(VK_UP);
  w.Key(VK_UP);
  w.Key(VK_RETURN);
  EXPECT_TRUE(Eventually([&] { return !::IsWindow(w.Main()); }))
      << "Close is not the last item but wine's";
}

namespace {
BOOL CALLBACK CollectChild(HWND child, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(child);
  return TRUE;
}
}  // namespace

// System command 16 shows the About box of its template, with its texts and the program's
// icon, modal to the main window; its button, Enter and Escape close it.
TEST(PlannerWindowMenus, AboutBoxShowsItsTemplateAndCloses) {
  const DialogTemplate about = AboutDialogTemplate();
  PlannerWindow w;
  ASSERT_NE(w.Main(), nullptr);
  struct Close {
    const char* name;
    std::function<void(HWND)> act;
  };
  const Close closes[] = {
      {"OK button", [&](HWND box) { w.ClickCentre(::GetDlgItem(box, IDOK)); }},
      {"Enter", [&](HWND) { w.Key(VK_RETURN); }},
      {"Escape", [&](HWND) { w.Key(VK_ESCAPE); }},
      {"Alt+F4", [&](HWND) { w.Key(VK_F4, true); }},
  };
  for (const Close& close : closes) {
    // As the system menu's item would send it.
    ::PostMessageW(w.Main(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND box = WaitForWindow(w.ProcessId(), Wide(about.caption));
    ASSERT_NE(box, nullptr) << close.name << ": no About box";
    EXPECT_EQ(::GetWindow(box, GW_OWNER), w.Main()) << close.name;
    EXPECT_FALSE(::IsWindowEnabled(w.Main())) << close.name;
    std::vector<HWND> children;
    ::EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
    std::vector<std::string> texts;
    HICON shownIcon = nullptr;
    for (HWND child : children) {
      if ((::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        shownIcon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
      else
        texts.push_back(w.Text(child));
    }
    std::vector<std::string> expected;
    for (const ControlTemplate& c : about.controls) {
      if (c.kind != ControlKind::kIcon) expected.push_back(c.text);
    }
    EXPECT_EQ(texts, expected) << close.name;
    EXPECT_NE(shownIcon, nullptr) << close.name;
    ::SetForegroundWindow(box);
    close.act(box);
    EXPECT_TRUE(Eventually([&] { return !::IsWindow(box); })) << close.name << ": still open";
    EXPECT_TRUE(Eventually([&] { return ::IsWindowEnabled(w.Main()) != FALSE; })) << close.name;
    EXPECT_TRUE(::IsWindowVisible(w.Main())) << close.name << ": the main window closed";
  }
}
