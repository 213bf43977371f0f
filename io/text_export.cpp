#include "io/text_export.h"

#include "platform/runtime/c_number.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/safe_save.h"
#include "platform/runtime/text_mode.h"

namespace io {

const std::array<const char*, model::kSkillCount> kExportLineFormats = {
    "\t筋力\t\t：%.1f\n",          // 1
    "\t着こなし\t：%.1f\n",
    "\t攻撃回避\t：%.1f\n",
    "\t生命力\t\t：%.1f\n",
    "\t精神力\t\t：%.1f\n",        // 5: the screen's "知能"
    "\t持久力\t\t：%.1f\n",
    "\t知能\t\t：%.1f\n",          // 7: the screen's "精神力"
    "\t集中力\t\t：%.1f\n",
    "\t呪文抵抗力\t：%.1f\n",
    "\t落下耐性\t：%.1f\n",        // 10
    "\t水泳\t\t：%.1f\n",
    "\t死体回収\t：%.1f\n",
    "\t包帯\t\t：%.1f\n",
    "\t自然回復\t：%.1f\n",
    "\t採掘\t\t：%.1f\n",
    "\t伐採\t\t：%.1f\n",
    "\t収穫\t\t：%.1f\n",
    "\t釣り\t\t：%.1f\n",
    "\t解読\t\t：%.1f\n",
    "\t料理\t\t：%.1f\n",          // 20
    "\t鍛治\t\t：%.1f\n",
    "\t醸造\t\t：%.1f\n",
    "\t木工\t\t：%.1f\n",
    "\t裁縫\t\t：%.1f\n",
    "\t薬調合\t：%.1f\n",          // 25: one tab, unlike the other three-character labels
    "\t装飾細工\t：%.1f\n",
    "\t複製\t\t：%.1f\n",
    "\t栽培\t\t：%.1f\n",
    "\t美容\t\t：%.1f\n",
    "\t素手\t\t：%.1f\n",          // 30
    "\t刀剣\t\t：%.1f\n",
    "\tこんぼう\t：%.1f\n",
    "\t槍\t\t：%.1f\n",
    "\t銃器\t\t：%.1f\n",
    "\t弓\t\t：%.1f\n",
    "\t盾\t\t：%.1f\n",
    "\t投げ\t\t：%.1f\n",
    "\t牙\t\t：%.1f\n",
    "\t罠\t\t：%.1f\n",
    "\tキック\t\t：%.1f\n",        // 40
    "\t戦闘技術\t：%.1f\n",
    "\t酩酊\t\t：%.1f\n",
    "\t物まね\t\t：%.1f\n",
    "\t調教\t\t：%.1f\n",
    "\t破壊魔法\t：%.1f\n",
    "\t回復魔法\t：%.1f\n",
    "\t強化魔法\t：%.1f\n",
    "\t神秘魔法\t：%.1f\n",
    "\t召喚魔法\t：%.1f\n",
    "\t死の魔法\t：%.1f\n",        // 50
    "\t魔法熟練\t：%.1f\n",
    "\t自然調和\t：%.1f\n",
    "\t暗黒命令\t：%.1f\n",
    "\t取引\t\t：%.1f\n",
    "\tシャウト\t：%.1f\n",
    "\t音楽\t\t：%.1f\n",
    "\t盗み\t\t：%.1f\n",
    "\tギャンブル\t：%.1f\n",
    "\tパフォーマンス\t：%.1f\n",
    "\tダンス\t\t：%.1f\n",        // 60
};

namespace {

// The listing is written in these pieces: a header (or none) and the lines of a run of skills.
struct Flush {
  const char* header;
  int firstSkill;
  int lastSkill;
};
constexpr Flush kFlushes[] = {
    {"【基本スキル】\n", 1, 9},   {"【戦闘スキル】\n", 10, 19}, {"【生産スキル】\n", 20, 29},
    {"【戦闘スキル】\n", 30, 39}, {"", 40, 49},                 {"", 50, 60},
};

constexpr const char* kMemoBlockFormat = "\n【メモ】\n\t%s\n";

// printf with the one conversion a format holds, done by the program's own rules: the C
// library's "%.1f" rounds ties to even and follows the process locale's decimal point. The
// format's own text is UTF-8 here and goes out in the file's code page; what appendValue
// adds is already in that code page (ASCII numbers, the memo as the record holds it).
void AppendFormatted(std::string& out, std::string_view format, std::string_view conversion,
                     const auto& appendValue) {
  const std::size_t at = format.find(conversion);
  out += rt::Utf8ToCp932(format.substr(0, at));
  appendValue(out);
  out += rt::Utf8ToCp932(format.substr(at + conversion.size()));
}

}  // namespace

std::vector<std::string> FormatExportPieces(const model::SkillBuild& build) {
  std::vector<std::string> pieces;
  for (const Flush& flush : kFlushes) {
    std::string piece = rt::Utf8ToCp932(flush.header);
    for (int skill = flush.firstSkill; skill <= flush.lastSkill; ++skill) {
      const float value = build.Value(skill);
      if (!(value > 0.0f)) continue;  // 0.0, negative values and NaN get no line
      AppendFormatted(piece, kExportLineFormats[static_cast<std::size_t>(skill - 1)], "%.1f",
                      [&](std::string& out) { rt::AppendTenths(out, static_cast<double>(value)); });
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));  // an empty flush writes nothing
  }
  if (!build.m_strMemo.empty()) {
    std::string block;
    AppendFormatted(block, kMemoBlockFormat, "%s",
                    [&](std::string& out) { out += build.m_strMemo; });
    pieces.push_back(std::move(block));
  }
  return pieces;
}

std::vector<std::string> ExportPieces(const model::SkillBuild& build, ExportForm form) {
  std::vector<std::string> pieces = FormatExportPieces(build);
  for (std::string& piece : pieces) {
    if (form.encoding == TextEncoding::kUtf8) piece = rt::Cp932ToUtf8(piece);
    if (form.crlf) piece = rt::ToTextMode(piece);
  }
  return pieces;
}

// The pieces are already the file's bytes, so they go to the safe save as they are.
SaveResult ExportBuildText(const std::string& path, const model::SkillBuild& build,
                           ExportForm form) {
  rt::SafeSaveFile file;
  if (!file.Open(path)) return SaveResult::kCannotCreate;
  for (const std::string& piece : ExportPieces(build, form)) {
    if (!file.Write(piece)) return SaveResult::kWriteFailed;
  }
  return file.Commit() ? SaveResult::kOk : SaveResult::kWriteFailed;
}

}  // namespace io
