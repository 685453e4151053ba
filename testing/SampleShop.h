#pragma once
// The sample world's item shop and costume boutique: the five actions
// "shop/ShopList", "shop/doBuy", "shop/doRefresh", "player/doCostumeBuy"
// and "player/doCostumeEquip" answered from a small in-memory state. Shops
// 1 to 5 (5 of type "material"), one grade-up item shop and one "event"
// shop hold standing and unlimited goods; a purchase takes one from the
// stock, is paid by its goods row's price (silver or dia, from the world's
// player), adds shop experience and raises the level at its next step. A
// costume is bought once and only for a character the player holds; the
// worn costume is kept per card. Bad requests are refused (code 3). The
// state is guarded; the server's threads and the test's read it.

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testkit {

class StandInServer;
struct StandInRequest;

class SampleShop {
public:
  struct Item {
    int idx { 0 };
    int shop_item_id { 0 };
    int count { 0 };
    int is_permanent { 0 };
    int is_unlimited { 0 };
    int maxcount { 0 };
    std::string name, reward, cost;
  };
  struct Shop {
    int id { 0 };
    int idx { 0 };
    std::string name, type;
    int level { 1 };
    int exp { 0 };
    int prev_exp { 0 };
    int next_exp { 100 };
    int buy_count { 0 };
    // The server constant whose text its detail button shows; empty: none.
    std::string detail_link;
    std::vector<Item> items;
  };

  SampleShop();
  // Takes a price of a reward-text kind and amount from the world's player:
  // the refusal's text key when it has too little, else null.
  using Pay = std::function<const char*(char kind, long long amount)>;
  // Grants a card into the world's cards: its record after.
  using Grant = std::function<std::string(int cardId)>;
  // `player`: the current "player" record; `card`: a held card's record
  // (empty when the player does not hold it).
  void install(StandInServer& server, std::function<std::string()> player,
               std::function<std::string(int cardId)> card, Pay pay, Grant grant);

  Shop shop(int id) const;
  std::set<int> ownedCostumes() const;
  // The costume a card wears (0: none).
  int worn(int cardId) const;
  // The user data with what the boutique sold and dressed: each costume
  // bought in the player's costume list, each card's worn costume on its
  // record. Takes the shop's lock only.
  std::string patchUserData(std::string xml) const;
  // The costumes owned and worn (card id to costume), as kept with the
  // player; called after each change, outside the lock.
  std::function<void(const std::set<int>& owned, const std::map<int, int>& worn)> onCostumes;
  // Puts kept costumes back: false (nothing changed) for a costume of no
  // sale line or worn by another character or not owned.
  bool restoreCostumes(const std::set<int>& owned, const std::map<int, int>& worn);

private:
  std::string list() const;
  std::string buy(const StandInRequest& r);
  std::string refresh(const StandInRequest& r);
  std::string costumeBuy(const StandInRequest& r);
  std::string costumeEquip(const StandInRequest& r);
  static std::string shopXml(const Shop& shop, bool withItems);

  mutable std::mutex m_mutex;
  std::map<int, Shop> m_shops;
  std::set<int> m_owned;
  std::map<int, int> m_worn;
  std::function<std::string()> m_player;
  std::function<std::string(int)> m_card;
  Pay m_pay;
  Grant m_grant;
};

}  // namespace testkit
