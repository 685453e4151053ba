#pragma once
// The expedition page's two small components.
//
// SearchMapSlot: one of the five slots of the map list: the offered map's
// name, stars and picture, the slot's state line, countdown and time bar,
// the lock cover and the completion mark. Children "Text", "imgGift",
// "imgStar1".."imgStar5", "txtProgressInfo", "txtProgress", "progressBar"
// with "gaugeProgressBar", "cover", "imgComplete"; the slot's own Button is
// bound in the scene to SearchPage::onClickSlot with its number.
//
// SearchArmySlot: one of the four card places of the map detail, empty
// (tap area, marker, condition text, join effect) or holding a card's
// figure. Children "empty", "btn_slot", "txtCond", "army"; the scene sets
// "go_bg_txt_cond" and "eff_explore_hero_join". It also holds the rule by
// which the page picks the card for a place.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

// The rules the slots and the page share, apart from any scene object.
namespace SearchRules {
// The full width of a time bar.
constexpr float kGaugeWidth = 198.0f;
// "hh:mm:ss" of two digits each.
std::string timeText(int seconds);
// The share of the bar that remains; hours of 0 (a record without its
// duration) shows the whole bar rather than dividing by nothing.
float gaugeWidth(int seconds, int hours);
// "<color=#862919>" + the complete text + "</color>".
std::string completeText();
// Slot 1 to 5's countdown now; 0 for another number.
int remainSeconds(int slot);
// A picture of the texture loader into `target`, counted as pending until
// it arrives; nothing without a target or a name.
void requestPicture(const std::string& folder, const std::string& key, const char* ext,
                    engine::RawImage* target);
// A card's figure from "ArmyBase" in a looping starting animation, counted
// as pending until it arrives.
void requestFigure(engine::SkeletonGraphic* view, const std::string& image,
                   const std::string& animation);
}  // namespace SearchRules

class SearchMapSlot : public engine::Component {
public:
  static void registerType();

  void init();
  void build(const std::string& strName, int level, const std::string& strImage);
  void setName(const std::string& strName);
  void clearStar();
  void setLevel(int level);
  void setImage(const std::string& strImage);
  // The state and countdown of slot idx (1 to 5) from the store.
  void setTime(int idx);
  void showCover(bool flag);

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::RawImage> imgGift;
  std::array<engine::ObjectHandle, 5> imgStars;
  engine::Handle<engine::Text> txtProgressInfo;
  engine::Handle<engine::Text> txtProgress;
  engine::ObjectHandle progressBar;
  engine::ObjectHandle rtGauge;
  engine::ObjectHandle cover;
  engine::ObjectHandle imgComplete;
};

class SearchArmySlot : public engine::Component {
public:
  using CardPtr = std::shared_ptr<Card>;
  using TempCard = std::array<std::int32_t, 4>;

  static void registerType();

  void init() { isSet = false; }
  void build(const std::string& strLevel);
  void showButton();
  void hideButton();
  void setTxtSlot(const std::string& str);
  void showArmy();
  void hideArmy();
  void showEffect();
  void hideEffect();
  bool checkSet() const { return isSet; }
  void clearArmy();
  // Fills an empty place (or any place when isAll) with a card of the
  // player's, or empties a filled one; writes entry slotId - 1.
  TempCard& setArmy(int slotId, int level, TempCard& tempCard, bool isAll);
  // One of the weakest free cards whose grade reaches the map's level:
  // grades 1 to 5 only, none standing on an expedition or already chosen.
  static CardPtr getCardForSearch(const std::vector<CardPtr>& listHave,
                                  const std::vector<std::int32_t>& listSearching,
                                  const TempCard& tempCard, int level, engine::Random& random);
  // status 0 idle, 1 run, else victory.
  void loadArmySpine(const Card& card, const std::string& level, int status);

  engine::ObjectHandle tr_empty;
  engine::Handle<engine::Button> btnSlot;
  engine::Handle<engine::Text> txtSlot;
  engine::Handle<engine::SkeletonGraphic> sg;
  engine::ObjectHandle go_bg_txt_cond;
  engine::ObjectHandle eff_explore_hero_join;
  bool isSet { false };
};
