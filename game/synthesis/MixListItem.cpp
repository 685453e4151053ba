/*
 * Lays out one recipe as material places, a result cell and a mix button, and tracks whether the
 * mix may start. Init must run before Build, since it finds the places and connects their select
 * calls. Build fills the places and stores each required count in reqCountArray. A place's select
 * call leads through onMixSelect to the "mix_select" popup, whose answer returns to
 * onSelectComplete; that refills the place and judges readiness again from the stored counts. The
 * click handlers then hand the recipe, and for cards the chosen ids, to the next popup.
 */
#include "synthesis/MixListItem.h"

#include <any>
#include <map>
#include <set>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "synthesis/MixModel.h"
#include "title/ImageLoader.h"

namespace {

constexpr int kPlaces = 4;

}  // namespace

void MixListItem::registerType() {
  auto r =
      engine::ComponentRegistry::add<MixListItem>("MixListItem")
          .field("imgMixResult", &MixListItem::imgMixResult)
          .child("imgBgGrade", &MixListItem::imgBgGrade, "img_bg")
          .child("slotLastResultArmy", &MixListItem::slotLastResultArmy, "result_army")
          .child("slotLastResultScroll", &MixListItem::slotLastResultScroll, "result_scroll")
          .child("btnMix", &MixListItem::btnMix, "btn_mix")
          .child("textBtn", &MixListItem::textBtn, "btn_mix/text")
          .child("btnMixScroll", &MixListItem::btnMixScroll, "btn_mix_scroll")
          .child("textBtnScroll", &MixListItem::textBtnScroll, "btn_mix_scroll/text")
          .child("textBtnCostScroll", &MixListItem::textBtnCostScroll, "btn_mix_scroll/text_cost");
  // Declares the numbered children that Init looks up by name; there is one plus mark fewer than
  // there are places.
  for (int i = 1; i <= kPlaces; ++i) r.expect("mat_" + std::to_string(i), "MixMatSlot");
  for (int i = 1; i < kPlaces; ++i) r.expect("plus_" + std::to_string(i));
  engine::UiActions::add<MixListItem>("onClickMix", &MixListItem::onClickMix);
  engine::UiActions::add<MixListItem>("onClickMixScroll", &MixListItem::onClickMixScroll);
}

void MixListItem::Init() {
  // Runs once per row, so the places and plus marks are not collected twice.
  if (isSet) return;
  isSet = true;
  if (slots.empty())
    for (int i = 1; i <= kPlaces; ++i)
      if (engine::Object* o = object()->findChild("mat_" + std::to_string(i)))
        slots.emplace_back(o->getComponent<MixMatSlot>());
  if (objPlus.empty())
    for (int i = 1; i < kPlaces; ++i)
      if (engine::Object* o = object()->findChild("plus_" + std::to_string(i)))
        objPlus.emplace_back(o);
  if (MixLastSlot* s = slotLastResultArmy.get()) s->Init();
  if (MixScrollSlot* s = slotLastResultScroll.get()) s->Init();
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (MixMatSlot* s = slots[i].get()) {
      s->Init();
      s->setSelectCall([this](int idx, int grade, int count) { onMixSelect(idx, grade, count); });
      // The index comes back through the select call and ends up indexing slots and reqCountArray,
      // so it must match the position in slots.
      s->setSlotIdx(static_cast<int>(i));
    }
  for (const auto& plus : objPlus) engine::setActive(plus, false);
}

void MixListItem::Clear() {
  if (MixLastSlot* s = slotLastResultArmy.get()) s->Clear();
  if (MixScrollSlot* s = slotLastResultScroll.get()) s->Clear();
  for (const auto& slot : slots)
    if (MixMatSlot* s = slot.get()) s->Clear();
  engine::setActive(imgBgGrade, false);
}

