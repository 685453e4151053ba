/*
 * Runs a page that switches between two views, a list of stage rows and the start view of one
 * stage. Enabling the page reads the chapter id, then picks the view from one-shot flags left by
 * an earlier visit or another page. A click on a row stores the stage index and rebuilds the start
 * view, which also keeps the stage and its rewards for the later click handlers. Starting a battle
 * first fetches the quest list, then copies the stage into the static battle and dialogue state
 * before the battle request goes out.
 */
#include "campaign/Page_EventStage.h"

#include <any>
#include <string>

#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "campaign/EventStageSlot.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/QuestLogic2.h"
#include "campaign/StageScreenHooks.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Page.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// A key without a text gives an empty string, so callers need no check of their own.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

void requestInto(const std::string& folder, const std::string& key, const char* ext,
                 engine::RawImage* target) {
  // The target is tested before reqCount changes, so an unset scene field adds neither a count nor
  // a request.
  if (!target) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(folder, key, ImageLoader::procImgMain, LoadTarget(target), ext);
}

}  // namespace

// The strings are the names under which the scene refers to fields and actions, so renaming one
// here means changing the scene as well.
void Page_EventStage::registerType() {
  using E = Page_EventStage;
  engine::ComponentRegistry::add<E>("Page_EventStage")
      .field("txt_top_name", &E::txt_top_name)
      .field("cashPanel", &E::cashPanel)
      .field("apPanel", &E::apPanel)
      .field("silverPanel", &E::silverPanel)
      .field("go_slot_eventStage", &E::go_slot_eventStage)
      .field("tr_parent_scroll", &E::tr_parent_scroll)
      .field("go_scroll_view", &E::go_scroll_view)
      .field("go_start_view", &E::go_start_view)
      .field("txt_section_title", &E::txt_section_title)
      .field("txt_clear", &E::txt_clear)
      .field("txt_stage_title", &E::txt_stage_title)
      .field("arr_slot_mon", &E::arr_slot_mon)
      .field("arr_mon_sg", &E::arr_mon_sg)
      .field("arr_mon_bg_level", &E::arr_mon_bg_level)
      .field("arr_mon_level", &E::arr_mon_level)
      .field("img_first_reward", &E::img_first_reward)
      .field("img_display_reward", &E::img_display_reward)
      .field("objcurDeck", &E::objcurDeck)
      .field("txt_use_ap", &E::txt_use_ap)
      .field("txt_first_reward_desc", &E::txt_first_reward_desc)
      .field("txt_reward_desc", &E::txt_reward_desc)
      .field("cover_first_reward", &E::cover_first_reward)
      .field("ri_card_reward", &E::ri_card_reward)
      .field("ri_army_grade_stars", &E::ri_army_grade_stars)
      .field("ri_army_type", &E::ri_army_type);
  engine::UiActions::add<E>("onClickBack", &E::onClickBack);
  engine::UiActions::add<E>("onClickScenario", &E::onClickScenario);
  engine::UiActions::add<E>("onClickEventQuest", &E::onClickEventQuest);
  engine::UiActions::add<E>("onClickDeckNum", &E::onClickDeckNum);
  engine::UiActions::add<E>("onClickDeploy", &E::onClickDeploy);
  engine::UiActions::add<E>("onClickShop", &E::onClickShop);
  engine::UiActions::add<E>("onClickRewardInfo", &E::onClickRewardInfo);
  engine::UiActions::add<E>("onClickDefence", &E::onClickDefence);
}

void Page_EventStage::awake() {
  // Page gets the back handler as its escape callback, so escape in the start view returns to the
  // list before it leaves the page.
  if (Page* page = object()->getComponent<Page>()) page->callbackEscape = [this] { onClickBack(); };
}

// The flag turns a repeated call into a no-op, so one page never registers its two listeners twice
// and never removes listeners it did not add.
void Page_EventStage::subscribe(bool on) {
  if (on == m_subscribed) return;
  m_subscribed = on;
  using D = engine::Delegate<void()>;
  const D top = D::bind(this, &Page_EventStage::buildTop);
  const D deck = D::bind(this, &Page_EventStage::SetDeckNum);
  if (on) {
    PlayerData::onCallBack.add(top);
    CardData::updater.add(deck);
  } else {
    PlayerData::onCallBack.remove(top);
    CardData::updater.remove(deck);
  }
}

