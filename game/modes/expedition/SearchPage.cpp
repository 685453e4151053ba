/*
 * Drives the five-slot expedition screen: a list of maps, the detail of one slot, and a reward
 * result laid over the list. All drawing starts from the record in NewSearchData; build redraws
 * the list and buildMid2 the detail, and both can be repeated at any time. Clicks go to
 * SearchLogic with a callback that redraws once the answer is stored, and the slots' countdown
 * ticks keep the times current. curMapNum names the open slot and arrTempArmySlot the cards chosen
 * for it, so both must be set before the detail's texts are worked out. Callbacks that may outlive
 * the page hold a handle and test it before use.
 */
#include "modes/expedition/SearchPage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/PlayerTutorialType.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "story/PlayerTutorialData.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace {

// The first two are the resting colours of the reward kind labels and of the chance texts;
// kLitColour replaces both for the kind the player has picked.
constexpr engine::Color kKindColour { 0.62f, 0.37f, 0.16f, 1 };
constexpr engine::Color kProbColour { 0.42f, 0.26f, 0.08f, 1 };
constexpr engine::Color kLitColour { 1, 0.94f, 0.87f, 1 };

std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(std::string());
}

void click() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

// Gives an empty handle when the root is gone, the path is missing or the object lacks the
// component. Callers therefore test get() instead of expecting a scene that is complete.
template <class T>
engine::Handle<T> find(const engine::ObjectHandle& under, const std::string& path) {
  engine::Object* at = under.get();
  engine::Object* o = at ? at->tryFind(path) : nullptr;
  if constexpr (std::is_same_v<T, engine::Object>)
    return engine::Handle<T>(o);
  else
    return engine::Handle<T>(o ? o->getComponent<T>() : nullptr);
}

void setColour(const engine::ObjectHandle& o, engine::Color c) {
  if (engine::Object* at = o.get())
    if (auto* g = at->getComponent<engine::Graphic>()) g->setColor(c);
}

void setColour(const engine::Handle<engine::Text>& t, engine::Color c) {
  if (engine::Text* at = t.get()) at->setColor(c);
}

void setInteractable(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* at = b.get()) at->setInteractable(on);
}

// Reads the button object's own active flag; a button that was not found counts as hidden.
bool shown(const engine::Handle<engine::Button>& b) {
  const engine::Button* at = b.get();
  return at && at->object()->activeSelf();
}

