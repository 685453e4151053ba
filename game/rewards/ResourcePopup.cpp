/*
 * Takes the resource list from the popup's arguments on every enable and fills one row per entry.
 * initQuestSlot first detaches the existing rows and BuildList attaches again those it needs, so
 * after a shorter list the surplus rows stay in the map but out of the holder.
 */
#include "rewards/ResourcePopup.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void ResourcePopup::registerType() {
  engine::ComponentRegistry::add<ResourcePopup>("ResourcePopup")
      .field("scrollContent", &ResourcePopup::scrollContent)
      .field("listitem", &ResourcePopup::listitem);
  engine::UiActions::add<ResourcePopup>("onClose", &ResourcePopup::onClose);
  engine::UiActions::add<ResourcePopup>("openHelp", &ResourcePopup::openHelp);
}

void ResourcePopup::onEnable() {
  // Has to come first, as it finds the basePopup that the argument is read from.
  onStart();
  std::optional<std::vector<ResourceItem>> list;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* l = std::any_cast<std::vector<ResourceItem>>(&args[0])) list = *l;
  }
  Build(list);
}

void ResourcePopup::onStart() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
}

void ResourcePopup::Build(const std::optional<std::vector<ResourceItem>>& list) {
  if (!list) return;
  BuildList(*list);
  // Called after the rows have requested their pictures, so those requests are already counted.
  TextureLoader::loadComplete();
}

void ResourcePopup::BuildList(const std::vector<ResourceItem>& list) {
  initQuestSlot();
  if (list.empty()) return;
  rewardCount = 0;
  int k = 0;
  for (const ResourceItem& item : list) {
    ++k;
    // Keys start at 1, so the third resource uses row 3.
    ResourcePopupSlot* row = curRewardItemList[k].get();
    if (!row) {
      engine::Object* tpl = listitem.get();
      engine::Object* o = tpl ? engine::Object::instantiate(*tpl, scrollContent.get()) : nullptr;
      row = o ? o->getComponent<ResourcePopupSlot>() : nullptr;
      if (!row) {
        // The copy has no usable slot, so it is destroyed; its handle stays empty and the next
        // Build tries again.
        if (o) engine::destroy(o);
        continue;
      }
      o->setActive(true);
      curRewardItemList[k] = row;
    }
    row->Build(item);
    row->object()->setParent(scrollContent.get(), false);
    ++rewardCount;
  }
}

void ResourcePopup::initQuestSlot() {
  for (auto& [k, row] : curRewardItemList)
    if (ResourcePopupSlot* r = row.get()) r->object()->setParent(nullptr, false);
}

void ResourcePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void ResourcePopup::openHelp() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}
