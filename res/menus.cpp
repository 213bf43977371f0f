// Menu resources 129 (the menu bar) and 134 (the context menu).

#include "model/title_presets.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "res/templates.h"

namespace {

MenuItemTemplate Item(UINT id, const char* text, UINT flags = MF_STRING) { return {flags, id, text, {}}; }
MenuItemTemplate Separator() { return {MF_SEPARATOR, 0, "", {}}; }
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
  return {MF_POPUP, 0, text, std::move(items)};
}

MenuItemTemplate FilePopup() {
  return Popup("ファイル(&F)", {
                                   Item(ID_FILE_NEW_BUILD, "新規作成(&N)\tCtrl+N"),
                                   Item(ID_FILE_OPEN_BUILD, "ファイルを開く\tCtrl+O"),
                                   Item(ID_FILE_SAVE_AS_BUILD, "名前をつけて保存\tShift+S"),
                                   Item(ID_FILE_EXPORT_TEXT, "テキスト形式で出力\tShift+A"),
                                   Item(ID_FILE_SAVE_BUILD, "上書き保存\tCtrl+S"),
                                   Item(ID_FILE_SAVE_ALL, "すべて保存\tShift+Ctrl+S", MF_GRAYED),
                                   Separator(),
                                   Popup("最近使用したファイル", {Item(ID_FILE_RECENT_NONE, "（未実装）")}),
                                   Item(ID_FILE_CLOSE_TAB, "このタブを閉じる\tCtrl+W", MF_GRAYED),
                                   Item(ID_FILE_CLOSE_ALL, "すべて閉じる\tShift+Ctrl+W", MF_GRAYED),
                                   Separator(),
                                   Item(ID_FILE_EXIT, "終了(&E)\tAlt+F4"),
                               });
}

// The two preset popups, generated from the title table.
MenuItemTemplate PresetPopup(int which) {
  MenuItemTemplate popup = Popup(model::kPresetPopupTexts[static_cast<std::size_t>(which - 1)], {});
  if (which == 1) {
    popup.items.push_back(Item(model::kAntidoteCommandId, model::kAntidoteText));
    popup.items.push_back(Separator());
  }
  for (const model::TitleFamily& family : model::kTitleFamilies) {
    if (family.presetPopup != which) continue;
    MenuItemTemplate titles = Popup(family.popupText, {});
    for (const model::TitleInfo& title : family.titles) {
      titles.items.push_back(Item(static_cast<UINT>(title.commandId), title.text));
    }
    popup.items.push_back(std::move(titles));
  }
  return popup;
}

}  // namespace

MenuTemplate MainMenuTemplate() { return MenuTemplate{{FilePopup(), PresetPopup(1), PresetPopup(2)}}; }

MenuTemplate PopupMenuTemplate() {
  return MenuTemplate{{Popup("POPUP用ダミー", {
                                                 Popup("クリップボードに出力", {Item(ID_POPUP_CLIPBOARD_NORMAL, "通常"),
                                                                                 Item(ID_POPUP_CLIPBOARD_SHORT, "省略")}),
                                                 Item(ID_POPUP_STATUS_WINDOW, "ステータスウィンドウ表示"),
                                             })}};
}
