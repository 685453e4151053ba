#pragma once
// The sample world's gacha: the four "gacha/..." actions answered from the
// fixture table "gacha" and a small in-memory state that starts as the user
// data's gacha record and mileage. A draw is paid by its row (its free draw
// while one is left, else the row's price in dia, silver or gacha points)
// and a card row's draws count toward the card mileage; the cards drawn
// join the world's cards. A draw picks its cards from a seeded
// source, so a world draws the same cards in the same order each run; a
// card the player already holds comes with its duplicate reward ("Card").
// A row the table lacks, or a claim that is not due, is refused (code 3).
// The state is guarded; the server's threads and the test's read it.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace testkit {

class StandInServer;

// One drawn card of a draw answer: its id and its reveal-position list.
struct DrawnCard {
  int card_id { 0 };
  std::string gacha;
};
// One extra reward of a draw answer.
struct DrawnReward {
  std::string type;
  int id { 0 };
  int amount { 0 };
  std::string gacha_code;
  int card_id { 0 };
};
// The XML of a draw answer's "gacha_reward_list" (empty without rewards),
// and of its "card_list" followed by that list.
std::string rewardListXml(const std::vector<DrawnReward>& rewards);
std::string drawListsXml(const std::vector<DrawnCard>& cards,
                         const std::vector<DrawnReward>& rewards = {});

class SampleGacha {
public:
  SampleGacha();
  // Takes a price from the world's player ('s' silver, 'g' dia): the
  // refusal's text key when it has too little, else null.
  using Pay = std::function<const char*(char kind, long long amount)>;
  // Grants a card into the world's cards: its record after.
  using Grant = std::function<std::string(int cardId)>;
  // Answers the actions on the server; `player` gives the current player
  // record (XML of "player").
  void install(StandInServer& server, std::function<std::string()> player, Pay pay = {},
               Grant grant = {});
  // From now on "gacha/doGacha" and "gacha/doGachaNew" refuse (code 3).
  void refuseDraws(bool on = true);
  // Set: XML the answer of each card draw carries besides (called on the
  // server's thread, after the draw).
  std::function<std::string()> alsoAnswered;

  // Catalogue ids of the draws answered, in order.
  std::vector<int> draws() const;
  int heroPoint() const;
  int nextHero() const;
  int mileagePoint(int mileageId) const;
  // Spends gacha points ("point1"): the gacha record after, or none (nothing
  // spent) when too few are held.
  std::optional<std::string> spendPoints(int amount);

private:
  std::string draw(int id);
  std::string drawReward(int id);
  std::string claimMileage(int id, int grade);
  std::string claimHero();
  std::string gachaXml() const;

  mutable std::mutex m_mutex;
  std::function<std::string()> m_player;
  Pay m_pay;
  Grant m_grant;
  std::mt19937 m_pick { 20260 };
  std::vector<int> m_draws;
  std::set<int> m_owned;
  bool m_refused { false };
  int m_point1 { 0 };
  int m_free1 { 0 };
  int m_gachaPoint { 0 };
  int m_heroPoint { 0 };
  int m_nextHero { 0 };
  std::map<int, int> m_mileage;
  std::set<std::pair<int, int>> m_mileageTaken;
};

}  // namespace testkit