// Keeps empty pieces, so positions stay meaningful: "7,,9" gives three entries with an empty one
// in the middle. An empty text gives one empty entry, not an empty list, so callers have to skip
// it themselves.
std::vector<std::string> split(const std::string& s, char by) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (true) {
    const auto at = s.find(by, from);
    out.push_back(s.substr(from, at == std::string::npos ? at : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

// A whole number, or none.
std::optional<int> number(const std::string& s) {
  // The whole text has to be used up: "12" gives 12, while "12a" stops after two of its three
  // characters and gives none. stoi throws on text without a number or one too large for int, and
  // the catch turns both into none.
  if (s.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const int n = std::stoi(s, &used);
    if (used == s.size()) return n;
  } catch (...) {
  }
  return std::nullopt;
}

// The slot's map row; a slot whose map the table lacks is logged once per
// drawing and drawn empty.
std::shared_ptr<NewSearchModel> mapRow(int slot) {
  // Without a record this returns null and logs nothing, since then there is no map number that
  // could be wrong.
  const auto& record = NewSearchData::playerSearch;
  if (!record) return nullptr;
  auto row = NewSearchData::getSearchModel(record->getMapId(slot));
  if (!row)
    Log::e("search: slot " + std::to_string(slot) + " holds map " +
           std::to_string(record->getMapId(slot)) + ", which the map table lacks");
  return row;
}

}  // namespace

// --- Rules ---

int SearchPage::refreshPrice(int refreshCount) {
  // A count below 0 reads as none made yet: the price never goes under the first.
  return std::min(std::max(refreshCount, 0) + 1, 5) * 10;
}

// Works out the five chances as whole percentages that add up to 100. Each kind's weight is the
// sum of an army part, by filled places, and a map part, by level. With no level or no card
// placed, all five read 0%.
std::array<std::string, 5> SearchPage::rewardProbTexts(int level, int filled) {
  std::array<std::string, 5> out;
  out.fill("0%");
  if (level == 0 || filled == 0) return out;
  std::array<int, 5> chance {};
  int sum = 0;
  for (int i = 1; i <= 5; ++i) {
    int c = NewSearchData::getRewardArmyProb(i, filled) + NewSearchData::getRewardMapProb(i, level);
    // Sums below 1 count as no chance, so a negative entry cannot pull the total down.
    if (c < 1) c = 0;
    chance[static_cast<std::size_t>(i - 1)] = c;
    sum += c;
  }
  // Guards the division below when no kind has any weight.
  if (sum == 0) return out;
  std::array<int, 5> shownN {};
  int total = 0;
  int first = -1;
  for (std::size_t i = 0; i < 5; ++i) {
    // Rounded down, so the five may add up to less than 100. Three equal weights give 33 each, 99
    // in all.
    shownN[i] = chance[i] * 100 / sum;
    total += shownN[i];
    if (first < 0 && shownN[i] >= 1) first = static_cast<int>(i);
  }
  // What rounding lost goes to the first kind that shows at least 1%, so 33, 33, 33 becomes 34,
  // 33, 33. Kinds at 0% never receive it, and so do not look obtainable.
  if (total <= 99 && first >= 0) shownN[static_cast<std::size_t>(first)] += 100 - total;
  for (std::size_t i = 0; i < 5; ++i) out[i] = std::to_string(shownN[i]) + "%";
  return out;
}

// A slot that has a map time takes its base from it, otherwise from the time choice. The two
// agree, because choice 3 stands for 6 hours and 6 / 2 is also 3. Three filled places add 1 and
// four add 2, so 6 hours with four cards gives 5.
int SearchPage::rewardCount(int mapTime, int timeIdx, int filled) {
  const int base = mapTime != 0 ? mapTime / 2 : timeIdx;
  const int bonus = filled == 3 ? 1 : filled == 4 ? 2 : 0;
  return base + bonus;
}

// Price of finishing at once; 0 when nothing is left to wait for or the slot is not searching.
// With a timeIndex of 60, 3600 seconds at level 5 cost 60 * 3 = 180, and 30 seconds at level 3
// cost 1 * 2 = 2, because the base is never below 1.
int SearchPage::cashPrice(int seconds, int status, int level, int timeIndex) {
  if (seconds <= 0 || status != 1) return 0;
  // A timeIndex of 0 or less is read as 1, which keeps the division valid.
  int base = seconds / std::max(timeIndex, 1);
  if (base == 0) base = 1;
  const int multiplier = (level == 3 || level == 4) ? 2 : level == 5 ? 3 : 1;
  return base * multiplier;
}

// Gives the position of a map's background in bg_search_in_mid2, counted from 0. The -1 for an
// unknown map makes setSearchBgInMid2 leave all backgrounds off; buildMid2 passes 0 for a slot
// without a map row to get just that.
int SearchPage::backgroundIndex(int mapId) {
  switch (mapId) {
    case 3:
    case 6:
    case 8:
    case 11:
      return 0;
    case 7:
    case 10:
    case 12:
      return 1;
    case 1:
    case 2:
    case 4:
    case 5:
      return 2;
    case 9:
    case 13:
    case 14:
      return 3;
    default:
      return -1;
  }
}

// Joins the card ids in place order. An empty place stays in the text as 0, so that each id keeps
// its position; buildMid2 and setSkelGraphic read the same layout back.
std::string SearchPage::armyData(const SearchArmySlot::TempCard& cards) {
  std::string out;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(cards[i]);
  }
  return out;
}

// --- Registration ---

void SearchPage::registerType() {
  using P = SearchPage;
  engine::ComponentRegistry::add<P>("SearchPage")
      .child("goMid1", &P::goMid1, "goMid1")
      .child("goMid2", &P::goMid2, "goMid2")
      .child("goMidResult", &P::goMidResult, "goMidResult")
      .child("silver_panel", &P::silver_panel, "silver_panel")
      .child("cash_panel", &P::cash_panel, "cash_panel")
      .child("go_tutorial_layer", &P::go_tutorial_layer, "go_tutorial_layer")
      .child("button_show_tutorial_layer", &P::button_show_tutorial_layer,
             "button_show_tutorial_layer")
      .field("bg_search_in_mid2", &P::bg_search_in_mid2)
      .field("go_canvas", &P::go_canvas)
      .field("txt_slot_reward", &P::txt_slot_reward)
      .field("cover_slot_reward", &P::cover_slot_reward)
      .field("go_reward_box", &P::go_reward_box)
      .field("grid_reward_box", &P::grid_reward_box);
  // Holds the actions that take no argument, so one loop can register them all. The names are
  // those the scene's buttons use, and must not change without the scene.
  for (const auto& [name, method] : std::vector<std::pair<const char*, void (P::*)()>> {
           { "onClickRefresh", &P::onClickRefresh },
           { "onClickArmySlotAll", &P::onClickArmySlotAll },
           { "onClickTime", &P::onClickTime },
           { "onClickStart", &P::onClickStart },
           { "onClickCancel", &P::onClickCancel },
           { "onClickComplete", &P::onClickComplete },
           { "onClickGetReward", &P::onClickGetReward },
           { "onClickOk", &P::onClickOk },
           { "onClickBack", &P::onClickBack },
           { "onClickHome", &P::onClickHome },
           { "showTutorialLayer", &P::showTutorialLayer },
           { "closeTutorialLayer", &P::closeTutorialLayer } })
    engine::UiActions::add<P>(name, method);
  // These three receive a number from the button, so their method type does not fit the table
  // above.
  engine::UiActions::add<P>("onClickSlot", &P::onClickSlot);
  engine::UiActions::add<P>("onClickArmySlot", &P::onClickArmySlot);
  engine::UiActions::add<P>("onClickRewardSlot", &P::onClickRewardSlot);
}

// --- Life ---

void SearchPage::awake() {
  // Opened without the start scene: start again from the loading scene.
  if (!SceneControl::isInit) SceneControl::gotoFirst();
  // 1 scales the canvas by the screen's height, 0 by its width.
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
  instance = this;
}

// Compared first, so that an old page destroyed after a new one has awoken does not clear the new
// one's pointer.
void SearchPage::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Hooks the page up to the slots' countdowns and to the store's two page callbacks; onDisable
// takes each of them off again. The tick delegate is bound to this page directly, without a
// handle, so a disabled page must not stay bound.
void SearchPage::onEnable() {
  const auto tick = engine::Delegate<void()>::bind(this, &SearchPage::updateRemainTime);
  for (int slot = 1; slot <= NewSearchData::max_map_count; ++slot)
    if (RemainTimer* t = NewSearchData::remainTimer(slot)) t->setTickCallback(tick);
  engine::Handle<SearchPage> self(this);
  // Goes through the handle, so a call that comes after the page is gone does nothing.
  NewSearchData::pageCallback1 = [self] {
    if (SearchPage* p = self.get()) p->build();
  };
  NewSearchData::pageCallback2 = [self] {
    if (SearchPage* p = self.get()) p->loadedCallback2();
  };
  NewSearchData::isSearchPageLobby = true;
  tempNumSlot = 0;
}

// The countdowns live in the store and go on without the page; only their tick callbacks are
// removed here. The money panels are ended too, and showMoney builds them again at the next
// drawing.
void SearchPage::onDisable() {
  for (int slot = 1; slot <= NewSearchData::max_map_count; ++slot)
    if (RemainTimer* t = NewSearchData::remainTimer(slot)) t->setTickCallback({});
  NewSearchData::pageCallback1 = nullptr;
  NewSearchData::pageCallback2 = nullptr;
  NewSearchData::isSearchPageLobby = true;
  if (SilverPanel* s = silver_panel.get()) s->OnEnd();
  if (CashPanel* c = cash_panel.get()) c->OnEnd();
  tempNumSlot = 0;
}

// The list is built whether or not the tutorial starts, so it already stands behind the tutorial.
void SearchPage::start() {
  init();
  if (PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::search)) {
    engine::Handle<SearchPage> self(this);
    GameView::runTuto(
        [self] {
          if (SearchPage* p = self.get()) p->endTuto();
        },
        "search", 0);
  }
  build();
}