// initPage must come before either view is built, because both look up their stages by the chapter
// id it sets. A request left in MapData wins over the page's own wish to reopen its start view,
// and the list is the fallback.
void Page_EventStage::onEnable() {
  // Takes back the mark that onClickShop sets on the way to the shop.
  if (const auto& shop = StageScreenHooks::get().setShopFromEventStage) shop(false);
  subscribe(true);
  buildTop();
  initPage();
  if (MapData::open_next_eventStage) {
    // Cleared before use so that the next enable does not jump to this stage again.
    MapData::open_next_eventStage = false;
    cur_stage_idx = MapData::view_event_stage_idx;
    buildStartView();
  } else if (open_start_view) {
    // Set by setPrevSet when the player left for the troop page; the stage index saved there
    // brings back the same start view.
    open_start_view = false;
    cur_stage_idx = prev_stage_idx;
    buildStartView();
  } else {
    build();
  }
  // The page only reads this key, so the popup opens on each enable for as long as the value is 0.
  if (engine::KeyValueStore::current().getInt(kScenarioKey) == 0)
    GameView::loadPopup("event_scenario", std::nullopt);
  // Comes last, after the chosen view has issued its texture requests.
  TextureLoader::loadComplete();
}

// Ends the panels that still exist and drops the listeners, so a disabled page no longer redraws
// on player or card changes.
void Page_EventStage::onDisable() {
  if (const auto& end = StageScreenHooks::get().panelEnd)
    for (const auto* panel : { &cashPanel, &apPanel, &silverPanel })
      if (engine::Object* o = panel->get()) end(o);
  subscribe(false);
}

// Runs on enable and again on each player data notice. A panel is built only when both its hook
// and its scene object are present, so either may be left out.
void Page_EventStage::buildTop() {
  auto player = PlayerData::get();
  if (!player) return;
  const StageScreenHooks& h = StageScreenHooks::get();
  if (h.cashPanelBuild && cashPanel) h.cashPanelBuild(cashPanel.get(), player->cash);
  if (h.apPanelBuild && apPanel) h.apPanelBuild(apPanel.get());
  if (h.silverPanelBuild && silverPanel) h.silverPanelBuild(silverPanel.get(), player->silver);
}

void Page_EventStage::initPage() {
  cur_section_id = Value::getValueInt("ValueEventSectionId");
  engine::setText(txt_top_name, Value::getValueString("ValueEventDefenceTopName"));
}

// Rows are hidden, not destroyed; build shows them again by stage index.
void Page_EventStage::hideSlot() {
  for (auto& [idx, row] : dic_slot_eventStage) engine::setActive(row, false);
}

// Hides all rows first, then shows one for each stage of the current chapter, so rows left from a
// different stage list stay hidden.
void Page_EventStage::build() {
  engine::setActive(go_scroll_view, true);
  engine::setActive(go_start_view, false);
  hideSlot();
  for (const auto& stage : MapData::getEventStageList(cur_section_id)) {
    // Indexing the map adds an empty handle for a stage not seen before. That leads to the branch
    // below, which clones the template and stores the clone for the next build.
    engine::Object* row = dic_slot_eventStage[stage->idx].get();
    if (row) {
      row->setActive(true);
    } else if (engine::Object* tpl = go_slot_eventStage.get()) {
      row = engine::Object::instantiate(*tpl, tr_parent_scroll.get());
      row->setActive(true);
      dic_slot_eventStage[stage->idx] = row;
    }
    // The row gets a fresh callback on every build and reports its own index, which becomes the
    // current stage in onClickStageSlot.
    if (EventStageSlot* slot = row ? row->getComponent<EventStageSlot>() : nullptr)
      slot->build(stage->section_id, stage->idx, [this](int idx) { onClickStageSlot(idx); });
  }
  cur_section = MapData::getSectionModel(cur_section_id);
  engine::setText(txt_section_title, cur_section ? cur_section->GetName() : std::string());
  // The text takes two arguments, cleared stages and all stages: 3 cleared out of 10 passes "3"
  // and "10".
  engine::setText(txt_clear, L::get("ID_PAGE_EVENT_STAGE_MSG_TXT_CLEAR",
                                    { std::to_string(EventStageSlot::clearTotal(cur_section_id)),
                                      std::to_string(MapData::getStageCount(cur_section_id)) })
                                 .value_or(std::string()));
}

// Level texts are left alone, since buildStartView rewrites them for the slots it uses.
void Page_EventStage::hideSpine() {
  for (const auto& slot : arr_slot_mon) engine::setActive(slot, false);
  for (const auto& badge : arr_mon_bg_level) engine::setActive(badge, false);
}

