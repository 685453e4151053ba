/*
 * Fills one research cell, sells its next level and plays the gain afterwards. Build joins the
 * player's record with the table row for that level and ends in one of four states: no row,
 * maximum, locked by player level, or open; the open state alone sets canClick. onClickInfo relies
 * on that flag and on the stored model, and checks the silver itself. Clear returns the cell to
 * blank and must come before Build when a cell is reused, because Build does not undo everything
 * an earlier row left behind.
 */
#include "growth/research/ResearchSlot.h"

#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/GrowthText.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "rewards/ItemPicture.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/NumberEffect.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

void ResearchSlot::registerType() {
  using S = ResearchSlot;
  engine::ComponentRegistry::add<S>("ResearchSlot")
      .child("imgIcon", &S::imgIcon, "imgIcon")
      .child("textName", &S::textName, "textName")
      .child("textDesc1", &S::textDesc1, "textDesc1")
      .child("textDesc2", &S::textDesc2, "textDesc2")
      .child("btnResearch", &S::btnResearch, "btnResearch")
      .child("textLock", &S::textLock, "btnResearch/textLock")
      .child("textPrice", &S::textPrice, "btnResearch/textPrice")
      .child("textLabel", &S::textLabel, "btnResearch/textLabel")
      .child("objEffectSuccess", &S::objEffectSuccess, "objEffectSuccess")
      .child("numEffect", &S::numEffect, "numEffect")
      .child("imgSilverBack", &S::imgSilverBack, "btnResearch/imgSilverBack")
      .child("go_eff_rLevelup", &S::go_eff_rLevelup, "go_eff_rLevelup")
      .child("imgNew", &S::imgNew, "imgNew");
  engine::UiActions::add<S>("onClickInfo", &S::onClickInfo);
}

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool oneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

std::string general(float v) {
  return engine::numbers::formatFloat(v);
}
// Takes a fraction, so 0.25 becomes 25 followed by the percent sign.
std::string percent(float v) {
  return general(v * 100.0f) + "%";
}

std::string nextLine(const std::string& value) {
  return growthtext::get("ID_PAGE_RESEARCH_MSG_SLOT_NEXT", { value });
}

}  // namespace

// Chooses the number format from value1 and value2, with "skill" rows tested first. For a skill
// row whose value2 contains "Ratio", with effect 0.25 now and 0.5 next, the first line is the
// effect name and "+25%", and the second is the next-level text around "+50%". Without a next row
// the second line is a fixed label instead.
std::pair<std::string, std::string> ResearchSlot::descTexts(const ResearchModel& row,
                                                            const ResearchModel* next) {
  const std::string e = row.GetEffectName();
  const float v = row.effect;
  const float n = next ? next->effect : 0.0f;
  const std::string label = growthtext::get("ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME_LABEL");
  // Picks the second line in one place. The text for the next level is built from n, which is 0
  // without a next row, but it is then dropped in favour of atMax.
  const auto lines = [&](std::string now, std::string then, std::string atMax) {
    return next ? std::pair { std::move(now), nextLine(then) }
                : std::pair { std::move(now), std::move(atMax) };
  };
  if (row.value1 == "skill") {
    // "Ratio" is tested before "Duration", so a value2 holding both words shows as a percentage,
    // not as seconds.
    if (contains(row.value2, "Ratio")) return lines(e + "+" + percent(v), "+" + percent(n), label);
    if (contains(row.value2, "Duration")) {
      const std::string sec = growthtext::get("ID_COMMON_CONST_MSG_SEC_TITLE");
      return lines(e + "+" + general(v) + sec, "+" + general(n) + sec, label);
    }
    return lines(e + "+" + general(v), "+" + general(n),
                 growthtext::get("ID_COMMON_RESEARCH_MSG_CUR_NEXT_VALUE"));
  }
  if (row.value1 == "money" || oneOf(row.value2, { "atkFix", "atkRange", "defFix", "hpFix" }))
    return lines(e + "+" + general(v), "+" + general(n), label);
  // The list ends with an empty word, so a row with no value2 is shown as a percentage too.
  if (oneOf(row.value2, { "atkCool", "atkRatio", "defRatio", "hpRatio", "" })) {
    // Rows with buf_type 109 show their percentage without a plus sign.
    if (row.buf_type != 109) return lines(e + "+" + percent(v), "+" + percent(n), label);
    if (next) return { e + " " + percent(v), nextLine(percent(n)) };
    return { e + percent(v), label };
  }
  // A combination not handled above gives two empty lines.
  return {};
}

