/*
 * Runs two forge tabs, one to level, upgrade or take off a piece and one to break pieces down,
 * plus the helpers they share. Each tab builds its cells from EquipData through its filter and
 * sort choice, and a tapped cell reports back through callbackClick to refresh the info panel.
 * Changes go out through EquipLogic, whose delegates rebuild the list or deliver results while the
 * tab is enabled. Init only resets choices and panels, so a build has to follow it.
 */
#include "equipment/ForgeTabs.h"

#include <algorithm>
#include <any>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/Page_Equip.h"
#include "equipment/SynEquipSlot.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace forge {

// A key without a text gives an empty string, so callers can join the result without a check.
std::string text(const char* key, const std::vector<std::string>& args) {
  return (args.empty() ? L::get(key) : L::get(key, args)).value_or("");
}

// Interactability and label colour change together, so a button that is off also looks off. Either
// part may be absent.
void setButton(engine::Object* o, bool on) {
  if (!o) return;
  if (auto* b = o->getComponent<engine::Button>()) b->setInteractable(on);
  if (auto* t = o->getComponentInChildren<engine::Text>(true)) t->setColor(on ? kLabelOn : kLabelOff);
}

void setButton(const engine::ObjectHandle& button, bool on) {
  setButton(button.get(), on);
}

// Maps up to ten results to places in two rows of five, 0 to 4 above and 5 to 9 below. Fewer than
// 6 stay in the upper row. From 6 on they are split, the odd one going below: for n = 7, h is 3
// and the places are 0, 1, 2, 5, 6, 7, 8.
std::vector<int> resultPositions(int n) {
  std::vector<int> at;
  if (n < 6) {
    for (int i = 0; i < std::max(n, 0); ++i) at.push_back(i);
    return at;
  }
  const int k = std::min(10, n);
  const int h = k / 2;
  // Adding 5 - h jumps over the unused end of the upper row. With 9 results h is 4, so result 4
  // lands on place 5 and place 4 stays empty.
  for (int i = 0; i < k; ++i) at.push_back(i < h ? i : i + 5 - h);
  return at;
}

// A choice past the end of labelKeys still updates the marks but leaves the label's text as it
// was.
void markChoice(const std::vector<engine::ObjectHandle>& selected,
                const engine::Handle<engine::Text>& label, int cur,
                const std::vector<const char*>& labelKeys) {
  for (std::size_t i = 0; i < selected.size(); ++i)
    engine::setActive(selected[i], static_cast<int>(i) == cur);
  if (cur >= 0 && cur < static_cast<int>(labelKeys.size()))
    engine::setText(label, text(labelKeys[static_cast<std::size_t>(cur)]));
}

void toggleDrop(const engine::ObjectHandle& panel, const engine::ObjectHandle& icon) {
  engine::Object* p = panel.get();
  if (!p) return;
  // The panel's own active state is the only record of open or closed, so closeDrop needs no flag
  // to keep in step.
  const bool open = !p->activeSelf();
  p->setActive(open);
  if (engine::Object* i = icon.get()) i->setLocalEulerAngles({ 0, 0, open ? -90.0f : 0.0f });
}

void closeDrop(const engine::ObjectHandle& panel, const engine::ObjectHandle& icon) {
  engine::setActive(panel, false);
  if (engine::Object* i = icon.get()) i->setLocalEulerAngles({ 0, 0, 0 });
}

}  // namespace forge

