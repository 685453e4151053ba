// The deck page on its registered children with the shipped slot template:
// the placement and swap rules, the deck summary lines, picking and
// placing by taps, the skill conditions of the PvP deck, the tab requests
// and the tutorial's refusals.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "campaign/MapData.h"
#include "card_ui/CardDiff.h"
#include "card_ui/DeploySlot.h"
#include "card_ui/Page_CardDeploy.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "cards/SkillModel.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiModule.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "tests/game/card_ui/CardPageTest.h"
#include "title/PrefabLoader.h"

namespace {

using Held = Page_CardDeploy::Held;

std::shared_ptr<V> constant(std::string key, std::string value) {
  auto v = std::make_shared<V>();
  v->key = std::move(key);
  v->value = std::move(value);
  return v;
}

class PageCardDeployTest : public cardtest::CardPageTest {
protected:
  void SetUp() override {
    CardPageTest::SetUp();
    L::dict = L::Dict { { "ID_PAGE_DEPLY_MSG_NODEPLOY_BONUS_NOTICE_DETAIL", "none" },
                        { "ID_PAGE_DEPLY_MSG_DEPLOY_BONUS_NOTICE_DETAIL", "+$0%" },
                        { "ID_PAGE_DEPLY_MSG_PREFIX_SLOT_EFFECT_NOTICE_DETAIL", "Slots" } };
    player = givePlayer();
    player->level = 30;
    std::vector<std::shared_ptr<SkillCondModel>> conds;
    for (int id = 1; id <= 4; ++id) {
      auto c = std::make_shared<SkillCondModel>();
      c->id = id;
      conds.push_back(c);
    }
    CardData::setSkillCondModel(conds);
  }
  void registerTypes() override {
    DeploySlot::registerType();
    CardDiff::registerType();
    Page_CardDeploy::registerType();
  }
  void resetStores() override {
    CardPageTest::resetStores();
    Value::reset();
  }
  // Rows of (id, army type or "" for a skill card, cost).
  void cards(const std::vector<std::tuple<int, std::string, int>>& rows) {
    std::vector<std::shared_ptr<CardModel>> models;
    std::vector<std::shared_ptr<ArmyModel>> armies;
    for (const auto& [id, army, cost] : rows) {
      auto m = std::make_shared<CardModel>();
      m->id = id;
      m->type = army.empty() ? "skill" : "army";
      m->cost = cost;
      m->grade = 1;
      models.push_back(m);
      if (!army.empty()) {
        auto a = std::make_shared<ArmyModel>();
        a->card_id = id;
        a->type = army;
        armies.push_back(a);
      }
    }
    CardData::setModel(models);
    CardData::setArmyModel(armies);
    for (const auto& [id, army, cost] : rows) {
      auto c = std::make_shared<Card>();
      c->card_id = id;
      c->grade = 1;
      c->level = 1;
      CardData::dict.set(id, c);
    }
  }
  void open() {
    page = makeInactive<Page_CardDeploy>("card_deploy");
    engine::Object* o = page->object();
    for (int i = 1; i <= Page_CardDeploy::kPlaces; ++i)
      page->DeployDec.emplace_back(engine::Object::create("place" + std::to_string(i), o));
    o->setActive(true);
  }
  DeploySlot* listed(int cardId) const {
    for (int k = 0; k < page->listSlotCount(); ++k)
      if (DeploySlot* s = page->listSlot(k); s && s->getCardInfo() == cardId) return s;
    return nullptr;
  }
  std::vector<std::shared_ptr<Response>> sentTo(const std::string& uri) const {
    std::vector<std::shared_ptr<Response>> out;
    for (const auto& e : Comm::httpExcuters)
      if (e->uri.find(uri) != std::string::npos) out.push_back(e);
    return out;
  }
  static std::string body(const std::shared_ptr<Response>& r) { return r->uri + "&" + r->postData.value_or(""); }
  // The deck string a placement sent, place by place.
  static std::vector<Deploy::Slot> restOf(const std::shared_ptr<Response>& r) {
    const std::string b = body(r);
    const auto at = b.find("rest=");
    std::string raw = at == std::string::npos ? std::string() : b.substr(at + 5, b.find('&', at) - at - 5);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '%' && i + 2 < raw.size()) {
        out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += raw[i];
      }
    }
    return Deploy::readSlots(out);
  }
  static std::pair<int, int> at(const std::vector<Deploy::Slot>& slots, int place) {
    const Deploy::Slot& s = slots[static_cast<std::size_t>(place - 1)];
    return { s.cardId, s.condId };
  }
  std::string text(const engine::Handle<engine::Text>& t) const { return t.get()->text(); }

  std::shared_ptr<Player> player;
  Page_CardDeploy* page { nullptr };
};

