/*
 * Runs the popup in which a player picks an infinite floor, sees its rewards, key cost and buffs,
 * and starts it. Opening reads a type and a floor number from the popup's arguments, reuses or
 * makes a tab per floor, then selects a floor through BuildDungeonData, which a tab click also
 * reaches through the tab's callback. The selection is kept in currModel for the buttons to use.
 * Tabs stay in contentTabDict between openings, and m_tabs indexes them in floor order. Late
 * answers reach the popup through weak handles, deck changes through a subscription held from
 * onEnable to onDisable.
 */
#include "modes/infinite/EnterInfinitePopup.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <string>

#include "battle/DefenceMain.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/Page_Stage.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "lobby/EventMain.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteLogic.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/PlayerTutorialType.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "rewards/RewardTable.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "story/PlayerTutorialData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The dark tones are the open name colour scaled down: kClosedName is a quarter of it and
// kGreyText is 0.4 of it, as in 0.9372549 * 0.4 = 0.374902. A change to kOpenName should be
// carried over to both.
constexpr engine::Color kOpenName { 1.f, 0.9372549f, 0.8666667f, 1.f };
constexpr engine::Color kClosedName { 0.25f, 0.2343137f, 0.2166667f, 1.f };
constexpr engine::Color kGreyImage { 0.4f, 0.4f, 0.4f, 1.f };
constexpr engine::Color kGreyText { 0.4f, 0.374902f, 0.3466667f, 1.f };

// A key without a text gives an empty string.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

// A scene array shorter than the data asks for: that entry is skipped, and
// said once per opening rather than once per entry.
template <class T>
bool within(const std::vector<T>& array, std::size_t i, const char* what, bool& told) {
  if (i < array.size()) return true;
  if (!told)
    Log::e(std::string("enterinfinite: ") + what + " has " + std::to_string(array.size()) +
           " entries, entry " + std::to_string(i) + " is not shown");
  told = true;
  return false;
}

void loadPicture(const engine::Handle<engine::RawImage>& target, const std::string& image) {
  engine::RawImage* picture = target.get();
  if (!picture) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request("COMMON", image, ImageLoader::procImgMain, LoadTarget(picture), "png");
}

// False when the scene's array has no sprite at the index.
bool setSprite(const engine::Handle<engine::Image>& image,
               const std::vector<engine::AssetRef<engine::Sprite>>& sprites, int index) {
  engine::Image* target = image.get();
  // Only an index outside the array counts as a missing sprite. A missing image, or an entry whose
  // asset is not there, still returns true and leaves the picture as it was.
  if (!target) return true;
  if (index < 0 || index >= static_cast<int>(sprites.size())) return false;
  if (const auto& sprite = sprites[static_cast<std::size_t>(index)].asset)
    if (target->sprite() != sprite) target->setSprite(sprite);
  return true;
}