namespace {

const std::vector<const char*> kTypeLabels = {
  "ID_PAGE_EQUIP_MSG_TYPE_DROPBOX1", "ID_PAGE_EQUIP_MSG_TYPE_DROPBOX2",
  "ID_PAGE_EQUIP_MSG_TYPE_DROPBOX3", "ID_PAGE_EQUIP_MSG_TYPE_DROPBOX4",
  "ID_PAGE_EQUIP_MSG_TYPE_DROPBOX5"
};
const std::vector<const char*> kSortLabels = {
  "ID_PAGE_EQUIP_MSG_GRADESORT_DROPBOX1", "ID_PAGE_EQUIP_MSG_GRADESORT_DROPBOX2",
  "ID_PAGE_EQUIP_MSG_GRADESORT_DROPBOX3", "ID_PAGE_EQUIP_MSG_GRADESORT_DROPBOX4"
};

// Turns a filter tab's index into the word getEquipList takes. Index 4 means the "equipExpUp"
// pieces only where withFodder is set; otherwise it falls back to "all", as unknown indexes do.
std::string filterWord(int tab, bool withFodder) {
  switch (tab) {
  case 1: return "weapon";
  case 2: return "armor";
  case 3: return "other";
  case 4: return withFodder ? "equipExpUp" : "all";
  default: return "all";
  }
}

using Cells = std::vector<engine::Handle<SynEquipSlot>>;

// Returns null if there is no template or if the copy has no SynEquipSlot. In the second case the
// copy is destroyed so that it doesn't stay in the list as a dead entry.
SynEquipSlot* makeCell(const engine::ObjectHandle& tpl, const engine::ObjectHandle& parent) {
  engine::Object* t = tpl.get();
  engine::Object* o = t ? engine::Object::instantiate(*t, parent.get()) : nullptr;
  SynEquipSlot* cell = o ? o->getComponent<SynEquipSlot>() : nullptr;
  if (!cell) {
    if (o) engine::destroy(o);
    return nullptr;
  }
  // Switching the copy on lets the template itself stay inactive in the scene.
  o->setActive(true);
  return cell;
}

// A redraw keeps the cells of the last one: they are handed out again in
// list order (each is rebuilt by its new item), new ones are made only past
// them, and those left over are destroyed, so the cells stand in list order
// under their parent as freshly made ones would.
class CellReuse {
public:
  // The old cells move into m_kept and the caller's vector is cleared for refilling, since a
  // moved-from vector has no promised content. The two handles are kept as references, so they
  // must outlive this object; the tabs pass their own fields.
  CellReuse(Cells& cells, const engine::ObjectHandle& tpl, const engine::ObjectHandle& parent)
      : m_kept(std::move(cells)), m_tpl(tpl), m_parent(parent) {
    cells.clear();
  }
  CellReuse(const CellReuse&) = delete;
  CellReuse& operator=(const CellReuse&) = delete;
  // Runs when the build function ends, also after a break out of its loop. With 30 old cells and
  // 12 pieces, 12 cells are reused and the other 18 are destroyed here.
  ~CellReuse() {
    for (; m_next < m_kept.size(); ++m_next)
      if (SynEquipSlot* s = m_kept[m_next].get()) engine::destroy(s->object());
  }
  SynEquipSlot* next() {
    // Cells that have gone or are being destroyed are passed over. m_next moves on with every cell
    // tested, so none is handed out twice and the destructor starts behind the last one used.
    while (m_next < m_kept.size())
      if (SynEquipSlot* s = m_kept[m_next++].get(); s && !s->object()->isDestroying()) return s;
    return makeCell(m_tpl, m_parent);
  }

private:
  Cells m_kept;
  std::size_t m_next { 0 };
  const engine::ObjectHandle& m_tpl;
  const engine::ObjectHandle& m_parent;
};

// Both tabs have these members under the same names, so a rename in one tab has to be made in the
// other and here.
template <class T>
void registerListFields(engine::ComponentTypeBuilder<T>& b) {
  b.field("synEquipSlot", &T::synEquipSlot)
      .field("synEquipList", &T::synEquipList)
      .field("filterTab", &T::filterTab)
      .field("filterTabSelected", &T::filterTabSelected)
      .field("iconFilterTabBtn", &T::iconFilterTabBtn)
      .field("filterTabBtnText", &T::filterTabBtnText)
      .field("sortTab", &T::sortTab)
      .field("sortTabSelected", &T::sortTabSelected)
      .field("iconSortTabBtn", &T::iconSortTabBtn)
      .field("sortTabBtnText", &T::sortTabBtnText)
      .field("equipCount", &T::equipCount);
  engine::UiActions::add<T>("onClickFilterBtn", &T::onClickFilterBtn);
  engine::UiActions::add<T>("onClickFilterTab", &T::onClickFilterTab);
  engine::UiActions::add<T>("onClickSortBtn", &T::onClickSortBtn);
  engine::UiActions::add<T>("onClickSortTab", &T::onClickSortTab);
}

}  // namespace

