/*
 * Fills the draw page with one slot per offer and turns taps into draw requests.
 * Page_Gacha::updateList sorts the rows from GachaData, gives each ordinary row a reused
 * GachaListItem through setData and Build, then hangs rows that name another row in add_id on that
 * row's slot through Build2. A tap goes to GachaLogic::gacha with a row id, for multi-draws after
 * a confirmation popup. The page registers callbacks with GachaData, which collect drawn cards in
 * gachaCardList and start the draw scene. The free-draw countdowns are shared timers in GachaData,
 * and the slots only listen to them.
 */
#include "shop/Page_Gacha.h"

#include <algorithm>
#include <cstdio>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "purchase/Vip.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "shop/Gacha.h"
#include "shop/GachaData.h"
#include "shop/GachaLogic.h"
#include "shop/GachaUi.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kAlertTitle = "ID_COMMON_GACHA_MSG_ALERT_TITLE_TEN_GACHA";
constexpr const char* kAlertText = "ID_COMMON_GACHA_MSG_ALERT_TEN_GACHA";

// Switches the widget's whole object, so its children appear and vanish with it; an unset handle
// is skipped.
template <class W>
void showWidget(const engine::Handle<W>& w, bool on) {
  if (W* p = w.get()) p->object()->setActive(on);
}

// Switches only the component and leaves its object active. The price text and cost icons sit
// under btnGacha, so enabling one shows nothing while showWidget keeps that button hidden.
template <class W>
void enable(const engine::Handle<W>& w, bool on) {
  if (W* p = w.get()) p->setEnabled(on);
}

void show(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

// A quest code below 1 means there is no main quest and gives null, so callers must test the
// result.
std::shared_ptr<Quest2> mainQuest() {
  return Quest2Data::mainQuestQcode >= 1 ? Quest2Data::getQuest2(Quest2Data::mainQuestQcode)
                                         : nullptr;
}

// A player who is not loaded yet counts as being in the tutorial, as does a tutorial value of zero
// or less.
bool inTutorial() {
  const auto player = PlayerData::get();
  return !player || player->tutorial <= 0;
}

}  // namespace

// --- Row ---

void GachaListItem::registerType() {
  // Each last argument is the child's path below the slot, so renaming or moving an object in the
  // prefab means changing it here too.
  engine::ComponentRegistry::add<GachaListItem>("GachaListItem")
      .child("txtRemainTime", &GachaListItem::txtRemainTime, "txtRemainTime")
      .child("btnGacha", &GachaListItem::btnGacha, "btnGacha")
      .child("btnGachaFree", &GachaListItem::btnGachaFree, "btnGachaFree")
      .child("imgBonusIcon", &GachaListItem::imgBonusIcon, "btnGacha/imgBonusIcon")
      .child("imgGoldIcon", &GachaListItem::imgGoldIcon, "btnGacha/imgGoldIcon")
      .child("imgGachaPointIcon", &GachaListItem::imgGachaPointIcon, "btnGacha/imgGachaPointIcon")
      .child("txtPrice", &GachaListItem::txtPrice, "btnGacha/txtPrice")
      .child("txtBtnName", &GachaListItem::txtBtnName, "txtBtnName")
      .child("txtBtn10PlayName", &GachaListItem::txtBtn10PlayName, "btnTenPlay/txtBtn10PlayName")
      .child("txtBtn10CashName", &GachaListItem::txtBtn10CashName, "btnTenCash/txtBtn10CashName")
      .child("txtBtnFreeName", &GachaListItem::txtBtnFreeName, "btnGachaFree/txtBtnFreeName")
      .child("imgBg", &GachaListItem::imgBg, "imgBg")
      .child("btnDetail", &GachaListItem::btnDetail, "btnDetail")
      .child("btnTenPlay", &GachaListItem::btnTenPlay, "btnTenPlay")
      .child("textPriceTenPlay", &GachaListItem::textPriceTenPlay, "btnTenPlay/textPriceTenPlay")
      .child("btnTenCash", &GachaListItem::btnTenCash, "btnTenCash")
      .child("textPriceTenCash", &GachaListItem::textPriceTenCash, "btnTenCash/textPriceTenCash")
      .child("imgGachaSlotBgText", &GachaListItem::imgGachaSlotBgText, "imgGachaSlotBgText");
  engine::UiActions::add<GachaListItem>("onClickGachaSe", &GachaListItem::onClickGachaSe);
  engine::UiActions::add<GachaListItem>("onClickDetail", &GachaListItem::onClickDetail);
  engine::UiActions::add<GachaListItem>("onClickGacha", &GachaListItem::onClickGacha);
  engine::UiActions::add<GachaListItem>("onClickFreeGacha", &GachaListItem::onClickFreeGacha);
}

