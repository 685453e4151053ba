/*
 * Plays the reveal of a finished draw and then its result screen. On enabling, Gacha reads the
 * draw's row and the results in GachaInput, queues one entry per result, fills the result cells
 * and builds hidden scrolls. The start button sends the scrolls up and raises the camera; after
 * that each reveal takes one entry off a queue, and the next button asks for another until the
 * queues are empty and the result screen opens. Skipping goes straight to that screen, while retry
 * and exit first empty the queues and GachaInput. Page_GachaIn switches the cameras and the show's
 * root and passes Escape on to Gacha.
 */
#include "shop/Gacha.h"

#include <algorithm>

#include "campaign/MapData.h"
#include "cards/Card.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "cards/GradeFrameImage.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/Page.h"
#include "shell/SoundManager.h"
#include "shop/GachaCardSlot.h"
#include "shop/GachaData.h"
#include "shop/GachaGradeImages.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "shop/GachaUi.h"
#include "shop/Page_Gacha.h"
#include "shell/SceneControl.h"
#include "title/TextureLoader.h"

namespace {

// A handle that gives no object is passed over, so a scene may leave parts unassigned.
void show(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

bool shown(const engine::ObjectHandle& o) {
  const engine::Object* p = o.get();
  return p && p->activeSelf();
}

void effect(std::string_view name) { SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3"); }

void setClickable(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* p = b.get()) p->setInteractable(on);
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

// Plays the animation once on its skeleton; none when it has no such one.
engine::SkeletonComponent* play(const engine::ObjectHandle& o, const char* animation, bool loop) {
  // Gives null when the object, its skeleton or the animation is missing; boxAnimation then skips
  // its wait instead of hanging on it.
  engine::Object* p = o.get();
  auto* skeleton = p ? p->getComponent<engine::SkeletonComponent>() : nullptr;
  if (!skeleton || !skeleton->hasAnimation(animation)) return nullptr;
  // Track 1, the one boxAnimation reads back with current(1). The looping poses set by putSkeleton
  // are on track 0.
  skeleton->state().setAnimation(1, animation, loop);
  return skeleton;
}

// Switches the whole object that owns the component, not just the component.
template <class C>
void showOf(const engine::Handle<C>& c, bool on) {
  if (C* p = c.get()) p->object()->setActive(on);
}

// The entry under a grade clamped to the map's last key (keys run from 1).
template <class V>
const V* clamped(const std::map<int, V>& map, int grade) {
  // The size serves as the last key, which holds only while keys run from 1 without gaps. With
  // five entries grade 7 gives entry 5, grade 3 gives entry 3, and grade 0 finds nothing and gives
  // null.
  if (map.empty()) return nullptr;
  const int last = static_cast<int>(map.size());
  const auto it = map.find(std::min(grade, last));
  return it == map.end() ? nullptr : &it->second;
}

// Turns a list into a map keyed from 1: list[0] gets key 1, list[4] key 5. An entry with a null
// asset still takes its key, so the keys stay gapless for clamped().
template <class V, class A>
std::map<int, V> byGrade(const std::vector<A>& list) {
  std::map<int, V> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace(static_cast<int>(i) + 1, list[i].asset);
  return out;
}

// The show's own art among the built-in resources, for what the scene
// leaves empty: the boxes, and by grade from 1 (or army type from 1) the
// scroll skeletons, the small scroll pictures, the name frames and the
// army-type pictures. A series ends at its first missing entry.
constexpr const char* kArtFolder = "UI/Gacha/";
constexpr int kBuiltInGrades = 5;
constexpr int kArmyTypes = 7;

// Null both when nothing was loaded and when the loaded asset is of another kind than T.
template <class T>
std::shared_ptr<const T> builtIn(const std::string& name) {
  return std::dynamic_pointer_cast<const T>(
      engine::Resources::load(kArtFolder + name, engine::AssetKindOf<T>::value));
}

template <class T>
void fillBuiltIn(std::vector<engine::AssetRef<T>>& series, const std::string& stem, int count) {
  // A series the scene has filled, even in part, is left as it is; built-in art is not mixed into
  // it.
  if (!series.empty()) return;
  for (int i = 1; i <= count; ++i) {
    const std::string name = stem + std::to_string(i);
    auto asset = builtIn<T>(name);
    // Stopping here instead of skipping the number keeps position and grade in step: if number 3
    // is missing, number 4 must not slide into the place of grade 3.
    if (!asset) break;
    series.push_back({ kArtFolder + name, std::move(asset) });
  }
  if (series.empty()) Log::w("gacha: no built-in art " + std::string(kArtFolder) + stem + "1");
}

template <class T>
void fillBuiltIn(engine::AssetRef<T>& one, const std::string& name) {
  if (one.asset) return;
  // The reference is stored even when the load fails, so the warning can name it; the asset is
  // then null.
  one = { kArtFolder + name, builtIn<T>(name) };
  if (!one.asset) Log::w("gacha: no built-in art " + one.reference);
}

GachaCardSlot* slotOf(const engine::ObjectHandle& o) {
  engine::Object* p = o.get();
  return p ? p->getComponent<GachaCardSlot>() : nullptr;
}

}  // namespace

// The texts are separate from the C++ names: renaming a member here does not rename the field or
// action it is registered under.
void Gacha::registerType() {
  auto type = engine::ComponentRegistry::add<Gacha>("Gacha");
  type.field("gachaCamera", &Gacha::gachaCamera)
      .field("boxObj", &Gacha::boxObj)
      .field("normalBox", &Gacha::normalBox)
      .field("specialBox", &Gacha::specialBox)
      .field("normalEffect", &Gacha::normalEffect)
      .field("specialEffect", &Gacha::specialEffect)
      .field("arrowObj", &Gacha::arrowObj)
      .field("bgResult", &Gacha::bgResult)
      .field("scrollPos", &Gacha::scrollPos)
      .field("scrollObj", &Gacha::scrollObj)
      .field("normalScrollOpenEff", &Gacha::normalScrollOpenEff)
      .field("specialScrollOpenEff", &Gacha::specialScrollOpenEff)
      .field("charSpineObj", &Gacha::charSpineObj)
      .field("sdSpineObj", &Gacha::sdSpineObj)
      .field("textName", &Gacha::textName)
      .field("gradeObj", &Gacha::gradeObj)
      .field("effectObject", &Gacha::effectObject)
      .field("skillUI", &Gacha::skillUI)
      .field("txtSkillName", &Gacha::txtSkillName)
      .field("btnStart", &Gacha::btnStart)
      .field("btnNext", &Gacha::btnNext)
      .field("gacha1reward", &Gacha::gacha1reward)
      .field("gacha1rewardCount", &Gacha::gacha1rewardCount)
      .field("gacha1rewardTitle", &Gacha::gacha1rewardTitle)
      .field("resultItemSlot", &Gacha::resultItemSlot)
      .field("gachaResultObject", &Gacha::gachaResultObject)
      .field("gacha1result", &Gacha::gacha1result)
      .field("gacha10result1", &Gacha::gacha10result1)
      .field("gacha10result2", &Gacha::gacha10result2)
      .field("textPrice", &Gacha::textPrice)
      .field("imgTryCash", &Gacha::imgTryCash)
      .field("imgTryPoint", &Gacha::imgTryPoint)
      .field("imgTryTicket", &Gacha::imgTryTicket)
      .field("btnRetry", &Gacha::btnRetry)
      .field("btnRetryFree", &Gacha::btnRetryFree)
      .field("skelScrolls", &Gacha::skelScrolls)
      .field("sprScrolls", &Gacha::sprScrolls)
      .field("nameFramesSprites", &Gacha::nameFramesSprites)
      .field("cardGachaEffectList", &Gacha::cardGachaEffectList)
      .field("skillGachaEffectList", &Gacha::skillGachaEffectList)
      .field("rewardGachaEffectList", &Gacha::rewardGachaEffectList)
      .field("sprArmyType", &Gacha::sprArmyType)
      .field("armyType", &Gacha::armyType)
      .field("starObject", &Gacha::starObject)
      .field("imgSkill", &Gacha::imgSkill)
      .field("gradeImages", &Gacha::gradeImages)
      .field("rewardGradeUpItem", &Gacha::rewardGradeUpItem)
      .field("skill_gacha_reward_item_text", &Gacha::skill_gacha_reward_item_text)
      .field("cardNameFrame", &Gacha::cardNameFrame)
      .field("skillNameFrame", &Gacha::skillNameFrame)
      .field("rewardNameFrame", &Gacha::rewardNameFrame)
      .field("returnToMain", &Gacha::returnToMain);
  engine::UiActions::add<Gacha>("gachaPlay", &Gacha::gachaPlay);
  engine::UiActions::add<Gacha>("playNextGachaItem", &Gacha::playNextGachaItem);
  engine::UiActions::add<Gacha>("gachaSkip", &Gacha::gachaSkip);
  engine::UiActions::add<Gacha>("retryGacha", &Gacha::retryGacha);
  engine::UiActions::add<Gacha>("exitGacha", &Gacha::exitGacha);
}

// Indexed by grade - 1, so grade 1 uses the first row; setResultGrade checks the range before it
// indexes.
const std::array<engine::Color, Gacha::MAX_GRADE> Gacha::nameColor { {
  { 65 / 255.0f, 64 / 255.0f, 62 / 255.0f, 1 },
  { 70 / 255.0f, 84 / 255.0f, 40 / 255.0f, 1 },
  { 32 / 255.0f, 68 / 255.0f, 136 / 255.0f, 1 },
  { 96 / 255.0f, 33 / 255.0f, 122 / 255.0f, 1 },
  { 137 / 255.0f, 33 / 255.0f, 31 / 255.0f, 1 },
} };

// Falls back to scroll 1 for other reward types and whenever a master row is missing, so the
// caller always has an id to show.
int Gacha::GetGachaScrollId(const RewardItem& reward) {
  if (reward.type == "Equip") {
    const auto equip = EquipData::getEquipModel(reward.id);
    const auto grade = equip ? EquipData::GetEquipGradeNum(equip->grade) : nullptr;
    return grade ? grade->gacha_scroll_id : 1;
  }
  if (reward.type == "EquipMaterial") {
    const auto material = EquipData::getEquipMaterialModel(reward.id);
    return material ? material->gacha_scroll_id : 1;
  }
  return 1;
}

// The id is not on the card's own row: the card's type and grade lead to a second row that holds
// it. If either row is missing, the answer is 1.
int Gacha::cardScrollId(const Card& card) {
  const auto model = CardData::getModel(card.card_id);
  const auto grade = model ? CardData::GetCardMaxModel(model->getType(), model->grade) : nullptr;
  return grade ? grade->gacha_scroll_id : 1;
}

// The start button is visible from the beginning but not clickable until initCameraZoom ends; the
// next button waits for firstScrollOpen.
void Gacha::onEnable() {
  if (!setUp()) {
    // Nothing to show for the last draw: back to the page it came from.
    GachaData::setGachaCallback(nullptr, nullptr, nullptr);
    leave();
    return;
  }
  hideItemObject();
  setClickable(btnStart, false);
  setClickable(btnNext, false);
  SoundManager::playSound(SoundManager::kBgm, "gacha");
  startRoutine("zoom", initCameraZoom(1.0f));
  startRoutine("box", boxAnimation());
  if (engine::Button* b = btnStart.get()) b->object()->setActive(true);
}

// The built-in art must be filled in first, since the maps copy the asset pointers out of the
// lists and would miss what is added later.
void Gacha::buildLookups() {
  fillBuiltIn(normalBox, "box_normal");
  fillBuiltIn(specialBox, "box_special");
  fillBuiltIn(skelScrolls, "scroll_", kBuiltInGrades);
  fillBuiltIn(sprScrolls, "scroll_icon_", kBuiltInGrades);
  fillBuiltIn(nameFramesSprites, "name_frame_", kBuiltInGrades);
  fillBuiltIn(sprArmyType, "army_type_", kArmyTypes);
  gachaScrolls = byGrade<SkeletonPtr>(skelScrolls);
  sprScrollDic = byGrade<SpritePtr>(sprScrolls);
  nameFrameDic = byGrade<SpritePtr>(nameFramesSprites);
  // emplace() keeps an existing key, so without this clear a second enabling would go on using the
  // old handles.
  effectListDic.clear();
  const std::pair<GACHA_TYPE, const std::vector<engine::ObjectHandle>*> lists[] {
    { GACHA_TYPE::card, &cardGachaEffectList },
    { GACHA_TYPE::skill, &skillGachaEffectList },
    { GACHA_TYPE::reward, &rewardGachaEffectList },
  };
  for (const auto& [type, list] : lists)
    for (std::size_t i = 0; i < list->size(); ++i)
      effectListDic[type].emplace(static_cast<int>(i) + 1, (*list)[i]);
}

// Besides the lookup this raises isSpecialScroll, judged by the id before clamping. It never
// lowers the flag, so the callers reset it first.
Gacha::SkeletonPtr Gacha::GetGachaScroll(int scrollId) {
  if (scrollId >= specialScrollMinId) isSpecialScroll = true;
  const SkeletonPtr* data = clamped(gachaScrolls, scrollId);
  return data ? *data : nullptr;
}

Gacha::SpritePtr Gacha::GetGachaScrollSprite(int scrollId) const {
  const SpritePtr* sprite = clamped(sprScrollDic, scrollId);
  return sprite ? *sprite : nullptr;
}

// Hides the three frames, then shows the one for the type. An id without a scroll picture leaves
// them hidden.
void Gacha::SetNameFrame(GACHA_TYPE type, int scrollId) {
  for (const auto* f : { &cardNameFrame, &skillNameFrame, &rewardNameFrame }) showOf(*f, false);
  if (!GetGachaScrollSprite(scrollId)) return;
  // Clamped twice, first to the number of scroll pictures, then to the number of frames: id 7 with
  // five pictures and three frames becomes 5 and then 3.
  const SpritePtr* frame = clamped(nameFrameDic, std::min(scrollId, int(sprScrollDic.size())));
  const auto& target = type == GACHA_TYPE::card    ? cardNameFrame
                       : type == GACHA_TYPE::skill ? skillNameFrame
                                                   : rewardNameFrame;
  if (engine::SpriteRenderer* r = target.get()) {
    r->setSprite(frame ? *frame : nullptr);
    r->object()->setActive(true);
  }
}

// Effects of the other types are switched off as well, so at most the one chosen here stays on. A
// type with an empty list has no entry in the map and shows nothing.
void Gacha::SetGachaEffect(GACHA_TYPE type, int scrollId) {
  for (const auto& [kind, effects] : effectListDic)
    for (const auto& [grade, o] : effects) show(o, false);
  const auto it = effectListDic.find(type);
  if (it == effectListDic.end()) return;
  if (const engine::ObjectHandle* o = clamped(it->second, scrollId)) show(*o, true);
}

// A grade outside 1 to MAX_GRADE, such as the 0 passed for a card without a model, leaves the name
// in the colour it already had.
void Gacha::setResultGrade(int grade) {
  show(effectObject, false);
  if (grade < 1 || grade > MAX_GRADE) return;
  if (engine::Text* t = textName.get()) t->setColor(nameColor[static_cast<std::size_t>(grade - 1)]);
}

// Asks for two skeletons under the same image name: "ArmyBase" ends up in sdSaDict, "CharMain" in
// charSaDict. The callbacks hold their own copy of the name and go through the LoadTarget, so an
// answer that finds no Gacha is dropped.
void Gacha::requestSkeletons(const Card& card) {
  const auto army = CardData::getArmyModel(card.card_id);
  if (!army || army->image.empty()) return;
  const std::string name = army->image;
  TextureLoader::requestGachaSpineObject(
      "ArmyBase", name,
      [name](SkeletonPtr data, const LoadTarget& target) {
        if (auto* self = target.get<Gacha>()) self->addSdToDict(name, std::move(data));
      },
      LoadTarget(this));
  TextureLoader::requestGachaSpineObject(
      "CharMain", name,
      [name](SkeletonPtr data, const LoadTarget& target) {
        if (auto* self = target.get<Gacha>()) self->addCharToDict(name, std::move(data));
      },
      LoadTarget(this));
}

// Null data is passed on too. setResultItem counts on this when a skeleton has not come yet: the
// object then lacks data, which is what awaits() looks for.
void Gacha::putSkeleton(const engine::ObjectHandle& target, const SkeletonPtr& data,
                        const char* animation) {
  engine::Object* o = target.get();
  auto* skeleton = o ? o->getComponent<engine::SkeletonComponent>() : nullptr;
  if (!skeleton) return;
  skeleton->setSkeletonData(data);
  skeleton->initialize();
  if (data && skeleton->hasAnimation(animation)) skeleton->state().setAnimation(0, animation, true);
}

namespace {
// The card being revealed stands under this image name and still lacks
// the skeleton that has just come.
bool awaits(const GachaCard& current, const std::string& name, const engine::ObjectHandle& spine) {
  // False before the first reveal, when currentGc has no card, and for a skeleton that belongs to
  // a card still in the queue; that one just waits in its dictionary.
  const auto model = current.card ? current.card->model() : nullptr;
  if (!model || model->image != name) return false;
  const engine::Object* o = spine.get();
  const auto* skeleton = o ? o->getComponent<engine::SkeletonComponent>() : nullptr;
  return skeleton && !skeleton->hasSkeletonData();
}
}  // namespace

void Gacha::addCharToDict(const std::string& name, SkeletonPtr data) {
  // The first skeleton under a name wins. A draw with the same card twice asks twice, and the
  // second answer ends here without restarting the animation on screen.
  if (!data || !charSaDict.emplace(name, data).second) return;
  // Covers the late arrival: the card is already being revealed with an empty skeleton. One that
  // comes earlier is picked up by setResultItem.
  if (awaits(currentGc, name, charSpineObj)) putSkeleton(charSpineObj, data, "basic");
}

void Gacha::addSdToDict(const std::string& name, SkeletonPtr data) {
  if (!data || !sdSaDict.emplace(name, data).second) return;
  if (awaits(currentGc, name, sdSpineObj)) putSkeleton(sdSpineObj, data, "idle");
}

RewardGradeUpItemInGacha* Gacha::currentLabel() const {
  return (isSkill ? skill_gacha_reward_item_text : rewardGradeUpItem).get();
}

// False only when the last draw has no master row; onEnable then leaves the page. The order
// matters: the lookups must stand before the scrolls take their pictures from them, and model must
// be set before the reward set-up and the result screen read it.
bool Gacha::setUp() {
  model = GachaData::get(GachaLogic::lastId);
  if (!model) return false;
  buildLookups();
  currentGc = GachaCard();
  // Decides the look of the whole show: which box skeleton, which opening effect, and full-size
  // scrolls instead of those at 0.8.
  isSpecial = model->GetGachaCostType() == GACHA_COST_TYPE::cash_item;
  if (engine::Object* box = boxObj.get())
    if (auto* skeleton = box->getComponent<engine::SkeletonComponent>()) {
      skeleton->setSkeletonData((isSpecial ? specialBox : normalBox).asset);
      skeleton->initialize();
    }
  show(specialEffect, false);
  show(normalEffect, false);
  arrow_anim = isSpecial ? "special_arrow" : "normal_arrow";
  scrollList.clear();
  gcQueue.clear();
  rewardQueue.clear();
  // Cells are hidden first because the set-up below shows just those it fills; a shorter draw
  // would otherwise keep cells of a longer one.
  for (const auto& cell : resultItemSlot) show(cell, false);
  isSkill = false;
  if (model->GetGachaPoolType() == POOL_TYPE::reward)
    setUpRewards();
  else
    setUpCards();
  initGachaResultObject();
  show(skillUI, false);
  return true;
}

// Adds one hidden scroll at scrollPos for spreadScroll to send up. The list holds handles, and
// clearGachaData destroys the objects behind them. Without scrollPos there are no scrolls, but the
// reveals still run, since they work from the queues.
void Gacha::buildScroll(int grade) {
  engine::Object* parent = scrollPos.get();
  if (!parent) return;
  engine::Object* scroll = engine::Object::create("scroll", parent);
  auto* sprite = scroll->addComponent<engine::SpriteRenderer>();
  sprite->setSprite(GetGachaScrollSprite(grade));
  scroll->setLocalPosition({ 0, 0, 0 });
  scroll->setLocalEulerAngles({ 0, 0, 90 });
  if (!isSpecial) scroll->setLocalScale({ 0.8f, 0.8f, 0.8f });
  scroll->setActive(false);
  scrollList.emplace_back(scroll);
}

void Gacha::setUpCards() {
  const auto& cards = GachaInput::cardList;
  // Here a single draw is told by the number of cards, in setUpRewards by the row's type.
  const bool single = cards.size() == 1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto& c = cards[i];
    // With ten cells, an eleventh card gets no cell, no scroll and no reveal. A single card uses
    // gacha1reward and so needs no cell.
    if (!single && i >= resultItemSlot.size()) break;  // more results than cells
    GachaCard gc(c, c->gacha_count);
    const auto modelRow = CardData::getModel(c->card_id);
    isSkill = modelRow && modelRow->getType() == static_cast<int>(CardType::skill);
    // Asked for at set-up, so the skeletons can arrive while the box and camera play; skill cards
    // are revealed through skillUI and need none.
    if (!isSkill) requestSkeletons(*c);
    if (single) {
      if (GachaCardSlot* slot = gacha1reward.get()) {
        slot->Build(c, c->gacha_count, false);
        setText(slot->textName, "");
      }
      setText(gacha1rewardCount, gc.getName() + "x" + std::to_string(c->gacha_count));
      setText(gacha1rewardTitle, gachaui::text(isSkill ? "ID_PAGE_GACHA_MSG_GET_ONESKILL"
                                                       : "ID_PAGE_GACHA_MSG_GET_ONECARD"));
    } else if (GachaCardSlot* slot = slotOf(resultItemSlot[i])) {
      slot->Build(c, c->gacha_count, false);
      show(resultItemSlot[i], true);
    }
    const auto index = static_cast<std::int32_t>(i);
    // The extra rewards are keyed by the card's position in cardList: the reward under 3 belongs
    // to the fourth card. A card without one keeps an empty reward, and its label stays hidden in
    // playOpenScroll.
    if (const auto* reward = GachaInput::gachaRewards.get(index)) {
      gc.setIndex(index);
      gc.setGachaReward(*reward);
    }
    gcQueue.push_back(std::move(gc));
    buildScroll(cardScrollId(*c));
  }
}

// In a reward pool the entries of gachaRewards are the results themselves, not extras to cards, so
// they go to rewardQueue and gcQueue stays empty.
void Gacha::setUpRewards() {
  const auto& rewards = GachaInput::gachaRewards;
  const bool single = model->type == 0;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(rewards.size()); ++i) {
    const auto* r = rewards.get(i);
    // The rewards are looked up by position from 0, and a position without an entry is passed
    // over.
    if (!r) continue;
    const auto item = (*r)->GetRewardItem();
    rewardQueue.push_back(*r);
    if (single) {
      if (GachaCardSlot* slot = gacha1reward.get()) {
        slot->Build(*item);
        setText(slot->textName, "");
      }
      setText(gacha1rewardCount, item->getName() + "x" + std::to_string(item->amount));
      setText(gacha1rewardTitle, gachaui::text("ID_PAGE_GACHA_MSG_GET_ONE_EQUIP"));
      buildScroll(GetGachaScrollId(*item));
      isSkill = true;
      // A draw of type 0 shows one result, so the first reward found ends the loop.
      break;
    }
    if (static_cast<std::size_t>(i) >= resultItemSlot.size()) break;
    if (GachaCardSlot* slot = slotOf(resultItemSlot[static_cast<std::size_t>(i)])) slot->Build(*item);
    show(resultItemSlot[static_cast<std::size_t>(i)], true);
    buildScroll(GetGachaScrollId(*item));
    isSkill = true;
  }
}