// --- Tab 0: level-up and upgrade ---

void Page_Equip_SynTab::registerType() {
  using T = Page_Equip_SynTab;
  auto b = engine::ComponentRegistry::add<T>("Page_Equip_SynTab");
  registerListFields(b);
  b.field("EquipNoChar", &T::EquipNoChar)
      .field("EquipChar", &T::EquipChar)
      .field("imgCharBG", &T::imgCharBG)
      .field("imgChar", &T::imgChar)
      .field("starChar", &T::starChar)
      .field("nameChar", &T::nameChar)
      .field("synButton", &T::synButton)
      .field("upgradeButton", &T::upgradeButton)
      .field("removeEquipButton", &T::removeEquipButton);
  engine::UiActions::add<T>("onClickSynEquip", &T::onClickSynEquip);
  engine::UiActions::add<T>("onClickUpgradeEquip", &T::onClickUpgradeEquip);
  engine::UiActions::add<T>("ClickButtonRemoveEquip", &T::ClickButtonRemoveEquip);
}

void Page_Equip_SynTab::onEnable() {
  // m_rebuild is what onDisable needs to take the delegate off again, so rebuilds reach the tab
  // only while it is enabled.
  m_rebuild = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &Page_Equip_SynTab::BuildSynTab));
}

void Page_Equip_SynTab::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_rebuild);
}

// The cells, the drop box marks and their labels are left as they are; BuildSynTab brings them in
// line with the reset choices.
void Page_Equip_SynTab::Init() {
  curFilterTab = 0;
  curSortTab = 0;
  forge::closeDrop(filterTab, iconFilterTabBtn);
  forge::closeDrop(sortTab, iconSortTabBtn);
  curSynEquip = nullptr;
  oldSelected = {};
  BuildInfoChar(nullptr);
}

void Page_Equip_SynTab::BuildSynTab() {
  // The selection goes before the cells are reused. Otherwise oldSelected could name a cell that
  // now shows another piece or is about to be destroyed.
  curSynEquip = nullptr;
  oldSelected = {};
  BuildInfoChar(nullptr);
  forge::markChoice(filterTabSelected, filterTabBtnText, curFilterTab, kTypeLabels);
  forge::markChoice(sortTabSelected, sortTabBtnText, curSortTab, kSortLabels);
  auto list = EquipData::getEquipList(filterWord(curFilterTab, true));
  Page_Equip::sortList(list, curSortTab, false);
  CellReuse cells(listObjEquip, synEquipSlot, synEquipList);
  for (const auto& item : list) {
    SynEquipSlot* cell = cells.next();
    // Without a cell the build ends here, and the pieces left are neither listed nor counted.
    if (!cell) break;
    cell->Build(item);
    cell->callbackClick = [self = engine::Handle<Page_Equip_SynTab>(this)](SynEquipSlot& s) {
      if (auto* tab = self.get()) tab->synSlotClickCallback(s);
    };
    listObjEquip.emplace_back(cell);
    // Each piece that got a cell is passed on here, and the save follows once after the loop
    // instead of once per piece.
    EquipData::checkedOwnEquip(*item);
  }
  EquipData::saveCheckedEquipIdList();
  auto player = PlayerData::get();
  // The first number counts cells, so it follows the filter: with 40 pieces held and 12 of them
  // weapons, the weapon filter shows 12. The second is the player's equipcount, or 0 without a
  // player.
  engine::setText(equipCount, forge::text("ID_PAGE_EQUIP_MSG_EQUIP_COUNT") + " <color=#ffc74e>" +
                                  std::to_string(listObjEquip.size()) + "</color>/" +
                                  std::to_string(player ? player->equipcount : 0));
}

