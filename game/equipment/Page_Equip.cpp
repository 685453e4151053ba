/*
 * Runs the forge page: it switches between three tabs, shows the player's currency and animates
 * the smith, and it also supplies the ordering for equipment lists. Enabling the page subscribes
 * to player and smith events, then builds the currency bar, tab 0 and the smith, in that order. A
 * tab change resets every tab before building the chosen one. The smith's name and figure both
 * depend on curSmithID, which is read once per enable. Sorting is separate from this page state:
 * each item gets a key of group and value, and lists are ordered by descending key.
 */
#include "equipment/Page_Equip.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModel.h"
#include "equipment/ForgeTabs.h"
#include "equipment/ProduceTab.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Page.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// Tells onBack whether to return to "card_troop" or "main". Being static, it outlives any one page
// object.
bool Page_Equip::fromCardInfo = false;

namespace {

struct Terms {
  std::int64_t g { 0 }, l { 0 }, c { 0 };
};

// Packs two criteria into one number by weighting the leading one with 10000. For rarity 4 and
// enhance 12, both high first, rating priority gives 40000 + 12 = 40012 and level priority 4 +
// 120000 = 120004. The second criterion only breaks ties as long as it stays below 10000.
// Low-first orders negate the term, since sortList always sorts descending.
Terms termsOf(const Equip& e, const EquipModel& m, bool gradeHigh, bool levelHigh, bool countHigh,
              bool ratingPriority) {
  Terms t;
  t.g = (gradeHigh ? m.rarity : -m.rarity) * static_cast<std::int64_t>(ratingPriority ? 10000 : 1);
  t.l = (levelHigh ? e.enhance : -e.enhance) * static_cast<std::int64_t>(ratingPriority ? 1 : 10000);
  t.c = (countHigh ? e.count : -e.count) * static_cast<std::int64_t>(10000);
  return t;
}

// 0 stands for an unknown type, which both compare methods turn into an empty key.
int fodderRank(const std::string& type) {
  if (type == "weapon") return 3;
  if (type == "armor") return 2;
  if (type == "other") return 1;
  return 0;
}

// Null when the object is gone or lacks the component, so callers test the result before use.
template <class C>
C* componentOf(const engine::ObjectHandle& o) {
  engine::Object* obj = o.get();
  return obj ? obj->getComponent<C>() : nullptr;
}

engine::SkeletonComponent* skeletonOf(const engine::ObjectHandle& o) {
  return componentOf<engine::SkeletonComponent>(o);
}

// The talk texts carry "\n" as two characters.
std::string talk(const char* key) {
  std::string text = L::get(key).value_or("");
  // Each search resumes at the newline just written, which cannot match the two-character pattern,
  // so the loop moves forward and ends.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

// Groups: worn 5, free 4, fodder weapon 3, armor 2, other 1 for the forge's
// lists; fodder 5/4/3, worn 2, free 1 for feeding.
EquipSortKey Page_Equip::compareEquip(const Equip& e, bool gradeHigh, bool levelHigh,
                                      bool countHigh, bool ratingPriority) {
  auto m = e.model();
  if (!m) return {};
  const Terms t = termsOf(e, *m, gradeHigh, levelHigh, countHigh, ratingPriority);
  // The group does not depend on the chosen order, so reversing a sort reverses items within their
  // group and leaves the groups in place.
  if (m->main_type == "equip") return { e.card_id >= 1 ? 5 : 4, t.g + t.l };
  if (m->main_type == "equipExpUp") {
    const int rank = fodderRank(m->type);
    return rank ? EquipSortKey { rank, t.g + t.c } : EquipSortKey {};
  }
  return {};
}

EquipSortKey Page_Equip::compareSynEquip(const Equip& e, bool gradeHigh, bool levelHigh,
                                         bool countHigh, bool ratingPriority) {
  auto m = e.model();
  if (!m) return {};
  const Terms t = termsOf(e, *m, gradeHigh, levelHigh, countHigh, ratingPriority);
  if (m->main_type == "equipExpUp") {
    const int rank = fodderRank(m->type);
    // The zero test has to come before the shift: an unknown type would otherwise get 0 + 2 = 2
    // and land among the worn pieces.
    return rank ? EquipSortKey { rank + 2, t.g + t.c } : EquipSortKey {};
  }
  if (m->main_type == "equip") return { e.card_id >= 1 ? 2 : 1, t.g + t.l };
  return {};
}

// Choices are 0 rating high first, 1 rating low first, 2 level high first and 3 level low first;
// any other value leaves the list untouched. Null entries are kept and sorted by an empty key.
void Page_Equip::sortList(std::vector<std::shared_ptr<Equip>>& list, int choice, bool forFeeding) {
  if (choice < 0 || choice > 3) return;
  const bool high = choice == 0 || choice == 2;
  const bool rating = choice < 2;
  auto key = [&](const Equip& e) {
    return forFeeding ? compareSynEquip(e, high, high, high, rating)
                      : compareEquip(e, high, high, high, rating);
  };
  std::vector<std::pair<EquipSortKey, std::shared_ptr<Equip>>> keyed;
  keyed.reserve(list.size());
  // Keys are computed once per item instead of at each comparison. Reading e beside std::move(e)
  // works because the move is only a cast here; the pointer is taken over inside emplace_back,
  // after the key exists.
  for (auto& e : list) keyed.emplace_back(e ? key(*e) : EquipSortKey {}, std::move(e));
  // Stable, so items with equal keys keep their incoming order and do not jump about between
  // rebuilds of the same list.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
}

void Page_Equip::registerType() {
  using P = Page_Equip;
  engine::ComponentRegistry::add<P>("Page_Equip")
      .field("silverPanel", &P::silverPanel)
      .field("cashPanel", &P::cashPanel)
      .field("smithName", &P::smithName)
      .field("smithTalk", &P::smithTalk)
      .field("charView", &P::charView)
      .field("selectedTab", &P::selectedTab)
      .field("selectedTabData", &P::selectedTabData)
      .field("synTabData", &P::synTabData)
      .field("decompoTabData", &P::decompoTabData)
      .field("produceTabData", &P::produceTabData);
  engine::UiActions::add<P>("onClickTab", &P::onClickTab);
  engine::UiActions::add<P>("onBack", &P::onBack);
  engine::UiActions::add<P>("onClickMaterial", &P::onClickMaterial);
  engine::UiActions::add<P>("onClickSmithLevelup", &P::onClickSmithLevelup);
  engine::UiActions::add<P>("onClickSmith", &P::onClickSmith);
}

void Page_Equip::onEnable() {
  if (Page* page = object()->getComponent<Page>()) page->callbackEscape = [this] { onBack(); };
  // BuildTop is removed by an equal delegate and not by a stored token, so this flag keeps it from
  // being added twice. The two smith subscriptions below use tokens instead.
  if (!m_topSubscribed) {
    PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &Page_Equip::BuildTop));
    m_topSubscribed = true;
  }
  m_smithData = EquipLogic::callbackEquipPopupSe.add(
      engine::Delegate<void()>::bind(this, &Page_Equip::BuildSmithData));
  m_smithState = EquipLogic::callbackProduceSmith.add(
      engine::Delegate<void(int)>::bind(this, &Page_Equip::changeSmithState));
  BuildTop();
  smithState = 0;
  curTab = 0;
  // Has to be set before BuildSmith, which looks up the smith's name and image by this id.
  curSmithID = Value::getValueInt("ValueBasicSmith");
  BuildTab(0);
  BuildSmith();
  TextureLoader::loadComplete();
}

