#include "cli/command_line.h"

#include <algorithm>

namespace cli {
namespace {

constexpr std::string_view kEndOfOptions = "--";

bool IsOption(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

std::string ListOf(std::span<const std::string_view> values) {
  std::string list;
  for (std::size_t i = 0; i < values.size(); ++i) {
    list += i == 0 ? "" : i + 1 == values.size() ? " or " : ", ";
    list += values[i];
  }
  return list;
}

}  // namespace

std::optional<CommandLine> SplitCommandLine(std::span<const std::string> words,
                                            std::span<const OptionRule> accepted,
                                            std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == kEndOfOptions) {
      line.operands.insert(line.operands.end(), words.begin() + static_cast<long>(i) + 1,
                           words.end());
      break;
    }
    if (!IsOption(word)) {
      line.operands.emplace_back(word);
      continue;
    }
    const std::size_t eq = word.find('=');
    const std::string_view name = word.substr(0, eq);
    const auto rule = std::ranges::find(accepted, name, &OptionRule::name);
    if (rule == accepted.end()) {
      error = "unknown option " + std::string(name);
      return std::nullopt;
    }
    if (rule->values.empty()) {
      if (eq != std::string_view::npos) {
        error = std::string(name) + " takes no value";
        return std::nullopt;
      }
      line.options[rule->name] = "";
      continue;
    }
    std::string_view value;
    if (eq != std::string_view::npos) {
      value = word.substr(eq + 1);
    } else if (i + 1 < words.size()) {
      value = words[++i];
    } else {
      error = std::string(name) + " needs a value: " + ListOf(rule->values);
      return std::nullopt;
    }
    const auto known = std::ranges::find_if(
        rule->values, [&](std::string_view v) { return SameIgnoringCase(v, value); });
    if (known == rule->values.end()) {
      error = std::string(name) + " takes " + ListOf(rule->values) + ", not '" +
              std::string(value) + "'";
      return std::nullopt;
    }
    line.options[rule->name] = std::string(*known);
  }
  return line;
}

bool AsksForHelp(std::span<const std::string> words) {
  for (const std::string& word : words) {
    if (word == kEndOfOptions) return false;
    if (word == "-h" || word == "--help") return true;
  }
  return false;
}

}  // namespace cli
