// The tower's widgets on small object trees: the floor rows by the run's
// progress (doors, marks, portal, locks, bosses), the selected floor's
// look, the not-joined rows and the top floor's reward, the door that opens
// once, the NPC cards, the boss puzzle entries, the clear reward popup's
// counts, the column's position and the fight button's checks.

#include <filesystem>
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "modes/TowerMedalPanel.h"
#include "modes/tower/NpcSlot.h"
#include "modes/tower/Page_Tower.h"
#include "modes/tower/TowerBossPopup.h"
#include "modes/tower/TowerClearRewardPopup.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerSlot.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/ItemSlot.h"
#include "shell/L.h"
#include "shell/Popup.h"
#include "testing/FakeTransport.h"
#include "tests/game/modes/ModesTestSupport.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using modestest::ModesTest;
using testkit::FakeAnswer;

constexpr int kFloors = 20;

bool shown(const engine::ObjectHandle& o) {
  return o.get() && o->activeSelf();
}
template <class C>
bool shown(const engine::Handle<C>& c) {
  return c.get() && c->object()->activeSelf();
}

class TowerScreensTest : public ModesTest {
protected:
  void SetUp() override {
    ModesTest::SetUp();
    TextureLoader::reset();
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
    ImageLoader::grayMaterial = std::make_shared<engine::Material>("grey");
    ItemSlot::registerType();
    TowerSlot::registerType();
    NpcSlot::registerType();
    TowerBossPuzzle::registerType();
    TowerClearRewardPopup::registerType();
    Page_Tower::registerType();
    GameView::init();
    GameView::registerLoading(loading);
    for (const char* key : { "Base", "Decision", "notice" })
      GameView::registerPopup(engine::Object::create(key), key, 1);
    playertest::loadTexts(
        "ID_PAGE_TOWER_MSG_SLOT_FLOOR_NAME,F$0\n"
        "ID_PAGE_TOWER_MSG_OVER_LIMIT_DECK_SLOT,deck\n"
        "ID_POPUP_TOWER_BOSS_MSG_CHECK_REWARD_CARD,boss\n");
    auto top = std::make_shared<TowerModel>();
    top->id = 1;
    top->last = kFloors;
    TowerLogic::initTowerModel({ top });
    TowerLogic::List<TowerInfoModel> floors;
    for (int s = 1; s <= kFloors; ++s) {
      auto f = std::make_shared<TowerInfoModel>();
      f->tower_id = 1;
      f->seq = s;
      floors.push_back(f);
    }
    TowerLogic::initTowerInfo(floors);
    TowerLogic::List<TowerEnhanceNum> levels;
    for (int id = 1; id <= 3; ++id) {
      auto l = std::make_shared<TowerEnhanceNum>();
      l->id = id;
      l->first_reward_code = "s0*" + std::to_string(100 * id);
      levels.push_back(l);
    }
    TowerLogic::SetTowerEnhanceNum(levels);
    auto boss = std::make_shared<TowerBoss>();
    boss->id = 1;
    boss->piece = 4;
    boss->image = "boss1";
    boss->card_id = 0;
    TowerLogic::setTowerBoss({ boss });
  }
  void TearDown() override {
    CardData::reset();
    TextureLoader::reset();
    ImageLoader::grayMaterial = nullptr;
    L::dict.reset();
    ModesTest::TearDown();
  }

  template <class C>
  static C* make(const std::string& name) {
    engine::Object* o = engine::Object::create(name);
    C* c = o->addComponent<C>();
    engine::SceneLoader::createExpected(*o);
    return c;
  }
  static void run(int status, int curSeq, int lastEnhance = 1, int clear = 0) {
    auto t = std::make_shared<PlayerTower>();
    t->status = status;
    t->cur_seq = curSeq;
    t->last_enhance = lastEnhance;
    t->clear = clear;
    TowerLogic::setPlayerTower(t, true);
  }
  static void metBosses(const std::vector<std::pair<int, int>>& floorsAndIds,
                        const std::string& pieces = "1011") {
    TowerLogic::List<PlayerTowerBoss> list;
    for (const auto& [floor, id] : floorsAndIds) {
      auto b = std::make_shared<PlayerTowerBoss>();
      b->tower_boss_id = id;
      b->floor = floor;
      b->puzzle_data = pieces;
      list.push_back(b);
    }
    TowerLogic::setPlayerTowerBoss(list);
  }
  TowerSlot* row(int seq, int curSeq) {
    TowerSlot* slot = make<TowerSlot>("row" + std::to_string(seq));
    slot->Build(TowerLogic::getTowerInfoModel(1, seq), curSeq);
    return slot;
  }
  static void step(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) engine::Engine::get().step(0.05f);
  }

  engine::Component* host { nullptr };
};

