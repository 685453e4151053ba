// A result reward line: what each reward type shows and asks for, the
// rows that are missing, a duplicate card's grade-up after the fade-in,
// and when the bonus-event mark shows.

#include "battle_ui/result/DefenceRewardSlot.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/requests/InterDefence.h"
#include "campaign/MapData.h"
#include "campaign/SectionModel.h"
#include "campaign/StageScreenHooks.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Asset.h"
#include "engine/core/SceneLoader.h"
#include "engine/setup/EngineSetup.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/ClientTime.h"
#include "tests/game/rewards/PictureTestSupport.h"

using namespace picturetest;

namespace {

// A picture asked for: folder and name.
struct Pic {
  std::string folder, name;
};

// The server time of this suite. Event ends are written relative to it, so kNow + 600 is an event
// still running and kNow - 1 one that ended a second ago.
constexpr std::int64_t kNow = 2'000'000'000;

// Builds one reward slot without a scene, with hook answers, icons and a grade-up animator of its
// own, so that a test only has to call the slot and read back its parts.
class DefenceRewardSlotTest : public PictureTest {
protected:
  void SetUp() override {
    PictureTest::SetUp();
    engine::installEngineModules();
    DefenceRewardSlot::registerType();
    InterDefence::reset();
    MapData::reset();
    // The hook tables start out empty for each test, because the hooks a test installs may capture
    // its local variables by reference and must not be called once that test is over.
    BattleHooks::get() = BattleHooks {};
    BattleUiHooks::get() = BattleUiHooks {};
    StageScreenHooks::reset();
    RewardScreenHooks::get() = RewardScreenHooks {};
    ClientTime::setServerTime(kNow);
    L::dict->emplace("ID_DEFENCE_TOWER_MSG_GET_PUZZLE", "piece $0");
    L::dict->emplace("ID_PAGE_MIX_MSG_SCROLL_NAME_DEF_SCROLL", "Guard scroll");
    // Only id 5 has a name; other ids get an empty string, as a missing row would.
    RewardHooks::get().equipName = [](int id) { return id == 5 ? "Blade" : ""; };
    RewardScreenHooks::get().towerBoss = [](int id) -> std::optional<TowerBossRow> {
      if (id != 9) return std::nullopt;
      return TowerBossRow { 9, "golem", 6 };
    };
    // Boss 9 leads to card 1001, the same card the "Card" case shows as Knight. That is where the
    // name in "Knight piece 1" comes from.
    BattleHooks::get().towerBossCardId = [](int id) -> std::optional<int> {
      return id == 9 ? std::optional<int>(1001) : std::nullopt;
    };

    engine::Object* o = engine::Object::create("보상1");
    slot = o->addComponent<DefenceRewardSlot>();
    // Every icon gets a sprite of its own, so comparing pointers tells exactly which index the
    // slot picked.
    for (int i = 0; i < 16; ++i) {
      auto sprite = std::make_shared<engine::Sprite>("icon" + std::to_string(i), nullptr,
                                                     engine::Rect { 0, 0, 4, 4 });
      slot->imgList.push_back({ "icon" + std::to_string(i), sprite });
    }
    // Has to run before the lines below, which reach through slot->imgGradeUpArmy to attach the
    // animator.
    engine::SceneLoader::createExpected(*o);
    // The default state is an idle loop, so finding the animator in the other state proves that
    // the slot started it. That state's name has to match DefenceRewardSlot::kGradeUpClip.
    auto controller = engine::AnimatorController::decode(
        "gradeUp", R"({"defaultState": "idle", "states": [{"name": "idle", "duration": 1,
          "loop": true}, {"name": "GachaSlotGradeUpRewardClip", "duration": 0.5}]})");
    ASSERT_TRUE(controller.controller) << controller.error;
    animator = slot->imgGradeUpArmy->object()->addComponent<engine::Animator>();
    animator->setController(controller.controller);
  }
  void TearDown() override {
    InterDefence::reset();
    MapData::reset();
    StageScreenHooks::reset();
    PictureTest::TearDown();
  }

  static void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::get().step(1.0f / 60.0f);
  }
  std::string text() const { return slot->rewardTxt->text(); }
  // Looks at the object's own active flag and not at its parents'; a part that is not there counts
  // as hidden.
  bool shown(const engine::Component* c) const { return c && c->object()->activeSelf(); }
  // Which picture part shows: "icon", "picture", "equip" or "".
  std::string part() const {
    // The first active part in this order is the one reported.
    if (shown(slot->rewardImg.get())) return "icon";
    if (shown(slot->itemImg.get())) return "picture";
    if (shown(slot->equipImg.get())) return "equip";
    return "";
  }

  DefenceRewardSlot* slot { nullptr };
  engine::Animator* animator { nullptr };
};

