/*
 * Drives the army card popup from opening to closing. onEnable binds the parts on the first
 * opening, reads the card, the preview flag info and the paging list from the popup's arguments,
 * subscribes to the data stores and calls BuildAll. BuildAll takes over a card and ends in
 * BuildPopup, which redraws the popup from selectCard and runs again on a card or costume change.
 * Loads and card actions answer through callbacks that reach the popup by handle, since it may be
 * gone by then. onDisable takes back the subscriptions, the paging overlay and the running
 * routines.
 */
#include "card_ui/CardInfoPopup.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "card_ui/CardInfoParts.h"
#include "card_ui/CardInfoStats.h"
#include "card_ui/CardStats.h"
#include "card_ui/ImgTalent.h"
#include "card_ui/TroopUi.h"
#include "campaign/Quest2Data.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/equipSlotNew.h"
#include "growth/LordLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardItem.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shop/ShopData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// Shared by all instances. onClose runs it just before the popup closes, not when the press merely
// leaves the full character view.
engine::CallbackList<> CardInfoPopup::onCloseCallBack;

namespace {

using troopui::shown;
using troopui::text;
using cardinfo::childOf;
using cardinfo::componentAt;
using cardinfo::setButton;

// The index counts from 0; 3 and all other values give trait4.
int traitOf(const Card& c, int i) {
  switch (i) {
  case 0: return c.trait1;
  case 1: return c.trait2;
  case 2: return c.trait3;
  default: return c.trait4;
  }
}

// The numbers are those of armyTypeNumber, so the two lists must keep the same order. Type 0, an
// unknown army, gives 0.
int pieceCount(const Player& p, int typeNumber) {
  switch (typeNumber) {
  case 1: return p.levelup_piece_sword;
  case 2: return p.levelup_piece_horse;
  case 3: return p.levelup_piece_spear;
  case 4: return p.levelup_piece_bow;
  case 5: return p.levelup_piece_magic;
  case 6: return p.levelup_piece_shield;
  case 7: return p.levelup_piece_car;
  default: return 0;
  }
}

// BuildPopup shows these pictures mirrored, by a negative x scale.
bool turnedPicture(const std::string& image) {
  return image == "s3_sword_man" || image == "s1_horse_woman" || image == "s1_horse_man" ||
         image == "s3_chaeyeom";
}

// An empty result leads armyTypeNumber to 0, which callers treat as no army type.
std::string armyTypeOf(const Card& c) {
  const auto army = CardData::getArmyModel(c.card_id);
  return army ? army->type : std::string();
}

// The grade of a speed class key (5 fastest .. 1 slowest).
int speedGrade(const char* key) {
  static const char* const kKeys[] = {
    "ID_COMMON_GRADE_MSG_GRADE_FIRST_NOTICE", "ID_COMMON_GRADE_MSG_GRADE_SECOND_NOTICE",
    "ID_COMMON_GRADE_MSG_GRADE_THIRD_NOTICE", "ID_COMMON_GRADE_MSG_GRADE_FOURTH_NOTICE",
    "ID_COMMON_GRADE_MSG_GRADE_FIFTH_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_LOW_M",
    "ID_COMMON_DIFF_MSG_GRADE_LOW", "ID_COMMON_DIFF_MSG_GRADE_MID", "ID_COMMON_DIFF_MSG_GRADE_HIGH",
    "ID_COMMON_DIFF_MSG_GRADE_HIGH_M",
  };
  // The table holds two runs of five keys, each from slowest to fastest, so the index modulo 5
  // gives the grade: ID_COMMON_DIFF_MSG_GRADE_MID at index 7 gives 7 % 5 + 1 = 3. A key not listed
  // counts as 1.
  for (int i = 0; i < 10; ++i)
    if (std::string_view(key) == kKeys[i]) return i % 5 + 1;
  return 1;
}

void loopAnimation(engine::SkeletonComponent* s, const char* name) {
  if (s) s->state().setAnimation(0, name, true);
}

}  // namespace

// Counts from 1 so that 0 can mean unknown. The piece icons are indexed by this number less one:
// bow is 4 and lights icon 3, while 0 gives -1 and lights none.
int CardInfoPopup::armyTypeNumber(const std::string& type) {
  static const char* const kTypes[] = { "sword", "horse", "spear", "bow", "magic", "shield", "car" };
  for (int i = 0; i < 7; ++i)
    if (type == kTypes[i]) return i + 1;
  return 0;
}

