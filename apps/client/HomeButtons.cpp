#include "HomeButtons.h"

#include <variant>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "shell/GameView.h"
#include "testing/UiDriver.h"

namespace {

bool runs(const engine::Button& button, const std::string& keyOrAction) {
  for (const engine::PersistentCall& call : button.onClick.persistentCalls()) {
    if (call.method == keyOrAction) return true;
    const auto* arg = std::get_if<std::string>(&call.argument);
    if (call.method == "clickMenu" && arg && *arg == keyOrAction) return true;
  }
  return false;
}

engine::Object* search(engine::Object& o, const std::string& keyOrAction) {
  if (const auto* b = o.getComponent<engine::Button>(); b && runs(*b, keyOrAction)) return &o;
  for (engine::Object* child : o.children())
    if (engine::Object* found = child ? search(*child, keyOrAction) : nullptr) return found;
  return nullptr;
}

}  // namespace

namespace HomeButtons {

engine::Object* find(const std::string& keyOrAction) {
  auto view = GameView::pageMap.find("main");
  if (view == GameView::pageMap.end() || !view->second) return nullptr;
  engine::Object* page = view->second->go.get();
  if (!page || !page->activeInHierarchy()) return nullptr;
  return search(*page, keyOrAction);
}

std::string tap(engine::Object& button) {
  if (const engine::Object* lock = button.tryFind("lock"); lock && lock->activeInHierarchy())
    return "locked by the tutorial";
  const auto* b = button.getComponent<engine::Button>();
  if (!b || !b->isActiveAndEnabled() || !b->interactable()) return "it takes no taps now";
  std::string why;
  const auto at = testkit::UiDriver::tapPoint(button, &why);
  if (!at) return why;
  testkit::UiDriver::pressAt(*at);
  return {};
}

}  // namespace HomeButtons
