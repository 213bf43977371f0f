#pragma once

#include "platform/resources.h"

DialogTemplate PlannerDialogTemplate();
DialogTemplate AboutDialogTemplate();
MenuTemplate MainMenuTemplate();
MenuTemplate PopupMenuTemplate();
std::vector<std::vector<std::string>> ApplicationIconImages();
// The icon's scalable picture: the desktop's icon file, built into the program.
inline constexpr const char* kApplicationIconPicture = ":/icons/tarnwick2.svg";
