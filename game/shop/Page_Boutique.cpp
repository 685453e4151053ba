/*
 * Lists the characters that have costumes on sale and, for the selected one, its original look
 * followed by its costumes. The page creates entries from two template objects, keeps them in
 * dictionaries and refills them on later builds. The selection is a shared static, so other
 * screens can choose a character before the page opens. Entries send buy and equip orders to
 * CostumeLogic, whose callback makes the page rebuild its panels, characters and costumes in that
 * order. A costume entry draws one of several button states and can run a countdown to the end of
 * its sale.
 */
#include "shop/Page_Boutique.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "lobby/EventPointPanel.h"
#include "modes/TowerMedalPanel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/MedalPanel.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shop/GachaUi.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// Id of the selected character, 0 for none. It is static so that BuyInfo can set it before the
// page is loaded and so that it lasts when the page is closed.
int Page_Boutique::selectedCardID = 0;

namespace {

using Callback = engine::CallbackList<>::Callback;

// Every popup layer the boutique's way in may leave open.
constexpr int kPopupLayers[] = { 0, 1, 2 };

std::string text(const std::string& key) { return L::get(key).value_or(key); }

// Greys a single widget; a null material brings back the normal look. An unbound or vanished
// widget is skipped.
template <class W>
void gray(const engine::Handle<W>& w, bool on) {
  if (W* p = w.get()) p->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// Turns 0 to 255 channels into the engine's 0 to 1 range with full opacity, so 134 becomes about
// 0.525.
engine::Color rgb(int r, int g, int b) {
  return { static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
           static_cast<float>(b) / 255.0f, 1 };
}

}  // namespace

// --- Character entry ---

void BoutiqueCharSlot::registerType() {
  using S = BoutiqueCharSlot;
  engine::ComponentRegistry::add<S>("BoutiqueCharSlot")
      .child("imgCharBG", &S::imgCharBG, "imgCharBG")
      .child("imgChar", &S::imgChar, "imgChar")
      .child("imgCharFrame", &S::imgCharFrame, "imgCharFrame")
      .child("imgCharType", &S::imgCharType, "imgCharType")
      .field("star", &S::star)
      .child("charName", &S::charName, "charName")
      .child("charCost", &S::charCost, "charCost")
      .field("selected", &S::selected);
  engine::UiActions::add<S>("onClick", &S::onClick);
}

// Shows a character, with or without the player's card of it. With a card it uses the card's
// picture and puts the level before the name; without one it uses the model's picture and the bare
// name, and everything is grey.
void BoutiqueCharSlot::Build(std::shared_ptr<CardModel> model, std::shared_ptr<Card> card) {
  // Each build takes the selection mark off, so BuildShopSlot has to run after the characters are
  // built to put it back.
  engine::setActive(selected, false);
  curModel = std::move(model);
  if (!curModel) return;
  const std::string art = card ? card->getImage() : curModel->image;
  const int grade = curModel->grade;
  gachaui::requestRawPicture("CardGradeBG", std::to_string(grade), imgCharBG.get(), "jpg");
  gachaui::requestRawPicture("CardBase", art, imgChar.get());
  gachaui::requestRawPicture("CardGradeBG", "frame_info_" + std::to_string(grade),
                             imgCharFrame.get());
  gachaui::requestRawPicture("CardGradeBG", "icon_job_" + std::to_string(curModel->getArmyType()),
                             imgCharType.get());
  // Here each grade has its own star object and one of them is shown: grade 3 turns on index 2
  // alone.
  for (std::size_t i = 0; i < star.size(); ++i)
    engine::setActive(star[i], grade == static_cast<int>(i) + 1);
  engine::setText(charCost, std::to_string(curModel->cost));
  const std::string name =
      card ? "LV " + std::to_string(card->level) + " " + curModel->GetName1() : curModel->GetName1();
  engine::setText(charName, ConstMsg::getArymInfoCardGradeNameColor(name, grade));
  const bool grey = !card;
  // Runs for owned cards too, since an entry greyed earlier has to get its normal look back once
  // the player has the card.
  for (const auto* image : { &imgCharBG, &imgChar, &imgCharFrame, &imgCharType }) gray(*image, grey);
  gray(charName, grey);
  gray(charCost, grey);
  // The shown star object holds its own graphics, so the grey goes to those below it. A grade of 0
  // or one beyond the list gives an index out of range and is skipped.
  const int shown = grade - 1;
  if (shown >= 0 && shown < static_cast<int>(star.size()))
    if (engine::Object* s = star[static_cast<std::size_t>(shown)].get())
      for (engine::Graphic* g : s->getComponentsInChildren<engine::Graphic>(true))
        g->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

void BoutiqueCharSlot::onClick() {
  // Reports the model's id to the function that the page attached when it created the entry.
  if (callbackClick && curModel) callbackClick(curModel->id);
}

// --- Costume entry ---

void BoutiqueShopSlot::registerType() {
  using S = BoutiqueShopSlot;
  engine::ComponentRegistry::add<S>("BoutiqueShopSlot")
      .child("cosName", &S::cosName, "cosName")
      .child("cosStatus", &S::cosStatus, "objCosStatus/cosStatus")
      .child("cosRemain", &S::cosRemain, "objRemain/cosRemain")
      .child("cosCost", &S::cosCost, "btnBuy/cosCost")
      .child("cosEquipText", &S::cosEquipText, "btnEquip/cosEquipText")
      .field("objButton", &S::objButton)
      .field("objTag", &S::objTag)
      .field("objCostType", &S::objCostType)
      .field("objRemain", &S::objRemain)
      .field("objSelected", &S::objSelected)
      .field("objCosStatus", &S::objCosStatus)
      .field("spineChar", &S::spineChar)
      .child("imgBG", &S::imgBG, "imgBG");
  engine::UiActions::add<S>("onClickBuy", &S::onClickBuy);
  engine::UiActions::add<S>("onClickBuyInfo", &S::onClickBuyInfo);
  engine::UiActions::add<S>("onClickEquip", &S::onClickEquip);
  engine::UiActions::add<S>("onClickRelease", &S::onClickRelease);
}

// The same -1 that Build and BuildOriginal set before refilling, so an entry put out of sight has
// no countdown to go on with.
void BoutiqueShopSlot::onDisable() { timer.setCount(-1); }

// An index past the list is ignored, so an entry set up with fewer buttons still builds.
void BoutiqueShopSlot::showButton(std::size_t index, bool on) {
  if (index < objButton.size()) engine::setActive(objButton[index], on);
}

// Clears buttons, currency marks and the selection mark, so that each state afterwards only has to
// turn on what it needs.
void BoutiqueShopSlot::hideAll() {
  for (const auto& b : objButton) engine::setActive(b, false);
  for (const auto& c : objCostType) engine::setActive(c, false);
  engine::setActive(objSelected, false);
}

// Loads the character's animated figure. The object stays hidden from here until the skeleton has
// arrived and been initialized, so the old figure is not seen in the new size or place.
void BoutiqueShopSlot::preview(int armyType, const std::string& skeleton) {
  engine::SkeletonGraphic* graphic = spineChar.get();
  if (!graphic) return;
  graphic->object()->setActive(false);
  graphic->clearSkeletonData();
  graphic->setMaterial(nullptr);
  graphic->setStartingAnimation("idle");
  // Army type 7 has its own scale and its own position; type 2 has its own scale but stands at the
  // normal position.
  const bool car = armyType == 7;
  graphic->object()->setLocalScale(car ? charCar : armyType == 2 ? charHorse : charNormal);
  graphic->object()->setAnchoredPosition3D(car ? charPosCar : charPosNormal);
  ++TextureLoader::reqCount;
  TextureLoader::requestDSpineObject(
      "ArmyBase", skeleton,
      [](ImageLoader::SkeletonPtr data, const LoadTarget& target) {
        // Lowered before the target is looked at. If the entry has vanished in the meantime, the
        // request still has to be taken off the count that was raised for it.
        --TextureLoader::reqCount;
        auto* g = target.get<engine::SkeletonGraphic>();
        if (!g) return;
        g->setSkeletonData(data);
        // Loop and skeleton data are set before initialize, and the object is shown last.
        g->setStartingLoop(true);
        g->initialize();
        g->object()->setActive(true);
      },
      LoadTarget(graphic));
}

// Builds a costume on sale. The order matters: old state is cleared, the costume found and
// previewed, one ownership state drawn, then the bonuses, and last the sale period, which may take
// the buy button away again.
void BoutiqueShopSlot::Build(std::shared_ptr<CostumeShopModel> line, std::shared_ptr<Card> card) {
  curShopModel = std::move(line);
  curCard = std::move(card);
  // BuildOriginal fills this field and Build fills curModel; each clears the other's, which is how
  // the equip and release clicks tell the two kinds of entry apart.
  curCardmodel.reset();
  timer.setCount(-1);
  if (!curShopModel) return;
  // The costume is named by the shop line's reward text; the id parsed from it is the costume id.
  curModel = CostumeData::getCostumeModel(RewardItem(curShopModel->cos_reward).id);
  engine::setText(cosName, curModel ? curModel->cos_name : std::string());
  if (curModel) {
    const auto model = CardData::getModel(curModel->cos_char_id);
    // A character missing from the card table counts as type 0, which gives the normal scale and
    // position.
    preview(model ? model->getArmyType() : 0, curModel->cos_image);
  }
  gachaui::requestRawPicture("COMMON", curShopModel->shopbg, imgBG.get());
  // Tags count from 1: cos_tag 2 shows objTag[1], and 0 shows none.
  for (std::size_t i = 0; i < objTag.size(); ++i)
    engine::setActive(objTag[i], curShopModel->cos_tag == static_cast<int>(i) + 1);
  hideAll();

  // True only when curModel is set, so the branches below that need owned may use curModel freely.
  const bool owned = curModel && CostumeData::getPlayerCostume(curModel->cos_id);
  if (owned && !curCard) {
    showButton(kEquip, true);
    // A costume owned without its character's card cannot be worn, so the equip button is shown
    // grey with a text that gives the reason.
    if (kEquip < objButton.size())
      if (engine::Object* b = objButton[kEquip].get())
        if (auto* button = b->getComponent<engine::Button>()) gachaui::setButtonGray(button, true);
    engine::setText(cosEquipText, text("ID_PAGE_BOUTIQUE_MSG_SHOP_NO_CARD"));
    gray(cosEquipText, true);
  } else if (owned && curCard->costume == curModel->cos_id) {
    // The card wears this costume now, so the entry is marked and offers to take it off.
    engine::setActive(objSelected, true);
    showButton(kRelease, true);
  } else if (owned) {
    showButton(kEquip, true);
    // The grey has to be taken off explicitly, because the same entry may have been built before
    // without a card.
    if (kEquip < objButton.size())
      if (engine::Object* b = objButton[kEquip].get())
        if (auto* button = b->getComponent<engine::Button>()) gachaui::setButtonGray(button, false);
    engine::setText(cosEquipText, text("ID_PAGE_BOUTIQUE_MSG_BUTTON_EQUIP"));
    gray(cosEquipText, false);
  } else {
    showButton(kBuy, true);
    const RewardItem price(curShopModel->cos_price);
    engine::setText(cosCost, std::to_string(price.amount));
    // The order has to match objCostType, as a mark is chosen by index: a price in "Medal" turns
    // on index 2. A type outside this list leaves all five off.
    static const char* const kCurrencies[] = { "Silver", "TowerMedal", "Medal", "Cash",
                                               "EventPoint" };
    for (std::size_t i = 0; i < objCostType.size() && i < 5; ++i)
      engine::setActive(objCostType[i], price.type == kCurrencies[i]);
  }

  std::string bonusLine;
  bool counted = false;
  if (curModel) {
    const std::pair<const std::string*, int> bonuses[] = { { &curModel->cos_bonus1, curModel->value1 },
                                                           { &curModel->cos_bonus2, curModel->value2 },
                                                           { &curModel->cos_bonus3, curModel->value3 } };
    for (std::size_t i = 0; i < 3; ++i) {
      // A value below 1 means the bonus does not count. With values 5, 0 and 3 the line holds the
      // first and the third option, with a space between them.
      if (bonuses[i].second < 1) continue;
      counted = true;
      bonusLine += getStatusOption(*bonuses[i].first, bonuses[i].second);
      if (i < 2) bonusLine += " ";
    }
  }
  // Without a counted bonus the status object is hidden, and its text is still replaced so that
  // none of an earlier costume remains.
  engine::setActive(objCosStatus, counted);
  engine::setText(cosStatus, counted ? bonusLine : text("ID_PAGE_BOUTIQUE_MSG_BONUS_NO"));

  // A start of 0 or less means the sale has no period: the remaining time is hidden and the button
  // chosen above stays.
  if (curShopModel->cos_shop_start <= 0) {
    engine::setActive(objRemain, false);
    return;
  }
  engine::setActive(objRemain, true);
  const int toStart = ClientTime::getRemainTime(curShopModel->cos_shop_start);
  const bool hasEnd = curShopModel->cos_shop_end > 0;
  const int toEnd = hasEnd ? ClientTime::getRemainTime(curShopModel->cos_shop_end) : 0;
  // Closed when the start still lies ahead or when an end is set and less than a second remains.
  // An end of 0 or less counts as no end.
  if (toStart >= 1 || (hasEnd && toEnd < 1)) {
    engine::setText(cosRemain, text("ID_PAGE_BOUTIQUE_MSG_SHOP_DISABLE"));
    // Takes away the buy button alone, so a costume already owned can still be put on or off after
    // its sale.
    showButton(kBuy, false);
    return;
  }
  if (!hasEnd) {
    // An open sale without an end has nothing to count down.
    engine::setActive(objRemain, false);
    return;
  }
  // Both callbacks are in place before the count is set, so the countdown cannot begin without
  // them.
  timer.setTickCallback(TickGenerator::callback::bind(this, &BoutiqueShopSlot::updateCounter));
  timer.setCompleteCallback(
      TickGenerator::callback::bind(this, &BoutiqueShopSlot::completeCounter));
  timer.setCount(toEnd);
  // Written at once, so the text is right before the first tick.
  engine::setText(cosRemain, remainText(toEnd));
}

// Builds the entry for the character's own look, which is costume 0 and has no shop line. It needs
// the card model alone; curModel and curShopModel are emptied, so a buy click with a card ends
// without a request.
void BoutiqueShopSlot::BuildOriginal(std::shared_ptr<CardModel> model, std::shared_ptr<Card> card) {
  curModel.reset();
  curShopModel.reset();
  curCardmodel = std::move(model);
  curCard = std::move(card);
  timer.setCount(-1);
  if (!curCardmodel) return;
  engine::setText(cosName, curCardmodel->GetName1());
  preview(curCardmodel->getArmyType(), curCardmodel->image);
  gachaui::requestRawPicture("COMMON", "bg_boutique_00", imgBG.get());
  engine::setText(cosStatus, text("ID_PAGE_BOUTIQUE_MSG_BONUS_NO"));
  engine::setActive(objRemain, false);
  engine::setActive(objCosStatus, false);
  hideAll();
  for (const auto& tag : objTag) engine::setActive(tag, false);
  showButton(kEquip, true);
  engine::Button* equip = nullptr;
  if (kEquip < objButton.size())
    if (engine::Object* b = objButton[kEquip].get()) equip = b->getComponent<engine::Button>();
  // Going back to the original makes sense while a costume of 1 or more is worn. With costume 0
  // the entry is marked as selected and the button is off; without a card the button is off and
  // there is no mark.
  const bool wearing = curCard && curCard->costume >= 1;
  if (equip) equip->setInteractable(wearing);
  engine::setActive(objSelected, curCard && curCard->costume == 0);
  // The text and outline colours are set by hand to match the button, bright when it can be
  // pressed and dimmed when not.
  if (engine::Text* t = cosEquipText.get()) {
    t->setColor(wearing ? engine::Color { 1, 1, 1, 1 } : engine::Color { 0.5f, 0.5f, 0.5f, 1 });
    t->setOutlineColor(wearing ? rgb(134, 91, 24) : rgb(71, 48, 13));
  }
}

// Gives one bonus as its translated name followed by the value in green. An unknown word gives an
// empty text, though Build still counts that bonus.
std::string BoutiqueShopSlot::getStatusOption(const std::string& word, int value) {
  static const std::map<std::string, std::string> kKeys = {
    { "base_atk", "ID_PAGE_BOUTIQUE_MSG_BONUS_ATK" },
    { "base_def", "ID_PAGE_BOUTIQUE_MSG_BONUS_DEF" },
    { "base_hp", "ID_PAGE_BOUTIQUE_MSG_BONUS_HP" },
    { "attack_speed", "ID_PAGE_BOUTIQUE_MSG_BONUS_ASPEED" },
    { "range", "ID_PAGE_BOUTIQUE_MSG_BONUS_RANGE" },
    { "crit_prob", "ID_PAGE_BOUTIQUE_MSG_BONUS_CRITPROB" },
    { "crit_power", "ID_PAGE_BOUTIQUE_MSG_BONUS_CRITPOWER" },
    { "reduce_hit_prob", "ID_PAGE_BOUTIQUE_MSG_BONUS_REDUCEHITPROB" },
    { "knockback", "ID_PAGE_BOUTIQUE_MSG_BONUS_KONCKBACK" },
    { "summon_unit", "ID_PAGE_BOUTIQUE_MSG_BONUS_SUMMONUNIT" },
  };
  const auto key = kKeys.find(word);
  if (key == kKeys.end()) return {};
  std::string shown = std::to_string(value);
  // For this word the value is a card id and not an amount, so the card's name is shown, or
  // nothing when the card is unknown.
  if (word == "summon_unit") {
    const auto unit = CardData::getModel(value);
    shown = unit ? unit->GetName1() : std::string();
  }
  return text(key->second) + " <color=#6fe059>" + shown + "</color>";
}

// From one day on it writes days, hours and minutes and drops the seconds; below that, hours,
// minutes and seconds. 90061 gives 1 day, 1 hour and 1 minute, and 3725 gives 1 hour, 2 minutes
// and 5 seconds.
std::string BoutiqueShopSlot::remainText(int n) {
  if (n >= 86400)
    return std::to_string(n / 86400) + text("ID_COMMON_CONST_MSG_DAY_NAME") + " " +
           Number::TwoDigitInt((n % 86400) / 3600) + text("ID_COMMON_CONST_MSG_HOUR_TITLE") + " " +
           Number::TwoDigitInt((n % 3600) / 60) + text("ID_COMMON_CONST_MSG_MIN_TITLE");
  return Number::TwoDigitInt(n / 3600) + ":" + Number::TwoDigitInt((n % 3600) / 60) + ":" +
         Number::TwoDigitInt(n % 60);
}

void BoutiqueShopSlot::updateCounter() {
  // A count of 0 is left to completeCounter, and the -1 of a cleared timer must not be written as
  // a time.
  if (timer.count > 0) engine::setText(cosRemain, remainText(timer.count));
}

// Leaves the entry as Build leaves one whose sale is closed, without the page having to rebuild.
void BoutiqueShopSlot::completeCounter() {
  engine::setText(cosRemain, text("ID_PAGE_BOUTIQUE_MSG_SHOP_DISABLE"));
  showButton(kBuy, false);
}

// Asks before buying. A player without the character's card gets a notice and no question, since
// the costume could not be worn.
void BoutiqueShopSlot::onClickBuy() {
  if (!curCard) {
    GameView::loadPopupSimple("Base",
                              GameView::Args { text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                               text("ID_PAGE_BOUTIQUE_MSG_POPUP_NO_CARD") });
    return;
  }
  if (!curShopModel || !curModel) return;
  const RewardItem price(curShopModel->cos_price);
  // The question stays open for as long as the player likes and the entry may vanish meanwhile, so
  // the action holds a handle and checks it before calling doBuy.
  const engine::Handle<BoutiqueShopSlot> self(this);
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { curModel->cos_name,
                       L::get("ID_PAGE_BOUTIQUE_MSG_POPUP_BUY",
                              { price.getName(), std::to_string(price.amount) })
                           .value_or(""),
                       GameView::Action([self] {
                         if (BoutiqueShopSlot* s = self.get()) s->doBuy();
                       }) });
}

void BoutiqueShopSlot::doBuy() {
  // Sends the id of the shop line, not that of the costume. The page hears of costume changes
  // through CostumeLogic::callbackCostume.
  if (curShopModel) CostumeLogic::costumeBuy(curShopModel->id);
}

// The way into the boutique from an entry shown elsewhere: a confirmation leads to the page and
// buys nothing itself.
void BoutiqueShopSlot::onClickBuyInfo() {
  if (!curShopModel || !curModel) return;
  const engine::Handle<BoutiqueShopSlot> self(this);
  GameView::loadPopupSimple("Decision",
                            GameView::Args { curModel->cos_name,
                                             text("ID_POPUP_CHARINFO_MSG_POPUP_BUY"),
                                             GameView::Action([self] {
                                               if (BoutiqueShopSlot* s = self.get()) s->BuyInfo();
                                             }) });
}

void BoutiqueShopSlot::BuyInfo() {
  if (!curModel) return;
  // Has to be set before the page is loaded, because onEnable reads it to decide which character
  // to open.
  Page_Boutique::selectedCardID = curModel->cos_char_id;
  for (const int layer : kPopupLayers) GameView::unloadAllPopup(layer);
  GameView::loadPage("boutique", true);
}

// A costume entry puts on its costume; the original entry sends costume 0. With neither model set,
// the click does nothing.
void BoutiqueShopSlot::onClickEquip() {
  if (curModel)
    CostumeLogic::costumeEquip(curModel->cos_char_id, curModel->cos_id);
  else if (curCardmodel)
    CostumeLogic::costumeEquip(curCardmodel->id, 0);
}

// Both kinds of entry send costume 0, which takes the worn costume off.
void BoutiqueShopSlot::onClickRelease() {
  if (curModel)
    CostumeLogic::costumeEquip(curModel->cos_char_id, 0);
  else if (curCardmodel)
    CostumeLogic::costumeEquip(curCardmodel->id, 0);
}

// --- Page ---

namespace {
// A new callback is made for adding and another for removing, so both have to bind the same page
// and method for the removal to find its partner.
Callback topDelegate(Page_Boutique* p) { return Callback::bind(p, &Page_Boutique::BuildTop); }
Callback costumeDelegate(Page_Boutique* p) {
  return Callback::bind(p, &Page_Boutique::callbackCostume);
}
}  // namespace

void Page_Boutique::registerType() {
  using S = Page_Boutique;
  engine::ComponentRegistry::add<S>("Page_Boutique")
      .field("ePointPanel", &S::ePointPanel)
      .field("silverPanel", &S::silverPanel)
      .field("cashPanel", &S::cashPanel)
      .field("medalPanel", &S::medalPanel)
      .field("tmedalPanel", &S::tmedalPanel)
      .field("charSlotItem", &S::charSlotItem)
      .field("shopSlotItem", &S::shopSlotItem)
      .field("charSlotScroll", &S::charSlotScroll)
      .field("shopSlotScroll", &S::shopSlotScroll);
  engine::UiActions::add<S>("onBack", &S::onBack);
}

// The characters come before the costumes: building them picks a character when none is selected
// and clears the marks that BuildShopSlot then sets. loadComplete follows once the requests of all
// three builds have been counted.
void Page_Boutique::onEnable() {
  BuildTop();
  BuildCharSlot();
  BuildShopSlot(selectedCardID);
  PlayerData::onCallBack.add(topDelegate(this));
  CostumeLogic::callbackCostume.add(costumeDelegate(this));
  TextureLoader::loadComplete();
}

// Takes back exactly what onEnable added; without this, a page enabled again would be called twice
// for one change.
void Page_Boutique::onDisable() {
  PlayerData::onCallBack.remove(topDelegate(this));
  CostumeLogic::callbackCostume.remove(costumeDelegate(this));
}

void Page_Boutique::BuildTop() {
  // Before player data exists, the panels keep what they show.
  if (const auto player = PlayerData::get()) {
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (MedalPanel* p = medalPanel.get()) p->Build(player->medal, true);
    if (TowerMedalPanel* p = tmedalPanel.get()) p->Build(player->tower_medal, true);
  }
  engine::setActive(ePointPanel, false);
}

void Page_Boutique::BuildCharSlot() {
  // Read once and kept for the life of the page; later rebuilds use the same grouping of shop
  // lines by character.
  if (!costumeShopCardID) costumeShopCardID = CostumeData::getCostumeShopCardID();
  const engine::Handle<Page_Boutique> self(this);
  for (const auto& [charId, lines] : *costumeShopCardID) {
    // The first character of the list becomes the selection when nobody has chosen one.
    if (selectedCardID == 0) selectedCardID = charId;
    const auto model = CardData::getModel(charId);
    const auto card = CardData::get(charId, true);
    // The lookup adds an empty handle for a new character, so the loops over this dictionary have
    // to allow for entries without an object.
    engine::Object* entry = charSlotDict[charId].get();
    if (!entry) {
      engine::Object* source = charSlotItem.get();
      entry = source ? engine::Object::instantiate(*source, charSlotScroll.get()) : nullptr;
      if (!entry) continue;
      // Each character entry by its card, not by the template's name.
      entry->setName("charSlot" + std::to_string(charId));
      charSlotDict[charId] = entry;
      if (auto* slot = entry->getComponent<BoutiqueCharSlot>())
        slot->callbackClick = [self](int id) {
          if (Page_Boutique* page = self.get()) page->BuildShopSlot(id);
        };
    }
    entry->setActive(true);
    if (auto* slot = entry->getComponent<BoutiqueCharSlot>()) slot->Build(model, card);
  }
}

// Returns the entry kept under the key or creates it. Key 0 stands for the original look and other
// keys are shop line ids, so entries add up as characters are visited. Null means that there is no
// template or that the copy failed.
engine::Object* Page_Boutique::shopEntry(int key) {
  if (engine::Object* entry = shopSlotDict[key].get()) return entry;
  engine::Object* source = shopSlotItem.get();
  engine::Object* entry = source ? engine::Object::instantiate(*source, shopSlotScroll.get()) : nullptr;
  if (entry) shopSlotDict[key] = entry;
  return entry;
}

// Selects a character and lays out its entries. It serves both the page's own builds and the click
// on a character.
void Page_Boutique::BuildShopSlot(int cardId) {
  selectedCardID = cardId;
  for (const auto& [id, entry] : charSlotDict)
    if (engine::Object* o = entry.get())
      if (auto* slot = o->getComponent<BoutiqueCharSlot>()) engine::setActive(slot->selected, false);
  if (const auto it = charSlotDict.find(cardId); it != charSlotDict.end())
    if (engine::Object* o = it->second.get())
      if (auto* slot = o->getComponent<BoutiqueCharSlot>()) engine::setActive(slot->selected, true);
  // Entries of the character shown before are hidden and not destroyed; those needed now are
  // switched on again below.
  for (const auto& [id, entry] : shopSlotDict) engine::setActive(entry, false);
  // With no character selected, everything stays hidden.
  if (cardId < 1) return;
  // May be empty for a character the player does not have; the entries below then build their
  // state without a card.
  const auto card = CardData::get(cardId, true);
  if (engine::Object* own = shopEntry(0)) {
    own->setActive(true);
    if (auto* slot = own->getComponent<BoutiqueShopSlot>())
      slot->BuildOriginal(CardData::getModel(cardId), card);
  }
  if (!costumeShopCardID) return;
  const auto* lines = costumeShopCardID->get(cardId);
  // A character with no costumes on sale shows the original look alone.
  if (!lines) return;
  for (const int id : *lines) {
    engine::Object* entry = shopEntry(id);
    if (!entry) continue;
    entry->setActive(true);
    if (auto* slot = entry->getComponent<BoutiqueShopSlot>())
      slot->Build(CostumeData::getCostumeShopModel(id), card);
  }
}

// Repeats the steps of onEnable in the same order, so new prices, ownership and marks show up
// without leaving the page. The selected character stays the same.
void Page_Boutique::callbackCostume() {
  BuildTop();
  BuildCharSlot();
  BuildShopSlot(selectedCardID);
}

void Page_Boutique::onBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}
