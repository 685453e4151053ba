/*
 * Lets the player choose a battle count within what the stock can pay for, then starts the first
 * battle of the run. onEnable() reads the kind and the row from the popup's data and works out
 * maxCount; the count and toggle actions keep the choices in this popup's members. onYes() takes
 * the Page_Stage lock and asks for a quest refresh, and the success callback, loadedClickAttack(),
 * copies the choices to DefenceStage and sends the start. A path that gives up after taking the
 * lock has to release it, or the stage page cannot start again.
 */
#include "campaign/AutoRepeatPopup.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>

#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Page_Stage.h"
#include "campaign/QuestLogic2.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

void setButton(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->setInteractable(on);
}

// The pointer form of any_cast gives null on another type instead of throwing, so the row must be
// stored as exactly std::shared_ptr<T>. A missing or mismatched argument reads as no row.
template <class T>
std::shared_ptr<T> argRow(const std::optional<GameView::Args>& args) {
  if (!args || args->size() < 2) return nullptr;
  const auto* row = std::any_cast<std::shared_ptr<T>>(&(*args)[1]);
  return row ? *row : nullptr;
}

}  // namespace

void AutoRepeatPopup::registerType() {
  using A = AutoRepeatPopup;
  engine::ComponentRegistry::add<A>("AutoRepeatPopup")
      .field("txtCount", &A::txtCount)
      .field("txtUse", &A::txtUse)
      .field("autoLoseCancel", &A::autoLoseCancel)
      .field("useIcon", &A::useIcon)
      .field("startButton", &A::startButton)
      .field("plusButton", &A::plusButton)
      .field("minusButton", &A::minusButton);
  engine::UiActions::add<A>("onClickCount", &A::onClickCount);
  engine::UiActions::add<A>("onClickToggleCancelLose", &A::onClickToggleCancelLose);
  engine::UiActions::add<A>("onYes", &A::onYes);
  engine::UiActions::add<A>("onNo", &A::onNo);
}

// Integer division counts whole battles: 47 in stock at 5 each gives 9, and 600 at 5 gives 120,
// cut to 100 by a cap of 100. The first test also keeps a cost of 0 out of the division.
int AutoRepeatPopup::limitFor(int stock, int cost, int cap) {
  if (cost <= 0 || stock <= 0) return 0;
  return std::min(stock / cost, cap);
}

void AutoRepeatPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

// A missing row costs 0, which limitFor() turns into a limit of 0.
int AutoRepeatPopup::costPerBattle() const {
  if (type == 1) return currStageModel ? currStageModel->use_ap : 0;
  if (type == 2) return currInfInfoModel ? currInfInfoModel->use_key : 0;
  return 0;
}

void AutoRepeatPopup::onEnable() {
  std::optional<GameView::Args> args;
  if (const Popup* popup = basePopup.get(); popup && popup->getData())
    args = popup->getData()->data;
  type = GameView::argInt(args, 0).value_or(0);
  for (const auto& icon : useIcon) engine::setActive(icon, false);
  // Both rows are dropped first, so a row from an earlier showing cannot be started under the new
  // kind.
  currStageModel.reset();
  currInfInfoModel.reset();
  if (type == 2) {
    if (useIcon.size() > 1) engine::setActive(useIcon[1], true);
    currInfInfoModel = argRow<InfiniteInfoModel>(args);
  } else if (type == 1) {
    if (!useIcon.empty()) engine::setActive(useIcon[0], true);
    currStageModel = argRow<StageModel>(args);
  } else {
    TextureLoader::loadComplete();
    return;
  }

  DefenceStage::isAutoRepeat = false;
  DefenceStage::isAutoRepeatCancelLose = false;
  DefenceStage::autoRepeatCount = 0;
  DefenceStage::autoRepeatMaxCount = 0;
  currCount = 1;
  currCancelLose = false;

  auto player = PlayerData::get();
  if (type == 1)
    maxCount = limitFor(player ? player->ap : 0, costPerBattle(), kStageLimit);
  else
    maxCount = limitFor(player ? player->infinite_key : 0, costPerBattle(), kInfiniteLimit);
  engine::setActive(autoLoseCancel, false);

  showCounts();
  setButton(minusButton, false);
  setButton(plusButton, maxCount > 0);
  TextureLoader::loadComplete();
}

void AutoRepeatPopup::showCounts() {
  engine::setText(txtCount, std::to_string(currCount));
  if (type == 1 || type == 2) engine::setText(txtUse, std::to_string(currCount * costPerBattle()));
}

