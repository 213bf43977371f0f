// diff A B: the skills whose values differ, both totals, and whether the memos differ.

#include "cli/build_diff.h"
#include "cli/build_json.h"
#include "cli/commands.h"
#include "model/point_total.h"
#include "model/value_rules.h"

namespace cli {
namespace {

void PrintDifference(const model::SkillBuild& a, const model::SkillBuild& b,
                     const BuildDifference& difference, std::ostream& out) {
  for (const SkillDifference& d : difference.skills) {
    out << d.skill << '\t' << model::Skill(d.skill).label << '\t' << model::FormatValue(d.a)
        << '\t' << model::FormatValue(d.b) << '\t' << SignedTenths(d.Difference()) << '\n';
  }
  out << "total A\t" << model::FormatTotalText(a) << '\n';
  out << "total B\t" << model::FormatTotalText(b) << '\n';
  if (difference.memoDiffers) out << "memo differs\n";
}

}  // namespace

// Equal builds print nothing (JSON aside), as diff does for equal files.
int Diff(const CommandLine& line, const Streams& s) {
  model::SkillBuild a, b;
  if (!LoadBuild(line.operands[0], a, s)) return kExitTrouble;
  // Standard input is read once: "-" twice compares it with itself.
  if (line.operands[0] == kStandardStream && line.operands[1] == kStandardStream) {
    b = a;
  } else if (!LoadBuild(line.operands[1], b, s)) {
    return kExitTrouble;
  }
  const BuildDifference difference = CompareBuilds(a, b);
  if (line.Has(kJsonOption)) {
    s.out << DiffJson(a, b, difference);
  } else if (difference.Any()) {
    PrintDifference(a, b, difference, s.out);
  }
  return difference.Any() ? kExitDiffer : kExitOk;
}

}  // namespace cli