// Clears the stage, both before the box drops and before the result screen. It hides bgResult too,
// so showGachaResult has to switch that on again afterwards.
void Gacha::hideItemObject() {
  for (const auto* o : { &normalScrollOpenEff, &specialScrollOpenEff, &normalEffect, &specialEffect,
                         &arrowObj, &charSpineObj, &sdSpineObj, &effectObject, &bgResult,
                         &scrollObj, &gradeObj, &skillUI })
    show(*o, false);
  if (engine::Text* t = textName.get()) t->object()->setActive(false);
  hideRevealParts();
}

// The parts that depend on which item is revealed. They are cleared between reveals too, so that a
// card's frame or effect does not linger behind the next item.
void Gacha::hideRevealParts() {
  showOf(armyType, false);
  showOf(gradeImages, false);
  showOf(rewardGradeUpItem, false);
  showOf(skill_gacha_reward_item_text, false);
  for (const auto* f : { &cardNameFrame, &skillNameFrame, &rewardNameFrame }) showOf(*f, false);
  for (const auto& [kind, effects] : effectListDic)
    for (const auto& [grade, o] : effects) show(o, false);
}

engine::Routine Gacha::initCameraZoom(float duration) {
  if (engine::Camera* camera = gachaCamera.get()) {
    // The whole way to go, of which each frame takes its share: from size 8 to a target of 5 the
    // step is 3, and a frame of 0.02 s in a one-second zoom takes off 0.06.
    const float step = camera->orthographicSize() - ZOOM_CAMERA_SIZE;
    float elapsed = 0;
    while (elapsed < duration) {
      const float dt = engine::Time::deltaTime();
      elapsed += dt;
      camera->setOrthographicSize(camera->orthographicSize() - step * dt / duration);
      co_await engine::wait::nextFrame();
    }
  } else {
    // Without a camera the same time passes, so the start button comes alive at the same moment.
    co_await engine::wait::seconds(duration);
  }
  setClickable(btnStart, true);
}