void SearchPage::endTuto() {
  PlayerLogic::doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE::search);
}

// Finds the scene parts once. build and buildMid2 call it as well, since a callback may reach them
// before start; without the guard a second run would append every list entry again and shift the
// slot numbers.
void SearchPage::init() {
  if (m_inited) return;
  m_inited = true;
  txtRefreshCash = find<engine::Text>(goMid1, "btnRefresh/txtCash");
  txtSearch = find<engine::Text>(goMid1, "bgTxtSearch/txtSearch");
  for (int i = 1; i <= 5; ++i) {
    // Pushed even when the slot is missing from the scene, so that position i - 1 always belongs
    // to slot i. The same holds for the other lists filled here.
    listMap.push_back(find<SearchMapSlot>(goMid1, "listMap/map" + std::to_string(i)));
    if (SearchMapSlot* s = listMap.back().get()) s->init();
  }
  // Frames are numbered by map id, not by slot: frame k shows map k, whichever slot holds that
  // map.
  for (int k = 1; k <= kFrameCount; ++k) {
    const std::string frame = "imgReward/mapFrame" + std::to_string(k);
    listImgReward.push_back(find<engine::RawImage>(goMid1, frame + "/map" + std::to_string(k)));
    listSg.push_back(find<engine::SkeletonGraphic>(goMid1, frame + "/spine" + std::to_string(k)));
    engine::setActive(listSg.back(), false);
  }
  infoImgReward = find<engine::RawImage>(goMid2, "mapInfo/bgTop/imgReward");
  txtInfoName = find<engine::Text>(goMid2, "mapInfo/bgTop/txtName");
  txtProgressInfo = find<engine::Text>(goMid2, "mapInfo/bgTop/txtProgressInfo");
  for (int i = 1; i <= 5; ++i)
    listTxtProb.push_back(
        find<engine::Text>(goMid2, "mapInfo/bgMid/reward" + std::to_string(i) + "/txtProb"));
  txtCntReward = find<engine::Text>(goMid2, "mapInfo/txtInfo");
  btnTime = find<engine::Button>(goMid2, "btnTime");
  txtTime = find<engine::Text>(goMid2, "btnTime/Text");
  trPopupTime = find<engine::Object>(goMid2, "popupTime");
  popupSearchTime = find<PopupSearchTime>(goMid2, "popupTime");
  btnStart = find<engine::Button>(goMid2, "btnStart");
  btnRecruit = find<engine::Button>(goMid2, "btnRecruit");
  btnCancel = find<engine::Button>(goMid2, "btnCancel");
  btnComplete = find<engine::Button>(goMid2, "btnComplete");
  btnReward = find<engine::Button>(goMid2, "btnReward");
  btnRemainTime = find<engine::Button>(goMid2, "btnRemainTime");
  rewardInfoPopup = find<SearchRewardInfoPopup>(goMid2, "popupReward");
  progressBar = find<engine::Object>(goMid2, "progressBar");
  rtGauge = find<engine::Object>(goMid2, "progressBar/gaugeProgressBar");
  txtResultInfo = find<engine::Text>(goMid2, "armySet/bgArmySet/txtResultInfo");
  coverArmySet = find<engine::Object>(goMid2, "armySet/bgArmySet/cover");
  txtSearchingInfo = find<engine::Text>(goMid2, "armySet/bgArmySet/txtSearchingInfo");
  txtTimeInfo = find<engine::Text>(goMid2, "armySet/bgArmySet/txtTimeInfo");
  for (int i = 1; i <= 4; ++i) {
    listArmySlot.push_back(find<SearchArmySlot>(goMid2, "armySet/armySlot" + std::to_string(i)));
    if (SearchArmySlot* s = listArmySlot.back().get()) s->init();
  }
  btnOk = find<engine::Button>(goMidResult, "btnOk");

  setInteractable(btnStart, false);
  engine::setActive(rewardInfoPopup, false);
  engine::setActive(progressBar, false);
  engine::setActive(coverArmySet, false);
  if (engine::Button* b = btnRemainTime.get())
    if (engine::Object* t = b->object()->tryFind("Text"))
      if (auto* label = t->getComponent<engine::Text>()) label->setText("");
  closeTutorialLayer();
  // Besides keeping the choice, this hides the time panel and writes the button's label and the
  // reward count, so it has to come after those parts were found.
  setTimeIdx(curTimeIdx);
}

// --- Views ---

void SearchPage::showMid(int idx) {
  // Hidden for every view first; only the detail turns the help button on again.
  engine::setActive(button_show_tutorial_layer, false);
  if (idx == 1) {
    NewSearchData::isSearchPageLobby = true;
    engine::setActive(goMid1, true);
    engine::setActive(goMid2, false);
    // A result still opening its boxes stays over the list until its OK.
  } else if (idx == 2) {
    NewSearchData::isSearchPageLobby = false;
    engine::setActive(goMid1, false);
    engine::setActive(goMid2, true);
    engine::setActive(goMidResult, false);
    engine::setActive(button_show_tutorial_layer, true);
    engine::KeyValueStore& store = engine::KeyValueStore::current();
    // The mark is stored as soon as the detail is opened for the first time, so the help opens by
    // itself only once; afterwards the button is the way to it.
    if (store.getInt(kHelpSeenKey) == 0) {
      store.setInt(kHelpSeenKey, 1);
      showTutorialLayer();
    }
  } else if (idx == 3) {
    // The result stands over the list: a record that comes meanwhile
    // redraws the list, not a detail the player did not open.
    engine::setActive(goMidResult, true);
  }
}

