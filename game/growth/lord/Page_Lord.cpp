/*
 * Fills the lord page from the sorted master table, joined with the player's records. Build draws
 * slots and buff lines from two pools that grow on demand and are reused by later builds. Slots
 * report back through the callbacks wired in buildSlot: a selection or reset redraws the whole
 * page, a level-up redraws one slot and the buff lines, and an opening redraws the page and then
 * waits for the character to load. That wait watches TextureLoader::completeLoadLord, a flag
 * shared with the loader, so it is lowered before the request goes out.
 */
#include "growth/lord/Page_Lord.h"

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/GrowthText.h"
#include "growth/LordData.h"
#include "growth/PlayerLordData.h"
#include "growth/lord/SlotLord.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "shell/TopPanel.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void Page_Lord::registerType() {
  using P = Page_Lord;
  engine::ComponentRegistry::add<P>("Page_Lord")
      .child("lordPointPanel", &P::lordPointPanel, "lordPointPanel")
      .child("lordSlotContent", &P::lordSlotContent, "lordSlotScroll/content")
      .child("slotLordObj", &P::slotLordObj, "templates/slotLordObj")
      .child("buffTextContent", &P::buffTextContent, "buffTextScroll/content")
      .child("txtBuff", &P::txtBuff, "templates/txtBuff")
      .child("lordSlotScroll", &P::lordSlotScroll, "lordSlotScroll")
      .child("buffTextScroll", &P::buffTextScroll, "buffTextScroll")
      .child("charView", &P::charView, "coverOpenEff/charView")
      .child("coverOpenEff", &P::coverOpenEff, "coverOpenEff")
      .child("txtOpenScript", &P::txtOpenScript, "coverOpenEff/txtOpenScript")
      .child("txtOpenInfo", &P::txtOpenInfo, "coverOpenEff/txtOpenInfo")
      .child("coverGuide", &P::coverGuide, "coverGuide");
  engine::UiActions::add<P>("onClickGuide", &P::onClickGuide);
  engine::UiActions::add<P>("closeGuide", &P::closeGuide);
  engine::UiActions::add<P>("closeOpenEff", &P::closeOpenEff);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
}

namespace {

void toTop(const engine::Handle<engine::ScrollRect>& scroll) {
  if (engine::ScrollRect* s = scroll.get()) s->setVerticalNormalizedPosition(1);
}

std::string colored(const std::string& colour, const std::string& text) {
  return "<color=" + colour + ">" + text + "</color>";
}

engine::Text* childText(engine::Object* line, const char* name) {
  engine::Object* child = line ? line->tryFind(name) : nullptr;
  return child ? child->getComponent<engine::Text>() : nullptr;
}

}  // namespace

void Page_Lord::onEnable() {
  toTop(lordSlotScroll);
  toTop(buffTextScroll);
  closeOpenEff();
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // The flag is written and saved before the guide opens, so leaving the page with the guide still
  // up does not bring it back next time.
  if (store.getInt(checkLordGuideKey) < 1) {
    store.setInt(checkLordGuideKey, 1);
    store.save();
    onClickGuide();
  }
  Build();
  TextureLoader::loadComplete();
}

void Page_Lord::onClickGuide() {
  toTop(lordSlotScroll);
  engine::setActive(coverGuide, true);
}

void Page_Lord::closeGuide() {
  engine::setActive(coverGuide, false);
}

void Page_Lord::closeOpenEff() {
  engine::setActive(coverOpenEff, false);
  // Without this, a wait still running would raise the cover again after the player closed it.
  stopAllRoutines();
}

void Page_Lord::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPage("main", true);
}

void Page_Lord::buildSlot(SlotLord& slot, std::shared_ptr<LordMainModel> model) {
  // The callbacks hold a handle instead of this, since a slot's request can finish after the page
  // is gone; they then do nothing.
  engine::Handle<Page_Lord> self(this);
  slot.Build(
      std::move(model),
      [self] {
        if (Page_Lord* page = self.get()) page->Build();
      },
      [self](std::shared_ptr<LordMainModel> opened) {
        if (Page_Lord* page = self.get()) page->showOpenEff(std::move(opened));
      },
      [self](std::int32_t lordId) {
        if (Page_Lord* page = self.get()) page->updateSlot(lordId);
      });
}

void Page_Lord::Build() {
  if (TopPanel* panel = lordPointPanel.get()) panel->Build("LordPoint", false);
  // Hidden first, so slots beyond the current lord count stay out of sight: with 5 pooled slots
  // and 3 lords, the last 2 remain hidden.
  for (const auto& slot : slotLordObjs) engine::setActive(slot, false);
  const auto lords = LordData::getLordMainModelsSortedList();
  for (std::size_t i = 0; i < lords.size(); ++i) {
    if (i >= slotLordObjs.size()) {
      const engine::Object* source = slotLordObj.get();
      engine::Object* made =
          source ? engine::Object::instantiate(*source, lordSlotContent.get()) : nullptr;
      // A failed copy is stored as an empty handle, which keeps slot i paired with lord i; the
      // loop then passes over it.
      slotLordObjs.emplace_back(made ? made->getComponent<SlotLord>() : nullptr);
    }
    SlotLord* slot = slotLordObjs[i].get();
    if (!slot) continue;
    slot->object()->setActive(true);
    buildSlot(*slot, lords[i]);
  }
  buildBuffLines(openLordsInOrder());
}

