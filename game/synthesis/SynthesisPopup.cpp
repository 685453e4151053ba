/*
 * Runs the synthesis popup for one recipe: owned cards are tapped into the material slots, a
 * three-bar gauge follows the total, and the request goes out once confirmed. onEnable takes the
 * recipe from the popup's data and installs the result and failure callbacks on SynthesisData,
 * which onDisable removes. A tap or release changes curHaveDict and the slots, then
 * BuildHaveSlotChk derives the button and gauge from them. StartSynthesis sets isLockSyn, which
 * blocks closing and a second send. completeSynthesis starts the effect, which leads to a result
 * screen, and closing that screen rebuilds both halves before the lock is released.
 */
#include "synthesis/SynthesisPopup.h"

#include <algorithm>
#include <climits>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/ItemPicture.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/MaterialSteps.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisMaterial.h"
#include "synthesis/SynthesisResults.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace synthesis {

// Spreads a percentage over three stacked bars, each filled bar standing for 100 %. Rising at 150,
// t is 149, so q is 1 and r is 50: the first bar is full and the second is 206 wide. At 250, q is
// 2: the second bar is full and the third is 206 wide. A width of -1 means shown with its present
// size, which setBar honours.
std::array<Bar, 3> gaugeBars(int percent, bool minus) {
  std::array<Bar, 3> bars;
  // Taking 1 off while rising keeps an exact multiple in the hundred it completes: 200 gives t 199
  // and q 1, so the second bar is full and the third starts at 0. With minus, 200 gives q 2, so
  // the first bar is full and the second is at 0.
  int t = minus ? percent : percent - 1;
  // At 0 while rising, t would be -1; it is held at 0 so that the first bar is drawn with width 0.
  if (t < 0) t = 0;
  const int q = t / 100;
  const int r = percent % 100;
  // The division is done in whole numbers before the cast, so the width is rounded down: 33 %
  // gives 135.
  const float w = static_cast<float>(r * 412 / 100);
  const float full = kPopupGaugeWidth;
  if (q == 0) {
    if (percent == 0 || r != 0) {
      bars[0] = { true, w };
    } else {
      // Reached at exactly 100 while rising: the first bar is full and the second is shown empty,
      // ready to grow.
      bars[0] = { true, full };
      bars[1] = { true, 0 };
    }
  } else if (q % 2 == 1) {
    if (r != 0) {
      bars[0] = { true, full };
      bars[1] = { true, w };
    } else {
      bars[0] = { true, -1 };
      bars[1] = { true, full };
      bars[2] = { true, 0 };
    }
  } else if (r != 0) {
    bars[0] = { true, -1 };
    bars[1] = { true, full };
    bars[2] = { true, w };
  } else {
    bars[0] = { true, full };
    bars[1] = { true, 0 };
  }
  return bars;
}

}  // namespace synthesis

