/*
 * Runs the older expedition page, which moves between choosing an area in a swiped carousel,
 * picking a team, and following the search until its reward popup. Build is the central redraw: it
 * hides all panels, takes the mode from SearchData's record and fills the panels of that mode.
 * Buttons either change the mode and call Build or send a request through SearchLogic, and the
 * callbacks of SearchData and PlayerData run Build again. The area centred in the carousel is kept
 * in curModel, which the team and progress panels read. Between builds, update drives fades and
 * swipes, and the countdown's tick refreshes the time and marks.
 */
#include "modes/expedition/Page_Search.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEvent.h"
#include "modes/expedition/SearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "purchase/CashPanel.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shell/SwipeWatch.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// In strip order, so that index kMid + offset is the slot showing the area that many places from
// the current one.
constexpr const char* kSlotNames[5] = { "objMainSlotPrevSe", "objMainSlotPrev", "objMainSlotMid",
                                        "objMainSlotNext", "objMainSlotNextSe" };
constexpr int kMid = 2;

// Subscribing and unsubscribing both build their delegate here, so that the removal names the same
// page and method as the addition.
engine::Delegate<void()> buildDelegate(Page_Search* page) {
  return engine::Delegate<void()>::bind(page, &Page_Search::Build);
}

// A missing translation shows the key itself.
std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(key);
}

void click(const char* sound = "click") {
  SoundManager::playSound(SoundManager::kEffect, sound);
}

