/*
 * Draws one step card and plays its part in the popup's effect chain. Build receives the group's
 * current quest and the card's own row; procBtn compares their idx values to choose the done,
 * current or locked look. The chain runs over two cards and two one-shot callbacks in Quest2Data:
 * the completed card's startAni runs onTutoNextAfterEffect, which starts the next card's unlock,
 * and that ends by running onTutoLastAfterEffect.
 */
#include "story/TutoSlot.h"

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestGoTo.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Turns the two characters backslash and n, as they stand in the text data, into a real line
// break. The search goes on one past the match, which is just after the inserted break.
std::string lineBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

bool japanese() {
  return Setting::locale == "JP";
}

}  // namespace

void TutoSlot::registerType() {
  engine::ComponentRegistry::add<TutoSlot>("TutoSlot")
      .child("imgBg", &TutoSlot::imgBg, "imgBg")
      .child("imgOver", &TutoSlot::imgOver, "imgOver")
      .child("textName", &TutoSlot::textName, "textName")
      .child("objEffectJap", &TutoSlot::objEffectJap, "objEffectJap")
      .child("objEffectKor", &TutoSlot::objEffectKor, "objEffectKor")
      .child("textDetail", &TutoSlot::textDetail, "textDetail")
      .child("btnGo", &TutoSlot::btnGo, "btnGo")
      .child("imgLock", &TutoSlot::imgLock, "imgLock")
      .child("objopenLockEffect", &TutoSlot::objopenLockEffect, "objopenLockEffect")
      .child("objCover", &TutoSlot::objCover, "objCover")
      .child("bg_reward", &TutoSlot::bg_reward, "bg_reward")
      .child("img_reward", &TutoSlot::img_reward, "img_reward")
      .child("txt_reward", &TutoSlot::txt_reward, "txt_reward")
      .child("reward_cover", &TutoSlot::reward_cover, "reward_cover");
  engine::UiActions::add<TutoSlot>("onGoClick", &TutoSlot::onGoClick);
}

// Static because the popup draws the group's final reward with it too. The grade stays 1 for a
// reward that is not a card or whose card model is not found. The picture and amount are set even
// when there is no background to draw.
void TutoSlot::drawReward(const std::string& reward, engine::RawImage* bg, engine::RawImage* img,
                          engine::Text* amount) {
  const RewardItem item { std::string_view(reward) };
  item.setRewardImage(item, img, amount);
  int grade = 1;
  if (item.type == std::optional<std::string>("Card"))
    if (auto card = CardData::getModel(item.id)) grade = card->grade;
  if (!bg) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request("CardGradeBG", std::to_string(grade), ImageLoader::procImgMain,
                         LoadTarget(bg), "jpg");
}

// Hides the state-dependent parts, so a reused card shows nothing of its last step before procBtn
// turns on what applies. quest, idx and statusEffect keep their values until Build sets them.
void TutoSlot::Clear() {
  for (const engine::ObjectHandle& o : { imgBg, imgOver, imgLock, reward_cover, objopenLockEffect,
                                         objEffectJap, objEffectKor, objCover })
    engine::setActive(o, false);
  engine::setText(textName, std::string());
  engine::setText(textDetail, std::string());
}

void TutoSlot::Build(std::shared_ptr<Quest2> shown, const Quest2Model& row, int effect) {
  Clear();
  statusEffect = effect;
  click = true;
  quest = std::move(shown);
  idx = row.idx;
  const bool current = quest && row.idx == quest->idx;
  engine::setActive(imgOver, current);
  engine::setActive(imgBg, !current);
  engine::setText(textName, row.GetName());
  engine::setText(textDetail, lineBreaks(row.GetDetail()));
  drawReward(row.reward, bg_reward.get(), img_reward.get(), txt_reward.get());
  // In state 3 the whole group is done, so a pending effect is dropped and the card goes straight
  // to its done look.
  if (quest && quest->state == 3) {
    statusEffect = 0;
    procBtn(0);
  } else if (effect == 2) {
    // The card is shown locked although it is the current step, and its unlock is stored for the
    // completed card to trigger. Outside state 1 there is no unlock to play, so the card takes its
    // final look at once.
    if (quest && quest->state == 1) {
      procBtn(2);
      engine::Handle<TutoSlot> self(this);
      Quest2Data::onTutoNextAfterEffect = [self] {
        if (TutoSlot* s = self.get()) s->onOpenComplete();
      };
    } else {
      procBtn(0);
    }
  } else {
    procBtn(effect == 1 ? 1 : 0);
  }
}

