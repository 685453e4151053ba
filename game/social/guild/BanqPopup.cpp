/*
 * Shows the buffs of one banquet type and lets the player open a banquet. Enabling the popup or
 * choosing another type runs Build(), which picks the model for the type, sets the price and
 * button from it and the cooldown, and refills the list. While enabled, the popup also holds the
 * tick callback of the shared cooldown timer, which redraws only the remaining time. Row objects
 * are pooled by place and reused between types.
 */
#include "social/guild/BanqPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "growth/Buf.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildBufSlot.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLooks.h"
#include "title/TextureLoader.h"

namespace {

std::shared_ptr<const engine::Template> rowTemplate() {
  static std::shared_ptr<const engine::Template> kept;
  // Only a successful load is kept; after a failure the next call tries again.
  if (!kept)
    kept = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(BanqPopup::kRowTemplate, engine::AssetKind::Template));
  return kept;
}

}  // namespace

void BanqPopup::registerType() {
  engine::ComponentRegistry::add<BanqPopup>("BanqPopup")
      .child("btnMake", &BanqPopup::btnMake, "btnMake")
      .child("textPrice", &BanqPopup::textPrice, "btnMake/textPrice")
      .child("imgBg", &BanqPopup::imgBg, "imgBg")
      .child("textRemain", &BanqPopup::textRemain, "imgBg/textRemain")
      .child("scrollContent", &BanqPopup::scrollContent, "scroll/마스크/content")
      .field("objSelectTab", &BanqPopup::objSelectTab);
  engine::UiActions::add<BanqPopup>("onClickType", &BanqPopup::onClickType);
  engine::UiActions::add<BanqPopup>("onClickMake", &BanqPopup::onClickMake);
  engine::UiActions::add<BanqPopup>("onClose", &BanqPopup::onClose);
  engine::UiActions::add<BanqPopup>("onClickOpen", &BanqPopup::onClickOpen);
}

void BanqPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  curBufType = 1;
  GuildData::playerBanqMakeTimer.setTickCallback(
      engine::Delegate<void()>::bind(this, &BanqPopup::updateCounter));
  Build();
}

// Releases the tick callback bound in onEnable(), so the timer no longer calls into a hidden
// popup.
void BanqPopup::onDisable() {
  GuildData::playerBanqMakeTimer.setTickCallback({});
}

void BanqPopup::procStatus() {
  // Tab index 0 marks type 1.
  for (std::size_t i = 0; i < objSelectTab.size(); ++i)
    engine::setActive(objSelectTab[i], static_cast<int>(i) + 1 == curBufType);
  makeBufId();
}

void BanqPopup::makeBufId() {
  curModel = PlayerData::selectBufModel<BufModel>(curBufType);
}

void BanqPopup::Build() {
  // Runs first because the price and the button depend on the curModel it selects.
  procStatus();
  engine::setActive(imgBg, false);
  engine::setText(textRemain, "");
  // When open is true curModel is set, which the use_point read below relies on. With a cooldown
  // of 1 second or more, the price reads 0.
  const bool open = curModel && GuildData::playerBanqMakeTimer.count < 1;
  GuildLooks::setPressable(btnMake.get(), open);
  engine::setText(textPrice, open ? Number::commaInt(curModel->use_point) : std::string("0"));
  BuildList();
  TextureLoader::loadComplete();
}

// Moves the rows out of the list instead of destroying them, so a shorter list leaves no old rows
// in the layout and their handles stay ready for BuildList().
void BanqPopup::initSlot() {
  for (auto& [place, row] : curBufItemList)
    if (GuildBufSlot* r = row.get()) {
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->Clear();
    }
}

void BanqPopup::BuildList() {
  initSlot();
  engine::Object* content = scrollContent.get();
  const auto rows = PlayerData::getBufModelListByType<BufModel>(curBufType);
  if (content && rows) {
    int place = 0;
    for (const auto& buff : *rows) {
      // Indexing creates an empty handle for a new place, so a row not yet made and one already
      // destroyed are both made here.
      GuildBufSlot* row = curBufItemList[place].get();
      if (!row) {
        const auto tpl = rowTemplate();
        engine::Object* made = tpl ? tpl->instantiate(content) : nullptr;
        row = made ? made->getComponent<GuildBufSlot>() : nullptr;
        if (!row) {
          Log::e("banquet popup: no row template \"", kRowTemplate, "\"");
          break;
        }
        curBufItemList[place] = row;
      }
      row->Clear();
      row->Build(buff, place % 2 == 1);
      row->object()->setParent(content, false);
      // Reused rows are attached again one by one; moving each to the end keeps the table order.
      row->object()->setAsLastSibling();
      row->object()->setActive(true);
      ++place;
    }
    engine::LayoutPass::forceRebuild(*content);
  }
  updateCounter();
}

void BanqPopup::updateCounter() {
  const std::int32_t left = GuildData::playerBanqMakeTimer.count;
  if (left < 1) {
    engine::setActive(imgBg, false);
    engine::setText(textRemain, "");
    return;
  }
  engine::setActive(imgBg, true);
  // A remainder of 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
  engine::setText(textRemain, GuildLooks::text("ID_POPUP_BANQ_MSG_CHARGE_NOTICE") + " " +
                                  Number::TwoDigitInt(left / 3600) + ":" +
                                  Number::TwoDigitInt(left % 3600 / 60) + ":" +
                                  Number::TwoDigitInt(left % 60));
}

void BanqPopup::onClickType(int type) {
  if (type == curBufType) return;
  curBufType = type;
  // The price, the button and the list follow the type shown.
  Build();
}

void BanqPopup::onClickMake() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Repeats Build()'s condition, since the timer may have changed after the button was last drawn.
  if (!curModel || GuildData::playerBanqMakeTimer.count >= 1) return;
  PlayerLogic::reqBanqOpen(curModel->id, [this] { onClose(); });
}

void BanqPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void BanqPopup::onClickOpen() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}
