/*
 * Sends the infinite dungeon requests and handles their answers through static handlers, with the
 * run's state held in static members between the two. Most requests go through one helper that
 * raises a loading overlay, which the answer or drop handler takes down. A run goes from start to
 * wave end to exit: the start answer is validated completely before the battle's inputs are
 * written and the scene changes, and an exit under auto repeat sends the next start. Callers
 * choose the floor in selectFloor before sending, because both requests and answers read it.
 */
#include "modes/infinite/InfiniteLogic.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceCrypt.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/InterDialogue.h"
#include "campaign/Page_Stage.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "engine/core/Random.h"
#include "engine/io/Numbers.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "equipment/EquipPlayerRecords.h"
#include "lobby/Funevent.h"
#include "lobby/FuneventData.h"
#include "modes/TextPieces.h"
#include "modes/infinite/InfiniteData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardManager.h"
#include "shell/FirebaseAnalytics.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/RollOver.h"
#include "shell/SceneControl.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildRecords.h"

InfiniteLogic::Action InfiniteLogic::callbackUnlock;
InfiniteLogic::Action InfiniteLogic::callbackMain;
InfiniteLogic::Action InfiniteLogic::callbackPoint;
InfiniteLogic::Action InfiniteLogic::callbackRankReward;
InfiniteLogic::Action InfiniteLogic::callbackPrevInfo;
// Read again when answers arrive, so changing it while a start, wave end or exit is under way
// would pair the answer with another floor.
std::int32_t InfiniteLogic::selectFloor { 1 };
// Makes sceneChange reload the battle in place; a start with first set clears it.
bool InfiniteLogic::goNextFloor { false };
bool InfiniteLogic::prevInfoPopupOpen { false };
// Set when an exit restarts the run under auto repeat and consumed by sceneChange.
bool InfiniteLogic::loseRepeat { false };
// Carries the choice made in doInfiniteExit over to its answer, where it helps decide between the
// win and lose events.
bool InfiniteLogic::all_wave_clear { false };
InfiniteLogic::Action InfiniteLogic::refreshBufGroupCallback;
std::shared_ptr<InfiniteInfoModel> InfiniteLogic::currInfInfoModel;
InfiniteLogic::Action InfiniteLogic::callbackEnterInfPopup;

