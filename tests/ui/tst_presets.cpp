// The title presets and the reset preset, chosen through the menus the window really built.

#include "tests/support/ui_test_support.h"

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QFile>
#include <vector>

#include "ui/current_file.h"
#include "tests/support/window_state.h"

namespace {

struct Title {
  unsigned id;
  const char* text;
};

// The preset popups as a player sees them: each family's popup, its three titles in tier
// order (40.0, 70.0, 90.0) and the skills they raise. Written out here on purpose, apart from
// the program's own table, so that a wrong id, text or skill there shows up.
struct Family {
  const char* popup;
  int presetPopup;
  Title titles[3];
  std::vector<int> skills;
};

const Family kFamilies[] = {
    {"ウォーリア系", 1, {{65535, "ウォーリア"}, {32782, "ファイター"}, {32783, "ナイト"}}, {31, 36, 40, 41}},
    {"アルケミスト系", 1, {{32784, "アルケミスト"}, {32785, "マスターウィザード"}, {32786, "ウォーロック"}}, {45, 46, 47, 48}},
    {"フォレスター系", 1, {{32787, "フォレスター"}, {32788, "フォレストマスター"}, {32789, "スカイウォーカー"}}, {35, 43, 44, 52}},
    {"ネクロマンサー系", 1, {{32790, "ネクロマンサー"}, {32791, "ダークプリースト"}, {32792, "シャドウナイト"}}, {38, 49, 50, 53}},
    {"クリエイター系", 1, {{32793, "クリエイター"}, {32794, "マスタークリエイター"}, {32795, "ジェネシス"}}, {15, 16, 21, 23}},
    {"爆弾男系", 1, {{32796, "爆弾男/女"}, {32797, "超爆弾男/女"}, {32798, "ボンバーキング/クイーン"}}, {6, 39, 43, 52}},
    {"ブリーダー系", 1, {{32804, "ブリーダー"}, {32805, "ブリード マスター"}, {32806, "ブリード ロード"}}, {20, 44, 52, 54}},
    {"テンプルナイト系", 1, {{32807, "テンプルナイト"}, {32808, "パラディン"}, {32809, "セイクリッドロード"}}, {8, 32, 41, 46, 48}},
    {"ドルイド系", 1, {{32810, "ドルイド"}, {32811, "マスタードルイド"}, {32812, "ドルイドキング"}}, {46, 51, 52, 53}},
    {"紺碧の賢者系", 1, {{32816, "紺碧の賢者"}, {32817, "深緋の賢者"}, {32818, "白銀の賢者"}}, {45, 46, 47, 48, 49, 50}},
    {"グレイトクリエイター系", 1, {{32813, "グレイトクリエイター"}, {32814, "クリエイトロード"}, {32815, "人間国宝"}}, {}},
    {"傭兵系", 1, {{32819, "傭兵"}, {32820, "ヒットマン"}, {32821, "ゴッドファーザー"}}, {20, 34, 39, 41, 43}},
    {"サムライ系", 1, {{32822, "サムライ"}, {32823, "サムライ マスター"}, {32824, "将軍"}}, {1, 3, 7, 13, 31, 41}},
    {"マインビショップ系", 2, {{32825, "マインビショップ"}, {32826, "メタルビショップ"}, {32827, "フルメタルビショップ"}}, {21, 48, 49, 51}},
    {"厨房師系", 2, {{32828, "厨房師"}, {32829, "マスター厨房師"}, {32830, "ゴッド厨房師"}}, {9, 20, 22}},
    {"アサシン系", 2, {{32831, "アサシン"}, {32832, "忍者"}, {32833, "御庭番"}}, {10, 25, 31, 37, 39, 43, 52}},
    {"海戦士系", 2, {{32834, "海戦士"}, {32835, "英雄海戦士"}, {32836, "海王"}}, {18, 20, 21, 33, 54}},
    {"ブレイブナイト系", 2, {{32837, "ブレイブナイト"}, {32838, "アーマーナイト"}, {32839, "ジャスティスタンク"}}, {2, 9, 32, 36, 41}},
    {"イビルナイト系", 2, {{32840, "イビルナイト"}, {32841, "デスナイト"}, {32842, "ヘルナイト"}}, {12, 31, 38, 50}},
    {"コスプレイヤー系", 2, {{32843, "コスプレイヤー"}, {32844, "コスプレヒーロー/ヒロイン"}, {32845, "ヒーロー/ヒロイン"}}, {2, 3, 24, 26, 43, 59}},
    {"物好き系", 2, {{32846, "物好き"}, {32847, "ネタ師変人"}, {32848, "神ネタ師"}}, {10, 11, 12, 17, 42, 59}},
    {"アスリート系", 2, {{32849, "アスリート"}, {32850, "トライアスリート"}, {32851, "鉄人"}}, {10, 11, 14, 52}},
    {"酔拳士系", 2, {{32852, "酔拳士"}, {32853, "酔拳マスター"}, {32854, "酔拳聖"}}, {3, 6, 30, 40, 42}},
    {"荒くれ系", 2, {{32855, "荒くれ"}, {32856, "レスラー"}, {32857, "チャンピオン"}}, {4, 10, 14, 30, 40, 59}},
    {"新人アイドル系", 2, {{32858, "新人アイドル"}, {32859, "（不明）"}, {32860, "（不明）"}}, {11, 56, 59, 60}},
    {"ハウスキーパー系", 2, {{32861, "ハウスキーパー"}, {32862, "メイド"}, {32863, "アビゲイル"}}, {20, 24, 29}},
};

constexpr float kLevels[3] = {40.0f, 70.0f, 90.0f};

QMenu* TopMenu(PlannerWindow& w, int index) { return w.Window()->MenuBar()->actions().value(index)->menu(); }

// Line 1 of a build file with every value written as `value`.
QByteArray AllValues(const char* value) {
  QByteArrayList fields;
  for (int i = 0; i < model::kSkillCount; ++i) fields << value;
  return fields.join(',');
}

// Writes a build file and opens it with the Open command.
void OpenBuild(PlannerWindow& w, const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  w.modals.paths.push_back(path.toStdString());
  w.ChooseMenuCommand(ID_FILE_OPEN_BUILD);
  QCOMPARE(g_strFilePath, path.toStdString());
}

// Gives the total label its current text, as any left click in the window does.
void ClickBackground(PlannerWindow& w) {
  QTest::mouseClick(w.Window()->Client(), Qt::LeftButton);
}

}  // namespace

