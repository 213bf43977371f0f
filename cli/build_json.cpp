#include "cli/build_json.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "model/point_total.h"
#include "model/value_rules.h"
#include "runtime/code_page.h"

namespace cli {
namespace {

using nlohmann::ordered_json;

// A stored value as the shortest decimal that reads back as the same single-precision value
// (12.34, not 12.340000152587891). Stored values are always finite, so each is a number.
double ShortestDecimal(float v) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, v);
  double shortest = static_cast<double>(v);
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

ordered_json Number(double value, std::string text) {
  return {{"value", value}, {"text", std::move(text)}};
}

ordered_json Value(float v) { return Number(ShortestDecimal(v), model::FormatValue(v)); }

ordered_json Total(const model::SkillBuild& build) {
  return Number(model::BuildTotal(build), model::FormatTotalText(build));
}

// The record holds the memo in the file's code page.
std::string MemoText(const model::SkillBuild& build) { return rt::Cp932ToUtf8(build.m_strMemo); }

std::string Dump(const ordered_json& json) {
  return json.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string BuildJson(const model::SkillBuild& build) {
  ordered_json skills = ordered_json::array();
  for (const model::SkillInfo& skill : model::kSkills) {
    ordered_json entry = {{"number", skill.number}, {"label", skill.label}};
    entry.update(Value(build.Value(skill.number)));
    skills.push_back(std::move(entry));
  }
  return Dump({{"skills", std::move(skills)}, {"memo", MemoText(build)}, {"total", Total(build)}});
}

std::string DiffJson(const model::SkillBuild& a, const model::SkillBuild& b,
                     const BuildDifference& difference) {
  ordered_json skills = ordered_json::array();
  for (const SkillDifference& d : difference.skills) {
    skills.push_back({{"number", d.skill},
                      {"label", model::Skill(d.skill).label},
                      {"a", Value(d.a)},
                      {"b", Value(d.b)},
                      {"difference", Number(d.Difference(), SignedTenths(d.Difference()))}});
  }
  return Dump({{"equal", !difference.Any()},
               {"skills", std::move(skills)},
               {"total", {{"a", Total(a)}, {"b", Total(b)}}},
               {"memo", {{"differs", difference.memoDiffers}, {"a", MemoText(a)}, {"b", MemoText(b)}}}});
}

}  // namespace cli
