#pragma once
// The commands of tarnwick2-cli. Each gets its operands, in the number its entry in the
// command table allows, and the options that entry accepts.

#include <string_view>

#include "cli/command_context.h"
#include "cli/command_line.h"

namespace cli {

// The option words and the values they take.
inline constexpr std::string_view kJsonOption = "--json";
inline constexpr std::string_view kEncodingOption = "--encoding";
inline constexpr std::string_view kEolOption = "--eol";
inline constexpr std::string_view kCp932 = "cp932";
inline constexpr std::string_view kUtf8 = "utf-8";
inline constexpr std::string_view kCrLf = "crlf";
inline constexpr std::string_view kLf = "lf";

int New(const CommandLine& line, const Streams& s);
int Show(const CommandLine& line, const Streams& s);
int Total(const CommandLine& line, const Streams& s);
int Export(const CommandLine& line, const Streams& s);
int Convert(const CommandLine& line, const Streams& s);
int Set(const CommandLine& line, const Streams& s);
int Preset(const CommandLine& line, const Streams& s);
int Diff(const CommandLine& line, const Streams& s);
int List(const CommandLine& line, const Streams& s);

}  // namespace cli