namespace {

constexpr int kBackground = 0;
constexpr int kForeground = 1;

using Part = ResponseData;

// Every call adds one loading overlay, so the handler must begin with answered or takeStateAnswer,
// and onDrop must remove the overlay itself when no answer is delivered.
void send(const char* action, std::string param, Response::Callback handler,
          std::function<void()> onDrop) {
  Comm::request(action, std::move(param), std::move(handler), kBackground, false, std::nullopt,
                std::move(onDrop));
  GameView::addLoading();
}

void dropped() {
  GameView::removeLoading();
}

// Takes the overlay down; true only for a success with records to read (a
// server error has shown its popup, a transport failure is logged).
bool answered(Response& res, const char* action) {
  GameView::removeLoading();
  // The server error check comes before the status check, so an error it has handled is not logged
  // a second time as a transport failure.
  if (GameData::chkErrorMsg(res)) return false;
  if (res.status != Response::kAnswered) {
    Log::w(std::string(action) + " failed (" + std::to_string(res.status) + "): " + res.message);
    return false;
  }
  if (!res.data) {
    Log::w(std::string(action) + " answered without records");
    return false;
  }
  return true;
}

// Dereferences the records unchecked, so call it only after answered returned true or after
// testing res.data.
template <class T>
std::shared_ptr<T> part(const Response& res, const char* name) {
  return res.data->get<T>(name);
}

// A part every answer of the action carries; its absence is logged.
template <class T>
std::shared_ptr<T> needed(const Response& res, const char* name, const char* action) {
  auto record = part<T>(res, name);
  if (!record) Log::e(std::string(action) + " answered without \"" + name + "\"; nothing stored");
  return record;
}

void run(const InfiniteLogic::Action& callback) {
  // Calling an empty std::function throws, and a callback is empty until a caller sets it and
  // again after reset.
  if (callback) callback();
}

void takePlayer(const Response& res) {
  // An answer without a player leaves the stored one in place.
  if (auto player = part<Player>(res, "player")) PlayerData::set(std::move(player), false);
}

void takeState(const Response& res) {
  if (auto state = part<PlayerInfinite>(res, "player_infinite"))
    InfiniteData::SetPlayerInfiniteData(std::move(state));
}

// The answer's player and infinite state into the stores; false, nothing
// stored, for a failure or an answer without the state.
bool takeStateAnswer(Response& res, const char* action) {
  // The state is looked up before the player is stored, so an answer lacking it changes neither
  // store.
  if (!answered(res, action)) return false;
  auto state = needed<PlayerInfinite>(res, "player_infinite", action);
  if (!state) return false;
  takePlayer(res);
  InfiniteData::SetPlayerInfiniteData(std::move(state));
  return true;
}

void takeMaterials(const Response& res) {
  if (auto list = res.data->getList<PlayerEquipMaterial>("player_equip_material_list"))
    EquipData::setPlayerEquipMaterialList(*list);
}

void takeFunevent(const Response& res) {
  if (auto f = part<Funevent>(res, "funevent")) FuneventData::setFunevent(std::move(f));
}

// Current and previous period records arrive under the same four names, so the handler has to know
// which period its action answers for. Each record is optional, and a missing one leaves the
// stored record alone.
void takeCurrentPeriod(const Response& res) {
  if (auto e = part<InfiniteGuildMonth>(res, "inf_guild_month"))
    InfiniteData::setInfiniteGuildMonth(std::move(e));
  if (auto e = part<InfiniteGuildWeek>(res, "inf_guild_week"))
    InfiniteData::setInfiniteGuildWeek(std::move(e));
  if (auto e = part<InfinitePlayerMonth>(res, "inf_player_month"))
    InfiniteData::setInfinitePlayerMonth(std::move(e));
  if (auto e = part<InfinitePlayerWeek>(res, "inf_player_week"))
    InfiniteData::setInfinitePlayerWeek(std::move(e));
}

// The counterpart of takeCurrentPeriod for the ranking reward and previous info answers; using the
// wrong one would overwrite the other period's records.
void takePreviousPeriod(const Response& res) {
  if (auto e = part<InfiniteGuildMonth>(res, "inf_guild_month"))
    InfiniteData::setPrevInfiniteGuildMonth(std::move(e));
  if (auto e = part<InfiniteGuildWeek>(res, "inf_guild_week"))
    InfiniteData::setPrevInfiniteGuildWeek(std::move(e));
  if (auto e = part<InfinitePlayerMonth>(res, "inf_player_month"))
    InfiniteData::setPrevInfinitePlayerMonth(std::move(e));
  if (auto e = part<InfinitePlayerWeek>(res, "inf_player_week"))
    InfiniteData::setPrevInfinitePlayerWeek(std::move(e));
}

// A start that did not lead to a battle: the player may start again.
void refuseStart() {
  // Auto repeat is ended too, so a refused start does not leave the repeat mode switched on.
  DefenceStage::isAutoRepeat = false;
  Page_Stage::unlock();
  DefenceLogic::isProcNow = false;
}

// An answer the client cannot start a battle from: what it carried of
// the player (the keys spent) is kept, and the player is told.
void refuseAnswer(const Response& res) {
  takePlayer(res);
  GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_ERROR").value_or(std::string()));
  refuseStart();
}

void startDropped() {
  GameView::removeLoading();
  // InfiniteStarted clears this callback when an answer comes; a dropped request never gets there,
  // so it is cleared here as well.
  InfiniteData::onBufCallback = nullptr;
  refuseStart();
}

std::int32_t wholeOr0(std::string_view text) {
  return engine::numbers::toInt(text);
}

// One id drawn from a comma-separated pool list; pieces that are no number
// are left out (logged); none when no id is left.
std::optional<std::int32_t> drawPool(const std::string& list, std::int32_t floor) {
  // For the list "3,x,7" the candidates are 3 and 7, each equally likely if the generator is
  // uniform; an id listed twice gets two chances.
  std::vector<std::int32_t> ids;
  if (!list.empty())
    for (std::string_view piece : textPieces(list, ',')) {
      if (const auto id = engine::numbers::parseInt(piece))
        ids.push_back(*id);
      else
        Log::w("infinite floor " + std::to_string(floor) + ": pool id '" + std::string(piece) +
               "' unreadable, left out");
    }
  if (ids.empty()) return std::nullopt;
  // The upper bound has to be exclusive: two ids give index 0 or 1. The empty case has already
  // returned, so the range is never empty.
  const int at = engine::Random::current().range(0, static_cast<int>(ids.size()));
  return ids[static_cast<std::size_t>(at)];
}

// Keeps the order of the id list and adds one entry per piece, so "4,9" gives two entries with
// buff 4 first.
std::vector<std::shared_ptr<InfiniteBufModel>> setBuffs(const InfiniteBufGroupModel& group) {
  std::vector<std::shared_ptr<InfiniteBufModel>> list;
  for (std::string_view piece : textPieces(group.buf_id_list, ','))
    list.push_back(InfiniteData::getInfiniteBufModel(wholeOr0(piece)));
  return list;
}

void sceneChange() {
  // Moving on to the next floor happens inside the battle scene, so it reloads that scene and
  // returns before the start event is reported.
  if (InfiniteLogic::goNextFloor) {
    GameView::ClearPopup(2);
    RollOver::OverInitScene();
    SceneControl::reloadDefence();
    return;
  }
  FirebaseAnalytics::infiniteStart(InfiniteLogic::selectFloor);
  const bool repeating = DefenceStage::isAutoRepeat;
  // A repeated run is already in the battle scene and only reloads it. The count covers repeats
  // after the first; loseRepeat covers a restart from an exit, where the count may still be 0. Any
  // other start enters from the infinite scene.
  if (repeating && (DefenceStage::autoRepeatCount >= 1 || InfiniteLogic::loseRepeat)) {
    InfiniteLogic::loseRepeat = false;
    SceneControl::reloadDefence();
    return;
  }
  SceneControl::infiniteToDefence();
}

}  // namespace