// Sets the whole panel from one piece, or from none. On every path exactly one of synButton and
// upgradeButton is active, and removeEquipButton comes back only when a wearer with a model is
// found.
void Page_Equip_SynTab::BuildInfoChar(const std::shared_ptr<Equip>& eData) {
  engine::setActive(removeEquipButton, false);
  if (!eData) {
    engine::setActive(EquipNoChar, true);
    engine::setActive(EquipChar, false);
    engine::setActive(upgradeButton, false);
    engine::setActive(synButton, true);
    // With nothing chosen the level-up button stays visible but can't be pressed.
    forge::setButton(synButton, false);
    return;
  }
  // A worn piece whose wearer is gone shows the no-wearer panel.
  auto wearer = eData->card_id >= 1 ? CardData::get(eData->card_id, true) : nullptr;
  auto wearerModel = wearer ? wearer->model() : nullptr;
  if (!wearerModel) {
    engine::setActive(EquipNoChar, true);
    engine::setActive(EquipChar, false);
  } else {
    engine::setActive(EquipNoChar, false);
    engine::setActive(EquipChar, true);
    engine::setText(nameChar, wearerModel->GetName1());
    // reqCount goes up just before each request; keep the two together when adding a picture.
    ++TextureLoader::reqCount;
    TextureLoader::request("CardGradeBG", std::to_string(wearer->getGrade()),
                           &ImageLoader::procImgMain, imgCharBG.get(), "jpg");
    ++TextureLoader::reqCount;
    TextureLoader::request("CardBase", wearer->getImage(), &ImageLoader::procImgMain,
                           imgChar.get(), "png");
    for (auto& star : starChar) engine::setActive(star, false);
    engine::setActive(removeEquipButton, true);
  }
  auto m = eData->model();
  if (eData->isMaxEnhance()) {
    engine::setActive(upgradeButton, true);
    engine::setActive(synButton, false);
    // A fully enhanced piece keeps the upgrade button in view, but it works only if the model
    // names a piece to become, with an upgrade_id of 1 or more.
    forge::setButton(upgradeButton, m && m->upgrade_id >= 1);
  } else {
    engine::setActive(upgradeButton, false);
    engine::setActive(synButton, true);
    forge::setButton(synButton, true);
  }
}

void Page_Equip_SynTab::synSlotClickCallback(SynEquipSlot& eSlot) {
  // The old mark goes off before the new one goes on. When the same cell is tapped twice, old and
  // eSlot are one cell, and the reverse order would leave it unmarked.
  if (SynEquipSlot* old = oldSelected.get()) engine::setActive(old->selected, false);
  oldSelected = engine::Handle<SynEquipSlot>(&eSlot);
  engine::setActive(eSlot.selected, true);
  curSynEquip = eSlot.curEquip;
  BuildInfoChar(curSynEquip);
}

void Page_Equip_SynTab::onClickFilterBtn() {
  forge::toggleDrop(filterTab, iconFilterTabBtn);
}

void Page_Equip_SynTab::onClickFilterTab(int tab) {
  curFilterTab = tab;
  forge::markChoice(filterTabSelected, filterTabBtnText, curFilterTab, kTypeLabels);
  forge::closeDrop(filterTab, iconFilterTabBtn);
  // The rebuild also drops the chosen piece, so a new filter or sort order always starts without a
  // selection.
  BuildSynTab();
}

void Page_Equip_SynTab::onClickSortBtn() {
  forge::toggleDrop(sortTab, iconSortTabBtn);
}

void Page_Equip_SynTab::onClickSortTab(int tab) {
  curSortTab = tab;
  forge::markChoice(sortTabSelected, sortTabBtnText, curSortTab, kSortLabels);
  forge::closeDrop(sortTab, iconSortTabBtn);
  BuildSynTab();
}

void Page_Equip_SynTab::onClickSynEquip() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curSynEquip) GameView::loadPopupSimple("equipLevelup", GameView::Args { curSynEquip });
}

void Page_Equip_SynTab::onClickUpgradeEquip() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curSynEquip) GameView::loadPopupSimple("upgradeequip", GameView::Args { curSynEquip });
}

