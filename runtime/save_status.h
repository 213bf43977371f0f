#pragma once
// What a step of a save gives back: done, or why not. The reason travels with the result, so
// nothing depends on errno surviving the calls between the failure and the one who reports it.

#include <string>
#include <utility>

namespace rt {

class SaveStatus {
 public:
  enum class Kind {
    kDone,
    kSystemError,     // a system call failed: Error() is its error number
    kNotRegularFile,  // a pipe, device or socket stands where the file would go
    kTooLarge,        // the caller's size limit refused the bytes; nothing was written
    kNotPutBack,      // writing in place failed with Error(), and the old bytes could not go
                      // back either: they are in RecoveryCopy()
  };

  constexpr SaveStatus() = default;  // done
  static constexpr SaveStatus SystemError(int error) { return {Kind::kSystemError, error}; }
  static constexpr SaveStatus NotRegularFile() { return {Kind::kNotRegularFile, 0}; }
  static constexpr SaveStatus TooLarge() { return {Kind::kTooLarge, 0}; }
  static SaveStatus NotPutBack(int error, std::string recoveryCopy) {
    SaveStatus status(Kind::kNotPutBack, error);
    status.m_recoveryCopy = std::move(recoveryCopy);
    return status;
  }

  constexpr explicit operator bool() const { return m_kind == Kind::kDone; }
  constexpr Kind GetKind() const { return m_kind; }
  // The system's error number behind a kSystemError or kNotPutBack; 0 for the other kinds.
  constexpr int Error() const { return m_error; }
  // Where the old bytes are kept after kNotPutBack; empty for the other kinds.
  const std::string& RecoveryCopy() const { return m_recoveryCopy; }

  friend bool operator==(const SaveStatus&, const SaveStatus&) = default;

 private:
  constexpr SaveStatus(Kind kind, int error) : m_kind(kind), m_error(error) {}

  Kind m_kind = Kind::kDone;
  int m_error = 0;
  std::string m_recoveryCopy;
};

}  // namespace rt