void Page_Equip::onDisable() {
  if (m_topSubscribed) {
    PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &Page_Equip::BuildTop));
    m_topSubscribed = false;
  }
  EquipLogic::callbackEquipPopupSe.remove(m_smithData);
  EquipLogic::callbackProduceSmith.remove(m_smithState);
}

// Runs on enabling and again whenever the player data reports a change. Without a player the
// panels keep what they show.
void Page_Equip::BuildTop() {
  auto player = PlayerData::get();
  if (!player) return;
  if (auto* cash = componentOf<CashPanel>(cashPanel)) cash->Build(player->cash, true);
  if (auto* silver = componentOf<SilverPanel>(silverPanel)) silver->Build(player->silver, true);
}

void Page_Equip::onClickTab(int index) {
  curTab = index;
  BuildTab(index);
}

// An index outside the known tabs hides every panel and mark, still resets the tabs, and builds
// none of them.
void Page_Equip::BuildTab(int tab) {
  for (std::size_t i = 0; i < selectedTab.size(); ++i)
    engine::setActive(selectedTab[i], static_cast<int>(i) == tab);
  for (std::size_t i = 0; i < selectedTabData.size(); ++i)
    engine::setActive(selectedTabData[i], static_cast<int>(i) == tab);
  // All three tabs are reset, not just the one being left, and this must come before the build
  // below or it would undo it.
  if (auto* t = synTabData.get()) t->Init();
  if (auto* t = decompoTabData.get()) t->Init();
  if (auto* t = produceTabData.get()) t->Init();
  switch (tab) {
  case 0:
    engine::setText(smithTalk, talk("ID_PAGE_EQUIP_MSG_SMITH_TALK"));
    if (auto* t = synTabData.get()) t->BuildSynTab();
    break;
  case 1:
    engine::setText(smithTalk, talk("ID_PAGE_EQUIP_MSG_SMITH_TALK2"));
    if (auto* t = decompoTabData.get()) t->BuildDecomTab();
    break;
  case 2:
    engine::setText(smithTalk, talk("ID_PAGE_EQUIP_MSG_SMITH_TALK3"));
    if (auto* t = produceTabData.get()) t->BuildProduce();
    break;
  default:
    break;
  }
}

