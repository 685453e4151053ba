/*
 * Fills a scroll view with the stored card-get entries whenever the popup is enabled, and closes
 * the popup on request. onEnable finds the Popup once and runs BuildSlot, which first pulls the
 * rows of earlier showings out of the list, then reuses or creates one row for each entry that
 * yields text. Rows are keyed by place from 1, so a row belongs to a position and not to an entry.
 */
#include "social/guild/CardLogPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "social/guild/CardLogSlot.h"
#include "social/guild/GuildData.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

void CardLogPopup::registerType() {
  engine::ComponentRegistry::add<CardLogPopup>("CardLogPopup")
      .child("trContent", &CardLogPopup::trContent, "scroll/mask/content")
      .child("scrollRectT", &CardLogPopup::scrollRectT, "scroll")
      .child("btnOk", &CardLogPopup::btnOk, "btnOk");
  engine::UiActions::add<CardLogPopup>("onClose", &CardLogPopup::onClose);
}

void CardLogPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  BuildSlot();
}

void CardLogPopup::initListSlot() {
  // Rows move from the content to the popup itself, so a shorter list than last time leaves no
  // stale rows for the layout to count.
  for (auto& [place, row] : curListItem)
    if (CardLogSlot* r = row.get()) {
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
    }
}

void CardLogPopup::BuildSlot() {
  initListSlot();
  engine::Object* content = trContent.get();
  const auto& entries = GuildData::getCardGetList();
  if (content && entries && !entries->empty()) {
    listCount = 0;
    int place = 1;
    for (const auto& entry : *entries) {
      // An entry the tables cannot name is left out (logged by getCardMsg).
      const auto line = entry ? entry->getCardMsg() : std::nullopt;
      if (!line) continue;
      // The index operator adds an empty handle for a new place. `place` advances only after a row
      // is shown, so a skipped entry leaves no gap.
      CardLogSlot* row = curListItem[place].get();
      if (!row) {
        const auto tpl = PrefabLoader::load("card_log");
        engine::Object* made = tpl ? tpl->instantiate(content) : nullptr;
        row = made ? made->getComponent<CardLogSlot>() : nullptr;
        if (!row) {
          Log::e("card log: no row template \"card_log\"");
          break;
        }
        curListItem[place] = row;
      }
      row->Build(*entry, *line);
      row->object()->setParent(content, false);
      row->object()->setAsLastSibling();
      row->object()->setActive(true);
      ++listCount;
      ++place;
    }
    // One row height is added beyond the rows: 3 rows give 45 * 4 = 180, and no rows give 0.
    const float height = listCount > 0 ? kRowHeight * static_cast<float>(listCount + 1) : 0;
    content->setSizeDelta({ content->sizeDelta().x, height });
    // The layout is rebuilt before scrolling so that the position applies to the new height.
    engine::LayoutPass::forceRebuild(*content);
    if (engine::ScrollRect* scroll = scrollRectT.get()) scroll->setVerticalNormalizedPosition(0);
  }
  TextureLoader::loadComplete();
}

void CardLogPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
