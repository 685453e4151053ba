/*
 * Checks the fixed messages, colours and prices that ConstMsg hands out as strings. Texts follow
 * Setting::locale, colour tags follow a grade, name lists come from the L table, prices come
 * through lookup hooks, and agreement texts come from the resource folder. All of this is static
 * state shared by the whole process, so the fixture resets it around each test. A test first puts
 * its inputs in place, then calls the function and compares the result. The list builders have to
 * run after L::procData, because they take what the table holds at that moment.
 */
#include "shell/ConstMsg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/io/Resources.h"
#include "protocol/Setting.h"
#include "shell/L.h"
#include "shell/StartupHooks.h"

namespace {

class ConstMsgTest : public ::testing::Test {
protected:
  void SetUp() override {
    Setting::reset();
    L::reset();
    ConstMsg::reset();
    StartupHooks::reset();
  }
  // Some tests install lambdas that refer to their own locals. Those locals die with the test
  // body, so the state is reset here as well as in SetUp.
  void TearDown() override {
    Setting::reset();
    L::reset();
    ConstMsg::reset();
    StartupHooks::reset();
  }
};

// The locale match is exact, case included: "JP" gives Japanese, while "jp" gets the Korean texts
// just as "EN" does.
TEST_F(ConstMsgTest, BuiltInTextsFollowTheBuildLocale) {
  Setting::locale = "JP";
  // The argument is put into the text as given, so the caller formats the number, comma included.
  EXPECT_EQ(ConstMsg::getConstLocale("assetDownloadPopupDesc", { "12,345" }),
            "ゲームデータのダウンロードを開始します。\n【ダウンロードサイズ：12,345Bytes】\n"
            "※Wi-Fi接続でのダウンロードを推奨します。");
  EXPECT_EQ(ConstMsg::getConstLocale("decisionPopupCancel"), "取消");

  for (const char* other : { "KO", "EN", "jp", "" }) {
    Setting::locale = other;
    EXPECT_EQ(ConstMsg::getConstLocale("decisionPopupCancel"), "취소") << other;
  }
  // In the L table a semicolon stands for a comma, but the built-in texts skip that step, so "a;b"
  // comes out unchanged.
  EXPECT_EQ(ConstMsg::getConstLocale("assetDownloadPopupDesc", { "a;b" }),
            "데이터로 다운로드 받을 시 추가 요금이 발생할 수 있습니다. WI-FI로 다운 받는 것을 "
            "권장합니다.\n(약 a;bBytes)")
      << "built-in texts have no comma marker";
}

// A failed lookup returns three stars instead of throwing, and passing arguments along makes no
// difference.
TEST_F(ConstMsgTest, MissingBuiltInKeyShowsStarsInEveryLocale) {
  for (const char* locale : { "KO", "JP" }) {
    Setting::locale = locale;
    EXPECT_EQ(ConstMsg::getConstLocale("noSuchKey"), "★★★");
    EXPECT_EQ(ConstMsg::getConstLocale("ID_PLAIN", { "x" }), "★★★");
  }
}

TEST_F(ConstMsgTest, BothTablesHoldTheSameKeys) {
  // Adding a built-in text means adding its key to both maps and raising this number. A key
  // present only in L_KO fails the loop below by name.
  ASSERT_EQ(ConstMsg::L_KO.size(), 27u);
  for (const auto& [key, text] : ConstMsg::L_KO) EXPECT_TRUE(ConstMsg::L_JP.contains(key)) << key;
}

// Each wrapper picks from its own colours, so one grade can look different from place to place:
// grade 5 is 892828 in the collection, ff5050 in getCardGradeNameColor and d9d9d9 in
// getGachaNameByGrade.
TEST_F(ConstMsgTest, ColourWrappersByGrade) {
  using Wrapper = std::string (*)(std::string_view, int);
  struct Case {
    Wrapper wrap;
    int grade;
    const char* colour;
  };
  // The rows for grades 0 and 7 show that getArymInfoCardGradeNameColor falls back to 3f2515
  // outside its range. Neighbouring grades may share a colour, as 5 and 6 do in
  // getCardGradeNameColor.
  const Case cases[] = {
    { ConstMsg::getCardNameByGrade, 1, "383838" },
    { ConstMsg::getCardNameByGrade, 6, "322d02" },
    { ConstMsg::getFlagCardNameByGrade, 3, "060f4e" },
    { ConstMsg::getCardNameByGradeForCollection, 5, "892828" },
    { ConstMsg::getDeployCardLevelColorByGrade, 2, "edffce" },
    { ConstMsg::getCardGradeNameColor, 5, "ff5050" },
    { ConstMsg::getCardGradeNameColor, 6, "ff5050" },
    { ConstMsg::getArymInfoCardGradeNameColor, 4, "4c1c60" },
    { ConstMsg::getArymInfoCardGradeNameColor, 6, "470f0e" },
    { ConstMsg::getArymInfoCardGradeNameColor, 0, "3f2515" },
    { ConstMsg::getArymInfoCardGradeNameColor, 7, "3f2515" },
    { ConstMsg::getCardGradeNameColorSkill, 6, "9b2121" },
    { ConstMsg::getEquipGradeNameColor, 4, "640000" },
    { ConstMsg::getGachaNameByGrade, 1, "d9d9d9" },
    { ConstMsg::getGachaNameByGrade, 5, "d9d9d9" },
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.wrap("Name", c.grade), std::string("<color=#") + c.colour + ">Name</color>")
        << "grade " << c.grade << ", colour " << c.colour;
}

TEST_F(ConstMsgTest, GradeImageNamesAndSynthesisFactors) {
  // Indexed by grade, so grade 1 is gacha_normal and grade 5 is gacha_special. The loop also asks
  // for 0 and 6, one step beyond the named images on either side.
  const char* names[] = {
    "", "gacha_normal", "gacha_snormal", "gacha_rare", "gacha_srare", "gacha_special", ""
  };
  for (int grade = 0; grade <= 6; ++grade)
    EXPECT_EQ(ConstMsg::getLocaleGradeImageName(grade), names[grade]) << grade;

  // Horse and magic have factors of their own, while archer stays at the neutral 1.0.
  EXPECT_FLOAT_EQ(ConstMsg::getSynthesisFactorByArmyType("horse"), 0.8f);
  EXPECT_FLOAT_EQ(ConstMsg::getSynthesisFactorByArmyType("magic"), 0.9f);
  EXPECT_FLOAT_EQ(ConstMsg::getSynthesisFactorByArmyType("archer"), 1.0f);
  EXPECT_FLOAT_EQ(ConstMsg::getSynthesisFactorByArmyType(""), 1.0f);
}

TEST_F(ConstMsgTest, NameListsComeFromTheTextTableWithGapsForMissingKeys) {
  // Only a few of the keys the builders ask for are given, so the lists must show gaps.
  L::procData(
      "ID_COMMON_CONST_MSG_GRADE_NORMAL_NAME,Normal\n"
      "ID_COMMON_CONST_MSG_GRADE_SPECIAL_PLUS_NAME,Special;plus\n"
      "ID_COMMON_CONST_MSG_ARMY_TYPE_CAR_NAME,Car\n"
      "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_4,four\n"
      "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_7,seven\n"
      "ID_SCENE_SEARCH_MSG_TUTO_SCRIPT_3,search");
  ConstMsg::setConstStrArray();
  ConstMsg::setTutoConstMsg();

  using T = ConstMsg::Text;
  // A missing key keeps its place as an empty entry, so a position still matches its grade. Here
  // only the first and last of six are filled, and the semicolon has become a comma.
  EXPECT_EQ(ConstMsg::txtGrade, (std::vector<T> { "Normal", {}, {}, {}, {}, "Special,plus" }));
  ASSERT_EQ(ConstMsg::txtArmyName.size(), 7u);
  EXPECT_EQ(ConstMsg::txtArmyName[6], "Car");
  ASSERT_EQ(ConstMsg::txtSynthesisTuto.size(), 5u);
  // Scripts are shared between tutorials: script 4 opens both list 4 and list 2. The second script
  // of list 2 is not in the table, so its entry is empty.
  EXPECT_EQ(ConstMsg::txtSynthesisTuto[4], (std::vector<T> { "four", "seven" }));
  EXPECT_EQ(ConstMsg::txtSynthesisTuto[2], (std::vector<T> { "four", {} }));
  EXPECT_EQ(ConstMsg::txtRelationTuto[0].size(), 4u);
  EXPECT_EQ(ConstMsg::txt_pvp_tuto.size(), 4u);
  EXPECT_EQ(ConstMsg::txt_search_tuto, (std::vector<T> { {}, {}, "search" }));

  // Loading new data replaces the table, so "Normal" and "Special,plus" must be gone from the
  // rebuilt list.
  L::procData("ID_COMMON_CONST_MSG_GRADE_RARE_NAME,Rare");
  ConstMsg::setConstStrArray();
  EXPECT_EQ(ConstMsg::txtGrade, (std::vector<T> { {}, {}, "Rare", {}, {}, {} }))
      << "each call makes new lists";
}

TEST_F(ConstMsgTest, PriceTextOfAnOffer) {
  // Tiers 3 and 9 have a price and other tiers have none. The 300.9 is there to show that the
  // fraction is cut off: the expected text says 300, not 301.
  ConstMsg::findTierPrice = [](std::int32_t tier) -> std::optional<ConstMsg::TierPrice> {
    if (tier == 3) return ConstMsg::TierPrice { "¥ 300", 300.9f };
    if (tier == 9) return ConstMsg::TierPrice { "¥ 12,000", 12000.0f };
    return std::nullopt;
  };
  std::optional<std::int32_t> battleKeyCost = 150;
  int askedType = 0;
  int askedCount = -1;
  // Records what it was asked, so the test can check that the player's buy count of 4 is passed on
  // as the second argument.
  ConstMsg::findShopCost = [&](std::int32_t type, std::int32_t count) {
    askedType = type;
    askedCount = count;
    return battleKeyCost;
  };
  ConstMsg::playerBattleKeyBuyCount = [] { return 4; };

  struct Case {
    ConstMsg::OfferPrice offer;
    int useCost;
    const char* want;
  };
  // A useCost of -1 means the offer's own price; 0 or more replaces it, so 2500 shows as "2,500".
  // The key "bp1" ignores the offer's 1500 and takes the cost from findShopCost. For JPY the first
  // character of the code picks the wording, and a code such as "7abc" gets the tier's own text.
  // KRW ignores that character.
  const Case cases[] = {
    { { "pack", "CASH", "c1", 1500, 3 }, -1, "1,500" },
    { { "pack", "CASH", "c1", 1500, 3 }, 0, "0" },
    { { "pack", "CASH", "c1", 1500, 3 }, 2500, "2,500" },
    { { "bp1", "CASH", "c1", 1500, 3 }, -1, "150" },
    { { "pack", "JPY", "5abc", 0, 3 }, -1, "300モバコイン" },
    { { "pack", "JPY", "2abc", 0, 9 }, -1, "コイン 12,000" },
    { { "pack", "JPY", "3abc", 0, 9 }, -1, "12,000 pt" },
    { { "pack", "JPY", "7abc", 0, 9 }, -1, "¥ 12,000" },
    { { "pack", "JPY", "5abc", 0, 4 }, -1, "" },
    { { "pack", "KRW", "5abc", 1500, 3 }, -1, "¥ 300" },
    { { "pack", "", "", 1500, 4 }, -1, "" },
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConstMsg::getBuyMoney(c.offer, c.useCost), c.want)
        << c.offer.key << " " << c.offer.ccode << " " << c.offer.code << " tier " << c.offer.tier;
  EXPECT_EQ(askedType, ConstMsg::COST_TYPE_BATTLEKEY);
  EXPECT_EQ(askedCount, 4);

  // The hook reads battleKeyCost by reference, so changing the variable below changes the next
  // lookup without installing the hook again.
  const ConstMsg::OfferPrice battleKey { "bp1", "CASH", "c1", 1500, 3 };
  battleKeyCost = 0;
  EXPECT_EQ(ConstMsg::getBuyMoney(battleKey, -1), "0") << "a cost below 1 shows 0";
  battleKeyCost = std::nullopt;
  EXPECT_EQ(ConstMsg::getBuyMoney(battleKey, -1), "0") << "no cost row shows 0";
}

TEST_F(ConstMsgTest, PriceTextTakesAnyOfferRecord) {
  // Unrelated to OfferPrice except for its member names, which are all getBuyMoney relies on.
  // Renaming a member here stops the test from compiling.
  struct Offer {
    std::string key { "pack" };
    std::string ccode { "CASH" };
    std::string code { "x" };
    int money { 98000 };
    int tier { 1 };
  };
  EXPECT_EQ(ConstMsg::getBuyMoney(Offer {}, -1), "98,000");
}

TEST_F(ConstMsgTest, ConnectionCheckOpensTheErrorPopupOnlyWithoutAPlatform) {
  L::procData(
      "ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME,Error\n"
      "ID_ID_POPUP_MSG_GOOGLE_CON_NONE_ERROR,Not linked");
  std::vector<std::string> shown;
  StartupHooks::get().showBasePopup = [&](const std::string& title, const std::string& text,
                                          std::function<void()> onClose) {
    // Notes whether a close handler came along, so the expected entries also prove that none is
    // passed.
    shown.push_back(title + "|" + text + (onClose ? "|callback" : ""));
  };
  // "none" counts as not linked and opens the popup, while "googleplay" adds no entry.
  for (const char* platform : { "", "none", "googleplay" }) {
    Setting::platform = platform;
    ConstMsg::chkAndViewConn();
  }
  EXPECT_EQ(shown, (std::vector<std::string> { "Error|Not linked", "Error|Not linked" }));
}

}  // namespace

