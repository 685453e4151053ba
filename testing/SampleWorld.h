#pragma once
// The sample world the client runner and the login flow test play in: the
// stand-in game server on 127.0.0.1 with the fixture answers of the title
// (asset info, login-server list, master tables, "auth/Login",
// "auth/UserData"), the title's asset bundles under "/bundles", and the
// account of one new player. The account has no name until "auth/doMake"
// gives it one; from then on the user-data answer carries the name, so a
// second login of the same world goes straight to the home page. With
// rememberPlayerBeside(dataFolder) the player outlives the world: its name,
// the collections checked and claimed, the stages cleared, the quests
// claimed, the mail claimed and deleted, the tutorial's progress, the
// forge's state (pieces, worn pieces, materials, smith, production), the
// purchases (dia, buy counts, granted orders), the cards (their awakenings
// too) and the puzzles claimed, the costumes bought and worn, the tower run,
// the guild with its settings, the expeditions with the world's clock and
// the claims paid once are kept in one file beside
// the client's data folder (rewritten whole after each change), so the next
// run on that folder is a returning player's login that goes on where the
// last one stopped.
//
// The world answers from its state: the player and card records of the
// user data (built in the constructor, the one place a world's start is
// laid out) are the live ones. An action reads its request against the
// master data and that state, changes the state and answers the records
// as they now are; the recorded fixture of an action gives only what the
// action adds (its grants, its own records). The mix (its recipe row, its
// materials held and spent, its silver, its card or scrolls), the
// synthesis (its recipe and the material cards named), the quest,
// collection and puzzle claims (once, only what is claimable), the shop
// and the gacha (paid by their rows), the card level-ups, awakenings and
// trait actions (the card's own record with its worn pieces): a request
// with an unknown id, a material not held, a second claim or too little
// currency is refused (a server error of code 3 whose text is a key of the
// sample text table, SampleXml.h) and changes nothing. A claim's silver and
// dia are paid to the player, its cards join the player's cards.
//
// The player's deck 1 holds four cards (the army cards 1001, 1002 and 1004
// and the skill card 2001), as many as a battle start asks for once the
// tutorial is over. The skill cards 2001, 2003 and 2004 are owned, so the PvP
// deck can hold skill cards on three of its four skill places (2004 is in no
// collection, combination or draw, so it only adds to the cards counted). The
// card actions: "player/doDeploy" answers with the player and the deck
// sent (error code 3 for a deck number other than 1 to 3), "card/doDeployAuto"
// is refused (code 3), "card/doAwake" awakens a card one step each time its row's needs
// are met, up to kMaxAwake, and
// "card/CollectionCheck" marks a collection whose members are all held
// complete (chk_reward 1), which later logins' collection lists keep.
//
// The battles: "defence/doDefence" for stages 1-1 and 1-2 answers their own
// start (a seven-card deck, key "k-1-1" or "k-1-2"; both stage rows carry a
// spawn script of knights and archers); other stages get the shared
// fixture. Stage 1-1 is the combination tutorial, which deals the
// tutorial's own two cards (no hand) instead of the deck; 1-2 deals it. "defence/doDefenceEnd"
// follows the result sent: 1 the win (rewards, the next stage open), 2 the
// loss (the player only), anything else refused (code 3). "war/doWar" pairs
// the player's twelve war slots (three armies) with an opponent of two.
// Answers a test sets go before these.
//
// The purchases: the login lists offers of every kind and the event packs,
// the user data carries the buy counts, the taken level reward and a running
// pass. "iap/GetIapList" answers the login's offers; the restriction check
// answers the verdict set (procPay at start; a refresh of the player's limit
// makes it procPay). "iap/doIap" takes only receipts signed with kReceiptKey
// and "iap/doOneStoreIap" readable OneStore purchase data; each grants its
// offer (dia to the player, a buy count) once per order id: a repeat grants
// nothing and answers its "iap_result" again, so the client can finish the
// purchase. "iap/doBuy" buys a dia-priced offer. Answers a test sets go
// before these too. Beside them the catalogue has the escalating AP and key
// offers, a weekly pack sold once, and the AP countdown runs after login
// ("TimeAP"); the master data has the VIP levels 0-3 and the shop's cost
// rows of the escalating offers.
//
// The server runs on its own threads; the world's state is guarded and may
// be read from the test's thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "testing/SampleEquipment.h"
#include "testing/SampleGacha.h"
#include "testing/SampleShop.h"
#include "testing/SampleWorldGuild.h"
#include "testing/SampleWorldSearch.h"
#include "testing/SampleWorldInfinite.h"
#include "testing/SampleWorldRank.h"
#include "testing/SampleWorldTower.h"
#include "testing/SampleWorldWar.h"
#include "testing/StandInServer.h"

