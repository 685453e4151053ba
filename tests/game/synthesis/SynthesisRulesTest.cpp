// The synthesis and mix rules without the request road: the recipe and
// points stores, what a material is worth, the material code, the tap rule
// and the mix recipes' material lists.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "shell/Log.h"
#include "synthesis/MixData.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisMaterial.h"
#include "synthesis/SynthesisModule.h"

namespace {

using synthesis::Material;
using synthesis::TapInput;
using synthesis::TapResult;

std::shared_ptr<SynthesisModel> recipe(int id, int tab, int needPoint = 1000) {
  auto r = std::make_shared<SynthesisModel>();
  r->id = id;
  r->tab = tab;
  r->need_point = needPoint;
  return r;
}

std::shared_ptr<Synthesis> points(int id, int point) {
  auto r = std::make_shared<Synthesis>();
  r->synthesis_id = id;
  r->point = point;
  return r;
}

// Leaves req unparsed: reqCardList and reqCardCountDict stay unfilled until procReqMix() runs,
// either called by the test or through MixData::setModel.
std::shared_ptr<MixModel> mix(int id, int tab, std::string req, int resultCard = 0) {
  auto r = std::make_shared<MixModel>();
  r->id = id;
  r->tab = tab;
  r->req_card = std::move(req);
  r->result_card = resultCard;
  return r;
}

// Keeps the list's order, so comparing the result with a vector checks the order of the recipes as
// well as which ones are there.
template <class L>
std::vector<int> ids(const L& list) {
  std::vector<int> out;
  for (const auto& r : list) out.push_back(r->id);
  return out;
}

class SynthesisRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setLogOutput(1);
    // The callback holds this, and the static outlives the fixture object, so TearDown has to
    // clear it or a later log line would write into a destroyed logLines.
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
  }
  void TearDown() override {
    SynthesisModule::reset();
    CardData::reset();
    Log::setLogOutput(0);
    Log::callback = nullptr;
  }
  std::vector<std::string> logLines;
};

TEST_F(SynthesisRulesTest, RecipesGroupByTabAndAReloadStartsAfresh) {
  // Recipes 1 and 3 share tab 1 with another tab's recipe between them, so the grouping must
  // gather them in load order.
  SynthesisData::setModel({ recipe(1, 1), recipe(2, 2), recipe(3, 1) });
  EXPECT_EQ(ids(SynthesisData::getSynthesisList(1)), (std::vector<int> { 1, 3 }));
  EXPECT_EQ(ids(SynthesisData::getSynthesisList(2)), (std::vector<int> { 2 }));
  EXPECT_TRUE(SynthesisData::getSynthesisList(3).empty());

  // Recipe 3 is loaded a second time and must be listed once. Tab 2 has to end up empty, which
  // fails if the groups are added to instead of rebuilt.
  SynthesisData::setModel({ recipe(3, 1), recipe(4, 3) });
  EXPECT_EQ(ids(SynthesisData::getSynthesisList(1)), (std::vector<int> { 3 }));
  EXPECT_TRUE(SynthesisData::getSynthesisList(2).empty());
  EXPECT_EQ(SynthesisData::getModel(1), nullptr);
  ASSERT_NE(SynthesisData::getModel(4), nullptr);

  SynthesisData::setModel({});
  EXPECT_TRUE(SynthesisData::getSynthesisList(1).empty());
}

TEST_F(SynthesisRulesTest, PointRecordsReplaceOrKeepByTheFirstFlag) {
  SynthesisData::setList({ points(1, 100), points(2, 200) }, true);
  // With the flag false, records merge by synthesis_id: recipe 2 goes from 200 to 250, it does not
  // become 450. With true, the earlier records are dropped first.
  SynthesisData::setList({ points(2, 250) }, false);
  EXPECT_EQ(SynthesisData::storedPoint(1), 100) << "a later list keeps what it does not name";
  EXPECT_EQ(SynthesisData::storedPoint(2), 250);
  SynthesisData::setList({ points(3, 7) }, true);
  // getSynthesis tells a missing record (null) from one holding 0 points; storedPoint returns 0
  // for both.
  EXPECT_EQ(SynthesisData::getSynthesis(1), nullptr);
  EXPECT_EQ(SynthesisData::storedPoint(1), 0) << "a recipe without a record has 0 points";
  EXPECT_EQ(SynthesisData::storedPoint(3), 7);
}