std::string shortest(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// --- EnterInfititeTabSlot ---

void EnterInfititeTabSlot::registerType() {
  using T = EnterInfititeTabSlot;
  engine::ComponentRegistry::add<T>("EnterInfititeTabSlot")
      .field("imgBGSprite", &T::imgBGSprite)
      .field("imgBGSpriteDisable", &T::imgBGSpriteDisable)
      .child("imgBG", &T::imgBG, "imgBG")
      .child("btn", &T::btn, "btn")
      .child("floorName", &T::floorName, "floorName")
      .child("floorRestrict", &T::floorRestrict, "floorRestrict")
      .child("selected", &T::selected, "selected");
  engine::UiActions::add<T>("onClickTab", &T::onClickTab);
}

// Maps a floor number to an index into the tab sprites. Numbers from 1001 on are counted from 1
// again and change tier every 3 floors, lower ones every 30: floor 45 gives 44 / 30 = 1, and floor
// 1004 becomes 4 and gives 3 / 3 = 1. From tier 3 on the tier is divided by three, so floor 181
// has tier 6 and index 2.
int EnterInfititeTabSlot::spriteIndex(int seq) {
  const int n = seq < 1001 ? seq : seq - 1000;
  if (n == 1) return 0;
  const int tier = seq <= 999 ? (n - 1) / 30 : (n - 1) / 3;
  return tier < 3 ? tier : tier / 3;
}

// For drawing a single tab: a missing sprite is logged right here. The popup calls draw itself and
// gathers the misses of the whole column into one log line.
void EnterInfititeTabSlot::Build(const std::shared_ptr<InfiniteInfoModel>& model) {
  if (const int missing = draw(model); missing >= 0)
    Log::e("enterinfinite: no tab sprite " + std::to_string(missing));
}

// Returns the sprite index the scene lacks, or -1 when nothing is missing. The model is stored and
// the selection mark switched off before any early return, so a tab whose look is kept still hands
// the current model to its click and starts unselected.
int EnterInfititeTabSlot::draw(const std::shared_ptr<InfiniteInfoModel>& model) {
  currModel = model;
  if (engine::Object* mark = selected.get(); mark && mark->activeSelf()) mark->setActive(false);
  if (!model) return -1;
  const int seq = model->seq;
  const int n = seq < 1001 ? seq : seq - 1000;
  engine::setText(floorName, model->GetName());
  const auto& state = InfiniteData::playerInfiniteData;
  // Each number range has its own progress: cur_seq up to 999, cur_lvup_seq above. With cur_seq at
  // 39, floor 39 is open and floor 40 is closed. The first floor of a range, 1 or 1001, is open
  // even when there is no player state.
  const int limit = !state ? 0 : seq <= 999 ? state->cur_seq : state->cur_lvup_seq;
  const bool closed = n != 1 && seq > limit;
  // The rest follows from the floor number and whether the floor is open:
  // a tab drawn last for the same floor in the same state keeps it all.
  if (m_drawnSeq == seq && m_drawnClosed == closed) return m_drawnMissing;
  engine::Text* name = floorName.get();
  int missing = -1;
  // The first floor is never closed, so it takes the enabled sprite 0 without asking for a tier.
  if (n == 1) {
    if (!setSprite(imgBG, imgBGSprite, 0)) missing = 0;
    if (name) name->setColor(kOpenName);
  } else {
    const int s = spriteIndex(seq);
    if (!setSprite(imgBG, closed ? imgBGSpriteDisable : imgBGSprite, s)) missing = s;
    // The smaller size is for floors below 1000 with sprite index 2, such as floor 61; the others
    // use 20.
    if (name) {
      name->setColor(closed ? kClosedName : kOpenName);
      // A size change lays the column out again; most tabs keep theirs.
      if (const int size = seq < 1000 && s == 2 ? 18 : 20; name->fontSize() != size)
        name->setFontSize(size);
    }
  }
  setOpen(!closed);
  engine::setText(floorRestrict, std::string());
  // Stored only after everything is drawn, because the test above takes these values as proof of
  // what the tab shows. The missing index is kept too, so a skipped redraw still reports it to the
  // popup's count.
  m_drawnSeq = seq;
  m_drawnClosed = closed;
  m_drawnMissing = missing;
  return missing;
}

void EnterInfititeTabSlot::setOpen(bool open) {
  // Its visual is redrawn on every call; most tabs keep their state.
  if (engine::Button* b = btn.get(); b && b->interactable() != open) b->setInteractable(open);
}

void EnterInfititeTabSlot::onClickTab() {
  // The popup binds this to its own selection when it opens; a tab without a callback ignores the
  // click.
  if (callback) callback(currModel);
}

// --- EnterInfinitePopup ---

void EnterInfinitePopup::registerType() {
  using P = EnterInfinitePopup;
  engine::ComponentRegistry::add<P>("EnterInfinitePopup")
      .field("dungeonOption", &P::dungeonOption)
      .field("content", &P::content)
      .field("contentSlot", &P::contentSlot)
      .field("contentSlotScroll", &P::contentSlotScroll)
      .field("floorName", &P::floorName)
      .field("RewardCell", &P::RewardCell)
      .field("RewardImage", &P::RewardImage)
      .field("RewardName", &P::RewardName)
      .field("RewardAmount", &P::RewardAmount)
      .field("img_reward_mat", &P::img_reward_mat)
      .field("objcurDeck", &P::objcurDeck)
      .field("objcurDeck_mat", &P::objcurDeck_mat)
      .field("txt_inf_buf_group_title", &P::txt_inf_buf_group_title)
      .field("arr_txt_inf_buf_name", &P::arr_txt_inf_buf_name)
      .field("arr_txt_inf_buf_value", &P::arr_txt_inf_buf_value)
      .field("txt_cash_refresh_buf", &P::txt_cash_refresh_buf)
      .field("txt_use_key", &P::txt_use_key)
      .field("txt_use_key_mat", &P::txt_use_key_mat)
      .field("sg_jwajwa", &P::sg_jwajwa)
      .field("arr_spr_bg_jwajwa", &P::arr_spr_bg_jwajwa)
      .field("img_bg_jwajwa", &P::img_bg_jwajwa)
      .field("go_bg_list", &P::go_bg_list)
      .field("go_img_infinite_Key", &P::go_img_infinite_Key)
      .field("go_reward_view_mat", &P::go_reward_view_mat)
      .field("go_btn_view_mat", &P::go_btn_view_mat)
      .field("go_reward_view_lvup", &P::go_reward_view_lvup)
      .field("go_btn_view_lvup", &P::go_btn_view_lvup)
      .field("txt_cnt_instant_ticket", &P::txt_cnt_instant_ticket)
      .field("objInstantCover", &P::objInstantCover)
      .field("btnInstant", &P::btnInstant)
      .field("objStageAutoRepeat", &P::objStageAutoRepeat)
      .field("event_tag", &P::event_tag)
      .field("go_tutorial_layer", &P::go_tutorial_layer)
      .field("button_show_tutorial_layer", &P::button_show_tutorial_layer)
      .field("scroll_speed", &P::scroll_speed);
  // These names are plain strings, separate from the method pointers, so renaming a method does
  // not rename its action.
  engine::UiActions::add<P>("onClose", &P::onClose);
  engine::UiActions::add<P>("onClickDeckNum", &P::onClickDeckNum);
  engine::UiActions::add<P>("onClickDeploy", &P::onClickDeploy);
  engine::UiActions::add<P>("onClickStart", &P::onClickStart);
  engine::UiActions::add<P>("onClickRefreshBuf", &P::onClickRefreshBuf);
  engine::UiActions::add<P>("onClick", &P::onClick);
  engine::UiActions::add<P>("onClickAutoRepeat", &P::onClickAutoRepeat);
  engine::UiActions::add<P>("onClickInstant", &P::onClickInstant);
  engine::UiActions::add<P>("closeTutorialLayer", &P::closeTutorialLayer);
  engine::UiActions::add<P>("showTutorialLayer", &P::showTutorialLayer);
}

// onEnable calls this directly, since it needs basePopup to read the arguments. Repeated calls do
// no harm: the component is looked up only while the handle is empty, and the backdrop strip goes
// back to its starting point.
void EnterInfinitePopup::onStart() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (engine::Object* strip = go_bg_list.get()) strip->setLocalPosition({ 0, 0, 0 });
}