// Parts at a fixed path are bound here; the numbered ones, such as tabs and talent icons, are
// bound in onEnable. The action names are what scenes call, so they have to stay when a method is
// renamed.
void CardInfoPopup::registerType() {
  using P = CardInfoPopup;
  engine::ComponentRegistry::add<P>("CardInfoPopup")
      .child("charView", &P::charView, "charView")
      .child("title", &P::title, "title")
      .child("txtAtk", &P::txtAtk, "stats/txtAtk")
      .child("txtDef", &P::txtDef, "stats/txtDef")
      .child("txtHp", &P::txtHp, "stats/txtHp")
      .child("txtAtkSpd", &P::txtAtkSpd, "stats/txtAtkSpd")
      .child("txtMovSpd", &P::txtMovSpd, "stats/txtMovSpd")
      .child("txtRange", &P::txtRange, "stats/txtRange")
      .child("txtAtkBonus", &P::txtAtkBonus, "stats/txtAtkBonus")
      .child("txtDefBonus", &P::txtDefBonus, "stats/txtDefBonus")
      .child("txtHpBonus", &P::txtHpBonus, "stats/txtHpBonus")
      .child("txtAtkSpdBonus", &P::txtAtkSpdBonus, "stats/txtAtkSpdBonus")
      .child("txtMovSpdBonus", &P::txtMovSpdBonus, "stats/txtMovSpdBonus")
      .child("txtRangeBonus", &P::txtRangeBonus, "stats/txtRangeBonus")
      .child("txtLevel", &P::txtLevel, "txtLevel")
      .child("textCost", &P::textCost, "textCost")
      .child("pArmyIcon", &P::pArmyIcon, "pArmyIcon")
      .child("pCharSDBase", &P::pCharSDBase, "pCharSDBase")
      .child("pCharSDCar", &P::pCharSDCar, "pCharSDCar")
      .child("objRelation", &P::objRelation, "objRelation")
      .child("textRelation", &P::textRelation, "objRelation/textRelation")
      .child("gradeStarMaker", &P::gradeStarMaker, "gradeStarMaker")
      .child("btnPrev", &P::btnPrev, "btnPrev")
      .child("btnNext", &P::btnNext, "btnNext")
      .child("objDescInfo", &P::objDescInfo, "objDescInfo")
      .child("textDetail1", &P::textDetail1, "objDescInfo/textDetail1")
      .child("textDetail2", &P::textDetail2, "objDescInfo/textDetail2")
      .child("objTalentInfo", &P::objTalentInfo, "objTalentInfo")
      .child("objEquipInfo", &P::objEquipInfo, "objEquipInfo")
      .child("objCostumeInfo", &P::objCostumeInfo, "objCostumeInfo")
      .child("objTabBoutique", &P::objTabBoutique, "tabs/objTabBoutique")
      .child("shopSlotItem", &P::shopSlotItem, "objCostumeInfo/templates/shopSlotItem")
      .child("shopSlotScroll", &P::shopSlotScroll, "objCostumeInfo/shopScroll/content")
      .child("bottomButtons", &P::bottomButtons, "bottomButtons")
      .child("diamond", &P::diamond, "top/diamond")
      .child("silver", &P::silver, "top/silver")
      .child("textLevelupPiece", &P::textLevelupPiece, "top/textLevelupPiece")
      .child("arrowClose", &P::arrowClose, "arrowClose")
      .child("arrowLevel", &P::arrowLevel, "arrowLevel")
      .child("arrowGrade", &P::arrowGrade, "arrowGrade")
      .child("arrowRein", &P::arrowRein, "arrowRein")
      .child("objTutoRein", &P::objTutoRein, "objTutoRein")
      .child("viewCharMain", &P::viewCharMain, "viewCharMain")
      .child("viewCharMainSpine", &P::viewCharMainSpine, "viewCharMain/viewCharMainSpine")
      .child("viewCharMainName", &P::viewCharMainName, "viewCharMain/viewCharMainName")
      .child("viewCharMainDesc", &P::viewCharMainDesc, "viewCharMain/viewCharMainDesc")
      .child("viewCharMainGradeStar", &P::viewCharMainGradeStar,
             "viewCharMain/viewCharMainGradeStar")
      .child("buttonViewCharMain", &P::buttonViewCharMain, "buttonViewCharMain")
      .child("numAtk", &P::numAtk, "numAtk")
      .child("numDef", &P::numDef, "numDef")
      .child("numHp", &P::numHp, "numHp")
      .child("numLevel", &P::numLevel, "numLevel")
      .child("txtExp", &P::txtExp, "bottomButtons/txtExp")
      .child("imgExpGauge", &P::imgExpGauge, "bottomButtons/imgExpGauge")
      .child("eff_gageAdd2", &P::eff_gageAdd2, "bottomButtons/eff_gageAdd2")
      .child("img_levelup_cost", &P::img_levelup_cost, "bottomButtons/btnLevelup/img_levelup_cost")
      .child("txtSilver", &P::txtSilver, "bottomButtons/btnLevelup/txtSilver")
      .child("textExpCost", &P::textExpCost, "bottomButtons/textExpCost")
      .child("btnLevelup", &P::btnLevelup, "bottomButtons/btnLevelup")
      .child("textBtnName", &P::textBtnName, "bottomButtons/btnLevelup/textBtnName")
      .child("grade_up_button", &P::grade_up_button, "bottomButtons/grade_up_button")
      .child("grade_up_button_text", &P::grade_up_button_text,
             "bottomButtons/grade_up_button/grade_up_button_text")
      .child("checkGradeUpIcon", &P::checkGradeUpIcon,
             "bottomButtons/grade_up_button/checkGradeUpIcon")
      .child("buttonGetArmy", &P::buttonGetArmy, "bottomButtons/buttonGetArmy")
      .child("imgGetArmyCost", &P::imgGetArmyCost, "bottomButtons/buttonGetArmy/imgGetArmyCost")
      .child("textGetArmyCostAmount", &P::textGetArmyCostAmount,
             "bottomButtons/buttonGetArmy/textGetArmyCostAmount")
      .child("maxStatInfo", &P::maxStatInfo, "maxStatInfo")
      .child("textMaxStatInfo", &P::textMaxStatInfo, "maxStatInfo/textMaxStatInfo")
      .child("objLevelUp", &P::objLevelUp, "objLevelUp")
      .child("aniLevelup", &P::aniLevelup, "objLevelUp/aniLevelup")
      .child("eff_hero_levelup", &P::eff_hero_levelup, "objLevelUp/eff_hero_levelup")
      .child("objTalentView", &P::objTalentView, "objTalentInfo/objTalentView")
      .child("objTalentSelect", &P::objTalentSelect, "objTalentInfo/objTalentSelect");
  engine::UiActions::add<P>("onClose", &P::onClose);
  engine::UiActions::add<P>("onClickArrow", &P::onClickArrow);
  engine::UiActions::add<P>("onClickDescMode", &P::onClickDescMode);
  engine::UiActions::add<P>("onClickDesc", &P::onClickDesc);
  engine::UiActions::add<P>("onClickSDMode", &P::onClickSDMode);
  engine::UiActions::add<P>("clickViewCharMain", &P::clickViewCharMain);
  engine::UiActions::add<P>("clickViewCharMainQuit", &P::clickViewCharMainQuit);
  engine::UiActions::add<P>("onLevelup", &P::onLevelup);
  engine::UiActions::add<P>("onExpUp", &P::onExpUp);
  engine::UiActions::add<P>("OnGradeUp", &P::OnGradeUp);
  engine::UiActions::add<P>("clickGetCard", &P::clickGetCard);
  engine::UiActions::add<P>("onClickTalentBtn", &P::onClickTalentBtn);
  engine::UiActions::add<P>("onClickTalentChange", &P::onClickTalentChange);
  engine::UiActions::add<P>("onClickTalent2", &P::onClickTalent2);
  engine::UiActions::add<P>("onClickTalent3", &P::onClickTalent3);
  engine::UiActions::add<P>("ClickTraitLevelup", &P::ClickTraitLevelup);
  engine::UiActions::add<P>("onOkLastSelectTalent", &P::onOkLastSelectTalent);
  engine::UiActions::add<P>("onCloseLastSelectTalent", &P::onCloseLastSelectTalent);
  engine::UiActions::add<P>("closeViewTalent", &P::closeViewTalent);
  engine::UiActions::add<P>("onCloseTalentSelect", &P::onCloseTalentSelect);
  engine::UiActions::add<P>("onClickTraitInit", &P::onClickTraitInit);
  engine::UiActions::add<P>("onClickMiniEquip", &P::onClickMiniEquip);
  engine::UiActions::add<P>("onClickSynEquip", &P::onClickSynEquip);
  engine::UiActions::add<P>("onClickUpgradeEquip", &P::onClickUpgradeEquip);
  engine::UiActions::add<P>("onClickAttach", &P::onClickAttach);
  engine::UiActions::add<P>("onClickEquipChange", &P::onClickEquipChange);
  engine::UiActions::add<P>("onClickEquipManage", &P::onClickEquipManage);
  engine::UiActions::add<P>("onClickEquipTraitInfo", &P::onClickEquipTraitInfo);
}