// With the quest at idx 3 in state 1, cards 1 and 2 look done, card 3 is current and card 4 is
// locked; in state 3 or 4 they all look done. Only effect 2 changes anything here, by keeping the
// current card locked until its unlock has played. Without a quest the card is locked.
void TutoSlot::procBtn(int effect) {
  const bool done = quest && (quest->state == 3 || quest->state == 4 || idx < quest->idx);
  bool usable = false;
  if (done) {
    engine::setActive(objCover, true);
    engine::setActive(japanese() ? objEffectJap : objEffectKor, true);
    engine::setActive(imgLock, false);
    engine::setActive(reward_cover, false);
  } else if (quest && idx == quest->idx) {
    const bool locked = effect == 2;
    engine::setActive(imgLock, locked);
    engine::setActive(reward_cover, locked);
    usable = !locked;
  } else {
    engine::setActive(imgLock, true);
    engine::setActive(reward_cover, true);
  }
  if (engine::Button* go = btnGo.get()) {
    go->setInteractable(usable);
    // A null material gives the button its normal look; an unusable one is drawn with the gray
    // material.
    if (auto* image = go->object()->getComponent<engine::Image>())
      image->setMaterial(usable ? nullptr : ImageLoader::grayMaterial);
  }
  click = true;
}

// Acts only on the card with a pending complete effect, and clears it so that a second call does
// not replay it.
void TutoSlot::startAni() {
  if (statusEffect != 1) return;
  startRoutine(completeRoutine());
  statusEffect = 0;
}

void TutoSlot::onStartComplete() {
  startRoutine(completeRoutine());
}

void TutoSlot::onOpenComplete() {
  startRoutine(unlockRoutine());
}

engine::Routine TutoSlot::completeRoutine() {
  // A moved-from std::function has no specified content, so the slot is emptied explicitly. That
  // happens before the call, so the callback runs once and may store a new one.
  if (auto next = std::move(Quest2Data::onTutoNextAfterEffect)) {
    Quest2Data::onTutoNextAfterEffect = nullptr;
    next();
  }
  co_await engine::wait::nextFrame();
}

// The lock disappears at 0.75 s, while the effect is still showing, and the effect ends at 1.45 s.
// Only then does procBtn(0) make the go button usable and the last callback ask for the new step's
// script.
engine::Routine TutoSlot::unlockRoutine() {
  engine::setActive(objopenLockEffect, true);
  co_await engine::wait::seconds(0.75);
  engine::setActive(imgLock, false);
  engine::setActive(reward_cover, false);
  co_await engine::wait::seconds(0.7);
  engine::setActive(objopenLockEffect, false);
  procBtn(0);
  if (auto last = std::move(Quest2Data::onTutoLastAfterEffect)) {
    Quest2Data::onTutoLastAfterEffect = nullptr;
    last();
  }
}

void TutoSlot::onGoClick() {
  if (!quest || !click) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The close callback shuts the popup this card belongs to, so from here on only the local copy
  // of the quest is used and no member is touched.
  const std::shared_ptr<Quest2> step = quest;
  if (Quest2Data::tutoCloseCallback) Quest2Data::tutoCloseCallback();
  // The tutorial's own road: making a card by synthesis is learnt on the
  // troop page, and only the infinite dungeons wait for the player's
  // progress.
  if (step->cond == "do_synthesis_make_card") {
    GameView::loadPage("card_troop", true);
    return;
  }
  const QuestGoTo::Route route = QuestGoTo::routeOf(step->cond);
  switch (route.target) {
    case QuestGoTo::Target::BattleRoom:
      SceneControl::loadBattleRoom();
      return;
    case QuestGoTo::Target::Tower:
      SceneControl::loadTower();
      return;
    case QuestGoTo::Target::Search:
      SceneControl::loadSearchScene();
      return;
    default:
      QuestGoTo::go(*step);
  }
}
