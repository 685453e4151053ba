#include "testing/SampleWorldTower.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

constexpr long long kDay = 24 * 60 * 60;
constexpr int kStatusNone = 0;
constexpr int kStatusIn = 2;
constexpr int kStatusWin = 4;
constexpr int kJoinKeys = 1;

std::optional<int> param(const StandInRequest& r, const char* name) {
  const auto v = r.param(name);
  if (!v || v->empty() || v->size() > 9) return std::nullopt;
  try {
    std::size_t used = 0;
    const int n = std::stoi(*v, &used);
    return used == v->size() ? std::optional(n) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The battle money the end reports: a decimal number, cut to a whole one.
std::optional<int> moneyParam(const StandInRequest& r) {
  const auto v = r.param("money");
  if (!v || v->empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const double money = std::stod(*v, &used);
    if (used != v->size() || money < 0 || money > 1e9) return std::nullopt;
    return static_cast<int>(money);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void SampleTower::install(StandInServer& server, std::function<std::string()> player,
                          std::function<long long()> now, std::function<std::string()> deckCards) {
  m_player = std::move(player);
  m_deckCards = std::move(deckCards);
  {
    std::lock_guard lock(m_mutex);
    m_state.init_at = now() + kDay;
  }
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      const std::string body = f(r);
      return std::optional(StandInAnswer::xml(body.empty() ? refusalXml() : body));
    });
  };
  rule("tower/doTowerJoinNew", [this](const StandInRequest& r) { return join(r); });
  rule("tower/doTowerStart", [this](const StandInRequest& r) { return start(r); });
  rule("tower/doTowerEnd", [this](const StandInRequest& r) { return end(r); });
  rule("tower/doTowerInit", [this](const StandInRequest&) { return giveUp(); });
  rule("player/PlayerTowerInfo", [this](const StandInRequest&) { return info(); });
}

std::string SampleTower::userDataParts() const {
  std::lock_guard lock(m_mutex);
  return towerXml() + bossesXml();
}

std::string SampleTower::dailyQuest() const {
  std::lock_guard lock(m_mutex);
  const int count = std::min(m_floorsCleared, kQuestFloors);
  return "<quest2><group_id>3</group_id><type>daily</type><idx>4</idx>" +
         tagXml("state", count >= kQuestFloors ? 2 : 1) + tagXml("count", count) +
         "<name></name><detail></detail><reward>s0*100</reward><silver>50</silver><exp>10</exp>"
         "<cond>do_tower</cond><cond_type>count</cond_type><end_type></end_type>"
         "<value1>0</value1><value2>0</value2>" +
         tagXml("max_count", kQuestFloors) +
         "<group_req>0</group_req><group_reward>s0*500,c0*5,s0*1000</group_reward>"
         "<group_count>0</group_count>" +
         tagXml("qcode", kTowerQuest) +
         "<script1>0</script1><script2>0</script2><counting>0</counting><end_at>0</end_at>"
         "</quest2>";
}

SampleTower::State SampleTower::state() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

std::string SampleTower::join(const StandInRequest& r) {
  const auto level = param(r, "lastEnhance");
  const auto initSeq = r.param("initSeq");
  if (!level || *level < 1 || *level > kLevels || (initSeq != "True" && initSeq != "False"))
    return {};
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  if (m_state.status == kStatusIn || m_state.key_point < kJoinKeys) return {};
  m_state.status = kStatusIn;
  m_state.last_enhance = *level;
  m_state.key_point -= kJoinKeys;
  m_state.cur_seq = 0;
  m_state.money = kStartMoney;
  m_battleKey.clear();
  return answerXml(player + towerXml() + bossesXml());
}

std::string SampleTower::start(const StandInRequest& r) {
  const auto seq = param(r, "tower_seq");
  const std::string player = m_player();
  const std::string cards = m_deckCards();
  std::lock_guard lock(m_mutex);
  if (m_state.status != kStatusIn || !seq || *seq != m_state.cur_seq + 1 || *seq > kFloors)
    return {};
  m_battleKey = "t-" + std::to_string(*seq);
  return answerXml("<defenceCrypt><type>4</type><key>" + m_battleKey + "</key></defenceCrypt>" +
                   towerXml() + cards + player);
}

std::string SampleTower::end(const StandInRequest& r) {
  const auto seq = param(r, "tower_seq");
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  if (m_state.status != kStatusIn || m_battleKey.empty() || !seq || *seq != m_state.cur_seq + 1 ||
      param(r, "result") != 1 || r.param("last_key") != m_battleKey)
    return {};
  // The castle's money at the end is what the next floor starts with.
  const auto money = moneyParam(r);
  if (!money) return {};
  m_battleKey.clear();
  m_state.money = *money;
  m_state.cur_seq = *seq;
  m_state.last_seq = std::max(m_state.last_seq, *seq);
  ++m_floorsCleared;
  if (*seq == kFloors) {
    m_state.status = kStatusWin;
    m_state.clear = std::max(m_state.clear, m_state.last_enhance);
  }
  return answerXml(towerXml() + "<reward_item_list></reward_item_list>" + player);
}

std::string SampleTower::giveUp() {
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  m_state.status = kStatusNone;
  m_state.cur_seq = 0;
  m_state.money = 0;
  m_battleKey.clear();
  return answerXml(towerXml() + player);
}

std::string SampleTower::info() {
  std::lock_guard lock(m_mutex);
  return answerXml(towerXml());
}

std::string SampleTower::towerXml() const {
  const State& s = m_state;
  return "<player_tower>" + tagXml("status", s.status) + tagXml("last_seq", s.last_seq) +
         tagXml("cur_seq", s.cur_seq) + tagXml("key_point", s.key_point) +
         tagXml("money", s.money) + tagXml("init_at", s.init_at) + tagXml("clear", s.clear) +
         tagXml("last_enhance", s.last_enhance) + "</player_tower>";
}

std::string SampleTower::bossesXml() const {
  return "<player_tower_boss_list><player_tower_boss><tower_boss_id>1</tower_boss_id>"
         "<puzzle_data>10100000</puzzle_data>" +
         tagXml("floor", kBossFloor) +
         "<rewarded>0</rewarded></player_tower_boss></player_tower_boss_list>";
}

}  // namespace testkit