// Expects cur_section_id and cur_stage_idx to be set already; the callers only change the index
// and then call this. It also refreshes cur_stage, which the battle start reads later.
void Page_EventStage::buildStartView() {
  engine::setActive(go_scroll_view, false);
  engine::setActive(go_start_view, true);
  cur_section = MapData::getSectionModel(cur_section_id);
  cur_stage = MapData::getStageModel(1, cur_section_id, cur_stage_idx);
  const StageModel* stage = cur_stage.get();
  engine::setText(txt_stage_title, stage ? stage->GetName() : std::string());
  // Done before the early return, so an unknown stage does not keep showing the enemies of the one
  // viewed before.
  hideSpine();
  if (!stage) return;

  // Enemies beyond the scene's slots are not shown.
  const std::vector<MonsterInfo> enemies = MonsterInfo::parseList(stage->monster);
  // The slot array sets the limit. The skeleton, badge and level arrays may be shorter, so each is
  // checked on its own: with 5 enemies and 3 slots the loop ends after the third.
  for (std::size_t i = 0; i < enemies.size() && i < arr_slot_mon.size(); ++i) {
    engine::setActive(arr_slot_mon[i], true);
    const MonsterInfo& enemy = enemies[i];
    if (i < arr_mon_sg.size())
      if (engine::SkeletonGraphic* view = arr_mon_sg[i].get()) {
        view->setStartingAnimation("idle");
        view->setStartingLoop(true);
        // An enemy without a card row still gets its slot, badge and level; only the skeleton
        // request is left out.
        if (auto card = CardData::getModel(enemy.cardId))
          TextureLoader::requestDSpineObject("ArmyBase", card->image, ImageLoader::procArmySpineUI,
                                             LoadTarget(view));
        view->initialize();
      }
    if (i < arr_mon_bg_level.size()) engine::setActive(arr_mon_bg_level[i], true);
    if (i < arr_mon_level.size())
      engine::setText(arr_mon_level[i], "LV " + std::to_string(enemy.level));
  }
  // The deck marks are set here too, because CardData::updater only reports later changes.
  SetDeckNum();
  engine::setText(txt_use_ap, std::to_string(stage->use_ap));

  // Emptied first so that onClickRewardInfo(1) cannot open the reward of the stage viewed before.
  cur_slot_first_reward.reset();
  if (!stage->first_reward.empty()) {
    engine::setEnabled(img_first_reward, true);
    const RewardItem reward { std::string_view(stage->first_reward) };
    cur_slot_first_reward = reward;
    // A card reward uses img_first_reward as its grade background and draws the card on
    // ri_card_reward. Any other reward is drawn on img_first_reward itself.
    if (reward.type == "Card") {
      if (auto card = CardData::getModel(reward.id)) {
        requestInto("CardGradeBG", std::to_string(card->grade), "jpg", img_first_reward.get());
        requestInto("CardGradeBG", "icon_job_" + std::to_string(card->getArmyType()), "png",
                    ri_army_type.get());
        for (std::size_t j = 0; j < ri_army_grade_stars.size(); ++j) {
          engine::RawImage* star = ri_army_grade_stars[j].get();
          if (!star) continue;
          requestInto("CardGradeBG", "icon_star_simple_" + std::to_string(card->grade), "png",
                      star);
          // Star positions count from 1 while j counts from 0: grade 3 with five images leaves j 0
          // to 2 on and switches 3 and 4 off.
          star->object()->setActive(card->grade >= static_cast<int>(j) + 1);
        }
      }
      reward.setRewardImageNoText(reward, ri_card_reward.get());
    } else {
      reward.setRewardImageNoText(reward, img_first_reward.get());
    }
    engine::setText(txt_first_reward_desc,
                    reward.getName() + "\nx" + std::to_string(reward.amount));
    // Stages are cleared in order, so the number cleared tells whether this one is done: with 3
    // cleared, stage 3 is covered and stage 4 is not.
    engine::setActive(cover_first_reward,
                      EventStageSlot::clearTotal(cur_section_id) >= cur_stage_idx);
  } else {
    engine::setEnabled(img_first_reward, false);
  }

  engine::setText(txt_reward_desc, "");
  // With no advertised reward this stays empty, and a click on it does nothing.
  cur_slot_reward.reset();
  // There is one display place, so each entry overwrites the one before; the text and the reward
  // kept for the click are those of the last non-null entry.
  for (const auto& shown : stage->displayRewardList) {
    if (!shown) continue;
    cur_slot_reward = *shown;
    shown->setRewardImageNoText(*shown, img_display_reward.get());
    engine::setText(txt_reward_desc, shown->getName() + "\nx" + std::to_string(shown->amount));
  }
}