void EnterInfinitePopup::onEnable() {
  onStart();
  BuildTutorial();
  DefenceMain::setDefenceState(DefenceMain::DefenceState::None);
  // The flag keeps a second enable from adding SetDeckNum to the updater twice; onDisable clears
  // it after removing the entry.
  if (!m_deckSubscribed) {
    CardData::updater.add(engine::Delegate<void()>::bind(this, &EnterInfinitePopup::SetDeckNum));
    m_deckSubscribed = true;
  }
  const Popup* popup = basePopup.get();
  const std::optional<GameView::Args> args =
      popup && popup->getData() ? popup->getData()->data : std::nullopt;
  // Argument 0 is the type and argument 1 the floor to select; a missing one counts as 0. Type 1
  // opens the material side with the first floor list, any other value the level-up side with the
  // second.
  startType = GameView::argInt(args, 0).value_or(0);
  startSeq = GameView::argInt(args, 1).value_or(0);
  const bool material = startType == 1;
  const auto player = PlayerData::get();

  // Everything that belongs to one side only is switched off first, so a popup reopened with the
  // other type keeps nothing of the last one. The branches below then switch on their own part.
  for (const auto* o : { &go_reward_view_mat, &go_btn_view_mat, &go_reward_view_lvup,
                         &go_btn_view_lvup, &event_tag, &button_show_tutorial_layer })
    engine::setActive(*o, false);
  if (material) {
    for (const auto* o :
         { &button_show_tutorial_layer, &go_reward_view_mat, &go_btn_view_mat, &dungeonOption })
      engine::setActive(*o, true);
    setTxtBuf();
    // Held weakly: an instant clear's answer may come after the popup is
    // gone with its scene.
    engine::Handle<EnterInfinitePopup> self(this);
    InfiniteLogic::callbackEnterInfPopup = [self] {
      if (EnterInfinitePopup* p = self.get()) p->setCntInstantTicket();
    };
    engine::setText(txt_cnt_instant_ticket, Number::commaInt(player ? player->instant_ticket : 0));
    Page_Stage::locked = false;
    const bool ios = Setting::provider == "ios";
    engine::setActive(event_tag,
                      ios ? EventMain::isiOSEventActive("fun3") : EventMain::isEventActive("fun3"));
  } else {
    engine::setActive(go_reward_view_lvup, true);
    engine::setActive(go_btn_view_lvup, true);
    engine::setActive(dungeonOption, false);
  }
  // The subscription only reports later changes, so the marks are set once by hand here.
  SetDeckNum();
  engine::setActive(go_img_infinite_Key, material);
  const auto floors = material ? InfiniteData::getInfiniteInfoModelList1()
                               : InfiniteData::getInfiniteInfoModelList2();
  // Every tab ends hidden but those of this list; a tab shown again is
  // left on rather than switched off and on, which would wake its whole
  // subtree twice.
  hideTabsBut(floors);
  // Stays 0 when the requested floor is not in the list, so the first floor is selected then.
  std::size_t selectedIndex = 0;
  engine::Object* source = contentSlot.get();
  engine::Object* column = content.get();
  engine::Handle<EnterInfinitePopup> self(this);
  // Tabs keep this function for as long as they live, so it holds the popup weakly and does
  // nothing once the popup is gone.
  const auto select = [self](const std::shared_ptr<InfiniteInfoModel>& model) {
    if (EnterInfinitePopup* p = self.get()) p->BuildDungeonData(model);
  };
  // Both ascend by floor number, so the made tabs are walked beside the
  // list rather than looked up one by one.
  auto made = m_tabs.begin();
  // New tabs go into contentTabDict alone while the loop runs. Adding them to m_tabs here could
  // invalidate the iterator made, so the index is rebuilt once, after the loop.
  bool added = false;
  int missingSprites = 0;
  int missingFrom = 0;
  int missingTo = 0;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const auto& floor = floors[i];
    if (!floor) continue;
    if (floor->seq == startSeq) selectedIndex = i;
    while (made != m_tabs.end() && made->seq < floor->seq) ++made;
    engine::Object* tab =
        made != m_tabs.end() && made->seq == floor->seq ? made->object.get() : nullptr;
    EnterInfititeTabSlot* slot = tab ? made->slot.get() : nullptr;
    if (!tab) {
      // Without the template or the column no tab can be made, but tabs from an earlier opening
      // are still found and drawn.
      if (!source || !column) continue;
      tab = engine::Object::instantiate(*source, column);
      if (!tab) continue;
      contentTabDict[floor->seq] = tab;
      slot = tab->getComponent<EnterInfititeTabSlot>();
      added = true;
    }
    if (!tab->activeSelf()) tab->setActive(true);
    if (!slot) continue;
    if (const int missing = slot->draw(floor); missing >= 0) {
      // Keeps the lowest and highest missing index for a single log line. Misses 5, 3 and 4 end as
      // a count of 3 with the range 3 to 5.
      missingFrom = missingSprites ? std::min(missingFrom, missing) : missing;
      missingTo = missingSprites ? std::max(missingTo, missing) : missing;
      ++missingSprites;
    }
    // Always this popup's selection; bound once per tab.
    if (!slot->callback) slot->callback = select;
  }
  if (added) indexTabs();
  if (missingSprites)
    Log::e("enterinfinite: " + std::to_string(missingSprites) + " tabs have no sprite " +
           std::to_string(missingFrom) +
           (missingTo != missingFrom ? " to " + std::to_string(missingTo) : std::string()));
  // Must follow indexTabs, because the selection marks are set by walking that index and draw has
  // just switched them off. It also writes the chosen floor into startSeq, so the scrolling below
  // goes by the floor really selected: a request for 0 in a list starting at 1 scrolls as floor 1.
  if (!floors.empty() && floors[selectedIndex]) BuildDungeonData(floors[selectedIndex]);
  if (const auto f = scrollPosition(startSeq, static_cast<int>(floors.size()))) {
    engine::Object* col = content.get();
    // A column with no height has not been laid out yet, so a position set now would have nothing
    // to act on. In that case a routine waits for the layout.
    if (col && col->rect().height > 0) {
      if (engine::ScrollRect* view = contentSlotScroll.get())
        view->setVerticalNormalizedPosition(*f);
    } else {
      startRoutine(setVerticalsize(*f));
    }
  }
  // The guide is asked for only while it has no skeleton, so reopening the popup does not load it
  // again.
  if (engine::SkeletonGraphic* guide = sg_jwajwa.get(); guide && !guide->hasSkeletonData()) {
    guide->setStartingAnimation("inf_idle");
    TextureLoader::requestDSpineObject("ArmyBase", "s0_jwajwa", ImageLoader::procArmySpineUI,
                                       LoadTarget(guide));
  }
  TextureLoader::loadComplete();
}