// Drops the box, waits for the drop to finish, then loops its idle pose and shows the arrow. A box
// without the "init" animation goes straight to the idle pose.
engine::Routine Gacha::boxAnimation() {
  effect("drob_box");
  if (auto* box = play(boxObj, "init", false)) {
    // The frame holds the entry; the condition sees it by plain pointer, since
    // a captured shared pointer in the awaited expression was released twice
    // by the compiler's coroutine code (the track's entry freed under it).
    const auto entry = box->state().current(1);
    const engine::TrackEntry* drop = entry.get();
    co_await engine::wait::until([drop] { return !drop || drop->isComplete(); });
  }
  play(boxObj, "idle", true);
  show(arrowObj, true);
}

void Gacha::gachaPlay() { startRoutine("play", gachaPlay_01()); }

// Runs from the start button to the first reveal. The scrolls spread in a routine of their own
// while the camera rises for two seconds, and the end of the rise calls firstScrollOpen.
engine::Routine Gacha::gachaPlay_01() {
  // Comes before the first wait, so that a second press cannot start the sequence again.
  setClickable(btnStart, false);
  show(arrowObj, false);
  play(boxObj, "attack", false);
  show(isSpecial ? specialEffect : normalEffect, true);
  co_await engine::wait::seconds(0.7f);
  effect("open_box");
  startRoutine("spread", spreadScroll());
  engine::Camera* camera = gachaCamera.get();
  if (!camera) {
    // Stands in for the two seconds of the camera's rise.
    co_await engine::wait::seconds(2.0f);
    firstScrollOpen(true);
    co_return;
  }
  const engine::Vec3 p = camera->position();
  engine::TweenOptions options;
  options.duration = 2.0f;
  // Holds a handle instead of a bare this, so a tween that ends after the component is gone does
  // nothing.
  options.onComplete = [self = engine::Handle<Gacha>(this)] {
    if (self) self->firstScrollOpen(true);
  };
  // Kept in a member so that gachaSkip can stop the rise; stopping the routines does not reach a
  // tween.
  m_cameraTween = engine::Tween::moveTo(camera->object(), { p.x, MAX_CAMERA_Y, p.z }, options);
}

