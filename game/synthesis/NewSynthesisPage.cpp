/*
 * Fills the tabs of the synthesis page with copies of a template tile, one per recipe, and opens
 * the recipe's popup when a tile is tapped. On enabling, the page sets itself as the SynthesisData
 * page callback, builds the tiles of all tabs and then selects the first one; a later result
 * rebuilds the tiles and leaves the selected tab alone. Lock state and stored percentage come from
 * the helpers in the synthesis namespace. The tutorial state, read from quest and player data,
 * decides which arrows show and which taps are refused.
 */
#include "synthesis/NewSynthesisPage.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "rewards/ItemPicture.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisMaterial.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace synthesis {

// A null player counts as section 0, stage 0, so grades 4 and 5 are locked. For grade 4, section 4
// stage 10 is still locked, while section 4 stage 11 and section 5 stage 1 are open. Grades other
// than 4 and 5 are never locked.
bool recipeLocked(int cardGrade, const Player* player) {
  const int section = player ? player->last_section : 0;
  const int stage = player ? player->last_stage : 0;
  if (cardGrade == 4) return section < 4 || (section == 4 && stage < 11);
  if (cardGrade == 5) return section < 7 || (section == 7 && stage < 6);
  return false;
}

int storedPercent(const SynthesisModel& recipe) {
  return percent(SynthesisData::storedPoint(recipe.id), recipe.need_point);
}

}  // namespace synthesis

namespace {

// Without a quest record this gives 0, the state in which Build calls doSynthesisForTuto.
int doSynthesis() {
  const auto& q = Quest2Data::playerQuest2;
  return q ? q->do_synthesis : 0;
}

// Without player data this gives 0, so the tutorial limits on tabs and tiles apply.
int tutorialStep() {
  const auto player = PlayerData::get();
  return player ? player->tutorial : 0;
}

void notice(const char* key) {
  GameView::loadNotice(L::get(key).value_or(""));
}

// Sets the picture on its image, switches it on and gives it the picture's
// own size.
void nativePicture(ImageLoader::TexturePtr texture, const LoadTarget& target) {
  // The picture goes in first, because the native size is taken from the picture the image holds.
  ImageLoader::procImg(texture, target);
  if (auto* image = target.get<engine::Image>()) image->setNativeSize();
}

std::string armyTypePicture(const SynthesisModel& m) {
  return "synthesis_icon_" + std::to_string(m.card_grade) + "_" +
         std::to_string(CardModel::getIntByArmyType(m.card_type));
}

}  // namespace

// --- NewSynthesisSlot ---

void NewSynthesisSlot::registerType() {
  engine::ComponentRegistry::add<NewSynthesisSlot>("NewSynthesisSlot")
      .field("gradeBG", &NewSynthesisSlot::gradeBG)
      .field("armyTypeBG", &NewSynthesisSlot::armyTypeBG)
      .field("slotName", &NewSynthesisSlot::slotName)
      .field("gradeStar", &NewSynthesisSlot::gradeStar)
      .field("gauge", &NewSynthesisSlot::gauge)
      .field("gaugePercent", &NewSynthesisSlot::gaugePercent);
  engine::UiActions::add<NewSynthesisSlot>("onClick", &NewSynthesisSlot::onClick);
}

void NewSynthesisSlot::awake() {
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { onClick(); });
}

void NewSynthesisSlot::Build(std::shared_ptr<SynthesisModel> recipe) {
  slotModel = std::move(recipe);
  if (!slotModel) return;
  const SynthesisModel& m = *slotModel;
  // Grade 3 switches on gradeStar[2] and switches the others off; a grade outside the list leaves
  // all of them off.
  for (std::size_t i = 0; i < gradeStar.size(); ++i)
    engine::setActive(gradeStar[i], static_cast<int>(i) == m.card_grade - 1);
  if (engine::Image* flag = gradeBG.get())
    ItemPicture::request("CardGradeBG", "synthesis_flag_" + std::to_string(m.card_grade),
                         &nativePicture, flag, "png");
  if (engine::Image* army = armyTypeBG.get())
    ItemPicture::request("CardGradeBG", armyTypePicture(m), &nativePicture, army, "png");
  engine::setText(slotName, m.name);
  const int shown = synthesis::storedPercent(m);
  // The product is taken before the integer division, since shown / 100 alone would drop to 0
  // below 100 %. 50 % gives 50 * 166 / 100 = 83 px, and 120 % gives 199 px, past the nominal
  // width. The height stays as it was.
  if (engine::Object* bar = gauge.get())
    bar->setSizeDelta(
        { static_cast<float>(shown * synthesis::kRecipeGaugeWidth / 100), bar->sizeDelta().y });
  engine::setText(gaugePercent, std::to_string(shown) + "%");
}

