/*
 * A page of two buttons, bound by name in registerType: one leads to the main page, the other
 * answers with a notice popup. It keeps no state between calls.
 */
#include "growth/research/AdjutantPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "growth/GrowthText.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void AdjutantPopup::registerType() {
  engine::ComponentRegistry::add<AdjutantPopup>("AdjutantPopup");
  engine::UiActions::add<AdjutantPopup>("onClickBack", &AdjutantPopup::onClickBack);
  engine::UiActions::add<AdjutantPopup>("onClickQueen", &AdjutantPopup::onClickQueen);
}

// This page requests no textures of its own, so it reports loading as complete as soon as it is
// shown.
void AdjutantPopup::onEnable() {
  TextureLoader::loadComplete();
}

void AdjutantPopup::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPage("main", true);
}

void AdjutantPopup::onClickQueen() {
  GameView::loadBasePopupSimple(growthtext::get("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                growthtext::get("ID_GAME_COMMON_MSG_READY_ERROR"), nullptr);
}
