#pragma once
// The master row of one collection (table "collection", list
// "collectionModel_list"): its members as blank-separated card ids and its
// reward in the compact reward text form.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Bean.h"

class CollectionModel : public Bean {
public:
  std::string type;
  std::int32_t idx { 0 };
  std::string name;
  std::string data;
  std::string reward;

  static void init();
  std::string GetName() const;
  // Pieces of data split at every blank (an empty text is one piece).
  int getMaxCount() const;
  // The member ids, split once per load (prepare); pieces that are not
  // numbers are skipped.
  const std::vector<int>& getMemberIds() const { return memberIds; }
  void prepare();

private:
  std::vector<int> memberIds;
};
