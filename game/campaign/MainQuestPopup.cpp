/*
 * Pages through the main quest groups and draws the one in cur_group_id. onEnable works out the
 * range of groups and the opening group in clear, then build redraws the whole popup from
 * Quest2Data: paging buttons, rewards, task rows, title, claim button and covers. The paging
 * actions only move cur_group_id within the range and call build again. A claim runs through
 * QuestLogic2, reloads the quest list and then ends in build too, so drawing has a single path.
 */
#include "campaign/MainQuestPopup.h"

#include <any>

#include "campaign/MainQuestSlot.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "growth/RelationData.h"
#include "protocol/Value.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardTable.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The picture is enabled again here because a group without rewards, or with a type that can't be
// shown, had it switched off.
void showPicture(engine::RawImage* img, const std::string& folder, const std::string& name,
                 const std::string& ext) {
  if (!img) return;
  ItemPicture::request(folder, name, ImageLoader::procImgMain, LoadTarget(img), ext);
  img->setEnabled(true);
}

void setLabel(engine::Text* label, const std::string& value) {
  if (label) label->setText(value);
}

// The group reward's picture of the types it shows by their own picture;
// every lottery point shows the plain one.
std::optional<RewardPicture> commonPicture(const RewardItem& item) {
  // Types outside this list give no picture here, which lets setRewardImage go on to try the card
  // and gift tables.
  static constexpr std::string_view kPictured[] = { "Silver", "TowerMedal",    "Cash",
                                                    "Medal",  "InstantTicket", "InfinitePoint",
                                                    "Point",  "Scroll" };
  if (item.type == std::optional<std::string>("GachaPoint"))
    return RewardTable::picture("GachaPoint");
  for (std::string_view word : kPictured)
    if (item.type && *item.type == word) return RewardTable::pictureOf(item);
  return std::nullopt;
}

}  // namespace

void MainQuestPopup::registerType() {
  engine::ComponentRegistry::add<MainQuestPopup>("MainQuestPopup")
      .child("txt_group_name", &MainQuestPopup::txt_group_name, "txt_group_name")
      .child("btn_quest_left", &MainQuestPopup::btn_quest_left, "btn_quest_left")
      .child("btn_quest_right", &MainQuestPopup::btn_quest_right, "btn_quest_right")
      .child("go_main_quest_slot", &MainQuestPopup::go_main_quest_slot, "go_main_quest_slot")
      .child("tr_parent_scroll", &MainQuestPopup::tr_parent_scroll, "tr_parent_scroll")
      .child("img_reward1", &MainQuestPopup::img_reward1, "img_reward1")
      .child("img_reward2", &MainQuestPopup::img_reward2, "img_reward2")
      .child("txt_reward1", &MainQuestPopup::txt_reward1, "txt_reward1")
      .child("txt_reward2", &MainQuestPopup::txt_reward2, "txt_reward2")
      .child("btn_reward", &MainQuestPopup::btn_reward, "btn_reward")
      .child("go_cover", &MainQuestPopup::go_cover, "go_cover")
      .child("go_cover_not_yet", &MainQuestPopup::go_cover_not_yet, "go_cover_not_yet")
      .child("txt_cover_not_yet", &MainQuestPopup::txt_cover_not_yet,
             "go_cover_not_yet/txt_cover_not_yet");
  engine::UiActions::add<MainQuestPopup>("onClickQuestLeft", &MainQuestPopup::onClickQuestLeft);
  engine::UiActions::add<MainQuestPopup>("onClickQuestRight", &MainQuestPopup::onClickQuestRight);
  engine::UiActions::add<MainQuestPopup>("onClickBtnReward", &MainQuestPopup::onClickBtnReward);
  engine::UiActions::add<MainQuestPopup>("onClickLastReward", &MainQuestPopup::onClickLastReward);
  engine::UiActions::add<MainQuestPopup>("onClose", &MainQuestPopup::onClose);
}

void MainQuestPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void MainQuestPopup::onEnable() {
  clear();
  build();
  TextureLoader::loadComplete();
}

// Groups run from start_id up to, but not including, max_count. With start_id 5 and three groups,
// a claimed 5 gives 6, and if 5, 6 and 7 are all claimed the last one, 7, is returned. Without a
// player record the first group counts as unclaimed; with no groups at all the result is start_id.
int MainQuestPopup::firstUnclaimedGroup() const {
  auto record = Quest2Data::playerQuest2;
  for (int g = start_id; g < max_count; ++g)
    if (!record || !record->chkMainQuestComplete(g)) return g;
  return num_group_count > 0 ? max_count - 1 : start_id;
}

