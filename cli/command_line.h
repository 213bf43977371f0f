#pragma once
// One command's words split into its options and its operands.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// An option a command takes: a flag when `values` is empty, else one of `values` follows it,
// as the next word or after "=" ("--eol lf", "--eol=lf").
struct OptionRule {
  std::string_view name;  // with its dashes: "--json"
  std::span<const std::string_view> values;
};

struct CommandLine {
  std::vector<std::string> operands;
  std::map<std::string_view, std::string> options;  // by name; a flag's value is empty

  bool Has(std::string_view name) const { return options.contains(name); }
};

// The operand that stands for standard input where a build is read, and for standard output
// where a file is written.
inline constexpr std::string_view kStandardStream = "-";

// A word that begins with "-" and is not "-" itself (kStandardStream) is an option,
// until "--", after which every word is an operand. Empty with `error` set for an option the
// command does not take, a missing value, or a value outside its list (compared without
// regard to ASCII case).
std::optional<CommandLine> SplitCommandLine(std::span<const std::string> words,
                                            std::span<const OptionRule> accepted,
                                            std::string& error);

// Whether the words ask for the help text (-h or --help before any "--").
bool AsksForHelp(std::span<const std::string> words);

}  // namespace cli
