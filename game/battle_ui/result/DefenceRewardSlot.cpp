/*
 * Turns one battle reward into a picture and a line of text, then hides and reveals them with
 * short tweens. initRewardSlot stores the reward, clears leftovers of an earlier filling, picks
 * the background and outline, and lets fillByType branch on the reward's type string. The branches
 * use an icon, a loaded picture or an equipment picture, and each of these switches the other two
 * widgets off. Fill the slot before calling showRewardSlot, because that fades in only the chosen
 * background and outline and starts the grade-up animation only if fillCard has shown its picture.
 */
#include "battle_ui/result/DefenceRewardSlot.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/requests/InterDefence.h"
#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "campaign/SectionModel.h"
#include "campaign/StageScreenHooks.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "cards/GradeModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "protocol/Value.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardScreenHooks.h"
#include "rewards/RewardTable.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "title/ImageLoader.h"

namespace {

constexpr int kDayOfWeekChapter = 3;

std::string tr(std::string_view key) {
  return L::get(key).value_or("");
}

std::string plus(const std::string& name, int amount) {
  return name + " + " + Number::commaInt(amount);
}

template <class C>
void showWidget(const engine::Handle<C>& h, bool on) {
  if (C* c = h.get()) c->object()->setActive(on);
}

// Brings Image, RawImage and Text handles down to their Object, so the tween loops can hold them
// in one list; an empty handle gives null, which the loops skip.
template <class C>
engine::Object* objectOf(const engine::Handle<C>& h) {
  C* c = h.get();
  return c ? c->object() : nullptr;
}

// A bonus event list runs while it is not empty and its latest end lies in
// the future.
bool running(const std::vector<std::int64_t>& ends) {
  // max_element on an empty range returns end(), which must not be dereferenced, so an empty list
  // leaves here. With ends 100 and 500 only 500 counts, so at time 300 the list still runs.
  if (ends.empty()) return false;
  return ClientTime::getRemainTime(*std::max_element(ends.begin(), ends.end())) > 0;
}

// Without the bonusEvents hook the list stays empty, running() gives false and no mark appears.
std::vector<std::int64_t> silverEventEnds() {
  const auto& slot = StageScreenHooks::get().bonusEvents;
  std::vector<std::int64_t> ends;
  if (!slot) return ends;
  for (const auto& e : slot(StageScreenHooks::Bonus::Silver)) ends.push_back(e.end_at);
  return ends;
}

std::vector<std::int64_t> medalEventEnds() {
  const auto& slot = BattleHooks::get().pvpMedalEventEnds;
  return slot ? slot() : std::vector<std::int64_t> {};
}

bool inDayOfWeekChapter() {
  auto section = MapData::getSectionModel(InterDefence::sectionId);
  return section && section->type == kDayOfWeekChapter;
}

// A result of 0, also given when the hook is missing, makes fillCard treat the card as an ordinary
// win; 1 or more makes it show what the card turned into.
int duplicateAmount(int cardId) {
  const auto& slot = BattleUiHooks::get().duplicateCardRewardAmount;
  return slot ? slot(cardId) : 0;
}

// Ids outside 1 to 3 have no name; fillByType then sets an empty label without the amount.
std::optional<std::string> scrollName(int id) {
  switch (id) {
    case 1:
      return tr("ID_PAGE_MIX_MSG_SCROLL_NAME_ATK_SCROLL");
    case 2:
      return tr("ID_PAGE_MIX_MSG_SCROLL_NAME_DEF_SCROLL");
    case 3:
      return tr("ID_PAGE_MIX_MSG_SCROLL_NAME_SUPPORT_SCROLL");
    default:
      return std::nullopt;
  }
}

// Building a std::string from a null pointer is undefined behaviour, so a null key becomes
// nullopt, which showPicture takes as an empty picture.
std::optional<std::string> keyOf(const char* key) {
  return key ? std::optional<std::string>(key) : std::nullopt;
}

}  // namespace

void DefenceRewardSlot::registerType() {
  engine::ComponentRegistry::add<DefenceRewardSlot>("DefenceRewardSlot")
      .field("imgList", &DefenceRewardSlot::imgList)
      .field("imgEventPoint", &DefenceRewardSlot::imgEventPoint)
      .child("normalBg", &DefenceRewardSlot::normalBg, "normalBg")
      .child("specialBg", &DefenceRewardSlot::specialBg, "specialBg")
      .child("normalOutline", &DefenceRewardSlot::normalOutline, "normalOutline")
      .child("specialOutline", &DefenceRewardSlot::specialOutline, "specialOutline")
      .child("rewardImg", &DefenceRewardSlot::rewardImg, "rewardImg")
      .child("itemImg", &DefenceRewardSlot::itemImg, "itemImg")
      .child("equipImg", &DefenceRewardSlot::equipImg, "equipImg")
      .child("rewardTxt", &DefenceRewardSlot::rewardTxt, "rewardTxt")
      .child("puzzleMark", &DefenceRewardSlot::puzzleMark, "puzzleMark")
      .child("obj_hottime", &DefenceRewardSlot::obj_hottime, "obj_hottime")
      .child("imgGradeUpArmy", &DefenceRewardSlot::imgGradeUpArmy, "imgGradeUpArmy");
}

