#include "model/skill_catalogue.h"

#include <unordered_map>

namespace model {

namespace {
constexpr const char* kBattle = "戦闘";
constexpr const char* kBasic = "基本";
constexpr const char* kCraft = "生産";
constexpr const char* kMastery = "熟練";
constexpr const char* kBasicSkills = "【基本スキル】";
constexpr const char* kBattleSkills = "【戦闘スキル】";
constexpr const char* kCraftSkills = "【生産スキル】";
}  // namespace

constexpr std::array<SkillInfo, kSkillCount> kSkills = {{
    {1, kBattle, "筋力", 1065, 1203, 1078, 48, kBasicSkills, "筋力", 2},
    {2, kBattle, "着こなし", 1066, 1207, 1079, 16, kBasicSkills, "着こなし", 1},
    {3, kBattle, "攻撃回避", 1067, 1208, 1080, 13, kBasicSkills, "攻撃回避", 1},
    {4, kBattle, "生命力", 1068, 1209, 1081, 26, kBasicSkills, "生命力", 2},
    {5, kBattle, "知能", 1069, 1210, 1082, 30, kBasicSkills, "精神力", 2},
    {6, kBattle, "持久力", 1070, 1211, 1083, 15, kBasicSkills, "持久力", 2},
    {7, kBattle, "精神力", 1071, 1212, 1084, 32, kBasicSkills, "知能", 2},
    {8, kBattle, "集中力", 1072, 1213, 1085, 55, kBasicSkills, "集中力", 2},
    {9, kBattle, "呪文抵抗力", 1073, 1214, 1086, 43, kBasicSkills, "呪文抵抗力", 1},
    {10, kBasic, "落下耐性", 1074, 1204, 1087, 18, kBattleSkills, "落下耐性", 1},
    {11, kBasic, "水泳", 1125, 1215, 1088, 50, kBattleSkills, "水泳", 2},
    {12, kBasic, "死体回収", 1126, 1216, 1089, 29, kBattleSkills, "死体回収", 1},
    {13, kBasic, "包帯", 1127, 1217, 1090, 1, kBattleSkills, "包帯", 2},
    {14, kBasic, "自然回復", 1128, 1218, 1091, 41, kBattleSkills, "自然回復", 1},
    {15, kBasic, "採掘", 1129, 1219, 1092, 12, kBattleSkills, "採掘", 2},
    {16, kBasic, "伐採", 1130, 1220, 1093, 19, kBattleSkills, "伐採", 2},
    {17, kBasic, "収穫", 1131, 1221, 1094, 24, kBattleSkills, "収穫", 2},
    {18, kBasic, "釣り", 1132, 1222, 1095, 21, kBattleSkills, "釣り", 2},
    {19, kBasic, "解読", 1133, 1223, 1096, 11, kBattleSkills, "解読", 2},
    {20, kCraft, "料理", 1134, 1228, 1097, 6, kCraftSkills, "料理", 2},
    {21, kCraft, "鍛冶", 1135, 1229, 1098, 47, kCraftSkills, "鍛治", 2},
    {22, kCraft, "醸造", 1136, 1230, 1099, 5, kCraftSkills, "醸造", 2},
    {23, kCraft, "木工", 1137, 1231, 1100, 54, kCraftSkills, "木工", 2},
    {24, kCraft, "裁縫", 1138, 1232, 1101, 51, kCraftSkills, "裁縫", 2},
    {25, kCraft, "薬調合", 1139, 1233, 1102, 38, kCraftSkills, "薬調合", 1},
    {26, kCraft, "装飾細工", 1140, 1234, 1103, 0, kCraftSkills, "装飾細工", 1},
    {27, kCraft, "複製", 1141, 1235, 1104, 42, kCraftSkills, "複製", 2},
    {28, kCraft, "栽培", 1142, 1236, 1105, 7, kCraftSkills, "栽培", 2},
    {29, kCraft, "美容", 1143, 1237, 1106, 2, kCraftSkills, "美容", 2},
    {30, kMastery, "素手", 1144, 1270, 1107, 22, kBattleSkills, "素手", 2},
    {31, kMastery, "刀剣", 1145, 1271, 1108, 46, kBattleSkills, "刀剣", 2},
    {32, kMastery, "こんぼう", 1146, 1272, 1109, 3, kBattleSkills, "こんぼう", 1},
    {33, kMastery, "槍", 1147, 1273, 1110, 36, kBattleSkills, "槍", 2},
    {34, kMastery, "銃器", 1148, 1274, 1111, 20, kBattleSkills, "銃器", 2},
    {35, kMastery, "弓", 1149, 1275, 1112, 4, kBattleSkills, "弓", 2},
    {36, kMastery, "盾", 1150, 1276, 1113, 44, kBattleSkills, "盾", 2},
    {37, kMastery, "投げ", 1151, 1277, 1114, 56, kBattleSkills, "投げ", 2},
    {38, kMastery, "牙", 1177, 1278, 1245, 59, kBattleSkills, "牙", 2},
    {39, kMastery, "罠", 1152, 1279, 1115, 37, kBattleSkills, "罠", 2},
    {40, kMastery, "キック", 1153, 1290, 1116, 28, kBattleSkills, "キック", 2},
    {41, kMastery, "戦闘技術", 1154, 1291, 1117, 58, kBattleSkills, "戦闘技術", 1},
    {42, kMastery, "酩酊", 1155, 1292, 1118, 14, kBattleSkills, "酩酊", 2},
    {43, kMastery, "物まね", 1156, 1293, 1119, 31, kBattleSkills, "物まね", 2},
    {44, kMastery, "調教", 1157, 1294, 1120, 52, kBattleSkills, "調教", 2},
    {45, kMastery, "破壊魔法", 1158, 1295, 1121, 40, kBattleSkills, "破壊魔法", 1},
    {46, kMastery, "回復魔法", 1159, 1296, 1122, 27, kBattleSkills, "回復魔法", 1},
    {47, kMastery, "強化魔法", 1160, 1297, 1123, 39, kBattleSkills, "強化魔法", 1},
    {48, kMastery, "神秘魔法", 1161, 1298, 1124, 34, kBattleSkills, "神秘魔法", 1},
    {49, kMastery, "召還魔法", 1162, 1299, 1174, 49, kBattleSkills, "召喚魔法", 1},
    {50, kMastery, "死の魔法", 1163, 1300, 1175, 10, kBattleSkills, "死の魔法", 1},
    {51, kMastery, "魔法熟練", 1164, 1301, 1186, 17, kBattleSkills, "魔法熟練", 1},
    {52, kMastery, "自然調和", 1165, 1302, 1187, 25, kBattleSkills, "自然調和", 1},
    {53, kMastery, "暗黒命令", 1166, 1303, 1188, 9, kBattleSkills, "暗黒命令", 1},
    {54, kMastery, "取引", 1167, 1304, 1189, 57, kBattleSkills, "取引", 2},
    {55, kMastery, "シャウト", 1168, 1305, 1190, 45, kBattleSkills, "シャウト", 1},
    {56, kMastery, "音楽", 1169, 1306, 1191, 33, kBattleSkills, "音楽", 2},
    {57, kMastery, "盗み", 1170, 1307, 1192, 53, kBattleSkills, "盗み", 2},
    {58, kMastery, "ギャンブル", 1171, 1308, 1193, 23, kBattleSkills, "ギャンブル", 1},
    {59, kMastery, "パフォーマンス", 1172, 1309, 1194, 35, kBattleSkills, "パフォーマンス", 1},
    {60, kMastery, "ダンス", 1173, 1310, 1195, 8, kBattleSkills, "ダンス", 2},
}};

namespace {
constexpr bool NumbersFollowTheRows() {
  for (std::size_t i = 0; i < kSkills.size(); ++i) {
    if (kSkills[i].number != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(NumbersFollowTheRows(), "each row is the skill of its number");

constexpr std::array<int, kSkillCount> kFilePositions = [] {
  std::array<int, kSkillCount> positions{};
  for (std::size_t i = 0; i < kSkills.size(); ++i) positions[i] = kSkills[i].filePosition;
  return positions;
}();
static_assert(HoldsEachSkillOnce(kFilePositions, 0), "a build file holds every skill once");
}  // namespace

const SkillInfo& Skill(int number) { return kSkills[static_cast<std::size_t>(number - 1)]; }

const SkillInfo* SkillByControlId(int controlId) {
  static const auto byId = [] {
    std::unordered_map<int, const SkillInfo*> map;
    for (const SkillInfo& s : kSkills) {
      map.emplace(s.editId, &s);
      map.emplace(s.spinId, &s);
      map.emplace(s.gaugeId, &s);
    }
    return map;
  }();
  auto it = byId.find(controlId);
  return it == byId.end() ? nullptr : it->second;
}

const SkillInfo& SkillAtFilePosition(int filePosition) {
  static const auto byPosition = [] {
    std::array<const SkillInfo*, kSkillCount> table{};
    for (const SkillInfo& s : kSkills) table[static_cast<std::size_t>(s.filePosition)] = &s;
    return table;
  }();
  return *byPosition[static_cast<std::size_t>(filePosition)];
}

}  // namespace model