const std::vector<std::string>& InfiniteLogic::waveEndQuests() {
  // Built on the first call and shared afterwards, so the returned reference stays valid for the
  // life of the program.
  static const std::vector<std::string> conds {
    "do_infinite_end",          "do_infinite_floor",    "do_equip_gain",
    "do_infinite_point_gain",   "do_dungeon_kill_unit", "do_dungeon_kill_boss",
    "do_dungeon_castle_attack", "do_use_defence_money", "do_dungeon_use_skill",
    "do_cave_kill_boss",        "do_minecave_win",      "achieve_minecaver_win",
    "do_lvupcave_win",          "achieve_lvupcaver_win"
  };
  return conds;
}

std::optional<std::int32_t> InfiniteLogic::bossScriptId(const std::string& genScript) {
  const auto pieces = textPieces(genScript, ',');
  // "boss,12" gives 12, while "boss" alone has one piece and gives none. The first piece is not
  // checked here; InfiniteStarted looks for "boss" before calling.
  if (pieces.size() < 2) return std::nullopt;
  return engine::numbers::parseInt(pieces[1]);
}

// --- Run start ---

void InfiniteLogic::reqInfiniteStart(bool first) {
  // With first set, goNextFloor is cleared so that sceneChange takes the route of a fresh run, and
  // the request carries is_first. Without it the key is left out and goNextFloor stays as the
  // caller set it.
  std::string param;
  if (first) {
    goNextFloor = false;
    param = Comm::makeParam({ "inf_seq", selectFloor, "is_first", 1 });
  } else {
    param = Comm::makeParam({ "inf_seq", selectFloor });
  }
  send("infinite/doInfiniteStart", std::move(param), &InfiniteLogic::InfiniteStarted,
       &startDropped);
}

