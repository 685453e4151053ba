// The reward roulette on the shipped battle scene: the spin's moves and
// timing, its end and a second spin, the fill with advertised rewards and
// its bounds; and one roulette slot's parts by reward type.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleUiFixture.h"
#include "battle_ui/result/DRouletteItemSlot.h"
#include "battle_ui/result/RouletteManager.h"
#include "campaign/StageModel.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "tests/game/rewards/PictureTestSupport.h"

namespace {

// A picture asked for: folder and name.
struct Pic {
  std::string folder, name;
};

constexpr const char* kRoulette = "캔버스/결과창/승리창/보상 창/룰렛";

// The amounts count up from 10, so an amount identifies the entry it came from: 10 is the first,
// which is the won reward.
std::vector<RewardItem> silverList(int count) {
  std::vector<RewardItem> list;
  for (int i = 0; i < count; ++i) list.emplace_back("Silver", 0, 10 + i);
  return list;
}

// Replaces the whole stage model, so nothing advertised by an earlier case remains.
void advertise(std::vector<RewardItem> rewards) {
  InterDefence::stageModel = std::make_shared<StageModel>();
  for (auto& r : rewards)
    InterDefence::stageModel->displayRewardList.push_back(
        std::make_shared<RewardItem>(std::move(r)));
}

// Takes the roulette from the loaded battle scene, so the row of five slots and the aim are the
// ones the scene defines. The tests fill it, let time pass and read the aim and the slots.
class RouletteTest : public uitest::BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    // The arrow's animator controller is a built-in resource.
    engine::AnimModule::registerDecoders();
    // The decoders and the resource root come before the scene load, so that the arrow's
    // controller can be resolved while loading.
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    loadBattleScene();
    engine::Object* o = uiparts::find(kRoulette);
    ASSERT_TRUE(o);
    roulette = o->getComponent<RouletteManager>();
    ASSERT_TRUE(roulette);
    ASSERT_EQ(roulette->rouletteSlot.size(), 5u);
    ASSERT_TRUE(roulette->aimObj.get());
  }
  void TearDown() override {
    // The model is static and would otherwise leave its advertised rewards to the next test.
    InterDefence::stageModel.reset();
    BattleUiTest::TearDown();
  }

  // The slot index under the aim, -1 when it is over none.
  int aimedSlot() const {
    // The aim is matched by its horizontal position alone, with a small tolerance for rounding.
    const float x = roulette->aimObj->position().x;
    for (std::size_t i = 0; i < roulette->rouletteSlot.size(); ++i)
      if (std::abs(roulette->rouletteSlot[i]->position().x - x) < 0.01f) return static_cast<int>(i);
    return -1;
  }
  bool lightOn() const { return roulette->aimObj->findChild("선택빛")->activeSelf(); }
  DRouletteItemSlot* slot(int i) const {
    return roulette->rouletteSlot[static_cast<std::size_t>(i)]->getComponent<DRouletteItemSlot>();
  }

  RouletteManager* roulette { nullptr };
};

TEST_F(RouletteTest, SpinMakesSixteenPlusTargetMovesAtATenthOfASecondAndEndsASecondLater) {
  struct Case {
    int target, moves;
    float stopSeconds;
  };
  // Moves are 16 plus the target. The first one happens at once and lands on slot 0, so the last
  // comes (moves - 1) tenths of a second after the start: 20 moves end at 1.9 seconds. The slot
  // reached is (moves - 1) modulo 5, here 19 modulo 5 = 4.
  for (const Case& c : { Case { 0, 16, 1.5f }, Case { 4, 20, 1.9f }, Case { 2, 18, 1.7f } }) {
    SCOPED_TRACE(c.target);
    // The case before left the light on and the move count at its end; this clears both.
    roulette->prepare();
    EXPECT_FALSE(lightOn());
    roulette->initRouletteItemMain(silverList(5), c.target);
    EXPECT_EQ(roulette->maxMoveCount, c.moves);
    // The won reward, passed first, sits in the target slot.
    EXPECT_EQ(slot(c.target)->ownItem->amount, 10);
    EXPECT_EQ(roulette->targetPos.get(), roulette->rouletteSlot[c.target].get());
    // A second spin in the same scene starts anew instead of ending at once.
    roulette->startRoulette();
    EXPECT_FALSE(roulette->isEnd());
    // Checked 0.05 seconds before and after the expected stop, so a spin that is one move too
    // short or too long fails.
    seconds(c.stopSeconds - 0.05f);
    EXPECT_FALSE(lightOn());
    seconds(0.1f);
    EXPECT_TRUE(lightOn());
    EXPECT_EQ(roulette->curMoveCount, c.moves);
    EXPECT_EQ(aimedSlot(), c.target);
    auto* arrow = roulette->aimObj->findChild("화살표")->getComponent<engine::Animator>();
    ASSERT_TRUE(arrow->controller()) << "no controller";
    EXPECT_EQ(arrow->currentStateName(), "play");
    // Now 0.95 seconds past the stop, still short of the second that the roulette rests before it
    // counts as ended. The next step brings it to 1.1.
    seconds(0.9f);
    EXPECT_FALSE(roulette->isEnd());
    seconds(0.15f);
    EXPECT_TRUE(roulette->isEnd());
  }
}