// Runs at each showing, so state left by the last card is reset here before the arguments are
// read.
void CardInfoPopup::onEnable() {
  engine::Object* root = object();
  // Done once: the lists below grow by emplace_back, and a second pass would double them.
  if (m_firstOpen) {
    m_firstOpen = false;
    basePopup = root->getComponent<Popup>();
    if (Popup* p = basePopup.get()) {
      engine::Handle<CardInfoPopup> self(this);
      p->callbackEscape = [self] {
        CardInfoPopup* me = self.get();
        if (!me) return;
        // The back key leaves an open talent selection first.
        if (me->isTalentProcess)
          me->onCloseTalentSelect();
        else
          me->onClose();
      };
    }
    for (auto* n : { &numAtk, &numDef, &numHp, &numLevel })
      if (NumberEffect* e = n->get()) e->Init();
    // Icon i belongs to trait i + 1 and tab i to viewMode i + 1.
    for (int i = 0; i < 4; ++i) {
      talentImageMini.emplace_back(
          componentAt<ImgTalent>(root, "talents/talentImageMini" + std::to_string(i)));
      btnSelectTab.emplace_back(childOf(root, "tabs/btnSelectTab" + std::to_string(i)));
    }
    // Window j matches equip1, equip2 and equip3 in that order, which callBackEquipEffect relies
    // on.
    for (int j = 0; j < 3; ++j) {
      engine::Object* parent = childOf(root, "equips/equipWindow" + std::to_string(j));
      equipWindow.emplace_back(parent);
      effectEquip.emplace_back(childOf(parent, "effectEquip"));
    }
    for (int k = 0; k < 7; ++k) {
      iconLevelupPieceTop.emplace_back(childOf(root, "top/iconLevelupPieceTop" + std::to_string(k)));
      iconLevelupPiece.emplace_back(
          childOf(root, "bottomButtons/iconLevelupPiece" + std::to_string(k)));
    }
    bindTalentParts(root);
    bindEquipParts(root);
  }
  for (const auto& e : effectTraitLevelup) shown(e, false);
  // The way to the shop a grade-up offered is over once a card shows again.
  ShopData::fromCardInfoPopup = false;
  if (!costumeShopCardID) costumeShopCardID = CostumeData::getCostumeShopCardID();
  curTalentTab = 1;
  isTalentProcess = false;
  selectedIdx = 0;
  lastSelect = nullptr;
  installTalentCallbacks();
  // onDisable removes this with an equal bind; object and method have to match on both sides.
  EquipLogic::callbackEquipEffect.add(
      engine::Delegate<void(std::shared_ptr<Equip>)>::bind(this, &CardInfoPopup::callBackEquipEffect));
  for (auto* o : { &arrowClose, &objTutoRein, &arrowLevel, &arrowGrade, &arrowRein, &aniLevelup,
                   &eff_hero_levelup, &objRelation, &objLevelUp, &objTalentView, &objTalentSelect,
                   &viewCharMain })
    shown(*o, false);
  shown(pCharSDBase, false);
  shown(pCharSDCar, false);
  viewMode = 1;
  viewSdMode = 1;
  // Made on the first opening. A window that is missing gets a null entry, so index j still means
  // slot j.
  if (equipImageMini.empty())
    for (const auto& parent : equipWindow)
      equipImageMini.emplace_back(parent.get() ? equipSlotNew::create(parent.get()) : nullptr);
  enableClick = true;
  // Defaults for whatever the arguments leave out: no card, no preview, an empty list.
  selectCard = nullptr;
  info = 0;
  listIndex = 0;
  cardList.clear();
  std::shared_ptr<Card> card;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    // Read by place: card, info, list position, list. The pointer form of any_cast gives null for
    // another type, so an argument of the wrong type is skipped without an exception. The type
    // must match exactly; a shared_ptr<const Card> would not be taken.
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) card = *c;
    if (args.size() > 1)
      if (const auto* v = std::any_cast<int>(&args[1])) info = *v;
    // Position and list belong together and are read when all four arguments are there.
    if (args.size() > 3) {
      if (const auto* v = std::any_cast<int>(&args[2])) listIndex = *v;
      if (const auto* l = std::any_cast<std::vector<std::shared_ptr<Card>>>(&args[3]))
        cardList = *l;
    }
  }
  // Opened with one card, the arrows would have nothing to step to.
  shown(btnPrev, cardList.size() > 1);
  shown(btnNext, cardList.size() > 1);
  // Without a card nothing is subscribed, and unsubscribe later finds its flag false and returns.
  if (!card) return;
  subscribe();
  BuildAll(std::move(card));
}

void CardInfoPopup::onDisable() {
  unsubscribe();
  clearTalentCallbacks();
  EquipLogic::callbackEquipEffect.remove(
      engine::Delegate<void(std::shared_ptr<Equip>)>::bind(this, &CardInfoPopup::callBackEquipEffect));
  // Stopping the routines also stops the overlay's timeout, so the overlay is taken down
  // explicitly here.
  releasePagingLoading();
  stopAllRoutines();
  // A level-up lock may still be on, and the call that would lift it has just been stopped.
  enableClick = true;
}

