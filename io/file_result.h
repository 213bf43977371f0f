#pragma once
// What saving a build file or an export gives back: how it went, and the reason of a failure.

#include <utility>

#include "runtime/save_status.h"

namespace io {

struct SaveResult {
  enum Kind {
    kOk,
    kCannotCreate,  // the file cannot be created or opened for writing; nothing was written
    kWriteFailed,   // writing failed part way (no space, I/O error); the old file is untouched
    kNotPutBack,    // writing in place failed, and so did putting the old bytes back: the file
                    // is not what it was, and its old bytes are in reason.RecoveryCopy()
  };
  Kind kind = kOk;
  // Why it failed: the system's error (EISDIR, ENOSPC...), no regular file in the file's
  // place, or a file that would exceed kMaxBuildFileSize. Done for kOk.
  rt::SaveStatus reason;

  // A failure after the file was opened: whether the old file is still whole says the kind.
  static SaveResult WriteFailure(rt::SaveStatus status) {
    const Kind kind =
        status.GetKind() == rt::SaveStatus::Kind::kNotPutBack ? kNotPutBack : kWriteFailed;
    return {kind, std::move(status)};
  }

  friend bool operator==(const SaveResult&, const SaveResult&) = default;
  friend bool operator==(const SaveResult& result, Kind kind) { return result.kind == kind; }
};

}  // namespace io