TEST_F(RouletteTest, FillPutsAdvertisedRewardsIntoEntriesOneToFourWithinItsBounds) {
  const RewardItem won("Cash", 0, 3);
  const RewardItem puzzle("Puzzle", 3, 1);
  const RewardItem gift("Gift", 7, 1);
  struct Case {
    const char* what;
    std::vector<RewardItem> advertised;
    std::vector<RewardItem> rewards;
    int specials;    // special rewards among the slots afterwards
    bool unchanged;  // the slots show the list as given
  };
  // The goal is two special rewards, or as many as are advertised and can be placed. Entry 0 is
  // the won reward and puzzles are kept, so only the other entries can be replaced. In the first
  // case the two silver entries give way, and both advertised rewards appear.
  const std::vector<Case> cases {
    { "two advertised",
      { RewardItem("Silver", 0, 500), gift },
      { won, RewardItem("Silver", 0, 1), RewardItem("Silver", 0, 2), puzzle, puzzle },
      2,
      false },
    { "one advertised", { gift }, silverList(5), 1, false },
    { "none advertised", {}, silverList(5), 0, true },
    { "already two",
      { RewardItem("Silver", 0, 11), gift },
      { won, RewardItem("Silver", 0, 11), gift, RewardItem("Silver", 0, 1), puzzle },
      2,
      true },
    // No entry can take one: the fill gives up at once.
    { "only puzzles", { gift }, { won, puzzle, puzzle, puzzle, puzzle }, 0, true },
    { "won reward alone", { gift }, { won }, 0, true },
    // A list shorter than the row fills what it has.
    { "short list", { gift }, { won, RewardItem("Silver", 0, 1) }, 1, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    advertise(c.advertised);
    roulette->prepare();
    // With target 0 the slots follow the order of the list, which allows comparing them index by
    // index below.
    roulette->initRouletteItem(c.rewards, 0);
    std::vector<RewardItem> shown;
    // A list shorter than five leaves slots without an item; these are skipped, and the size check
    // makes sure no more than that is missing.
    for (int i = 0; i < 5; ++i)
      if (slot(i)->ownItem) shown.push_back(*slot(i)->ownItem);
    ASSERT_EQ(shown.size(), std::min<std::size_t>(c.rewards.size(), 5));
    EXPECT_EQ(RouletteManager::getSpecialCount(shown), c.specials);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // The won reward and the puzzles never move.
      const bool fixed = i == 0 || c.rewards[i].type == puzzle.type || c.unchanged;
      if (!fixed) continue;
      EXPECT_EQ(shown[i].type, c.rewards[i].type) << i;
      EXPECT_EQ(shown[i].amount, c.rewards[i].amount) << i;
    }
  }
}

// Advertised entries that another one overrules never count: the fill stops
// after its bounded replacements instead of looping.
TEST_F(RouletteTest, FillThatCannotReachItsGoalEnds) {
  // For silver only the last advertised amount counts as special, so the entry of 1 never does.
  // With a single free entry, the goal of two is out of reach.
  advertise({ RewardItem("Silver", 0, 1), RewardItem("Silver", 0, 2) });
  roulette->prepare();
  roulette->initRouletteItem(
      { RewardItem("Cash", 0, 3), RewardItem("Puzzle", 3, 1), RewardItem("Puzzle", 3, 1),
        RewardItem("Puzzle", 3, 1), RewardItem("Cash", 0, 1) },
      0);
  // One free entry took an advertised silver; the puzzles stayed.
  ASSERT_TRUE(slot(4)->ownItem);
  // The entry was cash before, so silver here proves that a replacement took place.
  EXPECT_EQ(slot(4)->ownItem->type, std::optional<std::string>("Silver"));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(slot(i)->ownItem->type, std::optional<std::string>("Puzzle")) << i;
  // The move count is set for target 0, so the setup ran through to its end.
  EXPECT_EQ(roulette->maxMoveCount, 16);
}

TEST_F(RouletteTest, SpecialRewardsFollowTheStagesLastAdvertisedEntry) {
  advertise(
      { RewardItem("Silver", 0, 100), RewardItem("Card", 1001, 1), RewardItem("Silver", 0, 300) });
  struct Case {
    RewardItem reward;
    bool special;
  };
  // Silver has to match the amount of the last silver entry, so 300 counts and 100 does not. A
  // card is matched by its id, and its amount of 7 is ignored. Cash is not advertised at all, so
  // the equal amount does not help.
  for (const Case& c :
       { Case { RewardItem("Silver", 0, 300), true }, Case { RewardItem("Silver", 0, 100), false },
         Case { RewardItem("Card", 1001, 7), true }, Case { RewardItem("Card", 1002, 1), false },
         Case { RewardItem("Cash", 0, 300), false } }) {
    SCOPED_TRACE(*c.reward.type + " " + std::to_string(c.reward.amount));
    EXPECT_EQ(RouletteManager::checkSpecialReward(c.reward), c.special);
  }
  InterDefence::stageModel.reset();
  // Without a stage model nothing is special, and the check must not fail on the missing model.
  EXPECT_FALSE(RouletteManager::checkSpecialReward(RewardItem("Silver", 0, 300)));
}

