/*
 * Shows catalogue rows as tabs and keeps one of them selected, with banner, price and buttons
 * painted to match. Opening the page hooks updateList to the player and card notifiers, hands the
 * draw callbacks to GachaData, then builds the tabs and paints the selected row. A tab press goes
 * through the callback given to GachaTab::Build into UpdateGachaBanner, which stores the selection
 * both in the page and in GachaData, where the next opening finds it. A draw button passes just
 * the row's id to GachaLogic; cards and the move to the show's scene arrive through the draw
 * callbacks.
 */
#include "shop/Page_Gacha_New.h"

#include <algorithm>
#include <string>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "shop/GachaData.h"
#include "shop/GachaLogic.h"
#include "shop/GachaUi.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kAlertTitle = "ID_COMMON_GACHA_MSG_ALERT_TITLE_TEN_GACHA";
constexpr const char* kFreeLabel = "ID_PPAGE_GACHA_UI_BUTTON_FREEGACHA";

void show(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

template <class W>
void showWidget(const engine::Handle<W>& w, bool on) {
  if (W* p = w.get()) p->object()->setActive(on);
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

// Free draws of the row's kind available now.
int freeDraws(const GachaModel& model) {
  // Without a gacha record for the player, or with a free_type other than 1 or 2, the answer is 0,
  // so callers can treat "no such draw" and "none left" alike.
  const auto g = GachaData::getPlayerGacha();
  if (!g) return 0;
  if (model.free_type == 1) return g->free1;
  if (model.free_type == 2) return g->free2;
  return 0;
}

const char* costIcon(GACHA_COST_TYPE type) {
  switch (type) {
  case GACHA_COST_TYPE::point: return "Point";
  case GACHA_COST_TYPE::silver: return "Silver";
  default: return "Cash";
  }
}

// Null means the pool has no point picture; UpdateGachaBanner then keeps the cost icon it has
// already requested.
const char* poolPointIcon(POOL_TYPE pool) {
  switch (pool) {
  case POOL_TYPE::card: return "GachaPoint";
  case POOL_TYPE::skill: return "GachaPointSkill";
  case POOL_TYPE::reward: return "GachaPointReward";
  default: return nullptr;
  }
}

}  // namespace

// --- Tab ---

void GachaTab::registerType() {
  engine::ComponentRegistry::add<GachaTab>("GachaTab")
      .child("imgTab", &GachaTab::imgTab, "imgTab")
      .child("txtTab", &GachaTab::txtTab, "txtTab")
      .field("rollOverImage", &GachaTab::rollOverImage)
      .field("alarmImage", &GachaTab::alarmImage);
  engine::UiActions::add<GachaTab>("ClickTab", &GachaTab::ClickTab);
}

void GachaTab::awake() {
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { ClickTab(); });
}

// One image name yields both keys: "abc" asks for the picture "abc_tab" and the text
// "ID_PAGE_GACHA_MSG_TAB_abc". A null model is stored but leaves the old look and callback in
// place; a press then passes null on, which UpdateGachaBanner ignores.
void GachaTab::Build(std::shared_ptr<GachaModel> model, ClickCallback callback) {
  curModel = std::move(model);
  if (!curModel) return;
  gachaui::requestPicture(Setting::locale_image, curModel->image + "_tab", imgTab.get(), "jpg");
  if (engine::Text* t = txtTab.get())
    t->setText(gachaui::text("ID_PAGE_GACHA_MSG_TAB_" + curModel->image));
  clickCallback = std::move(callback);
  HideRollOverImage();
  CheckAlarmImage();
}

// The tab does not light itself. The page's callback runs UpdateGachaBanner, which sets the
// highlight on all tabs together, so two can't stay lit after a press.
void GachaTab::ClickTab() {
  if (clickCallback) clickCallback(curModel);
}

void GachaTab::ShowRollOverImage() { show(rollOverImage, true); }
void GachaTab::HideRollOverImage() { show(rollOverImage, false); }

void GachaTab::CheckAlarmImage() {
  show(alarmImage, false);
  if (curModel && freeDraws(*curModel) > 0) show(alarmImage, true);
}

// --- Page ---

