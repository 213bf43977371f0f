#include "platform/qt/controls/memo_undo.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>

namespace {

bool Deletes(const UserEdit& edit) {
  return edit.kind == UserEdit::kDelete || edit.kind == UserEdit::kBackspace;
}

// Where a Delete or a BackSpace took its character, told by the caret before: an edit is
// looked at while the toolkit makes it.
int DeletedAt(const UserEdit& edit) {
  return edit.kind == UserEdit::kDelete ? edit.from : edit.from - 1;
}

// The toolkit joins a deletion to the step before where it takes the character that came to
// stand where that step took its own, or the one just before, whichever key took them and
// wherever the caret went between.
enum class Side { kNone, kRight, kLeft };
Side JoinsAt(const UserEdit& last, const UserEdit& next) {
  if (!Deletes(last) || !Deletes(next)) return Side::kNone;
  if (DeletedAt(next) == DeletedAt(last)) return Side::kRight;
  if (DeletedAt(next) + 1 == DeletedAt(last)) return Side::kLeft;
  return Side::kNone;
}

}  // namespace

bool MergesWith(const UserEdit& last, const UserEdit& next) {
  if (last.lineBreak || next.lineBreak) return false;
  switch (next.kind) {
    case UserEdit::kTyped:
      return (last.kind == UserEdit::kTyped || last.kind == UserEdit::kInsert) &&
             next.from == last.to;
    case UserEdit::kDelete:
    case UserEdit::kBackspace:
      return JoinsAt(last, next) != Side::kNone;
    default:
      return false;
  }
}

UserEdit JoinedDeletions(const UserEdit& step, UserEdit next) {
  // The step grows at one end and keeps its neighbour at the other.
  switch (JoinsAt(step, next)) {
    case Side::kRight:
      next.besideLeft = step.besideLeft;
      break;
    case Side::kLeft:
      next.besideRight = step.besideRight;
      break;
    case Side::kNone:
      break;
  }
  return next;
}

int MemoUndoSteps::EditMade(const QTextDocument& document) {
  const int before = m_state;
  m_glued.erase(m_glued.lower_bound(before), m_glued.end());
  m_deletesGlued.erase(m_deletesGlued.lower_bound(before), m_deletesGlued.end());
  m_tidiedUp.erase(m_tidiedUp.upper_bound(before), m_tidiedUp.end());
  m_pastesAtStart.erase(m_pastesAtStart.lower_bound(before), m_pastesAtStart.end());
  m_caretsAfterRedo.erase(m_caretsAfterRedo.upper_bound(before), m_caretsAfterRedo.end());
  m_stepEnds.erase(m_stepEnds.upper_bound(before), m_stepEnds.end());
  m_seams.erase(m_seams.upper_bound(before), m_seams.end());
  m_insertionsAt.erase(m_insertionsAt.upper_bound(before), m_insertionsAt.end());
  // An edit merged into the last step moves its end, so the caret kept for its redo is stale.
  if (document.availableUndoSteps() == before) m_caretsAfterRedo.erase(before);
  m_state = document.availableUndoSteps();
  return before;
}

bool MemoUndoSteps::NoCommandSince(const QTextDocument& document) const {
  return document.availableUndoSteps() == m_state;
}

void MemoUndoSteps::Continue(int commands, const UserEdit& last, const UserEdit& next) {
  // A deletion that joins at the right takes the character right of the one deleted last, at
  // the left the one left of it.
  const Side side = JoinsAt(last, next);
  const std::optional<bool> sideBySide = side == Side::kRight  ? last.besideRight
                                         : side == Side::kLeft ? last.besideLeft
                                                               : std::nullopt;
  if (sideBySide && !*sideBySide) return;  // a plain box keeps them apart too
  const bool parted = m_tidiedUp.contains(commands) ||
                      (next.overBreak && next.kind != UserEdit::kTyped) || sideBySide.has_value();
  if (!parted || !MergesWith(last, next)) return;
  m_glued.insert(commands);
  if (next.kind == UserEdit::kDelete) m_deletesGlued.insert(commands);
}

