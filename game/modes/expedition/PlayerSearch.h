#pragma once
// The older, single expedition (record "player_search"): the eight offered
// areas with their rewards, the cards of the running expedition, its area
// and end. Registered by its own init(), which the start-up registration
// does not call.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "protocol/Bean.h"
#include "protocol/Response.h"

class PlayerSearch : public Bean {
public:
  struct Hooks {
    // The older expedition store's area row of that id (SearchData::
    // getSearchModel); null without a row. Empty: no area has a row.
    std::function<BeanPtr(std::int32_t areaId)> searchModel;
  };
  static Hooks hooks;

  std::int32_t level { 0 };
  std::int32_t exp { 0 };
  std::int32_t search_count { 0 };
  // "area id,reward text"; empty for no area.
  std::string search_area1;
  std::string search_area2;
  std::string search_area3;
  std::string search_area4;
  std::string search_area5;
  std::string search_area6;
  std::string search_area7;
  std::string search_area8;
  // Four card ids (or empty places) separated by ",".
  std::string army_data;
  std::int32_t search_max { 0 };
  // The running expedition's "area id,reward text"; empty when none.
  std::string area;
  std::int32_t status { 0 };
  std::int64_t end_at { 0 };

  // --- Not part of the record ---
  std::int32_t update_remain { 0 };
  // Reward text by area id, rebuilt by getCurModelList.
  std::map<std::int32_t, std::string> dictReward;

  void makeRemainTime();
  // The area rows of the offered areas in order, each area once.
  BeanList getCurModelList();
  void makeList(const std::string& areaText, BeanList& list);
  std::optional<std::string> getAreaReward(std::int32_t searchId) const;
  std::string getAreaReward() const;

  static void init();
};
