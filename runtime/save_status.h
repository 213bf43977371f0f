#pragma once
// What a step of a save gives back: done, or why not. The reason travels with the result, so
// nothing depends on errno surviving the calls between the failure and the one who reports it.

namespace rt {

class SaveStatus {
 public:
  enum class Kind {
    kDone,
    kSystemError,     // a system call failed: Error() is its error number
    kNotRegularFile,  // a pipe, device or socket stands where the file would go
    kTooLarge,        // the caller's size limit refused the bytes; nothing was written
  };

  constexpr SaveStatus() = default;  // done
  static constexpr SaveStatus SystemError(int error) { return {Kind::kSystemError, error}; }
  static constexpr SaveStatus NotRegularFile() { return {Kind::kNotRegularFile, 0}; }
  static constexpr SaveStatus TooLarge() { return {Kind::kTooLarge, 0}; }

  constexpr explicit operator bool() const { return m_kind == Kind::kDone; }
  constexpr Kind GetKind() const { return m_kind; }
  // The system's error number behind a kSystemError; 0 for every other kind.
  constexpr int Error() const { return m_error; }

  friend constexpr bool operator==(const SaveStatus&, const SaveStatus&) = default;

 private:
  constexpr SaveStatus(Kind kind, int error) : m_kind(kind), m_error(error) {}

  Kind m_kind = Kind::kDone;
  int m_error = 0;
};

}  // namespace rt
