// The controller's per-battle reset and its set-up routine: the castle
// values, the sides and castles, the spawn script and the hand of the
// battle's mode, then the start banner.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/Defence.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/scene/GenGroup.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "battle/units/FloatingNumbers.h"
#include "campaign/MapData.h"
#include "campaign/StageModel.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/TutorialCardModel.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "growth/LordData.h"
#include "growth/PlayerLord.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "social/WarOppo.h"
#include "title/TextureLoader.h"

namespace {

using Mode = InterDefence::DefenceType;
using ID = DefenceMain::DefenceBaseID;

float castleBase(ID id) {
  return PlayerData::getDefenceBase(static_cast<int>(id), 1);
}

// A whole number, or none.
std::optional<int> wholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const int v = std::stoi(std::string(text), &used);
    if (used != text.size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

void resetClock() {
  DefenceMain::curTime = 0;
  if (const auto& show = BattleUiHooks::get().updateTime) show(DefenceMain::maxTime);
}

void waitBackground() {
  DefenceMain::processLock = true;
  if (const auto& bg = BattleUiHooks::get().prepareBackground)
    bg(&DefenceMain::unlock);
  else
    DefenceMain::unlock();
}

// The camera of "디펜스카메라"; its control component attaches it itself.
void takeCamera() {
  engine::Object* holder = engine::Engine::get().tryFind("/디펜스카메라");
  DefenceMain::camera = holder ? holder->getComponent<engine::Camera>() : nullptr;
  if (!DefenceMain::camera.get()) Log::w("battle set-up without the battle camera");
}

// The camera at the background's colour and the lane's end (a war's at the
// middle), tower and infinite battles at the widest view; then both sides
// prepared and linked.
void sideSetUp() {
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (engine::Camera* cam = DefenceMain::camera.get()) {
    if (ui.getBgColor) cam->setClearColor(ui.getBgColor());
    const BattleUiHooks::CameraLimits limits =
        ui.cameraLimits ? ui.cameraLimits() : BattleUiHooks::CameraLimits {};
    engine::Vec3 p = cam->position();
    p.x = InterDefence::type == Mode::PVP ? 0 : (ui.maxCameraX ? ui.maxCameraX() : 0);
    cam->setPosition(p);
    if (ui.cameraLimits &&
        (InterDefence::type == Mode::TOWER || InterDefence::type == Mode::INFINITE))
      cam->setOrthographicSize(limits.maxCameraSize);
  }
  DefenceMain::adjustCamera();
  DefenceMain::base1 = InterDefence::base1;
  DefenceMain::base2 = InterDefence::base2;
  if (!DefenceMain::base1 || !DefenceMain::base2) {
    Log::w("battle set-up without both sides");
    return;
  }
  DefenceMain::base1->prepare();
  DefenceMain::base2->prepare();
  DefenceMain::base1->oppo = DefenceMain::base2;
  DefenceMain::base2->oppo = DefenceMain::base1;
}

int playerFace() {
  if (InterDefence::isTestMode) return 0;
  const auto player = PlayerData::get();
  return player ? player->main : 0;
}

// The war opponent's bar shows their main card, or the card of the lord
// they have selected.
int opponentFace() {
  if (InterDefence::isTestMode || !InterDefence::oppoInfo) return 0;
  int face = InterDefence::oppoInfo->char_main;
  for (const auto& lord : InterDefence::oppoPlayerLordList)
    if (lord && lord->isSelected())
      if (const auto row = LordData::getLordMainModel(lord->lord_id)) face = row->lord_card_id;
  return face;
}

void initBars(int enemyFace) {
  if (const auto& bars = BattleUiHooks::get().initBars) bars(playerFace(), enemyFace);
}

// The player's castle, and the enemy castle of the stage row: "army",
// "army*level" or "army*level*reinforcement".
void stageCastles() {
  DMBase* player = DefenceMain::base1.get();
  DMBase* enemy = DefenceMain::base2.get();
  if (!player || !enemy) return;
  player->setCastle(DefenceObject::make(*player, "castle", true, false, 0));
  if (!InterDefence::stageModel) return;
  const std::vector<std::string> pieces = split(InterDefence::stageModel->enemy_castle, '*');
  const std::optional<int> army = wholeNumber(pieces.front());
  int level = 1;
  int reinforce = 0;
  if (pieces.size() == 2 || pieces.size() == 3) level = wholeNumber(pieces[1]).value_or(1);
  if (pieces.size() == 3) reinforce = wholeNumber(pieces[2]).value_or(0);
  const auto row = army ? CardData::getArmyModel(*army) : nullptr;
  if (!row) {
    Log::w("stage enemy castle without an army row: " + InterDefence::stageModel->enemy_castle);
    return;
  }
  enemy->setEnemyCastle(DefenceObject::make(*enemy, "castle", true, false, 0), *row, level,
                        reinforce);
}

// The hand of a stage or tower battle: every card of the player's list.
std::vector<DefenceCard> playerHand() {
  std::vector<DefenceCard> cards;
  for (const auto& card : InterDefence::playerCardList) {
    if (!card || card->card_id == 0) continue;
    cards.emplace_back(*card);
  }
  return cards;
}

void dealHand(std::vector<DefenceCard> cards, bool mix, bool tutorial) {
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (ui.registerCard)
    for (DefenceCard& card : cards) ui.registerCard(card);
  const int count = static_cast<int>(cards.size());
  DefenceDeck::setDeck(std::move(cards), mix);
  if (DefenceMain::base1) DefenceMain::base1->initMPS(count, tutorial);
}

// A battle whose spawn script does not read is not played: its faults are
// logged with their lines and columns, and the player goes back the way a
// refused battle answer sends them.
void leaveOnBadScript() {
  DefenceMain::processLock = false;
  Log::e("DefenceMain: the battle does not start: its spawn script has " +
         std::to_string(DefenceScriptControl::getErrors().size()) + " faulty line(s)");
  GameData::goStageBack();
}

// Tower and infinite battles play to the title music.
void battleMusic() {
  SoundManager::playDefenceEffect(SoundManager::kBgm, "title", "mp3");
}

void showStart() {
  if (const auto& banner = BattleUiHooks::get().showDefenceStart)
    banner();
  else
    DefenceMain::start();
}

// Kill objectives from the stage's clear condition.
void objectives() {
  if (InterDefence::type == Mode::PVP) return;
  const int objective = InterDefence::defenceType;
  const std::string cond =
      InterDefence::type == Mode::INFINITE
          ? InterDefence::inf_boss_clear_cond
          : (InterDefence::stageModel ? InterDefence::stageModel->clear_cond : std::string());
  if (objective == 3) {
    if (const auto n = wholeNumber(cond)) DefenceMain::reqKillCount = *n;
  } else if (objective == 4 || objective == 5) {
    DefenceMain::reqKillTarget.clear();
    for (const std::string& piece : split(cond, ' ')) {
      if (piece.empty()) continue;
      const std::vector<std::string> parts = split(piece, '*');
      const auto army = wholeNumber(parts.front());
      const auto count = parts.size() == 2 ? wholeNumber(parts[1]) : std::nullopt;
      if (!army || !count) {
        Log::w("kill objective piece not understood: " + piece);
        continue;
      }
      DefenceMain::reqKillTarget[*army] = *count;
    }
  }
}

// One side's war army from its card list: a unit per army card at the
// side's war spawn point of its list position; the opponent's skill cards
// become its skills.
void warArmy(DMBase& side, const std::vector<std::shared_ptr<Card>>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& card = list[i];
    if (!card || card->card_id == 0) continue;
    DefenceCard dc(*card);
    if (!dc.isArmy) {
      if (!side.isLeft) {
        // A trigger fires once per battle: a card of a retried or repeated
        // war still carries the mark of the last one.
        card->pvp_skill_end = false;
        side.addSkill(card);
      }
      continue;
    }
    const auto row = CardData::getArmyModel(dc.targetId);
    if (!row) continue;
    // Placed as a revived copy is: at the war spawn point of its position.
    const float x = side.pvpGenPoint[i % side.pvpGenPoint.size()];
    engine::Object* obj =
        DefenceObject::make(side, dc.image.empty() ? row->image : dc.image, false, true, x);
    if (!obj) continue;
    auto unit = DUnit::make(row, obj, &side, dc, DUnit::UnitType::Unit, false);
    for (const DTrait& t : unit->traitList)
      if (t.checkType == DTrait::CheckType::OnDie && t.trait && t.trait->type == "Immortality" &&
          t.trait->max_apply > 0) {
        unit->rebirthId = static_cast<int>(DefenceMain::listRebirthCount.size());
        DefenceMain::listRebirthCount.push_back(0);
      }
    side.addUnit(unit);
    side.pvpMaxHp += unit->maxHp;
  }
  side.pvpHp = side.pvpMaxHp;
}

// The id of the first monster of the floor: "id*..." before the first
// blank.
int firstMonster(std::string_view monster) {
  const std::vector<std::string> pieces = split(monster, ' ');
  const std::vector<std::string> parts = split(pieces.front(), '*');
  return wholeNumber(parts.front()).value_or(0);
}

}  // namespace