// Works in two halves: first everything that could prevent a battle is checked, then the battle's
// inputs are written. A refusal therefore leaves InterDefence untouched. Keep new checks in the
// first half.
void InfiniteLogic::InfiniteStarted(Response& res) {
  constexpr const char* kAction = "infinite/doInfiniteStart";
  // Cleared ahead of every exit, so neither the callback nor the busy flag outlives the request,
  // whatever the answer holds.
  InfiniteData::onBufCallback = nullptr;
  DefenceLogic::isProcNow = false;
  if (!answered(res, kAction)) {
    refuseStart();
    return;
  }
  auto cards = res.data->getList<Card>("card_list");
  if (!cards) Log::e(std::string(kAction) + " answered without \"card_list\"; nothing stored");
  auto state = needed<PlayerInfinite>(res, "player_infinite", kAction);
  auto floor = InfiniteData::getInfiniteInfoModel(selectFloor);
  if (!floor) Log::e("infinite start: no floor row " + std::to_string(selectFloor));
  // Tested together after all three lookups, so one bad answer logs each missing piece and not
  // just the first.
  if (!cards || !state || !floor) {
    refuseAnswer(res);
    return;
  }
  const bool material = InfiniteInfoModel::isMaterial(floor->seq);
  std::shared_ptr<InfiniteBufGroupModel> group;
  // Only material floors use a buff set; for a level-up floor group stays null and no buff list is
  // handed over below.
  if (material) {
    group = InfiniteData::getInfiniteBufGroupModel(state->buf_group_id);
    if (!group) {
      Log::e("infinite start: no buff set " + std::to_string(state->buf_group_id));
      refuseAnswer(res);
      return;
    }
  }
  // Both draws happen before the boss decision, so a boss floor needs usable pool lists too,
  // although its boss id replaces the drawn values.
  const auto script = drawPool(floor->gen_pool_id_list, floor->seq);
  const auto pool = drawPool(floor->mon_pool_id_list, floor->seq);
  if (!script || !pool) {
    Log::e("infinite start: floor " + std::to_string(floor->seq) + " has an empty pool list");
    refuseAnswer(res);
    return;
  }
  // Both conditions must hold. A material floor whose script names a boss still uses its drawn
  // pools while the current wave is 4 and switches to the boss at 5; a level-up floor does so from
  // wave 1.
  const bool bossWave = floor->gen_script.find("boss") != std::string::npos &&
                        WaveLogic::getCurWave() >= (material ? 5 : 1);
  std::optional<std::int32_t> boss;
  // The boss wave is won by one kill of the floor's first card.
  std::optional<std::int32_t> bossCard;
  if (bossWave) {
    boss = bossScriptId(floor->gen_script);
    if (!boss) {
      Log::e("infinite start: floor " + std::to_string(floor->seq) + " boss script '" +
             floor->gen_script + "' names no boss id");
      refuseAnswer(res);
      return;
    }
    // The text before the first "*" is the card: "205*10*1" gives 205. A piece that is no number
    // refuses the start, since the clear condition could not be built.
    bossCard = engine::numbers::parseInt(textPieces(floor->monster, '*').front());
    if (!bossCard) {
      Log::e("infinite start: floor " + std::to_string(floor->seq) + " monster '" + floor->monster +
             "' names no boss card");
      refuseAnswer(res);
      return;
    }
  }

  // The card list and the state are moved out here, so neither may be read below; the buff set was
  // looked up from the state earlier for that reason.
  InterDefence::playerCardList = std::move(*cards);
  InfiniteData::SetPlayerInfiniteData(std::move(state));
  if (auto crypt = part<DefenceCrypt>(res, "defenceCrypt")) InterDefence::defenceCrypt = crypt;
  // Type comes first and the two init calls follow; the floor, buffs, map and boss settings are
  // assigned after them so that the init calls cannot overwrite those values.
  InterDefence::type = InterDefence::DefenceType::INFINITE;
  InterDefence::initInterDefence();
  InterDefence::initDefenceType();
  InterDefence::infiniteInfoModel = floor;
  if (group) InterDefence::setInfiniteBufModelList(setBuffs(*group));

  auto map = std::make_shared<DMMap>();
  map->isTest = false;
  map->length = floor->map_length;
  map->mapImageKey = std::to_string(floor->map_tile);
  map->genScript = floor->gen_script;
  if (boss) {
    // The boss id serves as both script id and monster pool id, in place of the two drawn ids.
    map->infGenScriptId = *boss;
    map->infMonsterId = *boss;
    InterDefence::defenceType = 4;
    // Card and kill count joined by "*": card 205 gives "205*1".
    InterDefence::inf_boss_clear_cond = std::to_string(bossCard.value_or(0)) + "*1";
  } else {
    map->infGenScriptId = *script;
    map->infMonsterId = *pool;
  }
  InterDefence::map = std::move(map);
  InterDefence::stageName = floor->GetName();
  InterDefence::enemyCastle = floor->enemy_castle;
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
  InterDialogue::textName.reset();
  InterDialogue::textName2.reset();
  // Must be set for this floor before its exit, because InfiniteExitLoaded compares the current
  // wave with this maximum.
  WaveLogic::setMaxWave(floor->wave);
  // Comes last, so the battle's inputs are complete before a scene load is asked for.
  sceneChange();
}

