/*
 * Runs a banner carousel on a strip with three image places. Build numbers the banners from 1,
 * BuildPoint lays out the dots, and BuildPos loads the current banner and its neighbours and
 * starts the timer. The timer or a swipe starts a slide and moves curIdx at once; when the tween
 * ends, the strip returns to its start and the places are filled around the new index. Three
 * places thus serve any number of banners, and clickEnable blocks a second slide while one is
 * running.
 */
#include "lobby/EventMainSlot.h"

#include <charconv>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/Screen.h"
#include "lobby/EventMain.h"
#include "protocol/GameEvent.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "purchase/IapLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SelectPoint.h"
#include "shell/SwipeWatch.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// An offer list that has not been loaded counts as no pack on sale. The key only has to contain
// the word, so prefixed or numbered offers match too.
bool mondayPackOnSale() {
  if (!IapLogic::packageList) return false;
  for (const auto& offer : *IapLogic::packageList)
    if (offer && offer->key.find("mondayPack") != std::string::npos) return true;
  return false;
}

SelectPoint* dotOf(const engine::ObjectHandle& o) {
  engine::Object* obj = o.get();
  return obj ? obj->getComponent<SelectPoint>() : nullptr;
}

}  // namespace

void EventMainSlot::registerType() {
  engine::ComponentRegistry::add<EventMainSlot>("EventMainSlot")
      .child("objImg", &EventMainSlot::objImg, "event_mask/objImg")
      .child("rectImg", &EventMainSlot::rectImg, "event_mask/objImg")
      .child("objLeft", &EventMainSlot::objLeft, "event_mask/objImg/left")
      .child("objMid", &EventMainSlot::objMid, "event_mask/objImg/mid")
      .child("objRight", &EventMainSlot::objRight, "event_mask/objImg/right")
      .child("imgLeft", &EventMainSlot::imgLeft, "event_mask/objImg/left/img")
      .child("imgMid", &EventMainSlot::imgMid, "event_mask/objImg/mid/img")
      .child("imgRight", &EventMainSlot::imgRight, "event_mask/objImg/right/img")
      .child("btnEvent", &EventMainSlot::btnEvent, "event_mask")
      .child("content", &EventMainSlot::content, "points")
      .field("posX", &EventMainSlot::posX);
}

// Joins the two ends of the list into a ring: with 4 banners, key 0 gives 4 and key 5 gives 1.
int EventMainSlot::getIdx(int key) const {
  if (key < 1) return totalCount;
  if (key > totalCount) return 1;
  return key;
}

void EventMainSlot::Build() {
  clickEnable = true;
  if (!selectObj)
    selectObj = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kDotTemplate, engine::AssetKind::Template));
  curIdx = 1;
  const auto& banners = EventMain::getBannerEvents();
  totalCount = static_cast<std::int32_t>(banners.size());
  dict.clear();
  const bool monday = mondayPackOnSale();
  std::int32_t key = 1;
  for (const auto& row : banners) {
    // A skipped banner lowers the count and uses no key, so keys stay without gaps: three banners
    // with the second skipped give keys 1 and 2 and a count of 2. getIdx and the dots rely on
    // this.
    if (row && row->value1 == "monday" && !monday) {
      --totalCount;
      continue;
    }
    dict[key++] = row;
  }
  std::vector<std::string> names;
  for (const auto& [k, row] : dict) names.push_back(row ? row->banner1 : std::string());
  // Loaded pictures are kept while the names and their order stay the same, so rebuilding an
  // unchanged set requests nothing again.
  if (names != m_pictureSet) {
    m_pictureSet = std::move(names);
    m_pictures.clear();
  }
  if (totalCount > 0) {
    BuildPoint();
    BuildPos();
  }
}