void CardInfoPopup::subscribe() {
  // The flag keeps a second subscribe from adding the handlers twice, and lets onDisable call
  // unsubscribe when nothing was added.
  if (m_subscribed) return;
  CardData::updater.add(engine::Delegate<void()>::bind(this, &CardInfoPopup::onCardStore));
  PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &CardInfoPopup::onPlayer));
  CostumeLogic::callbackCostume.add(engine::Delegate<void()>::bind(this, &CardInfoPopup::onCardStore));
  m_subscribed = true;
}

void CardInfoPopup::unsubscribe() {
  if (!m_subscribed) return;
  CardData::updater.remove(engine::Delegate<void()>::bind(this, &CardInfoPopup::onCardStore));
  PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &CardInfoPopup::onPlayer));
  CostumeLogic::callbackCostume.remove(
      engine::Delegate<void()>::bind(this, &CardInfoPopup::onCardStore));
  m_subscribed = false;
}

// A change in the cards or costumes redraws the popup, while a player change refreshes the amounts
// at the top.
void CardInfoPopup::onCardStore() { BuildPopup(); }
void CardInfoPopup::onPlayer() { BuildResource(); }

// The way in for a different card, used on opening, on paging and after a card is obtained.
// BuildPopup alone is enough when the same card has changed.
void CardInfoPopup::BuildAll(std::shared_ptr<Card> card) {
  // A new card ends any talent selection; the next opening hides it.
  isTalentProcess = false;
  selectedIdx = 0;
  for (const auto& e : effectEquip) shown(e, false);
  selectCard = std::move(card);
  if (selectCard)
    if (auto model = selectCard->model()) model->procAbleTait();
  // Numbers still floating from the card shown before are dropped.
  for (auto* n : { &numAtk, &numDef, &numHp, &numLevel })
    if (NumberEffect* e = n->get()) e->Clear();
  // The piece icon and amount depend on the army type, so they follow the card too.
  BuildResource();
  BuildPopup();
}

void CardInfoPopup::BuildResource() {
  const auto player = PlayerData::get();
  if (!player) return;
  engine::setText(diamond, Number::commaInt(player->cash));
  engine::setText(silver, Number::commaInt(player->silver));
  const int n = selectCard ? armyTypeNumber(armyTypeOf(*selectCard)) : 0;
  for (int k = 0; k < static_cast<int>(iconLevelupPieceTop.size()); ++k)
    shown(iconLevelupPieceTop[static_cast<std::size_t>(k)], k == n - 1);
  // The amount shown is capped: with a MaxLevelUpPiece of 999, a stock of 1200 would read 999. An
  // unknown army type leaves the text untouched.
  if (n > 0)
    engine::setText(textLevelupPiece,
                    Number::commaInt(std::min(pieceCount(*player, n),
                                              Value::getValueInt("MaxLevelUpPiece"))));
}

// Redraws from selectCard. The order counts: buildLevelling shows both upgrade buttons, the
// preview check further down hides them again, and buildOwnership runs last to have the final say
// for a card that is not owned.
void CardInfoPopup::BuildPopup() {
  for (auto* o : { &arrowClose, &arrowLevel, &arrowGrade, &arrowRein, &objTutoRein })
    shown(*o, false);
  // Hidden until the picture request below answers, so the former card's picture does not stand
  // beside the new texts.
  if (engine::SkeletonGraphic* v = charView.get()) v->object()->setActive(false);
  setButton(buttonViewCharMain, true, false);
  const bool preview = info != 0;
  // Three cases settle which card is drawn: a preview uses the card as passed, an owned card is
  // swapped for the stored one, and a card not owned is shown at the highest grade. The full view
  // button works in the second case alone.
  if (!selectCard || preview) {
    setButton(buttonViewCharMain, false, true);
  } else if (selectCard->is_exist) {
    // Fetching it again lets a store update show up here, since the object passed at opening may
    // be outdated. When the store has none, a blank card with the same id stands in.
    auto stored = CardData::get(selectCard->card_id, true);
    if (!stored) {
      stored = std::make_shared<Card>();
      stored->card_id = selectCard->card_id;
    }
    selectCard = stored;
  } else {
    const auto m = selectCard->model();
    // This writes into the shared Card, so others holding the same object see the raised grade as
    // well.
    selectCard->grade = CardData::GetCardMaxGrade(m ? m->getType() : 0);
    setButton(buttonViewCharMain, false, true);
  }
  if (!selectCard) return;
  Card& c = *selectCard;
  const auto model = c.model();
  engine::setText(textBtnName, text("ID_POPUP_ARMY_DETAIL_MSG_LEVELUP_BTN"));
  if (engine::SkeletonGraphic* v = charView.get(); v && model) {
    engine::Handle<CardInfoPopup> self(this);
    const engine::Vec3 s = v->object()->localScale();
    // The sign is taken off first, because an earlier mirrored card leaves x negative: -0.8
    // becomes 0.8 and is turned again just when this picture asks for it. A scale of 0 counts as
    // 1.
    const float sx = std::abs(s.x == 0 ? 1.0f : s.x);
    v->object()->setLocalScale({ turnedPicture(model->image) ? -sx : sx, s.y == 0 ? 1 : s.y, 1 });
    v->object()->setLocalPosition({ model->info_pos_x, model->info_pos_y + 230, 0 });
    ++TextureLoader::reqCount;
    TextureLoader::requestObjectDialoge(
        "CharMain", model->image,
        [self](ImageLoader::SkeletonPtr skeleton, ImageLoader::MaterialPtr,
               const LoadTarget& target) {
          --TextureLoader::reqCount;
          // Ends the overlay put up by onClickArrow; outside paging it does nothing.
          if (CardInfoPopup* me = self.get()) me->releasePagingLoading();
          // The graphic is checked on its own, as it may be gone when the picture arrives.
          auto* view = target.get<engine::SkeletonComponent>();
          if (!view) return;
          if (skeleton) view->setSkeletonData(skeleton);
          loopAnimation(view, "basic");
          view->object()->setActive(true);
        },
        LoadTarget(v), false,
        // A picture that cannot load must not hold the paging overlay.
        [self](const LoadTarget&) {
          if (CardInfoPopup* me = self.get()) me->releasePagingLoading();
        });
  }
  engine::setText(title, model ? model->GetName1() : std::string());
  engine::setText(txtLevel, text("ID_POPUP_ARMY_DETAIL_MSG_LEVEL_NOTICE") +
                                (preview ? std::string(" 1") : " " + std::to_string(c.level)));
  engine::setText(textCost, model ? std::to_string(model->getCost(false)) : std::string());
  const std::string type = armyTypeOf(c);
  if (ArmyIcon* icon = pArmyIcon.get()) {
    if (armyTypeNumber(type) < 1)
      icon->clear();
    else
      icon->setData(type);
  }
  buildLevelling();
  shown(pCharSDBase, false);
  shown(pCharSDCar, false);
  // Cars have a figure of their own. The old skeleton is cleared before the request, so the former
  // unit is not kept while the new one loads.
  if (engine::SkeletonGraphic* sd = figure()) {
    sd->clearSkeletonData();
    sd->setStartingAnimation("idle");
    ++TextureLoader::reqCount;
    // A preview takes the model's image; otherwise the card's getImage picks it.
    TextureLoader::requestDSpineObject("ArmyBase",
                                       preview && model ? model->image : c.getImage(),
                                       &ImageLoader::procArmySpineUI, LoadTarget(sd));
  }
  buildStats();
  if (engine::Text* rel = textRelation.get()) {
    rel->setText(std::to_string(c.relation_level));
    rel->setFontSize(c.relation_level >= 10 ? 26 : 24);
  }
  shown(objRelation, model && model->is_relation > 0);
  if (GradeStarMaker* stars = gradeStarMaker.get())
    stars->Build(static_cast<CardType>(model ? model->getType() : 0), c.grade, true);
  // Both were switched on by buildLevelling; a preview hides them again.
  shown(btnLevelup, !preview);
  shown(grade_up_button, !preview);
  buildTalentIcons();
  const int equips[] = { c.equip1, c.equip2, c.equip3 };
  for (int j = 0; j < 3 && j < static_cast<int>(equipImageMini.size()); ++j)
    if (equipSlotNew* slot = equipImageMini[static_cast<std::size_t>(j)].get())
      slot->Build(EquipData::getEquip(equips[j]), j);
  CardData::chkCardOneNewSave(c.card_id);
  TextureLoader::loadComplete();
  // The costume tab is there only for a card with costumes on sale.
  const bool costumes = !preview && hasCostumes();
  shown(objTabBoutique, costumes);
  // Falls back to the description when the costume section was open and this card has no such tab.
  if (!costumes && viewMode >= 4) viewMode = 1;
  updateDescPart();
  shown(bottomButtons, true);
  // Last, because it greys or hides buttons that earlier steps switched on.
  buildOwnership();
}