void DefenceMain::init(engine::Component* root, engine::Object* stageObject) {
  castleBaseHp = castleBase(ID::CASTLE_HP);
  castleBaseRange = castleBase(ID::ARROW_RANGE);
  castleBaseAtk = castleBase(ID::ARROW_DMG);
  state = DefenceState::None;
  result = DefenceResult::None;
  mb = root;
  stage = stageObject;
  unitLayer = stageObject ? stageObject->tryFind("유닛레이어") : nullptr;
  clearUnitLayer();
  maxTime = DEFAULT_TIME;
  resetClock();
  listRebirthCount.clear();
  cnt_castle_attack = cnt_defence_money = cnt_use_skill = 0;
  is_kill_boss = is_kill_castle = open_inf_stop_popup = false;
  generate_index = 0;
  initCombinationBuffs();
  BattleRandom::seedBattle();
}

void DefenceMain::prepare() {
  state = DefenceState::Prepare;
  engine::Component* root = mb.get();
  if (!root) {
    Log::w("battle set-up without its scene root");
    return;
  }
  root->startRoutine("prepareCoroutin", prepareCoroutin());
}

engine::Routine DefenceMain::prepareCoroutin() {
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (InterDefence::map && InterDefence::map->isTest) {
    if (ui.setStageText) ui.setStageText("TEST DEFENCE");
    if (const Defence* root = Defence::instance.get())
      if (engine::Object* marker = root->testEvent.get()) marker->setActive(true);
  } else {
    if (ui.setStageText) ui.setStageText(InterDefence::stageName);
    const auto& row = InterDefence::stageModel;
    InterDefence::isTutorial = row && (row->section_id == MapData::tutorialSectionId ||
                                       (row->section_id == MapData::combinationTutorialSectionId &&
                                        row->idx == MapData::combinationTutorialStageIdx));
  }
  preloadDefenceResource();
  co_await engine::wait::until([] { return TextureLoader::reqSpineCount <= 0; });

  initBonusStat();
  if (ui.initPause) ui.initPause();
  if (engine::Object* s = stage.get()) DefenceObject::prepare(s, unitLayer.get());
  if (!DefenceObjectPoolManager::skipVisuals) {
    FloatingNumbers::warm();
    DSkillEff::reservePictures();
  }
  if (ui.prepareInterface) ui.prepareInterface();
  takeCamera();

  const Mode mode = InterDefence::type;
  const bool tutorial = InterDefence::isTutorial;
  const int stageMapTime = InterDefence::stageModel ? InterDefence::stageModel->map_time : 0;
  bool stageSetUp = false;
  bool towerSetUp = false;
  bool warSetUp = false;
  bool infiniteSetUp = false;
  if (tutorial && mode == Mode::DEFENCE) {
    waitBackground();
    stageSetUp = true;
  } else if (tutorial) {
    // Other tutorial modes hand the battle to the tutorial control.
    if (ui.initTutorial) ui.initTutorial();
  } else if (mode == Mode::DEFENCE || mode == Mode::TOWER) {
    if (stageMapTime > 0) {
      maxTime = static_cast<float>(stageMapTime);
      resetClock();
    }
    waitBackground();
    stageSetUp = mode == Mode::DEFENCE;
    towerSetUp = mode == Mode::TOWER;
  } else if (mode == Mode::PVP) {
    waitBackground();
    warSetUp = true;
  } else if (mode == Mode::INFINITE) {
    const auto& floor = InterDefence::infiniteInfoModel;
    if (InterDefence::isTestMode) {
      maxTime = static_cast<float>(InterDefence::testTime);
      resetClock();
      // The test start's wave count; none or below 1 runs as one wave.
      const auto& waves = BattleHooks::get().toolWaveCount;
      WaveLogic::setWaveTime(maxTime / static_cast<float>(std::max(1, waves ? waves() : 1)));
    } else if (floor && floor->map_time > 0) {
      maxTime = WaveLogic::getCurWave() < 2 ? floor->map_time : WaveLogic::getRemainTime();
      resetClock();
      // A floor without a wave count runs as one wave.
      WaveLogic::setWaveTime(maxTime / static_cast<float>(std::max(1, floor->wave)));
    }
    waitBackground();
    infiniteSetUp = true;
  }
  co_await engine::wait::whileTrue([] { return processLock; });

  if (stageSetUp || towerSetUp) {
    sideSetUp();
    if (stageSetUp) {
      stageCastles();
    } else if (DMBase* player = base1.get()) {
      player->setCastle(DefenceObject::make(*player, "castle", true, false, 0));
    }
    processLock = true;
    if (!DefenceScriptControl::prepare(&DefenceMain::unlock)) {
      leaveOnBadScript();
      co_return;
    }
    co_await engine::wait::whileTrue([] { return processLock; });

    if (towerSetUp && base2) {
      std::vector<GenGroup*> groups;
      for (const auto& group : DefenceScriptControl::getGroupList()) {
        // Every group counts towards the tower's stock, however many the
        // interface has slots for, so the floor can be won.
        base2->towerEntryCount += group->entryStock;
        groups.push_back(group.get());
      }
      if (ui.initTowerEnemySlots) ui.initTowerEnemySlots(groups);
    }

    if (tutorial) {
      std::vector<DefenceCard> cards;
      const auto* rows =
          CardData::GetTutorialCardModels(InterDefence::sectionId, InterDefence::stageIdx, true);
      if (rows)
        for (const auto& row : *rows) {
          const auto model = row ? CardData::getModel(row->id) : nullptr;
          if (!model) continue;
          // A skill row is dealt as a skill card: played, it casts.
          cards.emplace_back(row->id, row->level, 0).isArmy = model->type == "army";
        }
      dealHand(std::move(cards), false, true);
    } else {
      dealHand(playerHand(), true, false);
    }
    if (towerSetUp) battleMusic();
    if (ui.initCard) ui.initCard();
    const int enemyFace = InterDefence::isTestMode || !InterDefence::stageModel || towerSetUp
                              ? 0
                              : InterDefence::stageModel->npc_main;
    initBars(enemyFace);
    showStart();
    if (tutorial && ui.initTutorial) ui.initTutorial();
  }
  if (warSetUp) {
    sideSetUp();
    if (base1 && base2) {
      warArmy(*base1, InterDefence::playerCardList);
      warArmy(*base2, InterDefence::oppoCardList);
      initPvpCombinations();
    }
    initBars(opponentFace());
    showStart();
  }
  if (infiniteSetUp) {
    sideSetUp();
    DMBase* player = base1.get();
    DMBase* enemy = base2.get();
    if (player && enemy) {
      player->setCastle(DefenceObject::make(*player, "dungeon_castle", true, false, 0));
      if (const auto row = CardData::getArmyModel(InterDefence::enemyCastle))
        enemy->setEnemyCastle(DefenceObject::make(*enemy, "inf_castle", true, false, 0), *row, 1,
                              0);
      else
        Log::w("infinite floor without an enemy castle row: ", InterDefence::enemyCastle);
    }
    processLock = true;
    if (!DefenceScriptControl::prepareInfinite(&DefenceMain::unlock)) {
      leaveOnBadScript();
      co_return;
    }
    co_await engine::wait::whileTrue([] { return processLock; });
    std::vector<DefenceCard> cards;
    const bool firstWave = WaveLogic::getCurWave() == 1;
    for (const auto& card : firstWave ? InterDefence::playerCardList : WaveLogic::getDeck())
      if (card && card->card_id != 0) cards.emplace_back(*card);
    dealHand(std::move(cards), firstWave, false);
    battleMusic();
    if (ui.initCard) ui.initCard();
    const auto& floor = InterDefence::infiniteInfoModel;
    initBars(floor && !InterDefence::isTestMode ? firstMonster(floor->monster) : 0);
    showStart();
  }
  objectives();
}