// Sends the scrolls up 0.1 s apart. The tenth starts after nine waits, about 0.9 s in, so its
// two-second flight ends at about 2.9 s, later than the camera's rise.
engine::Routine Gacha::spreadScroll() {
  for (const auto& handle : scrollList) {
    engine::Object* scroll = handle.get();
    if (!scroll) continue;
    scroll->setActive(true);
    engine::TweenOptions options;
    options.duration = 2.0f;
    engine::Tween::rotateBy(scroll, { 0, 0, float(engine::Random::current().range(180, 360)) }, options);
    // Set after the rotation has been issued, so it applies to the move alone.
    options.space = engine::Space::Local;
    engine::Tween::moveBy(scroll, { 0, 10, 0 }, options);
    effect("up_scroll");
    co_await engine::wait::seconds(0.1f);
  }
}

// Moves from the box to the reveal stage: effects off, camera back to its default place and size,
// background on. With showResult the first reveal follows; gachaSkip passes false to get the stage
// without it.
void Gacha::firstScrollOpen(bool showResult) {
  show(normalEffect, false);
  show(specialEffect, false);
  // Clickable from here on, but playNextGachaItem ignores presses while a reveal is running.
  setClickable(btnNext, true);
  if (engine::Camera* camera = gachaCamera.get()) {
    const engine::Vec3 p = camera->position();
    camera->setPosition({ p.x, DEFAULT_CAMERA_Y, p.z });
    camera->setOrthographicSize(DEFAULT_CAMERA_SIZE);
  }
  show(bgResult, true);
  engine::Object* bg = bgResult.get();
  // With no background to animate there is no tween end to wait for, so the reveal starts at once.
  if (!bg) {
    if (showResult) showGachaResultOne();
    return;
  }
  if (!showResult) {
    // A skip can come while the background is still shrinking into place; that tween would
    // otherwise go on under the result screen.
    engine::Tween::stopAll(bg);
    return;
  }
  engine::TweenOptions options;
  options.duration = 0.5f;
  options.onComplete = [self = engine::Handle<Gacha>(this)] {
    if (self) self->showGachaResultOne();
  };
  const engine::Vec3 s = bg->localScale();
  // Starts a fifth larger and settles at the present size: scale 1 begins at 1.2 and is back at 1
  // after half a second, when the first reveal starts.
  engine::Tween::scaleFrom(bg, { s.x * 1.2f, s.y * 1.2f, s.z * 1.2f }, options);
}

