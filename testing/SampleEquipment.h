#pragma once
// The sample world's forge: the thirteen "equip/..." actions answered from
// an in-memory state that starts as the user data's pieces, materials,
// smith and production slots. The pieces' rules (slot kind, stat, the
// enhance table, decomposition and upgrades) follow the fixture table
// "equip"; an enhancement, a synthesis, an upgrade, a slot and a production
// finished at once cost what the forge's screens show, paid through `pay`.
// Both swords carry two traits; an upgrade takes each trait to the one its
// step in the table "trait" leads to, as the upgrade popup shows it.
// Answers a test sets go before these. A refused action answers a
// server error (code 3) and changes nothing. The state is guarded; the
// server's threads and the test's read it.

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace testkit {

class StandInServer;

class SampleEquipment {
public:
  struct Piece {
    int id { 0 };
    int equip_id { 0 };
    int card_id { 0 };
    int enhance { 1 };
    int exp { 0 };
    int count { 1 };
    // Its two traits (trait rows of the table "trait"), 0 for none.
    int trait { 0 };
    int trait2 { 0 };
  };

  // What the forge holds of the player, as a returning player finds it.
  struct State {
    std::map<int, Piece> pieces;
    // Card id -> worn piece per slot (weapon, armor, other), 0 for none.
    std::map<int, std::array<int, 3>> worn;
    std::map<int, int> materials;
    int smithLevel { 1 };
    std::array<int, 3> max { 1, 2, 1 };
    // Slot id -> (the end of its production, 0 when idle; pieces made).
    std::map<int, std::pair<long long, int>> produce;
    int nextId { 900 };
  };

  SampleEquipment();
  // Answers the actions on the server; `player` gives the current player
  // record and `card` a card's record as the user data holds it.
  void install(StandInServer& server, std::function<std::string()> player,
               std::function<std::string(int cardId)> card);

  // The world's clock in Unix seconds (the production times); the machine's
  // until set.
  void setClock(std::function<long long()> now) { m_now = std::move(now); }

  // Refuses the action ("equip/doEquip") from now on, or answers it again.
  void refuse(const std::string& action, bool on = true);

  // The user data's equipment parts and card equipment, as the state holds them.
  std::string patchUserData(std::string xml) const;
  std::map<int, Piece> pieces() const;
  int smithLevel() const;

  State state() const;
  // Takes a kept state in place of the fixture's; false, and nothing
  // changed, when it does not hold together (a model the table lacks, a
  // level or count out of range, a worn piece not held by that card or not
  // of that slot, a production slot the forge has no row for).
  bool restore(const State& state);
  // Fires with the new state after each action that changed it, under the
  // forge's lock (so a handler may take a lock of its own, never this one).
  std::function<void(const State&)> onChanged;
  // Takes silver ('s') or dia ('g') from the player, under the forge's
  // lock; the refusal's text key when the player lacks them, null once paid.
  // Unset, nothing is paid.
  std::function<const char*(char kind, long long amount)> pay;
  // The dia a production finishing now costs with `remain` seconds left:
  // whole minutes left, at least one, times "ValueProduceImmedateRate".
  static long long finishNowPrice(long long remain);

private:
  struct Answer;
  // With the lock held.
  State heldState() const;
  std::string answer(const std::string& action, const std::function<std::string()>& apply);
  std::string pieceXml(const Piece& p) const;
  std::string cardXml(int cardId) const;
  std::string materialsXml(const std::map<int, int>& granted) const;
  std::string produceCountXml() const;
  std::string produceXml(int id) const;

  mutable std::mutex m_mutex;
  std::map<int, Piece> m_pieces;
  // Card id -> worn piece per slot (weapon, armor, other).
  std::map<int, std::array<int, 3>> m_worn;
  std::map<int, int> m_materials;
  int m_smithLevel { 1 };
  int m_max[3] { 1, 2, 1 };
  std::map<int, std::pair<long long, int>> m_produce;
  int m_nextId { 900 };
  std::set<std::string> m_refused;
  std::function<std::string()> m_player;
  std::function<long long()> m_now;
  long long worldNow() const;
  std::function<std::string(int)> m_card;
};

}  // namespace testkit
