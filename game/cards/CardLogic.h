#pragma once
// The card store's server actions: decks, card growth, talents, relations,
// synthesis and mixes, collections and puzzles. Each sends one request and
// applies its answer; screens learn of changes through the stores' change
// notices and through the callback they passed, which belongs to that one
// request: an error answer drops it, and only its own answer runs it.
// Never instantiated.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"

class Card;
class Response;

class CardLogic {
public:
  using CardAction = std::function<void(std::shared_ptr<Card>)>;
  using Action = std::function<void()>;

  // --- Card growth ---
  static void levelup(int cardId, CardAction callback);
  static void doExpUp(int cardId, CardAction callback);
  static void reinforceup(int cardId, CardAction callback);
  static void awake(int cardId, CardAction callback);
  // loadShopCallback goes with the error popup of codes 3 and 8.
  static void doGradeUp(int cardId, CardAction callback, Action loadShopCallback);
  // mode 1 sells exp of the card's experience, mode 2 all of it.
  static void doSellSkill(int cardId, int mode, int exp);
  static void doGetCard(int cardId, Action callback);

  static void levelupLoaded(Response& res, const CardAction& callback);
  static void ExpUpLoaded(Response& res, const CardAction& callback);
  static void reinforceupLoaded(Response& res, const CardAction& callback);
  static void awakeLoaded(Response& res, const CardAction& callback);
  static void GradeUpLoaded(Response& res, const CardAction& callback,
                            const Action& loadShopCallback);
  static void sellSkillLoaded(Response& res);
  static void loadDoGetCard(Response& res, const Action& callback);
  // The skill screens listen while shown.
  static engine::CallbackList<> callbackSellSkill;

  // --- Talents (the card information popup redraws through CardData's
  // talent hooks) ---
  // Rolls candidates for slot idx with the talent category.
  static void doTraitNormal(int cardId, int category, int idx);
  static void doTraitSet(int cardId, int idx, int traidId);
  static void doTraitUnLock(int cardId, int idx);
  static void doTraitInit(int cardId);
  static void TraitLevelup(const Card& card, int traitIndex, CardAction callback);

  static void loadTraitNormal(Response& res);
  static void loadTraitSet(Response& res);
  static void loadTraitUnlock(Response& res);
  static void loadTraitInit(Response& res);
  static void TraitLevelupLoaded(Response& res, const CardAction& callback);

  // --- Relations ---
  static void doGift(int cardId, Action callback);
  // needCnt -1 gives every one owned.
  static void doGiftNew(int cardId, int giftId, int needCnt, Action callback);
  // state: the relation tutorial step; cardId 0 for its opening and closing.
  static void doGiftForTuto(Action callback, int state, int cardId);
  static void doSay(int cardId, Action callback);
  static void doOpenEpisode(int id);
  static void doFav(int cardId);
  static void doUnFav(int cardId);

  static void giftLoaded(Response& res, const Action& callback);
  static void giftNewLoaded(Response& res, const Action& callback);
  static void tutoGiftLoaded(Response& res, const Action& callback);
  static void sayLoaded(Response& res, const Action& callback);
  static void loadEpisode(Response& res);
  static void favLoaded(Response& res);
  static void unfavLoaded(Response& res);
  // The relation room's gift popup rebuilds through it while shown.
  static Action rel_popup_gift_callback;
  // After an opening's episode record is stored: the episode popup
  // listens while shown (the player's change notice ran before it).
  static engine::CallbackList<> episodeStored;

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

  // --- Synthesis and mixes ---
  // code: the material code of the synthesis screens. While the synthesis
  // tutorial is at step 1 it goes as that tutorial's form.
  static void doSynthesis(int synthesisId, const std::string& code);
  static void doSynthesisForTuto(Action callback, int state);
  // paramStr: the four material ids of the mix screen, or empty.
  static void doMix(int mixId, CardAction callback, const std::string& paramStr);
  static void doMixScroll(int mixId);

  static void synthesisLoaded(Response& res);
  static void tutoSynthesisLoaded(Response& res, const Action& callback);
  static void mixLoaded(Response& res, const CardAction& callback);
  static void mixScrollLoaded(Response& res);
  // The answer's cards a synthesis made: neither material (synthesis 1 or
  // 2) nor without a synthesis reward.
  static std::vector<std::shared_ptr<Card>> synthesisResult(
      const std::vector<std::shared_ptr<Card>>& cards);

  // --- Collections and puzzles ---
  // "card/CollectionCheck"; not sent again for an idx whose check is out.
  static void collectionCheck(int idx);
  static void collectionCheckLoaded(int idx, Response& res);
  static void doGetCollectionRewardOne(int idx);
  static void collectionRewardLoaded(Response& res);
  static void doChkCompletePuzzle(int puzzleId);
  static void chkCompletePuzzle(Response& res);
  static bool isCollectionCheckOut(int idx) { return checksOut.contains(idx); }
  // A login load forgets the checks still out.
  static void clearCollectionChecks() { checksOut.clear(); }

  static void reset();

private:
  static std::set<int> checksOut;
};