TEST_F(SynthesisRulesTest, AResultSubscriberMayClearItselfWhileItRuns) {
  int calls = 0;
  SynthesisData::synthesisResultCallback = [&](const SynthesisData::RecordPtr&,
                                               const std::vector<std::shared_ptr<Card>>&) {
    ++calls;
    // Assigning null destroys the closure held in the static, so the counter, reached through a
    // capture, is raised before this line and no capture is touched after it.
    SynthesisData::synthesisResultCallback = nullptr;
  };
  // The first call uses up the subscriber. The three calls after it meet an empty std::function,
  // which would throw if invoked unchecked, so calls must stay at 1.
  SynthesisData::callCompleteSynthesis(nullptr, {});
  SynthesisData::callCompleteSynthesis(nullptr, {});
  SynthesisData::callSynthesisResultCallbackToPage();
  SynthesisData::callSynthesisFailed();
  EXPECT_EQ(calls, 1);
}

// Four grade 2 taps with the bonus give 3750, or 937.5 a tap. The whole-card row gives 8437, nine
// such units (8437.5) with the half dropped, and 9 is 16 - 10 + 3: exp less prevExp, plus level.
// So the fraction is cut after multiplying, not per unit. Grades 0 and 6 lie outside the table and
// are worth 0, even for a whole card.
TEST_F(SynthesisRulesTest, MaterialPointsByGradeBonusAndUse) {
  struct Case {
    int grade;
    bool bonus;
    Material m;
    int exp, prevExp, level;
    int expected;
  };
  const Case cases[] = {
    { 2, true, { 1, 4, 0 }, 0, 0, 1, 3750 },
    { 2, true, { 1, 0, 10 }, 16, 10, 3, 8437 },
    { 5, true, { 1, 0, 10 }, 5, 5, 1, 450000 },
    { 1, false, { 1, 3, 0 }, 0, 0, 1, 600 },
    { 4, false, { 1, 2, 0 }, 0, 0, 1, 50000 },
    { 3, true, { 1, 1, 0 }, 0, 0, 1, 3750 },
    { 6, true, { 1, 4, 0 }, 0, 0, 1, 0 },
    { 0, false, { 1, 0, 10 }, 9, 0, 5, 0 },
  };
  for (const Case& c : cases)
    EXPECT_EQ(synthesis::makePoint(c.grade, c.bonus, c.m, c.exp, c.prevExp, c.level), c.expected)
        << "grade " << c.grade << " taps " << c.m.synPlusExp << " whole " << c.m.addAll;
}

TEST_F(SynthesisRulesTest, PercentAndCountGiveNothingForANonPositiveNeed) {
  // The percentage is not capped at 100: 1500 of 1000 is 150. The card count drops the remainder,
  // so 2500 points make 2 cards.
  EXPECT_EQ(synthesis::percent(1500, 1000), 150);
  EXPECT_EQ(synthesis::cardCount(2500, 1000), 2);
  for (int need : { 0, -5 }) {
    EXPECT_EQ(synthesis::percent(1500, need), 0);
    EXPECT_EQ(synthesis::cardCount(1500, need), 0);
  }
}

TEST_F(SynthesisRulesTest, MaterialCodeSkipsEmptySlotsAndPicksTheKind) {
  // The gap between the two filled slots checks that an empty slot leaves no stray separator
  // behind. Card 1450 carries both two taps and the whole-card mark.
  const std::array<Material, 5> slots { Material { 1203, 3, 0 }, Material {},
                                        Material { 1450, 2, 10 }, Material {}, Material {} };
  // Each entry is card id, kind, count. Taps go out as kind 0 with their number; a whole card goes
  // out as kind 2 with count 0, so the 2 taps made on 1450 before it are not sent.
  EXPECT_EQ(synthesis::makeCode(slots, 3, false), "1203,0,3_1450,2,0");
  EXPECT_EQ(synthesis::makeCode(slots, 4, false), "1203,0,3_1450,2,0");
  // Grade 3 is the boundary: the web flag alone does not change the code until the grade is above
  // it.
  EXPECT_EQ(synthesis::makeCode(slots, 3, true), "1203,0,3_1450,2,0");
  // The web platform sends the taps as kind 3 above grade 3, a whole card too.
  EXPECT_EQ(synthesis::makeCode(slots, 4, true), "1203,3,3_1450,3,2");
  EXPECT_EQ(synthesis::makeCode(slots, 5, true), "1203,3,3_1450,3,2");
  EXPECT_EQ(synthesis::makeCode({}, 3, false), "");
}

