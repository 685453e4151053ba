/*
 * Shows a notice from its text key and makes one callback the only listener of an object's button,
 * skipping objects that have no button.
 */
#include "card_ui/TroopUi.h"

#include "engine/ui/Button.h"
#include "shell/GameView.h"

void troopui::notice(const std::string& key) {
  GameView::loadNotice(text(key));
}

void troopui::bindClick(engine::Object* o, std::function<void()> click) {
  engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
  if (!b) return;
  b->onClick.removeAllListeners();
  b->onClick.addListener(std::move(click));
}