// Deck numbers start at 1, so deck 2 lights index 1. Without a player the number is 0, which
// matches no mark and switches all of them off.
void Page_EventStage::SetDeckNum() {
  auto player = PlayerData::get();
  const int deck = player ? player->deck : 0;
  for (std::size_t i = 0; i < objcurDeck.size(); ++i)
    engine::setActive(objcurDeck[i], static_cast<int>(i) + 1 == deck);
}

void Page_EventStage::onClickStageSlot(int stageIdx) {
  cur_stage_idx = stageIdx;
  buildStartView();
}

// Goes back one level at a time: from an open start view to the list, and from the list to the
// "stage" page.
void Page_EventStage::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (engine::Object* start = go_start_view.get(); start && start->activeSelf()) {
    build();
    return;
  }
  GameView::loadPage("stage", true);
}

void Page_EventStage::onClickScenario() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopup("event_scenario", std::nullopt);
}

void Page_EventStage::onClickEventQuest() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopup("event_defence_quest", std::nullopt);
}

// Asks for a change only when the deck differs. The marks are not touched here; SetDeckNum redraws
// them when CardData::updater fires.
void Page_EventStage::onClickDeckNum(int deck) {
  auto player = PlayerData::get();
  if (player && deck != player->deck) CardLogic::doChangeDeck(deck);
}

void Page_EventStage::onClickDeploy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  // Without player data, or with tutorial below 1, the click ends in a notice and no return state
  // is saved.
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST"));
    return;
  }
  // Must precede the page change, as the next onEnable relies on the saved state to reopen this
  // stage.
  setPrevSet();
  GameView::loadPage("card_troop", true);
}

// Copies the index because cur_stage_idx can be overwritten before the page is shown again;
// onEnable uses the copy once.
void Page_EventStage::setPrevSet() {
  open_start_view = true;
  prev_stage_idx = cur_stage_idx;
  MapData::prev_page_key = "event_stage";
}

void Page_EventStage::onClickShop() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (const auto& shop = StageScreenHooks::get().setShopFromEventStage) shop(true);
  GameView::loadPage("shop", true);
}

void Page_EventStage::onClickRewardInfo(int idx) {
  // The nullopt branch makes the whole conditional a temporary optional, kept alive by the const
  // reference. So reward is a copy and not a link to the member; an index other than 1 or 2 gives
  // an empty one.
  const std::optional<RewardItem>& reward = idx == 1   ? cur_slot_first_reward
                                            : idx == 2 ? cur_slot_reward
                                                       : std::nullopt;
  if (!reward) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (reward->type != "Card") {
    GameView::loadPopup("item_info", GameView::Args { *reward });
    return;
  }
  // The popup takes a Card, so one is made up from the reward's id alone, at level 1, without
  // looking at the player's own cards.
  auto card = std::make_shared<Card>();
  card->card_id = reward->id;
  card->level = 1;
  card->link = 100;
  auto model = CardData::getModel(reward->id);
  // Only a model of type "army" opens "CardInfo"; a card missing from the table goes to
  // "artifice_info" like the other types.
  GameView::loadPopup(model && model->type == "army" ? "CardInfo" : "artifice_info",
                      GameView::Args { card, 1 });
}

void Page_EventStage::onClickDefence() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || !cur_stage) return;
  // The story condition applies only once tutorial is above 0, so a player still at 0 passes
  // without it.
  if (player->tutorial > 0 && !CardData::isAbleStory(4)) {
    GameView::loadNotice(text("ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR"));
    return;
  }
  // The reply may arrive after the page is gone. The handle then gives null and the call is
  // skipped, where a captured this would dangle.
  engine::Handle<Page_EventStage> self(this);
  QuestLogic2::doGetQuest2List([self] {
    if (Page_EventStage* page = self.get()) page->loadedClickDefence();
  });
}

// Runs when the quest list has arrived, so player and stage are checked again. It uses the stage
// current at that moment, not one saved at the click.
void Page_EventStage::loadedClickDefence() {
  auto player = PlayerData::get();
  const StageModel* stage = cur_stage.get();
  if (!player || !stage) return;
  InterDialogue::playerName = player->name;
  InterDialogue::textName = stage->story;
  InterDialogue::textName2 = stage->story2;
  InterDefence::onDefence = true;
  InterDefence::sectionId = cur_section_id;
  // A chapter without its master row still starts the battle, with index 0.
  InterDefence::sectionIdx = cur_section ? cur_section->idx : 0;
  InterDefence::stageType = stage->type;
  InterDefence::defenceType = stage->defence_type;
  InterDefence::stageIdx = cur_stage_idx;
  // Set together with the values above before defenceStart, so that a retry mark from an earlier
  // battle does not carry over into this one.
  DefenceLogic::isRetry = false;
  DefenceLogic::defenceStart(1, 0, 1);
}
