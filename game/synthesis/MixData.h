#pragma once
// The mix recipes by tab. Never instantiated.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "synthesis/MixModel.h"

class MixData {
public:
  using Ptr = std::shared_ptr<MixModel>;
  using List = std::vector<Ptr>;

  static List modelList;
  static std::map<int, List> modelDict;

  // Replaces every recipe and parses their materials.
  static void setModel(const List& list);
  static void procMakeMixModel();
  // The tab's recipes whose result card the player owns (not deleted), in
  // load order; none when the tab has no recipes.
  static std::optional<List> getMixList(int tab);

  static void reset();
};
