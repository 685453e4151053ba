#include "HomeButtons.h"

#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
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

std::string Opening::line(const std::string& what) const {
  if (button.empty()) return "no button of the home page opens " + what + "; open it by key";
  return "tap " + button + " for " + what;
}

std::string Opening::why() const {
  return "the " + button + " button takes no tap (" + refused + ")";
}

Opening open(const std::string& key) {
  Opening opening;
  engine::Object* button = find(key);
  if (!button) return opening;
  opening.button = button->name();
  opening.refused = tap(*button);
  return opening;
}

}  // namespace HomeButtons

namespace ErrandScreen {

engine::Object* onMain(const std::string& path) {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  return scene ? scene->tryFind(path) : nullptr;
}

bool pageCoverShown() {
  const LoadingPage* cover = GameView::loadingPageObj.get();
  return cover && cover->object()->activeInHierarchy();
}

bool idle() {
  return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
         (!GameView::loadingObj || GameView::loadingObj->count == 0);
}

bool onPage(const std::string& key) {
  return GameView::curPageKey == std::optional<std::string>(key) && !pageCoverShown();
}

bool press(engine::Button* button) {
  return button && button->isActiveAndEnabled() && button->interactable() && button->click();
}

}  // namespace ErrandScreen
