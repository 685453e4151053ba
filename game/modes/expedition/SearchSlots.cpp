/*
 * Draws the map slots and card places of the expedition page and holds the rules they share. A map
 * slot gets its name, stars and picture from its caller through build(), while setTime() reads
 * state and countdown from the store and redraws the progress part. A card place switches between
 * empty and filled: setArmy() picks a free card, writes its id into the caller's array and shows
 * the figure, or clears both again. Picture and figure requests pass through two common helpers
 * that also keep the loader's pending count.
 */
#include "modes/expedition/SearchSlots.h"

#include <algorithm>
#include <string>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(std::string());
}

void setGaugeWidth(const engine::ObjectHandle& gauge, float width) {
  if (engine::Object* o = gauge.get()) o->setWidth(width);
}

}  // namespace

// --- Rules ---

std::string SearchRules::timeText(int seconds) {
  // Hours are not wrapped into days: 3725 s gives "01:02:05", and 90000 s gives 25 hours.
  return Number::TwoDigitInt(seconds / 3600) + ":" + Number::TwoDigitInt(seconds % 3600 / 60) +
         ":" + Number::TwoDigitInt(seconds % 60);
}

float SearchRules::gaugeWidth(int seconds, int hours) {
  if (hours <= 0) return kGaugeWidth;
  // The bar shrinks as time runs out: 3600 s left of 2 hours gives 198 × 3600 / 7200 = 99. The
  // result is not clamped, so more seconds than the duration make it wider than the full bar.
  return kGaugeWidth * static_cast<float>(seconds) / static_cast<float>(hours * 3600);
}

int SearchRules::remainSeconds(int slot) {
  const RemainTimer* timer = NewSearchData::remainTimer(slot);
  return timer ? timer->count : 0;
}

void SearchRules::requestPicture(const std::string& folder, const std::string& key, const char* ext,
                                 engine::RawImage* target) {
  // Leaving before the count goes up matters: a skipped request would otherwise stay pending with
  // nothing to arrive for it.
  if (!target || key.empty()) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(folder, key, ImageLoader::procImgMain, LoadTarget(target), ext);
}

void SearchRules::requestFigure(engine::SkeletonGraphic* view, const std::string& image,
                                const std::string& animation) {
  if (!view) return;
  // The old skeleton is dropped, and the starting animation and loop are set, before the request,
  // so the arriving figure finds its settings in place.
  view->clearSkeletonData();
  view->setStartingAnimation(animation);
  view->setStartingLoop(true);
  TextureLoader::reqCount += 1;
  TextureLoader::requestDSpineObject("ArmyBase", image, ImageLoader::procArmySpineUI,
                                     LoadTarget(view));
}

std::string SearchRules::completeText() {
  return "<color=#862919>" + text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_COMPLETE") + "</color>";
}

// --- SearchMapSlot ---

void SearchMapSlot::registerType() {
  // The name text is bound to a child called plainly "Text", and the gauge is reached by its path
  // inside the progress bar.
  engine::ComponentRegistry::add<SearchMapSlot>("SearchMapSlot")
      .child("txtName", &SearchMapSlot::txtName, "Text")
      .child("imgGift", &SearchMapSlot::imgGift, "imgGift")
      .child("txtProgressInfo", &SearchMapSlot::txtProgressInfo, "txtProgressInfo")
      .child("txtProgress", &SearchMapSlot::txtProgress, "txtProgress")
      .child("progressBar", &SearchMapSlot::progressBar, "progressBar")
      .child("rtGauge", &SearchMapSlot::rtGauge, "progressBar/gaugeProgressBar")
      .child("cover", &SearchMapSlot::cover, "cover")
      .child("imgComplete", &SearchMapSlot::imgComplete, "imgComplete");
}

// Binds what registerType() does not: the slot's own button and the stars. It has to run before
// build(), whose star and cover steps work on these handles.
void SearchMapSlot::init() {
  button = engine::Handle<engine::Button>(object()->getComponent<engine::Button>());
  for (std::size_t i = 0; i < imgStars.size(); ++i)
    imgStars[i] = engine::ObjectHandle(object()->tryFind("imgStar" + std::to_string(i + 1)));
}

void SearchMapSlot::build(const std::string& strName, int level, const std::string& strImage) {
  setName(strName);
  setLevel(level);
  setImage(strImage);
  showCover(false);
  // setTime() may have switched the gauge off for a finished expedition, so a rebuilt slot turns
  // it on again.
  engine::setActive(rtGauge, true);
}