TEST_F(DefenceRewardSlotTest, EachTypeShowsItsPictureAndText) {
  struct Case {
    const char* type;
    int id, amount;
    const char* part;
    int icon;  // the imgList index shown, -1: none
    // Empty means that no texture may be requested at all, not merely that the name is unknown.
    std::optional<Pic> pic;
    const char* text;
  };
  // Formats differ by type: Silver, AP and Scroll group thousands ("1,234,567"), while Gift does
  // not ("x1200"). Equip with amount 0 shows the bare name, and with 2 it adds "+ 2". For a tower
  // puzzle the amount counts pieces from zero, so amount 0 reads "piece 1" and amount 2 reads
  // "piece 3".
  const std::vector<Case> cases {
    { "Silver", 0, 1234567, "icon", 0, {}, "Silver + 1,234,567" },
    { "AP", 0, 1500, "icon", 2, {}, "AP + 1,500" },
    { "Card", 1001, 1, "picture", -1, Pic { "CardBase", "knight" }, "Knight x1" },
    { "Puzzle", 3, 2, "picture", -1, Pic { "Puzzle", "pz_7_2" }, "" },
    { "TowerPuzzle", 9, 0, "picture", -1, Pic { "TowerBossPuzzle", "golem_1" }, "Knight piece 1" },
    { "Equip", 5, 0, "equip", -1, Pic { "Equip", "sword5" }, "Blade" },
    { "Equip", 5, 2, "equip", -1, Pic { "Equip", "sword5" }, "Blade + 2" },
    { "Scroll", 2, 3000, "picture", -1, Pic { "COMMON", "def_scroll" }, "Guard scroll + 3,000" },
    { "Scroll", 4, 3, "picture", -1, {}, "" },
    { "Gift", 7, 1200, "picture", -1, Pic { "Gift", "rose" }, "Rose x1200" },
    { "LevelupPiece", 3, 4, "icon", 9, {}, "x4" },
    // Missing rows and icons: no picture, the text without the name.
    { "Card", 4040, 2, "picture", -1, {}, " x2" },
    { "Puzzle", 404, 1, "picture", -1, {}, "" },
    { "Gift", 404, 5, "picture", -1, {}, " x5" },
    { "TowerPuzzle", 404, 2, "picture", -1, {}, "piece 3" },
    { "LevelupPiece", 40, 1, "icon", -1, {}, "x1" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.id));
    // One slot serves all the cases, so each call must also undo what the last one left, such as
    // the puzzle mark or the shifted picture area. The second argument asks for the special frame,
    // the third says that this is the first slot of the result.
    slot->initRewardSlot(RewardItem(c.type, c.id, c.amount), false, false);
    EXPECT_EQ(part(), c.part);
    EXPECT_EQ(text(), c.text);
    if (c.icon >= 0) {
      EXPECT_EQ(slot->rewardImg->sprite(), slot->imgList[static_cast<std::size_t>(c.icon)].asset);
    } else if (std::string(c.part) == "icon") {
      EXPECT_EQ(slot->rewardImg->sprite(), nullptr);
    }
    if (c.pic) {
      EXPECT_EQ(waiting(c.pic->folder, c.pic->name), 1u) << c.pic->folder << "/" << c.pic->name;
    }
    // The total is checked beside the named request, so a second, unwanted request would fail the
    // case too.
    EXPECT_EQ(TextureLoader::reqCount, c.pic ? 1 : 0);
    // Matches "Puzzle" and "TowerPuzzle" alike: both carry the mark, but only the plain puzzle
    // shifts its picture area below.
    const bool puzzle = std::string(c.type).find("Puzzle") != std::string::npos;
    EXPECT_EQ(shown(slot->puzzleMark.get()), puzzle);
    // A puzzle shows the part of its picture below the top strip.
    EXPECT_FLOAT_EQ(slot->itemImg->uvRect().y, std::string(c.type) == "Puzzle" ? 0.065f : 0.0f);
    // Each case expects an exact number of requests, so those of this one must not carry over.
    forget();
  }
}

TEST_F(DefenceRewardSlotTest, ExpLeavesPictureAndTextAsTheyWere) {
  // Fills the slot with known content first; otherwise "unchanged" could not be told from "empty".
  slot->initRewardSlot(RewardItem("Silver", 0, 5), false, false);
  slot->initRewardSlot(RewardItem("Exp", 0, 99), true, false);
  EXPECT_EQ(part(), "icon");
  EXPECT_EQ(text(), "Silver + 5");
  // The special frame is still taken.
  EXPECT_EQ(slot->currentBg.get(), slot->specialBg.get());
}

