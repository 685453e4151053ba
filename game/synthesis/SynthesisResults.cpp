/*
 * Shows how a synthesis ended: one screen reveals the newly gained cards one at a time and then a
 * grid of what was made, the other only the recipe and its points. In the first, Build filters the
 * new cards, requests their skeletons and starts waitLoads, which hands over to nextCard; each
 * back or close action then advances a card until buildGrid takes over, and one more closes. With
 * no new card, Build goes straight to the grid. Both screens share the static back-key hook in
 * GameView and a one-shot close callback, and both draw their gauge through the same helpers.
 */
#include "synthesis/SynthesisResults.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "shop/GachaCardSlot.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace synthesis {

// Picks a column count that keeps the rows balanced: 4 entries make 2 by 2, 6 make two rows of 3,
// 8 make two rows of 4, and from 9 on rows are 5 wide. An empty result also gets 3.
int resultColumns(int entries) {
  if (entries <= 3) return 3;
  if (entries == 4) return 2;
  if (entries <= 6) return 3;
  if (entries <= 8) return 4;
  return 5;
}

// The text and the bar treat a surplus differently: the percentage may pass 100, while the bar
// stops at full width. Both drop fractions. With 3 points of 8 the text is "37%" and the bar 154
// px (154.5 cut); with 750 of 500 it is "150%" and 412 px. A need of zero or less returns early,
// which avoids the division and leaves the width at 0.
ResultGauge resultGauge(const SynthesisModel& recipe) {
  ResultGauge g;
  const int stored = SynthesisData::storedPoint(recipe.id);
  if (recipe.need_point <= 0) {
    g.text = "0%";
    return g;
  }
  const float ratio = static_cast<float>(stored) / static_cast<float>(recipe.need_point);
  g.text = std::to_string(static_cast<int>(ratio * 100.f)) + "%";
  g.width = stored < 1 ? 0.f : std::trunc(std::min(1.f, ratio) * kResultGaugeWidth);
  return g;
}

}  // namespace synthesis

namespace {

void setWidth(const engine::ObjectHandle& bar, float width) {
  if (engine::Object* o = bar.get()) o->setSizeDelta({ width, o->sizeDelta().y });
}

// A null recipe draws "0%" and an empty bar, so callers may pass their model unchecked.
void drawGauge(const SynthesisModel* recipe, const engine::ObjectHandle& bar,
               const engine::Handle<engine::Text>& text) {
  const synthesis::ResultGauge g =
      recipe ? synthesis::resultGauge(*recipe) : synthesis::ResultGauge { "0%", 0 };
  engine::setText(text, g.text);
  setWidth(bar, g.width);
}

// The flag and hook are static, so this clears whatever hook is installed, whichever screen set
// it.
void releaseBackKey() {
  GameView::IS_ITEM_EFFECT_OPEN = false;
  GameView::onCloseItemEffect = nullptr;
}

}  // namespace

// --- SynResult ---

void SynResult::registerType() {
  engine::ComponentRegistry::add<SynResult>("SynResult")
      .field("objResultPanel", &SynResult::objResultPanel)
      .field("objNewPanel", &SynResult::objNewPanel)
      .field("cardSlots", &SynResult::cardSlots)
      .field("trLast", &SynResult::trLast)
      .field("gridObj", &SynResult::gridObj)
      .field("rectGauge1", &SynResult::rectGauge1)
      .field("textGauge", &SynResult::textGauge)
      .field("charViewSub", &SynResult::charViewSub)
      .field("infoArmy", &SynResult::infoArmy)
      .field("textName", &SynResult::textName)
      .field("textAtk", &SynResult::textAtk)
      .field("textDef", &SynResult::textDef)
      .field("textHp", &SynResult::textHp)
      .field("go_UIFX_GetHero", &SynResult::go_UIFX_GetHero)
      .field("go_eff_getHero", &SynResult::go_eff_getHero);
  engine::UiActions::add<SynResult>("onCloseByBackBtn", &SynResult::onCloseByBackBtn);
}

// The overlay is taken down either here or in waitLoads. m_loadingShown is cleared by whichever
// comes first, so one addLoading is matched by exactly one removeLoading.
void SynResult::onDisable() {
  if (m_loadingShown) {
    m_loadingShown = false;
    GameView::removeLoading();
  }
  releaseBackKey();
  charSaDict.clear();
}

void SynResult::InitSlot() {
  if (ArmyInfoSlot* tile = infoArmy.get()) tile->Init();
}

// Also drops the model, so Build has to call this before it stores the new recipe. Hiding all the
// cells here is what lets buildGrid switch on only the ones it fills.
void SynResult::reset() {
  for (const auto& cell : cardSlots) engine::setActive(cell, false);
  charSaDict.clear();
  model.reset();
  engine::setActive(objResultPanel, false);
  engine::setActive(objNewPanel, false);
  engine::setActive(go_UIFX_GetHero, false);
  for (const auto& variant : go_eff_getHero) engine::setActive(variant, false);
}

