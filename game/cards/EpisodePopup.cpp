/*
 * Builds the row of episode slots and keeps it current while the popup is shown. onEnable
 * subscribes Build to player changes and to stored episode records, makes sure there is something
 * to copy slots from, and builds once; onDisable ends the subscriptions. Slots stay in
 * curEpisodeItemList by position, counted from 1, and later builds refill them. The size of that
 * map also sets the scroll bar's size and the step of the two buttons.
 */
#include "cards/EpisodePopup.h"

#include <algorithm>

#include "campaign/QuestWidgets.h"
#include "cards/CardLogic.h"
#include "cards/EpisodeSlot.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiActions.h"
#include "growth/RelationData.h"
#include "growth/relation/VigorPanel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// Used for both add and remove, so that what is taken out names the same popup and method as what
// was put in.
engine::Delegate<void()> buildDelegate(EpisodePopup* popup) {
  return engine::Delegate<void()>::bind(popup, &EpisodePopup::Build);
}

}  // namespace

void EpisodePopup::registerType() {
  using P = EpisodePopup;
  engine::ComponentRegistry::add<P>("EpisodePopup")
      .field("objEpisodeSlot", &P::objEpisodeSlot)
      .field("trContentLevel", &P::trContentLevel)
      .field("scrollRectLevel", &P::scrollRectLevel)
      .field("vigorPanel", &P::vigorPanel)
      .field("contentScroll", &P::contentScroll);
  engine::UiActions::add<P>("onClose", &P::onClose);
  engine::UiActions::add<P>("scrollLeft", &P::scrollLeft);
  engine::UiActions::add<P>("scrollRight", &P::scrollRight);
}

void EpisodePopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void EpisodePopup::onEnable() {
  // Subscribing twice would run Build twice for each change.
  if (!m_subscribed) {
    PlayerData::onCallBack.add(buildDelegate(this));
    CardLogic::episodeStored.add(buildDelegate(this));
    m_subscribed = true;
  }
  // The loaded template is needed only when the scene sets no slot object, and it is kept for
  // later showings. The cast gives null if the resource is of another kind.
  if (!objEpisodeSlot && !m_template)
    m_template = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kSlotTemplate, engine::AssetKind::Template));
  Build();
}

// Must undo exactly what onEnable added; otherwise a hidden popup would go on rebuilding with each
// player change.
void EpisodePopup::onDisable() {
  if (!m_subscribed) return;
  PlayerData::onCallBack.remove(buildDelegate(this));
  CardLogic::episodeStored.remove(buildDelegate(this));
  m_subscribed = false;
}

void EpisodePopup::Build() {
  // The vigor comes before the list, so it is refreshed even when there are no episodes.
  if (VigorPanel* panel = vigorPanel.get())
    if (const auto player = PlayerData::get()) panel->Build(player->vigor, true);
  const auto list = RelationData::getEpisodeList();
  // A shorter list than the last build's leaves its slots behind otherwise.
  for (auto& [n, slot] : curEpisodeItemList)
    if (EpisodeSlot* s = slot.get(); s && n > static_cast<int>(list.size())) {
      // Positions start at 1, so with 3 episodes the slots from 4 on are emptied and hidden.
      s->Clear();
      s->object()->setActive(false);
    }
  if (list.empty()) return;
  episodeCount = 0;
  int n = 1;
  for (const auto& row : list) {
    // For a new position the lookup adds an empty handle, which is filled below once the slot
    // exists.
    EpisodeSlot* slot = curEpisodeItemList[n].get();
    if (!slot) {
      slot = questui::makeRow<EpisodeSlot>(objEpisodeSlot.get(), m_template, trContentLevel.get());
      if (!slot) break;
      curEpisodeItemList[n] = slot;
    }
    // A reused slot may have been hidden by a shorter list, and it still holds its last episode
    // until it is cleared.
    slot->object()->setActive(true);
    slot->Clear();
    slot->Build(row);
    ++episodeCount;
    ++n;
  }
  // Four slots give 540 * 3 - 50 = 1570.
  if (engine::Object* content = trContentLevel.get()) content->setWidth(contentWidth(episodeCount));
  if (engine::ScrollRect* scroll = scrollRectLevel.get())
    scroll->setHorizontalNormalizedPosition(0);
  // Comes after the loop because it divides by the number of slots made so far.
  scrollsize();
  TextureLoader::loadComplete();
}

void EpisodePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void EpisodePopup::scrollBy(float step) {
  engine::Scrollbar* bar = contentScroll.get();
  if (!bar || curEpisodeItemList.empty()) return;
  const float count = static_cast<float>(curEpisodeItemList.size());
  // One press moves the bar by one slot's share: with 5 slots, from 0.4 to 0.6. The clamp stops it
  // at either end, and the check above keeps the count from being zero.
  bar->setValue(std::clamp(bar->value() + step / count, 0.0f, 1.0f));
}

void EpisodePopup::scrollLeft() {
  scrollBy(-1);
}
void EpisodePopup::scrollRight() {
  scrollBy(1);
}

// The bar covers one slot's share of the list, 0.25 with 4 slots, and its full length when there
// are none.
void EpisodePopup::scrollsize() {
  if (engine::Scrollbar* bar = contentScroll.get())
    bar->setSize(curEpisodeItemList.empty() ? 1.0f
                                            : 1.0f / static_cast<float>(curEpisodeItemList.size()));
}