// Only asks; the release waits for DoRemoveEquip. A wearer or model that can't be found leaves its
// name empty in the question.
void Page_Equip_SynTab::ClickButtonRemoveEquip() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!curSynEquip) return;
  auto wearer = CardData::getModel(curSynEquip->card_id);
  auto m = curSynEquip->model();
  // The question may outlast the tab, so the action holds a Handle. It carries no piece either:
  // DoRemoveEquip takes whatever is selected when the answer comes.
  GameView::Action yes = [self = engine::Handle<Page_Equip_SynTab>(this)] {
    if (auto* tab = self.get()) tab->DoRemoveEquip();
  };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { forge::text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"),
                       forge::text("ID_PAGE_EQUIP_SYNTAB_MSG_REMOVE_EQUIP",
                                   { wearer ? wearer->GetName1() : std::string(),
                                     m ? m->GetName() : std::string() }),
                       yes });
}

void Page_Equip_SynTab::DoRemoveEquip() {
  // Tested again because a rebuild while the question was open clears the selection.
  if (!curSynEquip) return;
  EquipLogic::doRelease(curSynEquip->card_id, curSynEquip->id,
                        [self = engine::Handle<Page_Equip_SynTab>(this)] {
                          if (auto* tab = self.get()) tab->CompleteRemoveEquip();
                        });
}

void Page_Equip_SynTab::CompleteRemoveEquip() {
  if (!curSynEquip) return;
  // The piece is fetched again by its id so that the panel shows what EquipData holds after the
  // release. If none comes back, the panel turns to its empty state.
  curSynEquip = EquipData::getEquip(curSynEquip->id);
  BuildInfoChar(curSynEquip);
}

// --- Tab 1: decomposition ---

void Page_Equip_decompoTab::registerType() {
  using T = Page_Equip_decompoTab;
  auto b = engine::ComponentRegistry::add<T>("Page_Equip_decompoTab");
  registerListFields(b);
  b.field("DecompoRewardSlot", &T::DecompoRewardSlot)
      .field("DecompoRewardList", &T::DecompoRewardList)
      .field("DecompoRewardNoneText", &T::DecompoRewardNoneText)
      .field("objResultDecomposition", &T::objResultDecomposition)
      .field("objResultDecompositionUP", &T::objResultDecompositionUP)
      .field("objResultDecompositionDOWN", &T::objResultDecompositionDOWN)
      .field("imgRewardDecomposition", &T::imgRewardDecomposition)
      .field("nameRewardDecomposition", &T::nameRewardDecomposition)
      .field("amountRewardDecomposition", &T::amountRewardDecomposition)
      .field("btnDecompo", &T::btnDecompo)
      .field("txtDecompo", &T::txtDecompo);
  engine::UiActions::add<T>("onClickSelectCondition", &T::onClickSelectCondition);
  engine::UiActions::add<T>("onClickReleaseAll", &T::onClickReleaseAll);
  engine::UiActions::add<T>("onClickDecomposition", &T::onClickDecomposition);
  engine::UiActions::add<T>("onClickDecompositionNext", &T::onClickDecompositionNext);
}

void Page_Equip_decompoTab::onEnable() {
  m_rebuild = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &Page_Equip_decompoTab::BuildDecomTab));
  // Results don't return to startDecomposition but arrive through this delegate, so they are shown
  // only while the tab is enabled.
  m_result = EquipLogic::callbackDecomposition.add(
      [self = engine::Handle<Page_Equip_decompoTab>(this)](
          std::vector<std::shared_ptr<RewardItem>> items) {
        if (auto* tab = self.get()) tab->callbackDecomposition(items);
      });
}

void Page_Equip_decompoTab::onDisable() {
  EquipLogic::callbackEquipPopupSe.remove(m_rebuild);
  EquipLogic::callbackDecomposition.remove(m_result);
  // A panel left showing gives the back key back.
  if (engine::Object* panel = objResultDecomposition.get(); panel && panel->activeSelf()) {
    GameView::IS_ITEM_EFFECT_OPEN = false;
    GameView::onCloseItemEffect = nullptr;
  }
}