// Changes the material only: a grey button still receives its clicks.
void setGrey(const engine::ObjectHandle& button, bool grey) {
  if (engine::Object* o = button.get())
    if (auto* image = o->getComponent<engine::Image>())
      image->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

// A missing child, or one without the component, gives an empty handle instead of failing.
template <class C>
engine::Handle<C> partAt(engine::Object* root, const std::string& path) {
  engine::Object* o = root->tryFind(path);
  return o ? engine::Handle<C>(o->getComponent<C>()) : engine::Handle<C>();
}

// Keeps empty pieces, so a card's position in the text stays its place: "101,,103" gives "101", ""
// and "103". An empty text gives one empty piece, so the result always has a front.
std::vector<std::string> splitComma(const std::string& s) {
  std::vector<std::string> out;
  std::string_view rest(s);
  for (;;) {
    const auto cut = rest.find(',');
    out.emplace_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return out;
}

// The whole piece must be a number that fits: "", "12a" and an overflowing value all give 0, which
// the callers treat as an empty place or an unknown area.
std::int32_t idOf(std::string_view s) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

void showReward(const engine::Handle<ItemSlot>& slot, const std::string& reward) {
  if (ItemSlot* s = slot.get()) {
    if (reward.empty())
      s->onBuild(std::nullopt, false);
    else
      s->onBuild(RewardItem(std::optional<std::string_view>(reward)), false);
  }
}

// 3725 seconds are split into 1 hour, 2 minutes and 5 seconds; a negative count shows as zero.
std::string remainText(int secs) {
  if (secs < 0) secs = 0;
  return text("ID_PAGE_SEARCH_MSG_REMAIN_TIME_NOTICE",
              { Number::TwoDigitInt(secs / 3600), Number::TwoDigitInt(secs % 3600 / 60),
                Number::TwoDigitInt(secs % 60) });
}

}  // namespace

void Page_Search::registerType() {
  engine::ComponentRegistry::add<Page_Search>("Page_Search")
      .child("mainCanvas", &Page_Search::mainCanvas, "mainCanvas")
      .child("imgMainBg", &Page_Search::imgMainBg, "mainCanvas/imgMainBg")
      .child("imgMainBgSe", &Page_Search::imgMainBgSe, "mainCanvas/imgMainBgSe")
      .child("textTitle", &Page_Search::textTitle, "textTitle")
      .child("textRemain", &Page_Search::textRemain, "textRemain")
      .expect("silverPanel", "SilverPanel")
      .expect("cashPanel", "CashPanel")
      .expect("objScrollMid/slide_mask");
  using P = Page_Search;
  engine::UiActions::add<P>("onClickSelectMode", &P::onClickSelectMode);
  engine::UiActions::add<P>("onClickSelectArmy", &P::onClickSelectArmy);
  engine::UiActions::add<P>("onClickStart", &P::onClickStart);
  engine::UiActions::add<P>("onClickCancel", &P::onClickCancel);
  engine::UiActions::add<P>("onClickCashComplete", &P::onClickCashComplete);
  engine::UiActions::add<P>("onClickRefresh", &P::onClickRefresh);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
  engine::UiActions::add<P>("doTestCom", &P::doTestCom);
}

// The lookups run once per component. A child that isn't there leaves its handle empty, which is
// why the code below tests handles before using them.
void Page_Search::findParts() {
  if (m_found) return;
  m_found = true;
  engine::Object* root = object();
  // The scene binds these; a page built in code finds them by name.
  if (!mainCanvas) mainCanvas = partAt<engine::CanvasGroup>(root, "mainCanvas");
  if (!imgMainBg) imgMainBg = partAt<engine::RawImage>(root, "mainCanvas/imgMainBg");
  if (!imgMainBgSe) imgMainBgSe = partAt<engine::RawImage>(root, "mainCanvas/imgMainBgSe");
  if (!textTitle) textTitle = partAt<engine::Text>(root, "textTitle");
  if (!textRemain) textRemain = partAt<engine::Text>(root, "textRemain");
  silverPanel = root->tryFind("silverPanel");
  cashPanel = root->tryFind("cashPanel");
  objReadyTop = root->tryFind("objReadyTop");
  objReadyDown = root->tryFind("objReadyDown");
  objSelectTop = root->tryFind("objSelectTop");
  objSelectDown = root->tryFind("objSelectDown");
  objProgressTop = root->tryFind("objProgressTop");
  objProgressDown = root->tryFind("objProgressDown");
  objScrollMid = root->tryFind("objScrollMid");
  for (int i = 0; i < 5; ++i)
    slots[i] = partAt<SearchSlot>(root, std::string("objScrollMid/") + kSlotNames[i]);
  for (int i = 0; i < kPlaces; ++i) {
    const std::string n = std::to_string(i + 1);
    searchCharSlots[i] = partAt<SearchCharSlot>(root, "objSelectTop/char" + n);
    searchSmallChars[i] = partAt<SearchSmallChar>(root, "objProgressTop/smallChar" + n);
  }
  for (int i = 0; i < kMarks; ++i)
    searchProgresSlots[i] =
        partAt<SearchProgressSlot>(root, "objProgressTop/objProgresSlots/mark" + std::to_string(i));
  objSpinePos = root->tryFind("objProgressTop/objSpinePos");
  charProgressView =
      partAt<engine::SkeletonGraphic>(root, "objProgressTop/objSpinePos/charProgressView");
  textUseTimeSelect = partAt<engine::Text>(root, "objSelectDown/textUseTimeSelect");
  textDifficultSelect = partAt<engine::Text>(root, "objSelectDown/textDifficultSelect");
  textPerSelect = partAt<engine::Text>(root, "objSelectDown/textPerSelect");
  itemSlotSelect = partAt<ItemSlot>(root, "objSelectDown/itemSlotSelect");
  btnStart = root->tryFind("objSelectDown/btnStart");
  textUseTimePro = partAt<engine::Text>(root, "objProgressDown/textUseTimePro");
  textDifficultPro = partAt<engine::Text>(root, "objProgressDown/textDifficultPro");
  textPerPro = partAt<engine::Text>(root, "objProgressDown/textPerPro");
  itemSlotPro = partAt<ItemSlot>(root, "objProgressDown/itemSlotPro");
  textCashCost = partAt<engine::Text>(root, "objProgressDown/btnComplete/textCashCost");
  btnCancel = root->tryFind("objProgressDown/btnCancel");
  btnComplete = root->tryFind("objProgressDown/btnComplete");
}

// The order matters: the record types must be set up before the store is read, and the parts found
// before reset hides the panels. The mode set here is only a start value, since Build replaces it
// when a search is running or done.
void Page_Search::onEnable() {
  // The older store's records are not among the start-up registration.
  SearchData::initRecords();
  findParts();
  reset();
  mode = kReady;
  firstChk = true;
  // Guards against a second subscription, which would run Build twice for each change.
  if (!m_subscribed) {
    SearchData::onCallBack.add(buildDelegate(this));
    PlayerData::onCallBack.add(buildDelegate(this));
    m_subscribed = true;
  }
  SearchData::remainTimer.setTickCallback(
      TickGenerator::callback::bind(this, &Page_Search::updateRemainTime));
  // Requests the backgrounds ahead of use, without an image to put them in. Each one is counted in
  // reqCount before it is requested, and Build calls loadComplete after them.
  for (const char* key : { "bg_02", "bg_03", "bg_04", "bg_05", "bg_13", "bg18" }) {
    TextureLoader::reqCount += 1;
    TextureLoader::request("bg", key, ImageLoader::procImgMain, LoadTarget(nullptr), "png");
  }
  Build();
}

void Page_Search::onDisable() {
  if (m_subscribed) {
    SearchData::onCallBack.remove(buildDelegate(this));
    PlayerData::onCallBack.remove(buildDelegate(this));
    m_subscribed = false;
  }
  SearchData::remainTimer.setTickCallback({});
  // Drops a half-done fade, so that update doesn't carry it on at the next showing.
  fading = 0;
}

// Hides the panels of all modes; Build then shows the pair it needs, so no panel of the former
// mode stays behind.
void Page_Search::reset() {
  for (const auto* panel : { &objReadyTop, &objReadyDown, &objSelectTop, &objSelectDown,
                             &objProgressTop, &objProgressDown })
    engine::setActive(*panel, false);
  engine::setText(textTitle, "");
  engine::setEnabled(imgMainBg, false);
  engine::setEnabled(imgMainBgSe, false);
  engine::setActive(textRemain, false);
}

// Runs on showing, on changes of either store and after button presses, so it must give the same
// page when repeated. Kept across calls are the mode kSelect, the carousel index and curModel.
void Page_Search::Build() {
  reset();
  if (const auto player = PlayerData::get()) {
    if (engine::Object* o = silverPanel.get())
      if (auto* panel = o->getComponent<SilverPanel>()) panel->Build(player->silver, true);
    if (engine::Object* o = cashPanel.get())
      if (auto* panel = o->getComponent<CashPanel>()) panel->Build(player->cash, true);
  }
  // The record's status outranks the page's own mode: 1 means progress, 2 or 3 done. With any
  // other status kSelect stays, so that a change of silver while picking a team doesn't throw the
  // player back to the carousel.
  if (const auto& record = SearchData::playerSearch) {
    if (record->status == 1)
      mode = kProgress;
    else if (record->status == 2 || record->status == 3)
      mode = kDone;
    else if (mode != kSelect)
      mode = kReady;
  } else if (mode != kSelect) {
    mode = kReady;
  }
  // Makes buildRunner load the runner again, as the leading card may have changed since the last
  // build.
  is_progress = false;
  if (mode == kReady) {
    engine::setEnabled(imgMainBg, true);
    buildReady();
  } else if (mode == kSelect) {
    engine::setEnabled(imgMainBgSe, true);
    BuildSelect();
  } else {
    engine::setEnabled(imgMainBgSe, true);
    buildProgress();
  }
  // Comes after the mode's panels are built, because those add their own texture requests to the
  // count.
  TextureLoader::loadComplete();
  firstChk = false;
}

// Entering the carousel drops the team in the local record, so every selection starts with empty
// places. The areas are then copied from the record into modelList and, numbered from 1, into
// dict.
void Page_Search::buildReady() {
  modelList.clear();
  dict.clear();
  if (const auto& record = SearchData::playerSearch) {
    record->army_data.clear();
    for (const BeanPtr& row : record->getCurModelList())
      if (auto area = std::dynamic_pointer_cast<SearchModel>(row)) modelList.push_back(area);
  }
  engine::setActive(objReadyTop, true);
  engine::setActive(objReadyDown, true);
  clickEnable = true;
  for (const auto& slot : slots) engine::setActive(slot, false);
  // Only the first build after showing returns to the first area; later ones keep the player's
  // place in the carousel.
  if (firstChk) curSearchIdx = 1;
  totalCount = static_cast<int>(modelList.size());
  // Without areas the slots stay hidden, as the loop above left them.
  if (totalCount == 0) return;
  for (int i = 0; i < totalCount; ++i) dict[i + 1] = modelList[static_cast<std::size_t>(i)];
  buildCarousel();
}

// Fills the five slots around curSearchIdx. At index 1 of three areas the offsets -2 and -1 look
// up -1 and 0, find nothing and hide their slots, while 0, 1 and 2 show areas 1 to 3.
void Page_Search::buildCarousel() {
  // After a move the strip jumps back to rest while the slot contents shift by one area, so the
  // area that slid to the middle stays there.
  if (engine::Object* c = objScrollMid.get()) c->setLocalPosition(kRestPos);
  for (int offset = -2; offset <= 2; ++offset) {
    const auto& slot = slots[static_cast<std::size_t>(kMid + offset)];
    const auto at = dict.find(curSearchIdx + offset);
    if (at == dict.end()) {
      engine::setActive(slot, false);
      continue;
    }
    engine::setActive(slot, true);
    if (SearchSlot* s = slot.get()) s->Build(at->second->id);
    // The rest of the loop is for the middle slot alone: its area becomes curModel and gives the
    // title and background.
    if (offset != 0) continue;
    curModel = at->second;
    engine::setText(textTitle, curModel->name);
    if (engine::RawImage* bg = imgMainBg.get()) {
      TextureLoader::reqCount += 1;
      TextureLoader::request("bg", curModel->image, ImageLoader::procImgMain, LoadTarget(bg),
                             "jpg");
    }
    startFadeIn();
  }
  // Ends the lock that move set, so swipes count again.
  clickEnable = true;
}

// Reads selectCountArmy, so the cards must be counted first. Each card adds 20 to the bonus: three
// cards show "60%".
void Page_Search::showBottom(engine::Handle<engine::Text>& time,
                             engine::Handle<engine::Text>& stars,
                             engine::Handle<engine::Text>& bonus) {
  if (!curModel) return;
  engine::setText(time, curModel->timeText());
  engine::setText(stars, curModel->starText());
  engine::setText(bonus, std::to_string(20 * selectCountArmy) + "%");
}

// Called by Build and, on its own, after a team was picked; the count therefore restarts at 0 here
// rather than relying on reset.
void Page_Search::BuildSelect() {
  engine::setActive(objSelectTop, true);
  engine::setActive(objSelectDown, true);
  selectCountArmy = 0;
  const auto& record = SearchData::playerSearch;
  const std::string army = record ? record->army_data : std::string();
  const std::vector<std::string> places =
      army.empty() ? std::vector<std::string> {} : splitComma(army);
  // Each place is built, empty ones too, so that a removed card disappears. For the text ",102"
  // place 1 gets card 0 and place 2 gets 102, which counts as one card and a 20% bonus.
  for (int i = 0; i < kPlaces; ++i) {
    const std::int32_t card =
        i < static_cast<int>(places.size()) ? idOf(places[static_cast<std::size_t>(i)]) : 0;
    if (SearchCharSlot* slot = searchCharSlots[static_cast<std::size_t>(i)].get())
      slot->Build(curModel, i + 1, card, card > 0);
    if (card > 0) ++selectCountArmy;
  }
  // The places above are drawn even without an area; title, costs and reward need one.
  if (!curModel) return;
  engine::setText(textTitle, curModel->name);
  showBottom(textUseTimeSelect, textDifficultSelect, textPerSelect);
  showReward(itemSlotSelect,
             record ? record->getAreaReward(curModel->id).value_or(std::string()) : "");
  const auto player = PlayerData::get();
  // Only a look: the server decides whether the silver suffices.
  setGrey(btnStart, player && player->silver < curModel->silver);
}

// Unlike the selection, this closes the gaps: "101,,103" gives 101 and 103. At most kPlaces
// entries are read, so the result never outgrows the row of small icons that buildProgress indexes
// with it.
std::vector<std::int32_t> Page_Search::cardsOf(const std::string& armyData) {
  std::vector<std::int32_t> out;
  if (armyData.empty()) return out;
  const auto places = splitComma(armyData);
  for (std::size_t i = 0; i < places.size() && i < kPlaces; ++i)
    if (const std::int32_t id = idOf(places[i]); id > 0) out.push_back(id);
  return out;
}

// Returns the last mark reached and, if asked, which marks are lit. Take 60 minutes, 3600 seconds,
// and suppose kMarks were 6: a step is 600 seconds, and with 1500 left 2100 have passed, so marks
// 0 to 3 are lit and 3 is returned.
int Page_Search::reachedMarks(int secsLeft, int useTime, int status,
                              std::array<bool, kMarks>* done) {
  std::array<bool, kMarks> marks {};
  int last = 0;
  // A finished search lights every mark whatever the countdown says, and an expired countdown does
  // so before the status has changed.
  if (secsLeft < 1 || status > 1) {
    marks.fill(true);
    last = kMarks - 1;
  } else {
    // useTime is in minutes, secsLeft in seconds. A useTime of 0, passed when no area is known,
    // with time left lights no mark and returns 0.
    const int total = useTime * 60;
    const int step = total / kMarks;
    for (int i = 0; i < kMarks; ++i)
      if (total - secsLeft >= i * step) {
        marks[static_cast<std::size_t>(i)] = true;
        last = i;
      }
  }
  if (done) *done = marks;
  return last;
}

void Page_Search::buildProgress() {
  lastIdx = 0;
  const auto& record = SearchData::playerSearch;
  if (!record) return;
  record->getCurModelList();
  // The first id in the record's area text is the one being searched. splitComma gives at least
  // one piece, and an unreadable id becomes 0.
  const auto parts = splitComma(record->area);
  curModel = SearchData::getSearchModel(idOf(parts.front()));
  engine::setActive(textRemain, true);
  engine::setActive(objProgressTop, true);
  engine::setActive(objProgressDown, true);
  selectCountArmy = 0;
  for (const auto& icon : searchSmallChars) engine::setActive(icon, false);
  lastCardId = 0;
  // selectCountArmy serves as the icon index and ends as the card count for the bonus. The first
  // card is remembered as the one that runs along the marks.
  for (std::int32_t card : cardsOf(record->army_data)) {
    if (SearchSmallChar* icon = searchSmallChars[static_cast<std::size_t>(selectCountArmy)].get()) {
      icon->object()->setActive(true);
      icon->Build(card);
    }
    if (lastCardId == 0) lastCardId = card;
    ++selectCountArmy;
  }
  Log::d("armyData = ", record->army_data);
  // buildMarks must come first: it sets lastIdx, which buildRunner uses to place the runner.
  buildMarks();
  buildRunner();
  showBottom(textUseTimePro, textDifficultPro, textPerPro);
  showReward(itemSlotPro, record->getAreaReward());
  // The price is a tenth of the search's minutes, rounded down: 125 minutes cost 12.
  // onClickCashComplete uses the same formula for its question, so change both together.
  engine::setText(textCashCost, Number::commaInt(curModel ? curModel->use_time / 10 : 0));
  setGrey(btnCancel, record->status != 1);
  setGrey(btnComplete, record->status != 1);
  if (record->status == 1) engine::setText(textRemain, remainText(SearchData::remainTimer.count));
  if (record->status >= 2) {
    // The popup may outlive the page, so the action holds a handle and does nothing once the page
    // is gone.
    GameView::Action closed = [self = engine::Handle<Page_Search>(this)] {
      if (Page_Search* page = self.get()) page->reloadIn();
    };
    GameView::loadPopupSimple("search_reward", GameView::Args { curModel, closed });
  }
}

// Works from the countdown's current value and stores the last mark in lastIdx, against which
// updateRemainTime compares later ticks.
void Page_Search::buildMarks() {
  const auto& record = SearchData::playerSearch;
  std::array<bool, kMarks> done {};
  lastIdx = reachedMarks(SearchData::remainTimer.count, curModel ? curModel->use_time : 0,
                         record ? record->status : 0, &done);
  for (int i = 0; i < kMarks; ++i)
    if (SearchProgressSlot* mark = searchProgresSlots[static_cast<std::size_t>(i)].get())
      mark->Build(done[static_cast<std::size_t>(i)] ? 1 : 0);
}

// Loads the running figure when needed and then puts it at the last mark. It is called at each
// newly reached mark, where normally only the position changes.
void Page_Search::buildRunner() {
  engine::SkeletonGraphic* view = charProgressView.get();
  // After a load is_progress is true and the starting animation is "run", so later calls skip the
  // request. A card without a model leaves the flag false, and the next call tries again.
  if (view && (!is_progress || view->startingAnimation() != "run")) {
    if (const auto card = lastCardId > 0 ? CardData::getModel(lastCardId) : nullptr) {
      view->clearSkeletonData();
      view->setStartingAnimation("run");
      TextureLoader::reqCount += 1;
      TextureLoader::requestDSpineObject("ArmyBase", card->image, ImageLoader::procArmySpineUI,
                                         LoadTarget(view));
      is_progress = true;
    }
  }
  engine::Object* runner = objSpinePos.get();
  SearchProgressSlot* mark = searchProgresSlots[static_cast<std::size_t>(lastIdx)].get();
  if (runner && mark) {
    // Only x follows the mark; the runner keeps its own height and depth.
    engine::Vec3 at = runner->position();
    at.x = mark->object()->position().x;
    runner->setPosition(at);
  }
}

// The countdown's tick callback. The time text is written on every tick, while marks and runner
// are rebuilt only when another mark is reached.
void Page_Search::updateRemainTime() {
  const auto& record = SearchData::playerSearch;
  const int secs = SearchData::remainTimer.count;
  const bool running = record && record->status == 1;
  engine::setText(textRemain, remainText(running && secs > 0 ? secs : 0));
  // Without a running search the text above shows zero and the marks are left alone.
  if (!running || (mode != kProgress && mode != kDone)) return;
  const int reached =
      reachedMarks(secs, curModel ? curModel->use_time : 0, record->status, nullptr);
  if (reached == lastIdx) return;
  buildMarks();
  buildRunner();
}

// --- Carousel ---

void Page_Search::update() {
  // Alpha moves by the frame time, so a full fade takes one second. A positive value of fading
  // brightens and a negative one darkens, and either returns to 0 at its end.
  if (fading != 0)
    if (engine::CanvasGroup* group = mainCanvas.get()) {
      const float dt = engine::Time::deltaTime();
      if (fading > 0) {
        group->setAlpha(std::min(1.0f, group->alpha() + dt));
        if (group->alpha() >= 1) fading = 0;
      } else if (!chkFadeOut) {
        fading = 0;
      } else {
        group->setAlpha(std::max(0.0f, group->alpha() - dt));
        if (group->alpha() <= 0) fading = 0;
      }
    }
  // Swipes belong to the carousel alone; fades go on in the other modes as well.
  if (mode != kReady) return;
  // A short swipe, or one that began off the mask, does nothing.
  const swipe::Result result = swipe::watch(startPos, blankVecter, "slide_mask");
  if (result == swipe::Result::Right)
    goRight();
  else if (result == swipe::Result::Left)
    goLeft();
}

// Slides the strip by one slot, to the right for 1 and to the left for -1. Until the tween's end
// rebuilds the carousel, clickEnable keeps further swipes out.
void Page_Search::move(float direction) {
  startFadeOut();
  clickEnable = false;
  engine::Object* strip = objScrollMid.get();
  if (!strip) {
    onCompleteMove();
    return;
  }
  // Scales the step from canvas units to the screen: 1920 pixels over a 1280 canvas make it 1.5
  // times kSlotStep. A canvas width not yet set counts as 1280, which also avoids a division by
  // zero.
  const float canvas = Setting::canvasWidth > 0 ? static_cast<float>(Setting::canvasWidth) : 1280;
  engine::Vec3 aim = strip->localPosition();
  aim.x += direction * engine::Screen::width() * kSlotStep / canvas;
  // The tween can finish after the page is destroyed, so its callback goes through a handle.
  engine::Handle<Page_Search> self(this);
  engine::Tween::moveTo(strip, aim,
                        { .duration = kMoveSeconds,
                          .ease = engine::Ease::InOutExpo,
                          .space = engine::Space::Local,
                          .onComplete = [self] {
                            if (Page_Search* page = self.get()) page->onCompleteMove();
                          } });
}

// Swiping right brings in the area before. Index 1 is the first, so a move needs at least 2. The
// index changes while the tween runs, and the rebuild at its end reads the new value.
void Page_Search::goRight() {
  if (totalCount < 2 || !clickEnable || curSearchIdx < 2) return;
  move(1);
  --curSearchIdx;
}

void Page_Search::goLeft() {
  // At index 3 of 3 the next would be 4, past the end, so nothing moves.
  if (totalCount < 2 || !clickEnable || curSearchIdx + 1 > totalCount) return;
  move(-1);
  ++curSearchIdx;
}

void Page_Search::onCompleteMove() {
  buildCarousel();
}

// Starts from alpha 0, whatever an unfinished fade-out had reached, and update raises it from
// there.
void Page_Search::startFadeIn() {
  chkFadeOut = false;
  if (engine::CanvasGroup* group = mainCanvas.get()) group->setAlpha(0);
  fading = 1;
}

void Page_Search::startFadeOut() {
  chkFadeOut = true;
  if (engine::CanvasGroup* group = mainCanvas.get()) group->setAlpha(1);
  fading = -1;
}

// --- Buttons ---

void Page_Search::onClickSelectMode() {
  click();
  curSearchIdx = 1;
  mode = kSelect;
  Build();
}

void Page_Search::onClickSelectArmy() {
  click("click_back");
  if (!curModel) return;
  // The answer redraws the team panels alone, as mode and area are unchanged.
  SearchLogic::doReqSelectArmy(curModel->id, [self = engine::Handle<Page_Search>(this)] {
    if (Page_Search* page = self.get()) page->BuildSelect();
  });
}

// Needs both an area and a record; the team is sent as the record's army text, in the form the
// panels read it.
void Page_Search::onClickStart() {
  click();
  const auto& record = SearchData::playerSearch;
  if (!curModel || !record) return;
  SearchLogic::doReqStart(curModel->id, record->army_data);
}

void Page_Search::onClickCancel() {
  click();
  // Nothing changes until the player confirms. The page's own state is then set back before the
  // request is sent, so a rebuild that follows no longer builds on the cancelled area.
  GameView::Action yes = [self = engine::Handle<Page_Search>(this)] {
    Page_Search* page = self.get();
    if (!page) return;
    page->curModel.reset();
    page->curSearchIdx = 1;
    page->mode = kReady;
    SearchLogic::cancelSearch();
  };
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_PAGE_SEARCH_MSG_CANCEL_POPUP_TITLE"),
                                   text("ID_PAGE_SEARCH_MSG_CANCEL_POPUP_DESC"), std::move(yes) });
}

