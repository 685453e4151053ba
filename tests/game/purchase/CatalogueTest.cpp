// The purchase catalogue: offers sorted into lists by kind, repeats, the
// store's product codes, the price texts and the purchase records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "tests/game/purchase/PurchaseTestSupport.h"

namespace {

using purchasetest::offer;

// Loads hand-made offers, price rows, buy records and level steps into the static catalogue, then
// reads the results back through its lists and lookups. IapLogic.init builds the lists and the seq
// and code lookups together, so one call decides both what a list shows and what a lookup finds.
// IapData holds the price rows apart from the offers, by tier. Because this state is static, a
// test sets up what it reads before asserting. The last test adds the player and the key-value
// store, which buildPackageStatus turns into marks on the listed offers.
class CatalogueTest : public purchasetest::StoreFixture {};

// A null list gives the same empty result as an empty one, so a test that must tell them apart
// looks at the list itself.
std::vector<std::string> codesOf(const IapLogic::ListPtr& list) {
  std::vector<std::string> codes;
  if (list)
    for (const auto& iap : *list) codes.push_back(iap->code);
  return codes;
}

TEST_F(CatalogueTest, SortsOffersIntoTheirListsByKindAndOrder) {
  // The arguments are seq, code, kind, key and order, then an optional price type. The offers are
  // given out of order so that input order can't pass for sorting.
  IapLogic::init({
      offer(1, "p2", 1, "premium2", 5),
      offer(2, "ap1", 1, "appremium1", 1),
      offer(3, "odd", 1, "premiumX", 0),
      offer(4, "dia2", 2, "", 2),
      offer(5, "dia1", 2, "", 1),
      offer(6, "silver", 3, "", 0, "CASH"),
      offer(7, "ap", 4, "", 3),
      offer(8, "evt", 5, "", 0),
      offer(9, "eap", 6, "", 1),
      offer(10, "tower", 7, "", 2),
      offer(11, "inf", 8, "", 4),
      offer(12, "vigor", 9, "", 0),
      offer(13, "bkey", 10, "", 0),
      offer(14, "pack", 11, "pack4", 3),
      offer(15, "lvl", 12, "levelupPack1", 0),
      offer(16, "none", 0, "", 0),
  });
  EXPECT_EQ(codesOf(IapLogic::premiumList2), (std::vector<std::string> { "p2" }));
  EXPECT_TRUE(IapLogic::premiumList1->empty());
  // dia2 is given first but has order 2, so dia1 with order 1 comes before it.
  EXPECT_EQ(codesOf(IapLogic::diaList), (std::vector<std::string> { "dia1", "dia2" }));
  EXPECT_EQ(codesOf(IapLogic::silverList), (std::vector<std::string> { "silver" }));
  // Kinds 4, 6, 7, 8 and 10 share this one list. Their orders are bkey 0, eap 1, tower 2, ap 3 and
  // inf 4, so sorting runs across the kinds and not within each.
  EXPECT_EQ(codesOf(IapLogic::apList),
            (std::vector<std::string> { "bkey", "eap", "tower", "ap", "inf" }));
  EXPECT_EQ(codesOf(IapLogic::eventList), (std::vector<std::string> { "evt" }));
  EXPECT_EQ(codesOf(IapLogic::vigorList), (std::vector<std::string> { "vigor" }));
  // Passes and packages, each once, by order.
  EXPECT_EQ(codesOf(IapLogic::packageList),
            (std::vector<std::string> { "lvl", "ap1", "pack", "p2" }));
  // A pass of another key and a kind of none sit in no list, yet are found.
  EXPECT_NE(IapLogic::iapDict.get(3), nullptr);
  EXPECT_NE(IapLogic::getIapByCode("none"), nullptr);
  // The lookup argument is the offer's kind, here 12, and not its seq.
  EXPECT_EQ(IapLogic::getIapByType(12)->code, "lvl");

  struct Case {
    int index;
    IapLogic::ListPtr expected;
  };
  // Several indexes lead to the same list: 3, 6 and 7 to apList, and 0, 5 and 8 to eventList. The
  // comparison is by pointer, so a copy with equal contents would fail.
  for (const Case& c : std::vector<Case> { { 1, IapLogic::silverList },
                                           { 2, IapLogic::diaList },
                                           { 3, IapLogic::apList },
                                           { 6, IapLogic::apList },
                                           { 7, IapLogic::apList },
                                           { 4, IapLogic::vigorList },
                                           { 0, IapLogic::eventList },
                                           { 5, IapLogic::eventList },
                                           { 8, IapLogic::eventList } })
    EXPECT_EQ(IapLogic::getIapList(c.index), c.expected) << c.index;
}

TEST_F(CatalogueTest, HandsOnlyStorePricedOffersToThePlayStore) {
  IapLogic::init({ offer(1, "dia1", 2, "", 1), offer(2, "silver", 3, "", 0, "CASH"),
                   offer(3, "pack", 11, "pack4", 1) });
  // The products are read only after two frames have run, not straight after init.
  frame(2);
  std::vector<std::string> registered;
  for (const auto& p : playStore().products()) registered.push_back(p.id);
  EXPECT_EQ(registered, (std::vector<std::string> { "dia1", "pack" }));
}

TEST_F(CatalogueTest, ARepeatedSeqOrCodeReplacesTheEarlierOfferInPlace) {
  // Seq 1 comes twice, so a2 takes the place of a. Code b comes twice, so seq 9 takes the place of
  // seq 2. What remains is a2 with order 3 and b with order 4.
  IapLogic::init({ offer(1, "a", 2, "", 1), offer(2, "b", 2, "", 2), offer(1, "a2", 2, "", 3),
                   offer(9, "b", 2, "", 4) });
  EXPECT_EQ(codesOf(IapLogic::diaList), (std::vector<std::string> { "a2", "b" }));
  EXPECT_EQ(IapLogic::getIapByCode("b")->seq, 9);
  // Replacing by seq must also drop the old code, or a lookup by code would still return the offer
  // that was replaced.
  EXPECT_EQ(IapLogic::getIapByCode("a"), nullptr);
  EXPECT_EQ(IapLogic::iapDict.size(), 2u);
}

TEST_F(CatalogueTest, PriceTextsFollowTheLocale) {
  auto row = std::make_shared<IapMoney>();
  row->tier = 1;
  // The fraction is cut off, not rounded: 1100.9 shows as 1,100 and not 1,101.
  row->KRW = 1100.9f;
  row->JPY = 1200;
  row->USD = 4.5f;
  IapData::setIapMoney({ row });
  struct Case {
    const char* locale;
    const char* text;
  };
  // An empty locale gives the same text as KO.
  for (const Case& c : { Case { "JP", "\xC2\xA5 1,200" }, Case { "KO", "\xE2\x82\xA9 1,100" },
                         Case { "", "\xE2\x82\xA9 1,100" }, Case { "EN", "$ 4.5" } }) {
    Setting::locale = c.locale;
    EXPECT_EQ(IapData::getIapMoney(1)->getMoneyToString(), c.text) << c.locale;
  }
  row->USD = 5;
  Setting::locale = "EN";
  // A whole dollar amount shows no decimals, while 4.5 keeps its one.
  EXPECT_EQ(row->getMoneyToString(), "$ 5");
  EXPECT_EQ(IapData::getIapMoney(2), nullptr);
}

TEST_F(CatalogueTest, BuyCountsLevelRewardsAndEventPacks) {
  int fired = 0;
  auto handler = IapLogic::packageUpdater.add([&] { ++fired; });
  IapLogic::setBuyList({ purchasetest::buy("a", 1), purchasetest::buy("b", 2) }, true);
  // This list replaces the whole earlier one, so a has no record left and b goes from 2 to 3.
  IapLogic::setBuyList({ purchasetest::buy("b", 3) }, false);
  EXPECT_EQ(IapLogic::getBuyOne("a"), nullptr);  // gone from the list: never bought
  EXPECT_EQ(IapLogic::getBuyOne("b")->count, 3);
  IapLogic::setBuyOne(purchasetest::buy("c", 1));
  // Three calls changed the records, but the updater ran only twice.
  EXPECT_EQ(fired, 2);

  // Before a model is set, the full list has no value at all, while the list by type is merely
  // empty.
  EXPECT_FALSE(IapLogic::getLevelRewardList().has_value());
  EXPECT_TRUE(IapLogic::getLevelRewardListByType(1).empty());
  // The arguments are id, level and type. Type 1 therefore holds ids 1 and 3, and its second entry
  // is id 3.
  IapLogic::setLevelRewardModel(
      { purchasetest::step(1, 10, 1), purchasetest::step(2, 20, 2), purchasetest::step(3, 30, 1) });
  ASSERT_EQ(IapLogic::getLevelRewardList()->size(), 3u);
  ASSERT_EQ(IapLogic::getLevelRewardListByType(1).size(), 2u);
  EXPECT_EQ(IapLogic::getLevelRewardListByType(1)[1]->id, 3);
  EXPECT_TRUE(IapLogic::levelModelDict.get(1)->get()->item.has_value());

  auto taken = std::make_shared<PlayerLevelReward>();
  taken->reward_id = 1;
  IapLogic::setLevelList({ taken }, true);
  EXPECT_NE(IapLogic::getPlayerLevelOne(1), nullptr);
  // Only step 1 of the three is recorded as taken.
  EXPECT_FALSE(IapLogic::checkAllLevelPackageReward());

  auto pack = [](const char* key, int remain) {
    auto p = std::make_shared<EventPack>();
    p->key = key;
    p->remain = remain;
    return p;
  };
  // With a repeated key the first pack wins here, so 5 stays and 1 is ignored. This is the reverse
  // of repeated offers, and setEventPack below does overwrite.
  IapLogic::initEventPack({ pack("blackA", 5), pack("blackA", 1) });
  EXPECT_EQ(IapLogic::getEventPack("blackA")->remain, 5);
  IapLogic::setEventPack(pack("blackA", 4));
  EXPECT_EQ(IapLogic::getEventPack("blackA")->remain, 4);
  // The handler refers to the local counter, so it must be gone before the test returns.
  IapLogic::packageUpdater.remove(handler);
}

TEST_F(CatalogueTest, TitlesFillTheirValue) {
  auto iap = std::static_pointer_cast<Iap>(offer(1, "a", 11, "pack4", 0));
  iap->title = "Starter";
  EXPECT_EQ(iap->getTitle("300"), "Starter 300");
  EXPECT_EQ(iap->getTitle(), "Starter");
}

}  // namespace

