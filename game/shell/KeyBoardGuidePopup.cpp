/*
 * Fills a scrolling list from a fixed table of keys and descriptions by copying two hidden
 * templates, one for a row and one for a key cap. Enabling the popup triggers the build, which
 * lays rows downward from y 0 and keeps the running position and the shading state in members
 * shared by the build methods. The rows made are remembered, and that list decides whether a later
 * opening builds again.
 */
#include "shell/KeyBoardGuidePopup.h"

#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// The same texts whatever the text language.
const std::pair<const char*, const char*> kRows[] = {
  { "Enter", "すべての\"確認\"ボタン、戦闘突入、戦闘で一時停止時\"続ける\"、対話シーンで次の台詞" },
  { "Esc", "ポップアップ閉じる、バックボタン、対話シーンでスキップ、ステージから出る" },
  { "↑,↓,←,→",
    "上下方向キーは上下のスクロール移動、戦闘では拡大/縮小、左右方向キーは左右スクロール移動" },
  { "Q,W,E,R,T", "戦闘でカードスロット5個" },
  { "S,D", "戦闘でSキーは矢雨を使う、Dキーは軍資金の生産スピードレベルアップ" },
  { "P", "戦闘で一時停止" },
  { "U", "戦闘で倍速の増加" },
  { "G", "ガチャ結果画面で再びガチャする" },
  { "Shift", "ステージの立場前戦闘委任書使用" },
  { "L", "カード詳細ポップアップでカードレベルアップ" },
  { "Space", "合成からフォーカシングとなった状態で合成資源に追加" },
  { "F", "合成実行" },
  { "A", "カードで編成<->情報ボタン" },
};

// "S,D" gives "S" and "D"; a key without a comma comes back as a single part. On the last part the
// count passed to substr is larger than what remains, and substr cuts it to the end of the string.
std::vector<std::string> splitAtCommas(const std::string& key) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = key.find(',', from);
    parts.push_back(key.substr(from, comma - from));
    if (comma == std::string::npos) return parts;
    from = comma + 1;
  }
}

const char* keyImageName(const std::string& key) {
  if (key == "Enter" || key == "Space") return "img_bg1";
  if (key == "Esc") return "img_bg2";
  if (key == "Shift") return "img_bg4";
  return "img_bg3";
}

}  // namespace

void KeyBoardGuidePopup::registerType() {
  engine::ComponentRegistry::add<KeyBoardGuidePopup>("KeyBoardGuidePopup")
      .child("scrollRectT", &KeyBoardGuidePopup::scrollRectT, "scrollRectT")
      .field("scrollMask", &KeyBoardGuidePopup::scrollMask)
      .field("explain", &KeyBoardGuidePopup::explain)
      .field("buttonexp", &KeyBoardGuidePopup::buttonexp);
  engine::UiActions::add<KeyBoardGuidePopup>("onClose", &KeyBoardGuidePopup::onClose);
  engine::UiActions::add<KeyBoardGuidePopup>("onClickAgree", &KeyBoardGuidePopup::onClickAgree);
}

void KeyBoardGuidePopup::awake() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // A content object set in the scene takes precedence; the scroll view's own content is only the
  // fallback.
  if (!scrollMask)
    if (engine::ScrollRect* s = scrollRectT.get()) scrollMask = s->content();
}

void KeyBoardGuidePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The templates are hidden on each opening, so just their copies, which are activated one by
  // one, are seen.
  if (engine::Object* row = explain.get()) row->setActive(false);
  if (engine::Object* key = buttonexp.get()) key->setActive(false);
  Build();
  TextureLoader::loadComplete();
}

void KeyBoardGuidePopup::Build() {
  // BuildSlot adds nothing when the row template or the content is absent, so the list stays empty
  // and the next opening tries again.
  if (explainList.empty()) {
    lastY = 0;
    check = false;
    for (const auto& [key, text] : kRows) BuildSlot(key, text);
  }
  // lastY runs downward from 0: rows of 80 and 60 leave it at -140, so the content becomes 140
  // high.
  if (engine::Object* content = scrollMask.get()) content->setSize(0, std::fabs(lastY));
  if (engine::ScrollRect* s = scrollRectT.get()) s->setVerticalNormalizedPosition(1);
}

void KeyBoardGuidePopup::BuildSlot(const std::string& key, const std::string& text) {
  engine::Object* source = explain.get();
  engine::Object* content = scrollMask.get();
  if (!source || !content) return;
  engine::Object* row = engine::Object::instantiate(*source, content);
  row->setActive(true);

  float h = 30;
  if (auto* label = row->getComponentInChildren<engine::Text>(true)) {
    label->setText(text);
    // The wrapped text decides the row height, measured at the label's current width: a text 50
    // high gives a row of 80. A row without a label keeps the default 30.
    h = label->preferredHeightForWidth(label->object()->width()) + 30;
    label->object()->setHeight(h);
  }
  const auto shades = row->getComponentsInChildren<engine::Image>(
      true, [](const engine::Object& o) { return o.name() == "img_bg"; });
  for (engine::Image* shade : shades) {
    shade->object()->setHeight(h);
    // The flag flips per "img_bg" image, not per row. With one such image in each row, the first
    // row is clear, the second shaded, the third clear again.
    shade->setColor({ 0, 0, 0, check ? 0.2f : 0.0f });
    check = !check;
  }

  const auto parts = splitAtCommas(key);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    engine::Object* cap = BuildKey(parts[i]);
    if (!cap) continue;
    cap->setParent(row, false);
    // Caps stand 35 units apart, starting at x -450, and half the row height down: for "S,D" in a
    // row of 80, S is at (-450, -40) and D at (-415, -40).
    cap->setLocalPosition({ static_cast<float>(i) * 35 - 450, -h / 2, 0 });
  }

  explainList.emplace_back(row);
  row->setParent(content, false);
  row->setLocalPosition({ 0, lastY, 0 });
  row->setLocalScale({ 1, 1, 1 });
  // The next row starts where this one ends, so the rows must be built in table order.
  lastY -= h;
}

engine::Object* KeyBoardGuidePopup::BuildKey(const std::string& key) {
  engine::Object* source = buttonexp.get();
  if (!source) return nullptr;
  // The copy starts beside the template; BuildSlot then moves it under the row and positions it.
  engine::Object* cap = engine::Object::instantiate(*source, source->parent());
  cap->setActive(true);
  const std::string shown = keyImageName(key);
  engine::Object* shownImage = nullptr;
  for (engine::Image* image : cap->getComponentsInChildren<engine::Image>(true)) {
    const std::string& name = image->object()->name();
    // A prefix test: images not named "img_bg..." belong to the cap in every case and are left as
    // they are.
    if (name.rfind("img_bg", 0) != 0) continue;
    const bool on = name == shown;
    image->object()->setActive(on);
    if (on) shownImage = image->object();
  }
  if (auto* label = cap->getComponentInChildren<engine::Text>(true)) {
    label->setText(key);
    // The label takes the size of the chosen background, so a wide cap such as the one for "Enter"
    // gets a label just as wide.
    if (shownImage) label->object()->setSize(shownImage->width(), shownImage->height());
  }
  return cap;
}

void KeyBoardGuidePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void KeyBoardGuidePopup::onClickAgree() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Popup* p = basePopup.get()) p->closePopup();
}