// Gives the scroll position that brings a floor into view, where 1 is the top and 0 the bottom.
// The first four floors need no scrolling and return nothing. Floor 12 of 39 gives f = 8 / 32 =
// 0.25 and so the position 0.75.
std::optional<float> EnterInfinitePopup::scrollPosition(int seq, int floors) {
  if (seq <= 4) return std::nullopt;
  const int span = floors - 7;
  // A division by zero counts as past the end; fewer than seven floors
  // give a negative f, which keeps the column at its top.
  float f = span == 0 ? 1.f : static_cast<float>(seq - 4) / static_cast<float>(span);
  f = std::clamp(f, 0.f, 1.f);
  return 1.f - f;
}

// Checks once per fixed step until the column has a height, then scrolls. The handle is read again
// on each turn, because the column may be gone after a wait; the routine then ends without
// scrolling.
engine::Routine EnterInfinitePopup::setVerticalsize(float position) {
  while (true) {
    engine::Object* col = content.get();
    if (!col) co_return;
    if (col->rect().height > 0) break;
    co_await engine::wait::fixedStep();
  }
  if (engine::ScrollRect* view = contentSlotScroll.get())
    view->setVerticalNormalizedPosition(position);
}

void EnterInfinitePopup::onDisable() {
  if (!m_deckSubscribed) return;
  // The delegate is built again from the same object and method, as that pair is what identifies
  // the entry to remove.
  CardData::updater.remove(engine::Delegate<void()>::bind(this, &EnterInfinitePopup::SetDeckNum));
  m_deckSubscribed = false;
}

