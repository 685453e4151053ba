/*
 * Connects the growth stores to the rest of the client. install hands over the record
 * registrations, then sets up table setters for master rows, takers for the parts of the user
 * data, and lookups for card, reward and quest code. After that data arrives through those
 * callbacks and goes straight into RelationData, ResearchData, LordData, PlayerLordData or
 * PlayerData. The callbacks capture nothing and read the stores when called, so they can be
 * installed while the stores are still empty.
 */
#include "growth/GrowthModule.h"

#include "campaign/Quest2Data.h"
#include "cards/CardHooks.h"
#include "growth/Buf.h"
#include "growth/LordData.h"
#include "growth/LordLogic.h"
#include "growth/PlayerLordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardHooks.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

namespace {

// What granted answers and the card actions hand to the gift and card-buff
// stores, and the gift rows the reward pictures read.
void fillGrantSlots() {
  // The card side passes base Bean types and need not know Gift or BufCard; the conversion to the
  // real record happens here. The false given to the gift setters marks these as other than the
  // user data load, which passes true.
  CardHooks& cards = CardHooks::get();
  cards.setGiftList = [](const BeanList& list) {
    RelationData::setGiftList(rowsOf<Gift>(list), false);
  };
  cards.setGiftOne = [](const BeanPtr& record) {
    // A record of another type, or a null one, fails the cast and is ignored.
    if (auto gift = std::dynamic_pointer_cast<Gift>(record)) RelationData::setGiftOne(gift, false);
  };
  cards.setBufCardOne = [](const BeanPtr& record) {
    if (auto buf = std::dynamic_pointer_cast<BufCard>(record)) PlayerData::setBufCardOne(buf);
  };
  RewardHooks& rewards = RewardHooks::get();
  // The list is stored before the updater runs, so whatever the updater calls finds the new
  // counts. The returned rows come from the received records, not from the store: count 5 with
  // org_count 2 tells the reward side that 2 were owned before.
  rewards.takeGiftList = [](const BeanList& list) {
    const auto gifts = rowsOf<Gift>(list);
    RelationData::setGiftList(gifts, false);
    RelationData::runGiftUpdater();
    std::vector<GiftCount> granted;
    for (const auto& g : gifts) granted.push_back({ g->gift_id, g->count, g->org_count });
    return granted;
  };
  // An id without a master row gives nullopt, which keeps a missing gift apart from a row with
  // empty fields.
  rewards.giftModel = [](int id) -> std::optional<RewardGiftRow> {
    auto gift = RelationData::getGift(id);
    if (!gift) return std::nullopt;
    return RewardGiftRow { gift->image, gift->grade, gift->GetDesc() };
  };
}

// Each setter is found by table name and list key together, so one table can feed several stores:
// "script" carries script, episode and fun event rows. The template argument names the record type
// its setter receives.
void addTableSetters() {
  TableDispatch::addSetter<LordMainModel>("lord", "lordMainModel_list",
                                          &LordData::setLordMainModels);
  TableDispatch::addSetter<LordLevelModel>("lord", "lordLevelModel_list",
                                           &LordData::setLordLevelModels);
  TableDispatch::addSetter<ResearchModel>("research", "researchModel_list",
                                          &ResearchData::setModel);
  TableDispatch::addSetter<BufModel>("buf", "bufModel_list",
                                     [](const std::vector<std::shared_ptr<BufModel>>& rows) {
                                       PlayerData::setModel<BufModel>(rows);
                                     });
  TableDispatch::addSetter<GiftModel>("gift", "giftModel_list", &RelationData::setGiftModel);
  TableDispatch::addSetter<GiftGroupModel>("gift", "giftGroupModel_list",
                                           &RelationData::setGiftGroupModel);
  TableDispatch::addSetter<RelationModel>("relation", "relationModel_list",
                                          &RelationData::setRelationModel);
  // The list key is not the class name here; it has an extra "Num" and must stay as the data
  // spells it.
  TableDispatch::addSetter<RelationLevelModelNew>("relation", "relationLevelNumModelNew_list",
                                                  &RelationData::setRelationLevelModel);
  TableDispatch::addSetter<ScriptModel>("script", "scriptModel_list",
                                        &RelationData::setScriptModel);
  TableDispatch::addSetter<EpisodeModel>("script", "episodeModel_list",
                                         &RelationData::setEpisodeModel);
  TableDispatch::addSetter<FuneventCharModel>("script", "funeventCharModel_list",
                                              &RelationData::setFuneventCharModel);
}

// These are the player's own records, as opposed to the master rows above. Each taker turns its
// part into typed rows and passes them to the store that owns them.
void addUserDataTakers() {
  GameServer::setUserDataTaker("research_list", [](const ResponseData::Value& part) {
    ResearchData::setResearchList(rowsOf<Research>(part), true);
  });
  GameServer::setUserDataTaker("gift_list", [](const ResponseData::Value& part) {
    RelationData::setGiftList(rowsOf<Gift>(part), true);
  });
  GameServer::setUserDataTaker("buf_list", [](const ResponseData::Value& part) {
    PlayerData::setBufList<Buf>(rowsOf<Buf>(part), true);
  });
  GameServer::setUserDataTaker("buf_card_list", [](const ResponseData::Value& part) {
    PlayerData::setCardBufList<BufCard>(rowsOf<BufCard>(part), true);
  });
  GameServer::setUserDataTaker("player_lord_list", [](const ResponseData::Value& part) {
    PlayerLordData::setData(rowsOf<PlayerLord>(part));
  });
}

}  // namespace