void EventMainSlot::BuildPoint() {
  moveTimer.setCompleteCallback(TickGenerator::callback::bind(this, &EventMainSlot::goLeft));
  // Every dot is detached first and only the first totalCount are put back. Dots left over from a
  // longer list stay detached in the map and are reused when the list grows.
  for (auto& [k, dot] : curpoints) {
    if (engine::Object* o = dot.get()) o->setParent(nullptr, false);
    if (SelectPoint* p = dotOf(dot)) p->Clear();
  }
  for (std::int32_t k = 1; k <= totalCount; ++k) {
    engine::Object* dot = curpoints[k].get();
    if (!dot && selectObj) {
      dot = selectObj->instantiate(content.get());
      curpoints[k] = dot;
    }
    if (!dot) continue;
    dot->setParent(content.get(), false);
    dot->setLocalScale({ 1, 1, 1 });
    if (SelectPoint* p = dot->getComponent<SelectPoint>()) {
      p->Clear();
      // Every dot gets the same low value here. BuildPos then gives the current one its own value,
      // so it has to run after this method.
      p->Build(1);
    }
  }
}

engine::RawImage* EventMainSlot::placeImage(int place) const {
  const engine::Handle<engine::RawImage>* images[] = { &imgLeft, &imgMid, &imgRight };
  return images[place]->get();
}

void EventMainSlot::loadBanner(int place, std::int32_t key) {
  auto found = dict.find(key);
  if (!placeImage(place) || found == dict.end() || !found->second) return;
  const std::string name = found->second->banner1;
  // Noted before the load starts, so the answer can find each place that waits for this name.
  m_shows[place] = name;
  // The insert fails when the name is already loaded or still pending, so each name is requested
  // once per set. If it is pending, showPicture draws nothing yet and the answer does it later.
  if (!m_pictures.try_emplace(name).second) {
    showPicture(place);
    return;
  }
  ++TextureLoader::reqCount;
  engine::Handle<EventMainSlot> self(this);
  ImageLoader::LoadTextureWebSet(name, [self, name](ImageLoader::TexturePtr texture) {
    // Lowered before the early returns, so the count balances even when the slot is gone or the
    // set has changed.
    --TextureLoader::reqCount;
    EventMainSlot* slot = self.get();
    if (!slot) return;
    // A set built since no longer holds it.
    auto kept = slot->m_pictures.find(name);
    if (kept == slot->m_pictures.end()) return;
    kept->second = Picture { true, std::move(texture) };
    // One answer may serve several places: with two banners, the left and right places both show
    // the same neighbour.
    for (int i = 0; i < 3; ++i)
      if (slot->m_shows[static_cast<std::size_t>(i)] == name) slot->showPicture(i);
  });
}

void EventMainSlot::showPicture(int place) {
  engine::RawImage* raw = placeImage(place);
  auto kept = m_pictures.find(m_shows[static_cast<std::size_t>(place)]);
  // While the answer is pending, the place keeps what it showed before. An answer without a
  // texture switches the image off instead.
  if (!raw || kept == m_pictures.end() || !kept->second.answered) return;
  if (!kept->second.texture) {
    raw->setEnabled(false);
    return;
  }
  raw->setTexture(kept->second.texture);
  raw->setEnabled(true);
}

void EventMainSlot::BuildPos() {
  // After a slide the strip jumps back to its start while the places take the pictures of the new
  // index, so the banner just slid in stays in view.
  if (engine::Object* strip = rectImg.get()) strip->setAnchoredPosition({ 0, 0 });
  for (const auto* image : { &imgLeft, &imgMid, &imgRight })
    if (engine::RawImage* raw = image->get()) {
      engine::Color c = raw->color();
      c.a = 1;
      raw->setColor(c);
    }
  // A single banner uses the middle place alone and starts no timer, as it has no neighbour to
  // slide to.
  if (totalCount == 1) {
    loadBanner(1, 1);
    return;
  }
  loadBanner(0, getIdx(curIdx - 1));
  loadBanner(1, curIdx);
  loadBanner(2, getIdx(curIdx + 1));
  if (SelectPoint* p = dotOf(curpoints[curIdx])) p->Build(20);
  clickEnable = true;
  moveTimer.setCount(kMoveSeconds);
}

