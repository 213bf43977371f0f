#pragma once
// Shows a save's status in a failed comparison as its kind and the system's error name.

#include <cstring>
#include <ostream>

#include "runtime/save_status.h"

namespace rt {

inline void PrintTo(const SaveStatus& status, std::ostream* out) {
  switch (status.GetKind()) {
    case SaveStatus::Kind::kDone:
      *out << "done";
      return;
    case SaveStatus::Kind::kSystemError:
      *out << "system error " << status.Error() << " (" << std::strerror(status.Error()) << ")";
      return;
    case SaveStatus::Kind::kNotRegularFile:
      *out << "not a regular file";
      return;
    case SaveStatus::Kind::kTooLarge:
      *out << "too large";
      return;
    case SaveStatus::Kind::kNotPutBack:
      *out << "not put back after error " << status.Error() << " (" << std::strerror(status.Error())
           << "), recovery copy " << status.RecoveryCopy();
      return;
  }
}

}  // namespace rt