void MemoUndoSteps::TidiedUp(const QTextDocument& document, int before) {
  const int after = document.availableUndoSteps();
  // A tidy-up that is a step of its own belongs to the edit before it.
  if (after > before) m_glued.insert(before), m_tidiedUp.insert(after);
  m_state = after;
}

std::optional<QTextCursor> MemoUndoSteps::Step(QTextDocument& document,
                                               const std::function<void()>& step,
                                               const std::function<QTextCursor()>& caret) {
  m_replaying = true;
  const int start = document.availableUndoSteps();
  std::optional<QTextCursor> firstCaret;
  for (int before = -1; before != document.availableUndoSteps();) {
    before = document.availableUndoSteps();
    step();
    const int now = document.availableUndoSteps();
    if (!m_glued.contains(now)) break;
    if (now < before && m_deletesGlued.contains(now) && !firstCaret) firstCaret = caret();
  }
  m_state = document.availableUndoSteps();
  m_replaying = false;
  // Undone insertions come back where their text is kept, which no longer follows the end of
  // the last insertion; a seam stands only while both its insertions do.
  if (m_state != start) m_cutAfter.reset();
  m_seams.erase(m_seams.upper_bound(m_state), m_seams.end());
  if (m_state != start) RestoreInsertions(document);
  return firstCaret;
}

std::optional<bool> MemoUndoSteps::UndidPasteAtStart(const QTextDocument& document) const {
  const auto found = m_pastesAtStart.find(document.availableUndoSteps());
  if (found == m_pastesAtStart.end()) return std::nullopt;
  return found->second;
}

void MemoUndoSteps::CaretAfterRedo(const QTextDocument& document, int position) {
  m_caretsAfterRedo[document.availableUndoSteps()] = position;
}

std::optional<int> MemoUndoSteps::RedoneCaret(const QTextDocument& document) const {
  const auto found = m_caretsAfterRedo.find(document.availableUndoSteps());
  if (found == m_caretsAfterRedo.end()) return std::nullopt;
  return found->second;
}

void MemoUndoSteps::EditEnded(const QTextDocument& document, const UserEdit& edit, bool inserted) {
  if (inserted) ++m_insertions;
  m_stepEnds[document.availableUndoSteps()] = {edit, m_insertions};
  std::vector<InsertionAt>& kept = m_insertionsAt[document.availableUndoSteps()];
  kept.clear();
  for (const Insertion& insertion : m_recentInsertions)
    kept.push_back({insertion.from.position(), insertion.to.position(),
                    insertion.afterFirst.position(), insertion.last.position(), insertion.length,
                    insertion.ordinal});
  if (m_insertionsAt.size() > kStepsKept) m_insertionsAt.erase(m_insertionsAt.begin());
}

void MemoUndoSteps::RestoreInsertions(QTextDocument& document) {
  m_recentInsertions.clear();
  const auto found = m_insertionsAt.find(document.availableUndoSteps());
  if (found == m_insertionsAt.end()) return;
  for (const InsertionAt& at : found->second) KeepInsertion(document, at);
}

UserEdit MemoUndoSteps::LastEdit(const QTextDocument& document) const {
  const auto found = m_stepEnds.find(document.availableUndoSteps());
  if (found == m_stepEnds.end()) return UserEdit();
  // A plain box joins typed text to the last insertion only where the new text follows the
  // old in its store, which takes in all text one insertion after the other; deletions join
  // by where the deleted text stood.
  const UserEdit& edit = found->second.edit;
  const bool deletes = edit.kind == UserEdit::kDelete || edit.kind == UserEdit::kBackspace;
  return deletes || found->second.insertions == m_insertions ? edit : UserEdit();
}

void MemoUndoSteps::Changing(QTextDocument& document, int caret, int inserted) {
  const int start = caret - inserted;
  if (inserted > 0 && start > 0 && m_cutAfter && m_cutAfter->position() == start)
    Beside(document, start - 1, start, true);
  m_cutAfter.reset();
}