TEST_F(TowerScreensTest, RowsFollowTheRunAtFloorFour) {
  run(TowerLogic::STATUS_IN, 4);
  // Boss 1 stands on three floors here, so that one record each shows the
  // three cases.
  metBosses({ { 3, 1 }, { 5, 1 }, { 7, 1 } });
  struct Case {
    int seq;
    bool open, cleared, portal, locked, pressable;
  };
  for (const Case& c : std::vector<Case> { { 1, true, true, false, false, true },
                                           { 4, true, true, false, false, true },
                                           { 5, true, false, true, false, true },
                                           { 6, false, false, false, true, false },
                                           { 19, false, false, false, true, false } }) {
    TowerSlot* s = row(c.seq, 5);
    EXPECT_EQ(shown(s->go_open_door), c.open) << c.seq;
    EXPECT_EQ(shown(s->go_close_door), !c.open) << c.seq;
    EXPECT_EQ(shown(s->imgClear), c.cleared) << c.seq;
    EXPECT_EQ(shown(s->obj_eff_portal), c.portal) << c.seq;
    EXPECT_EQ(shown(s->imgLock), c.locked) << c.seq;
    EXPECT_EQ(s->isClick, c.pressable) << c.seq;
    EXPECT_EQ(s->textName->text(), "F" + std::to_string(c.seq));
  }
  struct BossCase {
    int seq;
    bool clear, lock, grey;
  };
  for (const BossCase& c : std::vector<BossCase> {
           { 3, true, false, false }, { 5, false, false, false }, { 7, false, true, true } }) {
    TowerSlot* s = row(c.seq, 5);
    EXPECT_TRUE(shown(s->objBoss)) << c.seq;
    EXPECT_FALSE(shown(s->objLock)) << c.seq;
    EXPECT_EQ(shown(s->imgBossClear), c.clear) << c.seq;
    EXPECT_EQ(shown(s->imgBossLock), c.lock) << c.seq;
    EXPECT_EQ(s->imgBossChar->material() == ImageLoader::grayMaterial, c.grey) << c.seq;
  }
  EXPECT_FALSE(shown(row(8, 5)->objBoss));
}

TEST_F(TowerScreensTest, TheSelectedFloorTakesItsLook) {
  run(TowerLogic::STATUS_IN, 4);
  TowerSlot* six = row(6, 6);
  EXPECT_TRUE(shown(six->imgBaseSecretSecret));
  EXPECT_TRUE(shown(six->obj_eff_base_secret));
  EXPECT_FALSE(shown(six->imgBaseSecret));
  TowerSlot* five = row(5, 5);
  EXPECT_TRUE(shown(five->imgBaseSelect));
  EXPECT_TRUE(shown(five->obj_eff_base));
  TowerSlot* notSelected = row(9, 5);
  EXPECT_TRUE(shown(notSelected->imgBaseSecret));
  EXPECT_FALSE(shown(notSelected->obj_eff_base_secret));
  TowerSlot* top = row(kFloors, kFloors);
  EXPECT_TRUE(shown(top->imgRooftop));
  EXPECT_TRUE(shown(top->obj_eff_roof));
  EXPECT_FALSE(shown(top->imgBase));
  EXPECT_EQ(top->textName->text(), "");
  EXPECT_TRUE(shown(top->firstRewardSlot));
  EXPECT_FALSE(shown(five->firstRewardSlot)) << "only the top floor carries the reward";
}

