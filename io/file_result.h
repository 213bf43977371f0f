#pragma once

namespace io {

enum class SaveResult {
  kOk,
  kCannotCreate,  // the file cannot be created or opened for writing; nothing was written
  kWriteFailed,   // writing failed part way (no space, I/O error); the old file is untouched
};

}  // namespace io