TEST_F(PageCardDeployTest, PlacesAndSwapsFollowTheSlotRules) {
  struct Case {
    bool skill;
    int from, target;
    Held holds;
    std::string refusal;
  };
  const Case cases[] = {
    { true, 0, 3, Held::none, "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ERROR" },
    { false, 0, 12, Held::none, "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR" },
    { false, 0, 6, Held::skill, "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR" },
    { true, 0, 5, Held::army, "" },
    { true, 0, 12, Held::none, "" },
    { false, 0, 5, Held::skill, "" },  // from the list: the skill card goes out
    { false, 2, 5, Held::skill, "ID_PAGE_DEPLOY_MSG_ALERT_DEPLOY_SKILL_ERROR" },
    { false, 11, 5, Held::skill, "" },  // the skill card moves back to 11
    { false, 2, 5, Held::army, "" },
    { true, 6, 5, Held::army, "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR" },
    { true, 6, 11, Held::skill, "" },
    { true, 5, 11, Held::army, "" },
  };
  for (const Case& c : cases)
    EXPECT_EQ(Page_CardDeploy::refusal(c.skill, c.from, c.target, c.holds), c.refusal)
        << (c.skill ? "skill" : "army") << " from " << c.from << " to " << c.target;
}

TEST_F(PageCardDeployTest, NormalDeckLineCountsCardsWithThePenalty) {
  struct Case {
    int placed, penalty;
    std::string bonus;
  };
  const Case cases[] = { { 6, 0, "(none)" }, { 7, 0, "(+15%)" }, { 12, 0, "(+100%)" },
                         { 6, 1, "(+15%)" }, { 11, 1, "(+100%)" } };
  for (const Case& c : cases) {
    resetStores();
    PlayerData::set(player, true);
    player->vip_deploy_penalty = c.penalty;
    std::vector<std::tuple<int, std::string, int>> rows;
    std::string list;
    for (int i = 0; i < 12; ++i) {
      rows.emplace_back(100 + i, "sword", 1);
      if (i > 0) list += ",";
      list += i < c.placed ? std::to_string(100 + i) + "|1" : "0|1";
    }
    cards(rows);
    deck(1, list);
    open();
    const std::string n = std::to_string(c.placed);
    EXPECT_EQ(text(page->textDetail), "Slots : " + n + "/12" + c.bonus) << c.placed << " " << c.penalty;
    EXPECT_EQ(text(page->textCostValue), "");
  }
}

TEST_F(PageCardDeployTest, PvpDeckShowsCostAgainstTheLevelCap) {
  Value::setValueModel({ constant("ValueMaxCostPvp", "20") });
  cards({ { 1, "sword", 4 }, { 2, "bow", 5 }, { 3, "bow", 7 } });
  deck(3, "1|1,2|1,0|1,9999|1");
  MapData::pvp_mode = 10;
  open();
  EXPECT_EQ(page->getCurTab(), 3);
  // A card the player does not own leaves its place empty and costs nothing.
  EXPECT_EQ(text(page->textCostValue), "9/30");
  EXPECT_EQ(page->place(4)->getCardInfoObj(), nullptr);
  EXPECT_EQ(text(page->textDetail), "");
  deck(3, "");
  page->DataUpdater();
  EXPECT_EQ(text(page->textCostValue), "0/30");
  MapData::pvp_mode = 0;
}

TEST_F(PageCardDeployTest, PickingAndPlacing) {
  cards({ { 1, "sword", 1 }, { 2, "bow", 1 }, { 3, "magic", 1 }, { 9, "", 2 } });
  deck(1, "1|1,2|1,0|1,0|1,9|1");
  open();
  // The list holds the cards the deck lacks.
  ASSERT_NE(listed(3), nullptr);
  EXPECT_TRUE(listed(3)->object()->activeSelf());
  EXPECT_FALSE(listed(1)->object()->activeSelf());
  EXPECT_EQ(page->deckCardIds(), (std::vector<int> { 1, 2, 9 }));

  // An empty place outside pick state does nothing.
  page->tapSlot(page->place(3));
  EXPECT_FALSE(page->inPickState());

  // A list card onto an empty place is sent at once.
  page->tapSlot(listed(3));
  ASSERT_TRUE(page->inPickState());
  page->tapSlot(page->place(3));
  auto sent = sentTo("player/doDeploy");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(at(restOf(sent[0]), 3), std::make_pair(3, 1)) << body(sent[0]);
  EXPECT_FALSE(page->inPickState());

  // An army card from place 2 onto the skill card on 5 is refused and the
  // page stays in pick state; from the list it takes the place after a
  // change mark and a second tap.
  page->tapSlot(page->place(2));
  page->tapSlot(page->place(5));
  EXPECT_TRUE(page->inPickState());
  EXPECT_EQ(sentTo("player/doDeploy").size(), 1u);
  page->tapSlot(page->place(2));  // its own place: back to browsing
  EXPECT_FALSE(page->inPickState());
  page->tapSlot(listed(3));
  page->tapSlot(page->place(5));
  EXPECT_EQ(page->pendingTarget(), page->place(5));
  EXPECT_EQ(sentTo("player/doDeploy").size(), 1u);
  page->tapSlot(page->place(5));
  sent = sentTo("player/doDeploy");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(at(restOf(sent[1]), 5), std::make_pair(3, 1)) << body(sent[1]);

  // A skill card onto an army place is refused.
  page->tapSlot(page->place(5));
  page->tapSlot(page->place(1));
  EXPECT_EQ(sentTo("player/doDeploy").size(), 2u);
  EXPECT_TRUE(page->inPickState());
}