// checkHotTime only switches the mark on, so its off state has to come from here.
void DefenceRewardSlot::start() {
  engine::setActive(obj_hottime, false);
}

// The reference is not const, so the sprite found stays in the caller's field and the next call
// returns it without a lookup. A lookup that finds nothing leaves asset null and is tried again
// next time.
std::shared_ptr<const engine::Sprite> DefenceRewardSlot::sprite(
    engine::AssetRef<engine::Sprite>& ref) {
  // The scene names built-in pictures; they are looked up on first use.
  if (!ref.asset && !ref.reference.empty()) ref.asset = engine::Resources::sprite(ref.reference);
  return ref.asset;
}

// Before filling, undoes what only some branches of fillByType set: the puzzle mark, the grade-up
// picture and the cropped texture area. The reward is moved into item first and the filling reads
// it from there, so item must not change while it runs.
void DefenceRewardSlot::initRewardSlot(RewardItem reward, bool isSpecial, bool firstSlot) {
  item = std::move(reward);
  showWidget(puzzleMark, false);
  showWidget(imgGradeUpArmy, false);
  currentOutline = isSpecial ? specialOutline : normalOutline;
  currentBg = isSpecial ? specialBg : normalBg;
  if (engine::RawImage* img = itemImg.get()) img->setUvRect({ 0, 0, 1, 1 });
  fillByType(*item, firstSlot);
}

// A missing type becomes an empty string, and a type that matches no branch leaves picture and
// text as they were. The meaning of amount depends on the type: it is a count for Silver but
// selects a piece for Puzzle and TowerPuzzle.
void DefenceRewardSlot::fillByType(const RewardItem& reward, bool firstSlot) {
  const std::string type = reward.type.value_or("");
  const int id = reward.id;
  const int amount = reward.amount;
  const std::string plain = std::to_string(amount);
  auto tablePicture = [&] {
    if (auto pic = RewardTable::picture(type)) showPicture(pic->folder, pic->name, pic->ext);
  };

  if (type == "Silver") {
    showIconAt(Silver);
    setText(plus(RewardTable::caption(type), amount));
    checkHotTime(true, firstSlot);
  } else if (type == "Point") {
    showIconAt(Point);
    setText(plus(reward.getName(), amount));
  } else if (type == "TowerMedal") {
    showIconAt(TowerMedal);
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "Money") {
    showIconAt(TowerMoney);
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "AP") {
    showIconAt(Ap);
    setText("AP + " + Number::commaInt(amount));
  } else if (type == "Puzzle") {
    // For a puzzle the amount is part of the picture key: image "abc" with amount 3 asks for
    // "abc_3". An unknown puzzle id gives no key, so the picture and the label stay empty.
    auto puzzle = CollectionData::getPuzzle(id);
    showPicture("Puzzle",
                puzzle ? std::optional<std::string>(puzzle->image + "_" + plain) : std::nullopt,
                "jpg");
    // Starts 0.065 into the texture and takes 0.935 of it, which ends exactly at 1, so a strip of
    // 6.5 % along one edge is cut off.
    if (engine::RawImage* img = itemImg.get()) img->setUvRect({ 0, 0.065f, 1, 0.935f });
    showWidget(puzzleMark, true);
    setText(puzzle ? puzzle->GetName() : "");
  } else if (type == "Card") {
    fillCard(reward);
  } else if (type == "Exp") {
    // Experience has its own bar on the result screen.
  } else if (type == "Cash") {
    showIconAt(Cash);
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "Gift") {
    showPicture("Gift", ItemPicture::giftArt(id), "png");
    const auto& name = RewardHooks::get().giftName;
    setText((name ? name(id) : "") + " x" + plain);
  } else if (type == "Scroll") {
    showPicture("COMMON", keyOf(ItemPicture::scrollKey(id)), "jpg");
    const auto name = scrollName(id);
    setText(name ? plus(*name, amount) : "");
  } else if (type == "MagicPowder") {
    tablePicture();
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "Medal") {
    showIconAt(Medal);
    setText(plus(RewardTable::caption(type), amount));
    checkHotTime(false, firstSlot);
  } else if (type == "InstantTicket") {
    tablePicture();
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "GachaPoint") {
    tablePicture();
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "Equip") {
    // Equipment has its own Image widget, so this branch does by hand what showPicture does for
    // itemImg: the other two widgets off, the old sprite cleared, then the request.
    showWidget(rewardImg, false);
    showWidget(itemImg, false);
    if (engine::Image* img = equipImg.get()) {
      img->object()->setActive(true);
      img->setSprite(nullptr);
      if (auto art = ItemPicture::equipArt(id))
        ItemPicture::request("Equip", *art, ImageLoader::procImg, LoadTarget(img), "png");
    }
    const auto& slot = RewardHooks::get().equipName;
    const std::string name = slot ? slot(id) : "";
    setText(amount >= 1 ? name + " + " + plain : name);
  } else if (type == "InfinitePoint") {
    showIconAt(InfinitePoint);
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "EventPoint") {
    showIcon(sprite(imgEventPoint));
    setText(plus(RewardTable::caption(type), amount));
  } else if (type == "TowerPuzzle") {
    const auto& bossSlot = RewardScreenHooks::get().towerBoss;
    const auto boss = bossSlot ? bossSlot(id) : std::nullopt;
    // The amount counts pieces from 0 here, while the picture key and the text count from 1:
    // amount 0 gives piece 1 and a key ending in "_1".
    const std::string piece = std::to_string(amount + 1);
    showPicture("TowerBossPuzzle",
                boss ? std::optional<std::string>(boss->image + "_" + piece) : std::nullopt, "png");
    showWidget(puzzleMark, true);
    const auto& cardSlot = BattleHooks::get().towerBossCardId;
    const auto cardId = cardSlot ? cardSlot(id) : std::nullopt;
    auto card = cardId ? CardData::getModel(*cardId) : nullptr;
    const std::string name = card ? card->GetName1() + " " : "";
    setText(name + L::get("ID_DEFENCE_TOWER_MSG_GET_PUZZLE", { piece }).value_or(""));
  } else if (type == "LevelupPiece") {
    // Id 1 lands on index 7 and id 2 on index 8 of imgList.
    showIconAt(LevelupPieceBase + id);
    setText(reward.getName() + "x" + plain);
  } else if (type == "PackageItem") {
    showPicture("COMMON", "icon_package_item_" + std::to_string(id), "png");
    setText(plus(Value::getValueString("ValuePackageTitle" + std::to_string(id)), amount));
  } else if (type == "Talent") {
    showPicture("ResourcesSmall", "talent", "png");
    setText(plus(Value::getValueString("ValueTalentName"), amount));
  } else if (type == "EquipMaterial") {
    showPicture("COMMON", ItemPicture::materialArt(id), "png");
    const auto& name = RewardHooks::get().equipMaterialName;
    setText(plus(name ? name(id) : "", amount));
  }
}