// Takes the next entry, or opens the result screen when both queues are empty. In that last case
// isResultPlaying stays true, so further presses of the next button do nothing.
void Gacha::showGachaResultOne() {
  isResultPlaying = true;
  if (!gcQueue.empty()) {
    setResultItem();
    startRoutine("reveal", playOpenScroll(false));
  } else if (!rewardQueue.empty()) {
    setRewardResultItem();
    startRoutine("reveal", playOpenScroll(true));
  } else {
    showGachaResult();
  }
}

void Gacha::playNextGachaItem() {
  // Without this a quick second press would take another entry off the queue and run two reveals
  // over each other.
  if (isResultPlaying) return;
  effect("click");
  showGachaResultOne();
}

// Fills the parts for the next card while they are hidden; playOpenScroll then shows them step by
// step. Needs a non-empty gcQueue, which showGachaResultOne checks.
void Gacha::setResultItem() {
  currentGc = gcQueue.front();
  gcQueue.pop_front();
  hideRevealParts();
  // Must come before GetGachaScroll, which can only raise the flag.
  isSpecialScroll = false;
  currentScroll = currentGc.card ? cardScrollId(*currentGc.card) : 1;
  putSkeleton(scrollObj, GetGachaScroll(currentScroll), "");
  const auto cardModel = currentGc.card ? currentGc.card->model() : nullptr;
  if (cardModel && cardModel->getType() == static_cast<int>(CardType::skill)) {
    if (GradeFrameImage* frame = imgSkill.get()) frame->Build(*currentGc.card);
    setText(txtSkillName, currentGc.getName());
  } else if (cardModel) {
    // Null when the skeleton has not arrived; the object then stays empty until addCharToDict or
    // addSdToDict fills it.
    const auto find = [&](const std::map<std::string, SkeletonPtr>& dict) {
      const auto it = dict.find(cardModel->image);
      return it == dict.end() ? nullptr : it->second;
    };
    putSkeleton(charSpineObj, find(charSaDict), "basic");
    putSkeleton(sdSpineObj, find(sdSaDict), "idle");
    if (engine::SpriteRenderer* r = armyType.get()) {
      const int type = cardModel->getArmyType();
      // Army types count from 1, so type 3 takes sprArmyType[2]. A type outside the list clears
      // the picture, so the previous card's does not remain.
      const bool known = type >= 1 && static_cast<std::size_t>(type) <= sprArmyType.size();
      r->setSprite(known ? sprArmyType[static_cast<std::size_t>(type - 1)].asset : nullptr);
    }
    if (GachaGradeImages* stars = gradeImages.get()) stars->Build(*currentGc.card);
  }
  const bool skillCard = cardModel && cardModel->getType() == static_cast<int>(CardType::skill);
  RewardGradeUpItemInGacha* label =
      (skillCard ? skill_gacha_reward_item_text : rewardGradeUpItem).get();
  // Only filled here; playOpenScroll shows it, and just for a card that brought an extra reward.
  if (label) label->Build(currentGc.getIndex(), currentGc.getGachaReward());
  if (engine::Text* t = textName.get()) t->setText(currentGc.getName());
  for (const auto* o : { &charSpineObj, &sdSpineObj, &gradeObj, &skillUI }) show(*o, false);
  if (engine::Text* t = textName.get()) t->object()->setActive(false);
  hideRevealParts();
  setResultGrade(cardModel ? cardModel->grade : 0);
}