// Null without a card. Animations of the small figure go through this function, so they play on
// the graphic that suits the army type.
engine::SkeletonGraphic* CardInfoPopup::figure() const {
  if (!selectCard) return nullptr;
  return armyTypeOf(*selectCard) == "car" ? pCharSDCar.get() : pCharSDBase.get();
}

// Needs a selectCard. It works out the figures for this level and the next; the next ones are not
// shown here but kept for levelupEffect and statFloat, which animate the gap. An attack of 100 now
// and 104.5 next gives a gain of 4.5. When the first compute fails the texts stay as they were.
void CardInfoPopup::buildStats() {
  Card& c = *selectCard;
  const bool bonuses = info == 0;
  CardInfoStats::Values now, next;
  if (!CardInfoStats::compute(c, c.grade, c.level, bonuses, now)) return;
  CardInfoStats::compute(c, c.grade, c.level + 1, bonuses, next);
  atkBase = now.atk;
  defBase = now.def;
  hpBase = now.hp;
  atkNextBase = next.atk;
  defNextBase = next.def;
  hpNextBase = next.hp;
  engine::setText(txtAtk, engine::numbers::formatNumber(atkBase, 1));
  engine::setText(txtDef, engine::numbers::formatNumber(defBase, 1));
  engine::setText(txtHp, engine::numbers::formatNumber(hpBase, 1));
  for (auto* t : { &txtAtkBonus, &txtDefBonus, &txtHpBonus, &txtAtkSpdBonus, &txtMovSpdBonus,
                   &txtRangeBonus })
    engine::setText(*t, "");
  const auto army = CardData::getArmyModel(c.card_id);
  // The class key serves twice, for the word and, through speedGrade, for its colour.
  const char* as = CardStats::attackSpeedClass(army->attack_speed);
  const char* ms = CardStats::moveSpeedClass(army->speed);
  engine::setText(txtAtkSpd,
                  ConstMsg::getCardGradeNameColor(text(as), speedGrade(as)));
  engine::setText(txtMovSpd,
                  ConstMsg::getCardGradeNameColor(text(ms), speedGrade(ms)));
  engine::setText(txtRange, engine::numbers::formatFloat(army->range));
}

// An owned card locks the icons beyond the slots its type and grade give. With trait_count 3 and 2
// slots, icons 0 and 1 are open, 2 is locked and 3 is hidden. A card not owned shows no locks.
void CardInfoPopup::buildTalentIcons() {
  const Card& c = *selectCard;
  const auto model = c.model();
  const int slots = CardData::GetTraitSlot(model ? model->getType() : 0, c.grade);
  const int count = model ? model->trait_count : 0;
  for (int i = 0; i < 4 && i < static_cast<int>(talentImageMini.size()); ++i) {
    ImgTalent* icon = talentImageMini[static_cast<std::size_t>(i)].get();
    if (!icon) continue;
    const bool locked = c.is_exist && i >= slots;
    if (i < count) {
      int id = traitOf(c, i);
      // An empty first slot shows the model's base_trait. The model is not null here, because i <
      // count needs a trait_count above 0, which comes from a model.
      if (i == 0 && id < 1) id = model->base_trait;
      icon->object()->setActive(true);
      icon->Build(CardData::getTraitModel(id), locked, c.GetTraitLevel(i + 1));
    } else if (i == 0) {
      // The first icon stays visible without a trait; the others are hidden.
      icon->object()->setActive(true);
      icon->Build(nullptr, locked);
    } else {
      icon->object()->setActive(false);
    }
  }
}