namespace {

TEST_F(CatalogueTest, PackageMarksFollowTheSeenEntriesThePassesAndTheDueLevelSteps) {
  IapLogic::init({ offer(1, "kr.p1", 1, "premium1", 1), offer(2, "kr.p2", 1, "premium2", 2),
                   offer(3, "kr.lv", 12, "levelupPack1", 3),
                   offer(4, "kr.st", 11, "startPack1", 4) });
  IapLogic::setLevelRewardModel({ purchasetest::step(1, 10, 1), purchasetest::step(2, 20, 1) });
  auto player = std::make_shared<Player>();
  player->tutorial = 0;
  // Both passes have the same premium value and differ only in the premiumPoss fields, so a
  // difference in isGet comes from those.
  player->premium = 3;
  player->premiumPoss = 1;
  player->premium2 = 3;
  player->premiumPoss2 = 0;
  player->level_reward = 1;
  player->level = 20;
  PlayerData::set(player, true);
  // Each pair is isNew and isGet, in packageList order: kr.p1, kr.p2, kr.lv, kr.st.
  auto marks = [] {
    std::vector<std::pair<int, int>> out;
    for (const auto& iap : *IapLogic::packageList) out.emplace_back(iap->isNew, iap->isGet);
    return out;
  };
  using Marks = std::vector<std::pair<int, int>>;
  // Nothing is marked during the first-run tutorial.
  IapLogic::buildPackageStatus();
  EXPECT_EQ(marks(), (Marks { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } }));

  player->tutorial = 1;
  engine::KeyValueStore::current().setInt("package_new_kr.st", 10);
  IapLogic::buildPackageStatus();
  // The stored entry keeps kr.st from being new. kr.p1 has its premiumPoss set and kr.p2 does not.
  // kr.lv is due because level 20 reaches step 1 at level 10.
  EXPECT_EQ(marks(), (Marks { { 1, 1 }, { 1, 0 }, { 1, 1 }, { 0, 0 } }));
  // Both steps taken, or the next above the level: nothing is due.
  auto taken = std::make_shared<PlayerLevelReward>();
  taken->reward_id = 1;
  IapLogic::setLevelOne(taken);
  // Step 1 is now taken and step 2 needs level 20, so 19 leaves nothing due and 20 makes it due
  // again. Changing the shared player object is enough; it needn't be set again.
  player->level = 19;
  IapLogic::buildPackageStatus();
  EXPECT_EQ(marks()[2].second, 0);
  player->level = 20;
  IapLogic::buildPackageStatus();
  EXPECT_EQ(marks()[2].second, 1);
  // The store is reached through a global accessor, so the entry is put back to 0 at the end.
  engine::KeyValueStore::current().setInt("package_new_kr.st", 0);
}

}  // namespace
