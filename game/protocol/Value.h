#pragma once
// The server's tunable constants (caps, unlock stages, names of currencies,
// links), delivered as key/value records in the login answer and read by
// every feature through a key. Before the first login every lookup gives 0
// or the empty text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"

// One constant of "v_list". The master-data list reuses it for a table key
// (`key`) and the checksum of that table's text (`value`).
class V : public Bean {
public:
  std::string key;
  std::string value;
  // Sent by the server, not read by the client.
  std::string type;

  static void init();
};

class Value {
public:
  // Replaces the whole table with the list, in list order. A key repeated
  // in the list keeps its first place and takes the later value.
  static void setValueModel(const std::vector<std::shared_ptr<V>>& list);

  // The value as a decimal integer; 0 when the key is missing or the value
  // is not one (logged, so a bad constant is visible).
  static std::int32_t getValueInt(std::string_view key);
  // The value as a decimal number with "."; 0 as above.
  static float getValueFloat(std::string_view key);
  // Empty when the key is missing; the localised text when the value is a
  // key of the text table; otherwise the value as sent. The server may send
  // either a text or a text key.
  static std::string getValueString(std::string_view key);

  // The raw record of a key; null when missing.
  static std::shared_ptr<V> getValueModel(std::string_view key);

  static engine::OrderedMap<std::string, std::shared_ptr<V>> valueDict;

  // Empties the table (tests).
  static void reset() { valueDict.clear(); }
};