// The counterpart of setResultItem for a reward. It borrows the skill parts, imgSkill and
// txtSkillName, so playOpenScroll shows skillUI for rewards as well.
void Gacha::setRewardResultItem() {
  currentRewardItem = rewardQueue.front()->GetRewardItem();
  rewardQueue.pop_front();
  hideRevealParts();
  isSpecialScroll = false;
  currentScroll = GetGachaScrollId(*currentRewardItem);
  putSkeleton(scrollObj, GetGachaScroll(currentScroll), "");
  if (GradeFrameImage* frame = imgSkill.get()) frame->Build(*currentRewardItem);
  setText(txtSkillName, currentRewardItem->getName() + " x" + std::to_string(currentRewardItem->amount));
  for (const auto* o : { &charSpineObj, &sdSpineObj, &gradeObj, &skillUI }) show(*o, false);
  if (engine::Text* t = textName.get()) t->object()->setActive(false);
}

engine::Routine Gacha::playOpenScroll(bool reward) {
  // A grade above 2 is a special scroll (its fanfare); from 2 up the
  // special opening and its longer waits.
  isSpecialScroll = currentScroll >= specialScrollMinId;
  const bool specialOpen = currentScroll >= 2;
  show(scrollObj, true);
  show(specialOpen ? specialScrollOpenEff : normalScrollOpenEff, true);
  play(scrollObj, "init", false);
  co_await engine::wait::seconds(specialOpen ? 2.0f : 1.0f);
  effect(isSpecialScroll ? "fanfare" : "open_scroll");
  co_await engine::wait::seconds(specialOpen ? 1.0f : 0.5f);
  // A reward gets its name frame before the last wait; cards and skills get theirs with the stamp.
  if (reward) SetNameFrame(GACHA_TYPE::reward, currentScroll);
  show(gradeObj, true);
  show(effectObject, true);
  if (!reward && currentGc.getGachaReward())
    if (RewardGradeUpItemInGacha* label = currentLabel()) label->Show();
  co_await engine::wait::seconds(0.5f);
  show(normalScrollOpenEff, false);
  show(specialScrollOpenEff, false);
  effect("stamp");
  if (reward) {
    show(skillUI, true);
    SetGachaEffect(GACHA_TYPE::reward, currentScroll);
  } else if (isSkill) {
    show(skillUI, true);
    SetGachaEffect(GACHA_TYPE::skill, currentScroll);
    SetNameFrame(GACHA_TYPE::skill, currentScroll);
  } else {
    show(charSpineObj, true);
    show(sdSpineObj, true);
    if (engine::Text* t = textName.get()) t->object()->setActive(true);
    show(skillUI, false);
    SetNameFrame(GACHA_TYPE::card, currentScroll);
    showOf(armyType, true);
    SetGachaEffect(GACHA_TYPE::card, currentScroll);
    showOf(gradeImages, true);
  }
  // Lets the next button through again. A reveal cut short by gachaSkip never gets here, so the
  // button stays without effect on the result screen.
  isResultPlaying = false;
}