// Moves the backdrop strip to the left at a rate that does not depend on the frame rate. Once it
// has gone 700 units it jumps back to 0, so at a scroll_speed of 100 one round takes 7 seconds.
// The picture has to repeat every 700 units for the jump to go unnoticed.
void EnterInfinitePopup::update() {
  engine::Object* strip = go_bg_list.get();
  if (!strip) return;
  engine::Vec3 at = strip->localPosition();
  at.x -= scroll_speed * engine::Time::deltaTime();
  if (at.x <= -700.f) at.x = 0;
  strip->setLocalPosition(at);
}

void EnterInfinitePopup::BuildTutorial() {
  engine::setActive(go_tutorial_layer, false);
  // When the tutorial is not due, the layer simply stays hidden. Otherwise the guided part runs
  // first, and its end callback leads to endTuto, which records completion and then shows the
  // layer.
  if (!PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::infinite)) return;
  engine::Handle<EnterInfinitePopup> self(this);
  GameView::runTuto(
      [self] {
        if (EnterInfinitePopup* p = self.get()) p->endTuto();
      },
      "infinite", 0);
}

void EnterInfinitePopup::endTuto() {
  PlayerLogic::doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE::infinite);
  showTutorialLayer();
}

void EnterInfinitePopup::closeTutorialLayer() {
  engine::setActive(go_tutorial_layer, false);
}

void EnterInfinitePopup::showTutorialLayer() {
  engine::setActive(go_tutorial_layer, true);
}

void EnterInfinitePopup::clearTxtBuf() {
  for (const auto& line : arr_txt_inf_buf_name) engine::setText(line, std::string());
  for (const auto& line : arr_txt_inf_buf_value) engine::setText(line, std::string());
}