// Greys the tile and stops its button. onClick tests the same button flag, so the tile stays shut
// even when the tap arrives through the registered action. Nothing in this class undoes the
// change; the page makes new tiles on each build instead.
void NewSynthesisSlot::Disable() {
  if (auto* button = object()->getComponent<engine::Button>()) button->setInteractable(false);
  const engine::Color grey { 0.7f, 0.7f, 0.7f, 1.f };
  auto tint = [&grey](engine::Graphic* g) {
    if (g) g->setColor(grey);
  };
  tint(gradeBG.get());
  tint(armyTypeBG.get());
  tint(slotName.get());
  // Build leaves only the star group of the recipe's own grade switched on, so that group alone is
  // tinted. The index is checked because the grade comes from recipe data.
  if (slotModel) {
    const int index = slotModel->card_grade - 1;
    if (index >= 0 && index < static_cast<int>(gradeStar.size()))
      if (engine::Object* stars = gradeStar[static_cast<std::size_t>(index)].get())
        for (auto* image : stars->getComponentsInChildren<engine::Image>(true)) tint(image);
  }
  if (engine::Object* bar = gauge.get()) tint(bar->getComponent<engine::Image>());
  tint(gaugePercent.get());
}

void NewSynthesisSlot::onClick() {
  if (!slotModel) return;
  if (auto* button = object()->getComponent<engine::Button>(); button && !button->interactable())
    return;
  // Below tutorial step 1 only a "sword" recipe may be opened. Its tap also runs the "synthesis"
  // tutorial, unless do_synthesis is -1, and then goes on to open the popup as usual.
  if (tutorialStep() < 1) {
    if (slotModel->card_type != "sword") {
      notice("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT");
      return;
    }
    if (doSynthesis() != -1) GameView::runTuto(nullptr, "synthesis", 2);
  }
  GameView::loadPopupSimple("synthesis", GameView::Args { slotModel });
}

// --- Page_Synthesis_New ---

void Page_Synthesis_New::registerType() {
  engine::ComponentRegistry::add<Page_Synthesis_New>("Page_Synthesis_New")
      .field("btnSelectTab", &Page_Synthesis_New::btnSelectTab)
      .field("objSelect", &Page_Synthesis_New::objSelect)
      .field("charView", &Page_Synthesis_New::charView)
      .field("synthesisSlot", &Page_Synthesis_New::synthesisSlot)
      .field("arrowFirst", &Page_Synthesis_New::arrowFirst)
      .field("tuto_arrow_close", &Page_Synthesis_New::tuto_arrow_close)
      .field("textAlert", &Page_Synthesis_New::textAlert)
      .field("cashPanel", &Page_Synthesis_New::cashPanel)
      .field("silverPanel", &Page_Synthesis_New::silverPanel)
      .field("imgNewSR", &Page_Synthesis_New::imgNewSR)
      .field("imgNewSSR", &Page_Synthesis_New::imgNewSSR);
  engine::UiActions::add<Page_Synthesis_New>("onClickTab", &Page_Synthesis_New::onClickTab);
  engine::UiActions::add<Page_Synthesis_New>("onClickBack", &Page_Synthesis_New::onClickBack);
  engine::UiActions::add<Page_Synthesis_New>("onClickClose", &Page_Synthesis_New::onClickClose);
  engine::UiActions::add<Page_Synthesis_New>("endTuto", &Page_Synthesis_New::endTuto);
}

void Page_Synthesis_New::onEnable() {
  // The callback can be called after the page is hidden or destroyed, so it holds a handle rather
  // than a bare pointer and rebuilds only while the page is active.
  engine::Handle<Page_Synthesis_New> self(this);
  SynthesisData::synthesisResultCallbackToPage = [self] {
    if (Page_Synthesis_New* page = self.get(); page && page->object()->activeInHierarchy())
      page->Build();
  };
  Build();
  engine::setActive(imgNewSR, false);
  engine::setActive(imgNewSSR, false);
  BuildTab(0);
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // The store holds "SR" or "SSR" while the mark of that tier is still to be seen; BuildTab
  // empties the key when the player opens the tab.
  engine::setActive(imgNewSR, store.getString("synthesisSR", "") == "SR");
  engine::setActive(imgNewSSR, store.getString("synthesisSSR", "") == "SSR");
  if (const auto player = PlayerData::get()) {
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
  }
  if (engine::SkeletonGraphic* view = charView.get()) {
    view->object()->setActive(true);
    ++TextureLoader::reqCount;
    TextureLoader::requestObjectDialoge("CharLeader", "s0_jwajwa",
                                        &ImageLoader::procCharSpineLeader, LoadTarget(view));
  }
  TextureLoader::loadComplete();
}

void Page_Synthesis_New::onDisable() {
  clearTiles();
}

// listobj holds only the copies, so the template tile is left alone. Tiles that are already gone
// are passed over.
void Page_Synthesis_New::clearTiles() {
  for (const auto& tile : listobj)
    if (engine::Object* o = tile.get()) engine::destroy(o);
  listobj.clear();
}