void CardInfoPopup::buildLevelling() {
  Card& c = *selectCard;
  const auto model = c.model();
  const int type = model ? model->getType() : 0;
  if (auto row = CardData::getCardLevelModelOne(type, c.grade, c.level))
    if (engine::RawImage* icon = img_levelup_cost.get())
      row->getLevelupCostItem().setRewardImageNew(icon, false, nullptr);
  engine::setText(txtSilver, Number::commaInt(c.up_cost));
  engine::setText(textExpCost, Number::commaInt(c.expup_cost));
  const int n = armyTypeNumber(armyTypeOf(c));
  for (int k = 0; k < static_cast<int>(iconLevelupPiece.size()); ++k)
    shown(iconLevelupPiece[static_cast<std::size_t>(k)], k == n - 1);
  // A next_exp of -1 marks the highest level, where no target is printed and the gauge is full.
  const bool top = c.next_exp == -1;
  // exp is a running total, so the part gained in this level is measured from prev_exp: 350 held,
  // 300 before and 500 next read 50/200 and fill a quarter. Working in double keeps the
  // subtraction clear of integer overflow.
  const double gained = static_cast<double>(c.exp) - c.prev_exp;
  const double span = static_cast<double>(c.next_exp) - c.prev_exp;
  if (engine::Text* t = txtExp.get()) {
    t->setText(top ? std::to_string(static_cast<long long>(gained))
                   : std::to_string(static_cast<long long>(gained)) + "/" +
                         std::to_string(static_cast<long long>(span)));
    t->setEnabled(true);
  }
  // A span of 0 (a bad level row) would divide by zero: the gauge is full
  // when anything is held, else empty.
  double fill = 0;
  if (gained >= 1) fill = span > 0 ? gained / span : 1.0;
  shown(eff_gageAdd2, false);
  if (fill >= 1) {
    // The effect marks a level that is ready to be taken, so the highest level does not get it.
    shown(eff_gageAdd2, !top);
    fill = 1;
  }
  if (engine::Image* g = imgExpGauge.get()) {
    const engine::Vec2 size = g->object()->sizeDelta();
    g->object()->setSize(top ? kGaugeWidth : std::floor(static_cast<float>(fill) * kGaugeWidth),
                         size.y);
  }
  shown(btnLevelup, true);
  if (top) {
    setButton(btnLevelup, false, true);
    engine::setText(textBtnName, text("ID_POPUP_ARMY_DETAIL_MSG_LEVELUP_BTN_MAX"));
    engine::setText(txtSilver, "MAX");
  } else {
    setButton(btnLevelup, true, false);
    // In the level-up quest the arrow at the level button shows until the quest card is done, then
    // the one for closing; the grade-up quest does the same with the grade button. At the highest
    // level this step is skipped and the arrows stay as BuildPopup hid them.
    if (Quest2Data::IsCardLevelupTutorialQuest()) {
      const bool done = CardData::CompleteLevelupTutorialCard();
      shown(arrowLevel, !done);
      shown(arrowClose, done);
    } else if (Quest2Data::IsCardGradeupTutorialQuest()) {
      const bool done = CardData::CompleteGradeupTutorialCard();
      shown(arrowLevel, false);
      shown(arrowGrade, !done);
      shown(arrowClose, done);
    }
  }
  shown(grade_up_button, true);
  // checkGradeUpIcon can light while the card is below the highest grade of its type. At the top
  // the button is greyed except for images named Red_hot.
  if (c.grade < CardData::GetCardMaxGrade(type)) {
    setButton(grade_up_button, true, false);
    engine::setText(grade_up_button_text, text("ID_POPUP_ARMY_DETAIL_MSG_GRADEUP_BTN"));
    shown(checkGradeUpIcon, c.checkGradeUpEnable());
  } else {
    setButton(grade_up_button, false, true, "Red_hot");
    engine::setText(grade_up_button_text, text("ID_POPUP_ARMY_DETAIL_MSG_GRADEUP_BTN_MAX"));
    shown(checkGradeUpIcon, false);
  }
}

// Undoes parts of buildLevelling for a card that is not owned: the grade button goes, the level
// button turns grey, and the price button and the note on maximum figures appear.
void CardInfoPopup::buildOwnership() {
  Card& c = *selectCard;
  if (c.is_exist) {
    shown(grade_up_button, info == 0);
    shown(buttonGetArmy, false);
    shown(maxStatInfo, false);
    return;
  }
  shown(grade_up_button, false);
  const auto model = c.model();
  // Emptied first, so a card without a price row does not show the former card's price.
  engine::setText(textGetArmyCostAmount, "");
  if (model)
    if (auto row = CardData::GetCardMaxModel(model->getType(), model->grade)) {
      // The row was found by the model's own grade, not by c.grade, which BuildPopup may have
      // raised to the maximum.
      const RewardItem cost = row->getCardCostItem();
      if (engine::RawImage* icon = imgGetArmyCost.get()) cost.setRewardImageNew(icon, false, nullptr);
      engine::setText(textGetArmyCostAmount, Number::commaInt(row->get_card_amount));
    }
  shown(buttonGetArmy, true);
  setButton(btnLevelup, false, true);
  shown(maxStatInfo, true);
  engine::setText(textMaxStatInfo,
                  L::replaceArgs(text("ID_POPUP_CARD_INFO_MSG_MAX_STAT_INFO"),
                                 { std::to_string(c.grade), std::to_string(c.level) }));
}