// The fraction is cut off toward zero, not rounded: an effect going from 12.5 to 15 is a gain of
// 2. Rows shown as percentages are scaled by a hundred before the cut, as their difference is
// usually below 1 and would otherwise end as 0.
int ResearchSlot::gainOf(const ResearchModel& after, const ResearchModel& before) {
  const float diff = after.effect - before.effect;
  if (after.chkPercentage()) return Number::times100Truncated(diff);
  return static_cast<int>(std::trunc(diff));
}

// Tints the button's own image and the silver backing together, and blocks input while grey. A
// null material takes the tint off again.
void ResearchSlot::setButtonGrey(bool grey) {
  const auto material = grey ? ImageLoader::grayMaterial : nullptr;
  if (engine::Button* b = btnResearch.get()) {
    b->setInteractable(!grey);
    if (auto* image = b->object()->getComponent<engine::Image>()) image->setMaterial(material);
  }
  if (engine::Image* back = imgSilverBack.get()) back->setMaterial(material);
}

void ResearchSlot::Build(const std::shared_ptr<ResearchModel>& mainModel) {
  if (!mainModel) return;
  const std::int32_t id = mainModel->id;
  // No record means the player has not bought this research yet; it then counts as level 0, and
  // the table row for level 0 supplies its texts and price.
  research = ResearchData::getPlayerResearch(id);
  const std::int32_t level = research ? research->level : 0;
  // Requested before the row lookup, so that a level without a row still gets its picture.
  ItemPicture::request("Research", std::to_string(id), &ImageLoader::procImgMain,
                       LoadTarget(imgIcon.get()), "jpg");
  engine::setEnabled(imgIcon, true);
  model = ResearchData::getResearchModel(id, level);
  if (!model) {
    // A level past the table: the row says what the player has, and can
    // go no further.
    static std::set<std::pair<std::int32_t, std::int32_t>> told;
    // Build runs again on each research or player change. The static set is shared by all cells
    // and lets each pair of id and level be logged once.
    if (told.insert({ id, level }).second)
      Log::w("[ResearchSlot] research " + std::to_string(id) + " level " + std::to_string(level) +
             " has no row; shown at its level");
    engine::setText(textName, "<color=#2375f0>LV " + std::to_string(level) + "</color> " +
                                  mainModel->GetName());
    engine::setText(textPrice, "MAX");
    canClick = false;
    setButtonGrey(true);
    engine::setText(textLabel, "");
    return;
  }
  engine::setText(textName,
                  "<color=#2375f0>LV " + std::to_string(level) + "</color> " + model->GetName());
  engine::setText(textLabel, growthtext::get("ID_COMMON_CONST_MSG_RESEARCH_BTN_LEVEL_LABEL"));
  const auto next = model->getNextModel();
  auto [desc1, desc2] = descTexts(*model, next.get());
  engine::setText(textDesc1, std::move(desc1));
  engine::setText(textDesc2, std::move(desc2));
  // No next row means the maximum is reached: there is nothing to buy, so the price gives way to
  // "MAX" and the button is shut.
  if (!next) {
    engine::setText(textPrice, "MAX");
    canClick = false;
    setButtonGrey(true);
    engine::setText(textLabel, "");
    engine::setText(textLock, growthtext::get("ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME_LABEL"));
    return;
  }
  engine::setText(textPrice, Number::commaInt(model->next_cost));
  const auto player = PlayerData::get();
  // Without a player record the level counts as 0. The required level itself is enough: with
  // req_level 10, level 9 is locked and level 10 is open.
  const std::int32_t playerLevel = player ? player->level : 0;
  if (playerLevel < model->req_level) {
    canClick = false;
    setButtonGrey(true);
    engine::setText(textLabel, "");
    engine::setText(textLock, growthtext::get("ID_COMMON_CONST_MSG_RESEARCH_LOCK_COND_LABEL",
                                              { std::to_string(model->req_level) }));
    return;
  }
  // The mark is for a research that is open to the player, not yet bought and not among the
  // checked ids. It is switched on here but not off; Clear does that.
  if (!research) {
    const auto seen = ResearchData::getCheckedResearchId();
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) engine::setActive(imgNew, true);
  }
  // Silver plays no part here. A player who is short can still press the button and is then
  // offered the shop.
  canClick = true;
  setButtonGrey(false);
  engine::setText(textLock, "");
}

