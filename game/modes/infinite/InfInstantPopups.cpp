/*
 * Runs the two instant-clear popups on one shared base. Each onEnable first finds its Popup
 * through onStart, then reads the opening argument and sets currModel, the floor that confirm
 * prices. A tap on either clear button goes to confirm, which asks through "Decision"; a yes goes
 * to clear, which closes the popup and hands the count to InfiniteLogic. The result popup also
 * draws the rewards of the clear just made.
 */
#include "modes/infinite/InfInstantPopups.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "modes/infinite/InfiniteLogic.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Null when the popup, its data or the argument is missing. The pointer leads into the popup's own
// argument list, so it is used at once and not kept.
const std::any* firstArg(const engine::Handle<Popup>& basePopup) {
  const Popup* popup = basePopup.get();
  if (!popup || !popup->getData() || !popup->getData()->data) return nullptr;
  const GameView::Args& args = *popup->getData()->data;
  return args.empty() ? nullptr : &args[0];
}

}  // namespace

// The template's body is in this source file, so it can only be instantiated here, as both
// registerType methods do.
template <class T>
void InfInstantPopup::registerAs(const char* name) {
  using Ticket = engine::Handle<engine::Text> T::*;
  // The member belongs to the base, so &T::txt_cnt_instant_ticket has the type of a pointer into
  // InfInstantPopup; the cast makes it one into T, the type being registered.
  engine::ComponentRegistry::add<T>(name).child("txt_cnt_instant_ticket",
                                                static_cast<Ticket>(&T::txt_cnt_instant_ticket),
                                                "txt_cnt_instant_ticket");
  engine::UiActions::add<T>("onClickAttackByInstant", &T::onClickAttackByInstant);
  engine::UiActions::add<T>("onClickAttackByInstant5", &T::onClickAttackByInstant5);
  engine::UiActions::add<T>("onClose", &T::onClose);
}

// Looked up once and kept for later openings. It must run before firstArg, which finds nothing
// without basePopup.
void InfInstantPopup::onStart() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
}

void InfInstantPopup::showTickets() {
  const auto player = PlayerData::get();
  engine::setText(txt_cnt_instant_ticket, Number::commaInt(player ? player->instant_ticket : 0));
}

void InfInstantPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void InfInstantPopup::onClickAttackByInstant() {
  confirm(1);
}

void InfInstantPopup::onClickAttackByInstant5() {
  confirm(5);
}

// Asks before clearing. The guard also protects the price below, which reads currModel.
void InfInstantPopup::confirm(int count) {
  // Without a floor there is nothing to price or to clear.
  if (!currModel) {
    Log::w("infinite instant clear: no floor to clear");
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Only 5 has its own text; any other count would take the one for a single clear.
  const std::string key = count == 5 ? "ID_POPUP_USE_INF_INSTANT_SELECT_MSG_ALERT_NOTICE_5"
                                     : "ID_POPUP_USE_INF_INSTANT_SELECT_MSG_ALERT_NOTICE_1";
  const std::string text =
      L::get(key, { std::to_string(currModel->use_key * count), std::to_string(count) })
          .value_or(key);
  // The answer may come after this popup is gone; the handle then yields null and nothing is
  // cleared.
  engine::Handle<InfInstantPopup> self(this);
  GameView::Action yes = [self, count] {
    if (InfInstantPopup* popup = self.get()) popup->clear(count);
  };
  GameView::Action no = [self] {
    if (InfInstantPopup* popup = self.get()) popup->noAct();
  };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { L::get("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER").value_or(std::string()), text,
                       yes, no });
}

// Clears once without asking, unlike onClickAttackByInstant.
void InfInstantPopup::doInstant() {
  clear(1);
}

void InfInstantPopup::doInstant5() {
  clear(5);
}

// Closes this popup before starting the clear. Only the count is passed on; currModel serves the
// check and the price in confirm.
void InfInstantPopup::clear(int count) {
  if (Popup* p = basePopup.get()) p->closePopup();
  InfiniteLogic::doInstant(count);
}

