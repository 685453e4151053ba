// Granted answers, built by hand: what reaches the stores, which popups are
// asked for with which arguments, the level-up hand-back, the toasts, and
// the stack the popup manager leaves.

#include "rewards/RewardManager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "shell/Volatile.h"
#include "tests/game/cards/CardTestSupport.h"
#include "tests/game/shell/SoundProbe.h"
#include "tests/game/shell/ViewTestSupport.h"

namespace {

using List = RewardManager::RewardList;

// Compact form used in the expectations, type:id:amount, with "-" for an unset type. A positive
// duplicate amount is appended, so a card turned into three items reads "Card:1001:0(dup 3)".
std::string itemText(const RewardItem& r) {
  std::string s =
      r.type.value_or("-") + ":" + std::to_string(r.id) + ":" + std::to_string(r.amount);
  if (r.getDuplicateCardReward() > 0)
    s += "(dup " + std::to_string(r.getDuplicateCardReward()) + ")";
  return s;
}

// One argument as the popup would read it; the exact types are part of
// what is checked.
std::string argText(const std::any& a) {
  // An empty argument prints "none", which is how a reward list without a close callback shows up.
  // The pointer form of any_cast yields null unless the stored type matches exactly, so an
  // argument of another type, such as a string literal pointer, ends as "?" and fails the
  // comparison.
  if (!a.has_value()) return "none";
  if (const auto* s = std::any_cast<std::string>(&a)) return "'" + *s + "'";
  if (const auto* n = std::any_cast<int>(&a)) return std::to_string(*n);
  if (const auto* r = std::any_cast<std::shared_ptr<RewardItem>>(&a)) return itemText(**r);
  if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&a))
    return "card " + std::to_string((*c)->card_id);
  if (const auto* l = std::any_cast<List>(&a)) {
    std::string s = "[";
    for (std::size_t i = 0; i < l->size(); ++i) s += (i ? " " : "") + itemText(*(*l)[i]);
    return s + "]";
  }
  return "?";
}

// Builds response data by chaining. The methods return a reference to the same object, often a
// temporary, so the lambdas below must return Answer by value; the copy is made before the
// temporary dies.
struct Answer {
  ResponseData data;
  Answer& cards(std::vector<std::shared_ptr<Card>> list) {
    // The range constructor converts the card pointers to base pointers but keeps the same
    // objects, so a test can later check by pointer that the store holds the very record of the
    // answer.
    data.add("card_list", BeanList(list.begin(), list.end()));
    return *this;
  }
  Answer& player(std::shared_ptr<Player> p) {
    data.add("player", p);
    return *this;
  }
  Answer& add(const std::string& name, ResponseData::Value v) {
    data.add(name, std::move(v));
    return *this;
  }
};

// The dup value is what the answer says a repeated card was turned into. It matters when the card
// is already owned.
std::shared_ptr<Card> card(int id, int dup = 0, int exp = 0) {
  auto c = std::make_shared<Card>();
  c->card_id = id;
  c->exp = exp;
  c->duplicate_card_reward_amount = dup;
  return c;
}

// Only the level is set here; fill adds the granted amounts. A level above the stored player's is
// what makes an answer a level rise.
std::shared_ptr<Player> player(int level, const std::function<void(Player&)>& fill = {}) {
  auto p = std::make_shared<Player>();
  p->level = level;
  if (fill) fill(*p);
  return p;
}

std::shared_ptr<RewardItem> rewardItem(const char* word, int id, int amount) {
  return std::make_shared<RewardItem>(word, id, amount);
}

