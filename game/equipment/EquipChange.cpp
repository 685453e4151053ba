/*
 * Fills the worn panel, the candidate panel, the list and the buttons from a few state fields, and
 * redraws them all through Build. A press on a list cell arrives in onSelectOne, which either
 * toggles the piece in selectDict for a sale or makes it selectEquip, asking first when another
 * card wears it. isSell decides which of the two selections survives a redraw, so handlers set it
 * before they call Build. Store notices lead to the same Build between onEnable and onDisable.
 * Popup answers and the sale result come back through handles, because the screen may be gone by
 * then.
 */
#include "equipment/EquipChange.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLines.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "protocol/Value.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// A key without a text gives an empty string, so callers can join or show the result unchecked.
std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return (args.empty() ? L::get(key) : L::get(key, args)).value_or("");
}

// Greying also blocks presses, so the look and the interactable state cannot drift apart. A button
// without an image still gets its state.
void grey(const engine::Handle<engine::Button>& button, bool on) {
  engine::Button* b = button.get();
  if (!b) return;
  b->setInteractable(!on);
  if (auto* image = b->object()->getComponent<engine::Image>())
    image->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// A card as the change question writes it: grade name and name in the
// grade's colour.
std::string cardLabel(const Card* card) {
  auto m = card ? card->model() : nullptr;
  if (!m) return {};
  static constexpr const char* kGrades[] = { "N", "HN", "R", "SR", "SSR" };
  // Grades count from 1, so 4 picks "SR". A grade outside 1 to 5 leaves the grade name empty
  // instead of reading past the table.
  const std::string grade = m->grade >= 1 && m->grade <= 5 ? kGrades[m->grade - 1] : "";
  return ConstMsg::getCardGradeNameColor(grade, m->grade) + " " +
         ConstMsg::getCardGradeNameColor(m->GetName1(), m->grade);
}

}  // namespace

// --- The piece panel ---

std::string EquipPanel::statText(const Equip& piece, const EquipModel& model) {
  static constexpr const char* kKeys[] = { "ID_PAGE_CARD_MSG_DIFF_ATK", "ID_PAGE_CARD_MSG_DIFF_DEF",
                                           "ID_PAGE_CARD_MSG_DIFF_HP" };
  // Guards the index below: effect types 1, 2 and 3 map to the attack, defence and HP keys.
  if (model.effect_type < 1 || model.effect_type > 3) return {};
  // Rounded half to even, as the screen always showed it.
  const float percent = std::nearbyint(piece.add_value * 100.0f);
  // An add_value of 0.125 becomes 12.5 and shows as +12%, while 0.375 becomes 37.5 and shows as
  // +38%.
  return text(kKeys[model.effect_type - 1]) + " +" +
         std::to_string(static_cast<long long>(percent)) + "%";
}

// A piece whose model is missing is treated like no piece. The cell is cleared before either path,
// so nothing of an earlier piece stays in it.
void EquipPanel::build(const std::shared_ptr<Card>& card, const std::shared_ptr<Equip>& piece,
                       const std::string& slotType) const {
  auto m = piece ? piece->model() : nullptr;
  if (EquipSlot* c = cell.get()) {
    c->Clear();
    if (m) c->Build(card, piece, slotType);
  }
  if (!m) {
    engine::setText(name, "");
    engine::setText(stat, "");
    engine::setText(trait, "");
    if (EquipUse* u = use.get()) u->Clear();
    return;
  }
  // Pieces of type "other" show their bare name; the rest get their level, such as " +7".
  engine::setText(name,
                  m->GetName() + (m->type == "other" ? "" : " +" + std::to_string(piece->enhance)));
  engine::setText(stat, statText(*piece, *m));
  engine::setText(trait, piece->trait >= 1 ? EquipLines::traitDesc(piece->trait) : std::string());
  if (EquipUse* u = use.get()) u->Build(*m);
}

// --- The screen ---