namespace testkit {

class SampleWorld {
public:
  // The plain soldiers of deck 2 (cards 1101 to 1108), in no collection or
  // draw, which make it a deck of twelve for the tower.
  static constexpr int kFirstSoldier = 1101;
  static constexpr int kLastSoldier = 1108;
  // The most awakenings a card takes; one more is refused.
  static constexpr int kMaxAwake = 5;

  SampleWorld();
  ~SampleWorld();
  SampleWorld(const SampleWorld&) = delete;
  SampleWorld& operator=(const SampleWorld&) = delete;

  // False when the server cannot bind.
  bool start();
  void stop();

  StandInServer& server() { return m_server; }
  // The forge's "equip/..." actions and their state (SampleEquipment.h).
  SampleEquipment& equipment() { return m_equipment; }
  // The "gacha/..." actions and their state (SampleGacha.h).
  SampleGacha& gacha() { return m_gacha; }
  // The item shop's and the boutique's actions and their state (SampleShop.h).
  SampleShop& shop() { return m_shop; }
  // The PvP war's season, opponents and battles (SampleWorldWar.h).
  SampleWar& war() { return m_war; }
  // The tower's state and its floor battles (SampleWorldTower.h).
  SampleTower& tower() { return m_tower; }
  // The guilds, their members, timelines and banquets (SampleWorldGuild.h).
  SampleGuild& guilds() { return m_guild; }
  // The five expedition slots and the world's clock tests move
  // (SampleWorldSearch.h); slot 1 ends this many seconds after the login.
  SampleSearch& search() { return m_search; }
  static constexpr int kSearchEndSeconds = 600;
  // The player in that guild from the next login on, as if founded or
  // joined and kept; false when it does not hold together.
  bool keepGuild(const SampleGuild::Kept& kept);
  // The infinite dungeons' state, runs and periods (SampleWorldInfinite.h).
  SampleInfinite& infinite() { return m_infinite; }
  // "http://127.0.0.1:PORT": both the login and the game server.
  std::string baseUrl() const { return m_server.baseUrl(); }

  // The name "auth/doMake" accepted; none before.
  std::optional<std::string> playerName() const;
  // The player holds this card record ("<card><card_id>...</card>") from
  // now on, in place of its own (a test's start).
  void holdCard(const std::string& record);
  // Pays the player silver and dia (a test's start).
  void payPlayer(long long silver, long long dia);
  // Puts the player at that level (a test's start: no action of the world
  // raises it).
  void levelPlayer(int level);

