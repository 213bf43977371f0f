#pragma once
// Dialog templates and menus as the program's resources describe them, and the table
// through which the window code finds them by id.

#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// Control styles that the window code relies on.
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD PBS_SMOOTH = 0x01;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr DWORD UDS_HORZ = 0x0040;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

enum class ControlKind { kEdit, kStatic, kGroupBox, kSpin, kProgress, kIcon, kButton };

// One control of a dialog template; geometry in dialog units.
struct ControlTemplate {
  ControlKind kind;
  int id;  // -1 for controls the code never addresses
  std::string text;
  int x, y, cx, cy;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string accessibleName;  // what assistive technology and tests find the control by
};

struct DialogTemplate {
  std::string caption;
  int cx, cy;  // client area in dialog units
  std::string fontFace;
  int fontPoints;
  int menuId;  // 0: no menu bar
  DWORD style;
  DWORD exStyle;
  std::vector<ControlTemplate> controls;  // creation order, which is also the Tab order
};

// Menu item flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;

struct MenuItemTemplate {
  UINT flags = MF_STRING;
  UINT id = 0;
  std::string text;  // text after "\t" is shown as the key name; no shortcut is bound to it
  std::vector<MenuItemTemplate> items;  // for MF_POPUP
};

struct MenuTemplate {
  std::vector<MenuItemTemplate> items;  // the top-level popups
};

// The program's resources, registered once at start.
namespace resources {
void AddDialog(int id, std::function<DialogTemplate()> build);
void AddMenu(int id, std::function<MenuTemplate()> build);
void AddIcon(int id, std::function<std::vector<std::vector<std::string>>()> images);
// A scalable picture of icon `id` (an SVG file, often a Qt resource), for the sizes its
// images do not have.
void AddIconPicture(int id, std::string file);
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
// Each image: rows of palette letters ('0'-'9', 'a'-'f' of the 16-colour palette).
const std::vector<std::vector<std::string>>* FindIcon(int id);
// The picture's file; empty without one.
std::string FindIconPicture(int id);
}  // namespace resources
