#include "tests/win32/window_driver.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "res/templates.h"

namespace {
constexpr const wchar_t* kMainCaption = L"ポコ泥シミュレータorz";

struct Search {
  DWORD processId;
  const std::function<bool(HWND)>* accept;
  HWND found;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid != search->processId || !::IsWindowVisible(window) || !(*search->accept)(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

struct TextSearch {
  const std::wstring* text;
  HWND found;
};

BOOL CALLBACK FindChildText(HWND child, LPARAM lParam) {
  auto* search = reinterpret_cast<TextSearch*>(lParam);
  wchar_t text[64] = {};
  ::GetWindowTextW(child, text, 64);
  if (*search->text != text) return TRUE;
  search->found = child;
  return FALSE;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  return name;
}

// One SendInput call keeps a press and its release together, with no other input in between. The
// pause gives the program time to react before the next step.
void Send(std::vector<INPUT> inputs) {
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

void ClickAt(POINT screen, DWORD downFlag, DWORD upFlag) {
  ::SetCursorPos(screen.x, screen.y);
  INPUT down{}, up{};
  down.type = up.type = INPUT_MOUSE;
  down.mi.dwFlags = downFlag;
  up.mi.dwFlags = upFlag;
  Send({down, up});
}
}  // namespace

std::string Utf8(const std::wstring& wide) {
  // Four bytes a unit is more than enough, as a UTF-16 unit needs at most three in UTF-8. The
  // string is then cut to the length written, which is zero for empty input.
  std::string out(static_cast<std::size_t>(wide.size() * 4), '\0');
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::wstring Wide(const std::string& utf8) {
  // UTF-8 never has fewer bytes than the UTF-16 units it turns into, so the byte count is room
  // enough.
  std::wstring out(utf8.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      out.data(), static_cast<int>(out.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::wstring PlannerProgram() {
  wchar_t program[MAX_PATH] = {};
  ::GetEnvironmentVariableW(L"TW_PLANNER", program, MAX_PATH);
  return program;
}

// With the variable unset the result is empty, and a file name appended to it is then relative to
// the current folder.
std::wstring ScratchFolder() {
  wchar_t folder[MAX_PATH] = {};
  ::GetEnvironmentVariableW(L"TW_SCRATCH", folder, MAX_PATH);
  std::wstring f = folder;
  if (!f.empty() && f.back() != L'\\') f += L'\\';
  return f;
}

std::string FileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tried before the clock is read, so it runs at least once even with a limit of
  // zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

HWND WaitForTopLevel(DWORD processId, const std::function<bool(HWND)>& accept,
                     std::chrono::milliseconds limit) {
  Search search{processId, &accept, nullptr};
  Eventually(
      [&] {
        ::EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      limit);
  return search.found;
}

HWND WaitForWindow(DWORD processId, const std::wstring& caption) {
  return WaitForTopLevel(
      processId,
      [&](HWND window) {
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);
        return caption == text;
      },
      std::chrono::seconds(20));
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
  TextSearch search{&text, nullptr};
  ::EnumChildWindows(parent, FindChildText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void PressKey(WORD vk, WORD modifier) {
  std::vector<INPUT> inputs;
  if (modifier) inputs.push_back(KeyInput(modifier, 0, 0));
  inputs.push_back(KeyInput(vk, 0, 0));
  inputs.push_back(KeyInput(vk, 0, KEYEVENTF_KEYUP));
  if (modifier) inputs.push_back(KeyInput(modifier, 0, KEYEVENTF_KEYUP));
  Send(inputs);
}

void RightClickAt(POINT screen) { ClickAt(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

POINT CentreOnScreen(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT DialogPointOnScreen(HWND main, int dialogX, int dialogY) {
  const DialogTemplate planner = PlannerDialogTemplate();
  RECT client;
  ::GetClientRect(main, &client);
  POINT at{dialogX * client.right / planner.cx, dialogY * client.bottom / planner.cy};
  ::ClientToScreen(main, &at);
  return at;
}

POINT BackgroundOnScreen(HWND main) { return DialogPointOnScreen(main, 70, 115); }

PlannerWindow::PlannerWindow(const std::wstring& arguments, bool waitForMain) {
  const std::wstring program = PlannerProgram();
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &m_process))
    return;
  if (!waitForMain) return;
  m_main = WaitForWindow(m_process.dwProcessId, kMainCaption);
  if (m_main) {
    ::SetForegroundWindow(m_main);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
}

PlannerWindow::~PlannerWindow() {
  if (m_process.hProcess) {
    // Closed as a person closes it; a program still busy with a box of its own is ended.
    if (m_main && ::IsWindow(m_main)) ::PostMessageW(m_main, WM_CLOSE, 0, 0);
    // Without a main window nothing was asked to close, so a process still running is ended at
    // once.
    const DWORD wait = m_main ? 5000 : 0;
    if (::WaitForSingleObject(m_process.hProcess, wait) != WAIT_OBJECT_0)
      ::TerminateProcess(m_process.hProcess, 1);
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
  }
}

// WM_GETTEXT also reads controls of another process, which GetWindowText does not. Text beyond
// 1023 characters is cut off.
std::string PlannerWindow::Text(HWND window) const {
  wchar_t text[1024] = {};
  ::SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return Utf8(text);
}

int PlannerWindow::SpinPos(int spinId) const {
  return static_cast<int>(::SendMessageW(Item(spinId), UDM_GETPOS32, 0, 0));
}

int PlannerWindow::GaugePos(int gaugeId) const {
  return static_cast<int>(::SendMessageW(Item(gaugeId), PBM_GETPOS, 0, 0));
}

HWND PlannerWindow::Focus() const {
  // GetFocus would see just the calling thread's windows, so the focus is asked of the thread that
  // owns the main window.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return ::GetGUIThreadInfo(::GetWindowThreadProcessId(m_main, nullptr), &info) ? info.hwndFocus
                                                                                : nullptr;
}

void PlannerWindow::Click(HWND window, int x, int y) const {
  POINT at{x, y};
  ::ClientToScreen(window, &at);
  ClickAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void PlannerWindow::ClickCentre(HWND window) const {
  RECT r;
  ::GetClientRect(window, &r);
  Click(window, r.right / 2, r.bottom / 2);
}

void PlannerWindow::Type(const std::wstring& text) const {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    // The character travels in the scan field with no virtual key, which makes typing independent
    // of the keyboard layout. L"45" becomes four events: press and release of 4, then of 5.
    inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE));
    inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  Send(inputs);
}

void PlannerWindow::Key(WORD vk, bool withAlt) const {
  PressKey(vk, static_cast<WORD>(withAlt ? VK_MENU : 0));
}

void PlannerWindow::FocusByClick(HWND target) const {
  for (int attempt = 0; attempt < 3 && Focus() != target; ++attempt) {
    ClickCentre(target);
    Eventually([&] { return Focus() == target; }, std::chrono::seconds(1));
  }
}

bool PlannerWindow::ReplaceText(HWND box, const std::wstring& typed) const {
  FocusByClick(box);
  Key(VK_END);
  for (int i = 0; i < 8; ++i) Key(VK_BACK);
  Type(typed);
  return Eventually([&] { return Text(box) == Utf8(typed); }, std::chrono::seconds(2));
}

void PlannerWindow::ChooseFileMenuItem(FileMenuItem item) const {
  Key('F', true);
  for (int i = 0; i < static_cast<int>(item); ++i) Key(VK_DOWN);
  Key(VK_RETURN);
}

void PlannerWindow::EnterFileName(const std::wstring& name) const {
  Type(name);
  Key(VK_RETURN);
}

HWND PlannerWindow::WaitForDialog(HWND besides) const {
  return WaitForTopLevel(
      ProcessId(),
      [&](HWND top) { return top != m_main && top != besides && ClassOf(top) == L"#32770"; },
      std::chrono::seconds(10));
}

HWND PlannerWindow::WaitForMessageBox() const {
  return WaitForTopLevel(
      ProcessId(),
      [&](HWND top) { return top != m_main && ::GetDlgItem(top, kMessageBoxText) != nullptr; },
      std::chrono::seconds(10));
}