void EquipChange::registerType() {
  using P = EquipChange;
  // listitem is registered as a plain field without a child path, so it may stay unset; onEnable
  // then loads a template resource in its place.
  engine::ComponentRegistry::add<P>("EquipChange")
      .child("textTitle", &P::textTitle, "textTitle")
      .child("equipSlot", &P::equipSlot, "left/equipSlot")
      .child("textEquipName", &P::textEquipName, "left/textEquipName")
      .child("textEquipStat", &P::textEquipStat, "left/textEquipStat")
      .child("textEquipTrait", &P::textEquipTrait, "left/textEquipTrait")
      .child("equipUse", &P::equipUse, "left/equipUse")
      .child("equipSlot2", &P::equipSlot2, "right/equipSlot2")
      .child("textEquipName2", &P::textEquipName2, "right/textEquipName2")
      .child("textEquipStat2", &P::textEquipStat2, "right/textEquipStat2")
      .child("textEquipTrait2", &P::textEquipTrait2, "right/textEquipTrait2")
      .child("equipUse2", &P::equipUse2, "right/equipUse2")
      .child("textNotice", &P::textNotice, "textNotice")
      .child("scrollContent", &P::scrollContent, "scroll/scrollContent")
      .field("listitem", &P::listitem)
      .child("scrollRectTr", &P::scrollRectTr, "scroll/scrollContent")
      .child("objBtnBasic", &P::objBtnBasic, "objBtnBasic")
      .child("objBtnSell", &P::objBtnSell, "objBtnSell")
      .child("textSelectView", &P::textSelectView, "objBtnSell/textSelectView")
      .child("textSelectPrice", &P::textSelectPrice, "objBtnSell/textSelectPrice")
      .child("btnSell", &P::btnSell, "objBtnSell/btnSell")
      .child("btnEquip", &P::btnEquip, "objBtnBasic/btnEquip")
      .child("textBtnEquip", &P::textBtnEquip, "objBtnBasic/btnEquip/textBtnEquip");
  // These handlers share one signature without parameters, which lets a single loop register them.
  // onSelectOne takes a piece and is reached through the cells' sellCallback instead.
  for (auto [name, method] : { std::pair { "onClose", &P::onClose },
                               { "onClickSellMode", &P::onClickSellMode },
                               { "onClickCancelSell", &P::onClickCancelSell },
                               { "onSellConfirm", &P::onSellConfirm },
                               { "onClickEquipConfirm", &P::onClickEquipConfirm },
                               { "onClickRelease", &P::onClickRelease },
                               { "onClickExchange", &P::onClickExchange } })
    engine::UiActions::add<P>(name, method);
}

void EquipChange::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The template is kept in m_listTemplate, so a later enable does not load it again.
  if (!listitem && !m_listTemplate)
    m_listTemplate = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load("UI/Slot/EquipSlot", engine::AssetKind::Template));
  // The same component can be enabled again for another card, so mode, pieces and models of the
  // last showing are dropped before the new arguments are read.
  isSell = false;
  selectEquip.reset();
  selectEquipModel.reset();
  equip.reset();
  model.reset();
  // The returned callback is kept because onDisable needs it to end the subscription.
  m_redraw = EquipData::equipEventUpdater.add([this] { Build(); });
  const Popup* p = basePopup.get();
  const GameView::Args* args =
      p && p->getData() && p->getData()->data ? &*p->getData()->data : nullptr;
  // Gives null for an index past the end or when the popup has no data, so each argument may be
  // left out.
  auto at = [args](std::size_t i) -> const std::any* {
    return args && i < args->size() ? &(*args)[i] : nullptr;
  };
  type.clear();
  if (const std::any* a = at(0)) {
    // The pointer form of any_cast gives null on another type instead of throwing. The stored type
    // must match exactly: a string literal passed as const char* would leave type empty.
    if (const auto* s = std::any_cast<std::string>(a)) type = *s;
  }
  const auto* c = at(1) ? std::any_cast<std::shared_ptr<Card>>(at(1)) : nullptr;
  card = c ? *c : nullptr;
  const auto* e = at(2) ? std::any_cast<std::shared_ptr<Equip>>(at(2)) : nullptr;
  equip = e ? *e : nullptr;
  Build();
}

// Stopping the routines also ends a chkSelectEquip that still waits for its answer. That routine
// does not clear processLock itself, so the lock is released here.
void EquipChange::onDisable() {
  EquipData::equipEventUpdater.remove(m_redraw);
  stopAllRoutines();
  processLock = false;
}