void SearchMapSlot::setName(const std::string& strName) {
  engine::setText(txtName, strName);
}

void SearchMapSlot::clearStar() {
  for (const engine::ObjectHandle& star : imgStars) engine::setActive(star, false);
}

// Stars left from an earlier map are cleared first, so going from 4 to 2 does not leave 4 lit. The
// clamp keeps the index inside the five stars: level 7 lights five, a negative level none.
void SearchMapSlot::setLevel(int level) {
  clearStar();
  for (int i = 0; i < std::clamp(level, 0, 5); ++i)
    engine::setActive(imgStars[static_cast<std::size_t>(i)], true);
}

void SearchMapSlot::setImage(const std::string& strImage) {
  SearchRules::requestPicture("Gift", strImage, "png", imgGift.get());
}

// Chooses one of four views from the slot's status and the seconds left. Without a record, hours
// and status are 0 and the slot shows the waiting line.
void SearchMapSlot::setTime(int idx) {
  const auto& record = NewSearchData::playerSearch;
  const int hours = record ? record->getMapTime(idx) : 0;
  const int seconds = SearchRules::remainSeconds(idx);
  const int status = record ? record->getMapStatus(idx) : 0;
  // Everything is hidden first, so each branch below names only the parts it shows.
  engine::setActive(txtProgressInfo, false);
  engine::setActive(txtProgress, false);
  engine::setActive(progressBar, false);
  engine::setActive(imgComplete, false);
  const auto showLine = [&](const std::string& line) {
    engine::setText(txtProgressInfo, line);
    engine::setActive(txtProgressInfo, true);
  };
  // Still running: with 5400 s left of 2 hours, the text is "01:30:00" and the bar is 198 × 5400 /
  // 7200 = 148.5 wide.
  if (status == 1 && seconds >= 1) {
    showLine(text("ID_PAGE_SYNTHESIS_MSG_CARD_SEARCH"));
    engine::setText(txtProgress, SearchRules::timeText(seconds));
    engine::setActive(txtProgress, true);
    engine::setActive(progressBar, true);
    engine::setActive(rtGauge, true);
    setGaugeWidth(rtGauge, SearchRules::gaugeWidth(seconds, hours));
  } else if (status == 2 && seconds >= 1) {
    showLine(SearchRules::completeText());
    // The time is used up, so the clock stands at zero over a bar without its gauge.
    engine::setActive(imgComplete, true);
  } else if (status == 1 || status == 2) {
    showLine(SearchRules::completeText());
    engine::setText(txtProgress, "00:00:00");
    engine::setActive(txtProgress, true);
    engine::setActive(progressBar, true);
    engine::setActive(rtGauge, false);
    engine::setActive(imgComplete, true);
    // The store still says running although the countdown has ended, so the logic is told to check
    // this slot. This happens on each call until the status changes.
    if (status == 1) SearchLogic::checkCompleteSearchNew(idx);
  } else {
    showLine(text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_WAIT"));
  }
}

// Cover and button go together: a covered slot takes no tap.
void SearchMapSlot::showCover(bool flag) {
  engine::setActive(cover, flag);
  if (engine::Button* b = button.get()) b->setInteractable(!flag);
}

// --- SearchArmySlot ---

void SearchArmySlot::registerType() {
  engine::ComponentRegistry::add<SearchArmySlot>("SearchArmySlot")
      .child("tr_empty", &SearchArmySlot::tr_empty, "empty")
      .child("btnSlot", &SearchArmySlot::btnSlot, "btn_slot")
      .child("txtSlot", &SearchArmySlot::txtSlot, "txtCond")
      .child("sg", &SearchArmySlot::sg, "army")
      .field("go_bg_txt_cond", &SearchArmySlot::go_bg_txt_cond)
      .field("eff_explore_hero_join", &SearchArmySlot::eff_explore_hero_join);
}

// Draws the place as empty, with the level it asks for. isSet is left alone here; init() and
// clearArmy() reset it.
void SearchArmySlot::build(const std::string& strLevel) {
  showButton();
  setTxtSlot(strLevel);
  hideArmy();
}

void SearchArmySlot::showButton() {
  engine::setActive(btnSlot, true);
  engine::setActive(tr_empty, true);
}

void SearchArmySlot::hideButton() {
  engine::setActive(btnSlot, false);
  engine::setActive(tr_empty, false);
}

void SearchArmySlot::setTxtSlot(const std::string& str) {
  engine::setText(txtSlot, text("ID_PAGE_SEARCH_NEW_MSG_SLOT_COND", { str }));
}

void SearchArmySlot::showArmy() {
  engine::setActive(sg, true);
}

void SearchArmySlot::hideArmy() {
  engine::setActive(sg, false);
}

void SearchArmySlot::showEffect() {
  engine::setActive(eff_explore_hero_join, true);
}

void SearchArmySlot::hideEffect() {
  engine::setActive(eff_explore_hero_join, false);
}

// Undoes loadArmySpine() for a chosen card: the figure goes, the tap area, marker and join effect
// come back, and the next setArmy() fills the place again.
void SearchArmySlot::clearArmy() {
  hideArmy();
  showButton();
  showEffect();
  isSet = false;
}

// Works as a toggle for a single tap: an empty place is filled, a filled one emptied. With isAll
// it picks a card even when the place is filled. The array returned is the caller's own, changed
// in place.
SearchArmySlot::TempCard& SearchArmySlot::setArmy(int slotId, int level, TempCard& tempCard,
                                                  bool isAll) {
  // Places count from 1 to 4 and map to entries 0 to 3; another number changes nothing.
  if (slotId < 1 || slotId > static_cast<int>(tempCard.size())) return tempCard;
  auto& entry = tempCard[static_cast<std::size_t>(slotId - 1)];
  if (isAll || !isSet) {
    const auto& record = NewSearchData::playerSearch;
    const std::vector<std::int32_t> busy =
        record ? record->getSearchingCardId() : std::vector<std::int32_t> {};
    // The whole array is passed in, so one card cannot stand in two places, and the card already
    // in this place is not picked again. If no card fits, both entry and figure stay as they were.
    if (const CardPtr card = getCardForSearch(CardData::getArmyCardList(), busy, tempCard, level,
                                              engine::Random::current())) {
      loadArmySpine(*card, std::to_string(level), 0);
      entry = card->card_id;
    }
  } else {
    entry = 0;
    clearArmy();
  }
  return tempCard;
}

// Sorts the usable cards by grade and draws at random from the lowest grade that has any. For
// level 2 with free cards of grades 1, 3, 3 and 5, the grade 1 card is too weak and one of the two
// grade 3 cards is taken, which spares the stronger one. Gives null when nothing is left.
SearchArmySlot::CardPtr SearchArmySlot::getCardForSearch(
    const std::vector<CardPtr>& listHave, const std::vector<std::int32_t>& listSearching,
    const TempCard& tempCard, int level, engine::Random& random) {
  std::array<std::vector<CardPtr>, 5> groups;
  for (const CardPtr& card : listHave) {
    if (!card || card->getGrade() < level) continue;
    const std::int32_t id = card->card_id;
    if (std::find(listSearching.begin(), listSearching.end(), id) != listSearching.end()) continue;
    if (std::find(tempCard.begin(), tempCard.end(), id) != tempCard.end()) continue;
    const int grade = card->getGrade();
    // The groups cover grades 1 to 5, so another grade would index outside the array.
    if (grade < 1 || grade > 5) continue;
    groups[static_cast<std::size_t>(grade - 1)].push_back(card);
  }
  // Groups run from grade 1 upward, and the first one that is not empty decides.
  for (const auto& group : groups)
    if (!group.empty())
      return group[static_cast<std::size_t>(random.range(0, static_cast<int>(group.size())))];
  return nullptr;
}

void SearchArmySlot::loadArmySpine(const Card& card, const std::string& level, int status) {
  if (engine::SkeletonGraphic* view = sg.get()) {
    SearchRules::requestFigure(view, card.getImage(),
                               status == 0   ? "idle"
                               : status == 1 ? "run"
                                             : "victory");
    // Comes after requestFigure(), so the view is initialized with the new starting animation and
    // not the last one.
    view->initialize();
  }
  showArmy();
  // A chosen card's place keeps its tap area, so that a tap empties it; a
  // running expedition's figures take no tap.
  engine::setActive(tr_empty, false);
  engine::setActive(btnSlot, status == 0);
  // The condition text belongs to a place still being chosen; for a running or finished expedition
  // it is emptied and its background hidden.
  if (status != 0) {
    engine::setActive(go_bg_txt_cond, false);
    engine::setText(txtSlot, "");
  } else {
    engine::setActive(go_bg_txt_cond, true);
    setTxtSlot(level);
  }
  // From now on, a setArmy() call without isAll empties this place.
  isSet = true;
}