TEST_F(ConstMsgTest, AgreementTextsComeWithTheBuildInBothLanguages) {
  // The resource root is shared by the process, so it is kept here and put back at the end.
  const std::filesystem::path root = engine::Resources::root();
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  // The texts are read from the current root during this call, so setRoot has to come first.
  ConstMsg::installStartupHooks();
  const auto hangul = [](const std::string& t) {
    return t.find("\xEC\x9D\xB4") != std::string::npos;
  };
  // E3 81 are the first two UTF-8 bytes of most Hiragana letters, so ordinary Japanese prose
  // contains them and Korean prose does not.
  const auto kana = [](const std::string& t) { return t.find("\xE3\x81") != std::string::npos; };
  for (const std::string* korean :
       { &ConstMsg::agreementKO1, &ConstMsg::agreementKO1_1, &ConstMsg::agreementKO2 })
    EXPECT_TRUE(hangul(*korean)) << *korean;
  for (const std::string* japanese :
       { &ConstMsg::agreement1, &ConstMsg::agreement2, &ConstMsg::agreement3,
         &ConstMsg::agreementJP1, &ConstMsg::agreementJP2 })
    EXPECT_TRUE(kana(*japanese)) << *japanese;
  // Has to be checked before the second load, which writes this very message.
  EXPECT_FALSE(engine::Console::contains("agreement text missing"));

  // A build without them: empty texts and a log line each, no crash.
  engine::Resources::setRoot(std::filesystem::path(::testing::TempDir()) / "no-resources");
  // Loading again overwrites the texts read above, so a failed read leaves them empty rather than
  // stale.
  ConstMsg::loadAgreementTexts();
  EXPECT_TRUE(ConstMsg::agreementKO2.empty());
  EXPECT_TRUE(engine::Console::contains("agreement text missing"));
  engine::Resources::setRoot(root);
}
