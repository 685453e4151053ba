#pragma once
// The card store's server actions: the six deck actions, the collection
// check and the completion of a chapter puzzle. Each sends one request and
// applies its answer; screens learn of changes through the stores' change
// notices. Never instantiated.

#include <set>
#include <string>

class Response;

class CardLogic {
public:
  // --- Decks ---
  // Places cardId with its condition into slot idx of deck tab; the card
  // swaps places with the slot's old card.
  static void deploy(int tab, int idx, int cardId, int skillCondId);
  // Gives every slot of deck 3 holding cardId the condition.
  static void deploySkillCond(int cardId, int skillCondId);
  static void deployAuto(int type);
  static void doReleaseOne(int tab, int idx);
  static void doReleaseAll(int tab);
  static void doChangeDeck(int idx);

  static void deployLoaded(Response& res);
  static void deployAutoLoaded(Response& res);
  static void releaseOneLoaded(Response& res);
  static void releaseAllLoaded(Response& res);
  static void changeDeckLoaded(Response& res);

  // The deck string a placement sends (before escaping).
  static std::string makeDeployString(int tab, int idx, int cardId, int skillCondId);
  static std::string makeSkillCondString(int cardId, int skillCondId);

  // --- Collections and puzzles ---
  // "card/CollectionCheck"; not sent again for an idx whose check is out.
  static void collectionCheck(int idx);
  static void collectionCheckLoaded(int idx, Response& res);
  static void doChkCompletePuzzle(int puzzleId);
  static void chkCompletePuzzle(Response& res);
  static bool isCollectionCheckOut(int idx) { return checksOut.contains(idx); }
  // A login load forgets the checks still out.
  static void clearCollectionChecks() { checksOut.clear(); }

  static void reset();

private:
  static std::set<int> checksOut;
};