class RewardManagerTest : public viewtest::ViewTest {
protected:
  // The base set-up comes first, because the canvas and host used below belong to it. The texts
  // are short stand-alone words, so an expected popup or toast shows which key was read.
  void SetUp() override {
    ViewTest::SetUp();
    reset();
    L::dict = L::Dict { { "ID_POPUP_ITEMGET_MSG_TITLE_NAME", "Get" },
                        { "ID_POPUP_CARDGET_MSG_TITLE_SHOP", "Shop" },
                        { "ID_COMMON_CONST_MSG_POST_NORMAL_EXIST", "Mail" },
                        { "ID_POPUP_MAIL_MSG_NO_GET_MAIL_NOTICE", "No mail" },
                        { "ID_COMMON_CONST_MSG_COSTUME_BUY", "bought" },
                        { "ID_COMMON_VOLATILE_MSG_LEVELUPSELECT_MIDDLE", "middle piece" },
                        { "ID_COMMON_VOLATILE_MSG_REWARD_CARD_CHOICE_TICKET", "ticket $0" } };
    auto pack = std::make_shared<V>();
    pack->key = "ValuePackageTitle3";
    pack->value = "Starter pack";
    Value::setValueModel({ pack });
    soundprobe::install(host);
    // The clip is placed under the path the sound manager builds for "good1", so playing the
    // effect finds it without loading an asset.
    SoundManager::_sounds[SoundManager::soundPath(SoundManager::kEffect, "good1")] =
        std::make_shared<engine::AudioClip>("good1", 0.1f);
    engine::AudioLog::clear();
    engine::Object* t = engine::Object::create("volatile", canvas);
    toast = t->addComponent<Volatile>();
    toast->volatileMsg = engine::Object::create("txt_msg", t)->addComponent<engine::Text>();
    // Registering the toast makes it the one that the reward code writes to, and toasts() reads
    // the same object.
    GameView::registerVolatile(toast);
  }
  void TearDown() override {
    reset();
    // Needed although reset() has just run, since reset() ends by signing in a level 1 player.
    PlayerData::reset();
    Value::reset();
    ViewTest::TearDown();
  }
  // A signed-in player of level 1.
  static void reset() {
    // Also called between the rows of the big table. The hooks are replaced by an empty set, so a
    // slot filled by one case cannot act in the next, and the level 1 player is put back last,
    // after its store has been cleared.
    RewardManager::reset();
    CardData::reset();
    PlayerData::reset();
    RewardHooks::get() = RewardHooks {};
    PlayerData::set(player(1), true);
  }

  // Popups without an opening of their own: each request opens at once,
  // so the layer's stack lists the requests in order with their arguments.
  void recordPopups() {
    for (const char* key : { "rewardget", "reward", "cardget", "card_get_in_defence", "useinstant",
                             "use_inf_instant_result", "Base" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
  }
  // Lists the stack from bottom to top as the popup key followed by its arguments. A view without
  // data gives the key alone.
  static std::vector<std::string> requests() {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) {
      std::string s = v->key;
      if (v->data)
        for (const std::any& a : *v->data) s += " " + argText(a);
      out.push_back(s);
    }
    return out;
  }
  // The toast being played comes first and the queued ones follow, which is the order the player
  // sees.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    if (toast->isPlay) out.push_back(toast->volatileMsg->text());
    out.insert(out.end(), toast->queueList.begin(), toast->queueList.end());
    return out;
  }

  Volatile* toast { nullptr };
};

// The single grade row is for army and 1. Card 1003 is made with 4, so no grade row matches it,
// which the unmarked duplicate case relies on. The row's reward type is the same word that the
// player's grade-up amount is shown under, so the two can be set off against each other.
void cardTables() {
  CardData::modelDict.set(1001, cardtest::cardRow(1001, "army"));
  CardData::modelDict.set(2001, cardtest::cardRow(2001, "skill"));
  CardData::modelDict.set(1003, cardtest::cardRow(1003, "army", 0, 4));
  auto grade = cardtest::gradeRow("army", 1);
  grade->gacha_reward_type = "GradeUpArmyItem";
  grade->gacha_reward_amount = 1;
  CardData::setCardMaxModel({ grade });
}