// --- Wave end ---

void InfiniteLogic::doInfiniteEnd(int result) {
  // base2 is the enemy side. If it is null, the kill counts are sent as 0 and the report still
  // goes out.
  const DMBase* enemy = InterDefence::base2.get();
  // Drops the fraction toward zero: 12.9 seconds are reported as 12.
  const auto remain = static_cast<int>(std::trunc(WaveLogic::getRemainTime()));
  const auto count = [enemy](int DMBase::*field) { return enemy ? enemy->*field : 0; };
  Comm::request("infinite/doInfiniteEnd",
                Comm::makeParam({ "inf_seq",
                                  selectFloor,
                                  "result",
                                  result,
                                  "remainTime",
                                  remain,
                                  "last_key",
                                  InterDefence::lastKey(),
                                  "numWave",
                                  WaveLogic::getCurWave(),
                                  "kill_unit",
                                  count(&DMBase::cnt_kill_unit),
                                  "kill_boss",
                                  count(&DMBase::cnt_kill_boss),
                                  "cnt_castle_attack",
                                  DefenceMain::cnt_castle_attack,
                                  "cnt_defence_money",
                                  DefenceMain::cnt_defence_money,
                                  "cnt_use_skill",
                                  DefenceMain::cnt_use_skill,
                                  "cnt_fun3_unit1",
                                  count(&DMBase::cnt_fun3_unit1),
                                  "cnt_fun3_unit2",
                                  count(&DMBase::cnt_fun3_unit2),
                                  "cnt_fun3_unit3",
                                  count(&DMBase::cnt_fun3_unit3),
                                  "quest",
                                  Quest2Data::makeReqQuest2New(waveEndQuests()) }),
                &InfiniteLogic::infiniteEndLoaded, kForeground);
  GameView::addLoading();
}