void MemoUndoSteps::Changed(QTextDocument& document, int end, bool cut) {
  if (!cut) return;
  m_cutAfter.emplace(&document);
  m_cutAfter->setPosition(std::min(end, document.characterCount() - 1));
  m_cutAfter->setKeepPositionOnInsert(true);
}

void MemoUndoSteps::Beside(QTextDocument& document, int left, int right, bool sideBySide) {
  Seam seam{QTextCursor(&document), right - left, document.characterAt(left),
            document.characterAt(right), sideBySide};
  seam.at.setPosition(right);
  seam.at.setKeepPositionOnInsert(true);
  m_seams.emplace(document.availableUndoSteps(), seam);
  // The document moves each seam on at every change: the oldest go, so that a key stays cheap.
  if (m_seams.size() > kSeamsKept) m_seams.erase(m_seams.begin());
}

void MemoUndoSteps::Inserted(QTextDocument& document, int from, int to) {
  if (to <= from) return;
  // The edit under way is counted once it ends.
  KeepInsertion(document, {from, to, from + 1, to - 1, to - from, m_insertions + 1});
  if (m_recentInsertions.size() > kInsertionsKept) m_recentInsertions.pop_front();
}

void MemoUndoSteps::KeepInsertion(QTextDocument& document, const InsertionAt& at) {
  Insertion insertion{QTextCursor(&document),
                      QTextCursor(&document),
                      QTextCursor(&document),
                      QTextCursor(&document),
                      at.length,
                      at.ordinal};
  insertion.from.setPosition(at.from);
  insertion.to.setPosition(at.to);
  insertion.afterFirst.setPosition(at.afterFirst);
  insertion.last.setPosition(at.last);
  // Text put in right before or after it is another insertion's.
  insertion.to.setKeepPositionOnInsert(true);
  m_recentInsertions.push_back(insertion);
}

int MemoUndoSteps::InsertedBy(int position) const {
  // An insertion made inside another stands inside its range, and is the later one.
  for (int i = int(m_recentInsertions.size()) - 1; i >= 0; --i) {
    const Insertion& insertion = m_recentInsertions[std::size_t(i)];
    if (insertion.from.position() <= position && position < insertion.to.position()) return i;
  }
  return -1;
}

bool MemoUndoSteps::EndsLastInsertion(int position) const {
  if (m_recentInsertions.empty()) return false;
  const Insertion& last = m_recentInsertions.back();
  return last.to.position() - last.from.position() == last.length &&
         last.to.position() == position + 1;
}

bool MemoUndoSteps::InsertionGoneAt(int position) const {
  return std::any_of(m_recentInsertions.begin(), m_recentInsertions.end(),
                     [position](const Insertion& insertion) {
                       return insertion.from.position() >= insertion.to.position() &&
                              insertion.to.position() == position;
                     });
}

std::optional<bool> MemoUndoSteps::SideBySide(const QTextDocument& document, int left,
                                              int right) const {
  for (const auto& [step, seam] : m_seams) {
    if (seam.at.position() == right && seam.across == right - left &&
        document.characterAt(left) == seam.before && document.characterAt(right) == seam.after)
      return seam.sideBySide;
  }
  // A plain box's store holds each insertion after the text there was before it: no character
  // follows there one that came in later. One that came in later itself follows the one its
  // own insertion put in before it, or at its start the last one the edit before put in,
  // undone or not.
  const int leftBy = InsertedBy(left), rightBy = InsertedBy(right);
  if (rightBy < leftBy) return false;
  if (rightBy > leftBy) {
    const Insertion& by = m_recentInsertions[std::size_t(rightBy)];
    if (right != by.from.position() || by.afterFirst.position() == right) return false;
    if (rightBy > 0) {
      const Insertion& before = m_recentInsertions[std::size_t(rightBy - 1)];
      return leftBy == rightBy - 1 && by.ordinal - before.ordinal <= 1 &&
             before.to.position() - before.last.position() == 1 && left == before.last.position();
    }
  }
  return std::nullopt;
}