void UseInfInstantSelectPopup::registerType() {
  registerAs<UseInfInstantSelectPopup>("UseInfInstantSelectPopup");
}

void UseInfInstantSelectPopup::onEnable() {
  onStart();
  // Reset first, so that a reopening without a floor does not keep the previous one; confirm then
  // refuses.
  currModel = nullptr;
  if (const std::any* arg = firstArg(basePopup))
    if (const auto* floor = std::any_cast<std::shared_ptr<InfiniteInfoModel>>(arg))
      currModel = *floor;
  showTickets();
  TextureLoader::loadComplete();
}

void UseInfInstantResultPopup::registerType() {
  registerAs<UseInfInstantResultPopup>("UseInfInstantResultPopup");
}

// Adds one entry per slot to all four lists even where an object is missing, so index i means the
// same slot in each: index 0 is "rewards/slot1". Build relies on this.
void UseInfInstantResultPopup::awake() {
  go_reward_slot.clear();
  img_reward.clear();
  txt_reward_name.clear();
  txt_reward_amount.clear();
  for (int k = 1; k <= kSlots; ++k) {
    engine::Object* slot = object()->find("rewards/slot" + std::to_string(k));
    engine::Object* img = slot ? slot->find("img") : nullptr;
    engine::Object* name = slot ? slot->find("txtName") : nullptr;
    engine::Object* amount = slot ? slot->find("txtAmount") : nullptr;
    go_reward_slot.emplace_back(slot);
    img_reward.emplace_back(img ? img->getComponent<engine::RawImage>() : nullptr);
    txt_reward_name.emplace_back(name ? name->getComponent<engine::Text>() : nullptr);
    txt_reward_amount.emplace_back(amount ? amount->getComponent<engine::Text>() : nullptr);
  }
}

void UseInfInstantResultPopup::onEnable() {
  onStart();
  std::vector<std::shared_ptr<RewardItem>> list;
  if (const std::any* arg = firstArg(basePopup))
    if (const auto* given = std::any_cast<std::vector<std::shared_ptr<RewardItem>>>(arg))
      list = *given;
  // The argument holds only rewards, so the floor to repeat comes from InfiniteLogic. An argument
  // of another type leaves the list empty and every slot hidden.
  currModel = InfiniteLogic::currInfInfoModel;
  Build(list);
  TextureLoader::loadComplete();
}

// Hides all slots before filling, so a shorter list leaves no old slot up. With 6 rewards and 4
// slots, the first 4 are shown and the surplus is logged.
void UseInfInstantResultPopup::Build(const std::vector<std::shared_ptr<RewardItem>>& rewardList) {
  for (const auto& slot : go_reward_slot) engine::setActive(slot, false);
  if (rewardList.size() > go_reward_slot.size())
    Log::w("infinite instant result: " + std::to_string(rewardList.size()) + " rewards, " +
           std::to_string(go_reward_slot.size()) + " slots; the rest are not shown");
  for (std::size_t i = 0; i < rewardList.size() && i < go_reward_slot.size(); ++i) {
    engine::setActive(go_reward_slot[i], true);
    const RewardItem* reward = rewardList[i].get();
    if (!reward || reward->type != "EquipMaterial") continue;
    const auto material = EquipData::getEquipMaterialModel(reward->id);
    if (!material) {
      Log::w("infinite instant result: no equipment material " + std::to_string(reward->id));
      continue;
    }
    if (engine::RawImage* picture = img_reward[i].get()) {
      // Counted only where there is a picture to load into, so each count has its request.
      TextureLoader::reqCount += 1;
      TextureLoader::request("COMMON", material->image, ImageLoader::procImgMain,
                             LoadTarget(picture), "png");
    }
    engine::setText(txt_reward_name[i], material->GetName());
    engine::setText(txt_reward_amount[i], "x" + std::to_string(reward->amount));
  }
  showTickets();
}
