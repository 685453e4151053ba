/*
 * Runs a cut-in as a chain of tweens: showCutScene fills a side's next panel and slides it in,
 * playCutScene slides the portrait, returnCutScene holds and slides the panel out, and
 * hideCutScene puts the portrait back and switches the panel off. prepare has to run first,
 * because it finds the panels, resets the turn counters and measures the slide distances that both
 * sides share. The colour effects belong to the live component and are skipped without one.
 * Callbacks hold handles, so a panel destroyed midway simply ends its chain.
 */
#include "battle_ui/DefenceCutScene.h"

#include <memory>
#include <utility>

#include "battle_ui/UiParts.h"
#include "cards/ArmyModel.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kPlayerPanel = "캔버스/상단/컷씬/플레이어1컷씬/컷씬";
constexpr const char* kEnemyPanel = "캔버스/상단/컷씬/플레이어2컷씬/컷씬";
// One cut-in's run is the sum of these: 0.1 in, 0.2 for the portrait, 1.0 held and 0.2 out make
// 1.5 s.
constexpr float kSlideIn = 0.1f;
constexpr float kPortraitSlide = 0.2f;
constexpr float kHold = 1.0f;
constexpr float kSlideOut = 0.2f;

// The objects set the length of the list: an object without a type gets 4, green, and surplus
// types are ignored. Three objects with the types 0 and 2 become yellow, red and green.
std::vector<DefenceCutScene::CutInInfo> pair(const std::vector<engine::ObjectHandle>& objs,
                                             const std::vector<int>& types) {
  std::vector<DefenceCutScene::CutInInfo> list;
  for (std::size_t i = 0; i < objs.size(); ++i)
    list.push_back(
        { objs[i], static_cast<DefenceCutScene::ColorType>(i < types.size() ? types[i] : 4) });
  return list;
}

// A loaded picture becomes the whole sprite of the image, pivot centred.
void pictureInto(const std::string& folder, const std::string& key, engine::Object* target) {
  auto* img = target ? target->getComponent<engine::Image>() : nullptr;
  if (!img) return;
  // Raised before the request, as the callback lowers it again and could otherwise take the count
  // below its start if it ran at once.
  ++TextureLoader::reqCount;
  TextureLoader::request(
      folder, key,
      [](std::shared_ptr<const engine::Texture> tex, const LoadTarget& to) {
        --TextureLoader::reqCount;
        ImageLoader::procImg(std::move(tex), to);
      },
      img, "png");
}

float sign(bool isLeft) {
  return isLeft ? 1.0f : -1.0f;
}

}  // namespace

void DefenceCutScene::registerType() {
  engine::ComponentRegistry::add<DefenceCutScene>("DefenceCutScene")
      .field("playerCutInObjects", &DefenceCutScene::playerCutInObjects)
      .field("playerCutInTypes", &DefenceCutScene::playerCutInTypes)
      .field("enemyCutInObjects", &DefenceCutScene::enemyCutInObjects)
      .field("enemyCutInTypes", &DefenceCutScene::enemyCutInTypes);
}

std::string_view DefenceCutScene::colorName(ColorType type) {
  switch (type) {
    case ColorType::yellow:
      return "yellow";
    case ColorType::purple:
      return "purple";
    case ColorType::red:
      return "red";
    case ColorType::emerald:
      return "emerald";
    case ColorType::green:
      return "green";
    case ColorType::blue:
      return "blue";
  }
  return {};
}

void DefenceCutScene::awake() {
  instance = this;
  playerCutInList = pair(playerCutInObjects, playerCutInTypes);
  enemyCutInList = pair(enemyCutInObjects, enemyCutInTypes);
}

void DefenceCutScene::onDestroy() {
  // An instance that has taken over in the meantime stays registered.
  if (instance.get() == this) instance = nullptr;
}

void DefenceCutScene::prepare() {
  const engine::Scene* scene = uiparts::sceneOf(instance.get());
  for (int n = 1; n <= kPanels; ++n) {
    playerCutScene[n - 1] = uiparts::find(kPlayerPanel + std::to_string(n), scene);
    enemyCutScene[n - 1] = uiparts::find(kEnemyPanel + std::to_string(n), scene);
    uiparts::show(playerCutScene[n - 1], false);
    uiparts::show(enemyCutScene[n - 1], false);
  }
  playerCutCount = 0;
  enemyCutCount = 0;
  // The panel moves 640 and the portrait 520 units of the reference canvas.
  // The moves are in world units, and the canvas object's own world scale
  // carries the canvas's units into them: the scaler sizes the canvas's
  // rectangle instead of scaling its object, so on a screen matched by
  // height (19.5:9) the screen-to-canvas ratio would stop the panels short.
  float scale = 1;
  // Measured once, on the first player panel, and used for both sides; without a panel or canvas
  // the scale stays 1. A world scale of 0.5 gives moves of 320 and 260.
  if (const engine::Object* panel = playerCutScene[0].get())
    if (const auto* canvas = panel->getComponentInParent<engine::Canvas>())
      scale = canvas->object()->lossyScale().x;
  moveX1 = 640.0f * scale;
  moveX2 = 520.0f * scale;
}