  // The sample banquet buff of the user data ends this many seconds after
  // the world's login time (the server time its login answer gives); it
  // outlasts the tutorial battle, so home shows it running.
  static constexpr int kBanquetBufSeconds = 90;
  // The user data's claimable card collection: every member held, its
  // record at chk_reward 1. "card/getCollectionReward" for it (or for one
  // the login's "card/CollectionCheck" completed) grants the fixture's
  // silver, experience and card and marks it taken (2).
  static constexpr int kClaimableCollection = 2;
  // The quest actions ("quest2/...") answer the fixtures of game/quest2
  // with the current player record. The quest list holds one claimable
  // daily quest (kClaimableDailyQuest), a daily and a weekly quest the claim
  // parameter names, a main quest and two "reach" quests the player's level
  // meets: "quest2/checkReady" keeps kStuckReachQuest in progress and
  // refuses kRefusedReachQuest (error code 3).
  static constexpr int kClaimableDailyQuest = 301;
  static constexpr int kStuckReachQuest = 201;
  static constexpr int kRefusedReachQuest = 202;
  // The new-player tutorial: group 1 of two steps, its quests kTutorialStep1
  // and kTutorialStep2 of type "tutorial". At login step 1 is claimable
  // (state 2); its claim ("quest2/doComplete") leaves step 2 in state 3,
  // whose group claim ("quest2/doCompleteGroup") finishes the group (state
  // 4) and sets the player's tutorial to 1, which later logins of the world
  // keep. Each step state has a speech of the leader ("CharLeader").
  static constexpr int kTutorialStep1 = 101;
  static constexpr int kTutorialStep2 = 102;
  // 0 at the start, 1 once step 1 is claimed, 2 once the group is.
  int tutorialProgress() const;
  // Another player, for the runner's tests; call before start(). Deck 1
  // already holds every army card owned (1001 to 1005) and the skill cards
  // 2001 and 2003, no fun event runs (the user data carries no duel, board
  // or goals), and the tutorial goes on after the first card draw past the
  // tutorial: that draw's answer brings step kTutorialStep3 claimable, so
  // the home page opens "new_tuto" again; its claim ("quest2/doComplete")
  // answers it done.
  void playAsSecondPlayer();
  static constexpr int kTutorialStep3 = 103;
  // Another server's world for the runner's tests (SampleWorldOther.cpp):
  // the second player, whose cards carry other ids than the sample
  // player's (kOtherCards: the army card 1001 is 1006 there, the skill card
  // 2001 is 2002), in its card records, the piece worn and its decks.
  void playAsOtherServer();
  static constexpr std::pair<int, int> kOtherCards[] = { { 1001, 1006 }, { 2001, 2002 } };
  // The crawl's variant of the sample world (SampleWorldVariant.cpp): the
  // sample player in a state the main world does not hold, for the screens
  // that show only then. It is a plain member of the open guild (kOpenGuild)
  // and holds kVariantInstantTickets instant tickets; its event list runs a
  // black friday sale ("black"), an event stage ("eventStage") and an event
  // card sale ("eventCard") too. The sale's first group of packs
  // ("event1pack1" to 3) joins the catalogue, which lists the second
  // already, and its hero links the constants. Call before start().
  void takeVariantState();
  static constexpr int kVariantInstantTickets = 12;
  // The variant's hero quest line (SampleWorldHero.cpp), once the tutorial
  // is done: an achievement of group 2 finished (kFinishedAchievement), so
  // that the "hero" quests of group kHeroGroup lead as the main quest, and
  // the line's second step of three (kHeroStep) running; steps 2 and 3 ask
  // for a player level (10, then 20). "quest2/checkReady" answers the step
  // as the world's level has it (claimable once reached); "quest2/doComplete"
  // of a reached step pays its reward and brings the next step, the last
  // step's claim leaves the group to claim ("quest2/doCompleteGroup"), which
  // finishes the line. Its progress lives with the world's run, not kept.
  static constexpr int kHeroGroup = 7;
  static constexpr int kHeroStep = 702;
  static constexpr int kFinishedAchievement = 203;
  // The step running (2 or 3), 4 once the last is taken, 5 once the line is
  // finished; 0 for a world without the line.
  int heroProgress() const;
  // Ends the new-player tutorial as its group claim does (for tests of a
  // player past it).
  void finishTutorial();
  // The relation scene (SampleWorldRelation.cpp). Card 1001 starts at
  // relation level 1, one liked gift (a flower, gift 1) short of level 2;
  // card 1005 is the second relation card. The relation tutorial's state
  // (do_relation) walks 0 to 3 by "card/doGiftTuto" with the state it is
  // at: 0 grants the first gifts, 1 (with the card) raises that card one
  // level, 2 ends it. "card/doGiftNew" gives gifts held (cnt -1: all of
  // them) for relation experience by the level rows of the card's grade
  // (twice the gift's for a liked group, half for a disliked one); a gift
  // not held, too few of it or a card without relation is refused (code 3).
  // "player/doChangeMain" makes a held card the main one. Tutorial state,
  // gifts and main card are kept with the player; finishTutorial() ends the
  // relation tutorial too.
  int relationTutorial() const;
  static constexpr int kRelationTutorialDone = 3;
  // The classic relation page and the card episodes (SampleWorldEpisode.cpp).
  // "card/doGift" spends the gifts the card's relation step asks for and
  // raises the card one relation level (refused when a gift is short or the
  // step is missing); "card/doSay" answers the player; "card/doOpenEpisode"
  // opens an episode once, when its character is held at the level it needs
  // and the player's vigor (30 at the start) pays for it, and plays its story
  // ("EP_<card>_<episode>": episode 1 is "EP_1001_1"). The vigor spent and the
  // episodes opened are kept with the player.
  void holdGifts(int giftId, int count);
  std::set<int> openedEpisodes() const;
  // That end, in server seconds.
  static std::int64_t banquetBufEnd();
  // The reward mail that is about to expire: its delete_at lies this many
  // seconds after the world's login time.
  static constexpr int kMailSoonGoneSeconds = 120;
  static std::int64_t mailSoonGoneAt();
  // Keeps the player's state in memoryFileFor(dataFolder), and takes the
  // state already kept there, if any: a JSON object of the kept entries (a
  // file holding a bare name is that name alone). A file that cannot be read
  // counts as none, an entry that does not parse or holds no usable value as
  // missing (a list keeps the items that do; each loss is logged on stderr);
  // a failed write is reported on stderr and leaves the world's own state in
  // place.
  void rememberPlayerBeside(const std::filesystem::path& dataFolder);
  // The stages "defence/doDefenceEnd" saw won ("1-1"), and the quests
  // "quest2/doComplete" claimed (their list answers them as taken, state 3).
  std::set<std::string> clearedStages() const;
  std::set<int> claimedQuests() const;
  // The mail "mail/dpGetRewardOne" and "mail/doRewardAll" paid out.
  std::set<int> claimedMail() const;
  // "<folder>.sample-player", beside the folder.
  static std::filesystem::path memoryFileFor(const std::filesystem::path& dataFolder);