TEST_F(RewardManagerTest, AnswersStoreWhatTheyGrantAndAskForThePopupsOfTheirEffectType) {
  // One answer and all it should cause. The answer is a function rather than a value, so its
  // records are built fresh after before has prepared the stores.
  struct Case {
    const char* name;
    std::function<void()> before;  // stores and slots as the caller left them
    std::function<Answer()> answer;
    int effectType;
    // What is on the stack straight after the call. With afterPanel set, this is empty in the rows
    // below, because the popups wait for the level-up panel; an empty afterPanel list means the
    // panel ran and nothing followed it.
    std::vector<std::string> popups;
    // The level-up panel's close (none: the panel never started).
    std::optional<std::vector<std::string>> afterPanel;
    bool sound { true };
    std::vector<std::string> toastsShown {};
  };
  // Four amounts despite the name. Experience is left out when rewards are shown one by one next
  // to others, so "rewardget" gets three entries and the full list gets four.
  const auto threeItems = [] {
    return Answer().player(player(1, [](Player& p) {
      p.reward_exp = 120;
      p.reward_silver = 500;
      p.reward_cash = 10;
      p.reward_medal = 3;
    }));
  };
  // Reports that a defence battle is under way, which holds back popups, sound and toasts.
  const auto battle = [] { RewardHooks::get().defenceStateNone = [] { return false; }; };
  const auto level5 = [] { PlayerData::set(player(5), true); };
  // Raises the level from 5 to 6. With one item the answer carries experience and silver, with
  // more it adds cash. The inner lambda copies items because it outlives this call.
  const auto levelRise = [](int items) {
    return [items] {
      return Answer().player(player(6, [items](Player& p) {
        p.reward_exp = 120;
        p.reward_silver = 500;
        if (items > 1) p.reward_cash = 10;
      }));
    };
  };
  // The number after the answer is the effect type, and it picks the popups. The same three items
  // open "rewardget" and then "reward" under 1, the list alone under 10, "cardget" with the first
  // item and a count of 3 under 12, and "useinstant" under 13. Under 1, the list follows when at
  // least two entries are shown one by one.
  const std::vector<Case> cases = {
    { "new army card",
      {},
      [] { return Answer().cards({ card(1001) }); },
      1,
      { "card_get_in_defence card 1001" } },
    { "new skill card counts one",
      {},
      [] { return Answer().cards({ card(2001) }); },
      1,
      { "rewardget 'Get' [Card:2001:1]" } },
    { "duplicate 5 - 3 leaves 2",
      [] { cardtest::owned(1001, 1); },
      [] {
        // The player's total of 5 already contains the 3 the duplicate became. Those 3 are marked
        // on the card and 5 - 3 = 2 remain as an entry of their own.
        return Answer().cards({ card(1001, 3) }).player(player(1, [](Player& p) {
          p.reward_grade_up_army = 5;
        }));
      },
      1,
      { "rewardget 'Get' [Card:1001:0(dup 3) GradeUpArmyItem:0:2]",
        "reward [Card:1001:0(dup 3) GradeUpArmyItem:0:2] none" } },
    { "duplicate 3 - 3 leaves none",
      [] { cardtest::owned(1001, 1); },
      [] {
        // Here the duplicate accounts for the whole total, 3 - 3 = 0. No second entry is left, so
        // the lone card opens the same popup as a new one.
        return Answer().cards({ card(1001, 3) }).player(player(1, [](Player& p) {
          p.reward_grade_up_army = 3;
        }));
      },
      1,
      { "card_get_in_defence card 1001" } },
    { "duplicate without a grade row stays unmarked",
      [] { cardtest::owned(1003, 4); },
      [] {
        // With no grade row there is no reward type to deduct from, so all 5 stay listed and the
        // card carries no duplicate mark.
        return Answer().cards({ card(1003, 3) }).player(player(1, [](Player& p) {
          p.reward_grade_up_army = 5;
        }));
      },
      1,
      { "rewardget 'Get' [Card:1003:0 GradeUpArmyItem:0:5]",
        "reward [Card:1003:0 GradeUpArmyItem:0:5] none" } },
    { "silver with experience shows the silver alone",
      {},
      [] {
        // Two amounts are granted, but experience is skipped next to silver. One shown entry is
        // left, so no list follows.
        return Answer().player(player(1, [](Player& p) {
          p.reward_exp = 120;
          p.reward_silver = 500;
        }));
      },
      1,
      { "rewardget 'Get' [Silver:0:500]" } },
    { "experience alone",
      {},
      [] { return Answer().player(player(1, [](Player& p) { p.reward_exp = 120; })); },
      1,
      { "rewardget 'Get' [Exp:0:120]" } },
    { "three items and one extra",
      {},
      threeItems,
      1,
      { "rewardget 'Get' [Silver:0:500 Cash:0:10 Medal:0:3]",
        "reward [Exp:0:120 Silver:0:500 Cash:0:10 Medal:0:3] none" } },
    { "all mail: the list only",
      {},
      threeItems,
      10,
      { "reward [Exp:0:120 Silver:0:500 Cash:0:10 Medal:0:3] none" } },
    { "all mail with nothing", {}, [] { return Answer(); }, 10, { "Base 'Mail' 'No mail' none" } },
    { "tower floor with nothing", {}, [] { return Answer(); }, 3, { "reward [] none" } },
    { "tower floor with one item",
      {},
      [] { return Answer().player(player(1, [](Player& p) { p.reward_medal = 4; })); },
      3,
      { "rewardget 'Get' [Medal:0:4]" } },
    { "item shop", {}, threeItems, 12, { "cardget 'Shop' Silver:0:500 3" } },
    { "item shop with nothing", {}, [] { return Answer(); }, 12, {} },
    { "instant clear",
      {},
      threeItems,
      13,
      { "useinstant [Exp:0:120 Silver:0:500 Cash:0:10 Medal:0:3]" } },
    { "nothing granted", {}, [] { return Answer(); }, 1, {} },
    { "level rise: after the panel",
      level5,
      levelRise(2),
      1,
      {},
      std::vector<std::string> { "reward [Exp:0:120 Silver:0:500 Cash:0:10] none" } },
    { "level rise with one entry in all",
      level5,
      [] { return Answer().player(player(6, [](Player& p) { p.reward_silver = 500; })); },
      1,
      {},
      std::vector<std::string> {} },
    { "level rise on an instant clear",
      level5,
      levelRise(1),
      13,
      {},
      std::vector<std::string> { "useinstant [Exp:0:120 Silver:0:500]" } },
    { "level rise on an infinite instant clear",
      level5,
      levelRise(2),
      14,
      {},
      std::vector<std::string> { "reward [Exp:0:120 Silver:0:500 Cash:0:10] none" } },
    { "a caller that stored the player first",
      [] { PlayerData::set(player(6), true); },
      levelRise(2),
      1,
      { "rewardget 'Get' [Silver:0:500 Cash:0:10]",
        "reward [Exp:0:120 Silver:0:500 Cash:0:10] none" } },
    { "battle result",
      battle,
      [threeItems] {
        // The extra item would raise the "middle piece" toast outside battle, as the last case
        // shows. Its absence here proves that toasts are held back too.
        return threeItems().add("reward_item_list",
                                BeanList { rewardItem("LevelupPieceSelect", 0, 2) });
      },
      1,
      {},
      std::nullopt,
      false },
    { "effect 2 with costumes",
      [] {
        // Returns one name per element, so the two costumes in the answer give two toasts. Effect
        // type 2 asks for no popup and no sound, yet these toasts still appear.
        RewardHooks::get().takePlayerCostumeList = [](const BeanList& l) {
          return std::vector<std::string>(l.size(), "Robe");
        };
      },
      [threeItems] {
        return threeItems().add("player_costume_list",
                                BeanList { std::make_shared<Bean>(), std::make_shared<Bean>() });
      },
      2,
      {},
      std::nullopt,
      false,
      { "Robe bought", "Robe bought" } },
    { "toasts in list order",
      {},
      [] {
        // The silver in the item list raises no toast and does not join the popup, which shows
        // just the 500 from the player. Package item 3 takes its name from ValuePackageTitle3, and
        // that name replaces $0 in the ticket text.
        return Answer()
            .player(player(1, [](Player& p) { p.reward_silver = 500; }))
            .add("reward_item_list",
                 BeanList { rewardItem("LevelupPieceSelect", 0, 2), rewardItem("Silver", 0, 9),
                            rewardItem("PackageItem", 3, 1) });
      },
      1,
      { "rewardget 'Get' [Silver:0:500]" },
      std::nullopt,
      true,
      { "middle piece", "ticket Starter pack" } },
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's set-up runs once for the whole table, so the stores are cleared by hand for
    // each row.
    reset();
    // reset() does not reach the views, so the popup stack, the waiting requests and the toast are
    // emptied here. With isPlay left true, the first toast of the next row would not be told apart
    // from an old one.
    GameView::popupDataDict[1].stack.clear();
    GameView::popupStackDelay.clear();
    toast->queueList.clear();
    toast->isPlay = false;
    engine::AudioLog::clear();
    // Follows reset(), which clears the card data. It also precedes before, so the cases that own
    // a card find its tables in place.
    cardTables();
    recordPopups();
    // Calling an empty std::function throws, and many rows have nothing to prepare.
    if (c.before) c.before();

    // Kept in a variable because the granted records are compared with the stores at the end.
    const Answer a = c.answer();
    RewardManager::procRewardManager(a.data, c.effectType);
    EXPECT_EQ(RewardManager::effectType, c.effectType);
    EXPECT_EQ(requests(), c.popups);
    EXPECT_EQ(toasts(), c.toastsShown);
    EXPECT_EQ(soundprobe::played(),
              c.sound ? std::vector<std::string> { "good1" } : std::vector<std::string> {});
    // The list is held back only while a level-up panel is pending, so its presence must match
    // whether the row expects a panel.
    EXPECT_EQ(RewardManager::rewardChkList.has_value(), c.afterPanel.has_value());
    if (c.afterPanel) {
      // Plays the part of the panel closing, which hands the held list back. Both lists must be
      // gone afterwards, or a later close would show the same rewards again.
      RewardManager::onAfterItemEffect();
      EXPECT_EQ(requests(), *c.afterPanel);
      EXPECT_FALSE(RewardManager::rewardChkList || RewardManager::rewardChkSubList);
    }
    // Whatever is shown, the granted records are in their stores.
    if (const auto cards = a.data.getList<Card>("card_list")) {
      ASSERT_EQ(RewardManager::cardGetList.size(), cards->size());
      // Compares pointers: the store must hold the object from the answer, even where an owned
      // card was there before.
      for (const auto& card : *cards) EXPECT_EQ(CardData::get(card->card_id, true), card);
    } else {
      EXPECT_TRUE(RewardManager::cardGetList.empty());
    }
    if (auto p = a.data.get<Player>("player")) {
      // Holds for a level rise as well: the new player is stored at once, and just the popups
      // wait.
      EXPECT_EQ(PlayerData::get(), p);
    }
  }
}

