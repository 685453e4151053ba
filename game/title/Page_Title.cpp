#include "title/Page_Title.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "protocol/Setting.h"

void Page_Title::registerType() {
  engine::ComponentRegistry::add<Page_Title>("Page_Title")
      .field("fadeAlpha", &Page_Title::fadeAlpha)
      .field("fadeSeconds", &Page_Title::fadeSeconds)
      .field("holdSeconds", &Page_Title::holdSeconds)
      .child("textVersion", &Page_Title::textVersion, "textVersion")
      .child("imgLoading", &Page_Title::imgLoading, "imgLoading")
      .child("imgTab", &Page_Title::imgTab, "imgTab");
}

void Page_Title::start() {
  if (engine::Text* text = textVersion.get()) text->setText("version : " + Setting::version);
  if (engine::Image* image = imgLoading.get()) image->setEnabled(true);
  if (engine::Image* image = imgTab.get()) image->setEnabled(false);
  pageEnd = false;
  startRoutine("blink", blink());
}

void Page_Title::unlock() {
  processLock = false;
  if (engine::Image* image = imgLoading.get()) image->setEnabled(false);
  if (engine::Image* image = imgTab.get()) image->setEnabled(true);
}

engine::Routine Page_Title::blink() {
  do {
    co_await startRoutine(fadeTo(fadeAlpha));
    co_await engine::wait::seconds(holdSeconds);
    co_await startRoutine(fadeTo(1.0f));
    co_await engine::wait::seconds(holdSeconds);
  } while (!pageEnd);
}

engine::Routine Page_Title::fadeTo(float alpha) {
  const std::vector<engine::Handle<engine::Image>> images { imgLoading, imgTab };
  std::vector<float> from;
  for (const auto& image : images) from.push_back(image ? image->alpha() : 1.0f);
  float elapsed = 0;
  while (elapsed < fadeSeconds) {
    co_await engine::wait::nextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = std::min(1.0f, elapsed / fadeSeconds);
    for (std::size_t i = 0; i < images.size(); ++i)
      if (engine::Image* image = images[i].get()) image->setAlpha(from[i] + (alpha - from[i]) * t);
  }
  for (const auto& image : images)
    if (engine::Image* live = image.get()) live->setAlpha(alpha);
}