void Page_Gacha_New::registerType() {
  // gachaTabs is not bound here because MakeGachaTab fills it with copies of gachaTabDummy.
  engine::ComponentRegistry::add<Page_Gacha_New>("Page_Gacha_New")
      .child("cashPanel", &Page_Gacha_New::cashPanel, "cashPanel")
      .field("arrowSelect", &Page_Gacha_New::arrowSelect)
      .field("arrowClose", &Page_Gacha_New::arrowClose)
      .field("closeGuide", &Page_Gacha_New::closeGuide)
      .field("gachaTabContainer", &Page_Gacha_New::gachaTabContainer)
      .field("gachaTabDummy", &Page_Gacha_New::gachaTabDummy)
      .child("gachaBanner", &Page_Gacha_New::gachaBanner, "banner/gachaBanner")
      .child("textBanner", &Page_Gacha_New::textBanner, "banner/textBanner")
      .child("btnGacha", &Page_Gacha_New::btnGacha, "btnGacha")
      .child("btnAddGacha", &Page_Gacha_New::btnAddGacha, "btnAddGacha")
      .child("btnDetail", &Page_Gacha_New::btnDetail, "btnDetail")
      .field("freeRemainTime", &Page_Gacha_New::freeRemainTime)
      .child("txtFreeRemainTime", &Page_Gacha_New::txtFreeRemainTime, "btnGacha/txtFreeRemainTime")
      .child("txtBtnGacha", &Page_Gacha_New::txtBtnGacha, "btnGacha/txtBtnGacha")
      .child("txtAddBtnGacha", &Page_Gacha_New::txtAddBtnGacha, "btnAddGacha/txtAddBtnGacha")
      .child("gachaCostImage", &Page_Gacha_New::gachaCostImage, "btnGacha/gachaCostImage")
      .child("addGachaCostImage", &Page_Gacha_New::addGachaCostImage,
             "btnAddGacha/addGachaCostImage")
      .child("gachaCostText", &Page_Gacha_New::gachaCostText, "btnGacha/gachaCostText")
      .child("addGachaCostText", &Page_Gacha_New::addGachaCostText,
             "btnAddGacha/addGachaCostText")
      .field("iconAlarm", &Page_Gacha_New::iconAlarm);
  engine::UiActions::add<Page_Gacha_New>("onClickGacha", &Page_Gacha_New::onClickGacha);
  engine::UiActions::add<Page_Gacha_New>("onClickAddGacha", &Page_Gacha_New::onClickAddGacha);
  engine::UiActions::add<Page_Gacha_New>("onClickDetail", &Page_Gacha_New::onClickDetail);
  engine::UiActions::add<Page_Gacha_New>("onClickRefundInfo", &Page_Gacha_New::onClickRefundInfo);
  engine::UiActions::add<Page_Gacha_New>("close", &Page_Gacha_New::close);
}

void Page_Gacha_New::onEnable() {
  PlayerData::onCallBack.add(engine::CallbackList<>::Callback::bind(this, &Page_Gacha_New::updateList));
  CardData::updater.add(engine::CallbackList<>::Callback::bind(this, &Page_Gacha_New::updateList));
  MapData::prev_page_key.reset();
  // The draw callbacks are held outside the page, so they capture a Handle instead of this and do
  // nothing once it no longer resolves.
  const engine::Handle<Page_Gacha_New> self(this);
  GachaData::setGachaCallback(
      [self](const std::shared_ptr<Card>& card) {
        if (self) self->addGachaHero(card);
      },
      [self] {
        if (self) self->startGachaScene();
      },
      nullptr);
  // Comes after the hooks above, so a change or draw reported from here on already has its
  // listener.
  InitGachaPage();
  TextureLoader::loadComplete();
}

void Page_Gacha_New::onDisable() {
  // Each callback is bound again from the same object and method as in onEnable; a different pair
  // here would not name the listener that was added.
  PlayerData::onCallBack.remove(
      engine::CallbackList<>::Callback::bind(this, &Page_Gacha_New::updateList));
  CardData::updater.remove(engine::CallbackList<>::Callback::bind(this, &Page_Gacha_New::updateList));
  GachaData::initTickUpdater();
}

