/*
 * Draws what an expedition gives, in two components that share no state. The info panel turns a
 * kind number and a map picture's name into a gift picture, two lines of text and a place on the
 * map. The box works in phases: build() takes the reward and freezes the animation, startAni()
 * lets it run and prepares a picture and a label, and update() counts down, reveals both and hands
 * control back through the callback. startAni() relies on the texts and the type that build()
 * stored, so build() has to come first.
 */
#include "modes/expedition/SearchRewardBox.h"

#include "modes/expedition/SearchSlots.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/TextAnchor.h"
#include "rewards/RewardHooks.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

// --- SearchRewardInfoPopup ---

void SearchRewardInfoPopup::registerType() {
  engine::ComponentRegistry::add<SearchRewardInfoPopup>("SearchRewardInfoPopup")
      .child("imgReward1", &SearchRewardInfoPopup::imgReward1, "imgReward1")
      .child("txtReward1", &SearchRewardInfoPopup::txtReward1, "txtReward1")
      .child("txtReward2", &SearchRewardInfoPopup::txtReward2, "txtReward2")
      .field("pos", &SearchRewardInfoPopup::pos);
}

// Takes the piece between the first two underscores, or everything after the first when there is
// no second. With "map_wood_3" and idx 3, cut is 3 and next is 8, so substr(4, 4) gives "wood" and
// the result is "sil_wood".
std::string SearchRewardInfoPopup::giftImage(int idx, const std::string& strImg) {
  const auto cut = strImg.find('_');
  if (cut == std::string::npos) return {};
  const auto next = strImg.find('_', cut + 1);
  const std::string piece =
      strImg.substr(cut + 1, next == std::string::npos ? next : next - cut - 1);
  if (idx == 1 || idx == 2) return "cop_" + piece;
  if (idx == 3 || idx == 4) return "sil_" + piece;
  if (idx == 5) return "gol_" + piece;
  return {};
}

void SearchRewardInfoPopup::build(int idx, const std::string& strImg, const std::string& strReward1,
                                  const std::string& strReward2) {
  setImgReward1(giftImage(idx, strImg));
  engine::setText(txtReward1, strReward1);
  engine::setText(txtReward2,
                  L::get("ID_POPUP_SEARCH_NEW_MSG_REWARD_SILVER", { strReward2 }).value_or(""));
  // Kinds count from 1, as in giftImage(), so the same idx picks both the picture and the place.
  setPosition(idx);
}

void SearchRewardInfoPopup::setImgReward1(const std::string& strImg) {
  engine::RawImage* img = imgReward1.get();
  if (!img) return;
  // A name that gives no picture leaves the panel without one rather than
  // with the last kind's.
  img->setEnabled(!strImg.empty());
  SearchRules::requestPicture("Gift", strImg, "png", img);
}

void SearchRewardInfoPopup::setPosition(int idx) {
  // An idx outside 1 to pos.size() leaves the panel where it stands. The test below 1 comes first,
  // because a negative number cast to size_t would turn into a huge one.
  if (idx < 1 || static_cast<std::size_t>(idx) > pos.size()) return;
  object()->setLocalPosition(pos[static_cast<std::size_t>(idx - 1)]);
}

// --- SearchRewardBox ---

void SearchRewardBox::registerType() {
  engine::ComponentRegistry::add<SearchRewardBox>("SearchRewardBox")
      .field("go_eff_back", &SearchRewardBox::go_eff_back)
      .field("go_eff_front", &SearchRewardBox::go_eff_front)
      .field("go_img_reward", &SearchRewardBox::go_img_reward)
      .field("REWARD_TIME", &SearchRewardBox::REWARD_TIME);
}

// Stores the callback and works out the label and picture name in advance; nothing is loaded until
// startAni().
void SearchRewardBox::build(const RewardItem& item, Callback callback) {
  runBoxAniCallback = std::move(callback);
  sg = engine::Handle<engine::SkeletonGraphic>(object()->getComponent<engine::SkeletonGraphic>());
  if (engine::SkeletonGraphic* view = sg.get()) {
    view->setStartingAnimation("idle");
    // A time scale of 0 holds the skeleton still on "idle" until startAni() sets it to 1.
    view->setTimeScale(0);
  }
  start_ani = false;
  reward_time = REWARD_TIME;
  str_reward = item.getName() + "\nx" + std::to_string(item.amount);
  if (item.type && *item.type == "Gift") {
    type = 0;
    const auto& gift = RewardHooks::get().giftModel;
    const auto row = gift ? gift(item.id) : std::nullopt;
    // A gift without a model row gets an empty name, which requestPicture() ignores, so the box
    // still opens and shows its label.
    str_img = row ? row->image : std::string();
  } else {
    type = 1;
    str_img = item.type.value_or(std::string());
  }
}

void SearchRewardBox::startAni() {
  engine::Object* box = object();
  if (engine::SkeletonGraphic* view = sg.get()) view->setTimeScale(1);
  start_ani = true;
  if (engine::Object* back = go_eff_back.get()) engine::Object::instantiate(*back, box);
  if (engine::Object* templ = go_img_reward.get()) {
    // The template is switched off before it is cloned; update() switches the clone on through
    // obj_reward once the time is up.
    templ->setActive(false);
    engine::Object* picture = engine::Object::instantiate(*templ, box);
    if (picture) {
      // From the clone's own place under its box (the template stands 190
      // above the box it is cloned under), not from the template's; in the
      // box's own units, so the picture lands on its box at any screen size.
      engine::Vec3 at = picture->localPosition();
      at.y -= 190;
      picture->setLocalPosition(at);
      obj_reward = engine::ObjectHandle(picture);
      engine::Object* img = picture->tryFind("imgReward");
      engine::RawImage* raw = img ? img->getComponent<engine::RawImage>() : nullptr;
      // The type set in build() picks folder and extension together: gifts are png files in
      // "Gift", the rest jpg files in "COMMON". A missing "imgReward" child gives a null target,
      // which requests nothing.
      if (type == 1)
        SearchRules::requestPicture("COMMON", str_img, "jpg", raw);
      else
        SearchRules::requestPicture("Gift", str_img, "png", raw);
    }
  }
  if (engine::Object* front = go_eff_front.get()) engine::Object::instantiate(*front, box);
  engine::Object* label = engine::Object::create("txt_reward", box);
  label->makeRect();
  label->setSize(200, 60);
  engine::Vec3 at = box->position();
  at.y -= 30;
  label->setPosition(at);
  auto* t = label->addComponent<engine::Text>();
  if (L::currentFont) t->setFont(L::currentFont);
  t->setFontSize(20);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setColor({ 1.0f, 0.94f, 0.87f, 1.0f });
  t->setText(str_reward);
  // The label is set up in full and then hidden, so that it appears together with the picture in
  // update().
  label->setActive(false);
  txt_reward = engine::Handle<engine::Text>(t);
  reward_time = REWARD_TIME;
}

// Counts down only while the box is opening. With 0.85 s and frames of 0.1 s, eight frames leave
// about 0.05 s and the ninth reveals the reward.
void SearchRewardBox::update() {
  if (!start_ani) return;
  reward_time -= engine::Time::deltaTime();
  if (reward_time > 0) return;
  engine::setActive(obj_reward, true);
  engine::setActive(txt_reward, true);
  start_ani = false;
  // The callback is moved out of the member before it runs, so it runs once, and a callback that
  // calls build() on this box again does not have its new callback wiped. start_ani is already
  // false by then, so opening() answers false inside it.
  if (Callback run = std::exchange(runBoxAniCallback, nullptr)) run();
}