// Only the result is closed this way. The list and the detail replace each other in showMid.
void SearchPage::hideMid(int idx) {
  if (idx == 3) engine::setActive(goMidResult, false);
}

// Without a player the panels keep the amounts they showed last.
void SearchPage::showMoney() {
  const auto player = PlayerData::get();
  if (!player) return;
  if (SilverPanel* s = silver_panel.get()) s->Build(player->silver, true);
  if (CashPanel* c = cash_panel.get()) c->Build(player->cash, true);
}

// --- The map list ---

void SearchPage::clearListReward(int idx, bool flagParent) {
  // Hides both the picture and the figure of frame idx, counted from 1. With flagParent true the
  // frame's own graphic is switched off too, as for a figure or an unused frame; false switches it
  // on for a picture.
  if (idx < 1 || idx > kFrameCount) return;
  const auto at = static_cast<std::size_t>(idx - 1);
  if (at < listImgReward.size()) {
    engine::setActive(listImgReward[at], false);
    if (engine::RawImage* img = listImgReward[at].get())
      if (engine::Object* frame = img->object()->parent())
        if (auto* g = frame->getComponent<engine::Graphic>()) g->setEnabled(!flagParent);
  }
  if (at < listSg.size()) engine::setActive(listSg[at], false);
}

void SearchPage::setImgReward(int idx, const std::string& strImg) {
  if (idx < 1 || idx > kFrameCount) {
    Log::e("search: no map frame for map " + std::to_string(idx));
    return;
  }
  // Clears a figure left from an earlier drawing and turns the frame's graphic on before the
  // picture is shown.
  clearListReward(idx, false);
  const auto at = static_cast<std::size_t>(idx - 1);
  if (at >= listImgReward.size()) return;
  SearchRules::requestPicture("Gift", strImg, "png", listImgReward[at].get());
  engine::setActive(listImgReward[at], true);
}

// Draws the first card of the slot's army in the frame of its map, running while the search lasts
// and in the victory pose once it is complete. The frame is cleared first, so when the card is not
// found the frame stays empty.
void SearchPage::setSkelGraphic(int numSlot, const PlayerSearchNew& pSearch, bool isComplete) {
  const int mapId = pSearch.getMapId(numSlot);
  if (mapId < 1 || mapId > kFrameCount) {
    Log::e("search: no map frame for map " + std::to_string(mapId));
    return;
  }
  clearListReward(mapId, true);
  int cardId = 0;
  // Takes the first place that is not empty: "0,1001,0,0" gives card 1001. An army without cards
  // leaves the id at 0.
  for (const std::string& entry : split(pSearch.getArmyData(numSlot).value_or(""), ','))
    if (!entry.empty() && entry != "0") {
      cardId = number(entry).value_or(0);
      break;
    }
  const auto card = CardData::get(cardId, true);
  const auto at = static_cast<std::size_t>(mapId - 1);
  if (!card || at >= listSg.size()) return;
  SearchRules::requestFigure(listSg[at].get(), card->getImage(), isComplete ? "victory" : "run");
  engine::setActive(listSg[at], true);
}

// Redraws the whole list from the stored record and returns to it from the detail. It serves as
// the callback for new maps, start, cancel and collect, and never depends on what was drawn
// before.
void SearchPage::build() {
  init();
  showMid(1);
  // All frames are cleared before any slot is drawn. A frame belongs to a map, so after a refresh
  // the maps no longer held would otherwise keep their pictures.
  for (int k = 1; k <= kFrameCount; ++k) clearListReward(k, true);
  showMoney();
  const auto record = NewSearchData::playerSearch;
  const int count = record ? record->getSearchingCount() : 0;
  for (int slot = 1; slot <= static_cast<int>(listMap.size()); ++slot) {
    SearchMapSlot* view = listMap[static_cast<std::size_t>(slot - 1)].get();
    if (!view) continue;
    const auto row = mapRow(slot);
    // A slot without a record or a known map is drawn blank and covered, and the loop goes on, so
    // one bad slot does not stop the rest.
    if (!record || !row) {
      view->build("", 0, "");
      view->setTime(slot);
      view->showCover(true);
      continue;
    }
    view->build(row->GetName(), record->getMapLevel(slot), row->reward_image);
    view->setTime(slot);
    const int status = record->getMapStatus(slot);
    if (status == 1 || status == 2)
      setSkelGraphic(slot, *record, status == 2);
    else
      setImgReward(row->id, row->reward_image);
    // From three searches on, waiting slots are covered; running and finished ones stay open, so
    // they can still be cancelled or collected.
    if (count >= 3 && status == 0) view->showCover(true);
  }
  // Without a record the count is taken as 0, which shows the first price of 10.
  engine::setText(txtRefreshCash, std::to_string(refreshPrice(record ? record->refresh_count : 0)));
  engine::setText(txtSearch, text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_PROCESSING",
                                  { "<color=#ea4124>" + std::to_string(count) + "</color>" }));
  TextureLoader::loadComplete();
}

// Runs at each tick of any slot's countdown and refreshes all rows. The open detail follows only
// while its remaining-time button is on, so a slot that is not searching costs nothing more here.
void SearchPage::updateRemainTime() {
  for (int slot = 1; slot <= static_cast<int>(listMap.size()); ++slot)
    if (SearchMapSlot* view = listMap[static_cast<std::size_t>(slot - 1)].get())
      view->setTime(slot);
  if (shown(btnRemainTime)) {
    setTimeInSlot(curMapNum);
    setCashComplete(curMapNum);
  }
}

// Only fills the callback and opens the question; the request itself is the action handed to the
// popup. The callback is set first, so it is in place whenever the answer comes.
void SearchPage::onClickRefresh() {
  click();
  engine::Handle<SearchPage> self(this);
  SearchLogic::setCallbackRefresh([self] {
    if (SearchPage* p = self.get()) p->build();
  });
  GameView::loadPopupSimple("Decision",
                            GameView::Args { text("ID_PAGE_SEARCH_NEW_MSG_REFRESH_MAP"),
                                             text("ID_POPUP_SEARCH_NEW_MSG_REFRESH_DETAIL"),
                                             GameView::Action(&SearchLogic::refreshSearchArea) });
}