// The hook sits in a static and can outlive this component, so it captures a handle and checks it
// instead of holding a raw pointer.
void SynResult::holdBackKey() {
  engine::Handle<SynResult> self(this);
  GameView::IS_ITEM_EFFECT_OPEN = true;
  GameView::onCloseItemEffect = [self] {
    if (SynResult* me = self.get()) me->onCloseByBackBtn();
  };
}

void SynResult::Build(std::shared_ptr<SynthesisModel> recipe, std::vector<CardPtr> results,
                      std::function<void()> close) {
  reset();
  close_func = std::move(close);
  model = std::move(recipe);
  resultList = std::move(results);
  newList.clear();
  // Null results are left out, which is why nextCard can use its card without a check.
  for (const CardPtr& c : resultList)
    if (c && c->is_new >= 10) newList.push_back(c);
  holdBackKey();
  if (newList.empty()) {
    buildGrid();
    return;
  }
  loadCount = 0;
  engine::Handle<SynResult> self(this);
  for (const CardPtr& c : newList) {
    auto m = c->model();
    const std::string image = m ? m->image : std::string();
    // Counted before the request, so a loader that answers from within the call brings the count
    // back to where it was and not below zero. Two new cards with the same image count as two
    // loads, and the map keeps the first skeleton.
    ++loadCount;
    // A skeleton that cannot be had counts as arrived: the reveal goes on
    // without it.
    auto arrived = [self, image](std::shared_ptr<const engine::SkeletonData> skeleton,
                                 const LoadTarget&) {
      SynResult* me = self.get();
      if (!me) return;
      if (skeleton) me->charSaDict.emplace(image, std::move(skeleton));
      --me->loadCount;
    };
    auto failed = [self](const LoadTarget&) {
      if (SynResult* me = self.get()) --me->loadCount;
    };
    TextureLoader::requestGachaSpineObject("CharMain", image, arrived, LoadTarget(this), failed);
  }
  // If the loads were all answered during the loop, the count is already 0: no overlay appears and
  // waitLoads passes on without waiting a frame.
  if (loadCount >= 1 && !m_loadingShown) {
    m_loadingShown = true;
    GameView::addLoading();
  }
  if (engine::SkeletonGraphic* view = charViewSub.get()) view->object()->setActive(false);
  if (object()->activeInHierarchy()) startRoutine("waitLoads", waitLoads());
}

engine::Routine SynResult::waitLoads() {
  while (loadCount >= 1) co_await engine::wait::nextFrame();
  if (m_loadingShown) {
    m_loadingShown = false;
    GameView::removeLoading();
  }
  curCount = 0;
  nextCard();
}

// curCount is the index of the next card to show and moves on only at the end. With two new cards,
// the calls at 0 and 1 each draw one, and the third finds 2 and opens the grid.
void SynResult::nextCard() {
  if (curCount >= static_cast<int>(newList.size())) {
    buildGrid();
    return;
  }
  const CardPtr card = newList[static_cast<std::size_t>(curCount)];
  auto m = card->model();
  engine::Object* effect = go_UIFX_GetHero.get();
  // The effect object stays active from the first card until the grid, so the sound plays once per
  // reveal. onCloseByBackBtn reads the same active state to tell whether cards are still being
  // shown.
  if (effect && !effect->activeSelf()) {
    SoundManager::playSound(SoundManager::kEffect, "get_hero");
    effect->setActive(true);
  }
  engine::setActive(objResultPanel, false);
  for (const auto& variant : go_eff_getHero) engine::setActive(variant, false);
  // Grades count from 1, so grade 3 uses variant 2. A grade outside the list leaves the variants
  // hidden, and the rest of the card is still drawn.
  const int index = card->getGrade() - 1;
  if (index >= 0 && index < static_cast<int>(go_eff_getHero.size())) {
    if (engine::Object* variant = go_eff_getHero[static_cast<std::size_t>(index)].get()) {
      if (engine::Object* hero = variant->find("Hero")) {
        if (auto* graphic = hero->getComponent<engine::SkeletonGraphic>()) {
          // Cards of the same grade reuse one variant, so the former hero is removed before the
          // new one is requested.
          graphic->clearSkeletonData();
          graphic->setMaterial(nullptr);
          graphic->setStartingAnimation("idle");
          graphic->setStartingLoop(true);
          ++TextureLoader::reqCount;
          TextureLoader::requestDSpineObject("ArmyBase", card->getImage(),
                                             &ImageLoader::procArmySpineUI, LoadTarget(graphic));
        }
      }
      if (engine::Object* name = variant->find("TextBG/heroname"))
        if (auto* t = name->getComponent<engine::Text>()) t->setText(m ? m->GetName1() : "");
      if (engine::Object* type = variant->find("TextBG/heroname/Type"))
        if (auto* icon = type->getComponent<engine::RawImage>(); icon && m)
          ItemPicture::request("CardGradeBG", "icon_job_" + std::to_string(m->getArmyType()),
                               &ImageLoader::procImgMain, icon, "png");
      variant->setActive(true);
    }
  }
  if (engine::SkeletonGraphic* view = charViewSub.get()) {
    const std::string image = m ? m->image : std::string();
    auto it = charSaDict.find(image);
    // A missing skeleton sets null, so the previous card's figure does not stay under the new
    // name.
    view->setSkeletonData(it != charSaDict.end() ? it->second : nullptr);
    view->setMaterial(nullptr);
    view->setStartingAnimation("basic");
    view->setStartingLoop(true);
    view->initialize();
    view->object()->setActive(true);
  }
  engine::setText(textName, m ? m->GetName1() : "");
  if (ArmyInfoSlot* tile = infoArmy.get()) {
    tile->Clear();
    tile->Build(card->card_id);
    tile->setClickable(false);
  }
  if (auto army = CardData::getArmyModel(card->card_id)) {
    using engine::numbers::formatNumber;
    engine::setText(textAtk, formatNumber(army->getAttack(1, 0, false, false, true), 1));
    engine::setText(textDef, formatNumber(army->getDefence(1, 0, false, false, true), 1));
    engine::setText(textHp, formatNumber(army->getHp(1, 0, false, false, true), 1));
  }
  ++curCount;
}

