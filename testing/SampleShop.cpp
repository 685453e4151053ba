/*
 * Keeps a small set of shops and costumes in memory and answers the shop and costume actions from
 * it. install stores the callbacks and routes each action to a handler, which checks the request,
 * takes payment, changes the state and then builds the answer from the state after the change.
 * Shops live in m_shops, while m_owned and m_worn hold the costumes and also feed patchUserData.
 * m_mutex guards these. install sets the callbacks without the lock, so it has to come before the
 * first request.
 */
#include "testing/SampleShop.h"

#include <exception>

#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

// An absent or unreadable parameter becomes 0. For "cnt" that leads to a refusal, but for
// "costume" in costumeEquip it means taking the costume off.
int paramInt(const StandInRequest& r, const char* name) {
  const auto v = r.param(name);
  try {
    return v ? std::stoi(*v) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// The value goes in as it stands, with no escaping, so it must not contain markup characters.
std::string text(const char* name, const std::string& value) {
  return std::string("<") + name + ">" + value + "</" + name + ">";
}

SampleShop::Item item(int idx, int id, int count, const std::string& reward,
                      const std::string& cost, int permanent = 0, int unlimited = 0) {
  SampleShop::Item i;
  i.idx = idx;
  i.shop_item_id = id;
  i.count = count;
  i.is_permanent = permanent;
  i.is_unlimited = unlimited;
  // Remembers the full stock that refresh gives back: item 101 starts with count 3 and so has
  // maxcount 3. For other items it stays 0.
  i.maxcount = permanent ? count : 0;
  i.name = "Goods " + std::to_string(id);
  i.reward = reward;
  i.cost = cost;
  return i;
}

// The costume sale lines: id, costume, its character.
struct Line {
  // Requests to buy name the line by id, while equipping and restoring look it up by cosId; charId
  // is the one card that may wear the costume.
  int id, cosId, charId;
};
constexpr Line kLines[] = { { 1, 1, 1001 }, { 2, 2, 1001 }, { 3, 3, 1002 } };

}  // namespace

SampleShop::SampleShop() {
  const auto add = [this](int id, int idx, const char* name, const char* type,
                          std::vector<Item> items) {
    Shop s;
    s.id = id;
    s.idx = idx;
    s.name = name;
    s.type = type;
    s.level = 1;
    // With 90 of 100 points, a single purchase (20 points) already raises a shop to level 2.
    s.exp = 90;
    s.next_exp = 100;
    s.items = std::move(items);
    m_shops[id] = std::move(s);
  };
  add(1, 1, "Silver", "silver",
      { item(1, 101, 3, "c1001*1", "s0*100", 1), item(2, 102, 0, "s0*500", "g0*5", 0, 1),
        item(3, 103, 1, "c2001*1", "s0*300") });
  add(2, 2, "Dia", "cash", { item(1, 201, 5, "a0*10", "g0*20", 1) });
  add(3, 3, "Pieces", "gradeUpArmyItem",
      { item(1, 301, 0, "B1001*1", "G0*5", 0, 1), item(2, 302, 0, "B1002*1", "G0*5", 0, 1) });
  add(4, 4, "Event", "event", { item(1, 401, 0, "s0*50", "j0*10", 0, 1) });
  add(5, 5, "Material", "material", { item(1, 501, 2, "o0*5", "s0*200") });
  // The silver shop's detail button shows what its goods are.
  m_shops[1].detail_link = "ValueShopDetailSilver";
  // Costume 2 is owned from the start, so buying it is refused as claimed.
  m_owned.insert(2);
}

void SampleShop::install(StandInServer& server, std::function<std::string()> player,
                         std::function<std::string(int cardId)> card, Pay pay, Grant grant) {
  m_player = std::move(player);
  m_card = std::move(card);
  m_pay = std::move(pay);
  m_grant = std::move(grant);
  // The handlers keep `this`, so the object must outlive the server's use of them.
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      return std::optional<StandInAnswer>(StandInAnswer::xml(f(r)));
    });
  };
  rule("shop/ShopList", [this](const StandInRequest&) { return list(); });
  rule("shop/doBuy", [this](const StandInRequest& r) { return buy(r); });
  rule("shop/doRefresh", [this](const StandInRequest& r) { return refresh(r); });
  rule("player/doCostumeBuy", [this](const StandInRequest& r) { return costumeBuy(r); });
  rule("player/doCostumeEquip", [this](const StandInRequest& r) { return costumeEquip(r); });
}