void InfiniteLogic::infiniteEndLoaded(Response& res) {
  constexpr const char* kAction = "infinite/doInfiniteEnd";
  // This request bypasses send and uses the battle's own error check, so the overlay is removed
  // here and not by answered.
  GameView::removeLoading();
  if (GameData::chkErrorMsgDefence(res)) return;
  if (res.status != Response::kAnswered || !res.data) {
    Log::w(std::string(kAction) + " failed (" + std::to_string(res.status) + ")");
    return;
  }
  // The outcome is the battle's own result, not something read from the answer.
  const bool won = DefenceMain::result == DefenceMain::DefenceResult::Win;
  auto items = res.data->getList<RewardItem>("reward_item_list");
  if (!items) {
    // Nothing is stored; the result screen still opens, empty, so its
    // buttons lead out of the battle.
    Log::e(std::string(kAction) + " answered without \"reward_item_list\"; nothing stored");
    PopupDefenceOver::InitGameOver();
    if (won)
      PopupDefenceOver::setInfiniteReward({}, false, 0);
    else
      PopupDefenceOver::setInfiniteLoseReward({});
    PopupDefenceOver::showGameOver(static_cast<int>(DefenceMain::result));
    return;
  }
  // The parts from here on are optional and stored independently; a missing one leaves its store
  // as it was.
  if (auto g = part<Guild>(res, "guild")) GuildData::setGuild(std::move(g));
  if (auto g = part<PlayerGuild>(res, "player_guild")) GuildData::setPlayerGuild(std::move(g));
  takePlayer(res);
  takeState(res);
  if (auto clear = part<Infinite>(res, "infinite")) InfiniteData::SetInfinite(std::move(clear));
  takeCurrentPeriod(res);
  if (auto f = part<Funevent2>(res, "funevent2")) Funevent2Data::setFunevent2(std::move(f));
  if (auto f = part<Funevent3>(res, "funevent3")) FuneventData::setFunevent3(std::move(f));

  bool newName = false;
  // Runs before the answer goes to RewardManager, so the new-name test counts the equipment held
  // up to this point.
  const auto rewards = waveRewards(*res.data, won, newName);
  if (won) {
    // The next floor is offered only if its row exists: after floor 12 this is 13 when row 13 is
    // known, otherwise 0.
    const int next = InfiniteData::getInfiniteInfoModel(selectFloor + 1) ? selectFloor + 1 : 0;
    PopupDefenceOver::InitGameOver();
    PopupDefenceOver::setInfiniteReward(rewards, newName, next);
  } else {
    PopupDefenceOver::setInfiniteLoseReward(rewards);
  }
  RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  Quest2Data::checkReachQuest2List();
  PopupDefenceOver::showGameOver(static_cast<int>(DefenceMain::result));
  if (auto quests = res.data->getList<Quest2>("quest2_list")) {
    // The reach check is repeated after storing, because the earlier one ran on the old quest
    // list.
    Quest2Data::setQuest2List(*quests, 0);
    Quest2Data::checkReachQuest2List();
  }
}

std::vector<BeanPtr> InfiniteLogic::waveRewards(const ResponseData& data, bool won,
                                                bool& newEquipName) {
  std::vector<BeanPtr> rewards;
  newEquipName = false;
  // Equipment counts only for a win; after a loss equip_list is ignored even if the answer holds
  // one.
  if (won) {
    if (auto equips = data.getList<Equip>("equip_list")) {
      for (const auto& equip : *equips) {
        if (!equip) continue;
        rewards.push_back(equip->getRewardItem());
        const auto model = equip->model();
        // One unowned name is enough, and later pieces never set the flag back to false. A piece
        // without a model still gives its reward but cannot raise the flag.
        if (model && EquipData::getSameNameEquipCount(model->GetName()) == 0) newEquipName = true;
      }
    }
  }
  if (auto items = data.getList<RewardItem>("reward_item_list"))
    for (auto& item : *items) rewards.push_back(std::move(item));
  return rewards;
}

// --- Run exit ---

void InfiniteLogic::doInfiniteExit(int getReward, int numWave) {
  // Set before sending, since the answer handler no longer knows the arguments. It stays set after
  // a failed exit, so a repeated exit keeps the choice.
  if (getReward > 0) all_wave_clear = true;
  send("infinite/doExit",
       Comm::makeParam({ "getReward", getReward, "numWave", numWave, "inf_seq", selectFloor }),
       &InfiniteLogic::InfiniteExitLoaded, &dropped);
}

// Marks the run as lost but still asks for the rewards. It does not set all_wave_clear, unlike
// doInfiniteExit with a positive getReward.
void InfiniteLogic::doInfiniteExitLose(int numWave) {
  send("infinite/doExit",
       Comm::makeParam({ "isLose", 1, "getReward", 1, "numWave", numWave, "inf_seq", selectFloor }),
       &InfiniteLogic::InfiniteExitLoaded, &dropped);
}