void Page_Search::onClickCashComplete() {
  click();
  const int cost = curModel ? curModel->use_time / 10 : 0;
  // The cost appears only in the question; the request itself carries no price.
  GameView::Action yes = [] { SearchLogic::completeCashSearch({}); };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_PAGE_SEARCH_MSG_CASH_COMPLETE_TITLE"),
                       text("ID_PAGE_SEARCH_MSG_CASH_COMPLETE_DESC", { std::to_string(cost) }),
                       std::move(yes) });
}

void Page_Search::onClickRefresh() {
  click();
  // Captures no page, since it only sends a request.
  GameView::Action yes = [] { SearchLogic::refreshSearchArea(); };
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"),
                                   text("ID_PAGE_SEARCH_MSG_REFRESH_BTN_DETAIL"), std::move(yes) });
}

// From the team selection it goes back one step to the carousel, where buildReady drops the picked
// team. From the other modes it leaves for the main page.
void Page_Search::onClickBack() {
  click("click_back");
  if (mode == kSelect) {
    curModel.reset();
    mode = kReady;
    curSearchIdx = 1;
    Build();
    return;
  }
  GameView::loadPage("main", true);
}

void Page_Search::doTestCom() {
  Log::d("completeSearch");
  SearchLogic::completeSearch();
}

// Runs when the reward popup closes. The mode set here holds only if the record's status is no
// longer 1, 2 or 3, because Build looks at the record first.
void Page_Search::reloadIn() {
  mode = kReady;
  curSearchIdx = 1;
  curModel.reset();
  Build();
}