SampleShop::Shop SampleShop::shop(int id) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_shops.find(id);
  // An unknown id gives a default Shop; a known one gives a copy, which later purchases do not
  // change.
  return it == m_shops.end() ? Shop {} : it->second;
}

std::set<int> SampleShop::ownedCostumes() const {
  std::lock_guard lock(m_mutex);
  return m_owned;
}

int SampleShop::worn(int cardId) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_worn.find(cardId);
  return it == m_worn.end() ? 0 : it->second;
}

// Copies the costume state under the lock and edits the text after releasing it. Costumes the text
// already lists are not added twice, and a card or list that cannot be found is left alone.
std::string SampleShop::patchUserData(std::string xml) const {
  std::set<int> owned;
  std::map<int, int> worn;
  {
    std::lock_guard lock(m_mutex);
    owned = m_owned;
    worn = m_worn;
  }
  std::string bought;
  for (const int cosId : owned)
    if (xml.find(tagXml("cos_id", cosId)) == std::string::npos)
      bought +=
          "<player_costume>" + tagXml("cos_id", cosId) + tagXml("count", 1) + "</player_costume>";
  if (const auto end = xml.find("</player_costume_list>"); end != std::string::npos)
    xml.insert(end, bought);
  for (const auto& [cardId, cosId] : worn) {
    const auto at = xml.find("<card>" + tagXml("card_id", cardId));
    // The end is the start of "</card>", so the cut-out text lacks the closing tag and the new
    // costume element can simply be appended. A failed search is passed on as npos and skips the
    // card.
    const auto end = at == std::string::npos ? at : xml.find("</card>", at);
    if (end == std::string::npos) continue;
    std::string card = xml.substr(at, end - at);
    const auto old = card.find("<costume>");
    const auto close = old == std::string::npos ? old : card.find("</costume>", old);
    // 10 is the length of "</costume>". The old element has to go first, or the card would carry
    // two.
    if (close != std::string::npos) card.erase(old, close + 10 - old);
    xml.replace(at, end - at, card + tagXml("costume", cosId));
  }
  return xml;
}

// Touches just the shop it is given; a caller passing one from m_shops must hold the lock.
std::string SampleShop::shopXml(const Shop& s, bool withItems) {
  std::string out = "<shop>" + tagXml("id", s.id) + tagXml("idx", s.idx) + text("name", s.name) +
                    text("type", s.type) + tagXml("level", s.level) + tagXml("exp", s.exp) +
                    tagXml("prev_exp", s.prev_exp) + tagXml("next_exp", s.next_exp) +
                    tagXml("refresh_at", 0) +
                    text("new_item", "Goods of level " + std::to_string(s.level + 1)) +
                    tagXml("buy_count", s.buy_count);
  if (!s.detail_link.empty()) out += text("detail_link", s.detail_link);
  if (withItems) {
    out += "<item_list>";
    for (const Item& i : s.items)
      out += "<item>" + tagXml("shop_item_id", i.shop_item_id) + tagXml("idx", i.idx) +
             tagXml("count", i.count) + tagXml("is_permanent", i.is_permanent) +
             text("name", i.name) + text("reward", i.reward) + text("cost", i.cost) +
             tagXml("maxcount", i.maxcount) + tagXml("is_unlimited", i.is_unlimited) + "</item>";
    out += "</item_list>";
  }
  return out + "</shop>";
}