// Tests one slot on a bare object instead of the battle scene. The parts it expects are created
// for it, and picture requests are only recorded, so they can be counted.
class RouletteSlotTest : public picturetest::PictureTest {
protected:
  void SetUp() override {
    PictureTest::SetUp();
    engine::installEngineModules();
    DRouletteItemSlot::registerType();
    engine::Object* o = engine::Object::create("slot1");
    slot = o->addComponent<DRouletteItemSlot>();
    engine::SceneLoader::createExpected(*o);
    // Any material will do, since the tests compare only its identity.
    ImageLoader::grayMaterial = std::make_shared<engine::Material>("gray");
  }
  // A part counts as shown only if it exists and its own object is active, so a missing part reads
  // as hidden.
  template <class C>
  static bool on(const engine::Handle<C>& h) {
    return h.get() && h->object()->activeSelf();
  }
  DRouletteItemSlot* slot { nullptr };
};

TEST_F(RouletteSlotTest, PartsByRewardType) {
  using picturetest::waiting;
  struct Case {
    RewardItem reward;
    const char* icon;  // the icon field shown, "" none
    // Null means that the amount text is hidden, as it is for rewards drawn as a picture.
    const char* amount;
    std::vector<Pic> pics;
  };
  const std::vector<Case> cases {
    { RewardItem("Silver", 0, 1234), "imgIconSilver", "1,234", {} },
    { RewardItem("Cash", 0, 50), "imgIconGold", "50", {} },
    { RewardItem("Point", 0, 7), "imgIconPOint", "7", {} },
    { RewardItem("Card", 1001, 1),
      "",
      nullptr,
      { { "CardBase", "knight" }, { "CardGradeBG", "3" } } },
    { RewardItem("Puzzle", 3, 2), "", nullptr, { { "Puzzle", "pz_7_2" } } },
    { RewardItem("Medal", 0, 9), "", nullptr, { { "COMMON", "medal" } } },
    { RewardItem("Scroll", 9, 1), "", nullptr, {} },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.reward.type);
    slot->onBuild(c.reward, false, false);
    ASSERT_TRUE(slot->ownItem);
    EXPECT_EQ(on(slot->imgIconSilver), std::string(c.icon) == "imgIconSilver");
    EXPECT_EQ(on(slot->imgIconGold), std::string(c.icon) == "imgIconGold");
    EXPECT_EQ(on(slot->imgIconPOint), std::string(c.icon) == "imgIconPOint");
    EXPECT_EQ(on(slot->textAmount), c.amount != nullptr);
    if (c.amount) {
      EXPECT_EQ(slot->textAmount->text(), c.amount);
    }
    // The picture part is shown whenever no currency icon is, even for the unknown Scroll, which
    // requests no picture.
    EXPECT_EQ(on(slot->imgItem), std::string(c.icon).empty());
    EXPECT_TRUE(on(slot->curFrame));
    EXPECT_EQ(on(slot->puzzleMark), *c.reward.type == "Puzzle");
    for (const Pic& p : c.pics)
      EXPECT_EQ(waiting(p.folder, p.name), 1u) << p.folder << "/" << p.name;
    // The total also rules out requests beyond the listed ones.
    EXPECT_EQ(TextureLoader::reqCount, static_cast<int>(c.pics.size()));
    // The recorded requests are dropped, so the next case counts from zero.
    picturetest::forget();
  }
}

TEST_F(RouletteSlotTest, SpecialGreyExpAndUnknownRewards) {
  // Both flags are set, so the special background and frame replace the plain ones, and the grey
  // material reaches the icon as well as the frame.
  slot->onBuild(RewardItem("Silver", 0, 5), true, true);
  EXPECT_EQ(slot->curBg.get(), slot->imgSpecialBg.get());
  EXPECT_EQ(slot->curFrame.get(), slot->imgSpecialFrame.get());
  EXPECT_TRUE(on(slot->imgSpecialBg));
  EXPECT_FALSE(on(slot->imgBg));
  EXPECT_EQ(slot->imgIconSilver->material(), ImageLoader::grayMaterial);
  EXPECT_EQ(slot->imgSpecialFrame->material(), ImageLoader::grayMaterial);

  // Clearing returns the default material.
  slot->onBuild(RewardItem("Exp", 0, 40), false, false);
  EXPECT_EQ(slot->imgIconSilver->material(), nullptr);
  EXPECT_FALSE(on(slot->imgIconSilver));
  EXPECT_FALSE(on(slot->imgBg));
  ASSERT_TRUE(slot->ownItem);
  EXPECT_EQ(slot->ownItem->amount, 40);

  // A type the slot does not take empties it: the Exp reward kept by the build before must be
  // gone. Building with no reward leaves it empty too.
  slot->onBuild(RewardItem("EquipRandom", 2, 1), false, false);
  EXPECT_FALSE(slot->ownItem);
  slot->onBuild(std::nullopt, false, false);
  EXPECT_FALSE(slot->ownItem);
}

}  // namespace