// Stores the row without drawing it; Build does that. The first call also hooks up the two draw
// buttons, once per slot, since slots are reused and a second hook-up would send two requests per
// tap. Clear resets model, so the row has to be assigned after it.
void GachaListItem::setData(std::shared_ptr<GachaModel> row) {
  if (isFirst) {
    isFirst = false;
    // The listeners hold a handle instead of a bare pointer, so a tap arriving after the slot is
    // gone does nothing.
    const engine::Handle<GachaListItem> self(this);
    if (engine::Button* b = btnGacha.get()) b->onClick.addListener([self] {
        if (self) self->onClickGacha();
      });
    if (engine::Button* b = btnGachaFree.get()) b->onClick.addListener([self] {
        if (self) self->onClickFreeGacha();
      });
    Clear();
  }
  model = std::move(row);
}

// Brings a reused slot to the blank state Build starts from, with both rows dropped. The button
// listeners stay, because setData adds them only once.
void GachaListItem::Clear() {
  for (const auto* b : { &btnGacha, &btnGachaFree, &btnDetail, &btnTenPlay, &btnTenCash })
    showWidget(*b, false);
  for (const auto* t : { &txtRemainTime, &txtPrice, &textPriceTenPlay, &textPriceTenCash })
    setText(*t, "");
  for (const auto* i : { &imgBonusIcon, &imgGoldIcon, &imgGachaPointIcon, &imgGachaSlotBgText })
    enable(*i, false);
  model.reset();
  model2.reset();
}

void GachaListItem::onRemainTimer(int seconds) {
  char text[32] = "00:00:00";
  // Hours are not wrapped at 24, while minutes and seconds are wrapped at 60: 3725 gives
  // "01:02:05" and 90000 gives "25:00:00". Zero or a negative count keeps the "00:00:00" set
  // above.
  if (seconds > 0)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  setText(txtRemainTime, text);
  enable(txtRemainTime, true);
}