// The order matters: firstUnclaimedGroup reads start_id, num_group_count and max_count, so all
// three must be set before it picks the group to open on. The task rows made earlier are kept.
void MainQuestPopup::clear() {
  start_id = Value::getValueInt("ValueMainQuestStartId");
  cur_group_id = start_id;
  num_group_count = Quest2Data::getMainQuestGroupCount();
  max_count = start_id + num_group_count;
  cur_group_id = firstUnclaimedGroup();
}

void MainQuestPopup::showBtnQuest(const std::string& type, bool isShow) {
  if (!btn_quest_left || !btn_quest_right) return;
  if (type == "left" || type == "all") engine::setActive(btn_quest_left, isShow);
  if (type == "right" || type == "all") engine::setActive(btn_quest_right, isShow);
}

std::vector<std::shared_ptr<Quest2>> MainQuestPopup::questsOfGroup(int groupId) const {
  std::vector<std::shared_ptr<Quest2>> out;
  for (const auto& q : Quest2Data::getMainQuestList())
    if (q->group_id == groupId) out.push_back(q);
  return out;
}

// Rows are hidden, not destroyed, so that build can fill them again for the next group.
void MainQuestPopup::clearListQuestSlot() {
  for (const auto& row : list_go_main_quest_slot) engine::setActive(row, false);
}

// Can be called at any time after clear. It sets every part that depends on the group, since the
// widgets still show the group drawn before.
void MainQuestPopup::build() {
  const int g = cur_group_id;
  if (g == start_id) {
    showBtnQuest("left", false);
    showBtnQuest("right", true);
  } else {
    showBtnQuest("left", true);
    showBtnQuest("right", g != max_count - 1);
  }
  // Puts the list back to its top; otherwise a new group would open at the scroll position of the
  // last one.
  if (engine::Object* content = tr_parent_scroll.get()) {
    engine::Vec3 p = content->localPosition();
    p.y = 0;
    content->setLocalPosition(p);
  }
  // The group still to be claimed, named on the "not yet" cover when the group in view has no
  // tasks.
  const int u = firstUnclaimedGroup();

  // A group without two reward parts shows no rewards rather than those of
  // the group shown before.
  last_reward.reset();
  std::optional<std::string> title;
  if (auto rows = Quest2Data::getQuest2ModelList(g); rows && !rows->empty() && rows->front()) {
    title = rows->front()->GetGroupName();
    const std::vector<std::string> parts = questui::splitRewards(rows->front()->group_reward);
    // Both parts are needed, because the array holds exactly two rewards and onClickLastReward
    // indexes it without a further check.
    if (parts.size() > 1)
      last_reward =
          std::array<RewardItem, 2> { RewardItem(std::optional<std::string_view>(parts[0])),
                                      RewardItem(std::optional<std::string_view>(parts[1])) };
  }
  if (last_reward) {
    setRewardImage((*last_reward)[0], img_reward1.get(), txt_reward1.get());
    setRewardImage((*last_reward)[1], img_reward2.get(), txt_reward2.get());
  } else {
    engine::setEnabled(img_reward1, false);
    engine::setEnabled(img_reward2, false);
    engine::setText(txt_reward1, "");
    engine::setText(txt_reward2, "");
  }
  // A reward picture's button opens its information: with no picture shown
  // there is nothing to tap.
  for (engine::RawImage* img : { img_reward1.get(), img_reward2.get() })
    if (img)
      if (auto* tap = img->object()->getComponent<engine::Button>())
        tap->setInteractable(img->enabled());

  auto quests = Quest2Data::getMainQuestList();
  QuestLogic2::sortQuestView(quests, false);
  clearListQuestSlot();
  int total = 0;
  int done = 0;
  for (const auto& q : quests) {
    if (q->group_id != g) continue;
    // The number of tasks drawn so far is also the index of the next row. If three rows exist and
    // the group has five tasks, two more are made; a following group with two tasks reuses the
    // first two, and the other three stay hidden.
    const std::size_t n = static_cast<std::size_t>(total);
    if (n >= list_go_main_quest_slot.size()) {
      MainQuestSlot* made = questui::makeRow<MainQuestSlot>(go_main_quest_slot.get(), nullptr,
                                                            tr_parent_scroll.get());
      if (!made) break;
      list_go_main_quest_slot.emplace_back(made);
    }
    if (MainQuestSlot* row = list_go_main_quest_slot[n].get()) {
      row->build(q);
      row->object()->setActive(true);
    }
    ++total;
    // A state above 1 counts as done, the same test as in chkCompleteQuestAll and in the row's own
    // cover.
    if (q->state > 1) ++done;
  }

  const std::string name = title.value_or(txt_group_name ? txt_group_name->text() : std::string());
  // Three cases follow. No tasks shows the "not yet" cover, some open tasks give a title such as
  // "Name (2 / 5)" with the claim button off, and all tasks done adds the complete mark and turns
  // the button on.
  engine::setActive(go_cover_not_yet, total == 0);
  if (total == 0) {
    auto first = Quest2Data::getModelOne(u);
    engine::setText(txt_cover_not_yet, L::get("ID_POPUP_MAIN_QUEST_MSG_COMPLETE_NOT_YET",
                                              { first ? first->GetGroupName() : std::string() })
                                           .value_or(std::string()));
    questui::setInteractable(btn_reward, false);
  } else if (done < total) {
    engine::setText(txt_group_name,
                    name + " (" + std::to_string(done) + " / " + std::to_string(total) + ")");
    questui::setInteractable(btn_reward, false);
  } else {
    engine::setText(txt_group_name, name + kCompleteMark);
    questui::setInteractable(btn_reward, true);
  }
  // Must come after the cases above: a claimed group also has all its tasks done, so its button
  // has just been turned on and is turned off again here.
  auto record = Quest2Data::playerQuest2;
  const bool claimed = record && record->chkMainQuestComplete(g);
  if (claimed) questui::setInteractable(btn_reward, false);
  engine::setActive(go_cover, claimed);
}