void GrowthModule::install() {
  SlotAudit::markInstalled("growth");
  // The inits are handed over as one callback under the name "growth" instead of being called
  // here. A new record type of this subsystem needs its init in this list.
  GameData::addRegistration("growth", [] {
    PlayerLord::init();
    LordMainModel::init();
    LordLevelModel::init();
    ResearchModel::init();
    Research::init();
    ResearchLevelModel::init();
    BufModel::init();
    Buf::init();
    BufCard::init();
    Gift::init();
    GiftModel::init();
    GiftGroupModel::init();
    RelationModel::init();
    RelationLevelModelNew::init();
    EpisodeModel::init();
    ScriptModel::init();
    FuneventCharModel::init();
  });
  addTableSetters();
  addUserDataTakers();
  GameServer::hooks.procRelation = &RelationData::procRelation;
  GameServer::hooks.procScript = &RelationData::procScript;
  CardHooks& cards = CardHooks::get();
  // Gives out the address of the container ResearchData returns, so the card rules read the store
  // itself and no copy is made.
  cards.playerResearchRows = [] { return &ResearchData::playerResearchRows(); };
  cards.getMaxRelationLevel = [](int grade) { return RelationData::getMaxRelationLevel(grade); };
  fillGrantSlots();
  // The reward texts name relation gifts and count the player's.
  RewardHooks& rewards = RewardHooks::get();
  // An unknown id gives an empty name here and a count of 0 below, so callers need no check of
  // their own. The name comes from the master row, the count from the player's record.
  rewards.giftName = [](int id) {
    auto gift = RelationData::getGift(id);
    return gift ? gift->GetName() : std::string();
  };
  rewards.giftCount = [](int id) {
    auto gift = RelationData::getGiftOne(id);
    return gift ? gift->count : 0;
  };
  // Built anew on each call, so quests see the levels of that moment, each beside the highest
  // level of its research.
  Quest2Data::reachSources.researches = [] {
    std::vector<QuestReachSources::Research> out;
    for (const auto& [id, r] : ResearchData::playerResearchDict)
      out.push_back({ id, r->level, ResearchData::getMaxLevel(id) });
    return out;
  };
}

void GrowthModule::reset() {
  PlayerLordData::reset();
  LordData::reset();
  LordLogic::reset();
  ResearchData::reset();
  RelationData::reset();
}
