/*
 * Shows the current quest's group as a row of cards and runs the claim cycle between script,
 * server and effects. onEnable installs callbacks in Quest2Data and builds the row; when a script
 * ends, tutoDoChkComplete leads to onDoChkComplete, which sends the claim, and its reply leads
 * through onComplete back to Build. BuildList then marks the claimed card and the next one, whose
 * effects finish by calling onCheckEffect for the next script. The callbacks hold handles rather
 * than raw pointers, since they can outlive the popup.
 */
#include "story/TutoPopup.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void TutoPopup::registerType() {
  engine::ComponentRegistry::add<TutoPopup>("TutoPopup")
      .child("scrollRectPos", &TutoPopup::scrollRectPos, "scroll")
      .child("scrollContent", &TutoPopup::scrollContent, "scroll/content")
      .child("textTitle", &TutoPopup::textTitle, "textTitle")
      .child("textLastDetail", &TutoPopup::textLastDetail, "textLastDetail")
      .child("textlastCount", &TutoPopup::textlastCount, "textlastCount")
      .child("objCompleteKo", &TutoPopup::objCompleteKo, "objCompleteKo")
      .child("objCompleteJp", &TutoPopup::objCompleteJp, "objCompleteJp")
      .child("bg_reward", &TutoPopup::bg_reward, "bg_reward")
      .child("img_reward", &TutoPopup::img_reward, "img_reward")
      .child("txt_reward", &TutoPopup::txt_reward, "txt_reward");
  engine::UiActions::add<TutoPopup>("onClose", &TutoPopup::onClose);
  engine::UiActions::add<TutoPopup>("onClick", &TutoPopup::onClick);
}

void TutoPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  scrollRect = scrollContent;
}

void TutoPopup::onEnable() {
  engine::Handle<TutoPopup> self(this);
  // The escape key goes through onClose as the close button does, so the Quest2Data flags are
  // cleared on both ways out.
  if (Popup* p = basePopup.get())
    p->callbackEscape = [self] {
      if (TutoPopup* t = self.get()) t->onClose();
    };
  if (!listitem)
    listitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kSlotPath, engine::AssetKind::Template));
  Quest2Data::stateTutoPopup = true;
  Quest2Data::tutoCloseCallback = [self] {
    if (TutoPopup* t = self.get()) t->onClose();
  };
  Quest2Data::tutoDoChkComplete = [self] {
    if (TutoPopup* t = self.get()) t->onDoChkComplete();
  };
  // Zeroing prevQuestCode makes BuildList call onCheckEffect on every opening, even for a step
  // whose script was already asked for the last time the popup was open.
  completeIdx = completeState = prevQuestCode = prevQuestState = 0;
  engine::setText(textTitle, std::string());
  engine::setText(textLastDetail, std::string());
  engine::setText(textlastCount, std::string());
  onClear();
  Build();
}

// Both slots are single and shared, so they are emptied when the popup hides. Their callers,
// TutoSlot::onGoClick and TutorialScript::onEnd, test them before calling.
void TutoPopup::onDisable() {
  Quest2Data::tutoCloseCallback = nullptr;
  Quest2Data::tutoDoChkComplete = nullptr;
}

void TutoPopup::onClear() {
  engine::setActive(objCompleteKo, false);
  engine::setActive(objCompleteJp, false);
}

// The quest is looked up again by code on each build, so a rebuild after a claim picks up the step
// that is current by then.
void TutoPopup::Build() {
  curQuest = Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
  if (scrollRectPos) scrollRectPos->object()->setActive(true);
  BuildList();
}