TEST_F(DefenceRewardSlotTest, DuplicateCardShowsItsItemAndPlaysTheGradeUpOnceFullyShown) {
  Value::setValueModel({ [] {
    auto v = std::make_shared<V>();
    v->key = "ValueSilverName";
    v->value = "Coins";
    return v;
  }() });
  // An amount above zero is what makes card 1001 a duplicate here. The line then names the item
  // given in its place, "Coins x30", instead of "Knight x1".
  BattleUiHooks::get().duplicateCardRewardAmount = [](int id) { return id == 1001 ? 30 : 0; };
  slot->hideRewardSlot();
  frame();
  slot->initRewardSlot(RewardItem("Card", 1001, 1), false, false);
  EXPECT_EQ(text(), "Coins x30");
  EXPECT_TRUE(shown(slot->imgGradeUpArmy.get()));
  // The grade-up picture is already active, but its animation has to wait until the fade-in is
  // complete.
  EXPECT_FALSE(animator->enabled());

  slot->showRewardSlot();
  // 20 frames are a third of a second, which is still inside the fade; the next 20 take it past
  // the end.
  frame(20);
  EXPECT_LT(slot->imgGradeUpArmy->alpha(), 1.0f);
  EXPECT_FALSE(animator->enabled());
  frame(20);
  EXPECT_FLOAT_EQ(slot->imgGradeUpArmy->alpha(), 1.0f);
  // The clip may start one frame after full opacity is reached, so the animator is checked only
  // after this step.
  frame();
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->currentStateName(), DefenceRewardSlot::kGradeUpClip);
  EXPECT_FLOAT_EQ(slot->rewardTxt->alpha(), 1.0f);
}

TEST_F(DefenceRewardSlotTest, HotTimeMarkOnlyForAStageResultsFirstSilverOutsideDayChapters) {
  std::vector<std::int64_t> silverEnds;
  std::vector<std::int64_t> medalEnds;
  // The hooks read the two lists by reference, so the loop can change the running events for each
  // case without installing them again. A request for a list other than Silver gets no events.
  StageScreenHooks::get().bonusEvents = [&silverEnds](StageScreenHooks::Bonus list) {
    std::vector<StageScreenHooks::BonusEvent> out;
    if (list == StageScreenHooks::Bonus::Silver)
      for (auto end : silverEnds) out.push_back({ "2", end });
    return out;
  };
  BattleHooks::get().pvpMedalEventEnds = [&medalEnds] { return medalEnds; };
  // Chapter 7 is the day-of-week chapter. Chapter 1, used by the other cases, has no row at all
  // and still counts as an ordinary one.
  auto dayChapter = std::make_shared<SectionModel>();
  dayChapter->id = 7;
  dayChapter->type = 3;
  MapData::setSectionModel({ dayChapter });

  using Mode = InterDefence::DefenceType;
  struct Case {
    const char* what;
    const char* type;
    Mode mode;
    int chapter;
    bool firstSlot;
    std::vector<std::int64_t> ends;
    bool mark;
  };
  const std::vector<Case> cases {
    { "stage, first slot", "Silver", Mode::DEFENCE, 1, true, { kNow + 600 }, true },
    { "an ended event beside a running one",
      "Silver",
      Mode::DEFENCE,
      1,
      true,
      { kNow - 600, kNow + 600 },
      true },
    { "every event ended", "Silver", Mode::DEFENCE, 1, true, { kNow - 600 }, false },
    { "no event", "Silver", Mode::DEFENCE, 1, true, {}, false },
    { "second slot", "Silver", Mode::DEFENCE, 1, false, { kNow + 600 }, false },
    { "day-of-week chapter", "Silver", Mode::DEFENCE, 7, true, { kNow + 600 }, false },
    { "PvP result", "Silver", Mode::PVP, 1, true, { kNow + 600 }, false },
    { "medal in any slot", "Medal", Mode::PVP, 1, false, { kNow + 600 }, true },
    { "medal after its event", "Medal", Mode::PVP, 1, false, { kNow - 1 }, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes down the mark the previous case may have left, so that a case expecting none does not
    // see an old one.
    slot->start();
    EXPECT_FALSE(slot->obj_hottime->activeSelf());
    // Only the list that belongs to the reward's type is filled, so a mark cannot come from the
    // other kind of event.
    silverEnds = std::string(c.type) == "Silver" ? c.ends : std::vector<std::int64_t> {};
    medalEnds = std::string(c.type) == "Medal" ? c.ends : std::vector<std::int64_t> {};
    InterDefence::type = c.mode;
    InterDefence::sectionId = c.chapter;
    slot->initRewardSlot(RewardItem(c.type, 0, 100), false, c.firstSlot);
    EXPECT_EQ(slot->obj_hottime->activeSelf(), c.mark);
    forget();
  }
}

}  // namespace