// Rebuilds the tabs from the current catalogue and paints the selection. The row remembered in
// GachaData wins; without one the front row is taken as the list stands before MakeGachaTab sorts
// it. An empty catalogue returns early and touches neither tabs nor banner.
void Page_Gacha_New::InitGachaPage() {
  gachaList = GachaData::list();
  if (gachaList.empty()) return;
  curGachaModel = GachaData::curGachaModel ? GachaData::curGachaModel : gachaList.front();
  gachaCardList.clear();
  MakeGachaTab();
  updateList();
}

// Splits the rows in two: those with add_id of 1 or more go to addGachaList for the second button,
// the rest get a tab. Tab objects are kept between calls and reused, so a template copy is made
// only when there are more rows than tabs.
void Page_Gacha_New::MakeGachaTab() {
  const auto bySeq = [](const auto& a, const auto& b) { return a->seq < b->seq; };
  // Past the tutorial the offered list is the store's own, sorted in place
  // so that later visits see it sorted.
  const auto player = PlayerData::get();
  if (player && player->tutorial > 0) {
    std::sort(GachaData::normalList.begin(), GachaData::normalList.end(), bySeq);
    gachaList = GachaData::normalList;
  } else {
    std::sort(gachaList.begin(), gachaList.end(), bySeq);
  }
  // Hiding all of them first takes care of leftovers: with five tabs from before and three rows
  // now, the last two stay hidden.
  for (const auto& tab : gachaTabs) show(tab, false);
  addGachaList.clear();
  // Counts the tabs used, not the rows read. For the rows A, twin of A, B, the twin is skipped and
  // B gets tab 1, leaving no gap.
  std::size_t n = 0;
  const engine::Handle<Page_Gacha_New> self(this);
  for (const auto& model : gachaList) {
    if (model->add_id >= 1) {
      addGachaList.push_back(model);
      continue;
    }
    if (n >= gachaTabs.size()) {
      engine::Object* dummy = gachaTabDummy.get();
      if (!dummy) break;
      engine::Object* copy = engine::Object::instantiate(*dummy, gachaTabContainer.get());
      // Each tab by its place in the row, not by the template's name.
      if (copy) copy->setName("gachaTab" + std::to_string(n));
      gachaTabs.emplace_back(copy);
    }
    engine::Object* tab = gachaTabs[n++].get();
    if (!tab) continue;
    if (auto* t = tab->getComponent<GachaTab>())
      t->Build(model, [self](const std::shared_ptr<GachaModel>& m) {
        // The tab keeps this callback in clickCallback, hence the Handle check before the page is
        // used.
        if (self) self->UpdateGachaBanner(m);
      });
    tab->setActive(true);
  }
}

// Listener for both notifiers as well as the last step of InitGachaPage. It repaints the selected
// row and the tabs' highlight and alarm but does not rebuild the tabs, so a changed catalogue
// shows up at the next InitGachaPage.
void Page_Gacha_New::updateList() {
  SetTopPanel();
  UpdateGachaBanner(curGachaModel);
  CheckTutorial();
}

void Page_Gacha_New::SetTopPanel() {
  const auto player = PlayerData::get();
  if (player && cashPanel) cashPanel->Build(player->cash, true);
}

void Page_Gacha_New::SetGachaCostImage(const GachaModel& model, engine::Image* image) {
  gachaui::requestPicture("ResourcesSmall", costIcon(model.GetGachaCostType()), image);
}

