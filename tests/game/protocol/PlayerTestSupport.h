/*
 * Puts the player subsystem's static state on top of the request-road fixture and takes it off
 * again. resetPlayerState runs both before and after each test and ends by building the record
 * table anew. Tests feed state in through decode, setConstants and loadTexts, or start from
 * player(). They read the outgoing side back with sent and requestsTo, which go through the
 * requests the fake transport recorded.
 */
#pragma once
// What the player-state tests share: the request-road fixture with this
// subsystem's records registered instead of the road's own test records, a
// frozen clock, and helpers that decode records from XML text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Xml.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/Value.h"
#include "shell/ClientTime.h"
#include "shell/TickerMsg.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace playertest {

constexpr std::int64_t kNow = 1700000000;

inline std::string fixture(const std::string& relative) {
  auto text = engine::files::readText(std::string(CLIENT_TESTING_DIR) + "/fixtures/server/game/" +
                                      relative);
  // An unreadable file gives an empty text and no failure here, so the caller has to check the
  // decoded record.
  return text.value_or(std::string());
}

// The first record of type T in an answer text; null when there is none.
template <class T>
std::shared_ptr<T> decode(const std::string& answer) {
  auto doc = engine::xml::Document::parse(answer);
  // Broken XML and a missing record both come back as null; assert on the pointer before using it.
  if (!doc.ok()) return nullptr;
  return GameData::makeBeanFromXML<T>(doc.root());
}

inline std::string answer(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

inline void setConstants(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  std::vector<std::shared_ptr<V>> list;
  for (const auto& [k, v] : pairs) {
    auto row = std::make_shared<V>();
    row->key = k;
    row->value = v;
    list.push_back(row);
  }
  Value::setValueModel(list);
}

inline void loadTexts(const std::string& table) {
  L::procData(table);
}

class PlayerRoadTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    // The base has to run first: it resets the engine and registers its own test records, which
    // resetPlayerState then drops.
    prototest::ProtocolTest::SetUp();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::Clock::freeze(engine::Clock::fromUnixSeconds(kNow));
    ClientTime::reset();
    resetPlayerState();
  }
  void TearDown() override {
    // Runs before the base's teardown, which afterwards resets GameData again and so clears the
    // records this call has just registered.
    resetPlayerState();
    engine::Clock::reset();
    prototest::ProtocolTest::TearDown();
  }

  void resetPlayerState() {
    PlayerData::reset();
    PlayerLogic::reset();
    Value::reset();
    TickerMsgData::reset();
    TickerMsgLogic::reset();
    // Replaces hooks that may still hold references to a finished test's local variables.
    Player::iapHooks = Player::IapHooks {};
    // This reset must come before init, or the road's test records would stay in the table beside
    // the player's.
    GameData::reset();
    PlayerData::installStartupHooks();
    GameData::init();
  }

  // The parameters of each request of `action`, without the sequence number.
  std::vector<std::string> sent(const std::string& action) const {
    std::vector<std::string> out;
    for (const auto& r : fake->requests()) {
      // The slash in front and the question mark behind make the match exact: action "card/a" does
      // not pick up "card/ab". A request sent without a question mark is skipped.
      const auto at = r.url.find("/game/" + action + "?");
      if (at == std::string::npos) continue;
      // The 7 is the length of "/game/" plus the question mark.
      std::string query = r.url.substr(at + action.size() + 7);
      if (query.rfind("seq=", 0) == 0) {
        // "seq=1&id=1" becomes "id=1", and a bare "seq=1" becomes an empty string that still
        // counts as a request.
        const auto amp = query.find('&');
        query = amp == std::string::npos ? std::string() : query.substr(amp + 1);
      }
      out.push_back(query);
    }
    return out;
  }
  int requestsTo(const std::string& action) const { return static_cast<int>(sent(action).size()); }

  static std::shared_ptr<Player> player(int level, int ap = 0, int maxAp = 0) {
    auto p = std::make_shared<Player>();
    p->level = level;
    p->ap = ap;
    p->max_ap = maxAp;
    p->tutorial = 1;
    return p;
  }
};

}  // namespace playertest
