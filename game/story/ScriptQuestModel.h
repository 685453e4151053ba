#pragma once
// The speech of a tutorial quest step: the leader's portrait and the
// messages shown one per tap, separated by "|" in the text (a text key of
// the text table, or the text itself).

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Bean.h"

class ScriptQuestModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string image;
  std::string msg;

  std::optional<std::vector<std::string>> msgList;
  std::deque<std::string> msgQueue;

  static void init();
  // The text table's text for msg, else msg itself.
  std::string GetMsg() const;
  void procMsg();
  // The messages with "$0" as the current player's name; empty when the
  // speech has none.
  std::deque<std::string>& getMsgQueue();
};