void Page_Equip_decompoTab::Init() {
  curFilterTab = 0;
  curSortTab = 0;
  forge::closeDrop(filterTab, iconFilterTabBtn);
  forge::closeDrop(sortTab, iconSortTabBtn);
  // Has to be tested before the panel is switched off below, since the active panel is the sign
  // that this tab has set the flag and the close handler.
  if (engine::Object* panel = objResultDecomposition.get(); panel && panel->activeSelf()) {
    GameView::IS_ITEM_EFFECT_OPEN = false;
    GameView::onCloseItemEffect = nullptr;
  }
  engine::setActive(objResultDecomposition, false);
  // Results still waiting for a further page are dropped.
  buffer.clear();
}

void Page_Equip_decompoTab::BuildDecomTab() {
  // Only the first four type labels are passed, as this tab has no entry for the "equipExpUp"
  // pieces.
  forge::markChoice(filterTabSelected, filterTabBtnText, curFilterTab,
                    { kTypeLabels.begin(), kTypeLabels.begin() + 4 });
  forge::markChoice(sortTabSelected, sortTabBtnText, curSortTab, kSortLabels);
  // Every rebuild empties the choice, so a new filter or sort order also drops the picked pieces.
  listSelectedID.clear();
  decompoItems.clear();
  auto list = EquipData::getEquipList(filterWord(curFilterTab, false));
  Page_Equip::sortList(list, curSortTab, false);
  CellReuse cells(listObjEquip, synEquipSlot, synEquipList);
  for (const auto& piece : list) {
    // Skipped whatever the filter returned, and before next() is called, so no cell is used up for
    // it.
    if (piece->getMainType() == "equipExpUp") continue;
    SynEquipSlot* cell = cells.next();
    if (!cell) break;
    cell->Build(piece);
    cell->callbackClick = [self = engine::Handle<Page_Equip_decompoTab>(this)](SynEquipSlot& s) {
      if (auto* tab = self.get()) tab->decomSlotClickCallback(s);
    };
    listObjEquip.emplace_back(cell);
  }
  BuildInfoDecomposition();
}

// Toggles a piece in the choice; worn ones (card_id 1 or more) are ignored. Removal is tested
// before the limit, so with kMaxChosen pieces picked a tap can still take one out, while a new one
// is refused.
void Page_Equip_decompoTab::decomSlotClickCallback(SynEquipSlot& eSlot) {
  const auto& piece = eSlot.curEquip;
  if (!piece || piece->card_id >= 1) return;
  auto at = std::find(listSelectedID.begin(), listSelectedID.end(), piece->id);
  if (at != listSelectedID.end()) {
    listSelectedID.erase(at);
    engine::setActive(eSlot.selected, false);
  } else if (static_cast<int>(listSelectedID.size()) < kMaxChosen) {
    listSelectedID.push_back(piece->id);
    engine::setActive(eSlot.selected, true);
  }
  BuildInfoDecomposition();
}

// Works everything out anew from listSelectedID instead of adjusting by the piece just tapped:
// taking out the highest piece lowers maxGrade or maxLevel to a value only the remaining pieces
// can tell.
void Page_Equip_decompoTab::BuildInfoDecomposition() {
  decompoItems.clear();
  for (auto& cell : listObjReward)
    if (engine::Object* o = cell.get()) engine::destroy(o);
  listObjReward.clear();
  const bool any = !listSelectedID.empty();
  engine::setActive(DecompoRewardNoneText, !any);
  if (engine::Object* b = btnDecompo.get())
    if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(any);
  if (engine::Text* t = txtDecompo.get()) t->setColor(any ? forge::kLabelOn : forge::kLabelOff);

  maxGrade = 0;
  maxLevel = 0;
  for (int id : listSelectedID) {
    auto piece = EquipData::getEquip(id);
    auto m = piece ? piece->model() : nullptr;
    if (!m) continue;
    // maxGrade holds the highest rarity, not the grade field that selectConditionCallback
    // compares. onClickDecomposition picks its warning from it and from maxLevel.
    maxGrade = std::max(maxGrade, m->rarity);
    maxLevel = std::max(maxLevel, piece->enhance);
    for (const auto& item : m->decompositionItem) {
      if (!item || item->type != "EquipMaterial") continue;
      // Adds up equal materials and keeps them in the order first met: pieces giving 30 and 20 of
      // the same material make one entry of 50.
      auto found = std::find_if(decompoItems.begin(), decompoItems.end(),
                                [&](const auto& e) { return e.first == item->id; });
      if (found == decompoItems.end())
        decompoItems.emplace_back(item->id, item->amount);
      else
        found->second += item->amount;
    }
  }
  // The 20 is written into the text and doesn't follow kMaxChosen, so a change to the limit has to
  // be made in both places.
  engine::setText(equipCount, forge::text("ID_PAGE_EQUIP_MSG_SELECTED_COUNT") +
                                  " <color=#ffc74e>" + std::to_string(listSelectedID.size()) +
                                  "</color>/20");
  engine::Object* tpl = DecompoRewardSlot.get();
  for (const auto& [id, amount] : decompoItems) {
    auto material = EquipData::getEquipMaterialModel(id);
    if (!material || !tpl) continue;
    engine::Object* o = engine::Object::instantiate(*tpl, DecompoRewardList.get());
    o->setActive(true);
    ++TextureLoader::reqCount;
    TextureLoader::request("equip", material->image, &ImageLoader::procImgMain,
                           o->getComponentInChildren<engine::RawImage>(true), "png");
    if (auto* t = o->getComponentInChildren<engine::Text>(true)) t->setText(Number::commaInt(amount));
    listObjReward.emplace_back(o);
  }
}