// Makes the given row the selected one and repaints everything that depends on it. The plain price
// state is written first, then a free draw or held points overwrite parts of it, so the reset at
// the start must cover whatever those later branches change.
void Page_Gacha_New::UpdateGachaBanner(const std::shared_ptr<GachaModel>& model) {
  if (!model) return;
  for (const auto& handle : gachaTabs) {
    engine::Object* o = handle.get();
    auto* tab = o ? o->getComponent<GachaTab>() : nullptr;
    if (!tab) continue;
    // Compared by id and not by pointer, so a row object kept from an earlier list still lights
    // its tab.
    if (tab->curModel && tab->curModel->id == model->id)
      tab->ShowRollOverImage();
    else
      tab->HideRollOverImage();
    tab->CheckAlarmImage();
  }
  curGachaModel = model;
  // Cleared before the search so that a row without a twin doesn't keep the previous row's; the
  // null then hides btnAddGacha below.
  curAddGachaModel.reset();
  // A twin points at its base row through add_id: for the row with id 7 the first twin with add_id
  // 7 is taken.
  for (const auto& twin : addGachaList)
    if (twin->add_id == model->id) {
      curAddGachaModel = twin;
      break;
    }
  GachaData::curGachaModel = model;

  gachaui::requestPicture(Setting::locale_image, model->image, gachaBanner.get());
  showWidget(btnDetail, model->hasDetail());
  setText(txtFreeRemainTime, "");
  setText(textBanner, gachaui::text("ID_PAGE_GACHA_MSG_BANNER_" + model->image));
  setText(txtBtnGacha, model->GetDesc());

  // The free-draw branch disables gachaCostImage, so it has to be switched on again before another
  // row or state is painted.
  for (auto* image : { gachaCostImage.get(), addGachaCostImage.get() })
    if (image) image->setEnabled(true);
  SetGachaCostImage(*model, gachaCostImage.get());
  if (engine::Text* t = gachaCostText.get()) t->setEnabled(true);
  // A price of 0 or less reads as the free label; above that the number is shown.
  setText(gachaCostText,
          model->value <= 0 ? gachaui::text(kFreeLabel) : Number::commaInt(model->value));

  showWidget(btnAddGacha, curAddGachaModel != nullptr);
  if (curAddGachaModel) {
    setText(txtAddBtnGacha, curAddGachaModel->GetDesc());
    SetGachaCostImage(*curAddGachaModel, addGachaCostImage.get());
    if (engine::Text* t = addGachaCostText.get()) t->setEnabled(true);
    setText(addGachaCostText, Number::commaInt(curAddGachaModel->value));
  }
  show(iconAlarm, false);

  // A free draw takes precedence over points, since this branch returns before they are looked at.
  // freeDraws exceeds 0 only for free_type 1 or 2, so the second choice in each conditional stands
  // for type 2. One free draw is written as "1/1".
  if (const int free = freeDraws(*model); free > 0) {
    (model->free_type == 1 ? GachaData::gacha1FreeTimer : GachaData::gacha2FreeTimer)
        .setTickCallback({});
    show(freeRemainTime, true);
    setText(txtFreeRemainTime, std::to_string(free) + "/1");
    setText(txtBtnGacha, gachaui::text(model->free_type == 1 ? "ID_PAGE_GACHA_MSG_BUTTON_COLLECT"
                                                             : "ID_PAGE_GACHA_MSG_FREE_BTN"));
    if (engine::Image* image = gachaCostImage.get()) image->setEnabled(false);
    setText(gachaCostText, gachaui::text(kFreeLabel));
    show(iconAlarm, true);
    return;
  }
  show(freeRemainTime, false);
  GachaData::initTickUpdater();

  const POOL_TYPE pool = model->GetGachaPoolType();
  const int points = GachaData::getGachaPoint(pool);
  // Needs both a held point and a row with gacha_point of at least 1. The text becomes the points
  // held, not a price: with value 300 and 12 points the button shows 12.
  if (points >= 1 && model->gacha_point >= 1) {
    setText(gachaCostText, Number::commaInt(points));
    if (const char* icon = poolPointIcon(pool))
      gachaui::requestPicture("ResourcesSmall", icon, gachaCostImage.get());
  }
}

// Sets the guide arrows and the draw button's grey state from the tutorial and the main quest.
// With the tutorial done all guides are hidden; without a quest the arrows stay as they were and
// the button is left ungreyed.
void Page_Gacha_New::CheckTutorial() {
  engine::Button* button = btnGacha.get();
  // Undoes the grey of an earlier pass, as the code below only ever turns it on.
  gachaui::setButtonGray(button, false);
  const auto player = PlayerData::get();
  if (player && player->tutorial >= 1) {
    show(arrowClose, false);
    show(arrowSelect, false);
    show(closeGuide, false);
    return;
  }
  const auto quest =
      Quest2Data::mainQuestQcode >= 1 ? Quest2Data::getQuest2(Quest2Data::mainQuestQcode) : nullptr;
  if (!quest) return;
  // State 1 points at the draw button's side of the guide, state 2 at closing. The else branch
  // also runs in state 2, so a selected tutorial row is then greyed while arrowClose shows.
  if (quest->cond == "do_gacha" && quest->state == 1) {
    show(arrowClose, false);
    show(arrowSelect, true);
    show(closeGuide, true);
  } else if (curGachaModel && curGachaModel->GetGachaPoolType() == POOL_TYPE::tutorial) {
    gachaui::setButtonGray(button, true);
  }
  if (quest->cond == "do_gacha" && quest->state == 2) {
    show(arrowClose, true);
    show(arrowSelect, false);
    show(closeGuide, false);
  }
}