// Expects a slot that went through Clear and then setData. Several branches only switch things on
// and rely on Clear for the rest, such as the free button being hidden when a paid price is shown.
void GachaListItem::Build() {
  if (!model) {
    Clear();
    return;
  }
  setText(txtRemainTime, "");
  // The slot may have shown another row before, so its old picture is turned off before the new
  // one is requested.
  enable(imgBg, false);
  for (const auto* i : { &imgBonusIcon, &imgGoldIcon, &imgGachaPointIcon }) enable(*i, false);
  gachaui::requestPicture(Setting::locale_image, model->image, imgBg.get());
  showWidget(btnDetail, !model->detail_link.empty());

  // The daily limit shown after the slash: 2 when the VIP free-draw value is at least 1, otherwise
  // 1.
  const int freeMax = vip::freeGacha() >= 1 ? 2 : 1;
  const auto g = GachaData::getPlayerGacha();
  // free_type picks both the counter and the timer: 1 uses free1, 2 uses free2, and other values
  // have neither. Without player draw data the count is 0, so a row of type 1 or 2 falls to the
  // countdown branch.
  const int free = !g ? 0 : model->free_type == 1 ? g->free1 : model->free_type == 2 ? g->free2 : 0;
  RemainTimer* timer = model->free_type == 1   ? &GachaData::gacha1FreeTimer
                       : model->free_type == 2 ? &GachaData::gacha2FreeTimer
                                               : nullptr;
  bool freeShown = false;
  if (timer && free > 0) {
    // The remaining-time text now carries the count of free draws, for example "1/2", so the tick
    // is detached first; otherwise onRemainTimer would overwrite it with a clock.
    timer->setTickCallback({});
    showWidget(btnGacha, false);
    showWidget(btnGachaFree, true);
    enable(txtPrice, false);
    enable(imgBonusIcon, false);
    if (model->free_type == 2) enable(imgGoldIcon, false);
    setText(txtRemainTime, std::to_string(free) + "/" + std::to_string(freeMax));
    enable(txtRemainTime, true);
    setText(txtBtnFreeName, gachaui::text(model->free_type == 1 ? "ID_PAGE_GACHA_MSG_BUTTON_COLLECT"
                                                                : "ID_PAGE_GACHA_MSG_FREE_BTN"));
    freeShown = true;
  } else if (timer) {
    const engine::Handle<GachaListItem> self(this);
    // The seconds are read from the timer at each tick, not captured now. Capturing the timer
    // pointer works because it points to a static of GachaData, while the slot itself can go away
    // and is held by handle.
    timer->setTickCallback(TickGenerator::callback([self, timer] {
      if (self) self->onRemainTimer(timer->count);
    }));
  }
  // With no free draw left, the price is chosen in a fixed order: draw points first, if the row
  // accepts them and the player has at least one, then the row's own cost type. With another cost
  // type the paid button stays hidden, as Clear left it.
  if (!freeShown) {
    const int points = GachaData::getGachaPoint(POOL_TYPE::card);
    if (model->gacha_point >= 1 && points >= 1) {
      showWidget(btnGacha, true);
      setText(txtPrice, Number::commaInt(model->gacha_point));
      enable(txtPrice, true);
      enable(imgGachaPointIcon, true);
      enable(imgBonusIcon, false);
      enable(imgGoldIcon, false);
      enable(txtRemainTime, false);
      showWidget(btnGachaFree, false);
    } else if (model->GetGachaCostType() == GACHA_COST_TYPE::point) {
      showWidget(btnGacha, true);
      setText(txtPrice, Number::commaInt(model->value));
      enable(txtPrice, true);
      enable(imgBonusIcon, true);
    } else if (model->GetGachaCostType() == GACHA_COST_TYPE::cash_item) {
      showWidget(btnGacha, true);
      setText(txtPrice, Number::commaInt(model->value));
      enable(txtPrice, true);
      enable(imgGoldIcon, true);
    }
  }
  setText(txtBtnName, model->GetDesc());
  // Runs after the price was chosen, so the "free" label replaces the number during the tutorial.
  // Rows of the tutorial pool are also greyed out unless the main quest has idx 2 and state 1.
  if (inTutorial()) {
    setText(txtPrice, gachaui::text("ID_PAGE_GACHA_MSG_BUTTON_FREE"));
    if (model->GetGachaPoolType() == POOL_TYPE::tutorial) {
      const auto quest = mainQuest();
      const bool open = quest && quest->idx == 2 && quest->state == 1;
      gachaui::setButtonGray(btnGacha.get(), !open);
    }
  }
  enable(imgGachaSlotBgText, model->free_type > 0);
}

// Attaches the multi-draw row to a slot already built for its single draw. It must come after
// Clear, which drops model2. Type 2 shows the cash button and type 1 the play button; another type
// is stored but shows neither, and null just removes both.
void GachaListItem::Build2(std::shared_ptr<GachaModel> twin) {
  showWidget(btnTenPlay, false);
  showWidget(btnTenCash, false);
  setText(textPriceTenPlay, "");
  setText(textPriceTenCash, "");
  model2 = std::move(twin);
  if (!model2) return;
  if (model2->type == 2) {
    showWidget(btnTenCash, true);
    setText(textPriceTenCash, Number::commaInt(model2->value));
    setText(txtBtn10CashName, model2->GetDesc());
  } else if (model2->type == 1) {
    showWidget(btnTenPlay, true);
    setText(textPriceTenPlay, Number::commaInt(model2->value));
    setText(txtBtn10PlayName, model2->GetDesc());
  }
}

void GachaListItem::onClickGacha() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Type 2 asks first and then draws model2, not this row; other types send their own id at once.
  if (model->type == 2) {
    // A multi-draw row draws its twin after the confirmation; without one
    // there is nothing to draw.
    if (!model2) {
      Log::w("gacha list: row " + std::to_string(model->id) + " is a multi-draw without its twin");
      return;
    }
    const engine::Handle<GachaListItem> self(this);
    GameView::loadPopupSimple("Decision",
                              GameView::Args { gachaui::text(kAlertTitle), gachaui::text(kAlertText),
                                               GameView::Action([self] {
                                                 if (self) self->onClickTenGacha();
                                               }) });
    return;
  }
  GachaLogic::gacha(model->id);
}