void Page_Equip_decompoTab::onClickFilterBtn() {
  forge::toggleDrop(filterTab, iconFilterTabBtn);
}

void Page_Equip_decompoTab::onClickFilterTab(int tab) {
  curFilterTab = tab;
  forge::closeDrop(filterTab, iconFilterTabBtn);
  // BuildDecomTab sets the mark and label itself, so only the drop box is closed before it.
  BuildDecomTab();
}

void Page_Equip_decompoTab::onClickSortBtn() {
  forge::toggleDrop(sortTab, iconSortTabBtn);
}

void Page_Equip_decompoTab::onClickSortTab(int tab) {
  curSortTab = tab;
  forge::closeDrop(sortTab, iconSortTabBtn);
  BuildDecomTab();
}

void Page_Equip_decompoTab::onClickSelectCondition() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Declared as a std::function because the popup looks for exactly this type in its argument; a
  // bare lambda would not be recognised there.
  std::function<void(int, int)> pick = [self = engine::Handle<Page_Equip_decompoTab>(this)](
                                           int grade, int tab) {
    if (auto* t = self.get()) t->selectConditionCallback(grade, tab);
  };
  GameView::loadPopupSimple("EquipSelectCondition", GameView::Args { pick });
}

// Replaces the choice with the listed pieces that fit, in list order, until kMaxChosen is reached,
// so the filter and sort decide which ones get in. Indexes 2 and 0 take unworn pieces of grade 3
// whose rarity ends in 1, such as 1 or 11.
void Page_Equip_decompoTab::selectConditionCallback(int equipGradeTabId, int tabId) {
  listSelectedID.clear();
  for (auto& handle : listObjEquip) {
    SynEquipSlot* cell = handle.get();
    if (!cell) continue;
    const auto& piece = cell->curEquip;
    auto m = piece ? piece->model() : nullptr;
    // m is tested first: it is set only if piece is, which allows the use of piece at the end of
    // the condition.
    const bool take = m && static_cast<int>(listSelectedID.size()) < kMaxChosen &&
                      m->grade == equipGradeTabId + 1 && m->rarity % 10 == tabId + 1 &&
                      piece->card_id < 1;
    if (take) listSelectedID.push_back(piece->id);
    // Set both ways for each cell, so the marks of the former choice go off in the same pass.
    engine::setActive(cell->selected, take);
  }
  BuildInfoDecomposition();
}

void Page_Equip_decompoTab::onClickReleaseAll() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  for (auto& handle : listObjEquip)
    if (SynEquipSlot* cell = handle.get()) engine::setActive(cell->selected, false);
  listSelectedID.clear();
  BuildInfoDecomposition();
}

