// The gacha store: the catalogue and what a page is offered, the side
// tables across reloads, the player's record and its free-draw countdowns,
// the reveal positions of extra rewards and the draw show's input lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "cards/GradeModel.h"
#include "engine/core/Console.h"
#include "shell/ClientTime.h"
#include "shop/GachaCard.h"
#include "tests/game/cards/CardTestSupport.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using namespace shoptest;

// Fills the static gacha tables, the player's record and the card tables by hand, then checks what
// the store's lookups and the draw show's lists give back. The small builders set just the fields
// a case needs, and rows() gathers their results into the vector the setters take. The state is
// static, so a second load or a second record within one test meets what the first one left
// behind. Several checks rest on exactly that, which makes the order of the set calls part of the
// test.
template <class T>
std::vector<std::shared_ptr<T>> rows(std::initializer_list<std::shared_ptr<T>> r) {
  return r;
}

// Keeps the list's order, so an expectation on the ids pins the order of the offer as well as its
// members. The rows must not be null.
std::vector<int> ids(const std::vector<std::shared_ptr<GachaModel>>& list) {
  std::vector<int> out;
  for (const auto& r : list) out.push_back(r->id);
  return out;
}

// The id is the key the tickets are grouped under, not a unique row id: two rows with id 3 become
// two choices in one list.
std::shared_ptr<poolCardModel> pool(int id, int cardId) {
  auto p = std::make_shared<poolCardModel>();
  p->id = id;
  p->card_id = cardId;
  p->amount = 1;
  return p;
}

std::shared_ptr<GachaMileageModel> mileage(int id, const std::string& name) {
  auto m = std::make_shared<GachaMileageModel>();
  m->id = id;
  m->name = name;
  return m;
}

// The default amount of 7 differs from the counts in the codes, so a total of 7 can be told from a
// count or a product.
std::shared_ptr<GachaReward> reward(const std::string& type, const std::string& code,
                                    int cardId = 0, int amount = 7) {
  auto r = std::make_shared<GachaReward>();
  r->type = type;
  r->gacha_code = code;
  r->card_id = cardId;
  r->amount = amount;
  return r;
}

class GachaStoreTest : public ShopTest {};

TEST_F(GachaStoreTest, TheTutorialStepChoosesTheOfferedRowsAndBrokenRowsAreLeftOut) {
  // Of the five rows, 1 and 2 are the ordinary offer. Row 9 is held back for the tutorial step,
  // and rows 3 and 4 are dropped.
  GachaData::setModel(rows({ row(1, "card", 0, 2), row(9, "tutorial"), row(2, "skill", 0, 1),
                             row(3, "lottery"), row(4, "card", 0, 0, "gems") }));
  EXPECT_EQ(ids(GachaData::list()), (std::vector<int> { 1, 2 }));
  EXPECT_EQ(GachaData::get(3), nullptr) << "a pool naming no member is left out";
  EXPECT_EQ(GachaData::get(4), nullptr) << "a cost naming no member is left out";
  EXPECT_EQ(GachaData::get(77), nullptr);
  auto tutorialPlayer = player(1);
  // The table is not loaded again here: the same rows give a different offer once the player's
  // tutorial value is 0.
  tutorialPlayer->tutorial = 0;
  PlayerData::set(tutorialPlayer, true);
  EXPECT_EQ(ids(GachaData::list()), (std::vector<int> { 9 }));
  // A table without a tutorial row keeps the last one.
  GachaData::setModel(rows({ row(1, "card") }));
  EXPECT_EQ(ids(GachaData::list()), (std::vector<int> { 9 }));
  // A row offered by list() can therefore be missing from get(), so a caller must not assume that
  // the lookup of an offered id succeeds.
  EXPECT_EQ(GachaData::get(9), nullptr) << "but it is no longer in the catalogue";
}

TEST_F(GachaStoreTest, ReloadingTheTableKeepsOneCopyAndMileageRowsMerge) {
  // Loads the same tables twice. A setter that appended would leave four normal rows and four
  // tickets under id 3 instead of two of each.
  for (int load = 0; load < 2; ++load) {
    GachaData::setModel(rows({ row(1, "card"), row(2, "reward") }));
    GachaData::setCardChoiceTicketModel(rows({ pool(3, 1001), pool(3, 1002), pool(4, 1003) }));
  }
  EXPECT_EQ(GachaData::normalList.size(), 2u);
  ASSERT_TRUE(GachaData::getCardChoiceTicketModelList(3));
  EXPECT_EQ(GachaData::getCardChoiceTicketModelList(3)->size(), 2u);
  // The tickets keep the order of the table, so the second row given for id 3 is at index 1.
  EXPECT_EQ(GachaData::getCardChoiceTicketModelList(3)->at(1)->card_id, 1002);
  EXPECT_FALSE(GachaData::getCardChoiceTicketModelList(5));

  GachaData::setMileageModel(rows({ mileage(1, "a"), mileage(2, "b") }));
  // The second load brings id 2 alone, yet id 1 is still found: mileage rows merge by id and the
  // later name wins, whereas setModel() replaces its catalogue.
  GachaData::setMileageModel(rows({ mileage(2, "c") }));
  EXPECT_EQ(GachaData::getMileageModelOne(1)->name, "a");
  EXPECT_EQ(GachaData::getMileageModelOne(2)->name, "c");
  EXPECT_EQ(GachaData::getMileageModelOne(3), nullptr);
}

