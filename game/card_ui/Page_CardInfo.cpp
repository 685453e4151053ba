/*
 * Shows the owned cards of one type as a scrolling grid of tiles with a count, a description and
 * tutorial marks. onEnable looks up the scene parts, listens to the stores and calls Build; tab
 * clicks and store notices call Build again. Build reuses tiles by position and makes new ones
 * when the list outgrows them. The player leaves through the shared leavePage or over to the deck
 * page.
 */
#include "card_ui/Page_CardInfo.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "campaign/Quest2.h"
#include "card_ui/CardPages.h"
#include "card_ui/Page_CardDeploy.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "synthesis/ArmyInfoSlot.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

// folder is the name of the tab's object in the scene and has to match it letter for letter; name
// and detail are text keys for tr.
struct Tab {
  const char* folder;
  const char* name;
  const char* detail;
};

// Tabs 1-8: all, the six army types, the skill cards. The first tab's name
// is written as it stands.
constexpr std::array<Tab, Page_CardInfo::kTabs> kTabTable { {
    { "버튼_모두", "", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_ALL" },
    { "버튼_보병", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_SWORD", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_SWORD" },
    { "버튼_궁병", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_BOW", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_BOW" },
    { "버튼_전술병", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_MAGIC", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_MAGIC" },
    { "버튼_방패병", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_SHIELD", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_SHIELD" },
    { "버튼_기병", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_HORSE", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_HORSE" },
    { "버튼_정란병", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_CAR", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_CAR" },
    { "버튼_책략", "ID_PAGE_CARD_INFO_MSG_TYPE_NAME_SKILL", "ID_PAGE_CARD_INFO_MSG_TYPE_DETAIL_SKILL" },
} };

using cardpages::inTutorial;
using cardpages::mainQuest;
using cardpages::tr;

// A missing object is logged and gives an empty handle, so the page still opens without that part.
// An object that lacks the component also gives an empty handle, but no log line.
template <class C>
engine::Handle<C> part(engine::Object* root, const std::string& path) {
  engine::Object* o = root->tryFind(path);
  if (!o) Log::w("card list page: no \"", path, "\"");
  return engine::Handle<C>(o ? o->getComponent<C>() : nullptr);
}

engine::ObjectHandle obj(engine::Object* root, const std::string& path) {
  engine::Object* o = root->tryFind(path);
  if (!o) Log::w("card list page: no \"", path, "\"");
  return engine::ObjectHandle(o);
}

}  // namespace

void Page_CardInfo::registerType() {
  engine::ComponentRegistry::add<Page_CardInfo>("Page_CardInfo");
  using P = Page_CardInfo;
  engine::UiActions::add<P>("onClickTab", &P::onClickTab);
  engine::UiActions::add<P>("onClickDeployl", &P::onClickDeployl);
  engine::UiActions::add<P>("onClose", &P::onClose);
}

// The lookups run once per page. Build calls this as well, so it may come first without finding
// empty handles.
void Page_CardInfo::init() {
  if (isSet) return;
  isSet = true;
  engine::Object* root = object();
  scroll = part<engine::ScrollRect>(root, "스크롤");
  listParent = obj(root, "스크롤/마스크/내용");
  topSilver = obj(root, "상단/실버/TopSilver");
  topCash = obj(root, "상단/캐시/TopCash");
  textType = part<engine::Text>(root, "우측설명/text_type");
  textCount = part<engine::Text>(root, "우측설명/text_count");
  textDetail = part<engine::Text>(root, "우측설명/text_detail");
  deployLabel = part<engine::Text>(root, "우측설명/btn_deploy/name");
  emptyMark = obj(root, "빈칸");
  tutoLevel = obj(root, "튜토리얼/tuto_level");
  tutoBack = obj(root, "튜토리얼/tuto_back");
  tutoDeploy = obj(root, "튜토리얼/tuto_deploy");
  tutoReinforce = obj(root, "튜토리얼/tuto_reinforce");
  tutoLevelArr = obj(root, "튜토리얼/tuto_level_arr");
  // These maps are keyed from 0 while curTab counts from 1: key 1 belongs to tab 2, which is why
  // Build compares with curTab - 1.
  for (int k = 0; k < kTabs; ++k) {
    const std::string base = std::string("탭버튼영역/레이아웃/") + kTabTable[static_cast<std::size_t>(k)].folder;
    tabButtonDic[k] = part<engine::Button>(root, base + "/btn_normal");
    tabSelectDic[k] = obj(root, base + "/img_select");
  }
}

// Tiles are keyed from 1, unlike the list slots of the deck page. Null means that Build has to
// make the tile.
ArmyInfoSlot* Page_CardInfo::tile(int k) const {
  auto it = curCardListDic.find(k);
  return it == curCardListDic.end() ? nullptr : it->second.get();
}

// Every show starts at tab 1; a store notice calls Build directly and so keeps the tab the player
// is on.
void Page_CardInfo::onEnable() {
  init();
  curTab = 1;
  m_stores.listen(engine::Delegate<void()>::bind(this, &Page_CardInfo::Build),
                  engine::Delegate<void()>::bind(this, &Page_CardInfo::BuildTop));
  Build();
  // The tiles have asked for their pictures: the page cover may close once they came.
  TextureLoader::loadComplete();
}