std::string SampleShop::list() const {
  std::lock_guard lock(m_mutex);
  std::string out = "<shop_list>";
  for (const auto& [id, s] : m_shops) out += shopXml(s, true);
  return answerXml(out + "</shop_list>");
}

// Runs under the lock throughout, callbacks included, so pay and grant must not call this object's
// locking methods. Payment comes after all checks and before any change, so a refusal leaves stock
// and experience as they were.
std::string SampleShop::buy(const StandInRequest& r) {
  std::lock_guard lock(m_mutex);
  const auto it = m_shops.find(paramInt(r, "shop_id"));
  if (it == m_shops.end()) return refusalXml();
  Shop& s = it->second;
  Item* bought = nullptr;
  for (Item& i : s.items)
    if (i.idx == paramInt(r, "idx") && i.shop_item_id == paramInt(r, "shop_item_id")) bought = &i;
  const int cnt = paramInt(r, "cnt");
  // The limit of 999 also keeps the total price and the experience gain small. Stock matters just
  // for items that are not unlimited.
  if (!bought || cnt < 1 || cnt > 999 || (bought->is_unlimited < 1 && bought->count < cnt))
    return refusalXml();
  // The price "s0*100": its kind and amount, for each one bought.
  const std::string& cost = bought->cost;
  const auto star = cost.find('*');
  long long price = 0;
  try {
    price = star == std::string::npos ? 0 : std::stoll(cost.substr(star + 1));
  } catch (const std::exception&) {
    price = 0;
  }
  if (cost.empty() || price < 0) return refusalXml();
  // For "s0*100" and a count of 2 this asks for kind 's' and amount 200. The empty cost was
  // refused above, so there is a first character to read.
  if (const char* lack = m_pay ? m_pay(cost[0], price * cnt) : nullptr) return refusalXml(lack);
  if (bought->is_unlimited < 1) bought->count -= cnt;
  s.exp += 20 * cnt;
  // One purchase may pass several levels. Ten items take 90 points to 290: next_exp moves from 100
  // to 200 to 300, and the shop ends at level 3 with prev_exp 200.
  while (s.next_exp > 0 && s.exp >= s.next_exp) {
    ++s.level;
    s.prev_exp = s.next_exp;
    s.next_exp += 100;
  }
  Shop single = s;
  // Copied after the stock was reduced, so the answer shows what is left.
  single.items = { *bought };
  std::string body = m_player() + shopXml(single, false);
  std::string itemXml = shopXml(single, true);
  // The answer carries the item directly, outside a list, so it is cut out of a shop written with
  // items. Searching for "<item>" does not hit "<item_list>", as the character after "item"
  // differs.
  const auto from = itemXml.find("<item>");
  const auto to = itemXml.find("</item_list>");
  body += itemXml.substr(from, to - from);
  if (bought->reward.rfind('c', 0) == 0) {
    // Takes the digits between the letter and the star: "c1001*1" gives 1001. Rewards with another
    // first letter add no card list.
    const int cardId = std::stoi(bought->reward.substr(1, bought->reward.find('*') - 1));
    // The card joins the world's cards (a copy more of one held).
    std::string granted;
    // Grants one copy per item bought and keeps the last record, which stands for the card after
    // all of them.
    for (int i = 0; i < cnt && m_grant; ++i) granted = m_grant(cardId);
    body += "<card_list>" + granted + "</card_list>";
  }
  return answerXml(body);
}

std::string SampleShop::refresh(const StandInRequest& r) {
  std::lock_guard lock(m_mutex);
  const auto it = m_shops.find(paramInt(r, "shop_id"));
  if (it == m_shops.end()) return refusalXml();
  ++it->second.buy_count;
  for (Item& i : it->second.items)
    if (i.is_unlimited < 1) i.count = i.is_permanent ? i.maxcount : 1;
  return answerXml(m_player() + shopXml(it->second, true));
}