// --- The map detail ---

int SearchPage::mapLevel() const {
  // Level 0 stands for no record and makes rewardProbTexts answer 0% for every kind.
  const auto& record = NewSearchData::playerSearch;
  return record ? record->getMapLevel(curMapNum) : 0;
}

// Asks the places themselves rather than counting ids in arrTempArmySlot, so it also covers the
// army of a running search. The start button, the chances and the reward count all depend on it.
int SearchPage::filledCount() const {
  int n = 0;
  for (const auto& slot : listArmySlot)
    if (const SearchArmySlot* s = slot.get(); s && s->checkSet()) ++n;
  return n;
}

void SearchPage::setSearchBgInMid2(int mapId) {
  // All are switched off first, so at most one background is on, and none when the map is unknown.
  for (const auto& bg : bg_search_in_mid2) engine::setActive(bg, false);
  const int at = backgroundIndex(mapId);
  if (at >= 0 && static_cast<std::size_t>(at) < bg_search_in_mid2.size())
    engine::setActive(bg_search_in_mid2[static_cast<std::size_t>(at)], true);
}

void SearchPage::setInfoLevel(int level) {
  // The stars are looked up at the first use and kept. The lookup is tied to the list being empty,
  // so later calls do not add them again.
  if (listInfoStar.empty())
    for (int i = 1; i <= 5; ++i)
      listInfoStar.push_back(
          find<engine::Object>(goMid2, "mapInfo/bgTop/imgStar" + std::to_string(i)));
  // Level 3 lights the stars at positions 0, 1 and 2, and 0 lights none.
  for (std::size_t i = 0; i < listInfoStar.size(); ++i)
    engine::setActive(listInfoStar[i], static_cast<int>(i) < level);
}

// Draws the detail of one slot in one of two forms. Status 1 or 2 shows the army that was sent,
// with the time and the cancel, finish or collect buttons; any other status shows empty places to
// fill. curMapNum must already equal numSlot, since the chances and the reward count are read
// through curMapNum.
void SearchPage::buildMid2(int numSlot) {
  init();
  showMid(2);
  // Drops the choice made for the slot opened before; otherwise its card ids would still be in the
  // array sent by the next start.
  clearTempArmySlot();
  engine::setActive(txtTimeInfo, false);
  engine::setActive(progressBar, false);
  engine::setActive(rtGauge, true);
  showMoney();
  tempNumSlot = numSlot;
  const auto record = NewSearchData::playerSearch;
  const auto row = mapRow(numSlot);
  // No record gives status 0, so the page falls back to the form for a waiting slot.
  const int status = record ? record->getMapStatus(numSlot) : 0;
  const int level = record ? record->getMapLevel(numSlot) : 0;
  const std::string name = row ? row->GetName() : std::string();
  setSearchBgInMid2(row ? row->id : 0);
  if (row) SearchRules::requestPicture("Gift", row->reward_image, "png", infoImgReward.get());
  engine::setText(txtInfoName, name);
  setInfoLevel(level);
  engine::setText(txtProgressInfo, status == 2   ? SearchRules::completeText()
                                   : status == 1 ? text("ID_PAGE_SYNTHESIS_MSG_CARD_SEARCH")
                                   : status == 0 ? text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_WAIT")
                                                 : std::string());
  engine::setActive(trPopupTime, false);
  engine::setActive(txtResultInfo, false);
  engine::setActive(coverArmySet, false);
  engine::setActive(txtSearchingInfo, false);

  const bool busy = status == 1 || status == 2;
  // Every button is set on each call, in both directions, because the same objects serve all slots
  // and keep the state of the one drawn before.
  engine::setActive(btnTime, !busy);
  engine::setActive(btnRecruit, !busy);
  engine::setActive(btnStart, !busy);
  engine::setActive(btnRemainTime, busy);
  engine::setActive(btnCancel, status == 1);
  engine::setActive(btnComplete, status == 1);
  engine::setActive(btnReward, status == 2);
  engine::setActive(coverArmySet, busy);
  engine::setActive(txtResultInfo, !busy);
  if (busy) {
    engine::setText(txtSearchingInfo,
                    text(status == 1 ? "ID_PAGE_SEARCH_NEW_MSG_SEARCHING_INFO_PROCESSING"
                                     : "ID_PAGE_SEARCH_NEW_MSG_SEARCHING_INFO_COMPLETE",
                         { name }));
    engine::setActive(txtSearchingInfo, true);
    clearTempArmySlot();
    // Entry b belongs to place b + 1. With "1001,0,1003,0" places 1 and 3 are drawn, and places 2
    // and 4 are hidden.
    const auto entries = split(record->getArmyData(numSlot).value_or(""), ',');
    for (std::size_t b = 0; b < listArmySlot.size(); ++b) {
      SearchArmySlot* place = listArmySlot[b].get();
      if (!place) continue;
      place->clearArmy();
      place->hideEffect();
      // A list shorter than the places, or an entry that is no number, gives none, and the place
      // is hidden without a log line. Only a real id the player does not own is logged.
      const auto id = b < entries.size() ? number(entries[b]) : std::nullopt;
      const auto card = id && *id > 0 ? CardData::get(*id, true) : nullptr;
      if (card) {
        place->loadArmySpine(*card, std::to_string(level), status);
      } else {
        if (id && *id > 0)
          Log::e("search: slot " + std::to_string(numSlot) + " sent card " + std::to_string(*id) +
                 ", which the player lacks");
        place->object()->setActive(false);
      }
    }
    // Also the point where a search whose time has run out asks the server whether it is done.
    setTimeInSlot(numSlot);
    if (status == 1) setCashComplete(numSlot);
  } else {
    for (const auto& slot : listArmySlot) {
      SearchArmySlot* place = slot.get();
      if (!place) continue;
      // Puts right what the busy form may have left, such as a hidden place or a drawn card.
      place->showButton();
      place->setTxtSlot(std::to_string(level));
      place->hideArmy();
      place->clearArmy();
      place->object()->setActive(true);
    }
    // Comes after the loop, because only now are the places empty and the start button can be
    // judged.
    checkSlotSet();
  }
  // Worked out again at the end, as the places were filled or emptied above and the count depends
  // on them.
  setRewardProbText();
  setTxtCntReward();
  clearSlotRewardTextColor();
  // Opening a detail ends a running lock from the fill-all button, so the new slot does not start
  // with that button dead.
  lock_set_army_all = false;
  setInteractable(btnRecruit, true);
  temp_lock_time = LOCK_TIME;
  TextureLoader::loadComplete();
}

