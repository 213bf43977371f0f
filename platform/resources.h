#pragma once
// Dialog templates and menus as the program's resources describe them, and the table
// through which the window code finds them by id.

#include <functional>
#include <string>
#include <vector>

#include "platform/win_api.h"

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
