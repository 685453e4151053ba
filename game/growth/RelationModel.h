#pragma once
// The relation master rows: one relation step of an army type (the gifts it
// asks for and its stat increases, with the effect texts prepared at
// login), the stat rate of a relation level at a card grade, and a card
// episode.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "growth/Gift.h"
#include "protocol/Bean.h"

class RelationModel : public Bean {
public:
  std::string type;
  std::int32_t level { 0 };
  std::int32_t buf_id { 0 };
  std::string req_data;
  std::string effect_str;
  std::int32_t inc_atk { 0 };
  std::int32_t inc_def { 0 };
  std::int32_t inc_hp { 0 };
  std::string gift;
  std::string gift_name;

  // Prepared by procReqData.
  std::optional<std::vector<std::shared_ptr<GiftModel>>> reqGiftList;
  engine::OrderedMap<std::int32_t, std::int32_t> reqGiftCountDict;
  std::optional<std::string> effectStr1, effectStr2, effectNextStr1, effectNextStr2;

  static void init();

  // Builds the effect texts, then reads req_data ("3*2,5*1": two of gift 3,
  // one of gift 5). A piece that is not "id*count" is skipped (logged).
  void procReqData();
  void procEffectStr();
  // 0 when the step does not ask for the gift.
  std::int32_t getReqCount(std::int32_t giftId) const;
};

class RelationLevelModelNew : public Bean {
public:
  std::int32_t level { 0 };
  std::int32_t grade { 0 };
  std::int32_t exp { 0 };
  float inc_rate { 0 };

  static void init();
};

class EpisodeModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t card_id { 0 };
  std::string name;
  std::int32_t req_level { 0 };
  std::int32_t use_point { 0 };
  std::int32_t disable { 0 };
  std::string image;

  static void init();
};