TEST_F(GachaStoreTest, PointsByPoolAndTheHeroMileageDue) {
  EXPECT_EQ(GachaData::getGachaPoint(POOL_TYPE::card), 0) << "no record yet";
  auto g = std::make_shared<PlayerGacha>();
  g->gacha_point = 5;
  g->gacha_point_skill = 6;
  g->gacha_point_reward = 7;
  g->hero_point = 30;
  g->next_hero = 2;
  // The store holds this same object, not a copy, so the later writes to g change the answers
  // without another set call.
  GachaData::setPlayerGacha(g);
  EXPECT_EQ(GachaData::getGachaPoint(POOL_TYPE::card), 5);
  EXPECT_EQ(GachaData::getGachaPoint(POOL_TYPE::skill), 6);
  EXPECT_EQ(GachaData::getGachaPoint(POOL_TYPE::reward), 7);
  // Pools without a point field of their own read 0 even when a record is present.
  EXPECT_EQ(GachaData::getGachaPoint(POOL_TYPE::eventCard), 0);
  EXPECT_EQ(GachaData::getGachaPoint(POOL_TYPE::tutorial), 0);

  auto hero = [](int id, int point) {
    auto h = std::make_shared<HeroMileageModel>();
    h->id = id;
    h->point = point;
    return h;
  };
  GachaData::setHeroMileageModel(rows({ hero(1, 10), hero(2, 30) }));
  EXPECT_EQ(GachaData::getHeroMileageModelMaxId(), 2);
  // Hero 2 needs 30 points and the record has 30: meeting the need exactly is enough, and 29 is
  // one short.
  EXPECT_TRUE(GachaData::getHeroMileageGet());
  g->hero_point = 29;
  EXPECT_FALSE(GachaData::getHeroMileageGet());
  // So many points rule out a shortage as the reason for the false below, which leaves the missing
  // row for hero -1.
  g->hero_point = 999;
  g->next_hero = -1;
  EXPECT_FALSE(GachaData::getHeroMileageGet()) << "no row after the last hero";
}

TEST_F(GachaStoreTest, ARecordRestartsOnlyTheCountdownsWithTimeLeft) {
  // Pins the server time, so the seconds left come out exact: now + 100 gives a count of 100.
  ClientTime::setServerTime(playertest::kNow);
  const std::int64_t now = playertest::kNow;
  auto g = std::make_shared<PlayerGacha>();
  g->refresh1_at = now + 100;
  g->refresh2_at = now + 50;
  GachaData::setPlayerGacha(g);
  EXPECT_EQ(GachaData::gacha1FreeTimer.count, 100);
  EXPECT_EQ(GachaData::gacha2FreeTimer.count, 50);
  EXPECT_TRUE(GachaData::gacha1FreeTimer.completeCall) << "armed on the first record";

  auto next = std::make_shared<PlayerGacha>();
  next->refresh1_at = 0;
  next->refresh2_at = now - 5;
  GachaData::setPlayerGacha(next);
  // The record itself is replaced in full, even though neither of its times restarts a countdown.
  EXPECT_EQ(GachaData::getPlayerGacha(), next);
  // The remainder is written into the record with its sign: now - 5 against now gives -5, not 0.
  EXPECT_EQ(next->refresh2_remain, -5);
  EXPECT_EQ(GachaData::gacha1FreeTimer.count, 100) << "a time of 0 leaves the countdown";
  EXPECT_EQ(GachaData::gacha2FreeTimer.count, 50) << "a time past leaves it too";
  EXPECT_TRUE(GachaData::gacha1FreeTimer.is_tick);
}

