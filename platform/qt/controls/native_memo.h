#pragma once
// The multi-line edit box of a dialog, realised with a plain text edit.

#include <QPlainTextEdit>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/qt/controls/memo_blocks.h"
#include "platform/qt/controls/memo_plain_view.h"
#include "platform/qt/controls/memo_undo.h"
#include "platform/qt/native_window.h"
#include "platform/resources.h"

// Multi-line edit box. Its text uses CR LF between lines, as the program stores it. The box
// holds long lines in blocks of bounded length (platform/controls/memo_blocks.h), so the
// document's own plain text is not the memo: ShownText() is.
class NativeMemo : public QPlainTextEdit, public NativeWindow {
  Q_OBJECT
 public:
  NativeMemo(QWidget* parent, const ControlTemplate& t);
  LRESULT NativeProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  // The text as the user reads it, lines ending in "\n".
  QString ShownText() const;

 protected:
  // Every paste, by key, menu or middle button, and every drop comes in here.
  void insertFromMimeData(const QMimeData* source) override;
  // Every copy, cut and drag of the selection takes its text from here.
  QMimeData* createMimeDataFromSelection() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ConnectDocument();
  void TakeChange(int position, int removed, int added);
  void UndoStep(bool undo);
  void EndEdit(const UserEdit& edit);  // the edit is made, with the box's tidy-up of it
  // Replaces what the file's code page cannot hold in the text just added; gives its new end.
  int KeepStorable(memo_blocks::FollowUpEdit& edit, int position, int end);
  void TakeKey(QKeyEvent* event);
  bool StepOverBreakBetweenBlocks(const QKeyEvent* event);  // whether it stepped
  UserEdit EditByKey(const QKeyEvent& event) const;
  // Whether a plain box's store holds the characters at `left` and `right` side by side, where
  // the box's own marks or cuts keep its toolkit from telling.
  std::optional<bool> StoredSideBySide(int left, int right) const;
  void KeepApartFromCuts(int from, int to);
  // Text taken away at `position` left two characters facing across a cut there.
  void FacingAcrossCut(int position);
  // Runs the toolkit's handling of an edit by the user, which it then takes as `edit`.
  void AsUserEdit(UserEdit edit, const std::function<void()>& handle);
  int ShownCaret() const;
  void TakePendingSize();
  // Hands the toolkit a mouse event at the place a plain box shows there.
  void AsShownByPlainBox(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handle);
  // Where the toolkit puts the caret for a press or a move at `at` of the viewport.
  int ToolkitHit(QPoint at) const;
  // Scrolls the box to where a plain box's view stands after an event, having it scroll to
  // the caret where the toolkit would.
  void FollowPlainView(bool ensureCaretVisible);
  // How far below its top line's top the view's top edge stands, in a plain box's view and in
  // the box's own, which is how much lower the box's own view shows its lines.
  std::pair<double, double> TopEdges() const;
  double ShownLower() const;
  void ScrollBarAction(int action);
  MemoUndoSteps m_undoSteps;
  UserEdit m_edit, m_lastEdit;  // the edit under way, and the last one made
  bool m_changed = false;       // the edit under way changed the text
  bool m_inserted = false;      // and brought text in
  bool m_inUserEdit = false;
  std::vector<int> m_pastedSeparators;          // in the text being pasted, as the box holds it
  std::optional<std::pair<int, int>> m_pasted;  // where that text goes, and its length
  std::optional<int> m_committed;    // the length of the text an input method commits meanwhile
  std::optional<double> m_pageKeyY;  // where in the view the page keys keep the caret
  MemoPlainView m_plainView{*this};
  std::optional<std::pair<int, double>> m_shown;  // the plain box's top line and offset drawn
  bool m_rangeStale = false;  // the text changed since the scroll bar's range was last set
};