void ResearchSlot::Clear() {
  engine::setEnabled(imgIcon, false);
  for (const auto* text : { &textName, &textDesc1, &textDesc2, &textLock, &textPrice, &textLabel })
    engine::setText(*text, "");
  canClick = false;
  model = nullptr;
  research = nullptr;
  engine::setActive(objEffectSuccess, false);
  engine::setActive(go_eff_rLevelup, false);
  engine::setActive(imgNew, false);
  if (NumberEffect* effect = numEffect.get()) effect->Clear();
  // Stops an effect still waiting on its timers, which would otherwise go on to show its numbers
  // on a cell that now holds another research.
  stopRoutine(m_effect);
}

void ResearchSlot::OnEnd() {
  Clear();
  callback = nullptr;
}

void ResearchSlot::onClickInfo() {
  if (!canClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // canClick was set when the cell was built, so the row and its successor are tested again before
  // a purchase is sent.
  if (!model || !model->getNextModel()) return;
  const auto player = PlayerData::get();
  // Silver equal to the price is enough.
  if (player && player->silver >= model->next_cost) {
    PlayerLogic::doResearch(model->id);
    return;
  }
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args {
          growthtext::get("ID_COMMON_CONST_MSG_POPUP_DECISION_TITLE_NOT_ENOUGH_SILVER"),
          growthtext::get("ID_COMMON_CONST_MSG_POPUP_DECISION_DETAIL_NOT_ENOUGH_SILVER"),
          GameView::Action([] { GameView::gotoShop(); }) });
}

void ResearchSlot::playCompleteEffect() {
  SoundManager::playSound(SoundManager::kEffect, "research_levelup");
  // A second purchase during the effect replaces the first run, so two runs never switch the same
  // objects on and off against each other.
  stopRoutine(m_effect);
  m_effect = startRoutine(completeEffect());
}

engine::Routine ResearchSlot::completeEffect() {
  engine::setActive(objEffectSuccess, true);
  engine::setActive(go_eff_rLevelup, true);
  co_await engine::wait::seconds(0.8);
  const std::int32_t id = research ? research->research_id : (model ? model->id : 0);
  // The level is read after the wait from the current data, not from the record held since Build.
  // At level 5 the rows for levels 5 and 4 are compared; if either is missing, no number is shown.
  const auto now = ResearchData::getPlayerResearch(id);
  const auto after = now ? ResearchData::getResearchModel(id, now->level) : nullptr;
  const auto before = now ? ResearchData::getResearchModel(id, now->level - 1) : nullptr;
  if (after && before) {
    const bool pct = after->chkPercentage();
    // Percentage rows count in whole percents: effects 0.25 and 0.5 make the number run from 25 to
    // 50.
    const float oldValue = pct ? before->effect * 100.0f : before->effect;
    const float newValue = pct ? after->effect * 100.0f : after->effect;
    if (NumberEffect* effect = numEffect.get()) {
      effect->Build(static_cast<float>(gainOf(*after, *before)), 0);
      effect->EffectStart(nullptr, oldValue, newValue, 1.5f, 0);
    }
  }
  co_await engine::wait::seconds(0.2);
  engine::setActive(objEffectSuccess, false);
  engine::setActive(go_eff_rLevelup, false);
}