void InfiniteLogic::InfiniteExitLoaded(Response& res) {
  constexpr const char* kAction = "infinite/doExit";
  // A failed exit stores nothing and keeps the scene: the result
  // buttons send it again.
  if (!takeStateAnswer(res, kAction)) return;
  takeMaterials(res);
  RewardManager::procRewardManager(res.data, RewardManager::kNormal);
  // A win needs both a rewarded exit and the last wave reached: leaving at wave 3 of 5 is reported
  // as lost even when the rewards are taken.
  if (all_wave_clear && WaveLogic::getCurWave() >= WaveLogic::getMaxWave())
    FirebaseAnalytics::infiniteWin(selectFloor);
  else
    FirebaseAnalytics::infiniteLose(selectFloor);
  // Cleared after the report so that the next run's exit does not inherit it.
  all_wave_clear = false;
  if (DefenceStage::isAutoRepeat) {
    // The wave state is reset before the new start, because InfiniteStarted reads the current wave
    // to decide on the boss. loseRepeat then makes sceneChange reload the battle, and the return
    // keeps the scene from leaving for the infinite page.
    WaveLogic::init();
    loseRepeat = true;
    reqInfiniteStart(true);
    return;
  }
  SceneControl::InfiniteSceneEnterPage = true;
  SceneControl::defenceToInfinite();
}

// --- Instant clear ---

void InfiniteLogic::doInstant(int count) {
  // Stored before sending, so the popup's floor is the one asked for even if selectFloor changes
  // before the answer.
  setInfInfoModel(InfiniteData::getInfiniteInfoModel(selectFloor));
  send("infinite/doInfiniteInstant", Comm::makeParam({ "inf_seq", selectFloor, "count", count }),
       &InfiniteLogic::doInstantLoaded, &dropped);
}

void InfiniteLogic::doInstantLoaded(Response& res) {
  constexpr const char* kAction = "infinite/doInfiniteInstant";
  if (!takeStateAnswer(res, kAction)) return;
  takeMaterials(res);
  RewardManager::procRewardManager(res.data, RewardManager::kInfiniteInstantClear);
  // This callback is not passed to doInstant; whoever opens the popup has to set it beforehand.
  run(callbackEnterInfPopup);
}

// --- Buff set ---

void InfiniteLogic::refreshBufGroup(Action callback) {
  // Each kind of request has one callback slot. A second call before the first answer replaces the
  // callback, and both answers then run the newer one. It is also kept after running, until
  // replaced or reset.
  refreshBufGroupCallback = std::move(callback);
  send("infinite/doRefreshBufGroup", std::string(), &InfiniteLogic::loadedRefreshBufGroup,
       &dropped);
}

void InfiniteLogic::loadedRefreshBufGroup(Response& res) {
  constexpr const char* kAction = "infinite/doRefreshBufGroup";
  if (!takeStateAnswer(res, kAction)) return;
  takeFunevent(res);
  run(refreshBufGroupCallback);
}

void InfiniteLogic::reqBuf3Unlock(Action callback) {
  callbackUnlock = std::move(callback);
  send("infinite/doUnlock", std::string(), &InfiniteLogic::Buf3Unlocked, &dropped);
}

void InfiniteLogic::Buf3Unlocked(Response& res) {
  constexpr const char* kAction = "infinite/doUnlock";
  // On failure the callback is not run, so a caller must not rely on it to end a waiting state.
  if (!takeStateAnswer(res, kAction)) return;
  takeFunevent(res);
  run(callbackUnlock);
}

// --- Rankings ---

void InfiniteLogic::doGetRankReward(int type, const std::string& infkey, Action callback) {
  callbackRankReward = std::move(callback);
  send("infinite/doGetRankReward", Comm::makeParam({ "type", type, "inf_key", infkey }),
       &InfiniteLogic::doGetRankRewardLoaded, &dropped);
}

void InfiniteLogic::doGetRankRewardLoaded(Response& res) {
  constexpr const char* kAction = "infinite/doGetRankReward";
  if (!answered(res, kAction)) return;
  auto player = needed<Player>(res, "player", kAction);
  if (!player) return;
  takePreviousPeriod(res);
  // The old player has to be read before the new one is stored, as the gain is the difference: 40
  // whetstones before and 55 in the answer show 15. Without a stored player the full amounts are
  // shown.
  const auto before = PlayerData::get();
  const int whetstone = player->whetstone - (before ? before->whetstone : 0);
  const int silver = player->silver - (before ? before->silver : 0);
  GameView::showItemEffectList({ std::make_shared<RewardItem>("WhetStone", 0, whetstone),
                                 std::make_shared<RewardItem>("Silver", 0, silver) });
  PlayerData::set(std::move(player), false);
  run(callbackRankReward);
}