  // The start answer of stage 1-1 or 1-2 (1 or 2) as the world gives it,
  // with chapter 1's record of cleared stages (a digit per stage, 1 for
  // cleared: "110" has cleared 1-1 and 1-2, which shows a repeat run's
  // auto face).
  static std::string stageStartText(int stage, const std::string& stageReward = "000");

  // The key the world checks Play receipts with; the client's Play stand-in
  // signs with it.
  static constexpr const char* kReceiptKey = "sample-world-receipt-key";
  void setPayVerdict(std::string verdict);
  // While set, every verification is refused (code 3) and grants nothing.
  void refuseVerification(bool refuse);
  // Orders granted so far, and the grants made (a repeat makes none).
  std::set<std::string> grantedOrders() const;
  int grantCount() const;

  static std::filesystem::path fixtureRoot();
  // A fixture answer's text by its path under the fixture root
  // ("game/error/code3.xml": a server error of code 3); empty when absent.
  static std::string fixtureText(const std::filesystem::path& relative);
  static std::filesystem::path bundleFolder();

private:
  std::optional<StandInAnswer> makeName(const StandInRequest& request);
  std::optional<StandInAnswer> userData(const StandInRequest& request);
  static std::optional<StandInAnswer> tableText(const StandInRequest& request);
  // Answered with the player's own record of the chapter started, as the
  // user data holds it (an empty one for a chapter never played).
  std::optional<StandInAnswer> stageStart(const StandInRequest& request) const;
  std::optional<StandInAnswer> stageEnd(const StandInRequest& request);
  std::optional<StandInAnswer> deploy(const StandInRequest& request);
  // A card record with the price of its next level ("up_cost", from its
  // level row) and, at its grade's top level, no next level (next_exp -1).
  static std::string levelled(std::string card);
  // "card/doLevelup": the card's own record one level up for its level
  // row's price (refused at its grade's top level), with the current
  // player record.
  std::optional<StandInAnswer> cardLevelup(const StandInRequest& request);
  // "card/doGradeUp": refused with code 3 while the card's record holds
  // fewer pieces than its grade row asks (the sample cards hold none);
  // otherwise the record one grade up with the pieces spent (not kept).
  std::optional<StandInAnswer> cardGradeUp(const StandInRequest& request);
  // "card/doAwake": the card's own record one awakening up (when its row's
  // level and cards are met, up to kMaxAwake), with the current player record.
  std::optional<StandInAnswer> cardAwake(const StandInRequest& request);
  // A card action on the record of the card the request's `idParam` names
  // (a card the player holds): `change` gives the changed record, or none
  // to refuse; the world keeps it, and the answer carries it with its worn
  // pieces and the current player record.
  using CardChange = std::function<std::optional<std::string>(int id, std::string card)>;
  // A refused change answers `refusedKey` (null: the request error).
  std::optional<StandInAnswer> cardAction(const StandInRequest& request, const CardChange& change,
                                          const char* idParam = "id",
                                          const char* refusedKey = nullptr);
  // The trait actions: the recorded answer's card fields (the trait's)
  // laid over the card's own record.
  std::optional<StandInAnswer> traitAction(const std::string& action, const char* idParam,
                                           const StandInRequest& request);
  // The mix of a card recipe ("card/doMix") or of a scroll recipe
  // ("card/doMixScroll"): the recipe's row, its materials held and spent,
  // its silver paid, its card or scrolls granted.
  std::optional<StandInAnswer> mix(const StandInRequest& request, bool scroll);
  // "card/doSynthesis" and the tutorial's synthesis: the recipe and the
  // material cards the request names, held and spent.
  std::optional<StandInAnswer> synthesis(const StandInRequest& request, const std::string& action);
  std::optional<StandInAnswer> synthesisTutorialStart();
  std::optional<StandInAnswer> puzzleClaim(const StandInRequest& request);

