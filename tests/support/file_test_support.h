#pragma once
// What the window tests of the file commands, drops, the memo and the export share: file
// bytes by text and by byte names, build file lines, drops on the window, a folder a test.

#include "tests/support/ui_test_support.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "io/text_export.h"
#include "runtime/code_page.h"
#include "ui/current_file.h"
#include "ui/messages.h"
#include "tests/support/window_state.h"

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Line 1 of a build file with every one of the 60 values written as `value`.
inline QByteArray ValueLine(const char* value) {
  QByteArrayList fields;
  for (int i = 0; i < model::kSkillCount; ++i) fields << value;
  return fields.join(',');
}

inline const QByteArray kEmptyBuildFile = ValueLine("0.0") + "\r\n\r\n";

// Field `position` of line 1 of a build file.
inline QByteArray FileValue(const QByteArray& file, int position) {
  return file.left(file.indexOf("\r\n")).split(',').value(position);
}

inline std::string Path(const QString& path) { return path.toStdString(); }

// A point of the window's background, between the first two groups of rows.
inline QPoint Background(NativeDialog* window) { return window->Client()->mapTo(window, QPoint(122, 187)); }

// Files dropped on the window's background as a file manager drops them.
inline void Drop(NativeDialog* window, const QStringList& paths) {
  QList<QByteArray> names;
  for (const QString& path : paths) names << QFile::encodeName(path);
  QVERIFY(DropFilesAt(window, Background(window), names));
}

inline QWidget* Label(NativeDialog* window, const char* text) {
  for (auto* label : window->Client()->findChildren<NativeStatic*>()) {
    if (label->Text() == text) return label;
  }
  return nullptr;
}

// Files whose names are bytes, not text.
inline void WriteFileAt(const std::string& path, const QByteArray& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes.toStdString();
  QVERIFY(file.good());
}

inline QByteArray ReadFileAt(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return QByteArray("<missing>");
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}

inline std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Replaces a box's text by a paste: Ctrl+A, then Ctrl+V.
inline void Paste(QWidget* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  box->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A fresh, empty folder for each test function: Next() from the test's init().
class FolderPerTest {
 public:
  void Next() {
    static int n = 0;
    m_dir = m_root.path() + QStringLiteral("/case%1").arg(++n);
    QVERIFY(QDir().mkpath(m_dir));
  }
  QString File(const QString& name) const { return m_dir + QLatin1Char('/') + name; }
  QStringList Entries() const {
    return QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  const QString& Dir() const { return m_dir; }

 private:
  QTemporaryDir m_root;
  QString m_dir;
};
