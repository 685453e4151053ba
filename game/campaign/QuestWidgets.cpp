/*
 * Implements the row, gauge and reward helpers of the quest screens as free functions without
 * state of their own. The header's templates build on them: makeRow copies through copyRow,
 * numberedWith finds children through numbered, and both call bindExpected only for a component
 * they had to add.
 */
#include "campaign/QuestWidgets.h"

#include <algorithm>
#include <any>
#include <optional>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/HandleOps.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"

namespace questui {

// Names count from 1 while the result counts from 0, so out[0] is prefix + "1". An n of 0 or less
// gives an empty list.
std::vector<engine::ObjectHandle> numbered(engine::Object& owner, const std::string& prefix,
                                           int n) {
  std::vector<engine::ObjectHandle> out;
  for (int i = 1; i <= n; ++i) {
    const std::string name = prefix + std::to_string(i);
    engine::Object* child = owner.findChild(name);
    if (!child) child = engine::Object::create(name, &owner);
    out.emplace_back(child);
  }
  return out;
}

// A source object wins over the template when both are given.
engine::Object* copyRow(engine::Object* source,
                        const std::shared_ptr<const engine::Template>& resource,
                        engine::Object* parent) {
  if (source) return engine::Object::instantiate(*source, parent);
  if (resource) return resource->instantiate(parent);
  return nullptr;
}

void bindExpected(engine::Object& row) {
  engine::SceneLoader::createExpected(row);
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> splitRewards(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  while (true) {
    const auto comma = text.find(',', from);
    parts.push_back(
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return parts;
}

// A value of 3 against a target of 4 with full 200 gives 150. The value is not capped here;
// showProgress does that before calling.
float gaugeWidth(float value, float target, float full) {
  if (target <= 0 || full <= 0) return 0;
  return value / target * full;
}

void setWidth(const engine::ObjectHandle& rect, float width) {
  if (engine::Object* o = rect.get()) o->setWidth(width);
}

float widthOf(const engine::ObjectHandle& rect) {
  const engine::Object* o = rect.get();
  return o ? o->width() : 0;
}

void setInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->setInteractable(on);
}

void showRewardInfo(const RewardItem& reward) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (reward.type != std::optional<std::string>("Card")) {
    GameView::loadPopupSimple("item_info", GameView::Args { std::any(reward) });
    return;
  }
  auto card = std::make_shared<Card>();
  card->card_id = reward.id;
  card->level = 1;
  card->link = 100;
  auto model = CardData::getModel(reward.id);
  // A card id without a model row also opens "artifice_info".
  GameView::loadPopupSimple(model && model->type == "army" ? "CardInfo" : "artifice_info",
                            GameView::Args { std::any(card), std::any(1) });
}

// A value of 7 against a target of 5 shows "5 / 5" and a full gauge. A target of 0 with a value of
// 3 shows "0 / 0" and an empty one.
void showProgress(const engine::ObjectHandle& gauge, const engine::Handle<engine::Text>& text,
                  int value, int target, float full) {
  const int shown = std::min(value, target);
  setWidth(gauge, gaugeWidth(static_cast<float>(shown), static_cast<float>(target), full));
  engine::setText(text, std::to_string(shown) + " / " + std::to_string(target));
}

int tableTarget(const Quest2& quest) {
  auto row = Quest2Data::getModel2(quest.group_id, quest.idx);
  return row ? row->count : quest.max_count;
}

}  // namespace questui