void Page_CardInfo::onDisable() {
  m_stores.stop();
}

void Page_CardInfo::BuildTop() {
  cardpages::buildCurrency(topCash, topSilver);
}

// Redraws the whole page for curTab. Marks and tiles are switched off first and then turned on as
// needed, so nothing from the tab before remains.
void Page_CardInfo::Build() {
  init();
  engine::setActive(emptyMark, false);
  CardData::chkMakeDeployMap();
  for (const auto* h : { &tutoLevel, &tutoBack, &tutoDeploy, &tutoReinforce, &tutoLevelArr })
    engine::setActive(*h, false);
  engine::setText(deployLabel, tr("ID_PAGE_CARD_INFO_MSG_DEPLOY_LINK_NOTICE"));
  BuildTop();

  // Clamped before it indexes kTabTable, which has entries 0 to kTabs - 1.
  curTab = std::clamp(curTab, 1, kTabs);
  for (auto& [k, h] : tabSelectDic) engine::setActive(h, k == curTab - 1);
  const Tab& tab = kTabTable[static_cast<std::size_t>(curTab - 1)];
  engine::setText(textType, curTab == 1 ? std::string("All:") : tr(tab.name));
  engine::setText(textDetail, tr(tab.detail));

  const int total = CardData::getTotalCountCard();
  // Tiles are hidden, not destroyed: going from 10 cards to 4 leaves tiles 5 to 10 hidden, ready
  // for a longer list.
  for (auto& [k, h] : curCardListDic)
    if (ArmyInfoSlot* t = h.get()) {
      t->object()->setActive(false);
      t->Clear(true);
    }
  slotCount = 0;
  auto cards = CardData::getCardListByType(curTab);
  if (cards.empty()) {
    engine::setText(textCount, "0/" + std::to_string(total));
    engine::setActive(emptyMark, true);
    return;
  }
  cardpages::sortByGradeLevelName(cards);
  engine::Object* parent = listParent.get();
  for (const auto& card : cards) {
    if (!card) continue;
    // slotCount grows only after a tile is filled, so skipped null cards leave no gap and the
    // count shown equals the tiles shown.
    const int k = slotCount + 1;
    ArmyInfoSlot* t = tile(k);
    if (!t) {
      engine::Object* o = PrefabLoader::getPrefabUi("army_slot", parent, -1);
      t = o ? o->getComponent<ArmyInfoSlot>() : nullptr;
      if (!t) {
        Log::e("card list page: no card tile template");
        break;
      }
      // The tile is drawn at half size in its grid cell.
      o->setLocalScale({ 0.5f, 0.5f, 1.f });
      t->Init();
      curCardListDic[k] = t;
    }
    t->object()->setActive(true);
    t->Clear(true);
    t->Build(card->card_id, 0);
    ++slotCount;
  }
  engine::setText(textCount, std::to_string(slotCount) + "/" + std::to_string(total));
  if (engine::ScrollRect* s = scroll.get()) s->setVerticalNormalizedPosition(1.f);
  if (engine::Object* o = listParent.get()) {
    // Rounds up to whole rows: kPerRow cards make one row, one card more makes two. The zero case
    // is separate, as the formula would give one row for it.
    const int rows = slotCount == 0 ? 0 : (slotCount - 1) / kPerRow + 1;
    o->setSizeDelta({ o->sizeDelta().x, kRowHeight * static_cast<float>(rows) });
  }
  if (!inTutorial()) return;
  const auto quest = mainQuest();
  if (!quest) return;
  // Only a quest in state 1 with one of these three conditions has its own mark; any other
  // tutorial quest points the player back.
  if (quest->state == 1 && quest->cond == "reach_card_level") {
    engine::setActive(tutoLevel, true);
    engine::setActive(tutoLevelArr, true);
  } else if (quest->state == 1 && quest->cond == "reach_deploy") {
    engine::setActive(tutoDeploy, true);
  } else if (quest->state == 1 && quest->cond == "do_card_reinforceup") {
    engine::setActive(tutoReinforce, true);
  } else {
    engine::setActive(tutoBack, true);
  }
}

// Tabs count from 1 here. In the tutorial a click is ignored without sound or notice.
void Page_CardInfo::onClickTab(int tabNum) {
  if (inTutorial()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  curTab = std::clamp(tabNum, 1, kTabs);
  Build();
}

// The argument is not used; update passes 0. In the tutorial the way to the deck page is closed
// while the quest waits for a card level or a reinforcement.
void Page_CardInfo::onClickDeployl(int) {
  if (inTutorial()) {
    const auto quest = mainQuest();
    if (quest && quest->state == 1 &&
        (quest->cond == "reach_card_level" || quest->cond == "do_card_reinforceup"))
      return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPage("card_deploy", true);
}

void Page_CardInfo::onClose() {
  Page_CardDeploy::leavePage();
}

void Page_CardInfo::update() {
  if (!engine::Input::current().keyWentUp(engine::Key::A)) return;
  if (GameView::getPopupCount() != 0 || !Game::keyPush) return;
  // The deck page reads the same key and flag, so the flag is cleared before the switch; otherwise
  // one key release could lead straight back here. Under an open popup the flag stays untouched.
  Game::keyPush = false;
  onClickDeployl(0);
}