TEST_F(RewardManagerTest, OtherStoresTakeTheirElementsThroughTheirSlots) {
  // Records the slots in the order they are called, so the order of the stores is checked along
  // with the calls.
  std::vector<std::string> taken;
  RewardHooks& h = RewardHooks::get();
  h.takeEquipList = [&](const BeanList& l) {
    taken.push_back("equip_list " + std::to_string(l.size()));
    // The equipment shown comes from what the slot returns, not from the bean in the answer.
    return List { rewardItem("Equip", 7, 1) };
  };
  h.takeGiftList = [&](const BeanList&) {
    taken.push_back("gift_list");
    // The amount shown is the second number minus the third: 5 - 2 = 3 for gift 4 and 1 - 1 = 0
    // for gift 6.
    return std::vector<GiftCount> { { 4, 5, 2 }, { 6, 1, 1 } };
  };
  h.takePlayerGacha = [&](const BeanPtr&) {
    taken.push_back("player_gacha");
    // The 30 comes out as Point:0:30 and the 2 as GachaPoint:2:2, while the two zeros leave no
    // entry.
    return std::optional<GachaPointGain>(GachaPointGain { 30, 0, 2, 0 });
  };
  recordPopups();
  auto stage = std::make_shared<PlayerEventStage>();
  stage->reward_event_point = 8;
  auto piece = std::make_shared<CardPiece>();
  piece->card_id = 1001;
  piece->amount = 6;
  // The gift list is empty, yet its slot is still called. Points and event points behave like
  // experience: they appear in the full list but not one by one.
  RewardManager::procRewardManager(Answer()
                                       .add("equip_list", BeanList { std::make_shared<Bean>() })
                                       .add("gift_list", BeanList {})
                                       .add("player_gacha", std::make_shared<Bean>())
                                       .add("player_eventStage", stage)
                                       .add("card_piece_list", BeanList { piece })
                                       // No owner fills it here: skipped.
                                       .add("equip", std::make_shared<Bean>())
                                       .data,
                                   1);
  EXPECT_EQ(taken, (std::vector<std::string> { "equip_list 1", "gift_list", "player_gacha" }));
  EXPECT_EQ(PlayerData::getPlayerEventStage<PlayerEventStage>(), stage);
  // A gift whose count did not change still counts as granted.
  EXPECT_EQ(requests(),
            (std::vector<std::string> {
                "rewardget 'Get' [Equip:7:1 Gift:4:3 Gift:6:0 GachaPoint:2:2 CardPiece:1001:6]",
                "reward [Point:0:30 EventPoint:0:8 Equip:7:1 Gift:4:3 Gift:6:0 GachaPoint:2:2 "
                "CardPiece:1001:6] none" }));
}