void DefenceCutScene::showCutScene(bool isLeft, const ArmyModel& army) {
  // A reference, so that the step at the end advances the right side's counter. The early returns
  // below leave it alone, and the next cut-in then uses the same panel.
  int& count = isLeft ? playerCutCount : enemyCutCount;
  engine::Object* panel = (isLeft ? playerCutScene : enemyCutScene)[count].get();
  if (!panel) return;
  uiparts::setText(panel->tryFind("텍스트"), isLeft ? army.GetPlayerDesc() : army.GetNpcDesc());
  panel->setAsLastSibling();
  panel->setActive(true);
  // A row with "none" for either colour gets no cut-in at all: no pictures, no slide and no voice.
  if (army.cut_in_color == "none" || army.effect_bg_color == "none") {
    panel->setActive(false);
    return;
  }
  pictureInto("CutInCharacter", army.image, panel->tryFind("이미지"));
  pictureInto("CutInBg", army.cut_in_color, panel->tryFind("배경"));
  if (DefenceCutScene* self = instance.get()) self->showEffect(isLeft, army.effect_bg_color);
  engine::ObjectHandle h = panel;
  engine::Tween::moveBy(panel, { sign(isLeft) * moveX1, 0, 0 },
                        { .duration = kSlideIn, .onComplete = [h, isLeft] {
                           if (engine::Object* p = h.get()) playCutScene(p, isLeft);
                         } });
  // Advances 0, 1, 2, 3, 4 and back to 0, which keeps the index inside the panel array.
  count = (count + 1) % kPanels;
  SoundManager::playDefenceEffect(SoundManager::kEffect, army.image + "_voice", "wav");
}

void DefenceCutScene::playCutScene(engine::Object* panel, bool isLeft) {
  engine::Object* portrait = panel->tryFind("이미지");
  engine::ObjectHandle h = panel;
  auto next = [h, isLeft] {
    if (engine::Object* p = h.get()) returnCutScene(p, isLeft);
  };
  // Without a portrait the chain goes straight on; stopping here would leave the panel on the
  // screen.
  if (!portrait) {
    next();
    return;
  }
  engine::Tween::moveBy(portrait, { sign(isLeft) * moveX2, 0, 0 },
                        { .duration = kPortraitSlide, .onComplete = next });
}

void DefenceCutScene::returnCutScene(engine::Object* panel, bool isLeft) {
  engine::ObjectHandle h = panel;
  engine::Tween::moveBy(panel, { -sign(isLeft) * moveX1, 0, 0 },
                        { .duration = kSlideOut, .delay = kHold, .onComplete = [h, isLeft] {
                           if (engine::Object* p = h.get()) hideCutScene(p, isLeft);
                         } });
}

void DefenceCutScene::hideCutScene(engine::Object* panel, bool isLeft) {
  // The slides are relative, so the portrait has to go back by exactly the distance it came.
  // Otherwise it would start 520 canvas units further along at the panel's next turn.
  if (engine::Object* portrait = panel->tryFind("이미지"))
    portrait->setPosition(portrait->position() + engine::Vec3 { -sign(isLeft) * moveX2, 0, 0 });
  panel->setActive(false);
}

void DefenceCutScene::showEffect(bool isLeft, std::string_view type) {
  const auto& list = isLeft ? playerCutInList : enemyCutInList;
  const CutInInfo* pick = nullptr;
  for (const auto& info : list)
    if (colorName(info.type) == type) {
      pick = &info;
      break;
    }
  // A colour with no effect of its own falls back to the first green one; with no green in the
  // list nothing is shown.
  if (!pick)
    for (const auto& info : list)
      if (info.type == ColorType::green) {
        pick = &info;
        break;
      }
  if (!pick) return;
  // Switched off first so that an effect still on from an earlier cut-in is activated anew.
  uiparts::show(pick->obj, false);
  uiparts::show(pick->obj, true);
}