void EventMainSlot::slide(float direction) {
  engine::Object* strip = objImg.get();
  if (!strip) return;
  // The timer stays off during the slide; BuildPos starts it again once the strip has stopped.
  moveTimer.tickOff();
  clickEnable = false;
  const float canvas = Setting::canvasWidth > 0 ? static_cast<float>(Setting::canvasWidth) : 1280;
  // Scales posX from canvas units to screen width: with posX 600, a canvas of 1280 and a screen of
  // 1920, the strip moves 900.
  const float distance = engine::Screen::width() * posX / canvas;
  engine::Vec3 aim = strip->localPosition();
  aim.x += direction * distance;
  engine::Handle<EventMainSlot> self(this);
  engine::Tween::moveTo(strip, aim,
                        { .duration = kSlideSeconds,
                          .ease = engine::Ease::InOutExpo,
                          .space = engine::Space::Local,
                          .onComplete = [self] {
                            if (EventMainSlot* slot = self.get()) slot->onCompleteMove();
                          } });
}

void EventMainSlot::goLeft() {
  if (totalCount < 2 || !clickEnable || !objImg) return;
  slide(-1);
  // The index moves as the slide starts, not when it ends, so a tap during the slide already
  // refers to the incoming banner.
  curIdx = getIdx(curIdx + 1);
}

void EventMainSlot::goRight() {
  if (totalCount < 2 || !clickEnable) return;
  slide(1);
  curIdx = getIdx(curIdx - 1);
}

void EventMainSlot::onCompleteMove() {
  BuildPoint();
  BuildPos();
}

void EventMainSlot::onHide() {
  // A count still running then ends without starting a slide; the next BuildPoint sets the
  // callback again.
  moveTimer.setCompleteCallback({});
  eventSystem = false;
}

void EventMainSlot::update() {
  if (!eventSystem) return;
  // Swipes are not watched under an open popup or the battle menu, so gestures meant for those do
  // not turn the banner.
  if (GameView::getPopupCount() > 0 || GameView::IS_MAIN_BATTLE_MENU_OPEN) return;
  switch (swipe::watch(startPos, blankVecter, "event_mask")) {
    case swipe::Result::Right:
      // Moving the strip right brings in the left place, which holds the previous banner.
      goRight();
      break;
    case swipe::Result::Left:
      goLeft();
      break;
    case swipe::Result::Tap:
      onTap();
      break;
    case swipe::Result::None:
      break;
  }
}

void EventMainSlot::onTap() {
  const auto player = PlayerData::get();
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(L::get("ID_COMMON_TUTORIAL_MSG_ERROR_CONST").value_or(std::string()));
    return;
  }
  const auto found = dict.find(curIdx);
  if (found == dict.end() || !found->second) return;
  const GameEvent& banner = *found->second;
  // A banner without a target is only a picture, and a tap on it does nothing.
  if (banner.banner2.empty()) return;
  if (banner.value2 == "page") {
    GameView::loadPage(banner.banner2, true);
    return;
  }
  int tab = 0;
  const char* end = banner.banner2.data() + banner.banner2.size();
  // The whole text has to be a number: "3" opens tab 3, while "3a" stops at the letter and is only
  // logged, as is a value too large for an int.
  const auto [ptr, ec] = std::from_chars(banner.banner2.data(), end, tab);
  if (ec != std::errc() || ptr != end) {
    Log::w("banner " + std::to_string(banner.id) + ": its shop tab is not a number; nothing opens");
    return;
  }
  // Any value2 other than the "page" handled above picks the package popup, except on Monday
  // banners, which open "pay_new" whatever value2 holds.
  const bool package = !banner.value2.empty() && banner.value1 != "monday";
  GameView::loadPopupSimple(package ? "pay_package" : "pay_new", GameView::Args { tab });
}