void MixListItem::Build(const std::shared_ptr<MixModel>& recipe) {
  Clear();
  model = recipe;
  if (!model) return;
  const bool cardRecipe = model->result_type == 1;
  engine::setActive(slotLastResultArmy, cardRecipe);
  engine::setActive(slotLastResultScroll, !cardRecipe);
  if (cardRecipe) {
    if (MixLastSlot* s = slotLastResultArmy.get()) {
      s->Build(model->result_card);
      s->BuildMixResult();
    }
  } else if (MixScrollSlot* s = slotLastResultScroll.get()) {
    s->Build(model->result_type, model->get_count);
  }
  // Backgrounds start at grade 3, so grade 5 uses index 2. A grade outside the list keeps the
  // sprite already set.
  const int bg = model->grade - 3;
  if (engine::Image* img = imgBgGrade.get();
      img && bg >= 0 && bg < static_cast<int>(imgMixResult.size()))
    img->setSprite(imgMixResult[static_cast<std::size_t>(bg)].asset);
  engine::setActive(imgBgGrade, true);
  for (const auto& slot : slots) engine::setActive(slot, false);
  for (const auto& plus : objPlus) engine::setActive(plus, false);

  bool ready = true;
  // Limited by both the recipe's materials and the tiles found, so the indexing below stays in
  // range.
  const int n =
      std::min<int>(static_cast<int>(model->reqCardList.size()), static_cast<int>(slots.size()));
  // Clears the counts of the previous recipe, which may have used more places.
  reqCountArray.fill(0);
  for (int i = 0; i < n; ++i) {
    MixMatSlot* place = slots[static_cast<std::size_t>(i)].get();
    if (!place) continue;
    engine::setActive(slots[static_cast<std::size_t>(i)], true);
    const int id = model->reqCardList[static_cast<std::size_t>(i)];
    const auto found = model->reqCardCountDict.find(id);
    const int required = found == model->reqCardCountDict.end() ? 0 : found->second;
    int owned = 0;
    // A negative id asks for any card of a grade: a row of grade 3 builds the place with -3. Owned
    // stays 0 here, so a required count above 0 keeps the button disabled until a card is picked.
    if (id < 0) {
      const auto gradeRow = CardData::getGradeCardModel(id);
      const int grade = gradeRow ? gradeRow->grade : 0;
      place->Build(-grade);
      place->BuildMix(required);
    } else {
      const auto card = CardData::get(id, true);
      owned = card ? card->getRealCount() : 0;
      // A fixed card leaves nothing to choose, so the place does not open the selection.
      place->selectable = false;
      place->Build(id);
      place->BuildMix(required);
      // Owning enough copies is not sufficient: a fixed material must also be reinforced to at
      // least 5.
      if (!card || card->reinforce <= 4) ready = false;
    }
    reqCountArray[static_cast<std::size_t>(i)] = required;
    if (owned < required) ready = false;
    place->setReqLevel(mix::countText(owned, required));
  }
  // Three materials show the first two plus marks; one material shows none.
  for (int k = 0; k < n - 1 && k < static_cast<int>(objPlus.size()); ++k)
    engine::setActive(objPlus[static_cast<std::size_t>(k)], true);

  engine::setActive(btnMixScroll, !cardRecipe);
  engine::setActive(btnMix, cardRecipe);
  if (cardRecipe) {
    showButton(btnMix, textBtn, ready);
  } else {
    engine::setText(textBtnCostScroll, std::to_string(model->cost));
    showButton(btnMixScroll, textBtnScroll, ready);
  }
}

void MixListItem::showButton(const engine::Handle<engine::Button>& button,
                             const engine::Handle<engine::Text>& label, bool ready) {
  // Keeps isReady() in step with the button's state.
  m_ready = ready;
  const char* key =
      ready ? "ID_COMMON_CONST_MSG_MIX_BTN_NAME1" : "ID_COMMON_CONST_MSG_MIX_BTN_NAME2";
  engine::setText(label, std::string(ready ? "<color=#ffffff> " : "<color=#ffb0b0> ") +
                             L::get(key).value_or("") + " </color>");
  if (engine::Button* b = button.get()) {
    b->setInteractable(ready);
    if (auto* img = b->object()->getComponent<engine::Image>())
      img->setMaterial(ready ? nullptr : ImageLoader::grayMaterial);
  }
}