// With popups that take frames to open, the second request waits and opens
// on top: the list ends above the one-by-one popup.
TEST_F(RewardManagerTest, TheListEndsOnTopOfTheOneByOnePopup) {
  // Uses popups with a real opening instead of recordPopups(), since the waiting of the second
  // request is the point here.
  makeLayer(1);
  makePopup("rewardget", 1);
  makePopup("reward", 1);
  RewardManager::procRewardManager(Answer()
                                       .player(player(1,
                                                      [](Player& p) {
                                                        p.reward_exp = 1;
                                                        p.reward_silver = 2;
                                                        p.reward_cash = 3;
                                                      }))
                                       .data,
                                   1);
  // The first popup must still be opening when the call returns; otherwise the wait below would
  // prove nothing about the queue.
  EXPECT_TRUE(opening());
  // Both conditions are needed: a request can still sit in the delay queue when no popup is in the
  // middle of opening.
  ASSERT_TRUE(stepUntil([] { return !opening() && GameView::popupStackDelay.empty(); }));
  std::vector<std::string> keys;
  for (const auto& v : GameView::popupDataDict[1].stack) keys.push_back(v->key);
  EXPECT_EQ(keys, (std::vector<std::string> { "rewardget", "reward" }));
  EXPECT_TRUE(GameView::isTopPopup(1, "reward"));
}

TEST_F(RewardManagerTest, AnAnswerWithoutDataChangesNothing) {
  // A value other than the argument 1, so an assignment made before the check for data would be
  // noticed.
  RewardManager::effectType = 7;
  RewardManager::procRewardManager(std::nullopt, 1);
  EXPECT_EQ(RewardManager::effectType, 7);
  EXPECT_TRUE(soundprobe::played().empty());
}

}  // namespace
