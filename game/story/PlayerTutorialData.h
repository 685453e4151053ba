#pragma once
// The server's feature tutorial flags, one per feature, replaced as a
// whole by every answer that carries "player_tutorial_list". Screens ask
// whether any, or one feature's, tutorial is still to be shown.

#include <map>
#include <memory>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/Response.h"
#include "story/PlayerTutorial.h"

class PlayerTutorialData {
public:
  // Empties the store, then files each record under its feature; a later
  // record of one feature replaces an earlier one, and a record of an
  // unknown feature is skipped (logged).
  static void setData(const BeanList& list);
  static bool readyTutorial();
  static bool readyTutorial(PLAYER_TUTORIAL_TYPE type);

  static std::map<PLAYER_TUTORIAL_TYPE, std::shared_ptr<PlayerTutorial>> player_tutorial_dict;

  static void reset() { player_tutorial_dict.clear(); }
};