// A missing smith record or level row leaves the name empty.
std::string Page_Equip::smithText() const {
  auto smith = EquipData::getPlayerSmith(curSmithID);
  auto level = smith ? EquipData::getSmithLevelModel(curSmithID, smith->level) : nullptr;
  if (!level) return {};
  // A smith record at level 3 whose level row is named "Smith" gives "LV 3 Smith".
  return "LV " + std::to_string(smith->level) + " " + level->smith_name;
}

void Page_Equip::BuildSmith() {
  engine::setText(smithName, smithText());
  engine::SkeletonComponent* view = skeletonOf(charView);
  if (!view) return;
  // Hidden before the lookups, so a smith without a model or player record leaves no old figure on
  // screen.
  view->object()->setActive(false);
  view->setStartingAnimation("idle");
  view->setStartingLoop(true);
  auto model = EquipData::getSmithModel(curSmithID);
  if (!model || !EquipData::getPlayerSmith(curSmithID)) return;
  // The request is counted before it is issued, and onEnable calls loadComplete only after this
  // has run.
  ++TextureLoader::reqCount;
  TextureLoader::requestDSpineObject("ArmyBase", model->image, &ImageLoader::procArmySpineUI, view);
}

// Refreshes the name alone, so a change in smith data does not reload the figure or interrupt its
// animation.
void Page_Equip::BuildSmithData() {
  engine::setText(smithName, smithText());
}

// State 0 loops "idle" and state 1 plays "idle_01" once. Other values keep the animation set
// earlier but still restart it. The state is stored even when there is no figure to animate.
void Page_Equip::changeSmithState(int state) {
  smithState = state;
  engine::SkeletonComponent* view = skeletonOf(charView);
  if (!view) return;
  if (state == 0) {
    view->setStartingAnimation("idle");
    view->setStartingLoop(true);
  } else if (state == 1) {
    view->setStartingAnimation("idle_01");
    view->setStartingLoop(false);
  }
  view->initialize();
  // The listener is attached after initialize, to the state that call leaves valid. It holds a
  // handle and not a bare pointer, so a completion arriving after the page is gone does nothing.
  if (view->isValid())
    view->state().onComplete.add(
        [self = engine::Handle<Page_Equip>(this)](const engine::TrackEntry&) {
          if (Page_Equip* p = self.get()) p->spineComplete();
        });
}

// Brings the figure back to the looping idle once an animation has finished, without attaching
// another listener.
void Page_Equip::spineComplete() {
  engine::SkeletonComponent* view = skeletonOf(charView);
  if (!view) return;
  view->setStartingAnimation("idle");
  view->setStartingLoop(true);
  view->initialize();
}

void Page_Equip::onClickSmith() {
  // Toggles: from 0 a tap starts the one-shot animation, from any other state it returns to idle.
  changeSmithState(smithState != 0 ? 0 : 1);
}

void Page_Equip::onBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage(fromCardInfo ? "card_troop" : "main", true);
}

void Page_Equip::onClickMaterial() {
  GameView::loadPopupSimple("iteminfinite", std::nullopt);
}

void Page_Equip::onClickSmithLevelup() {
  // The popup receives the current smith's id as its only argument.
  GameView::loadPopupSimple("smithlevelup", GameView::Args { curSmithID });
}