// The step may be negative or larger than 1. From 5 with -10, n is -5, so the count becomes 1 and
// minus goes off. From 1 with +10 and a maxCount of 7, n is 11, so the count is cut to 7 and plus
// goes off.
void AutoRepeatPopup::onClickCount(int addCount) {
  const int n = currCount + addCount;
  currCount = n < 2 ? 1 : n;
  setButton(minusButton, n > 1);

  if (engine::Object* start = startButton.get()) {
    if (auto* b = start->getComponent<engine::Button>()) b->setInteractable(true);
    for (auto* image : start->getComponentsInChildren<engine::Image>(true))
      image->setColor(engine::Color::white());
    for (auto* image : start->getComponentsInChildren<engine::RawImage>(true))
      image->setColor(engine::Color::white());
    for (auto* label : start->getComponentsInChildren<engine::Text>(true))
      label->setColor({ 1, 239.f / 255, 221.f / 255, 1 });
  }

  if (currCount < maxCount) {
    setButton(plusButton, true);
  } else {
    currCount = maxCount;
    setButton(plusButton, false);
  }
  showCounts();
}

void AutoRepeatPopup::onClickToggleCancelLose() {
  currCancelLose = !currCancelLose;
  engine::setActive(autoLoseCancel, currCancelLose);
}

void AutoRepeatPopup::onYes() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // onClickCount() cuts the count to 0 when maxCount is 0, which leaves nothing to start.
  if (currCount == 0) return;
  auto player = PlayerData::get();
  // Refused before the lock is taken, so the popup stays open and the player can press again. The
  // test applies only once tutorial is above 0.
  if (player && player->tutorial > 0 && !CardData::isAbleStory(4)) {
    GameView::loadNotice(L::get("ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR").value_or(""));
    return;
  }
  // With a start already under way, the press sends nothing and just closes the popup.
  if (!Page_Stage::locked) {
    Page_Stage::locked = true;
    engine::Handle<AutoRepeatPopup> self(this);
    // A refused refresh starts nothing: the lock is released so that the
    // stage page can start again.
    QuestLogic2::doGetQuest2List(
        [self] {
          if (AutoRepeatPopup* popup = self.get())
            popup->loadedClickAttack();
          else
            Page_Stage::unlock();
        },
        [] { Page_Stage::unlock(); });
  }
  // Closing does not wait for the refresh, which is why the success callback reaches the popup
  // through a handle and only unlocks if it is gone.
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void AutoRepeatPopup::loadedClickAttack() {
  const auto writeRun = [this] {
    DefenceStage::isAutoRepeat = true;
    DefenceStage::isAutoRepeatCancelLose = currCancelLose;
    DefenceStage::autoRepeatMaxCount = currCount;
    DefenceStage::autoRepeatCount = 0;
  };
  if (type == 2) {
    // Tested before writeRun(), so giving up here leaves the run settings as they were.
    if (!currInfInfoModel || !hooks.startInfiniteFirst) {
      Log::d("autorepeat: no infinite start");
      Page_Stage::unlock();
      return;
    }
    writeRun();
    WaveLogic::init();
    hooks.startInfiniteFirst(currInfInfoModel);
    return;
  }
  if (type != 1) return;
  const StageModel* stage = currStageModel.get();
  auto player = PlayerData::get();
  if (!stage || !player) {
    Page_Stage::unlock();
    return;
  }
  // From here on nothing can bail out. The battle reads its setup from static fields, so they are
  // filled before defenceStart() is called last.
  writeRun();
  InterDialogue::playerName = player->name;
  InterDialogue::textName = stage->story;
  InterDialogue::textName2 = stage->story2;
  InterDefence::onDefence = true;
  setPrevSet();
  InterDefence::sectionId = Page_Stage::curSectionId;
  const auto section = MapData::getSectionModel(Page_Stage::curSectionId);
  // A section id without a table row counts as idx 0.
  InterDefence::sectionIdx = section ? section->idx : 0;
  InterDefence::stageType = stage->type;
  InterDefence::defenceType = stage->defence_type;
  InterDefence::stageIdx = Page_Stage::curStageIdx;
  DefenceLogic::isRetry = false;
  DefenceLogic::defenceStart(1, 0, currCount);
}

// The view fields follow the current section: id 7 gives view mode 2 on section 7, while id 0
// gives mode 1 on section 0. viewStage goes back to 0 in both cases.
void AutoRepeatPopup::setPrevSet() {
  if (Page_Stage::curSectionId != 0) {
    MapData::viewMode = 2;
    MapData::viewSection = Page_Stage::curSectionId;
  } else {
    MapData::viewMode = 1;
    MapData::viewSection = 0;
  }
  MapData::viewStage = 0;
  MapData::prev_page_key = "stage";
}

// Nothing has to be undone: the choices stay in the popup's members until loadedClickAttack(), and
// the lock is not taken before onYes().
void AutoRepeatPopup::onNo() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