TEST_F(TowerScreensTest, NotJoinedRowsAreClosedAndTheTopFollowsTheChooser) {
  run(TowerLogic::STATUS_NONE, 0, 1, 1);
  TowerSlot* low = row(3, 1);
  EXPECT_TRUE(shown(low->go_close_door));
  EXPECT_TRUE(shown(low->imgLock));
  EXPECT_TRUE(shown(low->imgBase));
  EXPECT_EQ(low->textName->text(), "") << "no name while not joined";
  TowerSlot* top = row(kFloors, 1);
  EXPECT_TRUE(shown(top->imgRooftop));
  top->firstRewardSlot->imgComplete =
      engine::Object::create("complete", top->object())->addComponent<engine::RawImage>();
  top->SetFirstReward(1);
  EXPECT_EQ(top->firstRewardSlot->ownItem->amount, 100);
  EXPECT_TRUE(top->firstRewardSlot->imgComplete->enabled()) << "level 1 is cleared";
  top->SetFirstReward(2);
  EXPECT_EQ(top->firstRewardSlot->ownItem->amount, 200);
  EXPECT_FALSE(top->firstRewardSlot->imgComplete->enabled());
}

TEST_F(TowerScreensTest, TheTopRewardLevelOfAWonRun) {
  struct Case {
    int status, lastEnhance, clear, level;
  };
  for (const Case& c : std::vector<Case> { { TowerLogic::STATUS_WIN, 5, 4, 4 },
                                           { TowerLogic::STATUS_WIN, 5, 5, 5 },
                                           { TowerLogic::STATUS_IN, 5, 4, 5 } }) {
    PlayerTower t;
    t.status = c.status;
    t.last_enhance = c.lastEnhance;
    t.clear = c.clear;
    EXPECT_EQ(TowerSlot::getCurLastEnhance(t), c.level) << c.clear;
  }
}

TEST_F(TowerScreensTest, AMissingDoorMarkOpensTheDoorOnceAndStoresIt) {
  run(TowerLogic::STATUS_IN, 4);
  metBosses({ { 5, 1 } });
  auto& store = engine::KeyValueStore::current();
  store.setInt(TowerSlot::doorKey(4), 10);
  TowerSlot* marked = row(4, 5);
  marked->openDoor();
  step(0.1f);
  EXPECT_FALSE(shown(marked->obj_eff_towerOpen));

  TowerSlot* fresh = row(5, 5);
  fresh->openDoor();
  EXPECT_EQ(store.getInt(TowerSlot::doorKey(5), -1), 10);
  step(0.4f);
  EXPECT_FALSE(shown(fresh->obj_eff_towerOpen)) << "the door waits half a second";
  step(0.2f);
  EXPECT_TRUE(shown(fresh->obj_eff_towerOpen));
  EXPECT_FALSE(shown(fresh->objBoss)) << "the boss steps aside while the door opens";
  step(1.4f);
  EXPECT_FALSE(shown(fresh->obj_eff_towerOpen));
  EXPECT_TRUE(shown(fresh->objBoss));
  fresh->openDoor();
  step(0.6f);
  EXPECT_FALSE(shown(fresh->obj_eff_towerOpen)) << "once per mark";
  // A locked floor keeps its mark for the day it becomes the next.
  row(7, 5)->openDoor();
  EXPECT_EQ(store.getInt(TowerSlot::doorKey(7), -1), -1);
}

TEST_F(TowerScreensTest, NpcCardsShowTheOfferedSizeAndABlankCardSendsNothing) {
  struct Case {
    int type;
    float value;
    std::string shown;
  };
  for (const Case& c : std::vector<Case> { { 1, 150, "<color=#f6ff00>+150</color>" },
                                           { 2, 0.25f, "<color=#8aff00>25%</color>" },
                                           { 2, 0.157f, "<color=#8aff00>15%</color>" },
                                           { 2, 0.29f, "<color=#8aff00>29%</color>" },
                                           { 2, 0.057f, "<color=#8aff00>5%</color>" } }) {
    auto npc = std::make_shared<TowerNpcModel>();
    npc->id = 3;
    npc->name = "N";
    npc->type = c.type;
    npc->tempValue = c.value;
    NpcSlot* card = make<NpcSlot>("npc");
    card->Build(npc);
    EXPECT_EQ(card->textValue->text(), c.shown) << c.value;
    EXPECT_EQ(card->textName->text(), "N");
  }
  NpcSlot* blank = make<NpcSlot>("blank");
  blank->Build(nullptr);
  blank->Click();
  EXPECT_EQ(requestsTo("tower/doTowerNpc"), 0);
  EXPECT_EQ(blank->textValue->text(), "");

  auto npc = std::make_shared<TowerNpcModel>();
  npc->id = 4;
  NpcSlot* card = make<NpcSlot>("npc4");
  card->Build(npc);
  card->Click();
  EXPECT_EQ(sent("tower/doTowerNpc"), (std::vector<std::string> { "sid=4" }));
}