  // The player's and the cards' records in the world's user data; each with
  // the lock held.
  int playerNumber(const std::string& field) const;
  void setPlayerNumber(const std::string& field, long long value);
  // Takes a price of a reward-text kind ('s' silver, 'g' dia; other kinds
  // are not counted here): the refusal's key when the player has too
  // little (and nothing is taken), else null.
  const char* pay(char kind, long long amount);
  void credit(char kind, long long amount);
  // A card's record as the world holds it ("" for a card never held), with
  // the pieces the forge says it wears.
  std::string cardRecord(int id) const;
  std::string withWorn(std::string card) const;
  // Held: a record not marked lost.
  bool holds(int id) const;
  void putCard(const std::string& record);
  // One copy more of a held card, or the card new (or found again): its
  // record after.
  std::string grantCard(int id);
  // The card records of the user data, field by field, as the kept file
  // holds them, and back.
  std::vector<std::map<std::string, int>> cardFields() const;
  void takeKeptCards();
  // The deck the player uses, and the release of one slot or a whole deck.
  std::optional<StandInAnswer> changeDeck(const StandInRequest& request);
  std::optional<StandInAnswer> releaseOne(const StandInRequest& request);
  std::optional<StandInAnswer> releaseAll(const StandInRequest& request);
  // A deck's string as this session left it (the user data's at first).
  std::string deckOf(int idx) const;
  // The records of the cards of the player's current deck, as a battle's
  // start hands them over ("card_list").
  std::string deckCardsXml() const;
  std::string deployAnswer(int idx, const std::string& cardList);
  std::optional<StandInAnswer> collectionCheck(const StandInRequest& request);
  std::optional<StandInAnswer> collectionReward(const StandInRequest& request);
  // The fixture answer of `action` ("quest2/doComplete") through withPlayer.
  std::optional<StandInAnswer> recordedAnswer(const std::string& action) const;
  // The same for an answer that grants: its rewards paid first (payGrants).
  std::optional<StandInAnswer> grantedAnswer(const std::string& action);
  // With the lock held: the answer's silver and dia rewards paid to the
  // world's player and its cards granted into the world's cards (the
  // answer then carries their records as the world has them).
  void payGrants(std::string& xml);
  // The attendance answers with the day claims made here: the record's
  // track fields and the claimed days' rows.
  std::optional<StandInAnswer> attendanceAnswer(const std::string& action);
  std::string withAttendanceClaims(std::string xml) const;
  std::optional<StandInAnswer> relayClaim(const StandInRequest& request);
  // The home page's timed presents (SampleWorldExtras.cpp).
  void installPresents(std::int64_t loginTime);
  std::int64_t presentNow() const;
  static std::string presentRecord(int id, int left, int at);
  std::string presentListXml() const;
  std::optional<StandInAnswer> presentClaim(const StandInRequest& request);
  // The fun event records' numbers as the last claim left them
  // (SampleWorldExtras.cpp).
  std::map<std::string, int> funeventFields() const;
  void takeKeptFunevents();
  // The answer with the current player: the current record in place of
  // @PLAYER@, or else the answer's own player record laid over the current
  // one (the fields it carries as recorded, what its action changed; every
  // other field and the player's id, name and tutorial progress as the
  // world has them). The client takes a player record whole, so a partial
  // record or another player's would take the player back into the
  // tutorial.
  StandInAnswer withPlayer(std::string xml) const;
  // The post box: the list of the asked type, and the claim of one mail.
  std::optional<StandInAnswer> mailList(const StandInRequest& request) const;
  std::optional<StandInAnswer> mailClaim(const StandInRequest& request);
  std::optional<StandInAnswer> packageMailClaim(const std::string& mail, const std::string& picks);
  // Claim-all pays the fixture's mail not yet claimed or deleted.
  std::optional<StandInAnswer> mailClaimAll();
  std::optional<StandInAnswer> mailDelete(const StandInRequest& request);
  std::optional<StandInAnswer> funeventAction(const std::string& action,
                                              const StandInRequest& request);
  // The lucky-bag board's claim and the kill goals' two claims, walked on
  // the user data's records by what is sent.
  std::optional<StandInAnswer> boardClaim(const StandInRequest& request);
  std::optional<StandInAnswer> killGoalClaim(bool daily, const StandInRequest& request);
  std::optional<StandInAnswer> tutorialClaim(const StandInRequest& request, bool group);
  std::optional<StandInAnswer> stepThreeClaim();
  // The tutorial's quest records as the current progress has them.
  std::string tutorialQuests() const;
  // The hero line (SampleWorldHero.cpp): its start, its quest records as
  // the list answers them (none before the tutorial is done), and its
  // answers to `action`; none for a request of no hero step or group.
  void takeHeroLine();
  std::string heroQuests() const;
  std::optional<StandInAnswer> heroAnswer(const std::string& action,
                                          const StandInRequest& request);
  // The user data as answered now (name and checked collections in).
  std::string currentUserData() const;
  std::optional<StandInAnswer> questList() const;
  std::optional<StandInAnswer> questClaim(const StandInRequest& request);
  std::optional<StandInAnswer> stageEndKept(const StandInRequest& request);
  // The lords and research (SampleWorldLord.cpp): their rules, the
  // answers, and the state laid into the user data.
  void installGrowth();
  // The expeditions (SampleWorldSearch.cpp): their rules, and the record
  // laid into the user data.
  void installSearch(std::function<std::string()> player, std::function<long long()> now,
                     SampleSearch::Pay pay, SampleSearch::Credit credit);
  std::string withSearch(std::string userData) const;
  std::optional<StandInAnswer> lordAction(const std::string& action, const StandInRequest& request);
  std::optional<StandInAnswer> research(const StandInRequest& request);
  std::string lordXml(int lord) const;
  std::string lordListXml() const;
  void applyGrowth();

