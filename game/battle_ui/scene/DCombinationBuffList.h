#pragma once
// The battle's list of one side's card combinations (the player's, or the
// war opponent's): one line per combination in ascending order of its id,
// made from the line template as needed and brought up to date on every Build. Lines
// are only ever added, since a battle's combination maps never shrink.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DCombinationBuffList : public engine::Component {
public:
  static void registerType();
  // Fills the battle's slots that rebuild the lists.
  static void install();

  // Redraws the list from the player's combinations (isLeft) or the
  // opponent's; an empty map leaves the list as it was.
  void Build(bool isLeft);

  engine::ObjectHandle combination_buff_item;
  std::vector<engine::ObjectHandle> item_obj_list;

private:
  std::vector<int> m_ids;
};