// Redraws the whole screen from the state fields. Sell mode drops the candidate and keeps the
// picks; the basic mode drops the picks and keeps the candidate, so the two selections never show
// together.
void EquipChange::Build() {
  if (isSell) {
    selectEquip.reset();
    selectEquipModel.reset();
  } else {
    selectDict.clear();
  }
  if (equip) {
    // Pieces are fetched again by id, so a redraw after a store change shows the current object.
    // If the store no longer has the id, the piece becomes null and its panel is emptied.
    equip = EquipData::getEquip(equip->id);
    model = equip ? equip->model() : nullptr;
  }
  if (selectEquip) {
    selectEquip = EquipData::getEquip(selectEquip->id);
    selectEquipModel = selectEquip ? selectEquip->model() : nullptr;
  }
  const std::string title = text(equip ? "ID_POPUP_EQUIO_CHANGE_MSG_EXCHANGE_EQUIP_BTN_NAME"
                                       : "ID_POPUP_EQUIP_MSG_EQUIP_SELECT_NOTICE_DETAIL");
  engine::setText(textTitle, title);
  engine::setText(textBtnEquip, title);
  EquipPanel { equipSlot, textEquipName, textEquipStat, textEquipTrait, equipUse }.build(
      card, equip, type);
  EquipPanel { equipSlot2, textEquipName2, textEquipStat2, textEquipTrait2, equipUse2 }.build(
      card, selectEquip, type);
  buildList();
  buildButtons();
  TextureLoader::loadComplete();
}

// Usability outweighs rarity, and rarity outweighs level: a usable piece of rarity 3 at +0 comes
// before an unusable one of rarity 5 at +10. Equal pieces compare false both ways, as std::sort
// requires, and may land in either order. Without a card the army type is empty.
bool EquipChange::compareEquip(const Equip& a, const Equip& b) const {
  const std::string army = card ? card->getArmyType() : std::string();
  const bool ua = a.chkUseType(army), ub = b.chkUseType(army);
  if (ua != ub) return ua;
  auto ma = a.model(), mb = b.model();
  const int ra = ma ? ma->rarity : 0, rb = mb ? mb->rarity : 0;
  if (ra != rb) return ra > rb;
  return a.enhance > b.enhance;
}

// Cells are kept by list position, not by piece, and reused across redraws. A new one is made when
// the position has none or its handle has gone dead.
EquipSlot* EquipChange::cellAt(int position) {
  auto it = curEquipListItem.find(position);
  if (it != curEquipListItem.end() && it->second) return it->second.get();
  engine::Object* tpl = listitem.get();
  engine::Object* o = tpl              ? engine::Object::instantiate(*tpl, scrollContent.get())
                      : m_listTemplate ? m_listTemplate->instantiate(scrollContent.get())
                                       : nullptr;
  EquipSlot* cell = o ? o->getComponent<EquipSlot>() : nullptr;
  // An instance without an EquipSlot is destroyed at once, so a wrong template leaves no stray
  // objects under the list.
  if (!cell) {
    if (o) engine::destroy(o);
    return nullptr;
  }
  curEquipListItem[position] = cell;
  return cell;
}