  // What the world keeps of the player, entry by entry: a route that changes
  // one of these members calls remember() with the mutex held, which writes
  // them all. A new piece of player state joins by its member and a row.
  using CardFields = std::vector<std::map<std::string, int>>;
  using KeptMember =
      std::variant<std::optional<std::string>*, std::set<int>*, std::set<std::string>*, int*,
                   std::map<std::string, int>*, std::map<std::string, std::string>*,
                   SampleEquipment::State*, CardFields*>;
  struct Kept {
    const char* entry;
    KeptMember member;
    // The range a kept number (an int, or a map's value) must lie in.
    int least { 0 };
    int most { std::numeric_limits<int>::max() };
  };
  std::vector<Kept> keptState();
  void remember();
  void recall(const std::string& text);
  // The relation scene's rules and the user data's relation parts.
  void addRelationRules();
  std::string withRelation(std::string userData) const;
  // An answer's quest record at the relation tutorial's state (lock held).
  std::string withRelationTutorial(std::string xml) const;
  std::optional<StandInAnswer> giftNew(const StandInRequest& request);
  std::optional<StandInAnswer> giftTutorial(const StandInRequest& request);
  std::optional<StandInAnswer> changeMain(const StandInRequest& request);
  // With the lock held: the card's relation experience raised by `exp`
  // and its level, prev and next set from the level rows; its record after.
  std::string addRelationExp(std::string card, int exp) const;
  void addEpisodeRules();
  // With the lock held: the vigor spent and the episodes opened laid over.
  std::string withEpisodes(std::string userData) const;
  std::optional<StandInAnswer> classicGift(const StandInRequest& request);
  std::optional<StandInAnswer> say(const StandInRequest& request);
  std::optional<StandInAnswer> openEpisode(const StandInRequest& request);
  // The catalogue's other actions (the end of SampleWorld.cpp).
  void addCatalogueRules();
  // The player tutorials done here, as the user data lists them.
  std::string playerTutorials() const;
  std::optional<StandInAnswer> restrictCheck();
  std::optional<StandInAnswer> verify(const std::string& order, const std::string& product,
                                      const std::string& resultData);
  std::optional<StandInAnswer> playVerification(const StandInRequest& request);
  std::optional<StandInAnswer> oneStoreVerification(const StandInRequest& request);
  std::optional<StandInAnswer> diaBuy(const StandInRequest& request);
  std::optional<StandInAnswer> eventPackBuy(const StandInRequest& request);
  // The login answer with the sale's offers and constants; none (the
  // fixture as it stands) without a sale.
  std::optional<StandInAnswer> saleLogin() const;
  // The catalogue's "<iap>" rows, the sale's after the login's.
  std::string offerRows() const;
  std::string purchaseAnswer(const std::string& inner) const;

