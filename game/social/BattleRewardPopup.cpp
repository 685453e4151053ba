/*
 * Rebuilds the list of grade rewards on every showing while reusing its rows. onEnable first takes
 * the rows of the last showing out of the list, then fills one row per grade from WarData,
 * creating a row only where curRewardItemList has none for that place. The content height follows
 * from the number of rows built, so it is set after the loop and before the layout is rebuilt.
 */
#include "social/BattleRewardPopup.h"

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "title/TextureLoader.h"

void BattleRewardPopup::registerType() {
  engine::ComponentRegistry::add<BattleRewardPopup>("BattleRewardPopup")
      .field("scrollContent", &BattleRewardPopup::scrollContent)
      .expect(kScrollContent);
  engine::UiActions::add<BattleRewardPopup>("onClose", &BattleRewardPopup::onClose);
  engine::UiActions::add<BattleRewardPopup>("openHelp", &BattleRewardPopup::openHelp);
}

void BattleRewardPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (!scrollContent) scrollContent = object()->tryFind(kScrollContent);
  if (!listitem)
    listitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
  for (auto& [place, row] : curRewardItemList)
    if (BattleRewardSlot* r = row.get()) {
      // Out of the list, kept hidden under the popup for the next build.
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->OnClear();
    }
  const auto grades = WarData::getWarGradeList();
  engine::Object* content = scrollContent.get();
  // With no grades the old rows stay hidden, and rewardCount and the height keep their last
  // values.
  if (!grades.empty() && content) {
    rewardCount = 0;
    int place = 1;
    for (const auto& grade : grades) {
      // The lookup adds an empty handle for a new place; if makeRow then fails, the entry stays
      // empty and the next showing tries again.
      BattleRewardSlot* row = curRewardItemList[place].get();
      if (!row) {
        row = questui::makeRow<BattleRewardSlot>(nullptr, listitem, content);
        if (!row) break;
        curRewardItemList[place] = row;
      }
      row->OnClear();
      row->Build(grade.get());
      row->object()->setParent(content, false);
      // Moving each row to the end in turn makes the sibling order follow the grade order.
      row->object()->setAsLastSibling();
      row->object()->setActive(true);
      ++rewardCount;
      ++place;
    }
    // Ten rows give 10 * 108 + 500 = 1580.
    content->setHeight(static_cast<float>(rewardCount) * kRowHeight + kContentExtra);
    engine::LayoutPass::forceRebuild(*content);
  }
  TextureLoader::loadComplete();
}

void BattleRewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void BattleRewardPopup::openHelp() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}
