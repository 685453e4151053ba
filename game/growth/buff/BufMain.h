#pragma once
// The home page's strip of running bonuses: the main character card's
// bonus, the banquet attack and experience buffs with their time left, and
// the bonus events (dungeon experience, silver, play point, PvP medal,
// dungeon point) with theirs. Each bonus is kept once by its display name;
// pressing the strip opens "buf_info" with that list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/Text.h"

class Buf;
class Card;
class GameEvent;

// The bonuses of one build by display name, the first of a name kept.
using BufDict = engine::OrderedMap<std::string, std::shared_ptr<Buf>>;

namespace bufentry {

// Adds by the naming rule: a banquet buff by its master row's name, an
// entry the client made (buf_id 0) by its own; a name already there, or a
// banquet buff without a master row (logged), is not added.
void addBufDict(BufDict& dict, const std::shared_ptr<Buf>& buf);
// An entry the client makes for a bonus that is no banquet buff.
std::shared_ptr<Buf> made(std::string name, std::int32_t code, float value);
// An event's value1 as a number; empty reads 0, anything else that is no
// number reads 0 and is logged.
float eventValue(const GameEvent& event);
// The latest end time of the events, 0 when none.
std::int64_t latestEnd(const std::vector<std::shared_ptr<GameEvent>>& events);
// The entries of each event of a kind, in list order.
void addEvents(BufDict& dict, const std::vector<std::shared_ptr<GameEvent>>& events,
               const std::string& name, std::int32_t code);

}  // namespace bufentry

class BufMain : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void Build(std::shared_ptr<Card> card);
  void buildCallback();
  void Clear();
  void checkSilverBuf();
  void checkPvpMedalBuf();
  void checkDungeonPointBuf();
  void offBufSilver();
  void onClickBuf();

  engine::ObjectHandle objChar, objAtk, objExp, objSilver, objPlay, objPvp, objPoint;
  engine::Handle<engine::Text> textChar, textAtk, textExp, textSilver, textPlayPoint, textPvp,
      textPoint;
  std::shared_ptr<BufDict> bufDict;
  std::shared_ptr<Card> cur_card;

private:
  void checkExpBuf(bool& hasExp, std::int64_t expEnd);
  void checkEvents(const std::vector<std::shared_ptr<GameEvent>>& events, const std::string& name,
                   std::int32_t code, const engine::ObjectHandle& shown,
                   const engine::Handle<engine::Text>& text);
};
