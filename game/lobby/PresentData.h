#pragma once
// The timed presents' store: the master rows by id and the player's
// progress by id, and which presents are on offer now. Static.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "lobby/Present.h"

class PresentData {
public:
  // Presents with an id above this are never offered.
  static constexpr std::int32_t kLastOfferedId = 10000;

  // Replaces the table (rows' reward sequences parsed); absent: empty.
  static void setModel(const std::optional<std::vector<std::shared_ptr<PresentModel>>>& rows);
  static void setList(const std::optional<std::vector<std::shared_ptr<Present>>>& rows,
                      bool isFirst);
  static void setOne(const std::shared_ptr<Present>& record, bool update);
  static std::shared_ptr<Present> getPresent(std::int32_t id);
  static std::shared_ptr<PresentModel> getPresentModel(std::int32_t id);
  // Rows that have started, not ended, have claims left and an id of at
  // most kLastOfferedId, in table order.
  static std::vector<std::shared_ptr<PresentModel>> getAvailablePresentList();
  // The index in the reward sequence that the next claim pays: claims made
  // so far (count minus the claims left; 0 without a record).
  static int nextClaimIndex(const PresentModel& model);

  static engine::OrderedMap<std::int32_t, std::shared_ptr<PresentModel>> modelDict;
  static engine::OrderedMap<std::int32_t, std::shared_ptr<Present>> dict;

  static void reset();
};