void Page_Equip_decompoTab::onClickDecomposition() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (listSelectedID.empty()) return;
  const char* message = nullptr;
  // The combined case comes first, or the single ones would hide it. The two maxima may stem from
  // different pieces: rarity 4 at +2 together with rarity 1 at +12 gives 4 and 12, and so the
  // combined warning.
  if (maxGrade >= 3 && maxLevel >= 10)
    message = "ID_PAGE_EQUIP_MSG_NOTICE_HIGHGRADELEVEL";
  else if (maxGrade >= 3)
    message = "ID_PAGE_EQUIP_MSG_NOTICE_HIGHGRADE";
  else if (maxLevel >= 10)
    message = "ID_PAGE_EQUIP_MSG_NOTICE_HIGHLEVEL";
  if (!message) {
    startDecomposition();
    return;
  }
  GameView::Action yes = [self = engine::Handle<Page_Equip_decompoTab>(this)] {
    if (auto* tab = self.get()) tab->startDecomposition();
  };
  GameView::loadPopupSimple("Decision",
                            GameView::Args { forge::text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             forge::text(message), yes });
}

void Page_Equip_decompoTab::startDecomposition() {
  // The choice may have been emptied by a rebuild while the question was open, so it is tested
  // again.
  if (!listSelectedID.empty()) EquipLogic::doDecomposition(listSelectedID);
}

// Shows one page of at most ten results and keeps the rest in buffer for onClickDecompositionNext,
// which calls this again. 23 results take three pages of 10, 10 and 3.
void Page_Equip_decompoTab::callbackDecomposition(
    const std::vector<std::shared_ptr<RewardItem>>& itemList) {
  // Set for every page, because onClickDecompositionNext clears the flag before it asks for the
  // next one.
  GameView::IS_ITEM_EFFECT_OPEN = true;
  GameView::onCloseItemEffect = [self = engine::Handle<Page_Equip_decompoTab>(this)] {
    if (auto* tab = self.get()) tab->onCloseItemEffect();
  };
  engine::setActive(objResultDecomposition, true);
  // All pictures go off first, or a short page would still show those of a fuller one before it.
  for (auto& img : imgRewardDecomposition) engine::setActive(img, false);
  engine::setActive(objResultDecompositionUP, true);
  const int n = static_cast<int>(itemList.size());
  engine::setActive(objResultDecompositionDOWN, n >= 6);
  const std::vector<int> at = forge::resultPositions(n);
  for (std::size_t i = 0; i < at.size(); ++i) {
    // i counts results and p is the place on the panel. The three lists are filled separately and
    // may differ in length, so p is checked against each of them.
    const auto p = static_cast<std::size_t>(at[i]);
    const auto& item = itemList[i];
    auto material = item ? EquipData::getEquipMaterialModel(item->id) : nullptr;
    if (p < imgRewardDecomposition.size()) {
      engine::setActive(imgRewardDecomposition[p], true);
      if (material) {
        ++TextureLoader::reqCount;
        TextureLoader::request("COMMON", material->image, &ImageLoader::procImgMain,
                               imgRewardDecomposition[p].get(), "png");
      }
    }
    if (p < nameRewardDecomposition.size())
      engine::setText(nameRewardDecomposition[p], material ? material->GetName() : std::string());
    if (p < amountRewardDecomposition.size())
      engine::setText(amountRewardDecomposition[p], "x" + std::to_string(item ? item->amount : 0));
  }
  // Exactly ten results fit on the page and leave the buffer empty, so the next tap closes the
  // panel.
  if (n > 10)
    buffer.assign(itemList.begin() + 10, itemList.end());
  else
    buffer.clear();
}

void Page_Equip_decompoTab::onClickDecompositionNext() {
  GameView::IS_ITEM_EFFECT_OPEN = false;
  if (buffer.empty()) {
    GameView::onCloseItemEffect = nullptr;
    engine::setActive(objResultDecomposition, false);
    return;
  }
  // Moved into a local first: callbackDecomposition takes the list by reference and writes to
  // buffer, so passing buffer itself would make it assign from its own elements.
  const auto next = std::move(buffer);
  buffer.clear();
  callbackDecomposition(next);
}
