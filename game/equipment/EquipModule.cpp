/*
 * Connects the equipment store to the rest of the game. install registers setters that carry
 * master rows and player records into EquipData, then fills hook slots of the rewards, cards,
 * battle, quest, stage and home code with functions that read EquipData back. Those modules
 * therefore reach equipment through their own hooks. The lookups run when a hook is called, so the
 * slots can be filled before any data has arrived. reset empties the equipment side's own state
 * and leaves the slots filled in other modules as they are.
 */
#include "equipment/EquipModule.h"

#include "battle/BattleHooks.h"
#include "battle/requests/InterDefence.h"
#include "battle_ui/BattleScreenHooks.h"
#include "campaign/Quest2Data.h"
#include "campaign/StageScreenHooks.h"
#include "cards/CardHooks.h"
#include "equipment/EquipData.h"
#include "equipment/EquipHooks.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipProducePopup.h"
#include "equipment/EquipScreens.h"
#include "equipment/Page_Equip.h"
#include "equipment/ProduceTab.h"
#include "lobby/Page_Main.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "shell/GameFocus.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

namespace {

// Each line ties a row type to its list key in the "equip" table and to the EquipData setter that
// receives it. The template type must be the one the setter takes.
void addTableSetters() {
  TableDispatch::addSetter<EquipModel>("equip", "equipModel_list", &EquipData::setModel);
  TableDispatch::addSetter<EnhanceModel>("equip", "enhanceModel_list", &EquipData::setEnhanceModel);
  TableDispatch::addSetter<EquipMaterialModel>("equip", "equipMaterialModel_list",
                                               &EquipData::setEquipMaterialModel);
  TableDispatch::addSetter<SmithModel>("equip", "smithModel_list", &EquipData::setSmithModel);
  TableDispatch::addSetter<SmithLevelModel>("equip", "smithLevelModel_list",
                                            &EquipData::setSmithLevelModel);
  TableDispatch::addSetter<ProduceSlotCost>("equip", "produceSlotCost_list",
                                            &EquipData::setProduceSlotCost);
  TableDispatch::addSetter<EquipRandomTable>("equip", "equipRandomTable_list",
                                             &EquipData::setRandomTableList);
  TableDispatch::addSetter<EquipGradeNum>("equip", "equipGradeNum_list",
                                          &EquipData::SetEquipGradeNum);
}

void addUserDataTakers() {
  // The flag true marks this as the player's whole list, where takeEquipList passes false to merge
  // a few granted pieces. The store is filled before updateEquipChange, so whoever reacts to the
  // notice reads the new list.
  GameServer::setUserDataTaker("equip_list", [](const ResponseData::Value& part) {
    EquipData::setEquipList(rowsOf<Equip>(part), true);
    EquipData::updateEquipChange();
  });
  GameServer::setUserDataTaker("player_equip_material_list", [](const ResponseData::Value& part) {
    EquipData::setPlayerEquipMaterialList(rowsOf<PlayerEquipMaterial>(part));
  });
  GameServer::setUserDataTaker("player_smith_list", [](const ResponseData::Value& part) {
    EquipData::setPlayerSmithList(rowsOf<PlayerSmith>(part));
  });
  GameServer::setUserDataTaker("player_produce_count", [](const ResponseData::Value& part) {
    // A part that yields no record leaves the counts already stored in place.
    if (auto ppc = recordOf<PlayerProduceCount>(part)) EquipData::setPlayerProduceCount(ppc);
  });
  GameServer::setUserDataTaker("produce_list", [](const ResponseData::Value& part) {
    EquipData::setProduceList(rowsOf<Produce>(part));
  });
}

// An unknown id gives nullopt, which callers can tell from a known material whose image text is
// empty.
std::optional<std::string> materialImage(int id) {
  auto m = EquipData::getEquipMaterialModel(id);
  return m ? std::optional<std::string>(m->image) : std::nullopt;
}

// The text lookups answer an unknown id with an empty string and the counts with 0, so reward code
// can call them without checking the id first. The row lookups return nullopt instead.
void fillRewardHooks() {
  RewardHooks& r = RewardHooks::get();
  r.equipName = [](int id) {
    auto m = EquipData::getEquipModel(id);
    return m ? m->GetName() : std::string();
  };
  // Each owned piece is a record of its own, so the count is found by walking the whole list. The
  // id compared is equip_id, which names the model, not the single piece.
  r.equipCount = [](int id) {
    int n = 0;
    for (const auto& e : EquipData::getEquipList(std::string("all")))
      if (e->equip_id == id) ++n;
    return n;
  };
  r.equipMaterialName = [](int id) {
    auto m = EquipData::getEquipMaterialModel(id);
    return m ? m->GetName() : std::string();
  };
  r.equipMaterialDesc = [](int id) {
    auto m = EquipData::getEquipMaterialModel(id);
    return m ? m->GetDesc() : std::string();
  };
  // Materials are held as one record with a count, so no walk is needed; a material the player has
  // no record of counts as 0.
  r.equipMaterialCount = [](int id) {
    auto m = EquipData::getPlayerEquipMaterial(id);
    return m ? m->count : 0;
  };
  r.randomTableName = [](int id) {
    auto t = EquipData::getRandomTableOne(id);
    return t ? t->GetName() : std::string();
  };
  r.randomTableDesc = [](int id) {
    auto t = EquipData::getRandomTableOne(id);
    return t ? t->GetDesc() : std::string();
  };
  r.randomTableExists = [](int id) { return EquipData::getRandomTableOne(id) != nullptr; };
  r.equipModel = [](int id) -> std::optional<RewardEquipRow> {
    auto m = EquipData::getEquipModel(id);
    if (!m) return std::nullopt;
    // The values are placed by position, so their order must follow the fields of RewardEquipRow.
    // The description is already localised here, while image and main_type are passed as stored.
    return RewardEquipRow { m->image, m->main_type, m->grade, m->rarity, m->GetDesc() };
  };
  r.equipMaterialModel = [](int id) -> std::optional<RewardMaterialRow> {
    auto m = EquipData::getEquipMaterialModel(id);
    if (!m) return std::nullopt;
    return RewardMaterialRow { m->image };
  };
  // A granting answer's pieces: merged, then the change notice.
  r.takeEquipList = [](const BeanList& list) {
    // The items returned are made from the rows of this answer, not from the store, so they show
    // only what was just granted.
    const auto equips = rowsOf<Equip>(list);
    EquipData::setEquipList(equips, false);
    EquipData::updateEquipChange();
    std::vector<std::shared_ptr<RewardItem>> granted;
    for (const auto& e : equips) granted.push_back(e->getRewardItem());
    return granted;
  };
  r.takeEquipOne = [](const BeanPtr& record) -> std::shared_ptr<RewardItem> {
    auto equip = std::dynamic_pointer_cast<Equip>(record);
    // A record of another type fails the cast and returns null before the store or the change
    // notice is touched.
    if (!equip) return nullptr;
    EquipData::setEquipOne(equip);
    EquipData::updateEquipChange();
    return equip->getRewardItem();
  };
  r.takeEquipMaterialList = [](const BeanList& list) {
    const auto materials = rowsOf<PlayerEquipMaterial>(list);
    EquipData::setPlayerEquipMaterialList(materials);
    std::vector<std::shared_ptr<RewardItem>> granted;
    // Uses reward_count, not count: a player who held 10 and is granted 3 should see 3, not the
    // new total of 13. PlayerEquipMaterial::getRewardItem uses the total, so it can't stand in
    // here.
    for (const auto& m : materials)
      granted.push_back(
          std::make_shared<RewardItem>("EquipMaterial", m->material_id, m->reward_count));
    return granted;
  };
}

void fillReaderHooks() {
  CardHooks::get().findEquip = [](int equipId, bool isPvp) -> std::optional<EquipPiece> {
    // With isPvp set, the piece is looked for only in the opponent's dictionary, otherwise only in
    // the player's own store. find is used because operator[] would insert an empty entry for an
    // unknown id.
    std::shared_ptr<Equip> equip;
    if (isPvp) {
      auto it = InterDefence::oppoEquipDict.find(equipId);
      if (it != InterDefence::oppoEquipDict.end()) equip = it->second;
    } else {
      equip = EquipData::getEquip(equipId);
    }
    // Two ids are in play: equipId finds the piece, and the piece's equip_id finds its model. If
    // either is missing the result is nullopt.
    auto model = equip ? EquipData::getEquipModel(equip->equip_id) : nullptr;
    if (!model) return std::nullopt;
    // effect_type is shared by all pieces of a model, while add_value belongs to this one piece.
    return EquipPiece { model->effect_type, equip->add_value };
  };
  BattleHooks::get().playerEquip = [](int equipId) -> std::optional<BattleHooks::EquipTraits> {
    auto equip = EquipData::getEquip(equipId);
    if (!equip) return std::nullopt;
    return BattleHooks::EquipTraits { equip->enhance, equip->trait, equip->trait2 };
  };
  Quest2Data::reachSources.smithLevel = [](int smithId) -> std::optional<int> {
    auto smith = EquipData::getPlayerSmith(smithId);
    // nullopt means the player has no such smith, which stays distinct from a smith at level 0.
    return smith ? std::optional<int>(smith->level) : std::nullopt;
  };
  StageScreenHooks::get().equipMaterialImage = &materialImage;
  BattleScreenHooks::get().equipMaterialImage = &materialImage;
}

// The forge's slots in the shell and the home page.
void fillForgeHooks() {
  GameFocus::hooks.produceTabShown = [] {
    // The handle gives null when there is no tab, and the answer is then false.
    Page_Equip_ProduceTab* tab = Page_Equip_ProduceTab::instance.get();
    return tab && tab->object()->activeInHierarchy();
  };
  GameFocus::hooks.buildProduce = [] {
    if (Page_Equip_ProduceTab* tab = Page_Equip_ProduceTab::instance.get()) tab->BuildProduce();
  };
  Page_Main::hooks.setEquipFromCardInfo = [](bool on) { Page_Equip::fromCardInfo = on; };
}

}  // namespace

// Only registers and fills slots; no equipment data is read here.
void EquipModule::install() {
  SlotAudit::markInstalled("equipment");
  addTableSetters();
  addUserDataTakers();
  fillRewardHooks();
  fillReaderHooks();
  EquipScreens::registerTypes();
  SlotAudit::markInstalled("equipment/forge");
  fillForgeHooks();
}

void EquipModule::reset() {
  EquipData::reset();
  EquipLogic::reset();
  // Assigning a fresh EquipHooks drops all its callbacks at once, including ones added to the
  // struct later.
  EquipHooks::get() = EquipHooks {};
  Page_Equip::fromCardInfo = false;
  Page_Equip_ProduceTab::instance = {};
  // This count is static and outlives the popup's cells, so it has to be cleared by hand.
  EquipProduceMaterialSlot::allCount = 0;
}
