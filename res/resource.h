#pragma once
// Resource and control ids of the program.

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PLANNER_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;   // the application icon
inline constexpr int IDR_MAIN_MENU = 129;
inline constexpr int IDR_POPUP_MENU = 134;

inline constexpr int IDC_TOTAL = 1077;
inline constexpr int IDC_MEMO = 1176;

inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

inline constexpr unsigned ID_FILE_NEW_BUILD = 32771;
inline constexpr unsigned ID_FILE_SAVE_AS_BUILD = 32772;
inline constexpr unsigned ID_FILE_SAVE_BUILD = 32773;
inline constexpr unsigned ID_FILE_SAVE_ALL = 32774;
inline constexpr unsigned ID_FILE_CLOSE_TAB = 32775;
inline constexpr unsigned ID_FILE_CLOSE_ALL = 32776;
inline constexpr unsigned ID_FILE_EXIT = 32777;
inline constexpr unsigned ID_FILE_OPEN_BUILD = 32780;
inline constexpr unsigned ID_FILE_RECENT_NONE = 32799;
inline constexpr unsigned ID_FILE_EXPORT_TEXT = 32864;
inline constexpr unsigned ID_POPUP_CLIPBOARD_NORMAL = 32800;
inline constexpr unsigned ID_POPUP_CLIPBOARD_SHORT = 32801;
inline constexpr unsigned ID_POPUP_STATUS_WINDOW = 32802;

// Registers the dialog templates, menus and icon with the platform.
void RegisterResources();