// Rebuilds the buff title, the buff lines and the refresh price from the player's state. It runs
// when the material side opens and again when a refresh has been answered. No state at all blanks
// the texts silently; a group id without a row is logged as well.
void EnterInfinitePopup::setTxtBuf() {
  const auto& state = InfiniteData::playerInfiniteData;
  const auto group = state ? InfiniteData::getInfiniteBufGroupModel(state->buf_group_id) : nullptr;
  if (!group) {
    if (state) Log::e("enterinfinite: no buff set " + std::to_string(state->buf_group_id));
    clearTxtBuf();
    engine::setText(txt_inf_buf_group_title, std::string());
  } else {
    engine::setText(txt_inf_buf_group_title, group->GetName());
    std::vector<std::string> ids;
    std::size_t from = 0;
    const std::string& list = group->buf_id_list;
    // Splits the list at its commas and drops empty parts, so "3,,7," gives "3" and "7". The test
    // uses <= because a trailing comma leaves from equal to the length, where substr still returns
    // an empty string.
    while (from <= list.size()) {
      const std::size_t comma = list.find(',', from);
      const std::string part = list.substr(from, comma == std::string::npos ? comma : comma - from);
      if (!part.empty()) ids.push_back(part);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (!ids.empty()) clearTxtBuf();
    bool toldName = false;
    bool toldValue = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      int id = 0;
      // Only leading digits have to parse, so "12x" reads as 12, while a part starting with a
      // space fails and is logged.
      const auto [end, ec] = std::from_chars(ids[i].data(), ids[i].data() + ids[i].size(), id);
      const auto buf = ec == std::errc() ? InfiniteData::getInfiniteBufModel(id) : nullptr;
      if (!buf) {
        Log::e("enterinfinite: no buff row \"" + ids[i] + "\"");
        // A skipped buff keeps its line blank; later ones stay on their own index instead of
        // moving up.
        continue;
      }
      // A "cost" buff shows its plain number. Others are fractions shown as whole percent, cut off
      // and not rounded: 0.25 gives "25%" and 0.125 gives "12%".
      const std::string v = buf->buf_idx2 == "cost"
                                ? shortest(buf->value)
                                : std::to_string(static_cast<int>(buf->value * 100.f)) + "%";
      std::string name = buf->GetName();
      std::string value;
      if (buf->buf_idx3 == "up") {
        value = "<color=#454f0c>+" + v + "</color>";
      } else if (buf->buf_idx3 == "down") {
        value = "<color=#862919>-" + v + "</color>";
      } else {
        // Any direction other than "up" or "down" is made visible on screen instead of showing a
        // value without a sign.
        name = "ERROR";
        value = "ERROR";
      }
      if (within(arr_txt_inf_buf_name, i, "arr_txt_inf_buf_name", toldName))
        engine::setText(arr_txt_inf_buf_name[i], name);
      if (within(arr_txt_inf_buf_value, i, "arr_txt_inf_buf_value", toldValue))
        engine::setText(arr_txt_inf_buf_value[i], value);
    }
  }
  // The price grows with each refresh and stops at eight times the base value: a count of 0 costs
  // one base value, a count of 2 costs three, and 7 or more costs eight.
  const int count = state ? state->buf_refresh_count : 0;
  engine::setText(txt_cash_refresh_buf,
                  std::to_string(std::min(count + 1, 8) * Value::getValueInt("ValueRefreshCash")));
}

// Deck numbers start at 1 while the marks start at index 0, so deck 2 lights entry 1. Without
// player data the deck counts as 0 and no mark is lit.
void EnterInfinitePopup::SetDeckNum() {
  const auto player = PlayerData::get();
  const int deck = player ? player->deck : 0;
  for (std::size_t i = 0; i < objcurDeck.size(); ++i)
    engine::setActive(objcurDeck[i], deck == static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < objcurDeck_mat.size(); ++i)
    engine::setActive(objcurDeck_mat[i], deck == static_cast<int>(i) + 1);
}

void EnterInfinitePopup::hideTab() {
  for (const auto& [seq, tab] : contentTabDict) engine::setActive(tab, false);
}

// Copies the dictionary in its own order, which the side-by-side walks need to be ascending. The
// slot component is looked up here once, so selecting a floor does not search every tab for it
// again.
void EnterInfinitePopup::indexTabs() {
  m_tabs.clear();
  m_tabs.reserve(contentTabDict.size());
  for (const auto& [seq, tab] : contentTabDict) {
    engine::Object* o = tab.get();
    m_tabs.push_back({ seq, tab, o ? o->getComponent<EnterInfititeTabSlot>() : nullptr });
  }
}

const std::vector<EnterInfinitePopup::Tab>& EnterInfinitePopup::tabs() {
  // Tabs come only from the opening, which indexes them; a dictionary
  // changed from outside is indexed again.
  if (m_tabs.size() != contentTabDict.size()) indexTabs();
  return m_tabs;
}

void EnterInfinitePopup::hideTabsBut(
    const std::vector<std::shared_ptr<InfiniteInfoModel>>& floors) {
  // Both lists are walked once, and listed moves only past floors that are null or lower than the
  // tab. With tabs 1, 2, 1001 and floors 1 and 2, the first two tabs match and 1001 is hidden
  // because the floors have run out.
  auto listed = floors.begin();
  // Both ascend by floor number.
  for (const Tab& tab : tabs()) {
    while (listed != floors.end() && (!*listed || (*listed)->seq < tab.seq)) ++listed;
    if (listed == floors.end() || (*listed)->seq != tab.seq) engine::setActive(tab.object, false);
  }
}

