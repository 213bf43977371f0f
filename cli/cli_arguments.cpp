#include "cli/cli_arguments.h"

#include <charconv>

#include "model/skill_catalogue.h"

namespace cli {
namespace {

// A whole number written in ASCII digits only: no sign, no blanks, nothing after it.
std::optional<int> ParseDigits(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || s.front() == '-') return std::nullopt;
  return n;
}

std::optional<int> SkillNumberOf(std::string_view name) {
  if (auto n = ParseDigits(name)) {
    if (*n >= 1 && *n <= model::kSkillCount) return n;
    return std::nullopt;
  }
  for (const model::SkillInfo& s : model::kSkills)
    if (name == s.label) return s.number;
  return std::nullopt;
}

}  // namespace

std::optional<SkillAssignment> ParseSkillAssignment(std::string_view arg, std::string& error) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos) {
    error = "expected SKILL=TEXT: " + std::string(arg);
    return std::nullopt;
  }
  const std::string_view name = arg.substr(0, eq);
  const std::optional<int> skill = SkillNumberOf(name);
  if (!skill) {
    error = "unknown skill (a number 1 to 60 or a screen label): " + std::string(name);
    return std::nullopt;
  }
  return SkillAssignment{*skill, std::string(arg.substr(eq + 1))};
}

std::optional<model::TitleRef> ParseTitle(std::string_view arg, std::string& error) {
  if (auto id = ParseDigits(arg)) {
    if (auto ref = model::FindTitleByCommandId(*id)) return ref;
    error = "no title has the command id " + std::string(arg);
    return std::nullopt;
  }
  const std::vector<model::TitleRef> found = model::FindTitlesByText(arg);
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    error = "unknown title: " + std::string(arg);
  } else {
    error = "more than one title is called " + std::string(arg) + "; give its command id:";
    for (const model::TitleRef& ref : found) error += " " + std::to_string(ref.Title().commandId);
  }
  return std::nullopt;
}

}  // namespace cli