void MixListItem::ReBuild(int modelId) {
  // The row whose own recipe has this id is left as it is, so a card picked there survives while
  // other rows return to their initial state.
  if (model && model->id != modelId) Build(model);
}

void MixListItem::onMixSelect(int slotIdx, int destGrade, int reqCount) {
  // Collects the cards already lying in the other places, so the popup can be told which ones are
  // taken. The place being filled is left out, which keeps its present card available.
  std::map<int, bool> excluded;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (static_cast<int>(i) == slotIdx) continue;
    if (const MixMatSlot* s = slots[i].get(); s && s->curModel && s->curModel->id > 0)
      excluded[s->curModel->id] = true;
  }
  if (onReBuildSlotCallback && model) onReBuildSlotCallback(model->id);
  // Spelled out as std::function because std::any stores the exact type; a bare lambda could not
  // be read back by the popup.
  std::function<void(int, std::shared_ptr<Card>)> answer =
      [this](int idx, std::shared_ptr<Card> card) { onSelectComplete(idx, card); };
  GameView::loadPopup("mix_select",
                      GameView::Args { std::any(destGrade), std::any(reqCount), std::any(excluded),
                                       std::any(slotIdx), std::any(answer) });
}

void MixListItem::onSelectComplete(int selectIdx, const std::shared_ptr<Card>& card) {
  if (!card || selectIdx < 0 || selectIdx >= static_cast<int>(slots.size())) return;
  MixMatSlot* place = slots[static_cast<std::size_t>(selectIdx)].get();
  if (!place) return;
  // The count comes from the last Build, since the picked card carries no requirement of its own.
  const int required = reqCountArray[static_cast<std::size_t>(selectIdx)];
  place->Clear();
  place->Build(card->card_id);
  place->BuildMix(required);
  place->setReqLevel(mix::countText(card->getRealCount(), required));
  bool ready = true;
  for (std::size_t i = 0; i < slots.size() && i < reqCountArray.size(); ++i) {
    const MixMatSlot* s = slots[i].get();
    // Places past the recipe's materials are hidden by Build and must not affect readiness.
    if (!s || !s->object()->activeSelf()) continue;
    if (!s->chkReq(reqCountArray[i])) ready = false;
  }
  engine::setActive(btnMixScroll, false);
  engine::setActive(btnMix, true);
  showButton(btnMix, textBtn, ready);
}

std::string MixListItem::makeParamStr() const {
  std::string out;
  for (int i = 0; i < kPlaces; ++i) {
    if (i) out += ",";
    const MixMatSlot* s =
        i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)].get() : nullptr;
    // A missing place still writes 0, keeping four entries in position; with no tiles found the
    // result is "0,0,0,0".
    out += std::to_string(s ? s->getCardDeploy() : 0);
  }
  return out;
}

void MixListItem::onClickMix() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // A card made of silver alone: the single-card popup shows it, sends the
  // recipe and reveals what was made.
  if (model && model->result_type == 1 && model->reqCardList.empty()) {
    GameView::loadPopup("mix_card", GameView::Args { std::any(model->result_card),
                                                     std::any(model->cost), std::any(model->id) });
    return;
  }
  // MixInfoPopup reads these by exact type: a shared_ptr to MixModel first, then a std::string.
  GameView::loadPopup("mix_info", GameView::Args { std::any(model), std::any(makeParamStr()) });
}

void MixListItem::onClickMixScroll() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // No material string goes along, as the scroll mix is sent by recipe id alone.
  GameView::loadPopup("mix_info", GameView::Args { std::any(model) });
}