// Routines and camera tween are stopped first, since a waiting step could otherwise switch reveal
// parts on over the result screen. Entries left in the queues lose only their reveal: setUp has
// already filled their result cells.
void Gacha::gachaSkip() {
  stopAllRoutines();
  m_cameraTween.stop();
  firstScrollOpen(false);
  showGachaResult();
}

// Before the result screen back means skip, on it exit. Ignored while a popup is open or
// Game::keyPush is off.
void Gacha::onClickBackButton() {
  if (GameView::getPopupCount() != 0 || !Game::keyPush) return;
  if (resultShown())
    exitGacha();
  else
    gachaSkip();
}

bool Gacha::resultShown() const { return shown(gachaResultObject); }

// Keeps the G key in line with the buttons: it retries only if one of the two is switched on and
// clickable.
bool Gacha::canRetry() const {
  for (const auto* b : { &btnRetry, &btnRetryFree })
    if (const engine::Button* p = b->get(); p && p->object()->activeSelf() && p->interactable())
      return true;
  return false;
}

// The keyboard follows the same rule as onClickBackButton: Escape skips during the show and leaves
// from the result screen, where Return and keypad Enter leave too.
void Gacha::update() {
  if (GameView::getPopupCount() != 0 || !Game::keyPush) return;
  const engine::Input& input = engine::Input::current();
  if (resultShown()) {
    if (input.keyWentDown(engine::Key::G) && canRetry()) retryGacha();
    if (input.keyWentDown(engine::Key::Return) || input.keyWentDown(engine::Key::KeypadEnter) ||
        input.keyWentDown(engine::Key::Escape))
      exitGacha();
  } else if (input.keyWentDown(engine::Key::Escape)) {
    gachaSkip();
  }
}

// --- Result screen ---

void Gacha::initGachaResultObject() {
  // Prepares the screen but keeps it hidden until showGachaResult. Runs within setUp, while
  // GachaInput still holds the results counted at the end.
  show(gachaResultObject, false);
  if (!model) return;
  setText(textPrice, Number::commaInt(model->value));
  show(imgTryCash, false);
  show(imgTryPoint, false);
  show(imgTryTicket, false);
  const POOL_TYPE pool = model->GetGachaPoolType();
  // Chooses the price picture. A point draw shows points. Otherwise the ticket appears only for a
  // row of type 0 that has a price in gacha points, when the player holds at least one point of
  // this pool; in other cases it is cash. The ticket also replaces the price text set above.
  if (model->GetGachaCostType() == GACHA_COST_TYPE::point) {
    show(imgTryPoint, true);
  } else if (model->type != 0 || GachaData::getGachaPoint(pool) < 1 || model->gacha_point == 0) {
    show(imgTryCash, true);
  } else {
    show(imgTryTicket, true);
    const char* icon = pool == POOL_TYPE::card    ? "GachaPoint"
                       : pool == POOL_TYPE::skill ? "GachaPointSkill"
                       : pool == POOL_TYPE::reward ? "GachaPointReward"
                                                   : nullptr;
    if (engine::Object* ticket = imgTryTicket.get(); ticket && icon)
      gachaui::requestPicture("ResourcesSmall", icon, ticket->getComponent<engine::Image>());
    setText(textPrice, std::to_string(model->gacha_point));
  }
  const auto player = PlayerData::get();
  const auto g = GachaData::getPlayerGacha();
  // free_type names the counter that matters: with free_type 2, free1 = 3 and free2 = 0 there is
  // no free draw left. Any other free_type never gives one.
  const bool freeLeft = g && ((model->free_type == 1 && g->free1 > 0) ||
                              (model->free_type == 2 && g->free2 > 0));
  auto showButton = [](const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* p = b.get()) p->object()->setActive(on);
  };
  // Checked before the free draws, so a player in this state gets the grey retry button with the
  // free text even when free draws are left.
  if (!player || player->tutorial < 1) {
    gachaui::setButtonGray(btnRetry.get(), true);
    showButton(btnRetryFree, false);
    setText(textPrice, gachaui::text("ID_PAGE_GACHA_MSG_BUTTON_FREE"));
  } else if (freeLeft) {
    showButton(btnRetryFree, true);
    gachaui::setButtonGray(btnRetry.get(), true);
  } else {
    showButton(btnRetryFree, false);
    gachaui::setButtonGray(btnRetry.get(), false);
  }
  // The pool type decides which list holds the results, because in a card or skill pool
  // gachaRewards holds extras. No results at all gives the layout for many, since only exactly 1
  // selects the single one.
  const std::size_t results = pool == POOL_TYPE::reward ? GachaInput::gachaRewards.size()
                                                        : GachaInput::cardList.size();
  show(gacha1result, results == 1);
  show(gacha10result1, results != 1);
  show(gacha10result2, results != 1);
}