  StandInServer m_server;
  mutable std::mutex m_mutex;
  std::optional<std::string> m_name;
  std::string m_userData;
  std::set<int> m_checkedCollections;
  // Collections whose reward was claimed here (their record at 2).
  std::set<int> m_takenCollections;
  // Puzzles whose completion reward was claimed here.
  std::set<int> m_takenPuzzles;
  // The cards as last kept (the user data holds the live records).
  CardFields m_keptCards;
  std::set<std::string> m_clearedStages;
  std::set<int> m_claimedQuests;
  // The lords ("lord<id>_level", "_state", "_selected"), the lord points
  // ("lord_point") and the research levels ("research<id>").
  std::map<std::string, int> m_growth;
  std::filesystem::path m_memoryFile;
  SampleEquipment m_equipment;
  SampleGacha m_gacha;
  SampleShop m_shop;
  SampleWar m_war;
  SampleTower m_tower;
  SampleRank m_rank;
  SampleGuild m_guild;
  SampleSearch m_search;
  // The expedition state as it last changed (SampleSearch::kept).
  std::map<std::string, int> m_keptSearch;
  SampleInfinite m_infinite;
  // The forge's state as it last changed; the forge itself holds the live one.
  SampleEquipment::State m_equipmentState;
  // The player's founded or joined guild (SampleGuild::Kept).
  std::optional<std::string> m_keptGuildName;
  std::map<std::string, int> m_keptGuild;
  std::map<std::string, std::string> m_keptGuildTexts;
  // The costumes bought, and worn by card ("1001": costume).
  std::set<int> m_costumes;
  std::map<std::string, int> m_costumesWorn;
  // The tower's state as it last changed (SampleTower::kept).
  std::map<std::string, int> m_keptTower;
  // Reward mail claimed, and mail deleted: neither is listed again.
  std::set<int> m_claimedMail;
  std::set<int> m_deletedMail;
  int m_tutorial { 0 };
  // The attendance tracks (1 regular, 2 event) whose day was claimed here.
  std::set<int> m_claimedAttendance;
  // The attendance relay's steps taken (1 to 3).
  std::set<int> m_claimedRelay;
  // Each present's claims taken and the world time of the last, by id; the
  // world's time at its start and the clock's then.
  std::map<std::string, int> m_presentClaims;
  std::map<std::string, int> m_presentClaimedAt;
  std::pair<std::int64_t, std::int64_t> m_presentClock;
  // "funevent2.<field>" and "funevent3.<field>" of the records, kept.
  std::map<std::string, int> m_keptFunevents;
  std::string m_payVerdict { "procPay" };
  bool m_refuseVerification { false };
  std::set<std::string> m_grantedOrders;
  int m_grants { 0 };
  int m_cash { 0 };
  // The decks and the deck in use as this session changed them (not kept
  // between runs); empty: the user data's.
  std::map<int, std::string> m_decks;
  // The second player's step 3: 0 not yet brought, 1 claimable, 2 claimed.
  bool m_secondPlayer { false };
  int m_stepThree { 0 };
  // The hero line's progress (heroProgress()).
  int m_heroStep { 0 };
  std::optional<int> m_deck;
  // The buy counts by product code, the user data's own included.
  std::map<std::string, int> m_buyCounts;
  // The limited packs' stock by key, from the login's "event_pack_list".
  struct EventPackStock {
    int id { 0 };
    int remain { 0 };
  };
  std::map<std::string, EventPackStock> m_eventPacks;
  // A sale's offers ("<iap>" rows) and constants ("<v>" rows) beside the
  // login's: listed by the login and "iap/GetIapList", sold as its own.
  std::string m_saleOffers;
  std::string m_saleValues;
  // The relation tutorial's state, the gifts held by id, the main card (0:
  // the user data's).
  int m_relationTutorial { 0 };
  std::map<std::string, int> m_gifts;
  int m_mainCard { 0 };
  std::set<int> m_openedEpisodes;
  int m_vigorSpent { 0 };
  // The claims paid once ("quest2/getDailyPointReward:1") and the player
  // tutorials done ("tutorial:tower").
  std::set<std::string> m_claimedOnce;
  bool m_linked { false };
  // Last season's PvP reward was claimed (1).
  int m_warRewardClaimed { 0 };
};

}  // namespace testkit