class PresetsTest : public QObject {
  Q_OBJECT
 private slots:
  void menusHoldEveryTitleUnderItsFamilyInOrder() {
    PlannerWindow w;
    QCOMPARE(w.Window()->MenuBar()->actions().size(), 3);
    const QString popupTexts[2] = {QStringLiteral("プリセット1(&P)"), QStringLiteral("プリセット2 (&O)")};
    for (int which = 1; which <= 2; ++which) {
      QMenu* popup = TopMenu(w, which);
      QVERIFY(popup);
      QCOMPARE(popup->title(), popupTexts[which - 1]);
      QList<QAction*> items = popup->actions();
      if (which == 1) {
        QVERIFY(items.size() >= 2);
        QCOMPARE(items[0]->text(), QStringLiteral("アンチドート"));
        QCOMPARE(items[0]->data().toUInt(), 32781u);
        QVERIFY(items[0]->isEnabled());
        QVERIFY(items[1]->isSeparator());
        items = items.mid(2);
      }
      std::vector<const Family*> expected;
      for (const Family& f : kFamilies) {
        if (f.presetPopup == which) expected.push_back(&f);
      }
      QCOMPARE(items.size(), static_cast<qsizetype>(expected.size()));
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const Family& f = *expected[i];
        QAction* familyItem = items[static_cast<qsizetype>(i)];
        QCOMPARE(familyItem->text(), QString::fromUtf8(f.popup));
        QVERIFY(familyItem->menu());
        const QList<QAction*> titles = familyItem->menu()->actions();
        QCOMPARE(titles.size(), 3);
        for (int tier = 0; tier < 3; ++tier) {
          QCOMPARE(titles[tier]->text(), QString::fromUtf8(f.titles[tier].text));
          QCOMPARE(titles[tier]->data().toUInt(), f.titles[tier].id);
          QVERIFY(titles[tier]->isEnabled());
          QVERIFY(titles[tier]->shortcut().isEmpty());
        }
      }
    }
  }

  void everyTitleRaisesItsFamilyToItsLevel_data() {
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<float>("level");
    QTest::addColumn<QList<int>>("skills");
    for (const Family& f : kFamilies) {
      const QList<int> skills(f.skills.begin(), f.skills.end());
      for (int tier = 0; tier < 3; ++tier) {
        QTest::addRow("%u %s", f.titles[tier].id, f.titles[tier].text) << f.titles[tier].id << kLevels[tier] << skills;
      }
    }
  }

  // From a build of 2.0 everywhere, so that a title which raised a skill outside its family
  // or lowered one would show. A family without skills leaves everything as it was.
  void everyTitleRaisesItsFamilyToItsLevel() {
    QFETCH(unsigned, id);
    QFETCH(float, level);
    QFETCH(QList<int>, skills);
    PlannerWindow w;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.moe"));
    OpenBuild(w, path, AllValues("2.0") + "\r\nmemo\r\n");
    const QStringList before = WindowState(w.dlg);

    w.ChooseMenuCommand(id);
    if (skills.empty()) {
      QCOMPARE(WindowState(w.dlg), before);
      return;
    }
    const QString levelText = QString::number(static_cast<double>(level), 'f', 1);
    for (int k = 1; k <= model::kSkillCount; ++k) {
      const bool raised = skills.contains(k);
      QCOMPARE(w.Value(k), raised ? level : 2.0f);
      QCOMPARE(w.Edit(k)->text(), raised ? levelText : QStringLiteral("2.0"));
      QCOMPARE(w.Spin(k)->Position(), raised ? static_cast<int>(level) : 2);
      QCOMPARE(w.Gauge(k)->Position(), raised ? static_cast<int>(level) * 10 : 20);
    }
    const double total = 2.0 * model::kSkillCount + (static_cast<double>(level) - 2.0) * static_cast<double>(skills.size());
    QCOMPARE(w.Total(), QString::number(total, 'f', 1) + QStringLiteral("\t/ 850.0"));
    QCOMPARE(QString::fromStdString(w.dlg.Build().m_strMemo), QStringLiteral("memo"));
    QCOMPARE(g_strFilePath, path.toStdString());
  }

  // Families that share skills: each skill ends at the highest level asked, or its own value.
  void titlesOfFamiliesThatShareSkillsStack() {
    PlannerWindow w;
    w.Type(11, QStringLiteral("20"));
    w.Type(14, QStringLiteral("55"));
    w.ChooseMenuCommand(32833);  // 御庭番, 90.0
    w.ChooseMenuCommand(32849);  // アスリート, 40.0
    QCOMPARE(w.Value(10), 90.0f);
    QCOMPARE(w.Value(52), 90.0f);
    QCOMPARE(w.Value(11), 40.0f);
    QCOMPARE(w.Value(14), 55.0f);
    QCOMPARE(w.Edit(14)->text(), QStringLiteral("55.0"));
    for (int k : {25, 31, 37, 39, 43}) QCOMPARE(w.Value(k), 90.0f);
    QCOMPARE(w.Total(), QStringLiteral("725.0\t/ 850.0"));
  }

  void lowerTitleAfterHigherChangesNoValueButShowsTheFamilyAgain() {
    PlannerWindow w;
    w.ChooseMenuCommand(32783);  // ナイト, 90.0
    // Spoil what the family's boxes and the total label show; the lower title puts it right.
    for (int k : {31, 36, 40, 41}) w.Edit(k)->setText(QStringLiteral("1"));
    dynamic_cast<NativeWindow*>(w.Item(IDC_TOTAL))->SetText("stale");
    w.ChooseMenuCommand(65535);  // ウォーリア, 40.0
    for (int k : {31, 36, 40, 41}) {
      QCOMPARE(w.Value(k), 90.0f);
      QCOMPARE(w.Edit(k)->text(), QStringLiteral("90.0"));
      QCOMPARE(w.Spin(k)->Position(), 90);
      QCOMPARE(w.Gauge(k)->Position(), 900);
    }
    QCOMPARE(w.Total(), QStringLiteral("360.0\t/ 850.0"));
  }

  void presetPastTheCapIsCarriedOutInFull() {
    PlannerWindow w;
    QTemporaryDir dir;
    OpenBuild(w, dir.filePath(QStringLiteral("c.moe")), AllValues("14.0") + "\r\n\r\n");
    QCOMPARE(w.Total(), QStringLiteral("840.0\t/ 850.0"));
    w.ChooseMenuCommand(32783);  // ナイト: four skills from 14.0 to 90.0
    for (int k = 1; k <= model::kSkillCount; ++k) {
      const bool raised = k == 31 || k == 36 || k == 40 || k == 41;
      QCOMPARE(w.Value(k), raised ? 90.0f : 14.0f);
    }
    QCOMPARE(w.Total(), QStringLiteral("294.0 Over"));
  }

  // A menu command first commits the box being typed in; the preset then works on the stored
  // values and shows its family's values again.
  void textBeingTypedIsCommittedAndFamilyBoxesShownAgain_data() {
    QTest::addColumn<int>("skill");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("family skill below the level") << 31 << "30" << 40.0f << "40.0";
    QTest::newRow("family skill above the level") << 36 << "55" << 55.0f << "55.0";
    QTest::newRow("other skill") << 1 << "33" << 33.0f << "33.0";
  }

  void textBeingTypedIsCommittedAndFamilyBoxesShownAgain() {
    QFETCH(int, skill);
    QFETCH(QString, typed);
    QFETCH(float, value);
    QFETCH(QString, shown);
    PlannerWindow w;
    w.Type(skill, typed);
    w.ChooseMenuCommand(65535);  // ウォーリア: 31, 36, 40, 41 to 40.0
    QCOMPARE(w.Value(skill), value);
    QCOMPARE(w.Edit(skill)->text(), shown);
    QCOMPARE(QApplication::focusWidget(), w.Edit(skill));
    for (int k : {31, 36, 40, 41}) {
      if (k != skill) QCOMPARE(w.Edit(k)->text(), QStringLiteral("40.0"));
    }
  }

  void antidoteAnsweredYesClearsLikeNewAndNoChangesNothing() {
    PlannerWindow w;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.moe"));
    auto open = [&] {
      OpenBuild(w, path, "10.0,20.0,30.0\r\nnote\r\n");
      ClickBackground(w);
    };

    open();
    const QStringList opened = WindowState(w.dlg);
    w.modals.boxAnswers.push_back(IDNO);
    w.ChooseMenuCommand(32781);
    QCOMPARE(WindowState(w.dlg), opened);

    w.modals.boxAnswers.push_back(IDYES);
    w.ChooseMenuCommand(32781);
    const QStringList afterAntidote = WindowState(w.dlg);
    QCOMPARE(w.Edit(26)->text(), QStringLiteral("0.0"));

    open();
    w.ChooseMenuCommand(ID_FILE_NEW_BUILD);
    QCOMPARE(afterAntidote, WindowState(w.dlg));

    QCOMPARE(w.modals.boxes.size(), std::size_t{2});
    for (const ScriptedModals::Box& box : w.modals.boxes) {
      QCOMPARE(box.text, std::string("ぽこ泥は消毒だ～！！"));
      QCOMPARE(box.type, MB_YESNO);
      QCOMPARE(box.caption, ApplicationName());
    }
    QCOMPARE(g_strFilePath, path.toStdString());
  }
};

TW_TEST_MAIN(PresetsTest)
#include "tst_presets.moc"