void InfiniteLogic::reqInfiniteJoin() {
  send("infinite/doJoin", std::string(), &InfiniteLogic::InfiniteJoined, &dropped);
}

void InfiniteLogic::InfiniteJoined(Response& res) {
  constexpr const char* kAction = "infinite/doJoin";
  // Nothing follows the storing: a join has no callback to run.
  if (!takeStateAnswer(res, kAction)) return;
}

void InfiniteLogic::doInfiniteMain(Action callback) {
  callbackMain = std::move(callback);
  send("infinite/doInfinitemain", std::string(), &InfiniteLogic::InfiniteMainLoaded, &dropped);
}

void InfiniteLogic::InfiniteMainLoaded(Response& res) {
  constexpr const char* kAction = "infinite/doInfinitemain";
  if (!answered(res, kAction)) return;
  // Checked before anything is stored, so an answer without the ranking leaves the period records
  // untouched as well.
  auto ranks = res.data->getList<RankItem>("rank_item_list");
  if (!ranks) {
    Log::e(std::string(kAction) + " answered without \"rank_item_list\"; nothing stored");
    return;
  }
  takeCurrentPeriod(res);
  InfiniteData::setPlayerInfiniteRanking(*ranks);
  run(callbackMain);
}

void InfiniteLogic::doGetPointReward(int rewardID, Action callback) {
  callbackPoint = std::move(callback);
  send("infinite/doGetPointReward", Comm::makeParam({ "con_id", rewardID }),
       &InfiniteLogic::GetPointRewarded, &dropped);
}

void InfiniteLogic::GetPointRewarded(Response& res) {
  constexpr const char* kAction = "infinite/doGetPointReward";
  if (!answered(res, kAction)) return;
  if (auto e = part<InfiniteGuildWeek>(res, "inf_guild_week"))
    InfiniteData::setInfiniteGuildWeek(std::move(e));
  if (auto e = part<InfinitePlayerWeek>(res, "inf_player_week"))
    InfiniteData::setInfinitePlayerWeek(std::move(e));
  takePlayer(res);
  // Read after the new week is stored, so point_reward is the updated step. The amount shown comes
  // from that step's row, not from a difference between players.
  const auto& week = InfiniteData::infinitePlayerWeek;
  const auto step = week ? InfiniteData::getInfinitePointRewardModel(week->point_reward) : nullptr;
  if (step)
    GameView::showItemEffect(std::make_shared<RewardItem>("WhetStone", 0, step->reward_point));
  else
    Log::w(std::string(kAction) + ": no point reward step " +
           std::to_string(week ? week->point_reward : 0) + "; no effect shown");
  // Runs even when no step was found, since the claim itself was answered and only the effect is
  // left out.
  run(callbackPoint);
}

// Takes no callback: callbackPrevInfo and prevInfoPopupOpen have to be set before the answer
// arrives.
void InfiniteLogic::doPrevInfo() {
  send("infinite/doPrevInfo", std::string(), &InfiniteLogic::PrevInfoLoaded, &dropped);
}

void InfiniteLogic::PrevInfoLoaded(Response& res) {
  if (!answered(res, "infinite/doPrevInfo")) return;
  takePreviousPeriod(res);
  // The popup receives its own copy of the callback, and the callback is also run directly below,
  // so it must tolerate being called more than once.
  if (prevInfoPopupOpen)
    GameView::loadPopupSimple("rank_reward", GameView::Args { GameView::Action(callbackPrevInfo) });
  run(callbackPrevInfo);
}

// Puts each static member back to its initial value, floor 1 included. A new static needs a line
// here, or its value carries over past the reset.
void InfiniteLogic::reset() {
  callbackUnlock = nullptr;
  callbackMain = nullptr;
  callbackPoint = nullptr;
  callbackRankReward = nullptr;
  callbackPrevInfo = nullptr;
  selectFloor = 1;
  goNextFloor = false;
  prevInfoPopupOpen = false;
  loseRepeat = false;
  all_wave_clear = false;
  refreshBufGroupCallback = nullptr;
  currInfInfoModel.reset();
  callbackEnterInfPopup = nullptr;
}
