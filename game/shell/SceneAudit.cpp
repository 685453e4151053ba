/*
 * Builds a fixed table of the scene objects, popups, pages and overlays that should be present,
 * and checks them against the running game on request. Small builders turn a name into a Row whose
 * stored function does the lookup: through a GameView handle, the popup layers, the page map, or a
 * path in a scene. buildTable fills the table once, and scenes, unregistered and report all walk
 * that list through rows(). The checks run anew each time unregistered or report is called, so the
 * answers follow what GameView and the engine hold at that moment.
 */
#include "shell/SceneAudit.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/RetryAlet.h"
#include "shell/GameView.h"
#include "shell/LevelupEffectNew.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/Volatile.h"
#include "shell/VolatileQuest.h"

namespace {

using Row = SceneAudit::Row;

// Value for the ownerBuilt argument. With true, a failed check puts the row in unregistered() and
// prints MISSING; with false, the row is left out of unregistered() and report() prints that it
// waits for its owner.
constexpr bool kBuilt = true;
// No row waits today; the next part whose popups wait for an owner uses it.
[[maybe_unused]] constexpr bool kWaits = false;

// The slot must outlive the table, since the row refers to it and doesn't own it. Pass a
// long-lived handle such as a GameView member, not a local or a temporary.
template <class T>
Row overlay(std::string name, std::string owner, std::string scene, bool built,
            const engine::Handle<T>& slot) {
  // Capturing by reference lets the check see a handle that is set, replaced or emptied after the
  // table was built. A copy would keep the value from the first rows() call.
  return { "overlay " + name, std::move(owner), std::move(scene), built,
           [&slot] { return slot.get() != nullptr; } };
}

// A popup counts as registered when its key maps to a layer that holds an
// entry with a live object.
bool popupRegistered(const std::string& key) {
  // find is used so that asking about an unknown key doesn't add it to the map. The key leads to a
  // popup type and the type picks the layer to search, so an unknown key fails before a layer is
  // read.
  auto type = GameView::popupTypeMap.find(key);
  if (type == GameView::popupTypeMap.end()) return false;
  const GameView::PopupData* layer = GameView::popupDataDict.get(type->second);
  const GameView::ViewPtr* entry = layer ? layer->popupMap.get(key) : nullptr;
  // Three things are tested in order: the key is in the layer, its view pointer is set, and the
  // view's object handle still resolves. A view whose object is gone therefore counts as not
  // registered.
  return entry && *entry && (*entry)->go.get();
}

// Only the key takes part in the check; scene and owner are labels for the report. Two popup rows
// with the same key therefore give the same answer at the same moment. To check one scene's own
// copy of a popup, use object() with its path.
Row popup(std::string key, std::string owner, std::string scene, bool built) {
  // The lambda keeps its own copy of key, because the parameter is gone once this function returns
  // while the row lives on in the table.
  return { "popup " + key, std::move(owner), std::move(scene), built,
           [key] { return popupRegistered(key); } };
}

// Pages have no layer step: the key leads straight to the view in pageMap. As with popups, the
// scene is only a label. A key can be both a page and a popup, as synthesis is, and the prefix in
// the name keeps the two rows apart.
Row page(std::string key, std::string owner, std::string scene, bool built) {
  return { "page " + key, std::move(owner), std::move(scene), built, [key] {
            auto entry = GameView::pageMap.find(key);
            return entry != GameView::pageMap.end() && entry->second->go.get();
          } };
}

// A scene object at its path carrying a registered component type (or
// only there, for an empty type).
Row object(std::string path, std::string typeName, std::string owner, std::string scene,
           bool built) {
  // The name is built before path and typeName are moved into the lambda below; afterwards their
  // content could not be relied on. For 메인 and Defence it gives "object 메인 (Defence)", and with an
  // empty type the bracketed part is dropped.
  std::string name = "object " + path + (typeName.empty() ? "" : " (" + typeName + ")");
  // scene is copied, not moved, because it is needed twice: as the row's label and inside the
  // check.
  return { std::move(name), std::move(owner), scene, built,
           [path = std::move(path), typeName = std::move(typeName), scene] {
             // The search is limited to the row's own scene, which lets the same path, such as
             // 캔버스/tutoScript, have separate rows for scRelation, scBattleRoom, scTower, scSearch
             // and scInfinite. A scene that isn't found leaves the object null, so the row reads
             // as missing.
             const engine::Scene* in = engine::Engine::get().findScene(scene);
             const engine::Object* o = in ? in->tryFind(path) : nullptr;
             // Settles two cases at once: no object gives false whatever the type, and an object
             // with an empty type gives true because presence is all that is asked.
             if (!o || typeName.empty()) return o != nullptr;
             // Types are looked up by name as text, so a misspelled name or a component that was
             // never registered still compiles and then shows up as a missing row.
             const engine::ComponentType* type = engine::ComponentRegistry::find(typeName);
             // findOn is tested before it is called, so a type registered without one counts as
             // missing and no empty function is called.
             return type && type->findOn && type->findOn(*o) != nullptr;
           } };
}

// Adding a row only stores strings and a function; nothing is looked up here, so the table can be
// built before the scenes are loaded. The order of the pushes is the order of the lines in
// report() and decides the order scenes() returns.
std::vector<Row> buildTable() {
  std::vector<Row> t;
  t.push_back(overlay("loadingObj (Loading)", "shell", "scLoading", kBuilt, GameView::loadingObj));
  t.push_back(overlay("loadingPageObj (LoadingPage)", "shell", "scLoading", kBuilt,
                      GameView::loadingPageObj));
  t.push_back(
      overlay("loadingVola (Volatile)", "shell", "scLoading", kBuilt, GameView::loadingVola));
  t.push_back(overlay("loadingVolaQuest (VolatileQuest)", "shell", "scLoading", kBuilt,
                      GameView::loadingVolaQuest));
  t.push_back(overlay("levelEffectMainNew (LevelupEffectNew)", "shell", "scLoading", kBuilt,
                      GameView::levelEffectMainNew));
  t.push_back(
      overlay("retryPopup (RetryAlet)", "protocol", "scLoading", kBuilt, GameView::retryPopup));
  t.push_back(
      overlay("itemEffect (ItemGetEffect)", "rewards", "scLoading", kBuilt, GameView::itemEffect));
  t.push_back(
      overlay("tutoScript (TutorialScript)", "story", "scMain", kBuilt, GameView::tutoScript));
  // Object paths are plain text, Korean names and spaces included, so renaming an object in the
  // scene means changing its row here too.
  t.push_back(
      object("캔버스/tutoScript/objDialog/btnSkip/guide", "GuideSlot", "story", "scMain", kBuilt));

  t.push_back(popup("Base", "shell", "scLoading", kBuilt));
  t.push_back(popup("Decision", "shell", "scLoading", kBuilt));
  t.push_back(popup("strip", "shell", "scLoading", kBuilt));
  t.push_back(popup("agree", "title", "scTitle", kBuilt));
  t.push_back(popup("notice", "shell", "scMain", kBuilt));
  t.push_back(popup("option", "shell", "scMain", kBuilt));
  t.push_back(popup("keyboardguide", "shell", "scMain", kBuilt));
  t.push_back(popup("exit", "shell", "scMain", kBuilt));
  t.push_back(popup("coupon", "protocol", "scMain", kBuilt));
  t.push_back(popup("connect", "title", "scMain", kBuilt));
  t.push_back(popup("puzzle_full", "campaign", "scMain", kBuilt));
  t.push_back(popup("useinstant", "campaign", "scMain", kBuilt));
  t.push_back(popup("autorepeat", "campaign", "scMain", kBuilt));
  t.push_back(popup("event_scenario", "campaign", "scMain", kBuilt));
  t.push_back(popup("event_defence_quest", "campaign", "scMain", kBuilt));
  t.push_back(popup("item_info", "rewards", "scMain", kBuilt));
  t.push_back(popup("rewardget", "rewards", "scMain", kBuilt));
  t.push_back(popup("reward", "rewards", "scMain", kBuilt));
  t.push_back(popup("cardget", "rewards", "scMain", kBuilt));
  t.push_back(popup("resource", "rewards", "scMain", kBuilt));
  t.push_back(popup("combination", "cards", "scMain", kBuilt));
  t.push_back(popup("combination_info", "cards", "scMain", kBuilt));
  for (const char* key :
       { "quest_main", "main_quest", "daily_quest", "weekly_quest", "achievement" })
    t.push_back(popup(key, "campaign", "scMain", kBuilt));
  t.push_back(popup("tutorial", "story", "scMain", kBuilt));
  t.push_back(popup("new_tuto", "story", "scMain", kBuilt));
  t.push_back(object("캔버스", "Dialogue", "story", "scDialogue", kBuilt));
  for (const char* key : { "main_banner", "main_banner2", "levelupPack_detail", "cash_view" })
    t.push_back(popup(key, "purchase", "scMain", kBuilt));
  t.push_back(popup("refund_info", "purchase", "scLoading", kBuilt));
  t.push_back(popup("pay_new", "purchase/cash-shop", "scLoading", kBuilt));
  t.push_back(popup("pay", "purchase/cash-shop", "scMain", kBuilt));
  t.push_back(popup("pay_package", "purchase/cash-shop", "scMain", kBuilt));
  for (const char* key : { "package", "blackfriday", "eventpack" })
    t.push_back(popup(key, "purchase/cash-shop", "scMain", kBuilt));
  t.push_back(popup("playerIapRestrictCheck", "purchase/offers", "scLoading", kBuilt));
  t.push_back(popup("vip", "purchase/offers", "scMain", kBuilt));
  // The std::string wrap is needed because page is a plain pointer, and two C strings can't be
  // joined with +. The loop gives 캔버스/page/stage/top/apPanel and 캔버스/page/event_stage/top/apPanel.
  for (const char* page : { "캔버스/page/stage/top", "캔버스/page/event_stage/top" })
    t.push_back(
        object(std::string(page) + "/apPanel", "ApPanel", "purchase/offers", "scMain", kBuilt));
  // Three places with two panels each make six rows. The collection page holds its panels
  // directly, while the two stage pages hold them under top, which is why the full parent path is
  // listed.
  for (const char* page :
       { "캔버스/page/collection", "캔버스/page/stage/top", "캔버스/page/event_stage/top" }) {
    t.push_back(
        object(std::string(page) + "/cashPanel", "CashPanel", "purchase", "scMain", kBuilt));
    t.push_back(
        object(std::string(page) + "/silverPanel", "SilverPanel", "purchase", "scMain", kBuilt));
  }
  t.push_back(object("캔버스/page/main/top/cashPanel", "CashPanel", "purchase", "scMain", kBuilt));
  t.push_back(
      object("캔버스/page/main/top/silverPanel", "SilverPanel", "purchase", "scMain", kBuilt));
  t.push_back(object("캔버스/page/main/eventMain", "EventMainSlot", "lobby", "scMain", kBuilt));
  // Grants open it over the main scene too; the battle scene carries its own.
  t.push_back(popup("card_get_in_defence", "battle_ui", "scMain", kBuilt));
  for (const char* key : { "equip_trait_info", "EquipSelectCondition", "attachment", "compareequip",
                           "equip_change", "enhance" })
    t.push_back(popup(key, "equipment", "scMain", kBuilt));
  t.push_back(page("equip", "equipment", "scMain", kBuilt));
  for (const char* key : { "smithlevelup", "equipproduce", "GrowthPotion", "equipLevelup",
                           "warningEquipLevelup", "upgradeequip", "synequip", "syn_equip_result" })
    t.push_back(popup(key, "equipment", "scMain", kBuilt));
  t.push_back(page("newsynthesis", "synthesis", "scMain", kBuilt));
  t.push_back(popup("synthesis", "synthesis", "scMain", kBuilt));
  // synResult and synBaseEffect are expected twice, under the synthesis popup and under the
  // synthesis page, so each copy has its own row with its full path.
  t.push_back(
      object("캔버스/popup/synthesis/synResult", "SynResult", "synthesis", "scMain", kBuilt));
  t.push_back(object("캔버스/popup/synthesis/synBaseEffect", "SynthesisBaseEffect", "synthesis",
                     "scMain", kBuilt));
  t.push_back(page("synthesis", "synthesis", "scMain", kBuilt));
  t.push_back(object("캔버스/page/synthesis/objSelectArea/selectSlot", "SynthesisSlot", "synthesis",
                     "scMain", kBuilt));
  t.push_back(
      object("캔버스/page/synthesis/synResult", "SynResult", "synthesis", "scMain", kBuilt));
  t.push_back(object("캔버스/page/synthesis/synBaseEffect", "SynthesisBaseEffect", "synthesis",
                     "scMain", kBuilt));
  t.push_back(popup("post_main", "lobby", "scMain", kBuilt));
  t.push_back(popup("pieceselect", "lobby", "scMain", kBuilt));
  t.push_back(popup("card_choice_ticket", "lobby", "scMain", kBuilt));
  t.push_back(popup("mail_read", "lobby", "scMain", kBuilt));
  t.push_back(popup("mail_write", "lobby", "scMain", kBuilt));
  t.push_back(popup("attendance", "lobby", "scMain", kBuilt));
  t.push_back(popup("event_attend", "lobby", "scMain", kBuilt));
  t.push_back(popup("present_card_get", "lobby", "scMain", kBuilt));
  t.push_back(page("post", "lobby", "scMain", kBuilt));
  // The relation scene: its page with the room's widgets, the level-up
  // popup, and the speech overlay its tutorial plays on.
  const char* relation = "scRelation";
  // Ends with a slash so that the short paths in the loop below can be added directly: room plus
  // stage/spine gives 캔버스/page_relation/room/stage/spine.
  const std::string room = "캔버스/page_relation/room/";
  t.push_back(
      object("캔버스/page_relation", "Page_Relation_New", "growth/screens", relation, kBuilt));
  t.push_back(object("캔버스/page_relation/templates/imgRelationCard", "ImgRelationCard",
                     "growth/screens", relation, kBuilt));
  t.push_back(object("캔버스/page_relation/page1/popupSort", "PopupRelationSort", "growth/screens",
                     relation, kBuilt));
  for (const auto& [path, type] : std::vector<std::pair<std::string, std::string>> {
           { "top", "RelationRoomTop" },
           { "stage/spine", "RelationRoomSpine" },
           { "listWindow/bottom", "RelationRoomBottom" },
           { "listWindow/listGift/popupGift", "RelationPopupGift" } })
    t.push_back(object(room + path, type, "growth/screens", relation, kBuilt));
  t.push_back(popup("relationLevelup", "growth/screens", relation, kBuilt));
  t.push_back(object("캔버스/tutoScript", "TutorialScript", "story", relation, kBuilt));
  t.push_back(popup("package_item", "lobby", "scMain", kBuilt));
  t.push_back(popup("event", "lobby", "scMain", kBuilt));
  t.push_back(popup("funevent", "lobby", "scMain", kBuilt));
  t.push_back(popup("funlastrewardinfo", "lobby", "scMain", kBuilt));
  t.push_back(popup("funevent2", "lobby", "scMain", kBuilt));
  t.push_back(popup("funevent3", "lobby", "scMain", kBuilt));
  // The mix page and its popups.
  t.push_back(page("mix", "synthesis", "scMain", kBuilt));
  t.push_back(popup("mix_select", "synthesis", "scMain", kBuilt));
  t.push_back(popup("mix_info", "synthesis", "scMain", kBuilt));
  t.push_back(popup("new_card_show", "synthesis", "scMain", kBuilt));
  t.push_back(popup("mix_card", "synthesis", "scMain", kBuilt));
  // The classic relation page and the card episodes.
  t.push_back(page("relation", "growth/screens", "scMain", kBuilt));
  for (int i = 1; i <= 4; ++i)
    t.push_back(object("캔버스/page/relation/gift/slots/slot" + std::to_string(i), "GiftSlot",
                       "growth/screens", "scMain", kBuilt));
  t.push_back(object("캔버스/page/relation/top/vigorPanel", "VigorPanel", "growth/screens",
                     "scMain", kBuilt));
  t.push_back(popup("episode", "cards", "scMain", kBuilt));

  const char* battle = "scDefence";
  t.push_back(object("캔버스", "DefenceUI", "battle_ui", battle, kBuilt));
  t.push_back(object("디펜스카메라", "DCameraControl", "battle_ui", battle, kBuilt));
  // 메인 gets one row per expected component, since a row can name only one type. If just one of the
  // two is absent, only that row fails.
  t.push_back(object("메인", "Defence", "battle", battle, kBuilt));
  t.push_back(object("메인", "DefenceStage", "battle", battle, kBuilt));
  // An empty type asks only that the object exists at this path, whatever components it carries.
  t.push_back(object("스테이지/유닛레이어", "", "battle", battle, kBuilt));
  t.push_back(object("캔버스/로딩암막", "Image", "battle", battle, kBuilt));
  t.push_back(object("캔버스/상단/컷씬", "DefenceCutScene", "battle_ui", battle, kBuilt));
  t.push_back(
      object("캔버스/하단부모/하단/보스컷신", "DBossCutScene", "battle_ui", battle, kBuilt));
  t.push_back(
      object("캔버스/하단부모/하단/자원바", "DefenceMoneyBar", "battle_ui", battle, kBuilt));
  t.push_back(object("DefenceToolGrid", "DefenceToolGrid", "tools", battle, kBuilt));
  for (const char* bar : { "캔버스/상단/플레이어1체력바", "캔버스/상단/플레이어2체력바" })
    t.push_back(object(bar, "DefencePlayerHpBar", "battle_ui", battle, kBuilt));
  for (int i = 1; i <= 4; ++i)
    t.push_back(object("캔버스/하단부모/pvp_bottom/skill_slot" + std::to_string(i), "PvpSkillSlot",
                       "battle_ui", battle, kBuilt));
  // These names count from 0, unlike the skill slots above: i runs from 0 to 3 and the last path
  // ends in 적 슬롯3. Using 1 to 4 here would look for a slot 4 and skip slot 0.
  for (int i = 0; i < 4; ++i)
    t.push_back(object("캔버스/상단/타워-적리스트/적 슬롯" + std::to_string(i), "DTowerEnemySlot",
                       "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/상단/일시정지", "Button", "battle_ui", battle, kBuilt));
  // The pools skill pictures, marks and barriers come from.
  t.push_back(
      object("DefenceObjectPoolManager", "DefenceObjectPoolManager", "battle", battle, kBuilt));
  for (const char* barrier : { "magic_shield", "magic_shield_reform" })
    t.push_back(object(std::string("DefenceObjectPoolManager/templates/") + barrier,
                       "ParticleSystem", "battle", battle, kBuilt));
  // The background's layers and cover (DefenceBGControl).
  for (const char* layer : { "스테이지/근근경", "스테이지/근경", "스테이지/중경", "스테이지/원경" })
    t.push_back(object(layer, "", "battle_ui", battle, kBuilt));
  t.push_back(object("스테이지/배경암막", "SpriteRenderer", "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/옵션창", "PopupPause", "battle_ui", battle, kBuilt));
  t.push_back(
      object("캔버스/하단부모/하단/튜토리얼창", "DTutorialControl", "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/하단부모/하단/튜토리얼암막", "", "battle_ui", battle, kBuilt));
  const std::string win = "캔버스/결과창/승리창/";
  // Each pass adds two rows with the same number, one per panel: for i = 2 these are 보상 창/보상2 and
  // 타워 승리창/보상2 under the prefix. Three passes make six rows.
  for (int i = 1; i <= 3; ++i) {
    t.push_back(object(win + "보상 창/보상" + std::to_string(i), "DefenceRewardSlot", "battle_ui",
                       battle, kBuilt));
    t.push_back(object(win + "타워 승리창/보상" + std::to_string(i), "DefenceRewardSlot",
                       "battle_ui", battle, kBuilt));
  }
  t.push_back(
      object(win + "전쟁 승리창/전쟁 보상", "DefenceRewardSlot", "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/결과창/패배창/warLoseTipBox/전쟁 보상", "DefenceRewardSlot",
                     "battle_ui", battle, kBuilt));
  t.push_back(object(win + "보상 창/룰렛", "RouletteManager", "battle_ui", battle, kBuilt));
  for (int i = 1; i <= 5; ++i)
    t.push_back(object(win + "보상 창/룰렛/slot" + std::to_string(i), "DRouletteItemSlot",
                       "battle_ui", battle, kBuilt));
  // Each list gets two rows, the list itself and its item child, four in all. list goes to
  // object() as it is, but needs the std::string wrap before /item can be added.
  for (const char* list :
       { "캔버스/Combination_buff_list", "캔버스/Enemy_Combination_buff_list" }) {
    t.push_back(object(list, "DCombinationBuffList", "battle_ui", battle, kBuilt));
    t.push_back(
        object(std::string(list) + "/item", "DCombinationBuffItem", "battle_ui", battle, kBuilt));
  }
  t.push_back(object("캔버스/결과창", "PopupDefenceOver", "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/시작창", "", "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/전쟁시작창", "", "battle_ui", battle, kBuilt));
  t.push_back(object("캔버스/popup/card_get_in_defence", "CardGetInDefencePopup", "battle_ui",
                     battle, kBuilt));

  t.push_back(page("create", "title", "scMain", kBuilt));
  t.push_back(page("main", "lobby", "scMain", kBuilt));
  t.push_back(page("collection", "cards", "scMain", kBuilt));
  t.push_back(page("stage", "campaign", "scMain", kBuilt));
  t.push_back(page("event_stage", "campaign", "scMain", kBuilt));
  t.push_back(page("gacha", "shop", "scMain", kBuilt));
  t.push_back(page("gacha_in", "shop", "scMain", kBuilt));
  t.push_back(popup("gacha_detail", "shop", "scMain", kBuilt));
  t.push_back(popup("hero_mileage", "shop", "scMain", kBuilt));
  t.push_back(popup("mileagereward", "shop", "scMain", kBuilt));
  t.push_back(page("gacha_list", "shop", "scMain", kBuilt));
  t.push_back(object("gacha_root", "Gacha", "shop", "scGacha", kBuilt));
  t.push_back(object("gacha_in_root/stars", "GachaGradeImages", "shop", "scMain", kBuilt));
  t.push_back(
      object("gacha_in_root/rewardLabel", "RewardGradeUpItemInGacha", "shop", "scMain", kBuilt));
  t.push_back(object("캔버스/page/gacha/cashPanel", "CashPanel", "shop", "scMain", kBuilt));
  t.push_back(object("gacha_in_root", "Gacha", "shop", "scMain", kBuilt));
  for (const char* camera : { "main_cam", "gacha_cam" })
    t.push_back(object(camera, "Camera", "shop", "scMain", kBuilt));
  // For the card pages the page row and the object row check different things: the first that
  // GameView has a live view under the key, the second that the scene object carries the named
  // component. One can pass while the other fails.
  t.push_back(page("card_troop", "card_ui", "scMain", kBuilt));
  t.push_back(object("캔버스/page/card_troop", "Page_Troop", "card_ui", "scMain", kBuilt));
  t.push_back(page("card", "card_ui", "scMain", kBuilt));
  t.push_back(object("캔버스/page/card", "Page_Card", "card_ui", "scMain", kBuilt));
  t.push_back(page("card_deploy", "card_ui", "scMain", kBuilt));
  t.push_back(object("캔버스/page/card_deploy", "Page_CardDeploy", "card_ui", "scMain", kBuilt));
  t.push_back(page("card_info", "card_ui", "scMain", kBuilt));
  t.push_back(object("캔버스/page/card_info", "Page_CardInfo", "card_ui", "scMain", kBuilt));
  t.push_back(popup("awake", "card_ui", "scMain", kBuilt));
  t.push_back(popup("comparechar", "card_ui", "scMain", kBuilt));
  t.push_back(popup("armyTypeInfo", "card_ui", "scMain", kBuilt));
  for (const char* key : { "artifice_info", "sellskill", "Release", "pvp_skill_cond" })
    t.push_back(popup(key, "card_ui", "scMain", kBuilt));
  t.push_back(page("shop", "shop", "scMain", kBuilt));
  t.push_back(page("boutique", "shop", "scMain", kBuilt));
  t.push_back(popup("shop_buy", "shop", "scMain", kBuilt));
  t.push_back(popup("shop_level", "shop", "scMain", kBuilt));
  t.push_back(object("캔버스/page/shop/templates/listsmall", "HorizontalLayoutGroup", "shop",
                     "scMain", kBuilt));
  t.push_back(object("캔버스/page/shop/templates/listlarge", "HorizontalLayoutGroup", "shop",
                     "scMain", kBuilt));
  t.push_back(object("캔버스/page/boutique/templates/charSlotItem", "BoutiqueCharSlot", "shop",
                     "scMain", kBuilt));
  t.push_back(object("캔버스/page/boutique/templates/shopSlotItem", "BoutiqueShopSlot", "shop",
                     "scMain", kBuilt));
  t.push_back(popup("CardInfo", "card_ui", "scMain", kBuilt));
  // The paths are relative to the CardInfo popup; the first becomes
  // 캔버스/popup/CardInfo/objTalentInfo/slotTalent0. Of the numbered entries only index 0 is checked,
  // so a passing row says nothing about a higher number.
  for (const auto& [path, type] : std::initializer_list<std::pair<const char*, const char*>> {
           { "objTalentInfo/slotTalent0", "TalentInfoSlot" },
           { "objTalentInfo/objTalentSelect/talentLastSelectSlot0", "TalentSlot" },
           { "objTalentInfo/objTalentSelect/btnSelectScroll0", "TalentBtnSlot" },
           { "objTalentInfo/objTalentView/talentSimpleView", "TalentSimple" },
           { "objEquipInfo/weaponSlot", "CardInfoEquipSlot" },
           { "objCostumeInfo/templates/shopSlotItem", "BoutiqueShopSlot" } })
    t.push_back(
        object(std::string("캔버스/popup/CardInfo/") + path, type, "card_ui", "scMain", kBuilt));
  t.push_back(popup("grade_up", "card_ui", "scMain", kBuilt));
  t.push_back(object("캔버스/popup/grade_up/coverGradeUp/gradeUpAnimation", "GradeUpAnimation",
                     "card_ui", "scMain", kBuilt));
  for (const char* key : { "lord", "research", "adjutant" })
    t.push_back(page(key, "growth/screens", "scMain", kBuilt));
  for (const char* key :
       { "lord_buff", "lord_cond_card_list", "lord_reset", "lord_reset_complete", "buf_info" })
    t.push_back(popup(key, "growth/screens", "scMain", kBuilt));
  t.push_back(object("캔버스/page/lord/templates/slotLordObj", "SlotLord", "growth/screens",
                     "scMain", kBuilt));
  t.push_back(object("캔버스/popup/lord_cond_card_list/templates/slotLordCondCard",
                     "SlotLordCondCard", "growth/screens", "scMain", kBuilt));
  t.push_back(
      object("캔버스/page/main/cards/bufMain", "BufMain", "growth/screens", "scMain", kBuilt));
  // The battle room and the war grade popups.
  t.push_back(object("BattleMain", "BattleMain", "social", "scBattleRoom", kBuilt));
  t.push_back(object("캔버스/page/battle_room", "BattlePage", "social", "scBattleRoom", kBuilt));
  t.push_back(object("캔버스/tutoScript", "TutorialScript", "story", "scBattleRoom", kBuilt));
  for (const char* key : { "grade_info", "battle_start", "rank_war", "top5", "top5info" })
    t.push_back(popup(key, "social", "scBattleRoom", kBuilt));
  // Keys the main scene has too: the room's own copies on its layer 3.
  t.push_back(
      object("캔버스/popup/battle_log", "BattleLogPopup", "social", "scBattleRoom", kBuilt));
  t.push_back(
      object("캔버스/popup/battle_result", "BattleResultPopup", "social", "scBattleRoom", kBuilt));
  t.push_back(
      object("캔버스/popup/rewardget", "RewardGetPopup", "rewards", "scBattleRoom", kBuilt));
  t.push_back(object("캔버스/popup/item_info", "ItemInfoPopup", "rewards", "scBattleRoom", kBuilt));
  // ranking is listed three times: by path here and for scTower, and by key for scMain below. The
  // path rows check each scene's own RankPopup, the key row only GameView's entry.
  t.push_back(object("캔버스/popup/ranking", "RankPopup", "social", "scBattleRoom", kBuilt));
  t.push_back(object("캔버스/popup/ranking", "RankPopup", "social", "scTower", kBuilt));
  for (const char* key : { "battle_reward", "battle_log", "battle_result", "ranking" })
    t.push_back(popup(key, "social", "scMain", kBuilt));
  // The tower scene, with its own copies of the reward popups on its layer 4.
  t.push_back(object("TowerMain", "TowerMain", "modes", "scTower", kBuilt));
  t.push_back(object("캔버스/page/tower", "Page_Tower", "modes", "scTower", kBuilt));
  for (const char* key : { "towerboss", "firstRewardTower", "tower_clear_reward" })
    t.push_back(popup(key, "modes", "scTower", kBuilt));
  // Each of these four keys also has a popup row under scMain, so a key check here would only
  // repeat that answer. The path and type check this scene's copy.
  for (const auto& [path, type] : std::vector<std::pair<const char*, const char*>> {
           { "캔버스/popup/reward", "RewardPopup" },
           { "캔버스/popup/rewardget", "RewardGetPopup" },
           { "캔버스/popup/item_info", "ItemInfoPopup" },
           { "캔버스/popup/card_get_in_defence", "CardGetInDefencePopup" } })
    t.push_back(object(path, type, "rewards", "scTower", kBuilt));
  for (int k = 1; k <= 3; ++k)
    t.push_back(object("캔버스/page/tower/objSelectNpc/npcSlot" + std::to_string(k), "NpcSlot",
                       "modes", "scTower", kBuilt));
  t.push_back(
      object("캔버스/page/tower/Roulette", "RouletteManager", "battle_ui", "scTower", kBuilt));
  t.push_back(object("캔버스/tutoScript", "TutorialScript", "story", "scTower", kBuilt));
  // The expedition scene: its page with the slots, places, panel and boxes.
  t.push_back(object("캔버스/page/search", "SearchPage", "modes/screens", "scSearch", kBuilt));
  for (int k = 1; k <= 5; ++k)
    t.push_back(object("캔버스/page/search/goMid1/listMap/map" + std::to_string(k), "SearchMapSlot",
                       "modes/screens", "scSearch", kBuilt));
  for (int k = 1; k <= 4; ++k)
    t.push_back(object("캔버스/page/search/goMid2/armySet/armySlot" + std::to_string(k),
                       "SearchArmySlot", "modes/screens", "scSearch", kBuilt));
  t.push_back(object("캔버스/page/search/goMid2/popupTime", "PopupSearchTime", "modes/screens",
                     "scSearch", kBuilt));
  t.push_back(object("캔버스/page/search/goMid2/popupReward", "SearchRewardInfoPopup",
                     "modes/screens", "scSearch", kBuilt));
  for (int k = 1; k <= 3; ++k)
    t.push_back(object("캔버스/page/search/goMidResult/templates/box" + std::to_string(k),
                       "SearchRewardBox", "modes/screens", "scSearch", kBuilt));
  t.push_back(object("캔버스/tutoScript", "TutorialScript", "story", "scSearch", kBuilt));
  t.push_back(page("battle", "social", "scMain", kBuilt));
  t.push_back(popup("card_log", "social/guild", "scMain", kBuilt));
  t.push_back(popup("search_reward", "modes/expedition", "scMain", kBuilt));
  t.push_back(page("search", "modes", "scMain", kBuilt));
  t.push_back(page("battleroad", "modes", "scMain", kBuilt));
  t.push_back(page("guild", "social/guild", "scMain", kBuilt));
  for (const char* key :
       { "guild_info", "guild_make", "guild_manage", "guild_auth", "guild_member", "banq" })
    t.push_back(popup(key, "social/guild", "scMain", kBuilt));
  // The infinite scene: its root, lobby page and key counter, the instant
  // clear popups and its own copies of the auto-repeat and reward popups.
  const char* infinite = "scInfinite";
  t.push_back(object("InfiMain", "InfiMain", "modes/infinite", infinite, kBuilt));
  t.push_back(object("캔버스/page/infinite", "InfiPage", "modes/infinite", infinite, kBuilt));
  t.push_back(object("캔버스/page/infinite/top/infiniteKeyPanel", "InfiniteKeyPanel",
                     "modes/infinite", infinite, kBuilt));
  for (const char* key : { "use_inf_instant_select", "use_inf_instant_result" })
    t.push_back(popup(key, "modes/infinite", infinite, kBuilt));
  t.push_back(object("캔버스/popup/autorepeat", "AutoRepeatPopup", "campaign", infinite, kBuilt));
  t.push_back(object("캔버스/popup/reward", "RewardPopup", "rewards", infinite, kBuilt));
  t.push_back(popup("rank_reward", "modes/infinite", "scMain", kBuilt));
  // The infinite entry screens, the material list and the result cells.
  for (const char* key : { "enterinfinite", "iteminfinite" })
    t.push_back(popup(key, "modes/screens", infinite, kBuilt));
  t.push_back(object("캔버스/popup/item_info_infinite", "ItemInfoPopup", "modes/screens", infinite,
                     kBuilt));
  t.push_back(object("캔버스/page/enter", "EnterPage", "modes/screens", infinite, kBuilt));
  t.push_back(object("캔버스/tutoScript", "TutorialScript", "modes/screens", infinite, kBuilt));
  // Same key as in the loop above, listed again for scMain. Both rows ask GameView the same
  // question, so they pass or fail together; the second only adds the scMain label to the report.
  t.push_back(popup("iteminfinite", "modes/screens", "scMain", kBuilt));
  // Two panels with three cells each make six rows. For the victory panel and k = 1 the path is
  // 캔버스/결과창/승리창/UIFX_Infinite_Victory/content/Reward/Item_grid/Item1. These cells are looked up in
  // scDefence, not in scInfinite like most of the rows just above.
  for (const char* panel : { "결과창/승리창/UIFX_Infinite_Victory", "결과창/UIFX_Infinite_Defeat" })
    for (int k = 1; k <= 3; ++k)
      t.push_back(object(
          std::string("캔버스/") + panel + "/content/Reward/Item_grid/Item" + std::to_string(k),
          "InfiRewardSlot", "modes/screens", "scDefence", kBuilt));
  return t;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the reference returned
// here and the row pointers from unregistered() stay valid. Being const, the list can't change
// after that; only the results of the checks do.
const std::vector<SceneAudit::Row>& SceneAudit::rows() {
  static const std::vector<Row> table = buildTable();
  return table;
}

// Gives each scene name once, in order of first appearance: scLoading, scMain, scTitle, scDialogue
// and so on down to scInfinite, eleven in all. Adding rows for a new scene extends the result by
// itself.
std::vector<std::string> SceneAudit::scenes() {
  std::vector<std::string> out;
  for (const Row& r : rows())
    if (std::find(out.begin(), out.end(), r.scene) == out.end()) out.push_back(r.scene);
  return out;
}

// Returns pointers into the table from rows(), not copies, so callers must not free them. An empty
// result means that the rows with a built owner all passed at this moment. An object row whose
// scene isn't found is included, so the scenes have to be present for the answer to mean much.
std::vector<const SceneAudit::Row*> SceneAudit::unregistered() {
  std::vector<const Row*> out;
  // r must be a reference: the address of a copy would point at a local that ends with each pass.
  // ownerBuilt is tested first, so the lookup isn't run for a row that waits.
  for (const Row& r : rows())
    if (r.ownerBuilt && !r.registered()) out.push_back(&r);
  return out;
}

// Writes one line per row, with name, owner, scene and state parted by tabs and no header line.
// Unlike unregistered(), it also covers rows that pass and rows whose owner isn't built.
std::string SceneAudit::report() {
  std::ostringstream out;
  for (const Row& r : rows()) {
    // The check comes first, so a row that passes reads registered even when its owner isn't
    // marked as built. Only after a failed check does ownerBuilt choose between MISSING and
    // waiting.
    const char* state = r.registered() ? "registered"
                        : r.ownerBuilt ? "MISSING"
                                       : "waits for its owner";
    out << r.name << '\t' << r.owner << '\t' << r.scene << '\t' << state << '\n';
  }
  return out.str();
}