void SearchPage::onClickSlot(int numSlot) {
  click();
  if (numSlot < 1 || numSlot > NewSearchData::max_map_count) return;
  // Set before the drawing, which reads it for the level and the map time.
  curMapNum = numSlot;
  buildMid2(numSlot);
}

// Switches the places on and zeroes the ids to be sent. It does not remove the cards drawn in the
// places; buildMid2 and onClickArmySlotAll do that with clearArmy afterwards.
void SearchPage::clearTempArmySlot() {
  for (const auto& slot : listArmySlot) engine::setActive(slot, true);
  arrTempArmySlot.fill(0);
  checkSlotSet();
}

// Called after every change to the places, so the start button, the chances and the reward count
// never disagree. Start needs at least one filled place.
void SearchPage::checkSlotSet() {
  setInteractable(btnStart, filledCount() > 0);
  setRewardProbText();
  setTxtCntReward();
}

void SearchPage::onClickArmySlot(int idx) {
  // The army of a running or finished search is fixed. Both buttons are tested because
  // setTimeInSlot may hide the time button of a finished slot, while its collect button stays.
  if (shown(btnRemainTime) || shown(btnReward)) return;
  if (idx < 1 || static_cast<std::size_t>(idx) > listArmySlot.size()) return;
  click();
  // The places share one array, and onClickStart sends that same array.
  if (SearchArmySlot* place = listArmySlot[static_cast<std::size_t>(idx - 1)].get())
    place->setArmy(idx, mapLevel(), arrTempArmySlot, false);
  checkSlotSet();
}

// Fills all places in one tap. The lock blocks further taps until update has counted LOCK_TIME
// down, or until a detail is opened anew.
void SearchPage::onClickArmySlotAll() {
  if (lock_set_army_all) return;
  click();
  lock_set_army_all = true;
  temp_lock_time = LOCK_TIME;
  setInteractable(btnRecruit, false);
  clearTempArmySlot();
  for (std::size_t i = 0; i < listArmySlot.size(); ++i)
    if (SearchArmySlot* place = listArmySlot[i].get()) {
      // Each place drops its old card before it is filled, and the shared ids were already zeroed
      // above, so nothing of the former choice remains.
      place->clearArmy();
      place->setArmy(static_cast<int>(i) + 1, mapLevel(), arrTempArmySlot, true);
    }
  checkSlotSet();
}

void SearchPage::onClickTime() {
  click();
  engine::Object* panel = trPopupTime.get();
  if (!panel) return;
  if (!panel->activeSelf()) {
    engine::Handle<SearchPage> self(this);
    // Set at every opening, because the panel's action is used up by one choice. Without this the
    // second opening would take taps and change nothing.
    PopupSearchTime::setPopupCallback([self](int idx) {
      if (SearchPage* p = self.get()) p->setTimeIdx(idx);
    });
    panel->setActive(true);
  } else {
    panel->setActive(false);
  }
}

void SearchPage::setTimeIdx(int idx) {
  engine::setActive(trPopupTime, false);
  // Keeps the choice within 1 to 3: 4 and above become 1, as does anything below 1 on the next
  // line. The label shows twice the choice, so 3 reads as 6 hours.
  curTimeIdx = idx < 4 ? idx : 1;
  // A number below 1 is no duration of the panel's.
  if (curTimeIdx < 1) curTimeIdx = 1;
  engine::setText(txtTime,
                  text("ID_PAGE_SEARCH_NEW_MSG_TIME_COND", { std::to_string(curTimeIdx * 2) }));
  setTxtCntReward();
}

void SearchPage::setTxtCntReward() {
  const auto& record = NewSearchData::playerSearch;
  // A map time in the record outweighs the choice, so a running search keeps its own count
  // whatever the time button last said.
  const int n = rewardCount(record ? record->getMapTime(curMapNum) : 0, curTimeIdx, filledCount());
  engine::setText(txtCntReward, text("ID_PAGE_SEARCH_NEW_MSG_REWARD_COUNT", { std::to_string(n) }));
}

void SearchPage::setRewardProbText() {
  const auto texts = rewardProbTexts(mapLevel(), filledCount());
  for (std::size_t i = 0; i < listTxtProb.size() && i < texts.size(); ++i)
    engine::setText(listTxtProb[i], texts[i]);
}

