// list skills | list titles: the names that set and preset take, in the window's order.

#include <string_view>

#include "cli/commands.h"
#include "model/skill_catalogue.h"
#include "model/title_presets.h"
#include "model/value_rules.h"

namespace cli {
namespace {

// Number and screen label, in screen order.
void ListSkills(std::ostream& out) {
  for (const model::SkillInfo& skill : model::kSkills) {
    out << skill.number << '\t' << skill.label << '\n';
  }
}

// Command id, menu text, level and family, in menu order.
void ListTitles(std::ostream& out) {
  for (const model::TitleFamily& family : model::kTitleFamilies) {
    for (std::size_t tier = 0; tier < family.titles.size(); ++tier) {
      out << family.titles[tier].commandId << '\t' << family.titles[tier].text << '\t'
          << model::FormatValue(model::kTierLevels[tier]) << '\t' << family.popupText << '\n';
    }
  }
}

struct NameList {
  std::string_view name;
  void (*print)(std::ostream&);
};
constexpr NameList kNameLists[] = {{"skills", ListSkills}, {"titles", ListTitles}};

}  // namespace

int List(const CommandLine& line, const Streams& s) {
  for (const NameList& list : kNameLists) {
    if (line.operands[0] != list.name) continue;
    list.print(s.out);
    return kExitOk;
  }
  return UsageError(s, "list takes skills or titles, not '" + line.operands[0] + "'");
}

}  // namespace cli