void Page_Gacha_New::alert(const std::string& message) {
  engine::Platform::instance().alert().show(gachaui::text(kAlertTitle), message, "OK");
}

void Page_Gacha_New::onClickGacha() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curGachaModel) {
    alert("curGachaModel null");
    return;
  }
  GachaLogic::gacha(curGachaModel->id);
}

void Page_Gacha_New::onClickAddGacha() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curAddGachaModel) {
    alert("curAddGachaModel null");
    return;
  }
  // Types 1 and 2 ask for confirmation first; other types draw at once. The popup's action holds a
  // Handle because the page may be gone by the time it is answered.
  if (curAddGachaModel->type == 1 || curAddGachaModel->type == 2) {
    const engine::Handle<Page_Gacha_New> self(this);
    GameView::loadPopupSimple(
        "Decision",
        GameView::Args { gachaui::text(kAlertTitle),
                         curAddGachaModel->GetDesc() +
                             gachaui::text("ID_COMMON_GACHA_MSG_ALERT_TEN_GACHA"),
                         GameView::Action([self] {
                           if (self) self->DoAddGacha();
                         }) });
    return;
  }
  DoAddGacha();
}

// Checks the twin again because it is read when the popup is confirmed, and a repaint in between
// may have changed or cleared it.
void Page_Gacha_New::DoAddGacha() {
  if (curAddGachaModel) GachaLogic::gacha(curAddGachaModel->id);
}

void Page_Gacha_New::onClickDetail() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The link text travels as the popup's first argument, which is where GachaDetail::onEnable
  // looks for it.
  if (curGachaModel && !curGachaModel->detail_link.empty())
    GameView::loadPopupSimple("gacha_detail",
                              GameView::Args { Value::getValueString(curGachaModel->detail_link) });
}

void Page_Gacha_New::onClickRefundInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("refund_info", std::nullopt);
}

void Page_Gacha_New::close() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}

// Cards pile up here in the order they are reported, until InitGachaPage clears the list at the
// next opening with a non-empty catalogue.
void Page_Gacha_New::addGachaHero(const std::shared_ptr<Card>& card) {
  if (card) gachaCardList.emplace_back(card, card->gacha_count);
}

void Page_Gacha_New::startGachaScene() { GameView::loadPage("gacha_in", true); }

// --- Detail popup ---

void GachaDetail::registerType() {
  engine::ComponentRegistry::add<GachaDetail>("GachaDetail")
      .child("textDetail", &GachaDetail::textDetail, "scroll/content/textDetail")
      .field("trContent", &GachaDetail::trContent)
      .child("scrollRectT", &GachaDetail::scrollRectT, "scroll")
      .child("btnOk", &GachaDetail::btnOk, "btnOk");
  engine::UiActions::add<GachaDetail>("onClose", &GachaDetail::onClose);
}

void GachaDetail::awake() { basePopup = object()->getComponent<Popup>(); }

// Fills the popup anew each time it is enabled. The text must be the first argument and a
// std::string: any_cast on a pointer gives null for another type, and then, as with missing
// arguments, the text is set empty instead of keeping the last one.
void GachaDetail::onEnable() {
  std::string detail;
  if (Popup* p = basePopup.get())
    if (const auto& entry = p->getData(); entry && entry->data && !entry->data->empty())
      if (const auto* s = std::any_cast<std::string>(&entry->data->front())) detail = *s;
  if (engine::Text* t = textDetail.get()) t->setText(detail);
  // Puts the scroll back to a fixed position, so a new text doesn't open where the previous one
  // was left.
  if (engine::ScrollRect* s = scrollRectT.get()) s->setVerticalNormalizedPosition(1);
  TextureLoader::loadComplete();
}

void GachaDetail::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