// Cards are kept in a map by their position from 1 and reused. They are first taken out of the row
// and hidden, so a shorter group leaves no old cards behind. Without a current quest it stops
// there, and the texts keep their former values.
void TutoPopup::BuildList() {
  for (auto& [k, card] : curTutorialListItem) {
    if (!card) continue;
    card->object()->setParent(object(), false);
    card->object()->setActive(false);
    card->Clear();
  }
  if (!curQuest) return;
  if (auto first = Quest2Data::getModelOne(curQuest->group_id)) {
    engine::setText(textTitle, first->GetGroupName());
    engine::setText(textLastDetail, L::get("ID_POPUP_TUTORIAL_MSG_LAST_NOTICE_COMPLETE_NOTICE",
                                           { first->GetName() })
                                        .value_or(std::string()));
    TutoSlot::drawReward(first->group_reward, bg_reward.get(), img_reward.get(), txt_reward.get());
  }
  const auto rows = Quest2Data::getQuest2ModelList(curQuest->group_id);
  if (!rows || rows->empty()) return;
  questCount = 0;
  int k = 0;
  for (const auto& row : *rows) {
    ++k;
    engine::Handle<TutoSlot>& card = curTutorialListItem[k];
    if (!card && listitem) {
      engine::Object* made = listitem->instantiate(scrollContent.get());
      card = made ? made->getComponent<TutoSlot>() : nullptr;
    }
    if (!card) continue;
    int effect = 0;
    // After claiming step 2, the card with idx 2 gets effect 1 (complete) and the card with idx 3
    // gets effect 2 (unlock). The test for 1 or more matters, because with completeIdx 0 the card
    // with idx 1 would count as the next one.
    if (completeIdx >= 1) {
      if (row->idx == completeIdx)
        effect = 1;
      else if (row->idx == completeIdx + 1)
        effect = 2;
    }
    card->object()->setParent(scrollContent.get(), false);
    card->object()->setActive(true);
    card->Build(curQuest, *row, effect);
    ++questCount;
  }
  scrollUpdate();
  // Cleared once the cards have their effects, so a later rebuild does not play them again.
  completeIdx = completeState = 0;
  // Effects start only after the whole row is built. The completed card runs
  // Quest2Data::onTutoNextAfterEffect, which the following card stores in its own Build.
  for (auto& [key, card] : curTutorialListItem)
    if (card && card->object()->activeInHierarchy()) card->startAni();
  // On the first build, or in state 3 or 4, the script is asked for at once. Otherwise it waits
  // for the unlock effect, which calls onCheckEffect at its end.
  if (prevQuestCode == 0 || curQuest->state == 3 || curQuest->state == 4) onCheckEffect();
  const bool finished = curQuest->state == 4;
  const bool jp = Setting::locale == "JP";
  engine::setActive(objCompleteJp, finished && jp);
  engine::setActive(objCompleteKo, finished && !jp);
  TextureLoader::loadComplete();
}

// Sizes the row, scrolls to the current step and writes the count. With 8 cards the content is
// 2240 wide; step 3 scrolls to 3/9, steps 1 and 2 to the left end, and steps 7 and 8 to the right
// end.
void TutoPopup::scrollUpdate() {
  if (engine::Object* content = scrollContent.get()) {
    content->setSize(static_cast<float>(questCount) * kCardWidth, content->sizeDelta().y);
    // The layout has to be rebuilt before the position is set, since a normalized position is
    // relative to the content's width.
    engine::LayoutPass::forceRebuild(*object());
  }
  const int at = curQuest ? curQuest->idx : 0;
  float position = 0;
  if (at < 3)
    position = 0;
  else if (at >= questCount - 1)
    position = 1;
  else
    position = static_cast<float>(at) / static_cast<float>(questCount + 1);
  if (scrollRectPos) scrollRectPos->setHorizontalNormalizedPosition(position);
  const bool done = curQuest && (curQuest->state == 3 || curQuest->state == 4);
  // The count covers finished steps, so at step 4 of 8 it reads (3/8), and in state 3 or 4 it
  // reads (8/8).
  const int n = done ? questCount : at - 1;
  engine::setText(textlastCount, "(" + std::to_string(n) + "/" + std::to_string(questCount) + ")");
}

// Asks for the script of the current step once per pair of quest code and state; a repeated call
// with the same pair does nothing.
void TutoPopup::onCheckEffect() {
  if (!curQuest) return;
  if (curQuest->qcode == prevQuestCode && curQuest->state == prevQuestState) return;
  prevQuestCode = curQuest->qcode;
  prevQuestState = curQuest->state;
  // TutorialScript::onEnd runs the claim check before it clears scriptOn, so a claim answered
  // within that call takes the first branch.
  if (Quest2Data::scriptOn)
    GameView::sciptTutoNext(curQuest);
  else
    GameView::sciptTuto(curQuest, false);
}

void TutoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  Quest2Data::doTutoIng = false;
  Quest2Data::stateTutoPopup = false;
  // In state 4 the quest list is requested again on closing.
  if (curQuest && curQuest->state == 4) QuestLogic2::doGetQuest2List(Quest2Data::attendanceOpen);
  if (Popup* p = basePopup.get()) p->closePopup();
}

void TutoPopup::onClick() {
  if (curQuest) SoundManager::playSound(SoundManager::kEffect, "click");
}

// State 2 claims the step and state 3 claims the whole group; other states send nothing. The
// step's idx is noted before the request, because by the time of the rebuild curQuest may be the
// next step.
void TutoPopup::onDoChkComplete() {
  if (!curQuest) return;
  completeIdx = curQuest->idx;
  completeState = curQuest->state;
  engine::Handle<TutoPopup> self(this);
  auto done = [self] {
    if (TutoPopup* t = self.get()) t->onComplete();
  };
  if (curQuest->state == 3)
    QuestLogic2::doCompleteQuestGroup2(curQuest, done);
  else if (curQuest->state == 2)
    QuestLogic2::doCompleteQuest2(curQuest, done);
}

void TutoPopup::onComplete() {
  engine::Handle<TutoPopup> self(this);
  // Stored before Build, since Build starts the chain of card effects that ends by running this
  // callback.
  Quest2Data::onTutoLastAfterEffect = [self] {
    if (TutoPopup* t = self.get()) t->onCheckEffect();
  };
  Build();
}