// Six owned army cards, the listed tiles' counters and the five slots.
class TapRuleTest : public SynthesisRulesTest {
protected:
  // listed[cardId] creates a zeroed counter on a card's first tap, and later taps reuse it. The 6
  // is the owned count that the whole-card check works from. The call changes the counter, slots,
  // selected and slotIdx in place, so successive taps build on each other.
  TapResult tapCard(int cardId, int exp, int prevExp = 0, bool isMain = false) {
    const TapInput in { cardId, exp, prevExp, isMain, 6 };
    return synthesis::tap(in, listed[cardId], slots, selected, slotIdx);
  }
  std::map<int, Material> listed;
  std::array<Material, 5> slots {};
  std::map<int, int> selected;
  int slotIdx { -1 };
};

TEST_F(TapRuleTest, TapsAddUnitsThenTheWholeCardThenRefuse) {
  // Experience 2 over a floor of 0 gives two units, so the first two taps add one each, the third
  // adds the whole card and the fourth has nothing left to give.
  EXPECT_EQ(tapCard(7, 2), TapResult::Added);
  EXPECT_EQ(slotIdx, 0);
  EXPECT_EQ(tapCard(7, 2), TapResult::Added);
  EXPECT_EQ(listed[7].synPlusExp, 2);
  // The tile's counter and the slot's copy must move together, since makeCode reads only the
  // slots.
  EXPECT_EQ(slots[0].synPlusExp, 2);
  EXPECT_EQ(listed[7].addAll, 0);
  EXPECT_EQ(tapCard(7, 2), TapResult::Added) << "units used up: the whole card goes in";
  EXPECT_EQ(listed[7].addAll, 10);
  EXPECT_EQ(slots[0].addAll, 10);
  EXPECT_EQ(tapCard(7, 2), TapResult::WholeUsed);
  EXPECT_EQ(synthesis::makeCode(slots, 3, false), "7,2,0");
}

TEST_F(TapRuleTest, ASixthDistinctCardIsRefusedButTheFiveStillCount) {
  for (int id = 1; id <= 5; ++id) ASSERT_EQ(tapCard(id, 3), TapResult::Added) << id;
  EXPECT_EQ(tapCard(6, 3), TapResult::Full);
  EXPECT_EQ(synthesis::noticeOf(TapResult::Full),
            "ID_PAGE_SYNTHESIS_MSG_CARD_SELECT_ERROR_FULL_MAT");
  // Card 3 already holds the third slot, so its second tap goes back to index 2 and needs no free
  // slot. The refused card 6 must not have entered selected, which stays at 5.
  EXPECT_EQ(tapCard(3, 3), TapResult::Added);
  EXPECT_EQ(slotIdx, 2);
  EXPECT_EQ(slots[2].synPlusExp, 2);
  EXPECT_EQ(selected.size(), 5u);
}