// viewMode counts from 1 and the tab list from 0. The open section alone is rebuilt; another one
// is filled when its tab is chosen.
void CardInfoPopup::updateDescPart() {
  if (!selectCard) return;
  // Without its tab the costume section is not reachable.
  if (viewMode >= 4 && (info != 0 || !hasCostumes())) viewMode = 1;
  for (int i = 0; i < static_cast<int>(btnSelectTab.size()); ++i)
    shown(btnSelectTab[static_cast<std::size_t>(i)], i == viewMode - 1);
  shown(objDescInfo, viewMode == 1);
  shown(objTalentInfo, viewMode == 2);
  shown(objEquipInfo, viewMode == 3);
  shown(objCostumeInfo, viewMode == 4);
  if (viewMode == 1) {
    const auto model = selectCard->model();
    engine::setText(textDetail1, model ? model->GetDesc() : std::string());
    engine::setText(textDetail2, "");
  } else if (viewMode == 2) {
    buildTalentSection();
  } else if (viewMode == 3) {
    buildEquipSection();
  } else if (viewMode == 4) {
    buildCostumeSection();
  }
}

// Shows the notice itself when it refuses, so it belongs in a click handler and is no silent test.
// It refuses in both quests, while onLevelup and OnGradeUp each refuse in the other's quest, so
// that the step the quest asks for stays possible.
bool CardInfoPopup::tutorialRefuses() {
  if (Quest2Data::IsCardLevelupTutorialQuest() || Quest2Data::IsCardGradeupTutorialQuest()) {
    GameView::loadNotice(text(troopui::kTutorialNoAct));
    return true;
  }
  return false;
}

void CardInfoPopup::onClickArrow(int index) {
  if (tutorialRefuses()) return;
  if (cardList.empty()) return;
  const int count = static_cast<int>(cardList.size());
  // The argument is a step, and the ends do not wrap: with three cards, +1 from position 2 stays
  // at 2 and draws the same card again.
  listIndex = std::clamp(listIndex + index, 0, count - 1);
  // The flag pairs one addLoading with one removeLoading, so quick presses while a picture is
  // loading do not stack overlays.
  if (!m_pagingLoading) {
    m_pagingLoading = true;
    GameView::addLoading();
    // The loader drops a request for a picture no bundle holds without
    // calling back: the overlay goes after a while all the same.
    callLater("pagingLoading", kPagingLoadingLimit, [this] {
      if (!m_pagingLoading) return;
      Log::w("CardInfoPopup: character picture did not arrive after paging");
      m_pagingLoading = false;
      GameView::removeLoading();
    });
  }
  // After the overlay, because the picture callback of this build is what takes it down.
  BuildAll(cardList[static_cast<std::size_t>(listIndex)]);
}

// May be called at any time; the cleared flag makes a second call do nothing. Stopping the timeout
// keeps an old one from ending the overlay of a later paging step.
void CardInfoPopup::releasePagingLoading() {
  if (!m_pagingLoading) return;
  m_pagingLoading = false;
  stopRoutine("pagingLoading");
  GameView::removeLoading();
}

void CardInfoPopup::onClickDescMode(int viewModelParam) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Values out of range are pulled in, 0 to 1 and 9 to 4. updateDescPart can still turn 4 back to
  // 1 when the card has no costumes.
  viewMode = std::clamp(viewModelParam, 1, 4);
  updateDescPart();
}

void CardInfoPopup::onClickDesc() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // From equipment or costumes this goes to the description, not to the talents.
  viewMode = viewMode == 1 ? 2 : 1;
  updateDescPart();
}

void CardInfoPopup::onClickSDMode() {
  // Goes 1, 2, 3 and back to 1, for idle, run and attack. The mode advances even when no figure is
  // visible to play it.
  viewSdMode = viewSdMode % 3 + 1;
  engine::SkeletonGraphic* sd = figure();
  if (sd && sd->object()->activeSelf())
    loopAnimation(sd, viewSdMode == 1 ? "idle" : viewSdMode == 2 ? "run" : "attack");
}

void CardInfoPopup::clickViewCharMain() {
  if (tutorialRefuses()) return;
  if (!selectCard) return;
  const auto model = selectCard->model();
  if (!model) return;
  engine::setText(viewCharMainName, model->GetName1());
  engine::setText(viewCharMainDesc, model->GetDesc());
  if (GradeStarMaker* stars = viewCharMainGradeStar.get())
    stars->Build(static_cast<CardType>(model->getType()), selectCard->grade, true);
  // One picture is pending. Its answer, good or bad, lowers the count, and waitViewCharMain opens
  // the view when it reaches 0.
  ++viewCharMainLoadCount;
  if (engine::SkeletonGraphic* spine = viewCharMainSpine.get()) {
    engine::Handle<CardInfoPopup> self(this);
    ++TextureLoader::reqCount;
    TextureLoader::requestObjectDialoge(
        "CharMain", model->image,
        [self](ImageLoader::SkeletonPtr skeleton, ImageLoader::MaterialPtr material,
               const LoadTarget& target) {
          --TextureLoader::reqCount;
          if (CardInfoPopup* me = self.get()) --me->viewCharMainLoadCount;
          auto* view = target.get<engine::SkeletonComponent>();
          if (!view) return;
          if (skeleton) view->setSkeletonData(skeleton);
          if (material) view->setMaterial(material);
          loopAnimation(view, "basic");
          view->object()->setActive(true);
        },
        LoadTarget(spine), false,
        // Without its picture the view still opens.
        [self](const LoadTarget&) {
          if (CardInfoPopup* me = self.get()) --me->viewCharMainLoadCount;
        });
  } else {
    // With no graphic to fill there is nothing to wait for, so the count is taken back.
    --viewCharMainLoadCount;
  }
  startRoutine("viewCharMain", waitViewCharMain());
}

engine::Routine CardInfoPopup::waitViewCharMain() {
  // A request the loader drops (no bundle for the picture) never calls
  // back: after about two seconds the view opens without its picture.
  for (int frames = 0; viewCharMainLoadCount > 0; ++frames) {
    if (frames >= kViewCharMainWaitFrames) {
      Log::w("CardInfoPopup: main-character picture did not arrive; view opened without it");
      viewCharMainLoadCount = 0;
      break;
    }
    co_await engine::wait::nextFrame();
  }
  shown(viewCharMain, true);
}

void CardInfoPopup::clickViewCharMainQuit() {
  viewCharMainLoadCount = 0;
  // A wait still running would show the view again after it was closed.
  stopRoutine("viewCharMain");
  shown(viewCharMain, false);
}