// Makes a floor the current one and redraws everything that depends on it: marks, name, rewards,
// key cost, backdrop and cover. A null model changes nothing, so the previous selection stays.
void EnterInfinitePopup::BuildDungeonData(const std::shared_ptr<InfiniteInfoModel>& model) {
  if (!model) return;
  // Only marks whose state differs are switched, which is normally the old selection and the new
  // one.
  for (const Tab& tab : tabs())
    if (EnterInfititeTabSlot* slot = tab.slot.get())
      if (engine::Object* mark = slot->selected.get();
          mark && mark->activeSelf() != (tab.seq == model->seq))
        mark->setActive(tab.seq == model->seq);
  currModel = model;
  startSeq = model->seq;
  // The number is also left in InfiniteLogic, as onClickStart passes no floor of its own.
  InfiniteLogic::selectFloor = model->seq;
  engine::setText(floorName, model->GetName());
  buildRewards(*model);

  const auto player = PlayerData::get();
  const std::string need = "/" + std::to_string(model->use_key);
  // The two sides spend different keys. Type 1 shows infinite_key in both texts; the other side
  // shows lvup_inf_key in the one it has. With 3 keys and a cost of 5 the text is "3/5".
  if (startType == 1) {
    const std::string keys = std::to_string(player ? player->infinite_key : 0) + need;
    engine::setText(txt_use_key, keys);
    engine::setText(txt_use_key_mat, keys);
  } else {
    engine::setText(txt_use_key, std::to_string(player ? player->lvup_inf_key : 0) + need);
  }

  // Uses the same steps as the tab sprites, but stops at 2: floors 1 to 30 give 0, 31 to 60 give
  // 1, and everything from 61 to 999 gives 2. Floor 1004 gives 3 / 3 = 1.
  const int tier = startSeq < 1000 ? (startSeq - 1) / 30 : (startSeq - 1001) / 3;
  const int backdrop = tier < 1 ? 0 : tier == 1 ? 1 : 2;
  if (backdrop < static_cast<int>(arr_spr_bg_jwajwa.size())) {
    if (const auto& sprite = arr_spr_bg_jwajwa[static_cast<std::size_t>(backdrop)].asset)
      for (const auto& image : img_bg_jwajwa)
        if (engine::Image* i = image.get()) i->setSprite(sprite);
  } else {
    Log::e("enterinfinite: no backdrop sprite " + std::to_string(backdrop));
  }

  const auto& state = InfiniteData::playerInfiniteData;
  // Floors above last_seq get the cover. With last_seq at 12, floor 12 is free and floor 13 is
  // covered; without state the limit is 0.
  setCover(model->seq > (state ? state->last_seq : 0));
}

void EnterInfinitePopup::buildRewards(const InfiniteInfoModel& model) {
  // All pictures go off first, because only equipment material switches one on below. Otherwise a
  // picture of the previous floor could stay beside another reward.
  for (std::size_t i = 0; i < RewardImage.size(); ++i) {
    engine::setActive(RewardImage[i], false);
    if (i < img_reward_mat.size()) engine::setActive(img_reward_mat[i], false);
  }
  for (std::size_t i = 0; i < RewardCell.size(); ++i)
    engine::setActive(RewardCell[i], i < model.displayRewardList.size());
  bool told = false;
  for (std::size_t i = 0; i < model.displayRewardList.size(); ++i) {
    // The index only grows, so once RewardImage is too short no later entry can fit either. This
    // array therefore limits the names and amounts as well.
    if (!within(RewardImage, i, "RewardImage", told)) break;
    const RewardItem* reward = model.displayRewardList[i].get();
    // Each cell names its reward: a material by its row and picture, any
    // other kind by the reward's own name, as no picture of it is carried.
    std::string name = reward ? reward->getName() : std::string();
    // Kinds the reward's own name leaves out (a whetstone) go by the table's.
    if (name.empty() && reward && reward->type) name = RewardTable::name(*reward->type);
    // An absent type compares unequal to the string, so it needs no test of its own.
    if (reward && reward->type == "EquipMaterial") {
      engine::setActive(RewardImage[i], true);
      const bool mat = i < img_reward_mat.size();
      if (mat) engine::setActive(img_reward_mat[i], true);
      // When the material has no row, the image is on but no new picture is requested, and the
      // name found above is kept.
      if (const auto material = EquipData::getEquipMaterialModel(reward->id)) {
        loadPicture(RewardImage[i], material->image);
        if (mat) loadPicture(img_reward_mat[i], material->image);
        name = material->GetName();
      } else {
        Log::e("enterinfinite: no equipment material " + std::to_string(reward->id));
      }
    }
    if (i < RewardName.size()) engine::setText(RewardName[i], name);
    if (i < RewardAmount.size())
      engine::setText(RewardAmount[i],
                      reward ? "x" + std::to_string(reward->amount) : std::string());
  }
}