void GachaListItem::onClickFreeGacha() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GachaLogic::gacha(model->id);
}

void GachaListItem::onClickGachaSe() {
  if (!model2) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Only the two types for which Build2 shows a button may open the confirmation.
  if (model2->type != 1 && model2->type != 2) return;
  const engine::Handle<GachaListItem> self(this);
  GameView::loadPopupSimple("Decision",
                            GameView::Args { gachaui::text(kAlertTitle),
                                             model2->GetDesc() + gachaui::text(kAlertText),
                                             GameView::Action([self] {
                                               if (self) self->onClickTenGacha();
                                             }) });
}

// Reads model2 when the popup is confirmed, not when it was opened. If a list refresh cleared the
// slot in between, nothing is drawn; if it was refilled, the current twin is used.
void GachaListItem::onClickTenGacha() {
  if (model2) GachaLogic::gacha(model2->id);
}

void GachaListItem::onClickDetail() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (model && !model->detail_link.empty())
    GameView::loadPopupSimple("gacha_detail",
                              GameView::Args { Value::getValueString(model->detail_link) });
}

// --- Page ---

void Page_Gacha::registerType() {
  engine::ComponentRegistry::add<Page_Gacha>("Page_Gacha")
      .field("scrollContent", &Page_Gacha::scrollContent)
      .field("scrollRectGacha", &Page_Gacha::scrollRectGacha)
      .child("cashPanel", &Page_Gacha::cashPanel, "cashPanel")
      .field("arrowClose", &Page_Gacha::arrowClose)
      .field("arrowSelect", &Page_Gacha::arrowSelect)
      .field("closeGuide", &Page_Gacha::closeGuide);
  engine::UiActions::add<Page_Gacha>("close", &Page_Gacha::close);
  engine::UiActions::add<Page_Gacha>("onClickPoint", &Page_Gacha::onClickPoint);
  engine::UiActions::add<Page_Gacha>("onClickTry", &Page_Gacha::onClickTry);
  engine::UiActions::add<Page_Gacha>("onClickOk", &Page_Gacha::onClickOk);
}

// Looks up only the handles the layout left empty, so references set there win. The paths are
// object names in the scene and must match it exactly.
void Page_Gacha::initPage() {
  engine::Object* self = object();
  if (!scrollContent) scrollContent = self->tryFind("스크롤/스크롤-마스크/내용");
  if (!scrollRectGacha)
    if (engine::Object* s = self->tryFind("스크롤")) scrollRectGacha = s->getComponent<engine::ScrollRect>();
  if (!arrowClose) arrowClose = self->tryFind("튜토리얼/tuto_arrow_close");
  if (!arrowSelect) arrowSelect = self->tryFind("튜토리얼/tuto_arrow_select");
}

void Page_Gacha::onEnable() {
  if (isFirst) {
    isFirst = false;
    initPage();
  }
  firstChkeck = true;
  // These registrations are undone in onDisable by binding the same object and method again, so
  // the two lists have to be changed together.
  PlayerData::onCallBack.add(engine::CallbackList<>::Callback::bind(this, &Page_Gacha::updateList));
  CardData::updater.add(engine::CallbackList<>::Callback::bind(this, &Page_Gacha::updateList));
  GachaData::gachaMileageCallback.add(
      engine::CallbackList<>::Callback::bind(this, &Page_Gacha::BuildMileage));
  MapData::prev_page_key.reset();
  const engine::Handle<Page_Gacha> self(this);
  // Set before the list is built, so a draw started from any slot already finds its handlers.
  // Drawn cards go to this page through a handle, while startGachaScene needs no page object.
  GachaData::setGachaCallback(
      [self](const std::shared_ptr<Card>& card) {
        if (self) self->addGachaHero(card);
      },
      &Page_Gacha::startGachaScene, nullptr);
  updateList();
  TextureLoader::loadComplete();
}