void Gacha::showGachaResult() {
  hideItemObject();
  show(bgResult, true);
  show(gachaResultObject, true);
  // In a reward pool these entries are already in the cells as results and must not be added a
  // second time as extras.
  if (model && model->GetGachaPoolType() != POOL_TYPE::reward) ShowGachaReward();
}

void Gacha::ShowGachaReward() {
  if (GachaInput::gachaRewards.empty()) return;
  const bool single = GachaInput::cardList.size() == 1;
  for (const auto& [position, reward] : GachaInput::gachaRewards) {
    const int amount = reward->getTotalAmount(position);
    // A total below 1 at this position means there is nothing to show, and the cell keeps the card
    // alone.
    if (amount < 1) continue;
    const RewardItem item(reward->type, reward->id, amount);
    if (single) {
      if (GachaCardSlot* slot = gacha1reward.get()) slot->ShowGachaRewardEffect(item, false);
      setText(gacha1rewardCount, item.getName() + "x" + std::to_string(reward->amount));
    } else if (position >= 0 && static_cast<std::size_t>(position) < resultItemSlot.size()) {
      if (GachaCardSlot* slot = slotOf(resultItemSlot[static_cast<std::size_t>(position)]))
        slot->ShowGachaRewardEffect(item, true);
    }
  }
}

// Destroys the scroll objects before dropping their handles, since clearing the list alone would
// leave them under scrollPos. GachaInput is shared state, and setUp would read old results from it
// again.
void Gacha::clearGachaData() {
  for (const auto& scroll : scrollList)
    engine::destroy(scroll.get());
  scrollList.clear();
  GachaInput::cardList.clear();
  gcQueue.clear();
  rewardQueue.clear();
  GachaInput::gachaRewards.clear();
}

// Clears before asking for the new draw; the other way round, the clearing could wipe the new
// results.
void Gacha::retryGacha() {
  clearGachaData();
  GachaLogic::reGacha();
}

// The callbacks are dropped and the music goes back from "gacha" to "main" before the page
// changes. On the road to the main scene leave() overwrites the page key set here.
void Gacha::exitGacha() {
  clearGachaData();
  MapData::prev_page_key = "gacha";
  GachaData::setGachaCallback(nullptr, nullptr, nullptr);
  SoundManager::playSound(SoundManager::kBgm, "main");
  leave();
}

// Also the way out for onEnable when the draw has no master row. returnToMain chooses between
// changing the scene and loading the "gacha" page.
void Gacha::leave() {
  if (returnToMain) {
    // Only the road from the main scene leads back there; a show scene
    // loaded any other way stays as it is.
    if (SceneControl::flow != SceneControl::Flow::m2g) {
      Log::w("gacha: the show scene was not entered from the main scene; it stays");
      return;
    }
    MapData::prev_page_key = Page_Gacha::kPageKey;
    SceneControl::gachaToMain();
  } else {
    GameView::loadPage("gacha", true);
  }
}

// --- Page ---

void Page_GachaIn::registerType() {
  engine::ComponentRegistry::add<Page_GachaIn>("Page_GachaIn")
      .field("main_cam", &Page_GachaIn::main_cam)
      .field("gacha_cam", &Page_GachaIn::gacha_cam)
      .field("gacha_in_root", &Page_GachaIn::gacha_in_root);
  engine::UiActions::add<Page_GachaIn>("onClickEscape", &Page_GachaIn::onClickEscape);
  engine::UiActions::add<Page_GachaIn>("onClickBtnCashView", &Page_GachaIn::onClickBtnCashView);
}

// Escape is wired only when a Page sits on the same object. The callback holds a handle, so it
// does nothing once this component is gone.
void Page_GachaIn::onEnable() {
  if (auto* page = object()->getComponent<Page>())
    page->callbackEscape = [self = engine::Handle<Page_GachaIn>(this)] {
      if (self) self->onClickEscape();
    };
  show(main_cam, false);
  show(gacha_cam, true);
  show(gacha_in_root, true);
  TextureLoader::loadComplete();
}

// The exact reverse of the switches in onEnable, so the main camera is back whichever way the page
// is left.
void Page_GachaIn::onDisable() {
  show(main_cam, true);
  show(gacha_cam, false);
  show(gacha_in_root, false);
}

// The Gacha component is looked up on the root at each press; without root or component the press
// has no effect.
void Page_GachaIn::onClickEscape() {
  engine::Object* root = gacha_in_root.get();
  if (auto* show = root ? root->getComponent<Gacha>() : nullptr) show->onClickBackButton();
}

void Page_GachaIn::onClickBtnCashView() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("cash_view", std::nullopt);
}