// Locks or frees instant clear and auto repeat together. The auto repeat button's images and texts
// are tinted one by one, and uncovering sets white and kOpenName, so the lock can be switched back
// and forth as floors are selected.
void EnterInfinitePopup::setCover(bool covered) {
  engine::setActive(objInstantCover, covered);
  if (engine::Button* instant = btnInstant.get()) instant->setInteractable(!covered);
  engine::Object* button = objStageAutoRepeat.get();
  if (!button) return;
  if (auto* b = button->getComponent<engine::Button>()) b->setInteractable(!covered);
  const engine::Color image = covered ? kGreyImage : engine::Color::white();
  const engine::Color label = covered ? kGreyText : kOpenName;
  for (engine::Image* i : button->getComponentsInChildren<engine::Image>()) i->setColor(image);
  for (engine::Text* t : button->getComponentsInChildren<engine::Text>()) t->setColor(label);
}

// Called through InfiniteLogic::callbackEnterInfPopup to show fresh key and ticket counts without
// rebuilding the floor. Before a floor is selected the cost reads as 0.
void EnterInfinitePopup::setCntInstantTicket() {
  const auto player = PlayerData::get();
  const int need = currModel ? currModel->use_key : 0;
  engine::setText(txt_use_key_mat,
                  std::to_string(player ? player->infinite_key : 0) + "/" + std::to_string(need));
  engine::setText(txt_cnt_instant_ticket, Number::commaInt(player ? player->instant_ticket : 0));
}

void EnterInfinitePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void EnterInfinitePopup::onClickDeckNum(int deck) {
  const auto player = PlayerData::get();
  // Choosing the deck already in use sends nothing. The marks are not touched here; SetDeckNum
  // sets them when CardData's updater fires.
  if (player && player->deck == deck) return;
  CardLogic::doChangeDeck(deck);
}

void EnterInfinitePopup::onClickInstant() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!currModel) return;
  GameView::loadPopupSimple("use_inf_instant_select", GameView::Args { currModel });
}

void EnterInfinitePopup::onClickDeploy() {
  // The flag is set before the unload begins, so it is already in place for whatever the unload
  // leads to.
  SceneControl::InfiniteSceneEnterPage = true;
  SceneControl::unLoadInfinite();
}

void EnterInfinitePopup::onClickStart() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  WaveLogic::init();
  InfiniteLogic::reqInfiniteStart(true);
}

void EnterInfinitePopup::onClickRefreshBuf() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::Handle<EnterInfinitePopup> self(this);
  // The answer comes from another popup and possibly much later, so the action holds this one
  // weakly and does nothing if it is gone.
  GameView::Action yes = [self] {
    if (EnterInfinitePopup* p = self.get()) p->loadedRefreshBufGroup();
  };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_POPUP_ENTER_INFINITE_MSG_REFRESH_BUF_GROUP_TITLE"),
                       text("ID_POPUP_ENTER_INFINITE_MSG_REFRESH_BUF_GROUP_DETAIL"), yes });
}

// Runs once the player has agreed. The buffs are redrawn only in the callback, and setTxtBuf works
// out the next price at the same time.
void EnterInfinitePopup::loadedRefreshBufGroup() {
  engine::Handle<EnterInfinitePopup> self(this);
  InfiniteLogic::refreshBufGroup([self] {
    if (EnterInfinitePopup* p = self.get()) p->setTxtBuf();
  });
}

void EnterInfinitePopup::onClick(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // idx counts from 0 in displayRewardList. A cell can be clicked with no matching reward, so the
  // range and the entry are both tested before use.
  if (!currModel || idx < 0 || idx >= static_cast<int>(currModel->displayRewardList.size())) return;
  const auto& reward = currModel->displayRewardList[static_cast<std::size_t>(idx)];
  if (!reward) return;
  // Passes a copy of the reward, so the info popup does not depend on this floor's list.
  GameView::loadPopup("item_info_infinite", GameView::Args { RewardItem(*reward) });
}

void EnterInfinitePopup::onClickAutoRepeat() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopup("autorepeat", GameView::Args { 2, currModel });
}