// Rebuilds the tiles of all tabs, not just the visible one, which is why BuildTab only has to
// switch objects on and off. The old tiles must go first, or each result would add a second set.
void Page_Synthesis_New::Build() {
  CardData::chkMakeDeployMap();
  clearTiles();
  const auto player = PlayerData::get();
  engine::Object* source = synthesisSlot.get();
  for (std::size_t tab = 0; tab < objSelect.size(); ++tab) {
    engine::Object* content = objSelect[tab].get();
    if (!content || !source) continue;
    // Tabs are numbered from 1 in the recipe data but from 0 in objSelect.
    const auto recipes = SynthesisData::getSynthesisList(static_cast<int>(tab) + 1);
    const int n = static_cast<int>(recipes.size());
    for (const auto& recipe : recipes) {
      // Splits the recipes into two rows by their order. With 5 recipes n / 2 is 2, so orders up
      // to 2 go to "high" and 3 to 5 go to "low". If the row is not found, the tile goes directly
      // under the tab's content.
      engine::Object* row = content->find(recipe->order > n / 2 ? "low" : "high");
      engine::Object* copy = engine::Object::instantiate(*source, row ? row : content);
      if (!copy) continue;
      copy->setActive(true);
      listobj.emplace_back(copy);
      if (auto* tile = copy->getComponent<NewSynthesisSlot>()) {
        // Build comes before Disable, which needs the stored recipe to find the stars it tints.
        tile->Build(recipe);
        if ((recipe->card_grade == 4 || recipe->card_grade == 5) &&
            synthesis::recipeLocked(recipe->card_grade, player.get()))
          tile->Disable();
      }
    }
  }
  // Both arrows start hidden, so a rebuild shows only what the current state asks for. State 0
  // shows the first arrow when the CardLogic callback runs, state 1 shows it at once, and state 2
  // shows the close arrow while the tutorial step is below 1.
  engine::setActive(arrowFirst, false);
  engine::setActive(tuto_arrow_close, false);
  const int state = doSynthesis();
  if (state == 0) {
    // The page may be gone when the callback runs, so it is reached through a handle.
    engine::Handle<Page_Synthesis_New> self(this);
    CardLogic::doSynthesisForTuto(
        [self] {
          if (Page_Synthesis_New* page = self.get()) engine::setActive(page->arrowFirst, true);
        },
        0);
  } else if (state == 1) {
    engine::setActive(arrowFirst, true);
  }
  if (tutorialStep() < 1 && state == 2) engine::setActive(tuto_arrow_close, true);
}

// The tab counts from 0. A number that matches no index leaves all panels, tab marks and alerts
// hidden.
void Page_Synthesis_New::BuildTab(int tab) {
  for (std::size_t i = 0; i < btnSelectTab.size(); ++i)
    engine::setActive(btnSelectTab[i], static_cast<int>(i) == tab);
  for (std::size_t i = 0; i < objSelect.size(); ++i)
    engine::setActive(objSelect[i], static_cast<int>(i) == tab);
  for (const auto& alert : textAlert) engine::setActive(alert, false);
  auto showAlert = [this](std::size_t i) {
    if (i < textAlert.size()) engine::setActive(textAlert[i], true);
  };
  const auto player = PlayerData::get();
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  if (tab == 0) {
    showAlert(0);
  } else if (tab == 1) {
    // A locked tier shows its own alert in place of the general one at index 0; the tab itself
    // still opens.
    showAlert(synthesis::recipeLocked(4, player.get()) ? 1 : 0);
    // Opening the tab uses up the mark: emptying the stored key keeps the next onEnable from
    // showing it again.
    if (engine::Object* mark = imgNewSR.get(); mark && mark->activeSelf()) {
      mark->setActive(false);
      store.setString("synthesisSR", "");
    }
  } else if (tab == 2) {
    showAlert(synthesis::recipeLocked(5, player.get()) ? 2 : 0);
    if (engine::Object* mark = imgNewSSR.get(); mark && mark->activeSelf()) {
      mark->setActive(false);
      store.setString("synthesisSSR", "");
    }
  }
}

void Page_Synthesis_New::onClickTab(int tab) {
  // onEnable calls BuildTab directly, so this check holds back only the player's taps and the
  // first tab can still be shown.
  if (tutorialStep() < 1) {
    notice("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT");
    return;
  }
  BuildTab(tab);
}

void Page_Synthesis_New::onClickBack() {
  GameView::loadPage("main", true);
}

void Page_Synthesis_New::onClickClose() {
  GameView::loadPage("main", true);
}

// Passes on the current do_synthesis state, whereas Build passes 0 and a callback that shows the
// arrow; no follow-up is needed here.
void Page_Synthesis_New::endTuto() {
  CardLogic::doSynthesisForTuto(nullptr, doSynthesis());
}