// Redraws the time part of the detail. Everything is blanked first, and then each case switches on
// only what it needs; a waiting slot matches none of them and stays blank.
void SearchPage::setTimeInSlot(int idx) {
  const auto& record = NewSearchData::playerSearch;
  const int hours = record ? record->getMapTime(idx) : 0;
  const int seconds = SearchRules::remainSeconds(idx);
  const int status = record ? record->getMapStatus(idx) : 0;
  engine::Text* remain = nullptr;
  if (engine::Button* b = btnRemainTime.get())
    if (engine::Object* t = b->object()->tryFind("Text")) remain = t->getComponent<engine::Text>();
  if (remain) remain->setText("");
  engine::setActive(progressBar, false);
  engine::setActive(txtTimeInfo, false);
  if (seconds >= 1) {
    if (status == 1) {
      const std::string time = SearchRules::timeText(seconds);
      if (remain) remain->setText(time);
      engine::setText(txtTimeInfo, text("ID_PAGE_SEARCH_NEW_MSG_TIME_INFO", { time }));
      engine::setActive(txtTimeInfo, true);
      engine::setActive(progressBar, true);
      engine::setActive(rtGauge, true);
      if (engine::Object* g = rtGauge.get()) g->setWidth(SearchRules::gaugeWidth(seconds, hours));
    } else if (status == 2) {
      // The slot is finished although its countdown still has time left, so there is no time to
      // show. With the button hidden, updateRemainTime also stops redrawing the detail.
      engine::setActive(btnRemainTime, false);
    }
  } else if (status == 1 || status == 2) {
    if (remain) remain->setText("00:00:00");
    // Reached again at each tick while the time stands at 0; checkCompleteSearchNew itself keeps
    // this from sending more than one request for the same end.
    if (status == 1) SearchLogic::checkCompleteSearchNew(idx);
    engine::setActive(progressBar, true);
    // Time is up, so the bar stays while its gauge is hidden; it needs no width.
    engine::setActive(rtGauge, false);
  }
}

void SearchPage::setCashComplete(int idx) {
  engine::Text* price = nullptr;
  if (engine::Button* b = btnComplete.get())
    if (engine::Object* t = b->object()->tryFind("txtCash"))
      price = t->getComponent<engine::Text>();
  const auto& record = NewSearchData::playerSearch;
  // Called on each tick, so the price falls along with the time left. A slot that is not
  // searching, or has no time left, shows 0.
  const int n =
      cashPrice(SearchRules::remainSeconds(idx), record ? record->getMapStatus(idx) : 0,
                record ? record->getMapLevel(idx) : 0, Value::getValueInt("ValueSearchTimeIndex"));
  if (price) price->setText(std::to_string(n));
}

void SearchPage::onClickStart() {
  click();
  engine::Handle<SearchPage> self(this);
  // The army goes out in place order with empty places as 0. The list is rebuilt only after the
  // answer was accepted; a refused start leaves the detail and the chosen cards as they are.
  SearchLogic::doStartSearchNew(curMapNum, armyData(arrTempArmySlot), curTimeIdx, [self] {
    if (SearchPage* p = self.get()) p->build();
  });
}

void SearchPage::onClickCancel() {
  click();
  engine::Handle<SearchPage> self(this);
  // The answer's callback is stored before the question opens. The popup's action reads curMapNum
  // only when it runs, and sends nothing if the page is gone by then.
  SearchLogic::setCancelSearchCallback([self] {
    if (SearchPage* p = self.get()) p->build();
  });
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_QUIT"),
                       text("ID_POPUP_SEARCH_NEW_MSG_SEARCH_QUIT"), GameView::Action([self] {
                         if (SearchPage* p = self.get()) SearchLogic::cancelSearchNew(p->curMapNum);
                       }) });
}

void SearchPage::onClickComplete() {
  click();
  engine::Handle<SearchPage> self(this);
  SearchLogic::setCompleteSearchCallback([self] {
    // Redraws the detail instead of returning to the list, so that the slot's new state, with its
    // collect button, shows right where the player tapped.
    if (SearchPage* p = self.get()) p->buildMid2(p->curMapNum);
  });
  GameView::loadPopupSimple("Decision",
                            GameView::Args { text("ID_PAGE_SEARCH_NEW_MSG_SEARCH_COMPLETE_QUICK"),
                                             text("ID_POPUP_SEARCH_NEW_MSG_SEARCH_COMPLETE_QUICK"),
                                             GameView::Action([self] {
                                               if (SearchPage* p = self.get())
                                                 SearchLogic::completeSearchNew(p->curMapNum);
                                             }) });
}

void SearchPage::onClickGetReward() {
  click();
  engine::Handle<SearchPage> self(this);
  SearchLogic::getSearchRewardNew(curMapNum,
                                  [self](const std::string& rewards, const std::string& boxes) {
                                    if (SearchPage* p = self.get()) {
                                      // The list is built first and the result laid over it, since
                                      // showMid(1) leaves an open result alone. The player then
                                      // finds the list already up to date after OK.
                                      p->build();
                                      p->buildResult(rewards, boxes);
                                    }
                                  });
}

// --- Reward kinds ---

void SearchPage::clearSlotRewardTextColor() {
  for (const auto& label : txt_slot_reward) setColour(label, kKindColour);
  for (const auto& cover : cover_slot_reward) engine::setActive(cover, false);
  for (const auto& label : listTxtProb) setColour(label, kProbColour);
}

// openPopup mirrors the panel's state for update, which closes the panel at the next release of
// the pointer.
void SearchPage::showRewardInfoPopup(bool flag) {
  engine::setActive(rewardInfoPopup, flag);
  openPopup = flag;
}

void SearchPage::onClickRewardSlot(int slotNum) {
  click();
  clearSlotRewardTextColor();
  // Keeps update from closing the panel on the pointer release that belongs to this very tap.
  lockClick = true;
  if (slotNum < 1 || slotNum > 5) return;
  const auto row = mapRow(curMapNum);
  std::string giftName;
  // Built with an amount of 0 only to look up the gift's name; nothing is granted here.
  if (row) giftName = RewardItem("Gift", row->getGiftIdReward(slotNum), 0).getName();
  if (SearchRewardInfoPopup* panel = rewardInfoPopup.get())
    panel->build(slotNum, row ? row->reward_image : std::string(), giftName,
                 row ? row->getSilverAmount(slotNum) : std::string());
  const auto at = static_cast<std::size_t>(slotNum - 1);
  if (at < txt_slot_reward.size()) setColour(txt_slot_reward[at], kLitColour);
  if (at < listTxtProb.size()) setColour(listTxtProb[at], kLitColour);
  if (at < cover_slot_reward.size()) engine::setActive(cover_slot_reward[at], true);
  showRewardInfoPopup(true);
}