TEST_F(PageCardDeployTest, PvpSkillCardsTakeTheNextFreeCondition) {
  cards({ { 1, "sword", 1 }, { 7, "", 1 }, { 8, "", 1 }, { 9, "", 1 } });
  deck(3, "1|1,0|1,0|1,0|1,7|1,8|2,0|1,0|1,0|1,0|1,0|1,0|1");
  MapData::pvp_mode = 10;
  open();
  EXPECT_EQ(page->skillCondIds(), (std::vector<int> { 1, 2 }));
  // A skill card in the PvP deck can be neither picked nor replaced.
  page->tapSlot(page->place(5));
  EXPECT_FALSE(page->inPickState());
  page->tapSlot(listed(9));
  page->tapSlot(page->place(5));
  EXPECT_TRUE(sentTo("player/doDeploy").empty());
  page->tapSlot(page->place(11));
  auto sent = sentTo("player/doDeploy");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(at(restOf(sent[0]), 11), std::make_pair(9, 3)) << body(sent[0]);

  // After releasing the whole deck the conditions start from 1 again.
  page->releaseAll();
  EXPECT_EQ(sentTo("card/doReleaseAll").size(), 1u);
  page->tapSlot(listed(9));
  page->tapSlot(page->place(12));
  sent = sentTo("player/doDeploy");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(at(restOf(sent[1]), 12), std::make_pair(9, 1)) << body(sent[1]);
  MapData::pvp_mode = 0;
}

// The PvP page's card button opens the page with pvp_mode 10 and
// prev_page_key "battle": the PvP deck is drawn without a request, and the
// close goes back to that page with the mode cleared.
TEST_F(PageCardDeployTest, OpenedFromThePvpPageShowsThePvpDeckAndGoesBack) {
  Value::setValueModel({ constant("ValueMaxCostPvp", "20") });
  cards({ { 1, "sword", 4 }, { 7, "", 2 } });
  deck(1, "1|1");
  deck(3, "0|1,0|1,0|1,0|1,7|2");
  engine::Object* battle = engine::Object::create("battle");
  GameView::registerPage(battle, "battle", 0);
  MapData::pvp_mode = 10;
  MapData::prev_page_key = "battle";
  open();
  EXPECT_EQ(page->getCurTab(), 3);
  EXPECT_TRUE(page->objPvpView->activeSelf());
  EXPECT_FALSE(page->objCommonView->activeSelf());
  EXPECT_EQ(text(page->textCostValue), "2/30");
  EXPECT_EQ(page->skillCondIds(), (std::vector<int> { 2 }));
  EXPECT_TRUE(listed(1)->object()->activeSelf());
  EXPECT_TRUE(Comm::httpExcuters.empty());
  page->onClose();
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("battle"));
  EXPECT_TRUE(battle->activeSelf());
  EXPECT_EQ(MapData::pvp_mode, 0);
}

TEST_F(PageCardDeployTest, TabsFiltersAndTheTutorial) {
  cards({ { 1, "sword", 1 }, { 2, "bow", 1 }, { 9, "", 1 } });
  deck(1, "");
  open();
  // Showing the page sends nothing; the tab shown sends its change again.
  EXPECT_TRUE(sentTo("player/ChangeDeck").empty());
  page->BuildDeck(0);
  EXPECT_EQ(sentTo("player/ChangeDeck").size(), 1u);
  page->BuildDeck(2);
  EXPECT_EQ(sentTo("player/ChangeDeck").size(), 1u);
  EXPECT_EQ(page->getCurTab(), 3);

  page->onClickSortTab(2);  // bow
  EXPECT_FALSE(listed(1)->object()->activeSelf());
  EXPECT_TRUE(listed(2)->object()->activeSelf());
  page->onClickSortTab(7);  // skill cards
  EXPECT_TRUE(listed(9)->object()->activeSelf());
  EXPECT_FALSE(listed(2)->object()->activeSelf());

  player->tutorial = 0;
  page->BuildDeck(1);
  EXPECT_EQ(page->getCurTab(), 3);
  EXPECT_EQ(sentTo("player/ChangeDeck").size(), 1u);
  page->onClickSortTab(0);
  EXPECT_EQ(page->getSortTab(), 7);
  const auto before = Comm::httpExcuters.size();
  page->onClickReleaseAll();
  EXPECT_EQ(Comm::httpExcuters.size(), before);
}

}  // namespace