// Walks the master list instead of the player's records, so the buff lines follow the order of the
// slots; lords without a record or not yet opened are left out.
std::vector<std::shared_ptr<PlayerLord>> Page_Lord::openLordsInOrder() const {
  std::vector<std::shared_ptr<PlayerLord>> open;
  for (const auto& model : LordData::getLordMainModelsSortedList())
    if (auto lord = PlayerLordData::getPlayerLord(model->lord_id);
        lord && lord->getOpenState() == PLAYER_LORD_OPEN_STATE::OPEN)
      open.push_back(std::move(lord));
  return open;
}

void Page_Lord::buildBuffLines(const std::vector<std::shared_ptr<PlayerLord>>& lords) {
  for (const auto& line : txtBuffObjs) engine::setActive(line, false);
  for (std::size_t i = 0; i < lords.size(); ++i) {
    if (i >= txtBuffObjs.size()) {
      const engine::Object* source = txtBuff.get();
      txtBuffObjs.emplace_back(source ? engine::Object::instantiate(*source, buffTextContent.get())
                                      : nullptr);
    }
    engine::Object* line = txtBuffObjs[i].get();
    const PlayerLord& lord = *lords[i];
    const auto model = LordData::getLordMainModel(lord.lord_id);
    // The line was hidden above and is activated last, so one passed over here leaves no stale
    // text on show.
    if (!line || !model) continue;
    const std::string colour = lord.isSelected() ? "#fad400" : "#fff6c3";
    const auto row = LordData::getLordLevelModel(lord.lord_id, lord.lord_level);
    std::string desc = row ? row->getStringBuffDesc() : std::string();
    // Wrapped before colouring, so the words the template adds take the selected colour too.
    if (lord.isSelected())
      desc = growthtext::get("ID_PAGE_LORD_MSG_TEXT_LORD_BUFF_DESC_SELECTED", { desc });
    if (engine::Text* name = childText(line, "txt_name"))
      name->setText(colored(colour, model->getStringLordName()));
    if (engine::Text* text = childText(line, "txt_desc")) text->setText(colored(colour, desc));
    line->setActive(true);
  }
}

void Page_Lord::updateSlot(std::int32_t lordId) {
  if (TopPanel* panel = lordPointPanel.get()) panel->Build("LordPoint", false);
  for (const auto& handle : slotLordObjs) {
    SlotLord* slot = handle.get();
    if (!slot || !slot->getLordMainModel() || slot->getLordMainModel()->lord_id != lordId) continue;
    // getLordMainModel returns its own shared pointer, so the model stays alive while Build moves
    // it back into the slot's field.
    buildSlot(*slot, slot->getLordMainModel());
    break;
  }
  buildBuffLines(openLordsInOrder());
}

void Page_Lord::showOpenEff(std::shared_ptr<LordMainModel> lordMainModel) {
  // Redraws first, so the newly opened lord's slot is up to date beneath the effect, even when no
  // model was handed in.
  Build();
  if (!lordMainModel) return;
  if (engine::SkeletonGraphic* view = charView.get()) {
    engine::Object* o = view->object();
    const engine::Vec3 p = o->localPosition();
    o->setLocalPosition({ p.x, lordMainModel->pos, p.z });
    const float s = lordMainModel->scale;
    // A negative x scale mirrors the character: scale 0.8 with horizon_inverse 1 gives (-0.8, 0.8,
    // 1).
    o->setLocalScale({ lordMainModel->horizon_inverse >= 1 ? -s : s, s, 1 });
  }
  // Must be lowered before the request: a load that ends at once would otherwise have its signal
  // wiped, and waitOpenEffect would run to its limit.
  TextureLoader::completeLoadLord = false;
  ++TextureLoader::reqCount;
  const auto card = CardData::getModel(lordMainModel->lord_card_id);
  // A character that cannot load still lets the effect show: the wait
  // below would otherwise hold the page until its limit.
  TextureLoader::requestObjectDialoge(
      "CharLeader", card ? card->getImage() : std::string(),
      &ImageLoader::procCharSpineLeaderInLord, LoadTarget(charView.get()), false,
      [](const LoadTarget&) {
        --TextureLoader::reqCount;
        TextureLoader::completeLoadLord = true;
        Log::e("Page_Lord: the lord's character could not be loaded");
      });
  engine::setText(txtOpenScript, lordMainModel->getStringLordScript());
  engine::setText(txtOpenInfo, growthtext::get("ID_PAGE_LORD_MSG_TEXT_OPEN_INFO",
                                               { lordMainModel->getStringLordName() }));
  // One wait at a time: a second opening replaces the first one's wait and starts its time limit
  // afresh.
  stopAllRoutines();
  startRoutine(waitOpenEffect());
}

engine::Routine Page_Lord::waitOpenEffect() {
  const double begun = engine::Time::realTime();
  // Checked once per frame; a wait begun at 100.0 gives up on the first frame at 141.0 or later,
  // and the cover is shown either way.
  while (!TextureLoader::completeLoadLord) {
    if (engine::Time::realTime() - begun >= kOpenEffectLimit) {
      Log::e(
          "Page_Lord: the lord's character did not arrive in time; the open effect shows "
          "without it");
      break;
    }
    co_await engine::wait::nextFrame();
  }
  engine::setActive(coverOpenEff, true);
}