void DefenceRewardSlot::fillCard(const RewardItem& reward) {
  auto card = CardData::getModel(reward.id);
  showPicture("CardBase", ItemPicture::cardArt(reward.id), "png");
  const int duplicate = duplicateAmount(reward.id);
  if (duplicate < 1) {
    setText((card ? card->GetName1() : "") + " x" + std::to_string(reward.amount));
    return;
  }
  // An unknown card or a missing grade model leaves nothing to name, so the label is only the
  // number, for example " x30".
  auto grade = card ? CardData::GetCardMaxModel(card->getType(), card->grade) : nullptr;
  if (!grade) {
    setText(" x" + std::to_string(duplicate));
    return;
  }
  // The item the card turned into draws itself into imgGradeUpArmy, while the card's own art stays
  // in itemImg. Switching the widget on is also the signal showRewardSlot checks before it starts
  // the animation. The label uses the duplicate amount, not the reward's own.
  const RewardItem turned = grade->getGachaRewardItem();
  turned.setRewardImageNew(imgGradeUpArmy.get(), false, nullptr);
  showWidget(imgGradeUpArmy, true);
  setText(turned.getName() + " x" + std::to_string(duplicate));
}

void DefenceRewardSlot::showIcon(std::shared_ptr<const engine::Sprite> sprite) {
  showWidget(itemImg, false);
  showWidget(equipImg, false);
  engine::Image* img = rewardImg.get();
  if (!img) return;
  img->object()->setActive(true);
  // Noted before the move, because the pointer can be empty afterwards; the native size is taken
  // only when there is a sprite.
  const bool drawn = sprite != nullptr;
  img->setSprite(std::move(sprite));
  if (drawn) img->setNativeSize();
}

// An index outside imgList, negative or past its end, gives a null sprite and so an empty picture
// instead of an invalid read.
void DefenceRewardSlot::showIconAt(int index) {
  const bool inList = index >= 0 && index < static_cast<int>(imgList.size());
  showIcon(inList ? sprite(imgList[static_cast<std::size_t>(index)]) : nullptr);
}

