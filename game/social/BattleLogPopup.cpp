/*
 * Fills the battle log from WarData::logList each time the popup is enabled. Rows are pooled by
 * their number in the list: onEnable first parks the existing ones under the popup, then takes
 * them back in log order and makes a new one only where none is held.
 */
#include "social/BattleLogPopup.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "social/WarData.h"
#include "social/WarRecord.h"
#include "title/TextureLoader.h"

void BattleLogPopup::registerType() {
  engine::ComponentRegistry::add<BattleLogPopup>("BattleLogPopup")
      .field("scrollContent", &BattleLogPopup::scrollContent)
      .child("objBlank", &BattleLogPopup::objBlank, "objBlank")
      .child("textMsg", &BattleLogPopup::textMsg, "objBlank/textMsg")
      .expect(kScrollContent);
  engine::UiActions::add<BattleLogPopup>("onClose", &BattleLogPopup::onClose);
  engine::UiActions::add<BattleLogPopup>("openHelp", &BattleLogPopup::openHelp);
}

void BattleLogPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (!scrollContent) scrollContent = object()->tryFind(kScrollContent);
  if (!listitem)
    listitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
  engine::setActive(objBlank, false);
  // Rows beyond the length of a shorter new log stay parked here and hidden.
  for (auto& [number, row] : curLogItemList)
    if (BattleLogSlot* r = row.get()) {
      // Out of the list, kept hidden under the popup for the next build.
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->Clear();
    }
  const auto& log = WarData::logList;
  engine::Object* content = scrollContent.get();
  // A log that was never set and one without entries both lead to the empty panel.
  if (!log || log->empty()) {
    engine::setActive(objBlank, true);
    engine::setText(textMsg, L::get("ID_COMMON_CONST_MSG_BATTLE_LOG_NONE").value_or(""));
  } else if (content) {
    rewardCount = 0;
    int number = 1;
    for (const auto& record : *log) {
      // Indexing adds an empty handle for a new number, so a missing row and a destroyed one both
      // read as null and are made below.
      BattleLogSlot* row = curLogItemList[number].get();
      if (!row) {
        row = questui::makeRow<BattleLogSlot>(nullptr, listitem, content);
        if (!row) break;
        curLogItemList[number] = row;
      }
      row->Clear();
      row->Build(record);
      row->object()->setParent(content, false);
      // Rows are reused in number order, and moving each to the end makes the sibling order match
      // the log.
      row->object()->setAsLastSibling();
      row->object()->setActive(true);
      ++rewardCount;
      ++number;
    }
    // Counts the rows really placed, even if the loop stopped early: 3 rows give 3 * 108 = 324.
    content->setHeight(static_cast<float>(rewardCount) * kRowHeight);
    engine::LayoutPass::forceRebuild(*content);
  }
  TextureLoader::loadComplete();
}

void BattleLogPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void BattleLogPopup::openHelp() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}