TEST_F(TowerScreensTest, ABossEntryShowsThePiecesHeldAndItsClaim) {
  struct Case {
    std::string pieces;
    int rewarded;
    std::string count;
    bool claim;
    int needed = 4;
  };
  // The count is out of the picture's four pieces, whatever the card needs
  // (a boss asking eight still reads "/4").
  for (const Case& c : std::vector<Case> { { "1011", 0, "3", false },
                                           { "1111", 0, "4", true },
                                           { "1111", 1, "0", false },
                                           { "11110000", 0, "4", false, 8 } }) {
    TowerLogic::getTowerBoss(1)->piece = c.needed;
    metBosses({ { 5, 1 } }, c.pieces);
    TowerLogic::getPlayerTowerBossbyBossID(1)->rewarded = c.rewarded;
    engine::Object* o = engine::Object::create("puzzle");
    auto* entry = o->addComponent<TowerBossPuzzle>();
    for (int i = 0; i < 4; ++i)
      entry->img_pieces.emplace_back(
          engine::Object::create("p" + std::to_string(i), o)->addComponent<engine::RawImage>());
    engine::SceneLoader::createExpected(*o);
    entry->Build(TowerLogic::getTowerBoss(1));
    EXPECT_EQ(entry->txt_pieces->text(), "<color=#afff9a>" + c.count + "</color>/4") << c.pieces;
    EXPECT_EQ(entry->btnReward->interactable(), c.claim) << c.pieces;
    int pieces = 0;
    for (const auto& p : entry->img_pieces) pieces += shown(p) ? 1 : 0;
    EXPECT_EQ(std::to_string(pieces), c.count);
  }
}

TEST_F(TowerScreensTest, TheClearRewardPopupFillsThreeCountsAtMost) {
  engine::Object* o = engine::Object::create("clear");
  auto* popup = o->addComponent<TowerClearRewardPopup>();
  for (int i = 0; i < 3; ++i)
    popup->txtRewardCounts.emplace_back(
        engine::Object::create("t" + std::to_string(i), o)->addComponent<engine::Text>());
  TowerClearRewardPopup::RewardList five;
  for (int i = 1; i <= 5; ++i) five.push_back(std::make_shared<RewardItem>("Silver", 0, i * 10));
  popup->BuildList(five);
  std::vector<std::string> texts;
  for (const auto& t : popup->txtRewardCounts) texts.push_back(t->text());
  EXPECT_EQ(texts, (std::vector<std::string> { "x 10", "x 20", "x 30" }));
}

TEST_F(TowerScreensTest, TheColumnCentresOnTheFloorOfInterest) {
  struct Case {
    int seq, count;
    float position;
  };
  for (const Case& c : std::vector<Case> { { 3, 30, 0.0f },
                                           { 5, 30, 5.0f / 39.0f },
                                           { 9, 30, 9.0f / 39.0f },
                                           { 20, 30, 20.0f / 28.0f },
                                           { 29, 30, 1.0f },
                                           { 12, 12, 1.0f } })
    EXPECT_FLOAT_EQ(Page_Tower::columnPosition(c.seq, c.count), c.position) << c.seq;
}

TEST_F(TowerScreensTest, AWaitingBossRewardIsFoundOnlyWhenCompleteAndUnclaimed) {
  metBosses({ { 5, 1 } }, "1011");
  EXPECT_FALSE(Page_Tower::checkRewardCard());
  metBosses({ { 5, 1 } }, "1111");
  EXPECT_TRUE(Page_Tower::checkRewardCard());
  TowerLogic::getPlayerTowerBossbyBossID(1)->rewarded = 1;
  EXPECT_FALSE(Page_Tower::checkRewardCard());
}