// Works in steps: with the full character view open, the press leaves that view, and the next
// press closes the popup. During the level-up effect enableClick is false and the press is
// ignored.
void CardInfoPopup::onClose() {
  if (!enableClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (engine::Object* v = viewCharMain.get(); v && v->activeSelf()) {
    clickViewCharMainQuit();
    return;
  }
  onCloseCallBack.invoke();
  if (Popup* p = basePopup.get()) p->closePopup();
}

// Releasing the L key does what the level button does, so it checks that the button is visible and
// can be pressed and that no talent selection is open.
void CardInfoPopup::update() {
  if (!engine::Input::current().keyWentUp(engine::Key::L)) return;
  if (engine::Object* sel = objTalentSelect.get(); sel && sel->activeInHierarchy()) return;
  engine::Button* b = btnLevelup.get();
  if (!b || !b->object()->activeInHierarchy() || !b->interactable()) return;
  onLevelup();
}

void CardInfoPopup::onLevelup() {
  if (!enableClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Quest2Data::IsCardGradeupTutorialQuest()) {
    GameView::loadNotice(text(troopui::kTutorialNoAct));
    return;
  }
  if (!selectCard) return;
  engine::Handle<CardInfoPopup> self(this);
  CardLogic::levelup(selectCard->card_id, [self](std::shared_ptr<Card> card) {
    CardInfoPopup* me = self.get();
    if (!me) return;
    me->levelupCard = std::move(card);
    // The effect is handed on as the callback of the lord check, so it does not start before that
    // calls back.
    LordLogic::DoCheckOpenLord([self] {
      if (CardInfoPopup* p = self.get()) p->levelupEffect();
    });
  });
}

void CardInfoPopup::levelupEffect() {
  // The popup may have been hidden while the answer was pending.
  if (!object()->activeInHierarchy()) return;
  // Input stays locked until levelupEnd runs after kLevelupLock, so a second level-up or a close
  // cannot cut into the effect.
  enableClick = false;
  shown(objLevelUp, true);
  shown(eff_hero_levelup, true);
  // The gaps stored by buildStats, in the order of the three effects below: attack, defence, hit
  // points.
  const float gains[] = { atkNextBase - atkBase, defNextBase - defBase, hpNextBase - hpBase };
  NumberEffect* nums[] = { numAtk.get(), numDef.get(), numHp.get() };
  for (int i = 0; i < 3; ++i)
    if (nums[i]) {
      nums[i]->Clear();
      nums[i]->Build(gains[i], 0);
    }
  startRoutine("statFloat", statFloat());
  loopAnimation(figure(), "victory");
  SoundManager::playSound(SoundManager::kEffect, "card_levelup");
  callLater("levelupEnd", kLevelupLock, [this] { levelupEnd(); });
  BuildResource();
}

// Starts the three counters in turn: attack at once, defence after 0.2 seconds and hit points
// after 0.4.
engine::Routine CardInfoPopup::statFloat() {
  if (NumberEffect* n = numAtk.get()) n->EffectStart(nullptr, atkBase, atkNextBase, 0.5f, 0);
  co_await engine::wait::seconds(0.2);
  if (NumberEffect* n = numDef.get()) n->EffectStart(nullptr, defBase, defNextBase, 0.5f, 0);
  co_await engine::wait::seconds(0.2);
  if (NumberEffect* n = numHp.get()) n->EffectStart(nullptr, hpBase, hpNextBase, 0.5f, 0);
}

// Lifts the lock set by levelupEffect. onDisable does so too, for the case that this call is
// stopped before its time.
void CardInfoPopup::levelupEnd() {
  enableClick = true;
  shown(aniLevelup, false);
  shown(eff_hero_levelup, false);
}

void CardInfoPopup::onExpUp() {
  if (!enableClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!selectCard) return;
  engine::Handle<CardInfoPopup> self(this);
  // Unlike a level-up this sets no lock, so further presses work while the effect plays.
  CardLogic::doExpUp(selectCard->card_id, [self](std::shared_ptr<Card>) {
    CardInfoPopup* me = self.get();
    if (!me || !me->object()->activeInHierarchy()) return;
    // The holder is shared with the level-up effect, whose two parts are switched off here.
    shown(me->objLevelUp, true);
    shown(me->aniLevelup, false);
    shown(me->eff_hero_levelup, false);
    if (NumberEffect* n = me->numLevel.get()) {
      n->Clear();
      n->Build(1, -1);
      n->EffectStart(nullptr, 0, 1, 0.5f, 0);
    }
    loopAnimation(me->figure(), "victory");
    SoundManager::playSound(SoundManager::kEffect, "card_levelup");
  });
}

void CardInfoPopup::OnGradeUp() {
  if (!enableClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Quest2Data::IsCardLevelupTutorialQuest()) {
    GameView::loadNotice(text(troopui::kTutorialNoAct));
    return;
  }
  engine::Handle<CardInfoPopup> self(this);
  // Handed to the grade_up popup so that it can close this one; the handle covers the case that
  // this popup is gone first.
  GameView::Action close = [self] {
    if (CardInfoPopup* me = self.get()) me->onClose();
  };
  GameView::loadPopupSimple("grade_up", GameView::Args { selectCard, close });
}

void CardInfoPopup::clickGetCard() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!selectCard) return;
  // Copied, because paging or a store update may change selectCard before the answer arrives.
  const int id = selectCard->card_id;
  engine::Handle<CardInfoPopup> self(this);
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ui_notice"), text("ID_POPUP_CARDINFO_MSG_DO_GET_CARD"),
                       GameView::Action([self, id] {
                         CardLogic::doGetCard(id, [self, id] {
                           LordLogic::DoCheckOpenLord([self, id] {
                             CardInfoPopup* me = self.get();
                             if (!me) return;
                             // The card is read from the store, as the one held here still
                             // describes a card that is not owned.
                             auto stored = CardData::get(id, true);
                             // An answer that granted nothing leaves the card shown.
                             if (!stored) {
                               Log::w("[CardInfoPopup] card/DoGetCard stored no card " +
                                      std::to_string(id));
                               return;
                             }
                             // The paging list holds the old card objects; without the swap,
                             // paging away and back would show the card as not owned.
                             for (auto& entry : me->cardList)
                               if (entry && entry->card_id == id) entry = stored;
                             me->BuildAll(stored);
                           });
                         });
                       }) });
}