TEST_F(TapRuleTest, WholeCardChecksCountTheOtherMaterials) {
  // No units: the first tap goes straight to the whole-card checks.
  EXPECT_EQ(tapCard(9, 4, 4, true), TapResult::MainCard);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(tapCard(1, 3), TapResult::Added);
  // Card 1 counts as selected although it gave only a single tap. Five cards left is enough; the
  // second half below shows that four is not.
  EXPECT_EQ(tapCard(8, 4, 4), TapResult::Added) << "6 owned - 1 selected = 5";
  EXPECT_EQ(listed[8].addAll, 10);
  EXPECT_EQ(slots[1].cardId, 8);

  // Cards 1 and 8 are still selected here and would count against the owned six, so the second
  // half starts from empty state.
  slots = {};
  selected.clear();
  listed.clear();
  tapCard(1, 3);
  tapCard(2, 3);
  EXPECT_EQ(tapCard(8, 4, 4), TapResult::TooFew) << "6 owned - 2 selected = 4";
  EXPECT_EQ(synthesis::noticeOf(TapResult::TooFew),
            "ID_COMMON_TUTORIAL_MSG_LEAST_CARD_HAVE_ALERT_MSG");
  // A refused whole card must leave nothing behind in selected or the slots, or it would count
  // against the next check.
  EXPECT_EQ(selected.count(8), 0u);
  EXPECT_EQ(slots[2].cardId, 0);
  // Card id 0 marks an empty slot, so it cannot be tapped in as a material.
  EXPECT_EQ(tapCard(0, 0), TapResult::Ignored);
}

TEST_F(SynthesisRulesTest, MixMaterialsParseAndBadEntriesAreSkipped) {
  auto r = mix(5, 1, "-3001*2 -3002*1");
  r->procReqMix();
  EXPECT_EQ(r->reqCardList, (std::vector<int> { -3001, -3002 }));
  EXPECT_EQ(r->reqCardCountDict, (std::map<int, int> { { -3001, 2 }, { -3002, 1 } }));

  // Three entries are malformed: x*2 has no numeric id, 12 has no count and 13*a has no numeric
  // count. The second 11 overwrites the count with 4 instead of adding up to 5. That leaves 11,
  // 14, 15 and 16 as the four materials, and 17*1 is dropped without being logged as malformed.
  r->req_card = "11*1 x*2 12 13*a 11*4 14*1 15*1 16*1 17*1";
  // Parsing again on the same object must first forget -3001 and -3002, or they would take up two
  // of the four places.
  r->procReqMix();
  EXPECT_EQ(r->reqCardList, (std::vector<int> { 11, 14, 15, 16 }))
      << "a repeat keeps its place, entries past four are ignored";
  EXPECT_EQ(r->reqCardCountDict.at(11), 4);
  EXPECT_EQ(r->reqCardCountDict.count(17), 0u);
  int skipped = 0;
  for (const auto& line : logLines)
    if (line.find("malformed") != std::string::npos) ++skipped;
  EXPECT_EQ(skipped, 3);

  r->req_card.clear();
  r->procReqMix();
  EXPECT_TRUE(r->reqCardList.empty());
  EXPECT_TRUE(r->reqCardCountDict.empty());
}

TEST_F(SynthesisRulesTest, MixListsOnlyRecipesWhoseResultCardIsOwned) {
  MixData::setModel({ mix(1, 2, "21*1", 100), mix(2, 1, "22*1", 100), mix(3, 1, "", 200) });
  EXPECT_EQ(MixData::modelList[0]->reqCardList, (std::vector<int> { 21 }));
  // An empty list means the tab has recipes but none can be shown; a false result means it has no
  // recipes. Callers must test the result before dereferencing it.
  ASSERT_TRUE(MixData::getMixList(1));
  EXPECT_TRUE(MixData::getMixList(1)->empty());
  EXPECT_FALSE(MixData::getMixList(3)) << "a tab without recipes gives no list";

  auto owned = std::make_shared<Card>();
  owned->card_id = 100;
  auto deleted = std::make_shared<Card>();
  deleted->card_id = 200;
  // A card flagged as deleted does not count as owned, which keeps recipe 3 out of tab 1 below.
  deleted->is_deleted = 1;
  CardData::setList(std::vector<std::shared_ptr<Card>> { owned, deleted }, true);
  // Recipe 2 is listed although its material, card 22, is not owned: only the result card decides.
  EXPECT_EQ(ids(*MixData::getMixList(1)), (std::vector<int> { 2 }));
  EXPECT_EQ(ids(*MixData::getMixList(2)), (std::vector<int> { 1 }));

  MixData::setModel({ mix(4, 1, "", 100) });
  EXPECT_EQ(ids(*MixData::getMixList(1)), (std::vector<int> { 4 }));
  EXPECT_FALSE(MixData::getMixList(2));
}

}  // namespace