// The player on deck 1 holding `cards` cards.
void deckOf(int cards) {
  auto player = std::make_shared<Player>();
  player->deck = 1;
  PlayerData::set(player, true);
  auto deck = std::make_shared<Deploy>();
  deck->idx = 1;
  std::string list;
  for (int i = 0; i < 12; ++i)
    list += (i ? "," : "") + std::string(i < cards ? std::to_string(1001 + i) : "0") + "|1";
  deck->card_list = list;
  CardData::setDeployOne(deck);
}

TEST_F(TowerScreensTest, TheFightIsCheckedOncePressedAndAFailedReloadFreesThePage) {
  run(TowerLogic::STATUS_IN, 0);
  playertest::loadTexts(
      "ID_PAGE_TOWER_MSG_OVER_LIMIT_DECK_SLOT,deck\n"
      "ID_POPUP_TOWER_BOSS_MSG_CHECK_REWARD_CARD,boss\n");
  Page_Tower* page = make<Page_Tower>("tower");
  // Shown with its children made: the page builds for the run.
  page->object()->setActive(false);
  page->object()->setActive(true);
  EXPECT_EQ(page->curSeq, 1);
  // The text of the latest notice ("Base").
  const auto noticed = [] {
    auto* base = GameView::popupDataDict[1].popupMap.get("Base");
    return base ? GameView::argTextForm((*base)->data, 1) : std::string();
  };
  // Eleven cards: the notice, nothing sent.
  deckOf(11);
  page->onClickTry();
  settle();
  EXPECT_EQ(noticed(), "deck");
  EXPECT_EQ(requestsTo("quest2/Quest2List"), 0);
  GameView::unloadAllPopup(1);
  // A complete puzzle waits: the notice, nothing sent.
  deckOf(12);
  metBosses({ { 5, 1 } }, "1111");
  page->onClickTry();
  settle();
  EXPECT_EQ(noticed(), "boss");
  EXPECT_EQ(requestsTo("quest2/Quest2List"), 0);
  EXPECT_FALSE(Page_Tower::locked);
  GameView::unloadAllPopup(1);
  metBosses({ { 5, 1 } }, "1011");

  // The reload fails: the page is free again, a second press goes out.
  fake->answerPrefix("/game/quest2/Quest2List",
                     FakeAnswer::ok(modestest::answer("<message type=\"3\">refused</message>")));
  page->onClickTry();
  EXPECT_TRUE(Page_Tower::locked);
  page->onClickTry();
  settle();
  EXPECT_EQ(requestsTo("quest2/Quest2List"), 1) << "a second press waits for the first";
  EXPECT_FALSE(Page_Tower::locked);
  EXPECT_EQ(requestsTo("tower/doTowerStart"), 0);
  GameView::unloadAllPopup(1);
  fake->answerPrefix("/game/quest2/Quest2List",
                     FakeAnswer::ok(modestest::answer("<quest2_list></quest2_list>")));
  page->onClickTry();
  settle();
  EXPECT_EQ(requestsTo("quest2/Quest2List"), 2);
  EXPECT_EQ(requestsTo("tower/doTowerStart"), 1);
  EXPECT_EQ(TowerLogic::getSeqNum(), 1) << "the floor shown";
}

}  // namespace

namespace {

TEST_F(TowerScreensTest, TheMedalCountIsCappedAtTheServersConstantAndReadsZeroWithoutIt) {
  TowerMedalPanel::registerType();
  TowerMedalPanel* panel = make<TowerMedalPanel>("medals");
  ASSERT_TRUE(panel->textPoint.get());
  const auto cap = [](const char* value) {
    auto v = std::make_shared<V>();
    v->key = "MaxTowerMedal";
    v->value = value;
    Value::setValueModel({ v });
  };
  struct Case {
    const char* cap;  // nullptr: the constant has not arrived
    int amount;
    const char* shows;
  };
  for (const Case& c : { Case { "99999", 1234, "1,234" }, Case { "99999", 99999, "99,999" },
                         Case { "99999", 120000, "99,999" }, Case { nullptr, 1234, "0" } }) {
    if (c.cap)
      cap(c.cap);
    else
      Value::setValueModel({});
    panel->Build(c.amount, true);
    EXPECT_EQ(panel->textPoint->text(), c.shows) << (c.cap ? c.cap : "no cap") << " " << c.amount;
  }
  Value::setValueModel({});
}

}  // namespace