void EquipChange::buildList() {
  static constexpr const char* kNotices[] = { "ID_POPUP_EQUIO_CHANGE_MSG_CHANGE_NOTICE_WEAPON",
                                              "ID_POPUP_EQUIO_CHANGE_MSG_CHANGE_NOTICE_ARMOR",
                                              "ID_POPUP_EQUIO_CHANGE_MSG_CHANGE_NOTICE_OTHER" };
  const std::pair<int, const char*> counts[] = { { EquipData::curWeaponCount, "MaxWeapon" },
                                                 { EquipData::curArmorCount, "MaxArmor" },
                                                 { EquipData::curOtherCount, "MaxOther" } };
  // The index picks from both kNotices and counts, so the two tables must keep the same order.
  // Another slot kind gives -1 and leaves the notice text as it was.
  const int kind = type == "weapon" ? 0 : type == "armor" ? 1 : type == "other" ? 2 : -1;
  if (isSell)
    engine::setText(textNotice, text("ID_POPUP_EQUIO_CHANGE_MSG_SELL_NOTICE_NOTICE"));
  else if (kind >= 0)
    engine::setText(textNotice, text(kNotices[kind],
                                     { std::to_string(counts[kind].first),
                                       std::to_string(Value::getValueInt(counts[kind].second)) }));

  // Old cells are detached, hidden and emptied before the new list is laid out. When 30 pieces
  // shrink to 12, cells 13 to 30 stay hidden but ready for reuse.
  for (auto& [position, cell] : curEquipListItem) {
    if (EquipSlot* c = cell.get()) {
      c->object()->setParent(nullptr, false);
      c->object()->setActive(false);
      c->Clear();
    }
  }
  equipCount = 0;
  auto list = EquipData::getEquipList(equip ? equip->id : 0, type);
  if (list.empty()) return;
  // Sorting comes before cells are handed out, because position alone decides which cell a piece
  // gets.
  std::sort(list.begin(), list.end(),
            [this](const auto& a, const auto& b) { return compareEquip(*a, *b); });
  int position = 1;
  for (const auto& piece : list) {
    EquipSlot* cell = cellAt(position++);
    // Stops at the first cell that cannot be made; equipCount then holds just the cells really
    // shown, which is what the height is computed from.
    if (!cell) break;
    cell->Clear();
    cell->Build(card, piece, type);
    cell->onChkClick();
    cell->isInfo = false;
    cell->isSell = true;
    // In both modes a press on the cell leads to onSelectOne, which decides by isSell what it
    // means.
    cell->sellCallback = [this](std::shared_ptr<Equip> p) { onSelectOne(std::move(p)); };
    // The cells were cleared above, so both marks are set again from the selections. They compare
    // ids, since the store may hand out another object for the same piece.
    cell->sellChk(selectDict.contains(piece->id));
    cell->senSelectChk(selectEquip && selectEquip->id == piece->id);
    cell->object()->setParent(scrollContent.get(), false);
    cell->object()->setActive(true);
    ++equipCount;
  }
  scrollUpdate();
}

void EquipChange::scrollUpdate() {
  engine::Object* rect = scrollRectTr.get();
  if (!rect) return;
  // Rounds up to whole rows: 14 pieces give 20 / 7 = 2 rows and a height of 240, 15 give 21 / 7 =
  // 3 rows and 360.
  const int rows = (equipCount + kCellsPerRow - 1) / kCellsPerRow;
  rect->setSizeDelta({ rect->sizeDelta().x, kRowHeight * static_cast<float>(rows) });
}

// One button group shows at a time. The confirm button of the shown group stays grey until
// something is selected: a pick in sell mode, a candidate otherwise.
void EquipChange::buildButtons() {
  engine::setActive(objBtnBasic, !isSell);
  engine::setActive(objBtnSell, isSell);
  if (isSell) {
    int price = 0;
    for (const auto& [id, piece] : selectDict) price += piece->sell_value;
    engine::setText(textSelectView, text("ID_POPUP_EQUIO_CHANGE_MSG_SELL_COUNT_NOTICE",
                                         { std::to_string(selectDict.size()) }));
    engine::setText(textSelectPrice, Number::commaInt(price));
    grey(btnSell, selectDict.empty());
  } else {
    grey(btnEquip, !selectEquip);
  }
}

// Handles a press on a list cell. The checks run in order: sell mode first, then usability by the
// card's army type, then who wears the piece. Refusals return without a redraw, so the current
// selection stays.
void EquipChange::onSelectOne(std::shared_ptr<Equip> piece) {
  if (!piece) return;
  const std::string header = text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER");
  if (isSell) {
    // A card_id of 1 or more means that a card wears the piece, and such a piece cannot be picked
    // for sale.
    if (piece->card_id >= 1) {
      GameView::loadPopupSimple(
          "Base", GameView::Args { header, text("ID_POPUP_EQUIP_MSG_NO_SELL_NO_SELL_NOTICE") });
      return;
    }
    // Works as a toggle: erase reports whether the piece was picked, so a second press takes it
    // out again and a first press adds it.
    if (!selectDict.erase(piece->id)) selectDict.set(piece->id, piece);
    Build();
    return;
  }
  const std::string army = card ? card->getArmyType() : std::string();
  if (!piece->chkUseType(army)) {
    GameView::loadPopupSimple(
        "Base", GameView::Args { header, text("ID_POPUP_EQUIP_MSG_NO_ENABLE_NO_USE_NOTICE") });
    return;
  }
  if (card && piece->card_id == card->card_id) return;
  // Another card wears this piece, so the player has to confirm in a popup before it becomes the
  // candidate. A free piece is taken directly below.
  if (piece->card_id >= 1) {
    startRoutine(chkSelectEquip(std::move(piece)));
    return;
  }
  selectEquip = std::move(piece);
  Build();
}

