#pragma once
// What the page, popup and scene tests share: a fresh engine and manager,
// a host object for the routines (the root object's role), popup layers
// and popups built in code, and frame stepping at a fixed step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Page.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"
#include "title/TextureLoader.h"

namespace viewtest {

// Records each time its object is enabled, by the object's name.
class EnableLog : public engine::Component {
public:
  void onEnable() override { opened().push_back(object()->name()); }
  static std::vector<std::string>& opened() {
    static std::vector<std::string> names;
    return names;
  }
};

// A popup that reports the end of its picture requests when it builds,
// as every real popup does.
class LoadsAtOnce : public engine::Component {
public:
  void onEnable() override { TextureLoader::loadComplete(); }
};

class ViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetAll();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    hostObject = engine::Object::create("Game");
    host = hostObject->addComponent<engine::Component>();
    TextureLoader::init(host);
    GameView::init();
    canvas = engine::Object::create("캔버스");
  }

  void TearDown() override { resetAll(); }

  static void resetAll() {
    engine::Engine::reset();
    resetGameModules();
    engine::Console::clear();
    TextureLoader::reset();
    GameView::reset();
    SceneControl::reset();
    StartupHooks::reset();
    L::reset();
    Game::keyPush = true;
    EnableLog::opened().clear();
  }

  // A layer's "#cover" (with its raw image) and "#pool".
  engine::Object* makeLayer(int type) {
    engine::Object* cover = registered("#cover", type, canvas, true);
    engine::Object* pool = registered("#pool", type, canvas, false);
    pool->setLocalPosition({ 10000, 0, 0 });
    return cover;
  }

  // A popup object; `loads` makes it report loadComplete when it builds.
  Popup* makePopup(const std::string& key, int type, bool loads = true, bool direction = true) {
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    // Added after the popup, whose registration hides the object: the
    // others wake at the first opening.
    auto* popup = o->addComponent<Popup>();
    popup->key = key;
    popup->type = type;
    popup->popupDirection = direction;
    o->addComponent<EnableLog>();
    if (loads) o->addComponent<LoadsAtOnce>();
    o->setActive(true);
    return popup;
  }

  // The shared "Base" message on `type`.
  BasePopup* makeBase(int type = 1) {
    engine::Object* o = hiddenPopupObject("Base", type);
    auto* base = o->addComponent<BasePopup>();
    base->title = text(o, "title");
    base->detail = text(o, "detail");
    base->btnOk = button(o, "btnOk");
    o->setActive(true);
    return base;
  }

  // The shared "Decision" question on `type`.
  DecisionPopup* makeDecision(int type = 1) {
    engine::Object* o = hiddenPopupObject("Decision", type);
    auto* decision = o->addComponent<DecisionPopup>();
    decision->title = text(o, "title");
    decision->detail = text(o, "detail");
    decision->btnOk = button(o, "btnOk");
    decision->btnNo = button(o, "btnNo");
    decision->imgBtnIconMixi =
        engine::Object::create("icon", decision->btnOk->object())->addComponent<engine::Image>();
    o->setActive(true);
    return decision;
  }

  static engine::Object* popupObject(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->go.get();
    return nullptr;
  }

  static void step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Engine::get().step(dt);
  }
  // Steps until done() holds; false when it did not within maxFrames.
  static bool stepUntil(const std::function<bool()>& done, int maxFrames = 60, float dt = 0.1f) {
    for (int i = 0; i < maxFrames && !done(); ++i) step(1, dt);
    return done();
  }
  static bool opening() { return GameView::isOpenPopup; }

  engine::Object* hostObject { nullptr };
  engine::Component* host { nullptr };
  engine::Object* canvas { nullptr };

private:
  engine::Object* hiddenPopupObject(const std::string& key, int type) {
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = key;
    popup->type = type;
    return o;
  }
  static engine::Text* text(engine::Object* parent, const std::string& name) {
    return engine::Object::create(name, parent)->addComponent<engine::Text>();
  }
  static engine::Button* button(engine::Object* parent, const std::string& name) {
    engine::Object* o = engine::Object::create(name, parent);
    text(o, "Text");
    return o->addComponent<engine::Button>();
  }

  engine::Object* registered(const std::string& key, int type, engine::Object* parent,
                             bool withImage) {
    engine::Object* o = engine::Object::create(key, parent);
    o->setActive(false);
    if (withImage) o->addComponent<engine::RawImage>();
    auto* popup = o->addComponent<Popup>();
    popup->key = key;
    popup->type = type;
    o->setActive(true);
    return o;
  }
};

}  // namespace viewtest