TEST_F(GachaStoreTest, RevealPositionsOfAnExtraReward) {
  struct Case {
    const char* code;
    // Pairs of position and count. Position -1 holds a count that was given without a position.
    std::vector<std::pair<int, int>> counts;
  };
  // Parts are split at spaces and read as position_count, so "0_1 4_2" is one at 0 and two at 4. A
  // count of 0 leaves no entry, and a part that is not a number is skipped without losing the good
  // ones after it: "x_1 1_y 5" still yields 5.
  const Case cases[] = {
    { "3", { { -1, 3 } } },
    { "0_1 4_2", { { 0, 1 }, { 4, 2 } } },
    { "2_0", {} },
    { "x_1 1_y 5", { { -1, 5 } } },
    { "", {} },
  };
  for (const Case& c : cases) {
    auto r = reward("Gold", c.code);
    EXPECT_FALSE(r->checkIndex(0)) << "not built yet";
    // The code stays plain text until this call, so it has to run before any question about
    // positions.
    r->setTotalCountByIndex();
    std::vector<std::pair<int, int>> got;
    for (const auto& [at, n] : r->getTotalCountIndex()) got.emplace_back(at, n);
    EXPECT_EQ(got, c.counts) << c.code;
  }
  // A "Card" reward pays its grade row's duplicate amount per copy.
  CardData::modelDict.set(1001, cardtest::cardRow(1001, "army", 0, 1));
  auto grade = cardtest::gradeRow("army", 1);
  grade->gacha_reward_amount = 5;
  CardData::setCardMaxModel({ grade });
  auto card = reward("Card", "4_2", 1001);
  card->setTotalCountByIndex();
  EXPECT_TRUE(card->checkIndex(4));
  // Two copies at position 4, each worth 5 by the grade row, make 10. A position without an entry
  // pays 0.
  EXPECT_EQ(card->getTotalAmount(4), 10);
  EXPECT_EQ(card->getTotalAmount(3), 0);
  // A hostile count or amount stops at the bounds instead of wrapping.
  auto many = reward("Card", "4_2000000000", 1001);
  many->setTotalCountByIndex();
  // 2000000000 copies times 5 is 10000000000, beyond the 32-bit limit of 2147483647, so the total
  // stays at that limit.
  EXPECT_EQ(many->getTotalAmount(4), std::numeric_limits<std::int32_t>::max());
  // The grade row is read when the total is asked for, so this change takes effect without setting
  // the table again.
  grade->gacha_reward_amount = -5;
  EXPECT_EQ(many->getTotalAmount(4), std::numeric_limits<std::int32_t>::min());
  auto gold = reward("Gold", "4_2");
  // Rewards of other types pay their own amount: 7 here, not 7 times the count of 2, and without
  // the positions being built.
  EXPECT_EQ(gold->getTotalAmount(4), 7);
  EXPECT_EQ(gold->GetRewardItem()->amount, 7);
}

TEST_F(GachaStoreTest, TheShowInputTakesStoredCardsOnlyWhileAPageListens) {
  // The cards must be in the player's store first, because addGachaCard() looks the drawn card up
  // there.
  CardData::setList(std::vector { drawn(1001, ""), drawn(1002, "") }, true);
  GachaInput::initCardList();
  GachaInput::addGachaCard(drawn(1001, ""), 2);
  EXPECT_TRUE(GachaInput::cardList.empty()) << "no page has registered";

  openPage();
  // Three inputs that add nothing even with a page open: no card, a count of 0, and a card id the
  // store does not hold.
  GachaInput::addGachaCard(nullptr, 1);
  GachaInput::addGachaCard(drawn(1001, ""), 0);
  GachaInput::addGachaCard(drawn(4040, ""), 1);
  EXPECT_TRUE(GachaInput::cardList.empty());
  GachaInput::addGachaCard(drawn(1002, ""), 3);
  ASSERT_EQ(GachaInput::cardList.size(), 1u);
  EXPECT_EQ(GachaInput::cardList[0], CardData::get(1002, true)) << "the stored card itself";
  // The count is written on the stored card, so it is visible to whoever else holds that card.
  EXPECT_EQ(GachaInput::cardList[0]->gacha_count, 3);

  GachaInput::initGachaRewards();
  // "Gold" has no position and takes 0. "Dia" finds 0 taken but still gets 3, and "Silver" then
  // finds 3 taken and is filed nowhere.
  GachaInput::AddGachaReward({ reward("Gold", "5"), reward("Dia", "0_1 3_2"),
                               reward("Silver", "3_1") });
  std::vector<std::pair<int, std::string>> filed;
  for (const auto& [at, r] : GachaInput::gachaRewards) filed.emplace_back(at, r->type);
  EXPECT_EQ(filed, (std::vector<std::pair<int, std::string>> { { 0, "Gold" }, { 3, "Dia" } }))
      << "a plain count under 0; a taken position keeps its first reward";

  GachaInput::initCardList();
  GachaInput::initGachaRewards();
  EXPECT_TRUE(GachaInput::cardList.empty());
  EXPECT_TRUE(GachaInput::gachaRewards.empty());
}

TEST_F(GachaStoreTest, ADrawnCardReadsItsMasterRow) {
  auto model = cardtest::cardRow(1001, "army", 0, 3);
  model->image = "knight";
  CardData::modelDict.set(1001, model);
  GachaCard known(drawn(1001, ""), 2);
  EXPECT_EQ(known.getImage(), "knight");
  EXPECT_EQ(known.getGrade(), 3);
  // Card 7 has no master row, so the getters fall back to an empty text and 0 rather than failing.
  GachaCard unknown(drawn(7, ""), 1);
  EXPECT_EQ(unknown.getImage(), "");
  EXPECT_EQ(unknown.getGrade(), 0);
  // The same fallback holds for an object built with no card at all.
  EXPECT_EQ(GachaCard().getName(), "");
}

}  // namespace