// Repeats each card by its syn_reward until the cells run out. With rewards of 3 and 2 and four
// cells, the entries are three of the first and one of the second, 5 copies against 4 is logged,
// and the grid gets 2 columns.
void SynResult::buildGrid() {
  engine::setActive(objNewPanel, false);
  engine::setActive(go_UIFX_GetHero, false);
  engine::setActive(objResultPanel, true);
  // The grid has a cell for so many copies; a count beyond them (the
  // server's) is logged, not repeated.
  std::vector<CardPtr> entries;
  // Summed in 64 bits because the counts come from the server and adding several large ones could
  // overflow an int.
  std::int64_t copies = 0;
  for (const CardPtr& c : resultList) {
    if (!c || c->syn_reward <= 0) continue;
    copies += c->syn_reward;
    for (int i = 0; i < c->syn_reward && entries.size() < cardSlots.size(); ++i)
      entries.push_back(c);
  }
  if (copies > static_cast<std::int64_t>(entries.size()))
    Log::w("synthesis result: " + std::to_string(copies) + " copies made; the grid shows " +
           std::to_string(entries.size()));
  for (std::size_t i = 0; i < entries.size() && i < cardSlots.size(); ++i) {
    engine::Object* cell = cardSlots[i].get();
    if (!cell) continue;
    cell->setActive(true);
    if (auto* slot = cell->getComponent<GachaCardSlot>()) {
      slot->Clear();
      slot->Build(entries[i], 0, false);
    }
    if (engine::Object* parent = trLast.get()) cell->setParent(parent, false);
  }
  if (engine::GridLayoutGroup* grid = gridObj.get())
    grid->setConstraintCount(synthesis::resultColumns(static_cast<int>(entries.size())));
  drawGauge(model.get(), rectGauge1, textGauge);
}

// Does one of two things: while the reveal effect is active it moves to the next card, otherwise
// it closes the screen.
void SynResult::onCloseByBackBtn() {
  engine::Object* effect = go_UIFX_GetHero.get();
  if (effect && effect->activeSelf()) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    if (engine::SkeletonGraphic* view = charViewSub.get()) view->object()->setActive(false);
    nextCard();
    return;
  }
  // The callback is moved out first, so a second close finds nothing to run. The back key is
  // released before the call because the callback may open something that installs its own hook,
  // which a later release would wipe.
  auto close = std::move(close_func);
  close_func = nullptr;
  releaseBackKey();
  if (close) close();
}

// --- SynthesisBaseEffect ---

void SynthesisBaseEffect::registerType() {
  engine::ComponentRegistry::add<SynthesisBaseEffect>("SynthesisBaseEffect")
      .field("resultSlot", &SynthesisBaseEffect::resultSlot)
      .field("rectGauge1", &SynthesisBaseEffect::rectGauge1)
      .field("textGauge", &SynthesisBaseEffect::textGauge);
  engine::UiActions::add<SynthesisBaseEffect>("onClose", &SynthesisBaseEffect::onClose);
}

void SynthesisBaseEffect::Build(std::shared_ptr<SynthesisModel> recipe,
                                std::function<void()> close) {
  // A pending callback is kept: building again before the close redraws the recipe and gauge but
  // ignores the new callback. onClose empties it, so the next Build after that takes its own.
  if (!close_func) close_func = std::move(close);
  if (NewSynthesisSlot* tile = resultSlot.get(); tile && recipe) tile->Build(recipe);
  drawGauge(recipe.get(), rectGauge1, textGauge);
  engine::Handle<SynthesisBaseEffect> self(this);
  GameView::IS_ITEM_EFFECT_OPEN = true;
  GameView::onCloseItemEffect = [self] {
    if (SynthesisBaseEffect* me = self.get()) me->onClose();
  };
}

// Keeps the same order as the close branch of SynResult: take the callback, release the back key,
// then call.
void SynthesisBaseEffect::onClose() {
  auto close = std::move(close_func);
  close_func = nullptr;
  releaseBackKey();
  if (close) close();
}