// A costume is paid by its sale row's price ("s0*300": 300 silver).
std::string SampleShop::costumeBuy(const StandInRequest& r) {
  const int id = paramInt(r, "idx");
  const Line* sold = nullptr;
  for (const Line& line : kLines)
    if (line.id == id) sold = &line;
  if (!sold || m_card(sold->charId).empty()) return refusalXml();
  const std::string price =
      xml::tagValue(xml::masterRow("costume", "costumeShopModel", "id", id), "cos_price");
  const auto star = price.find('*');
  // The shortest price accepted has three characters, including a star; the first character is the
  // kind and the text after the star the amount.
  if (price.size() < 3 || star == std::string::npos) return refusalXml();
  const int amount = xml::number(price.substr(star + 1));
  {
    std::lock_guard lock(m_mutex);
    if (m_owned.count(sold->cosId)) return refusalXml(refused::kClaimed);
  }
  if (const char* lack = m_pay(price[0], amount)) return refusalXml(lack);
  std::set<int> owned;
  std::map<int, int> worn;
  {
    std::lock_guard lock(m_mutex);
    m_owned.insert(sold->cosId);
    owned = m_owned;
    worn = m_worn;
  }
  if (onCostumes) onCostumes(owned, worn);
  return answerXml(m_player() + "<player_costume_list><player_costume>" +
                   tagXml("cos_id", sold->cosId) + tagXml("count", 1) +
                   "</player_costume></player_costume_list>");
}

// Checks everything before taking the lock and assigning, so a refused state changes nothing. Each
// owned costume must be on sale, and a worn one must be owned and belong to that card: card 1002
// may wear 3, card 1001 may not. Does not fire onCostumes.
bool SampleShop::restoreCostumes(const std::set<int>& owned, const std::map<int, int>& worn) {
  const auto sold = [](int cosId) {
    for (const Line& line : kLines)
      if (line.cosId == cosId) return &line;
    // The cast gives both returns the same type, which the lambda's deduced return type requires.
    return static_cast<const Line*>(nullptr);
  };
  for (int cosId : owned)
    if (!sold(cosId)) return false;
  // The first loop has shown that each owned costume has a line, so once ownership holds here the
  // lookup cannot yield null. 0 stands for no costume.
  for (const auto& [cardId, cosId] : worn)
    if (cosId != 0 && (!owned.count(cosId) || sold(cosId)->charId != cardId)) return false;
  std::lock_guard lock(m_mutex);
  m_owned = owned;
  m_worn = worn;
  return true;
}

std::string SampleShop::costumeEquip(const StandInRequest& r) {
  // A unique_lock, because the lock has to be let go around onCostumes; the handler can then call
  // this object's methods.
  std::unique_lock lock(m_mutex);
  const int cardId = paramInt(r, "card");
  const int cosId = paramInt(r, "costume");
  std::string card = m_card(cardId);
  if (card.empty()) return refusalXml();
  // 0 takes the costume off and needs no ownership.
  if (cosId != 0) {
    bool fits = false;
    for (const Line& line : kLines) fits = fits || (line.cosId == cosId && line.charId == cardId);
    if (!fits || !m_owned.count(cosId)) return refusalXml();
  }
  // 0 is stored too, not erased, so patchUserData overwrites a costume that the user data shows on
  // this card.
  m_worn[cardId] = cosId;
  if (onCostumes) {
    const std::set<int> owned = m_owned;
    const std::map<int, int> worn = m_worn;
    lock.unlock();
    onCostumes(owned, worn);
    lock.lock();
  }
  // The record was fetched before the change, so its old costume element is replaced in the text
  // here.
  const auto at = card.find("<costume>");
  if (at != std::string::npos) {
    const auto end = card.find("</costume>", at);
    card.erase(at, end + 10 - at);
  }
  // 7 is the length of "</card>", so the element lands just inside the closing tag; the record
  // must end with exactly that.
  card.insert(card.size() - 7, tagXml("costume", cosId));
  return answerXml(m_player() + card);
}

}  // namespace testkit