namespace {

using synthesis::notice;
using synthesis::sound;
using synthesis::text;

int doSynthesis() {
  return synthesis::tutorialState();
}

// The main quest when the player is inside the new-player tutorial and it
// asks for a synthesis; none otherwise.
std::shared_ptr<Quest2> synthesisQuest() {
  const auto player = PlayerData::get();
  // A tutorial value above 0 rules the quest out. A missing player record does not; the quest code
  // then decides.
  if (player && player->tutorial > 0) return nullptr;
  if (Quest2Data::mainQuestQcode < 1) return nullptr;
  auto quest = Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
  if (!quest || quest->cond != "do_synthesis_make_card") return nullptr;
  return quest;
}

// Maps an army type to its text key. An unknown type gives null, and onEnable then leaves the
// alert text as it is.
const char* sameArmyKey(const std::string& type) {
  static const std::pair<const char*, const char*> keys[] = {
    { "sword", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_SWORD" },
    { "bow", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_BOW" },
    { "spear", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_SPEAR" },
    { "magic", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_MAGIC" },
    { "shield", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_SHIELD" },
    { "horse", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_HORSE" },
    { "car", "ID_POPUP_SYNTHESIS_MSG_SAMEARMY_CAR" },
  };
  for (const auto& [name, key] : keys)
    if (type == name) return key;
  return nullptr;
}

// Applies one bar to its object. A hidden bar or a negative width leaves the size alone, and the
// height is kept in every case.
void setBar(const engine::ObjectHandle& handle, const synthesis::Bar& bar) {
  engine::Object* o = handle.get();
  if (!o) return;
  o->setActive(bar.shown);
  if (bar.shown && bar.width >= 0) o->setSizeDelta({ bar.width, o->sizeDelta().y });
}

}  // namespace

// Ties the members to the field names and the handlers to the action names that the popup's
// template uses, so renaming a string here means changing the template as well.
void SynthesisPopup::registerType() {
  engine::ComponentRegistry::add<SynthesisPopup>("SynthesisPopup")
      .field("txtTitle", &SynthesisPopup::txtTitle)
      .field("trMaterialTransform", &SynthesisPopup::trMaterialTransform)
      .field("scrollRectMaterial", &SynthesisPopup::scrollRectMaterial)
      .field("matSlot", &SynthesisPopup::matSlot)
      .field("btnSynthesis", &SynthesisPopup::btnSynthesis)
      .field("textBtnName", &SynthesisPopup::textBtnName)
      .field("gauge1", &SynthesisPopup::gauge1)
      .field("gauge2", &SynthesisPopup::gauge2)
      .field("gauge3", &SynthesisPopup::gauge3)
      .field("textGauge", &SynthesisPopup::textGauge)
      .field("synBaseEffect", &SynthesisPopup::synBaseEffect)
      .field("synResult", &SynthesisPopup::synResult)
      .field("armyTypeBG", &SynthesisPopup::armyTypeBG)
      .field("starIcon", &SynthesisPopup::starIcon)
      .field("transStar", &SynthesisPopup::transStar)
      .field("go_eff_light_complete", &SynthesisPopup::go_eff_light_complete)
      .field("eff_cover", &SynthesisPopup::eff_cover)
      .field("arr_go_eff_light", &SynthesisPopup::arr_go_eff_light)
      .field("tuto_select_second", &SynthesisPopup::tuto_select_second)
      .field("tuto_arrow_third", &SynthesisPopup::tuto_arrow_third)
      .field("tuto_arrow_close", &SynthesisPopup::tuto_arrow_close)
      .field("textAlert", &SynthesisPopup::textAlert)
      .field("imgSmooth", &SynthesisPopup::imgSmooth)
      .field("imgEmpty", &SynthesisPopup::imgEmpty);
  engine::UiActions::add<SynthesisPopup>("onClose", &SynthesisPopup::onClose);
  engine::UiActions::add<SynthesisPopup>("onClickSynthesis", &SynthesisPopup::onClickSynthesis);
  engine::UiActions::add<SynthesisPopup>("endTuto", &SynthesisPopup::endTuto);
  engine::UiActions::add<SynthesisPopup>("noAct", &SynthesisPopup::noAct);
}

void SynthesisPopup::hideLights() {
  engine::setActive(go_eff_light_complete, false);
  engine::setActive(eff_cover, false);
  for (const auto& light : arr_go_eff_light) engine::setActive(light, false);
}

// Resets what an earlier opening may have left, then reads the recipe, draws the stars and
// pictures, installs the callbacks and builds both halves. Without a recipe it stops before the
// callbacks, but still reports the load as complete.
void SynthesisPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  engine::Handle<SynthesisPopup> self(this);
  if (Popup* p = basePopup.get())
    p->callbackEscape = [self] {
      if (SynthesisPopup* me = self.get()) me->onCloseByBackBtn();
    };
  hideLights();
  play_eff = false;
  isLockSyn = false;
  selectModel.reset();
  if (Popup* p = basePopup.get(); p && p->getData() && p->getData()->data &&
                                  !p->getData()->data->empty()) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // argument ends in the same early return as a missing one.
    if (const auto* arg =
            std::any_cast<std::shared_ptr<SynthesisModel>>(&p->getData()->data->front()))
      selectModel = *arg;
  }
  if (!selectModel) {
    Log::w("synthesis popup: opened without a recipe");
    TextureLoader::loadComplete();
    return;
  }
  const SynthesisModel& m = *selectModel;
  lastPopupCardType = m.card_type;

  if (engine::Image* source = starIcon.get()) {
    const int stars = GradeStarMaker::boundedStars(m.card_grade, "synthesis popup");
    for (int i = 0; i < stars; ++i) {
      // Each star is a copy of starIcon placed under transStar. listobj keeps the copies so that
      // onDisable can destroy them; otherwise they would pile up with each opening.
      engine::Object* copy = engine::Object::instantiate(*source->object(), transStar.get());
      if (!copy) continue;
      listobj.emplace_back(copy);
      if (auto* image = copy->getComponent<engine::Image>())
        ItemPicture::request("CardGradeBG", "icon_star_simple_" + std::to_string(m.card_grade),
                             &ImageLoader::procImg, image, "png");
      copy->setActive(true);
    }
  }
  if (engine::Image* army = armyTypeBG.get())
    ItemPicture::request("CardGradeBG",
                         "synthesis_icon_" + std::to_string(m.card_grade) + "_" +
                             std::to_string(CardModel::getIntByArmyType(m.card_type)),
                         &ImageLoader::procImg, army, "png");

  // SynthesisData holds one callback of each kind for the whole program. The lambdas capture a
  // handle rather than the raw pointer, so an answer that comes after the popup is destroyed does
  // nothing.
  SynthesisData::synthesisResultCallback = [self](const SynthesisData::RecordPtr& record,
                                                  const std::vector<std::shared_ptr<Card>>& cards) {
    if (SynthesisPopup* me = self.get()) me->completeSynthesis(record, cards);
  };
  // A failed request releases the lock: the popup may close or send again.
  SynthesisData::synthesisFailedCallback = [self] {
    if (SynthesisPopup* me = self.get()) me->isLockSyn = false;
  };
  engine::setText(txtTitle, m.name + " " + text("ID_POPUP_SYNTHESIS_MSG_TITLE_NAME"));
  if (const char* key = sameArmyKey(m.card_type)) engine::setText(textAlert, text(key));
  if (SynthesisBaseEffect* base = synBaseEffect.get()) base->object()->setActive(false);
  if (SynResult* result = synResult.get()) {
    result->object()->setActive(false);
    result->InitSlot();
  }
  BuildLeft();
  BuildRight();
  // BuildLeft has already drawn the gauge, which may have switched the arrows on, so all three are
  // cleared here and buildTutorial chooses the opening state.
  engine::setActive(tuto_select_second, false);
  engine::setActive(tuto_arrow_third, false);
  engine::setActive(tuto_arrow_close, false);
  buildTutorial();
  TextureLoader::loadComplete();
}

// Undoes onEnable: callbacks, tiles, stars, running routines and the lock. A pending effect is cut
// off here, and any lights it left on are put out by the next onEnable.
void SynthesisPopup::onDisable() {
  SynthesisData::synthesisResultCallback = nullptr;
  SynthesisData::synthesisFailedCallback = nullptr;
  clearList();
  for (const auto& star : listobj)
    if (engine::Object* o = star.get()) engine::destroy(o);
  listobj.clear();
  stopAllRoutines();
  play_eff = false;
  isLockSyn = false;
}

// Drops the record of used materials together with the tiles, so that no count from the old list
// carries over to the new one.
void SynthesisPopup::clearList() {
  curHaveDict.clear();
  for (const auto& tile : curMaterialListItem)
    if (engine::Object* o = tile.get()) engine::destroy(o);
  curMaterialListItem.clear();
}

void SynthesisPopup::setButton(bool on) {
  if (engine::Button* button = btnSynthesis.get()) {
    button->setInteractable(on);
    if (auto* image = button->object()->getComponent<engine::Image>())
      image->setMaterial(on ? nullptr : ImageLoader::grayMaterial);
  }
}

// Empties and hides the material slots, hooks up their release taps and sets the gauge straight to
// the recipe's stored percentage without animation. The button starts disabled because no material
// is chosen yet.
void SynthesisPopup::BuildLeft() {
  for (const auto& handle : matSlot) {
    ArmyInfoSlot* slot = handle.get();
    if (!slot) continue;
    slot->Init();
    slot->Clear(true);
    slot->object()->setActive(false);
    slot->setSynthesis(true);
    engine::Handle<SynthesisPopup> self(this);
    slot->SetSynthesisCallback([self](ArmyInfoSlot* s) {
      if (SynthesisPopup* me = self.get()) me->onClickRelease(s);
    });
  }
  curPercent = selectModel ? synthesis::storedPercent(*selectModel) : 0;
  DrawGauge(curPercent, false);
  setButton(false);
  engine::setText(textBtnName, text("ID_PAGE_SYNTHESIS_MSG_BTN_NAME_NOTICE"));
}

// Rebuilds the tile list from three groups of cards. Group 0 can be tapped, while groups 1 and 2
// are listed but marked as deployed or searching and get no tap callback.
void SynthesisPopup::BuildRight() {
  clearList();
  if (!selectModel) return;
  const SynthesisModel& m = *selectModel;
  auto lists = CardData::getSynthesisCardListAll(m.card_grade, m.card_type);
  // Guarantees three groups for the indexing below; a group that is absent becomes an empty list.
  lists.resize(3);
  const std::string type = m.card_type;
  // Moves cards of the recipe's army type to the front of the tappable group. The stable sort
  // keeps the given order within both halves, and a null card counts as not matching.
  std::stable_sort(lists[0].begin(), lists[0].end(), [&type](const auto& a, const auto& b) {
    return (a && a->getArmyType() == type) > (b && b->getArmyType() == type);
  });
  ArmyInfoSlot::focused = {};
  const auto tileTemplate = PrefabLoader::load("army_slot");
  engine::Object* parent = trMaterialTransform.get();
  engine::Handle<SynthesisPopup> self(this);
  for (int group = 0; group < 3; ++group) {
    for (const auto& card : lists[static_cast<std::size_t>(group)]) {
      if (!card || !tileTemplate) continue;
      engine::Object* o = tileTemplate->instantiate(parent);
      if (!o) continue;
      // Stored before the component check, so that clearList also destroys a copy that has no
      // ArmyInfoSlot.
      curMaterialListItem.emplace_back(o);
      auto* tile = o->getComponent<ArmyInfoSlot>();
      if (!tile) continue;
      tile->Init();
      tile->setSynthesis(true);
      if (group == 0)
        tile->SetSynthesisCallback([self](ArmyInfoSlot* s) {
          if (SynthesisPopup* me = self.get()) me->onCallbackArmySlotClick(s);
        });
      tile->Clear(true);
      tile->synPlusExp = tile->synMinExp = tile->addAll = 0;
      tile->Build(card->card_id, 0);
      tile->setImgBonus(type);
      tile->unCheck();
      o->setLocalScale({ 0.82f, 0.82f, 1.f });
      if (group == 1) tile->DisableSynthesisDeploy();
      if (group == 2) tile->DisableSynthesisSearch();
    }
  }
  if (engine::ScrollRect* scroll = scrollRectMaterial.get()) scroll->setVerticalNormalizedPosition(1);
  const bool any = !curMaterialListItem.empty();
  engine::setActive(imgSmooth, any);
  engine::setActive(imgEmpty, !any);
}

long long SynthesisPopup::totalPoints() const {
  return synthesis::totalPoints(selectModel.get(), matSlot);
}

// Handles a tap on a listed tile. tapListed applies the material rule and the limit test; a
// negative result means nothing was taken, so button and gauge stay as they are.
void SynthesisPopup::onCallbackArmySlotClick(ArmyInfoSlot* tile) {
  if (!tile || !selectModel) return;
  // The popup refuses a tap once the total reaches 1000 %.
  auto belowLimit = [this] {
    if (synthesis::floatPercent(totalPoints(), selectModel->need_point) < 1000) return true;
    notice("ID_PAGE_SYNTHESIS_MSG_OVER_TEN_ALERT_MSG");
    return false;
  };
  if (synthesis::tapListed(*tile, matSlot, curHaveDict, { lastPopupCardType, false }, belowLimit) < 0)
    return;
  BuildHaveSlotChk();
}

// Takes a material back out of its slot. The sound plays even when releaseSlot refuses, but the
// gauge is refreshed only after a real release.
void SynthesisPopup::onClickRelease(ArmyInfoSlot* slot) {
  sound("click_back");
  if (!slot || !synthesis::releaseSlot(*slot, curHaveDict)) return;
  BuildHaveSlotChk();
}

// Brings the button and gauge in line with the slots after each change. The button depends on a
// filled slot, not on the percentage: one material below 100 % can be sent, and the label then
// carries no count.
void SynthesisPopup::BuildHaveSlotChk() {
  if (!selectModel) return;
  const long long total = totalPoints();
  int filled = 0;
  for (const auto& handle : matSlot)
    if (const ArmyInfoSlot* s = handle.get(); s && s->getCardInfo() != 0) ++filled;
  // The count in the label stops at 10, matching the gauge's stop at 1000 %.
  const int n = std::min(10, synthesis::cardCount(total, selectModel->need_point));
  const std::string label = text("ID_PAGE_SYNTHESIS_MSG_BTN_NAME_NOTICE");
  if (filled == 0) {
    setButton(false);
    engine::setText(textBtnName, label);
  } else {
    setButton(true);
    engine::setText(textBtnName, n == 0 ? label : label + "(" + std::to_string(n) + ")");
  }
  int next = synthesis::floatPercent(total, selectModel->need_point);
  // Any total from 1000 % up shows the notice and is drawn as 1000, so 1340 animates to 1000.
  if (next > 999) {
    notice("ID_PAGE_SYNTHESIS_MSG_OVER_TEN_ALERT_MSG");
    next = 1000;
  }
  if (object()->activeInHierarchy()) startRoutine("gauge", gaugeAni(curPercent, next));
}

// Moves the gauge in about a fifth of a second, since progress grows by 5 per second. From 120 to
// 220 with frames of 0.05 s it draws 145, 170, 195 and 220.
engine::Routine SynthesisPopup::gaugeAni(int from, int to) {
  const float difference = static_cast<float>(to - from);
  float value = static_cast<float>(from);
  float progress = 0.f;
  while (true) {
    const float dt = engine::Engine::get().deltaTime();
    progress += 5.f * dt;
    value += 5.f * dt * difference;
    // A falling or unchanged value uses the minus form of gaugeBars, which draws exact multiples
    // of 100 differently.
    DrawGauge(static_cast<int>(value), difference < 1.f);
    if (progress >= 1.f) break;
    co_await engine::wait::nextFrame();
  }
  engine::setText(textGauge, std::to_string(to) + "%");
  // curPercent changes at the end of the movement, so a material change that comes earlier
  // animates from the old value.
  curPercent = to;
}

// Draws text and bars for one value. While the synthesis quest is in state 1 it also moves the
// tutorial arrow: the material hint below 100 %, the third arrow from 100 % up.
void SynthesisPopup::DrawGauge(int percent, bool minus) {
  engine::setText(textGauge, std::to_string(percent) + "%");
  const auto bars = synthesis::gaugeBars(percent, minus);
  setBar(gauge1, bars[0]);
  setBar(gauge2, bars[1]);
  setBar(gauge3, bars[2]);
  if (auto quest = synthesisQuest(); quest && quest->state == 1) {
    engine::setActive(tuto_select_second, percent < 100);
    engine::setActive(tuto_arrow_third, percent >= 100);
  }
}

// Switches arrows on but none off, so onEnable and endTuto hide all three before calling it.
void SynthesisPopup::buildTutorial() {
  auto quest = synthesisQuest();
  if (!quest) return;
  const int state = doSynthesis();
  if (quest->state == 1 && (state == 0 || state == 1)) engine::setActive(tuto_select_second, true);
  if (quest->state == 2) engine::setActive(tuto_arrow_close, true);
}

// Hands the shown percentage to confirmSend; the request itself starts from the callback.
void SynthesisPopup::onClickSynthesis() {
  engine::Handle<SynthesisPopup> self(this);
  synthesis::confirmSend(curPercent, [self] {
    if (SynthesisPopup* me = self.get()) me->StartSynthesis();
  });
}

// Collects the filled slots, encodes them and sends the request. With a request pending it shows a
// notice, and without materials it returns before taking the lock.
void SynthesisPopup::StartSynthesis() {
  if (isLockSyn) {
    notice("ID_POPUP_SYNTHESIS_MSG_LOCK_PROCESS");
    return;
  }
  if (!selectModel) return;
  std::array<synthesis::Material, 5> slots {};
  list_slot_id.clear();
  for (std::size_t i = 0; i < 5 && i < matSlot.size(); ++i) {
    const ArmyInfoSlot* s = matSlot[i].get();
    if (!s || s->getCardInfo() == 0) continue;
    // The material keeps its slot's position, so an empty slot in between stays a default entry in
    // the code. list_slot_id remembers the filled positions for the lights in effect.
    slots[i] = s->material();
    list_slot_id.push_back(static_cast<int>(i));
  }
  if (list_slot_id.empty()) return;
  const std::string code = synthesis::makeCode(slots, selectModel->card_grade, Game::webMBGA);
  // Locked before the call, so that a failure reported during the call can still release it.
  isLockSyn = true;
  CardLogic::doSynthesis(selectModel->id, code);
}

// Receives the server's answer. A missing record frees the lock at once; otherwise the lock stays
// on through the effect and the result screen. An inactive popup starts no effect, and onDisable
// has already cleared its lock.
void SynthesisPopup::completeSynthesis(const std::shared_ptr<Synthesis>& record,
                                       const std::vector<std::shared_ptr<Card>>& results) {
  if (!record) {
    Log::e("error no sysBean");
    // Nothing to show: the popup may close or send again.
    isLockSyn = false;
    return;
  }
  if (object()->activeInHierarchy()) startRoutine("effect", effect(record, results));
}

// Lights the used slots for two seconds, then opens the card reveal, or the points-only screen
// when no card was made. The arguments are taken by value because they must outlive the wait.
engine::Routine SynthesisPopup::effect(std::shared_ptr<Synthesis> record,
                                       std::vector<std::shared_ptr<Card>> results) {
  (void)record;
  sound("light");
  if (!play_eff) {
    play_eff = true;
    engine::setActive(go_eff_light_complete, true);
    engine::setActive(eff_cover, true);
    for (int i : list_slot_id)
      if (i >= 0 && i < static_cast<int>(arr_go_eff_light.size()))
        engine::setActive(arr_go_eff_light[static_cast<std::size_t>(i)], true);
  }
  co_await engine::wait::seconds(2.0);
  if (play_eff) {
    play_eff = false;
    hideLights();
  }
  engine::Handle<SynthesisPopup> self(this);
  if (results.empty()) {
    if (SynthesisBaseEffect* base = synBaseEffect.get()) {
      base->object()->setActive(true);
      base->Build(selectModel, [self] {
        if (SynthesisPopup* me = self.get()) me->onCloseBaseEffect();
      });
    } else {
      // With no screen to show there is no close tap to release the lock, so it is released here;
      // the card branch does the same.
      isLockSyn = false;
    }
  } else if (SynResult* result = synResult.get()) {
    result->object()->setActive(true);
    result->Build(selectModel, results, [self] {
      if (SynthesisPopup* me = self.get()) me->onCloseResult();
    });
  } else {
    isLockSyn = false;
  }
  if (doSynthesis() == 2) {
    GameView::runTuto(
        [self] {
          if (SynthesisPopup* me = self.get()) me->endTuto();
        },
        "synthesis", 3);
  }
}

// Runs when the tutorial step ends: the arrows are rebuilt from the quest state, then the current
// tutorial state is passed to CardLogic.
void SynthesisPopup::endTuto() {
  engine::setActive(tuto_select_second, false);
  engine::setActive(tuto_arrow_third, false);
  engine::setActive(tuto_arrow_close, false);
  buildTutorial();
  CardLogic::doSynthesisForTuto(nullptr, doSynthesis());
}

// Leaves the points-only screen. Slots, gauge and tiles are rebuilt before the lock goes, so the
// next send starts from empty slots and the newly read card list.
void SynthesisPopup::onCloseBaseEffect() {
  sound("click_back");
  if (SynthesisBaseEffect* base = synBaseEffect.get()) base->object()->setActive(false);
  BuildLeft();
  BuildRight();
  isLockSyn = false;
}

void SynthesisPopup::onCloseResult() {
  sound("click_back");
  if (SynResult* result = synResult.get()) result->object()->setActive(false);
  BuildLeft();
  BuildRight();
  isLockSyn = false;
}

// Closes the popup unless a synthesis is in progress, in which case the player gets a notice. The
// click sounds either way.
void SynthesisPopup::onClose() {
  sound("click_back");
  if (isLockSyn) {
    notice("ID_POPUP_SYNTHESIS_MSG_LOCK_PROCESS");
    return;
  }
  if (Popup* p = basePopup.get()) p->closePopup();
}

// The escape key's way to close: while locked it does nothing, without the sound or notice that
// onClose would give.
void SynthesisPopup::onCloseByBackBtn() {
  if (isLockSyn) return;
  onClose();
}