void Page_Gacha::onDisable() {
  PlayerData::onCallBack.remove(engine::CallbackList<>::Callback::bind(this, &Page_Gacha::updateList));
  CardData::updater.remove(engine::CallbackList<>::Callback::bind(this, &Page_Gacha::updateList));
  GachaData::gachaMileageCallback.remove(
      engine::CallbackList<>::Callback::bind(this, &Page_Gacha::BuildMileage));
  GachaData::initTickUpdater();
}

// Rebuilds the list from scratch on each player or card data change. Slot objects are kept by
// position and reused, so all are hidden and cleared first; positions beyond the new row count
// then simply stay hidden.
void Page_Gacha::updateList() {
  show(arrowClose, false);
  show(arrowSelect, false);
  show(closeGuide, true);
  GameView::removeLoading();
  if (const auto player = PlayerData::get(); player && cashPanel) cashPanel->Build(player->cash, true);

  for (auto& [at, handle] : curGachaListItem)
    if (engine::Object* o = handle.get()) {
      o->setActive(false);
      if (auto* item = o->getComponent<GachaListItem>()) item->Clear();
    }
  auto rows = GachaData::list();
  // Rows with equal seq keep the order they had in the list.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->seq < b->seq; });
  std::vector<std::shared_ptr<GachaModel>> twins;
  std::map<int, GachaListItem*> placed;
  int position = 0;
  for (const auto& row : rows) {
    // Twins are set aside because seq may put one ahead of its host. For example, row 6 with
    // add_id 5 takes no position of its own and is attached to the slot of row 5 once all slots
    // are placed.
    if (row->add_id >= 1) {
      twins.push_back(row);
      continue;
    }
    ++position;
    engine::Object* o = curGachaListItem.count(position) ? curGachaListItem[position].get() : nullptr;
    if (!o) {
      o = PrefabLoader::getPrefabUi("gacha_slot", scrollContent.get(), -1);
      if (!o) break;
      curGachaListItem[position] = o;
    }
    auto* item = o->getComponent<GachaListItem>();
    if (!item) continue;
    item->setData(nullptr);
    item->Clear();
    item->setData(row);
    item->Build();
    placed[row->id] = item;
    o->setActive(true);
  }
  // A twin whose host row has no slot is dropped silently.
  for (const auto& twin : twins)
    if (auto it = placed.find(twin->add_id); it != placed.end()) it->second->Build2(twin);

  if (inTutorial()) {
    const auto quest = mainQuest();
    // While the quest asks for a draw, state 1 points at the draw button; state 2 points at the
    // close button and hides closeGuide. Both arrows were hidden at the top, so other states show
    // none.
    if (quest && quest->cond == "do_gacha") {
      if (quest->state == 1) {
        show(arrowSelect, true);
        show(arrowClose, false);
      } else if (quest->state == 2) {
        show(arrowClose, true);
        show(closeGuide, false);
        show(arrowSelect, false);
      }
    }
    if (quest)
      if (engine::ScrollRect* s = scrollRectGacha.get()) s->setHorizontalNormalizedPosition(0);
  }
  firstChkeck = false;
}

void Page_Gacha::addGachaHero(const std::shared_ptr<Card>& card) {
  // The count is stored beside the card as it stands at this moment. Entries pile up until
  // onClickTry or onClickOk empties the list.
  if (card) gachaCardList.emplace_back(card, card->gacha_count);
}

void Page_Gacha::startGachaScene() {
  Log::i("start gacha scene call");
  // A retry from the show's own scene plays the show there again.
  if (SceneControl::getCurSceneName() == std::optional<std::string>("scGacha")) {
    if (engine::Scene* scene = engine::Engine::get().findScene("scGacha"))
      if (engine::Object* root = scene->tryFind("gacha_root")) {
        // Off must come before on: the root is normally active already, and only a real change of
        // state can start the show over.
        root->setActive(false);
        root->setActive(true);
      }
    return;
  }
  SceneControl::loadGacha();
}

void Page_Gacha::close() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}

void Page_Gacha::onClickPoint() { GameView::loadBasePopupDev(); }

void Page_Gacha::onClickTry() {
  // The old results are emptied before the new request, so that cards of the repeated draw do not
  // mix with them.
  gachaCardList.clear();
  isPlay = false;
  GachaLogic::reGacha();
}

void Page_Gacha::onClickOk() {
  gachaCardList.clear();
  isPlay = false;
  updateList();
}
