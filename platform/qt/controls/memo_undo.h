#pragma once
// The memo box's undo history taken in the steps a plain text box would take. Its tidy-ups and
// the breaks between its blocks add commands where a plain box has none: a tidy-up that
// could not join the user's edit stands as a command after it, and two Deletes across a break
// between blocks do not merge. Where that parts what a plain box keeps together, the history
// is glued there, and undo and redo go on over a glued place at once.

#include <QTextCursor>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QTextDocument;

// One edit by the user, as a plain box's history sees it, in places of the shown text.
struct UserEdit {
  enum Kind { kOther, kInsert, kTyped, kDelete, kBackspace };
  Kind kind = kOther;
  int from = -1;           // the caret before
  int to = -1;             // and after
  bool lineBreak = false;  // a line break was deleted, or the text put in ends in one
  bool overBreak = false;  // the key stepped over a break between blocks first
  // Whether a plain box's store holds the character deleted right after the one on its left,
  // and right before the one on its right, where the box's marks or cuts keep the toolkit
  // from telling; unknown where the toolkit's store tells as a plain box's would.
  std::optional<bool> besideLeft{}, besideRight{};
};

// Whether a plain box would take `next` into the same undo step as `last`, had the box's
// blocks not parted them.
bool MergesWith(const UserEdit& last, const UserEdit& next);
// The deletions of one step as one, for the deletion that joins it next: a Delete goes on at
// the step's right end and a BackSpace at its left, so the other end keeps the step's own
// neighbour there.
UserEdit JoinedDeletions(const UserEdit& step, UserEdit next);

class MemoUndoSteps {
 public:
  // At an edit by the user, its own commands made: what could have been redone is gone. Gives
  // the commands there were before the edit.
  int EditMade(const QTextDocument& document);
  // `next`, begun after `commands`, joins the step of `last` where only the box parted them:
  // by a tidy-up between them, or by a break between blocks that `next` stepped over.
  void Continue(int commands, const UserEdit& last, const UserEdit& next);
  // After the box's tidy-up of an edit, which came in after `before` commands.
  void TidiedUp(const QTextDocument& document, int before);
  // Whether the edit begun after `commands` went into the step made before it.
  bool JoinedLastStep(const QTextDocument& document, int commands) const {
    return document.availableUndoSteps() == commands || m_glued.contains(commands);
  }
  // An undo or redo by the user: `step` until it stops at a place not glued. Gives the caret
  // to put back where a plain box's undo leaves it elsewhere than the last command's: `caret`
  // taken after the first command undone, and moved on by those undone after it.
  std::optional<QTextCursor> Step(QTextDocument& document, const std::function<void()>& step,
                                  const std::function<QTextCursor()>& caret);
  // A paste at the memo's start, made after `commands`: a plain box's undo of it leaves the
  // caret after the first line where the pasted text begins with a letter, and at the start
  // where it begins with a line break. The toolkit's own undo tells by the box's blocks.
  void PastedAtStart(int commands, bool afterFirstLine) {
    m_pastesAtStart[commands] = afterFirstLine;
  }
  // After an undo that took back such a paste, whether the caret goes after the first line.
  std::optional<bool> UndidPasteAtStart(const QTextDocument& document) const;
  // After an edit that the box followed up with more commands of its own, where the caret
  // stood: a redo leaves it where the last command redone was, a plain box's where the edit's.
  void CaretAfterRedo(const QTextDocument& document, int position);
  std::optional<int> RedoneCaret(const QTextDocument& document) const;
  // Whether the caret the toolkit's next redo would leave is put elsewhere after: it is kept
  // for the place that redo comes to, or the redo goes on over a glued place.
  bool PlacesCaretAfterRedo(const QTextDocument& document) const {
    const int next = document.availableUndoSteps() + 1;
    return m_caretsAfterRedo.contains(next) || m_glued.contains(next);
  }
  // The toolkit's undo joins the deletions of characters that follow each other in its store,
  // where a cut the box makes after an insertion puts a break of its own: the insertion made
  // next is no longer joined to it there, as it is in a plain box's. Before the box follows up
  // a change by the user that brought `inserted` characters in, ending at `caret`; after it,
  // where the text put in ends and whether the box then cut a block.
  void Changing(QTextDocument& document, int caret, int inserted);
  void Changed(QTextDocument& document, int end, bool cut);
  // Text put in or deleted beside a break of the box's own between blocks: the characters at
  // `left` and `right`, on the two sides of the break, are not side by side in a plain box's
  // store.
  void Apart(QTextDocument& document, int left, int right) { Beside(document, left, right, false); }
  // The same, where a plain box's store may hold them side by side.
  void Beside(QTextDocument& document, int left, int right, bool sideBySide);
  // Whether the character at `position` is the last one the latest insertion put in, and
  // still stands there with all of it.
  bool EndsLastInsertion(int position) const;
  // Text just put in, from `from` to `to`: a plain box's store holds it after all text that
  // was there before.
  void Inserted(QTextDocument& document, int from, int to);
  // Whether text put in lately stood at `position` and is all gone.
  bool InsertionGoneAt(int position) const;
  // What such a place tells of the characters at `left` and `right`, while both stand there.
  std::optional<bool> SideBySide(const QTextDocument& document, int left, int right) const;
  // After an edit by the user and the box's own commands for it: `edit` ends the step.
  void EditEnded(const QTextDocument& document, const UserEdit& edit, bool inserted);
  // After an undo or redo, the edit that ends the step now last, as far as a plain box's next
  // edit may join it: the text of an insertion joins only while nothing came in after it.
  UserEdit LastEdit(const QTextDocument& document) const;
  void Clear() {
    m_glued.clear(), m_tidiedUp.clear(), m_pastesAtStart.clear(), m_caretsAfterRedo.clear(),
        m_deletesGlued.clear(), m_stepEnds.clear(), m_seams.clear(), m_recentInsertions.clear(),
        m_insertionsAt.clear(), m_cutAfter.reset(), m_insertions = 0, m_state = 0;
  }
  bool Replaying() const { return m_replaying; }
  // No command came since the last change the box took.
  bool NoCommandSince(const QTextDocument& document) const;

