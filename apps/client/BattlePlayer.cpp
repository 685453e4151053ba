/*
 * Plays a battle with taps on the game's own controls and traces it through the note callback, by
 * polling the game's static state after each frame. afterFrame first runs the trace methods, which
 * compare that state with copies kept from earlier frames and write a line when something changed.
 * It then answers a waiting lesson and, in the Play state, goes on to the tutorial skip, the auto
 * face or pressOnce. traceState has to run ahead of the other traces, because it takes their
 * counter baselines during set-up. battleLeft drops the progress of one battle before the next
 * begins.
 */
#include "BattlePlayer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/BattleHooks.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle_ui/DBossCutScene.h"
#include "battle_ui/DTutorialControl.h"
#include "battle_ui/DefenceCutScene.h"
#include "battle_ui/DefenceUI.h"
#include "campaign/MapData.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "testing/UiDriver.h"

namespace {

using State = DefenceMain::DefenceState;

// A handle that yields null counts as not shown, so a caller may ask about a control that does not
// exist at the moment.
bool shown(const engine::ObjectHandle& object) {
  const engine::Object* o = object.get();
  return o && o->activeInHierarchy();
}

std::string stateName(State s) {
  switch (s) {
    case State::None:
      return "none";
    case State::Prepare:
      return "set-up";
    case State::Play:
      return "play";
    case State::Pause:
      return "pause";
    case State::TutorialPause:
      return "tutorial pause";
    case State::Result:
      return "end";
  }
  // Reached by a value outside the listed states, as the switch has no default.
  return "?";
}

std::string resultName(DefenceMain::DefenceResult r) {
  switch (r) {
    case DefenceMain::DefenceResult::Win:
      return "won";
    case DefenceMain::DefenceResult::Lose:
      return "lost";
    case DefenceMain::DefenceResult::None:
      break;
  }
  return "no result";
}

std::string oneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// %g drops trailing zeros: a speed of 1 reads "1" and 1.5 reads "1.5", where oneDecimal would give
// "1.0" for the first.
std::string plain(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Frames a volley is watched for its striking arrow (its delay and the
// arrow's fall come well within).
constexpr int kVolleyWatchFrames = 180;

// Indexed by hand slot, so slot 2 reads "E". The deck sets the array's size: a smaller MAX_HAND
// would not compile with five names, and a larger one would leave the extra slots with empty
// names.
const std::array<std::string, DefenceDeck::MAX_HAND> kSlotNames { "Q", "W", "E", "R", "T" };

engine::Object* handView(int slot) {
  const std::optional<DefenceCard> card = DefenceDeck::getHand(slot);
  return card ? card->go.get() : nullptr;
}

}  // namespace

bool BattlePlayer::tap(engine::Object* control, const std::string& name) {
  // This reason stands when control is null, since tapPoint is not called then; otherwise tapPoint
  // is given the string for its own reason.
  std::string why = name + ": not in the scene";
  const std::optional<engine::Vec2> at =
      control ? testkit::UiDriver::tapPoint(*control, &why) : std::nullopt;
  if (!at) {
    m_note("battle: refused: " + name + " (" + why + ")");
    return false;
  }
  // Down and up queued together read as one tap over two frames.
  testkit::UiDriver::pressAt(*at);
  return true;
}

BattlePlayer::BattlePlayer(std::function<void(const std::string&)> note)
    : m_note(std::move(note)) {}

// m_byAuto is cleared as well, so playByAuto has to be called after this, not before, for a battle
// meant for auto play. The cast, volley and cut-in baselines are left alone because traceState
// takes them anew in the next set-up.
void BattlePlayer::battleLeft() {
  m_lastSecond = -1;
  m_skipPressed = false;
  m_fadeNoted = false;
  m_lessonStep = 0;
  m_state.reset();
  m_byAuto = false;
  m_autoPressed = false;
  m_faces.clear();
  m_pressedSkill = 0;
  m_volleyWatch = 0;
  m_enemies.clear();
}

// Slots are tried from the left and the first payable one wins, not the cheapest: with 25 money
// and costs of 30, 20 and 10, slot 0 is passed over and slot 1 is returned.
std::optional<int> BattlePlayer::payableSlot() {
  const DMBase* side = DefenceMain::base1.get();
  // At the object limit no slot is offered, skill cards included.
  if (!side || DefenceMain::isMaxObjectNum()) return std::nullopt;
  const BattleUiHooks& ui = BattleUiHooks::get();
  for (int slot = 0; slot < DefenceDeck::MAX_HAND; ++slot) {
    const std::optional<DefenceCard> card = DefenceDeck::getHand(slot);
    if (!card || card->targetId == 0) continue;
    if (ui.isCardLocked && ui.isCardLocked(card->go)) continue;
    const auto row = CardData::getModel(card->targetId);
    // A card without a model row counts as costing 0, and a negative cost is raised to 0.
    const float cost = row ? static_cast<float>(std::max(0, row->getCost(true))) : 0.0f;
    if (side->money >= cost) return slot;
  }
  return std::nullopt;
}

// Asks only about the castle and its cooldown, not whether there is a target; pressOnce pairs it
// with enemyInRange for that.
bool BattlePlayer::volleyReady() {
  const DMBase* side = DefenceMain::base1.get();
  return side && side->castle && side->curAtkCool <= 0 && !shown(DefenceUI::castleAttackDisable);
}

// Distance is measured to both sides of the castle and the edge counts: with the castle at 0 and a
// range of 8, enemies at 5 and 8 give 5, and one at 9 alone gives none. Of two at equal distance
// the earlier in the list is kept.
std::optional<float> BattlePlayer::enemyInRange() {
  const DMBase* side = DefenceMain::base1.get();
  const DMBase* enemy = DefenceMain::base2.get();
  if (!side || !side->castle || !enemy) return std::nullopt;
  const float from = side->castle->x();
  const float range = std::abs(side->castle->stat[DUnit::Stat::Range]);
  std::optional<float> nearest;
  float best = std::numeric_limits<float>::max();
  for (const DUnit* u = enemy->headUnit.get(); u; u = u->nextUnit.get()) {
    // Dead units can still be linked in the list, so they are passed over here.
    if (u->isDie || u->hp <= 0) continue;
    const float distance = std::abs(u->x() - from);
    if (distance <= range && distance < best) {
      best = distance;
      nearest = u->x();
    }
  }
  return nearest;
}

// Goes by what the interface shows, not by money or level, so it agrees with what a player would
// see.
bool BattlePlayer::upgradeShownReady() {
  return shown(DefenceUI::eff_readyGold) && !shown(DefenceUI::castleUpgradeDisable) &&
         !shown(DefenceUI::castleUpgradeMax);
}

void BattlePlayer::traceState() {
  const State now = DefenceMain::state;
  if (now == State::None || now == State::Prepare) {
    // The set-up has reset the battle's counters: count from there.
    m_casts = DefenceMain::cnt_use_skill;
    m_volleys = DefenceMain::cnt_castle_attack;
    m_playerCuts = DefenceCutScene::playerCutCount;
    m_enemyCuts = DefenceCutScene::enemyCutCount;
  }
  // The baselines above are retaken on each set-up frame, while the part below runs once per
  // change of state.
  if (m_state == now) return;
  m_state = now;
  std::string line = "battle: " + stateName(now);
  // m_lastSecond turns non-negative with the first tap pass, so a return from a pause after that
  // gets the bare state line.
  if (now == State::Play && m_lastSecond < 0)
    line += " (" + InterDefence::stageName + ", objective " +
            std::to_string(InterDefence::defenceType) + ", " +
            std::to_string(static_cast<int>(DefenceMain::maxTime)) + " s)";
  if (now == State::Result)
    line +=
        ", " + resultName(DefenceMain::result) + " at " + oneDecimal(DefenceMain::curTime) + " s";
  m_note(line);
}

void BattlePlayer::traceFaces() {
  if (DefenceMain::state != State::Play) return;
  // The first face shown wins, in this order. Face and speed are compared as one text, so a change
  // of either writes one new line, such as "auto on, speed x1.5".
  std::string face = shown(DefenceUI::btnAutoRepeat) ? "repeat"
                     : shown(DefenceUI::btnAutoOn)   ? "auto on"
                     : shown(DefenceUI::btnAutoOff)  ? "auto off"
                                                     : "no auto face";
  face += ", speed x" + plain(DefenceStage::timeScale);
  if (face == m_faces) return;
  m_faces = face;
  m_note("battle: faces " + face);
}

void BattlePlayer::traceCutIns() {
  // The counts are compared for a difference and then copied, so several cut-ins between two
  // frames make one line.
  if (DefenceCutScene::playerCutCount != m_playerCuts) {
    m_playerCuts = DefenceCutScene::playerCutCount;
    m_note("battle: cut-in of the player's side");
  }
  if (DefenceCutScene::enemyCutCount != m_enemyCuts) {
    m_enemyCuts = DefenceCutScene::enemyCutCount;
    m_note("battle: cut-in of the enemy side");
  }
  const DBossCutScene* boss = DBossCutScene::instance.get();
  const bool playing = boss && boss->isCutPlaying;
  // Written on the frame the playing flag turns on; m_bossCutShown then follows the flag, so a
  // later boss cut-in is traced again.
  if (playing && !m_bossCutShown) m_note("battle: boss cut-in");
  m_bossCutShown = playing;
}

void BattlePlayer::traceCasts() {
  if (DefenceMain::cnt_use_skill <= m_casts) return;
  // The count is taken over whole: going from 3 to 5 between two frames writes a single line, for
  // cast 5.
  m_casts = DefenceMain::cnt_use_skill;
  m_note("battle: skill cast " + std::to_string(m_casts) +
         (m_pressedSkill != 0 ? " (card " + std::to_string(m_pressedSkill) + ")" : std::string()));
  // Cleared so that a later cast is not credited to the same card.
  m_pressedSkill = 0;
}

// The order of the three parts matters: an open watch is judged against the previous frame's
// snapshot, then a newly fired volley opens its watch, then a fresh snapshot is taken. With the
// snapshot taken first, each hp would be compared with itself and no loss would ever show.
void BattlePlayer::traceVolley() {
  const DMBase* side = DefenceMain::base1.get();
  const DMBase* enemy = DefenceMain::base2.get();
  if (!side || !side->castle || !enemy) return;
  const float from = side->castle->x();
  const float range = side->castle->stat[DUnit::Stat::Range];
  // Counts only units ahead of the castle, towards greater x, and leaves out both ends, unlike
  // enemyInRange, which measures to either side and includes the edge.
  auto inReach = [from, range](const DUnit& u) {
    return u.hp > 0 && !u.isDie && from < u.x() && u.x() < from + range;
  };
  if (m_volleyWatch > 0) {
    int watched = 0;
    int struck = 0;
    int killed = 0;
    for (const Watched& w : m_enemies) {
      if (!w.inReach) continue;
      ++watched;
      const std::shared_ptr<DUnit> u = w.unit.lock();
      // A weak pointer that no longer locks means the unit was destroyed since the last frame; it
      // counts as dead with 0 hp.
      const bool dead = !u || u->isDie || u->hp <= 0;
      const float now = dead ? 0.0f : u->hp;
      // The loss asked for is capped at the hp the unit had, with 0.5 of slack for rounding. At a
      // damage of 120, a unit with 500 hp must lose at least 119.5, and one with 80 hp at least
      // 79.5, which its death fulfils.
      if (w.hp - now >= std::min(m_volleyDamage, w.hp) - 0.5f) {
        ++struck;
        if (dead) ++killed;
      }
    }
    // The strike is recognised by all watched enemies losing the damage between the same two
    // frames, which sets it apart from ordinary fighting. With nobody in reach there is nothing to
    // recognise and the countdown goes on.
    if (watched > 0 && struck == watched) {
      m_note("battle: volley " + std::to_string(m_volleys) + " struck " + std::to_string(struck) +
             (struck == 1 ? " enemy" : " enemies") + " for " + plain(m_volleyDamage) + ", killed " +
             std::to_string(killed));
      m_volleyWatch = 0;
    } else if (--m_volleyWatch <= 0) {
      // The watch drops by one per call, so it is counted in frames and ends here after 180 of
      // them without a recognised strike.
      m_note("battle: volley " + std::to_string(m_volleys) + " struck nobody");
    }
  }
  if (DefenceMain::cnt_castle_attack > m_volleys) {
    m_volleys = DefenceMain::cnt_castle_attack;
    // The range is cut to a whole number before it is tripled: 6.9 gives 18 arrows, too few to
    // strike, and 7.0 gives 21, just enough.
    const int arrows = static_cast<int>(range) * 3;
    // Only the 21st arrow strikes: at 3000 in the tutorial stage, else at
    // the castle's attack.
    const bool tutorialStage =
        InterDefence::isTutorial && InterDefence::sectionId == MapData::tutorialSectionId;
    m_volleyDamage = tutorialStage ? 3000.0f : side->castle->stat[DUnit::Stat::Attack];
    int reach = 0;
    // Stops short of the last unit, as the snapshot loop below does, so the number traced here
    // covers the same units as the watch.
    for (const DUnit* u = enemy->headUnit.get(); u && u->nextUnit; u = u->nextUnit.get())
      if (inReach(*u)) ++reach;
    m_note("battle: volley " + std::to_string(m_volleys) + ": " + std::to_string(arrows) +
           " arrows" + (arrows > 20 ? "" : ", none of them striking") + ", " +
           std::to_string(reach) + (reach == 1 ? " enemy" : " enemies") + " in reach");
    // A new volley replaces a watch that is still open, and one with 20 arrows or fewer closes it.
    m_volleyWatch = arrows > 20 ? static_cast<float>(kVolleyWatchFrames) : 0.0f;
  }
  m_enemies.clear();
  if (m_volleyWatch <= 0) return;
  // The enemy castle, last in the list, is out of the volley's reach.
  for (DUnit* u = enemy->headUnit.get(); u && u->nextUnit; u = u->nextUnit.get())
    m_enemies.push_back({ u->weak_from_this(), u->hp, inReach(*u) });
}

// True tells afterFrame to leave the tapping to auto play for this frame; false lets it go on to
// pressOnce.
bool BattlePlayer::pressAutoFace() {
  if (m_autoPressed) return true;
  // Set before the outcome is known, so the face is tried once per battle and later calls return
  // at the top.
  m_autoPressed = true;
  if (DefenceStage::isAuto) {
    m_note("battle: auto play already on");
    return true;
  }
  engine::Object* face = DefenceUI::btnAutoOff.get();
  auto* button = face && face->activeInHierarchy() ? face->getComponent<engine::Button>() : nullptr;
  if (!button || !button->interactable()) {
    // A tutorial stage, or one not cleared before, offers no auto play.
    m_byAuto = false;
    m_note("battle: no auto face on this stage; played by taps");
    // With m_byAuto now cleared, afterFrame taps by itself from this same frame on and does not
    // ask for the face again in this battle.
    return false;
  }
  if (tap(face, "the auto face")) m_note("battle: tap the auto face");
  return true;
}

// One pass can make up to three taps, a card, the castle attack and the upgrade, and joins them
// into one line. A tap that was refused adds nothing here, as tap has already traced it.
void BattlePlayer::pressOnce() {
  std::string pressed;
  auto add = [&pressed](const std::string& part) {
    pressed += (pressed.empty() ? "" : ", ") + part;
  };
  const DMBase* side = DefenceMain::base1.get();
  if (const std::optional<int> slot = payableSlot()) {
    // payableSlot has just found this slot filled, so the optional is read without a check.
    const DefenceCard card = *DefenceDeck::getHand(*slot);
    const std::string name = kSlotNames[static_cast<std::size_t>(*slot)] + " card";
    if (tap(card.go.get(), name)) {
      // Remembered for traceCasts, which names the card when the cast counter rises in a later
      // frame. Army cards are left out because they are not skills.
      if (!card.isArmy) m_pressedSkill = card.targetId;
      add("tap " + name + " " + std::to_string(card.targetId) + (card.isArmy ? "" : " skill") +
          " (money " + oneDecimal(side ? side->money : 0) + ")");
    }
  }
  if (volleyReady())
    if (const std::optional<float> x = enemyInRange())
      if (tap(DefenceUI::btnCastleAttack.get(), "the castle attack"))
        add("tap the castle attack (enemy at " + oneDecimal(*x) + ")");
  if (upgradeShownReady() && tap(DefenceUI::btnCastleUpgrade.get(), "the upgrade"))
    add("tap the upgrade (castle level " + std::to_string(side ? side->level : 0) + ")");
  if (!pressed.empty()) m_note("battle " + std::to_string(m_lastSecond) + " s: " + pressed);
}

void BattlePlayer::answerLesson() {
  using Action = DTutorialControl::ActionType;
  if (DefenceMain::state != State::TutorialPause || !shown(DTutorialControl::tutorialPopup)) return;
  // Each lesson step is answered once, though the pause may last many frames.
  if (m_lessonStep == DTutorialControl::tutorialStep) return;
  std::string answer;
  switch (DTutorialControl::actionType) {
    case Action::Touch:
      // Anywhere will do: the middle of the screen.
      testkit::UiDriver::pressAt({ engine::Screen::width() / 2, engine::Screen::height() / 2 });
      answer = "touch";
      break;
    case Action::UseCard:
      for (int slot = 0; slot < DefenceDeck::MAX_HAND && answer.empty(); ++slot) {
        const std::optional<DefenceCard> card = DefenceDeck::getHand(slot);
        // The lesson decides which card it accepts. If the tap on that card is refused, the answer
        // stays empty and the loop tries the next slot.
        if (!card || !DTutorialControl::checkNewTutorialUseCard(card->targetId)) continue;
        const std::string name = kSlotNames[static_cast<std::size_t>(slot)] + " card";
        if (tap(handView(slot), name))
          answer = "tap " + name + " " + std::to_string(card->targetId);
      }
      break;
    case Action::ArrowRain:
      if (tap(DefenceUI::btnCastleAttack.get(), "the castle attack"))
        answer = "tap the castle attack (arrow rain)";
      break;
    case Action::Upgrade:
      if (tap(DefenceUI::btnCastleUpgrade.get(), "the upgrade")) answer = "tap the upgrade";
      break;
    default:
      break;
  }
  // Without an answer the step is not marked as done, so the same lesson is tried again on the
  // next frame.
  if (answer.empty()) return;
  m_lessonStep = DTutorialControl::tutorialStep;
  m_note("battle: lesson " + std::to_string(m_lessonStep) + ": " + answer);
}

void BattlePlayer::afterFrame() {
  traceState();
  traceFaces();
  traceCutIns();
  traceCasts();
  traceVolley();
  answerLesson();
  const DMBase* side = DefenceMain::base1.get();
  // Until the set-up has made its sides, base1 is the last battle's.
  const bool sidesMade = DefenceMain::state != State::None && DefenceMain::state != State::Prepare;
  // isPlayFadeOut may stay set over many frames; m_fadeNoted keeps this to one line and also ends
  // the tapping below.
  if (sidesMade && side && side->isPlayFadeOut && !m_fadeNoted) {
    m_fadeNoted = true;
    const DMBase* enemy = DefenceMain::base2.get();
    const bool fell = enemy && enemy->castle && enemy->castle->hp <= 0;
    m_note(std::string("battle: closing fade") +
           (fell ? " after the enemy castle fell" : " after the tutorial skip") + " at " +
           oneDecimal(DefenceMain::curTime) + " s");
  }
  // The closing fade covers the battle: nothing is left to tap.
  if (DefenceMain::state != State::Play || m_fadeNoted) return;
  // With a maxTime of 180 the skip comes due once curTime reaches 150, leaving 30.
  if (InterDefence::isTutorial && !m_skipPressed &&
      DefenceMain::maxTime - DefenceMain::curTime <= kSkipAt) {
    engine::Object* skip = DefenceUI::btn_tuto_skip.get();
    auto* button =
        skip && skip->activeInHierarchy() ? skip->getComponent<engine::Button>() : nullptr;
    if (button && button->interactable()) {
      // Set only once the button can be pressed, so a hidden or disabled one is looked for again
      // next frame; after that the skip is not tried a second time.
      m_skipPressed = true;
      if (tap(skip, "the tutorial skip")) {
        m_note("battle: " + oneDecimal(DefenceMain::maxTime - DefenceMain::curTime) +
               " s left in the tutorial battle; tap the tutorial skip");
        return;
      }
    }
  }
  if (m_byAuto && pressAutoFace()) return;
  // Frames are thinned to one pass per whole second: 12.4 and 12.9 both give 12 and only the first
  // acts, then 13.0 acts again. A jump from 12 to 15 makes one pass, not three.
  const int second = static_cast<int>(std::floor(DefenceStage::getTime()));
  if (second <= m_lastSecond) return;
  m_lastSecond = second;
  pressOnce();
}
