/*
 * Reads the paths behind a drop handle and turns a drag's URI list into such paths.
 * LocalFilesOfUriList splits the text into lines and passes the URIs to LocalFileOfUri, which
 * checks scheme and host and then decodes the escapes. Lines that name no local file are dropped,
 * so the result can be shorter than the list, or empty.
 */
#include "platform/qt/drop_files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

#include "platform/qt/handles.h"

UINT DragQueryFileCount(HDROP hDrop) {
  const DropFiles* drop = DropFilesOf(hDrop);
  return drop ? static_cast<UINT>(drop->paths.size()) : 0;
}

std::string DragQueryFile(HDROP hDrop, UINT index) {
  const DropFiles* drop = DropFilesOf(hDrop);
  if (!drop || index >= drop->paths.size()) return {};
  return drop->paths[index];
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower takes unsigned char values; a plain char may be negative for bytes above
           // 0x7F.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsThisHost(std::string_view host) {
  if (host.empty() || EqualsIgnoringCase(host, "localhost")) return true;
  char name[HOST_NAME_MAX + 1] = {};
  // One byte is held back, so the zeroed buffer stays terminated even if the name is cut.
  return gethostname(name, sizeof name - 1) == 0 && EqualsIgnoringCase(host, name);
}

// The path of one "file:" URI, or nothing when it names no file of this machine.
std::optional<std::string> LocalFileOfUri(std::string_view uri) {
  static constexpr std::string_view kScheme = "file:";
  if (uri.size() < kScheme.size() || !EqualsIgnoringCase(uri.substr(0, kScheme.size()), kScheme)) return {};
  std::string_view rest = uri.substr(kScheme.size());
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !IsThisHost(rest.substr(0, slash))) return {};
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return {};
  // Neither a query nor a fragment belongs to a file's name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  // The cut comes before decoding, so an escaped "%23" stays in the name as "#".
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // "%41" gives 4 * 16 + 1 = 65, "A". A percent sign without two hex digits after it is kept as
    // it stands.
    const int high = rest[i] == '%' && i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
    if (low >= 0) {
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += rest[i];
    }
  }
  if (path.find('\0') != std::string::npos) return {};
  return path;
}

}  // namespace

std::vector<std::string> LocalFilesOfUriList(std::string_view uriList) {
  std::vector<std::string> files;
  while (!uriList.empty()) {
    const std::size_t end = uriList.find_first_of("\r\n");
    std::string_view line = uriList.substr(0, end);
    // A CR LF pair is cut at the CR; the LF then yields an empty line, which is skipped.
    uriList.remove_prefix(end == std::string_view::npos ? uriList.size() : end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (std::optional<std::string> file = LocalFileOfUri(line)) files.push_back(std::move(*file));
  }
  return files;
}
