// The application icon under wine: the images the windows carry in their captions and the task
// bar, and the icon of the program file.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/dialog.h"
#include "platform/icon_handle.h"
#include "res/resource.h"
#include "res/templates.h"
#include "tests/win32/window_driver.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // top row first
};

// The colour image of an icon with its alpha, as the system holds it.
Image ImageOf(HICON icon) {
  Image image;
  ICONINFO info{};
  if (!icon || !::GetIconInfo(icon, &info)) return image;
  BITMAP bitmap{};
  if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
    image.width = bitmap.bmWidth;
    image.height = bitmap.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader = {
        sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    image.argb.resize(static_cast<std::size_t>(image.width * image.height));
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(image.height), image.argb.data(),
                &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
  }
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return image;
}

// Where `image` differs from the resource's image of its side: empty when it is that image.
std::string DifferenceFromResource(const Image& image) {
  constexpr std::uint32_t kPalette[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
      0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
  for (const std::vector<std::string>& rows : ApplicationIconImages()) {
    if (static_cast<int>(rows.size()) != image.width) continue;
    if (image.height != image.width) return "not square";
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const char c = x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
        const std::uint32_t pixel = image.argb[static_cast<std::size_t>(y * image.width + x)];
        const bool opaque = c != '.';
        const int index = c >= 'a' ? c - 'a' + 10 : c - '0';
        const bool same = opaque ? (pixel >> 24) == 0xff && (pixel & 0xffffff) == kPalette[index]
                                 : (pixel >> 24) == 0;
        if (!same) return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
    return {};
  }
  return "no image of the resource is " + std::to_string(image.width) + " wide";
}

HICON WindowIcon(HWND window, WPARAM which) {
  return reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, which, 0));
}

BOOL CALLBACK FindIconControl(HWND child, LPARAM lParam) {
  if ((::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
  *reinterpret_cast<HWND*>(lParam) = child;
  return FALSE;
}

// The sides of the images of an icon file (its directory), or of icon group 128 of a program.
std::set<int> SidesOfIconFile(const std::wstring& path) {
  const std::string bytes = FileBytes(path);
  std::set<int> sides;
  const int count = bytes.size() >= 6 ? static_cast<unsigned char>(bytes[4]) : 0;
  for (int i = 0; i < count && bytes.size() >= 6u + 16u * (i + 1); ++i) {
    const int side = static_cast<unsigned char>(bytes[6 + 16 * i]);
    sides.insert(side ? side : 256);
  }
  return sides;
}

std::set<int> SidesOfProgramIcon(const std::wstring& program) {
  std::set<int> sides;
  HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return sides;
  if (HRSRC group = ::FindResourceW(module, MAKEINTRESOURCEW(128), MAKEINTRESOURCEW(14))) {
    const auto* bytes =
        static_cast<const unsigned char*>(::LockResource(::LoadResource(module, group)));
    const int count = bytes[4];
    for (int i = 0; i < count; ++i) {
      const int side = bytes[6 + 14 * i];  // a group entry is 14 bytes
      sides.insert(side ? side : 256);
    }
  }
  ::FreeLibrary(module);
  return sides;
}

}  // namespace

// A dialog that sets one icon for both sizes, as the main window sets its own.
class IconSettingDialog : public CDialog {
 public:
  IconSettingDialog() : CDialog(IDD_ABOUTBOX) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(AfxLoadIcon(IDR_MAINFRAME)));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(AfxLoadIcon(IDR_MAINFRAME)));
    return TRUE;
  }
};

// The dialogs carry the program's icon: the large image for the task bar and Alt+Tab, the
// resource's own small image for the caption, whether the dialog set one icon for both (the
// main window) or none (the About box, which takes the application's); the About box's
// picture is the large image. Wine hands no icon of another process over (WM_GETICON fails
// with an invalid handle), so the dialogs are made here, by the same platform code and tables.
TEST(PlannerWindowIcon, DialogsCarryTheIconsImages) {
  RegisterResources();
  IconSettingDialog setting;
  CDialog plain(IDD_ABOUTBOX);
  ASSERT_TRUE(setting.Create());
  ASSERT_TRUE(plain.Create());
  HWND control = nullptr;
  ::EnumChildWindows(plain.GetSafeHwnd(), FindIconControl, reinterpret_cast<LPARAM>(&control));
  ASSERT_NE(control, nullptr);
  const int large = ::GetSystemMetrics(SM_CXICON), small = ::GetSystemMetrics(SM_CXSMICON);
  struct Case {
    const char* name;
    HICON icon;
    int side;
  };
  const Case cases[] = {
      {"one icon set, large", WindowIcon(setting.GetSafeHwnd(), ICON_BIG), large},
      {"one icon set, small", WindowIcon(setting.GetSafeHwnd(), ICON_SMALL), small},
      {"none set, large", WindowIcon(plain.GetSafeHwnd(), ICON_BIG), large},
      {"none set, small", WindowIcon(plain.GetSafeHwnd(), ICON_SMALL), small},
      {"the About box's picture",
       reinterpret_cast<HICON>(::SendMessageW(control, STM_GETICON, 0, 0)), large},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.icon, nullptr) << c.name;
    const Image image = ImageOf(c.icon);
    EXPECT_EQ(image.width, c.side) << c.name;
    EXPECT_EQ(DifferenceFromResource(image), "") << c.name;
  }
}

// The program file carries every image of the icon file it is built with.
TEST(PlannerWindowIcon, ProgramFileCarriesTheIconFile) {
  const std::set<int> shipped = SidesOfIconFile(Wide(TW_ICON_FILE));
  ASSERT_FALSE(shipped.empty()) << TW_ICON_FILE;
  EXPECT_EQ(SidesOfProgramIcon(PlannerProgram()), shipped);
}