// Tries the common pictures first, then cards, then gifts; anything else hides the picture and
// empties the label. Common types print the amount through commaInt, while cards and gifts print
// the bare number, so 1200 reads "x1200". A null picture or label is skipped.
void MainQuestPopup::setRewardImage(const RewardItem& item, engine::RawImage* img,
                                    engine::Text* label) {
  const std::string type = item.type.value_or(std::string());
  const std::string commas = "x" + Number::commaInt(item.amount);
  const std::string plain = "x" + std::to_string(item.amount);
  if (auto pic = commonPicture(item)) {
    showPicture(img, pic->folder, pic->name, pic->ext);
    setLabel(label, commas);
  } else if (type == "Card" && CardData::getModel(item.id)) {
    showPicture(img, "CardBase", CardData::getModel(item.id)->getImage(false), "png");
    setLabel(label, plain);
  } else if (type == "Gift" && RelationData::getGift(item.id)) {
    showPicture(img, "Gift", RelationData::getGift(item.id)->image, "png");
    setLabel(label, plain);
  } else {
    if (img) img->setEnabled(false);
    setLabel(label, "");
  }
}

// Stops at the first group: with start_id 5, a press on 6 shows 5 and a press on 5 stays there.
// build then sets the paging buttons again for the group reached.
void MainQuestPopup::onClickQuestLeft() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  showBtnQuest("all", true);
  --cur_group_id;
  if (start_id >= cur_group_id) {
    cur_group_id = start_id;
    showBtnQuest("left", false);
  }
  build();
}

void MainQuestPopup::onClickQuestRight() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  showBtnQuest("all", true);
  ++cur_group_id;
  const int last = start_id + num_group_count - 1;
  if (cur_group_id >= last) {
    // With no groups `last` is start_id - 1, so the larger of the two keeps the group from falling
    // below the range.
    cur_group_id = std::max(last, start_id);
    showBtnQuest("right", false);
  }
  build();
}

// A null entry counts as not done. An empty list passes, and it is build that keeps the claim
// button off for a group without tasks.
bool MainQuestPopup::chkCompleteQuestAll(const std::vector<std::shared_ptr<Quest2>>& list) {
  for (const auto& q : list)
    if (!q || q->state <= 1) return false;
  return true;
}

// Checks the tasks again at the press instead of relying on the button's state. The handle covers
// a popup that is gone by the time the claim completes.
void MainQuestPopup::onClickBtnReward() {
  if (!chkCompleteQuestAll(questsOfGroup(cur_group_id))) return;
  engine::Handle<MainQuestPopup> self(this);
  QuestLogic2::doMainQuestComplete(cur_group_id, [self] {
    if (MainQuestPopup* p = self.get()) p->completeGetReward();
  });
}

// Redraws only after the quest list has been fetched again. cur_group_id is not moved, so the
// group just claimed stays in view.
void MainQuestPopup::completeGetReward() {
  engine::Handle<MainQuestPopup> self(this);
  QuestLogic2::doGetQuest2List([self] {
    if (MainQuestPopup* p = self.get()) p->build();
  });
}

// The scene passes 1 or 2, which map to elements 0 and 1. Without rewards, or with another number,
// the press does nothing.
void MainQuestPopup::onClickLastReward(int idx) {
  if (!last_reward || (idx != 1 && idx != 2)) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple(
      "item_info", GameView::Args { std::any((*last_reward)[static_cast<std::size_t>(idx - 1)]) });
}

void MainQuestPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}