// Asks whether to take a piece from its wearer, then waits frame by frame until one of the two
// actions clears processLock. The piece is passed by value so that it stays alive in the routine
// while it waits.
engine::Routine EquipChange::chkSelectEquip(std::shared_ptr<Equip> piece) {
  // Set before the popup opens; otherwise the loop below would end at once and count as a refusal.
  processLock = true;
  chkChange = false;
  auto m = piece->model();
  auto wearer = CardData::get(piece->card_id, false);
  const std::string name =
      ConstMsg::getEquipGradeNameColor(m ? m->GetName() : std::string(), m ? m->rarity : 0);
  // The answer may come after the screen is gone.
  engine::Handle<EquipChange> self(this);
  GameView::Action yes = [self] {
    if (EquipChange* screen = self.get()) {
      screen->processLock = false;
      screen->chkChange = true;
    }
  };
  GameView::Action no = [self] {
    if (EquipChange* screen = self.get()) {
      screen->processLock = false;
      screen->chkChange = false;
    }
  };
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_POPUP_EQUIO_CHANGE_MSG_TITLE_NOTICE"),
                                   text("ID_POPUP_EQUIO_CHANGE_MSG_EQUIP_CHANGE_CONFIRM_MSG",
                                        { cardLabel(wearer.get()), name, cardLabel(card.get()) }),
                                   yes, no });
  while (processLock) co_await engine::wait::nextFrame();
  // After a refusal the earlier candidate, if there was one, stays selected and nothing is
  // redrawn.
  if (chkChange) {
    selectEquip = std::move(piece);
    Build();
  }
}

void EquipChange::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void EquipChange::onClickSellMode() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  isSell = true;
  // Build keeps selectDict while isSell is set, so a fresh round of picking has to empty it here.
  selectDict.clear();
  Build();
}

void EquipChange::onClickCancelSell() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // Clearing isSell is enough to leave: Build then drops the picks itself.
  isSell = false;
  Build();
}

// Adds up the price and asks first; the sale starts only from the popup's yes action. Without
// picks, or outside sell mode, the press does nothing.
void EquipChange::onSellConfirm() {
  if (!isSell || selectDict.empty()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  int price = 0;
  bool high = false;
  for (const auto& [id, piece] : selectDict) {
    price += piece->sell_value;
    // One piece above +6 is enough to put the extra line in front of the question: +7 triggers it,
    // +6 does not.
    high = high || piece->enhance > 6;
  }
  std::string message;
  if (high) message += text("ID_POPUP_EQUIO_CHANGE_MSG_SELL_CONFIRM_MSG_MSG_ADD") + "\n";
  message += text("ID_POPUP_EQUIO_CHANGE_MSG_SELL_CONFIRM_MSG_MSG_NOTICE") + "\n";
  message +=
      text("ID_POPUP_EQUIO_CHANGE_MSG_SELL_CONFIRM_MSG_MSG_DETAIL", { Number::commaInt(price) });
  engine::Handle<EquipChange> self(this);
  GameView::Action yes = [self] {
    if (EquipChange* screen = self.get()) screen->sellEquip();
  };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_POPUP_EQUIO_CHANGE_MSG_SELL_TITLE_NOTICE"), message, yes });
}

// Sends the picks as one request with their ids joined by underscores: 12, 57 and 80 become
// "12_57_80". The separator goes in front of each id but the first, so none trails.
void EquipChange::sellEquip() {
  std::string ids;
  for (const auto& [id, piece] : selectDict) {
    if (!ids.empty()) ids += '_';
    ids += std::to_string(id);
  }
  engine::Handle<EquipChange> self(this);
  EquipLogic::doSell(ids, [self] {
    if (EquipChange* screen = self.get()) screen->onSellResult();
  });
}

// Sell mode stays on after a sale and Build would keep the picks there, so the sold ids are
// removed first.
void EquipChange::onSellResult() {
  selectDict.clear();
  Build();
}

// The click sounds just when the basic mode has both a candidate and a card.
void EquipChange::onClickEquipConfirm() {
  if (!isSell && selectEquip && card) SoundManager::playSound(SoundManager::kEffect, "click");
}

void EquipChange::onClickRelease() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

void EquipChange::onClickExchange() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}