void SearchPage::update() {
  const engine::Input& input = engine::Input::current();
  // Any release closes the open panel, wherever it happens. The test stands before the unlocking
  // below, so the first update after a tap still sees the lock and ignores the release; from the
  // next one on, a release closes the panel.
  if (!lockClick && openPopup && input.pointerWentUp()) {
    clearSlotRewardTextColor();
    showRewardInfoPopup(false);
  }
  if (openPopup) lockClick = false;
  if (lock_set_army_all) {
    // Counts in frame time, so the lock lasts equally long at any frame rate.
    temp_lock_time -= engine::Time::deltaTime();
    if (temp_lock_time <= 0) {
      lock_set_army_all = false;
      setInteractable(btnRecruit, true);
      temp_lock_time = LOCK_TIME;
    }
  }
}

// --- The result ---

void SearchPage::buildResult(const std::string& rewardList, const std::string& rewardIdList) {
  // Turns the two comma-separated texts into boxes that open one after another. Boxes of an
  // earlier result are removed first, and OK stays dead until the last one has opened.
  destroyRewardBox();
  showMid(3);
  isAllRewardOpen = false;
  setInteractable(btnOk, false);
  listRewardItem.clear();
  const auto boxes = split(rewardIdList, ',');
  std::vector<int> boxOf;
  std::size_t boxAt = 0;
  for (const std::string& entry : split(rewardList, ',')) {
    if (entry.empty()) continue;
    // Counted before the reward is checked, so that a rejected one still uses up its box number.
    // With boxes "2,1,3" and a bad second reward, the first gets box 2 and the third box 3. An
    // empty entry uses none.
    const std::size_t mine = boxAt++;
    const auto parsed = RewardItem::parse(entry);
    if (!parsed.reward || !parsed.reward->type || parsed.reward->amount < 1 ||
        parsed.reward->getName().empty()) {
      Log::e("search: reward \"" + entry + "\" names no reward; its box is left out");
      continue;
    }
    // listRewardItem and boxOf grow together, one entry each per accepted reward, and the loop
    // below reads them by the same index.
    listRewardItem.push_back(std::make_shared<RewardItem>(*parsed.reward));
    const auto n = mine < boxes.size() ? number(boxes[mine]) : std::nullopt;
    if (!n || *n < 1 || static_cast<std::size_t>(*n) > go_reward_box.size()) {
      Log::e("search: box number \"" + (mine < boxes.size() ? boxes[mine] : std::string()) +
             "\" names no box; the first box stands in");
      // A wrong box number only changes the look; the reward itself is still shown.
      boxOf.push_back(1);
    } else {
      boxOf.push_back(*n);
    }
  }
  cur_reward_box_idx = 0;
  list_reward_box.clear();
  engine::Object* grid = grid_reward_box.get();
  engine::Handle<SearchPage> self(this);
  for (std::size_t i = 0; i < listRewardItem.size(); ++i) {
    // Box numbers count from 1, the templates from 0.
    const auto at = static_cast<std::size_t>(boxOf[i] - 1);
    engine::Object* templ = at < go_reward_box.size() ? go_reward_box[at].get() : nullptr;
    engine::Object* clone = templ ? engine::Object::instantiate(*templ, grid) : nullptr;
    SearchRewardBox* box = clone ? clone->getComponent<SearchRewardBox>() : nullptr;
    if (!box) {
      Log::e("search: box template " + std::to_string(boxOf[i]) + " is missing from the scene");
      // A reward whose template is missing gets no box, so list_reward_box may be shorter than
      // listRewardItem; the opening therefore goes by the boxes, not by the rewards.
      continue;
    }
    // The clone is switched on here because its template may be inactive in the scene.
    clone->setActive(true);
    box->build(*listRewardItem[i], [self] {
      if (SearchPage* p = self.get()) p->runBoxAni();
    });
    list_reward_box.emplace_back(box);
  }
  // Nothing to open: OK at once, so that the result can be closed.
  if (list_reward_box.empty()) {
    isAllRewardOpen = true;
    setInteractable(btnOk, true);
    return;
  }
  // The first box is started here, and the index then points to the second; each later box is
  // started by runBoxAni.
  if (SearchRewardBox* first = list_reward_box.front().get()) first->startAni();
  cur_reward_box_idx = 1;
}

// Handed to each box as its callback, and starts the next one. With three boxes the index goes
// from 1 to 2 to 3, and the third call finds no box left and enables OK.
void SearchPage::runBoxAni() {
  if (cur_reward_box_idx >= list_reward_box.size()) {
    isAllRewardOpen = true;
    setInteractable(btnOk, true);
    return;
  }
  if (SearchRewardBox* box = list_reward_box[cur_reward_box_idx].get()) box->startAni();
  ++cur_reward_box_idx;
}

// Destroys the whole cloned object, not just the box component on it, and empties the list, so a
// second call does nothing.
void SearchPage::destroyRewardBox() {
  for (const auto& box : list_reward_box)
    if (SearchRewardBox* b = box.get()) engine::destroy(b->object());
  list_reward_box.clear();
}

void SearchPage::onClickOk() {
  // Also holds when the action arrives by another way than the disabled button. Once it passes,
  // only the overlay has to go, as the list beneath was built before the result.
  if (!isAllRewardOpen) return;
  click();
  hideMid(3);
  destroyRewardBox();
}

// --- Help, back and home ---

void SearchPage::showTutorialLayer() {
  engine::setActive(go_tutorial_layer, true);
}

void SearchPage::closeTutorialLayer() {
  engine::setActive(go_tutorial_layer, false);
}

void SearchPage::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // From the detail, back leads to the list, and build hides the detail, so the next back leaves
  // the scene. Cards chosen but not started are dropped when a detail is opened again.
  if (engine::Object* mid2 = goMid2.get(); mid2 && mid2->activeSelf()) {
    build();
    return;
  }
  SceneControl::unLoadSearchScene();
}

// Leaves the scene from the detail too, without the step through the list that back takes.
void SearchPage::onClickHome() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  SceneControl::unLoadSearchScene();
}
