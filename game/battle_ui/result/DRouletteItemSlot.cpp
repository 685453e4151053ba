/*
 * Shows one reward in a roulette slot by turning on the few parts that suit its type. onBuild()
 * starts from Clear(), which hides the parts and drops the old reward, then sets material, curBg
 * and curFrame, which the build helpers read. Rewards with a fixed icon go through buildIcon()
 * with their amount, and those with loaded art through buildPicture(). onComplete() puts the
 * finished mark on top of either and must come after onBuild(), whose Clear() hides it.
 */
#include "battle_ui/result/DRouletteItemSlot.h"

#include <string>
#include <utility>

#include "campaign/Puzzle.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardTable.h"
#include "shell/Number.h"
#include "title/ImageLoader.h"

namespace {

template <class C>
void hide(const engine::Handle<C>& part) {
  if (C* c = part.get()) c->object()->setActive(false);
}

// Also drops the material, so a part that was gray for the last reward does not keep it when
// something other than showPart() turns it on.
template <class C>
void hideAndReset(const engine::Handle<C>& part) {
  if (C* c = part.get()) {
    c->object()->setActive(false);
    c->setMaterial(nullptr);
  }
}

// Building a std::string from a null pointer is undefined, so a missing key becomes an empty
// optional, which buildPicture() takes as no picture.
std::optional<std::string> keyOf(const char* key) {
  return key ? std::optional<std::string>(key) : std::nullopt;
}

}  // namespace

void DRouletteItemSlot::registerType() {
  using S = DRouletteItemSlot;
  engine::ComponentRegistry::add<S>("DRouletteItemSlot")
      .field("imgBgOnly", &S::imgBgOnly)
      .field("imgSpecialBgOnly", &S::imgSpecialBgOnly)
      .field("imgIconAp", &S::imgIconAp)
      .field("imgIconTowerMedal", &S::imgIconTowerMedal)
      .field("imgIconMoney", &S::imgIconMoney)
      .field("imgIconEventPoint", &S::imgIconEventPoint)
      .field("imgComplete", &S::imgComplete)
      .child("imgBg", &S::imgBg, "imgBg")
      .child("imgSpecialBg", &S::imgSpecialBg, "imgSpecialBg")
      .child("imgItem", &S::imgItem, "imgItem")
      .child("imgIconGold", &S::imgIconGold, "imgIconGold")
      .child("imgIconSilver", &S::imgIconSilver, "imgIconSilver")
      .child("imgIconPOint", &S::imgIconPOint, "imgIconPOint")
      .child("textAmount", &S::textAmount, "textAmount")
      .child("imgFrame", &S::imgFrame, "imgFrame")
      .child("imgSpecialFrame", &S::imgSpecialFrame, "imgSpecialFrame")
      .child("imgCardBg", &S::imgCardBg, "imgCardBg")
      .child("puzzleMark", &S::puzzleMark, "puzzleMark");
}

void DRouletteItemSlot::Clear() {
  // The parts are split over several lists because a braced list needs pointers of one type, and
  // only the first two lists reset the material.
  for (const auto* part : { &imgBg, &imgSpecialBg, &imgIconGold, &imgIconSilver, &imgIconPOint,
                            &imgIconAp, &imgIconEventPoint })
    hideAndReset(*part);
  for (const auto* part : { &imgItem, &imgFrame, &imgSpecialFrame, &imgCardBg, &imgComplete })
    hideAndReset(*part);
  hide(puzzleMark);
  hide(textAmount);
  // These keep their last material while hidden. That does not carry gray over to the next reward,
  // as showPart() writes the material each time.
  for (const auto* part : { &imgBgOnly, &imgSpecialBgOnly, &imgIconTowerMedal, &imgIconMoney })
    hide(*part);
  ownItem.reset();
}

// Writes the current material even when it is null, which is what turns a part from gray back to
// normal. onBuild() must have set material first.
template <class C>
void DRouletteItemSlot::showPart(const engine::Handle<C>& part) {
  if (C* c = part.get()) {
    c->object()->setActive(true);
    c->setMaterial(material);
  }
}

