/*
 * Fills a popup with one row per granted reward and runs the caller's callback when it closes.
 * onEnable calls onStart first, because onStart finds the Popup whose data onEnable then reads,
 * and loads the row template that BuildList instantiates. Rows stay in curRewardItemList between
 * builds: initQuestSlot detaches and clears them, and BuildList reattaches the ones it fills. Both
 * the enter and the close action end in onClose.
 */
#include "rewards/RewardPopup.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void RewardPopup::registerType() {
  engine::ComponentRegistry::add<RewardPopup>("RewardPopup")
      .child("scrollContent", &RewardPopup::scrollContent, "scroll/scrollContent");
  engine::UiActions::add<RewardPopup>("onClickEnter", &RewardPopup::onClickEnter);
  engine::UiActions::add<RewardPopup>("onClose", &RewardPopup::onClose);
}

void RewardPopup::onEnable() {
  onStart();
  std::optional<std::vector<std::shared_ptr<RewardItem>>> list;
  callback = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (args.size() > 0)
      if (const auto* l = std::any_cast<std::vector<std::shared_ptr<RewardItem>>>(&args[0]))
        list = *l;
    callback = GameView::argAction(p->getData()->data, 1);
    if (args.size() > 2) {
      // The pointer form of any_cast gives null for a wrong type instead of throwing, so a
      // mismatched argument just leaves the dictionary unset.
      const auto* m = std::any_cast<std::map<int, int>>(&args[2]);
      duplicateCardRewardDict = m ? std::optional<std::map<int, int>>(*m) : std::nullopt;
    }
  }
  if (list) BuildList(list);
  TextureLoader::loadComplete();
}

void RewardPopup::onStart() {
  if (!basePopup) {
    basePopup = object()->getComponent<Popup>();
    // The lambda holds a handle and not a bare this, so a late press finds null instead of a
    // destroyed component.
    engine::Handle<RewardPopup> self(this);
    if (Popup* p = basePopup.get())
      p->callbackEnter = [self] {
        if (RewardPopup* r = self.get()) r->onClickEnter();
      };
  }
  listitem = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
  if (!listitem) Log::e(std::string("reward list: no row template at ") + kRowTemplate);
}

void RewardPopup::Build(const std::optional<std::vector<std::shared_ptr<RewardItem>>>& list) {
  if (list) BuildList(list);
}

void RewardPopup::BuildList(const std::optional<std::vector<std::shared_ptr<RewardItem>>>& list) {
  initQuestSlot();
  if (!list || list->empty()) return;
  rewardCount = 0;
  int k = 0;
  for (const auto& reward : *list) {
    // Counted before the null check, so the key is the list position from 1: a list of A, null, B
    // uses keys 1 and 3.
    ++k;
    if (!reward) continue;
    RewardListItem* row = curRewardItemList[k].get();
    if (!row) {
      engine::Object* o = listitem ? listitem->instantiate(scrollContent.get()) : nullptr;
      row = o ? o->getComponent<RewardListItem>() : nullptr;
      if (!row) {
        // An object without a RewardListItem can't serve as a row, so it is destroyed and not left
        // behind in the holder.
        if (o) engine::destroy(o);
        continue;
      }
      curRewardItemList[k] = row;
    }
    row->Clear();
    if (reward->type == "Puzzle") {
      row->Build(reward, L::get("ID_COMMON_CONST_MSG_ITEM_GET_DESC").value_or(std::string()));
    } else {
      row->setDuplicateCardReward(duplicateCardRewardDict.value_or(std::map<int, int> {}));
      row->Build(reward, reward->getName() + "x" + std::to_string(reward->amount));
    }
    row->object()->setParent(scrollContent.get(), false);
    ++rewardCount;
  }
}

void RewardPopup::onClickEnter() {
  onClose();
}

void RewardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (callback) {
    // Runs a copy, since the callback could lead to onEnable, which overwrites the member while it
    // is still executing.
    const std::function<void()> run = callback;
    run();
  }
  if (Popup* p = basePopup.get()) p->closePopup();
}

void RewardPopup::initQuestSlot() {
  for (auto& [k, row] : curRewardItemList)
    if (RewardListItem* r = row.get()) {
      r->object()->setParent(nullptr, false);
      r->Clear();
    }
}
