#pragma once
// Everything a person can see of the main window and everything its record holds, as lines
// of text: "nothing changed" becomes one comparison whose failure names what did change.

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QStringList>
#include <string>

#include "model/skill_catalogue.h"
#include "platform/qt/controls/native_dialog.h"
#include "platform/qt/controls/native_edit.h"
#include "platform/qt/controls/native_memo.h"
#include "platform/qt/controls/native_progress.h"
#include "platform/qt/controls/native_spin.h"
#include "platform/qt/handles.h"
#include "platform/qt/native_window.h"
#include "res/resource.h"
#include "runtime/code_page.h"
#include "ui/current_file.h"
#include "ui/planner_dlg.h"

// The caption of every message box: the executable's name without its extension.
inline std::string ApplicationName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

inline QStringList WindowState(const CPlannerDlg& dlg) {
  auto* window = qobject_cast<NativeDialog*>(WidgetOf(dlg.GetSafeHwnd()));
  QStringList lines;
  for (const model::SkillInfo& s : model::kSkills) {
    lines << QStringLiteral("%1: box %2, spin %3, gauge %4, value %5")
                 .arg(s.number)
                 .arg(qobject_cast<NativeEdit*>(window->Item(s.editId))->text())
                 .arg(qobject_cast<NativeSpin*>(window->Item(s.spinId))->Position())
                 .arg(qobject_cast<NativeProgress*>(window->Item(s.gaugeId))->Position())
                 .arg(static_cast<double>(dlg.Build().Value(s.number)), 0, 'g', 9);
  }
  lines << QStringLiteral("memo box: ") + qobject_cast<NativeMemo*>(window->Item(IDC_MEMO))->ShownText();
  // The record holds the file's bytes: as text to read, and as bytes so no change hides.
  const std::string& memo = dlg.Build().m_strMemo;
  lines << QStringLiteral("memo: ") + QString::fromStdString(rt::Cp932ToUtf8(memo)) + QStringLiteral(" [") +
               QString::fromLatin1(QByteArray::fromStdString(memo).toHex(' ')) + QStringLiteral("]");
  lines << QStringLiteral("total: ") + QString::fromStdString(dynamic_cast<NativeWindow*>(window->Item(IDC_TOTAL))->Text());
  lines << QStringLiteral("file: ") + QString::fromStdString(g_strFilePath);
  return lines;
}

// Chooses the menu bar item with command id `id` as a click on it would.
inline bool TriggerMenuItem(const CPlannerDlg& dlg, unsigned id) {
  auto* window = qobject_cast<NativeDialog*>(WidgetOf(dlg.GetSafeHwnd()));
  for (QAction* action : window->MenuBar()->findChildren<QAction*>()) {
    if (!action->menu() && !action->isSeparator() && action->data().toUInt() == id) {
      action->trigger();
      QCoreApplication::processEvents();
      return true;
    }
  }
  return false;
}