void DRouletteItemSlot::onBuild(std::optional<RewardItem> reward, bool isSpecial, bool gray) {
  // Comes before the test for a reward, so building with none empties the slot. The reward was
  // taken by value, so dropping ownItem here cannot disturb it.
  Clear();
  if (!reward) return;
  ownItem = std::move(reward);
  // These three must be set before any build call below, as the helpers take them from the fields
  // and not as arguments.
  material = gray ? ImageLoader::grayMaterial : nullptr;
  curBg = isSpecial ? imgSpecialBg : imgBg;
  curFrame = isSpecial ? imgSpecialFrame : imgFrame;

  // Refers into ownItem, so it ends with the next Clear(); the type beside it is a copy.
  const RewardItem& r = *ownItem;
  const std::string type = r.type.value_or("");
  if (type == "Silver") {
    buildIcon(imgIconSilver, r.amount, false);
  } else if (type == "TowerMedal") {
    buildIcon(imgIconTowerMedal, r.amount, false);
  } else if (type == "Money") {
    buildIcon(imgIconMoney, r.amount, false);
  } else if (type == "Point") {
    buildIcon(imgIconPOint, r.amount, false);
  } else if (type == "AP") {
    // The only icon that is resized to its picture's own size; the others keep the size they have.
    buildIcon(imgIconAp, r.amount, true);
  } else if (type == "Cash") {
    buildIcon(imgIconGold, r.amount, false);
  } else if (type == "EventPoint") {
    buildIcon(imgIconEventPoint, r.amount, false);
  } else if (type == "Puzzle") {
    // For a puzzle the amount is part of the picture's name and not a count on show: image "sea"
    // with amount 3 asks for "sea_3". An unknown puzzle gives no key.
    auto puzzle = CollectionData::getPuzzle(r.id);
    buildPicture("Puzzle",
                 puzzle ? std::optional<std::string>(puzzle->image + "_" + std::to_string(r.amount))
                        : std::nullopt,
                 "jpg");
    showPart(puzzleMark);
  } else if (type == "Card") {
    buildPicture("CardBase", ItemPicture::cardArt(r.id), "png");
    // A card has two pictures: its art in imgItem, and behind its own handle a background chosen
    // by grade, so grade 4 asks for "4" in "CardGradeBG".
    showPart(imgCardBg);
    if (engine::RawImage* bg = imgCardBg.get())
      ItemPicture::request("CardGradeBG", std::to_string(CardData::getCardGrade(r.id)),
                           ImageLoader::procImgMain, LoadTarget(bg), "png");
  } else if (type == "Gift") {
    buildPicture("Gift", ItemPicture::giftArt(r.id), "png");
  } else if (type == "Scroll") {
    buildPicture("COMMON", keyOf(ItemPicture::scrollKey(r.id)), "jpg");
  } else if (type == "MagicPowder" || type == "InstantTicket" || type == "Medal" ||
             type == "GachaPoint") {
    // For these types the table supplies folder, name and extension together, so none of them is
    // spelled out here.
    const auto pic = RewardTable::picture(type);
    buildPicture(pic->folder, pic->name, pic->ext);
  } else if (type == "Exp") {
    // Shown as an empty slot that keeps its reward.
  } else {
    // An unknown type leaves the slot empty and also drops the reward stored above, so r must not
    // be read after this.
    Clear();
  }
}

// Parts whose handle is empty are skipped one by one, so a slot without, say, a frame still shows
// its icon and amount.
void DRouletteItemSlot::buildIcon(const engine::Handle<engine::Image>& icon, int amount,
                                  bool nativeSize) {
  showPart(curBg);
  showPart(curFrame);
  showPart(icon);
  if (engine::Image* img = icon.get(); img && nativeSize) img->setNativeSize();
  showPart(textAmount);
  engine::setText(textAmount, Number::commaInt(amount));
}

// No amount is shown on this path: textAmount stays hidden from Clear(). The special look reaches
// only the frame here, as the background is imgBgOnly in both cases.
void DRouletteItemSlot::buildPicture(const std::string& folder,
                                     const std::optional<std::string>& key,
                                     const std::string& ext) {
  showPart(imgBgOnly);
  showPart(imgItem);
  showPart(curFrame);
  engine::RawImage* img = imgItem.get();
  if (!img) return;
  // Takes the former reward's picture away first, so it does not show while the new one loads, or
  // for good when there is no key.
  img->setTexture(nullptr);
  if (key) ItemPicture::request(folder, *key, ImageLoader::procImgMain, LoadTarget(img), ext);
}

// Does not go through showPart(), so the mark stays in its normal colours on a gray slot: Clear()
// has reset its material.
void DRouletteItemSlot::onComplete() {
  if (engine::RawImage* mark = imgComplete.get()) mark->object()->setActive(true);
}