void DefenceRewardSlot::showPicture(const std::string& folder,
                                    const std::optional<std::string>& key, const std::string& ext) {
  showWidget(rewardImg, false);
  showWidget(equipImg, false);
  engine::RawImage* img = itemImg.get();
  if (!img) return;
  img->object()->setActive(true);
  // Cleared before the request, so the picture of an earlier reward does not stay visible under
  // the new text while the new one loads.
  img->setTexture(nullptr);
  if (key) ItemPicture::request(folder, *key, ImageLoader::procImgMain, LoadTarget(img), ext);
}

void DefenceRewardSlot::setText(const std::string& text) {
  engine::setText(rewardTxt, text);
}

// The silver mark needs four conditions at once; the event list is read last, and only when the
// other three hold. The medal mark depends on its events alone and ignores firstSlot.
void DefenceRewardSlot::checkHotTime(bool silver, bool firstSlot) {
  bool show = false;
  if (silver)
    show = firstSlot && InterDefence::type == InterDefence::DefenceType::DEFENCE &&
           !inDayOfWeekChapter() && running(silverEventEnds());
  else
    show = running(medalEventEnds());
  if (show) engine::setActive(obj_hottime, true);
}

void DefenceRewardSlot::hideRewardSlot() {
  // Both background and outline pairs go transparent, so the result does not depend on which pair
  // is chosen; showRewardSlot later brings back only that one.
  const engine::TweenOptions now { .duration = 0,
                                   .time = engine::TimeMode::Unscaled,
                                   .includeChildren = false };
  for (engine::Object* o :
       { objectOf(normalBg), objectOf(normalOutline), objectOf(specialBg), objectOf(specialOutline),
         objectOf(rewardImg), objectOf(imgGradeUpArmy), objectOf(rewardTxt), objectOf(itemImg),
         objectOf(puzzleMark), objectOf(equipImg) })
    if (o) engine::Tween::fadeTo(o, 0, now);
  if (engine::Object* o = objectOf(imgGradeUpArmy))
    if (auto* anim = o->getComponent<engine::Animator>()) anim->setEnabled(false);
}

void DefenceRewardSlot::showRewardSlot() {
  const engine::TweenOptions slide { .duration = kShowSeconds, .space = engine::Space::Local };
  // The end point is the position the object has at the moment of the call, and the offset only
  // moves the start: a text at x 100 starts at 75 and slides back to 100.
  auto slideFrom = [&](engine::Object* o, engine::Vec3 offset) {
    if (!o) return;
    const engine::Vec3 at = o->localPosition();
    engine::Tween::moveFrom(o, { at.x + offset.x, at.y + offset.y, at.z + offset.z }, slide);
  };
  for (engine::Object* o :
       { objectOf(normalBg), objectOf(rewardImg), objectOf(equipImg), objectOf(itemImg) })
    slideFrom(o, { 0, 5, 0 });
  slideFrom(objectOf(rewardTxt), { -25, 0, 0 });

  const engine::TweenOptions fade { .duration = kShowSeconds,
                                    .time = engine::TimeMode::Unscaled,
                                    .includeChildren = false };
  for (engine::Object* o : { objectOf(currentOutline), objectOf(currentBg), objectOf(rewardImg),
                             objectOf(imgGradeUpArmy), objectOf(itemImg), objectOf(equipImg),
                             objectOf(puzzleMark), objectOf(rewardTxt) })
    if (o) engine::Tween::fadeTo(o, 1, fade);

  // initRewardSlot switches this picture off and fillCard switches it on only for a duplicate, so
  // other rewards start no routine.
  const engine::RawImage* gradeUp = imgGradeUpArmy.get();
  if (gradeUp && gradeUp->enabled() && gradeUp->object()->activeInHierarchy())
    startRoutine("startGradeUpRewardAnim", startGradeUpRewardAnim());
}

// Looks at the alpha once per frame, since the fade from showRewardSlot takes kShowSeconds to
// reach 1. The handle is read anew on each pass because the widget may be gone after a wait; the
// routine then simply ends.
engine::Routine DefenceRewardSlot::startGradeUpRewardAnim() {
  while (true) {
    const engine::RawImage* img = imgGradeUpArmy.get();
    if (!img) co_return;
    if (img->alpha() >= 1) break;
    co_await engine::wait::nextFrame();
  }
  engine::Object* o = objectOf(imgGradeUpArmy);
  if (auto* anim = o ? o->getComponent<engine::Animator>() : nullptr) {
    // A controller set by the scene is kept. The built-in one has to be in place before play,
    // which needs a controller that holds the clip's state.
    if (!anim->controller())
      anim->setController(std::dynamic_pointer_cast<const engine::AnimatorController>(
          engine::Resources::load(kGradeUpController, engine::AssetKind::Animator)));
    anim->setEnabled(true);
    anim->play(kGradeUpClip, 0);
  }
}