 private:
  std::set<int> m_glued;     // places undo and redo go over
  std::set<int> m_tidiedUp;  // places where a tidy-up ends
  std::map<int, bool> m_pastesAtStart;
  std::map<int, int> m_caretsAfterRedo;
  // Glued places between Deletes: a plain box's undo of them leaves the caret where the undo
  // of the last one does.
  std::set<int> m_deletesGlued;
  struct StepEnd {
    UserEdit edit;
    int insertions;  // the insertions made up to the edit, its own included
  };
  std::map<int, StepEnd> m_stepEnds;
  std::optional<QTextCursor> m_cutAfter;  // the end of the last insertion, if a cut followed it
  // Two characters that the toolkit's store and a plain box's hold otherwise.
  struct Seam {
    QTextCursor at;  // at the right one, where it stays as text comes in before it
    int across;      // from the left one, 2 over a break between blocks
    QChar before, after;
    bool sideBySide;  // in a plain box's store
  };
  static constexpr std::size_t kSeamsKept = 64;
  std::multimap<int, Seam> m_seams;  // by the commands up to the later insertion's
  // Which of the latest insertions put in the character at `position`, counted from the
  // oldest; -1 for text older than all of them.
  int InsertedBy(int position) const;
  // The latest insertions as they were kept where the step now last ends, if they were.
  void RestoreInsertions(QTextDocument& document);
  struct Insertion {
    QTextCursor from, to;
    // After the first character it put in, and before the last: each is gone where its cursor
    // meets `from` or `to`.
    QTextCursor afterFirst, last;
    int length;
    int ordinal;  // the edit that made it, counted as `m_insertions`
  };
  static constexpr std::size_t kInsertionsKept = 32;
  // The latest insertions, the latest last.
  std::deque<Insertion> m_recentInsertions;
  // The same where each of the latest steps ends: an undo or redo that comes back to one finds
  // the text as it was there, and a plain box's store holds it in the order it did.
  struct InsertionAt {
    int from, to, afterFirst, last, length, ordinal;
  };
  void KeepInsertion(QTextDocument& document, const InsertionAt& at);
  static constexpr std::size_t kStepsKept = 64;
  std::map<int, std::vector<InsertionAt>> m_insertionsAt;
  int m_insertions = 0;  // the user's edits that brought in text, undone ones included
  int m_state = 0;       // the commands to undo after the last change
  bool m_replaying = false;
};
