/*
 * Fills a popup from the player's gacha state and the hero mileage tables, and sends the claim for
 * the current hero. Enabling the popup runs build, which lets clear look up the widgets once and
 * switch the parts back on, then fills or hides the current hero, the three heroes after it and
 * the point table. The claim's callback runs build again on the same widgets, so each step has to
 * work on a popup that was filled before. Pictures and the model are requested from the loader,
 * with its pending count raised before loadComplete is called.
 */
#include "shop/HeroMileagePopup.h"

#include <algorithm>
#include <string>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "shop/GachaData.h"
#include "shop/GachaLogic.h"
#include "shop/GachaUi.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void show(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

template <class C>
void showOf(const engine::Handle<C>& c, bool on) {
  if (C* p = c.get()) p->object()->setActive(on);
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

// The places shown for a grade, counted from 1 within its row.
std::vector<int> starPlaces(int grade) {
  // The places keep the stars centred: grade 3 takes 2, 3 and 4 of the five-place row, while grade
  // 2 takes 2 and 3 of the four-place row. Another grade lights nothing.
  switch (grade) {
  case 1: return { 3 };
  case 2: return { 2, 3 };
  case 3: return { 2, 3, 4 };
  case 4: return { 1, 2, 3, 4 };
  case 5: return { 1, 2, 3, 4, 5 };
  default: return {};
  }
}

// Type 1 and the other types use different frame sets: type 1 at grade 4 gives "frame_cha_4",
// another type at grade 4 gives "frame_skill_4".
std::string frameName(const CardModel& model) {
  return (model.getType() == 1 ? "frame_cha_" : "frame_skill_") + std::to_string(model.grade);
}

}  // namespace

void HeroMileageSlot::registerType() {
  engine::ComponentRegistry::add<HeroMileageSlot>("HeroMileageSlot")
      .child("img_hero", &HeroMileageSlot::img_hero, "img_hero")
      .child("img_frame", &HeroMileageSlot::img_frame, "img_frame")
      .child("txt_cost", &HeroMileageSlot::txt_cost, "txt_cost")
      .child("img_type", &HeroMileageSlot::img_type, "img_type")
      .child("img_bg", &HeroMileageSlot::img_bg, "img_bg")
      .field("img_stars", &HeroMileageSlot::img_stars);
}

void HeroMileageSlot::build(const CardModel& model) {
  gachaui::requestRawPicture("CardBase", model.image, img_hero.get());
  gachaui::requestRawPicture("CardGradeBG", frameName(model), img_frame.get());
  setText(txt_cost, std::to_string(model.cost));
  gachaui::requestRawPicture("CardGradeBG", "icon_job_" + std::to_string(model.getArmyType()),
                             img_type.get());
  gachaui::requestRawPicture("CardGradeBG", std::to_string(model.grade), img_bg.get());
  setStar(model.grade);
}

// Lights the first stars up to the grade: with five stars and grade 3, indexes 0 to 2 are on and 3
// and 4 are off. The picture name carries the grade, so a slot reused for another card has to
// request its stars again. Missing star objects are skipped without moving the others.
void HeroMileageSlot::setStar(int grade) {
  for (std::size_t i = 0; i < img_stars.size(); ++i) {
    engine::Object* star = img_stars[i].get();
    if (!star) continue;
    gachaui::requestPicture("CardGradeBG", "icon_star_simple_" + std::to_string(grade),
                            star->getComponent<engine::Image>());
    star->setActive(static_cast<int>(i) + 1 <= grade);
  }
}

void HeroMileagePopup::registerType() {
  engine::ComponentRegistry::add<HeroMileagePopup>("HeroMileagePopup")
      .child("sg", &HeroMileagePopup::sg, "hero/sg")
      .child("txt_name", &HeroMileagePopup::txt_name, "hero/name/txt_name")
      .field("go_star_odd", &HeroMileagePopup::go_star_odd)
      .field("go_star_even", &HeroMileagePopup::go_star_even)
      .field("rt_gauge", &HeroMileagePopup::rt_gauge)
      .child("txt_gauge", &HeroMileagePopup::txt_gauge, "gauge/txt_gauge")
      .child("img_type", &HeroMileagePopup::img_type, "hero/img_type")
      .field("slot1", &HeroMileagePopup::slot1)
      .field("slot2", &HeroMileagePopup::slot2)
      .field("slot3", &HeroMileagePopup::slot3)
      .field("txt_list", &HeroMileagePopup::txt_list)
      .field("txt_list_point", &HeroMileagePopup::txt_list_point)
      .field("go_bg_speech", &HeroMileagePopup::go_bg_speech)
      .field("go_bg_name", &HeroMileagePopup::go_bg_name)
      .field("go_gauge", &HeroMileagePopup::go_gauge)
      .child("txt_count_hero", &HeroMileagePopup::txt_count_hero, "txt_count_hero")
      .field("go_cover", &HeroMileagePopup::go_cover);
  engine::UiActions::add<HeroMileagePopup>("onClickClose", &HeroMileagePopup::onClickClose);
  engine::UiActions::add<HeroMileagePopup>("onClickBtnReward",
                                           &HeroMileagePopup::onClickBtnReward);
}

void HeroMileagePopup::awake() { basePopup = object()->getComponent<Popup>(); }

void HeroMileagePopup::onEnable() { build(); }

// Readies the popup for a fresh fill. The lookups run on the first call and are kept; the
// switching on and off below runs on each call, because an earlier build may have hidden parts
// that this one needs.
void HeroMileagePopup::clear() {
  // Place p of a row is stored at index p - 1, which setStar relies on. A star that is not found
  // still takes its index.
  if (arr_tr_star_odd.empty() && arr_tr_star_even.empty()) {
    for (int i = 1; i <= 5; ++i)
      if (engine::Object* row = go_star_odd.get())
        arr_tr_star_odd.emplace_back(row->find("img_star" + std::to_string(i)));
    for (int i = 1; i <= 4; ++i)
      if (engine::Object* row = go_star_even.get())
        arr_tr_star_even.emplace_back(row->find("img_star" + std::to_string(i)));
  }
  // The full width has to be read before setGauge first changes the bar. Reading it again later
  // would take a shortened bar as full: 200 wide at half is 100, and the next half would give 50.
  if (!gaugeRead) {
    if (engine::Object* bar = rt_gauge.get()) init_gauge_size_x = bar->sizeDelta().x;
    gaugeRead = true;
  }
  if (list_point_info_txt.empty()) {
    for (int i = 1; i <= 8; ++i) {
      const std::string name = "Text" + std::to_string(i);
      engine::Object* info = txt_list.get() ? txt_list->find(name) : nullptr;
      engine::Object* point = txt_list_point.get() ? txt_list_point->find(name) : nullptr;
      // A missing text is stored as an empty handle, so index i keeps standing for "Text" plus i +
      // 1 and both lists hold eight entries.
      list_point_info_txt.emplace_back(info ? info->getComponent<engine::Text>() : nullptr);
      list_point_txt.emplace_back(point ? point->getComponent<engine::Text>() : nullptr);
    }
  }
  show(go_star_odd, false);
  show(go_star_even, false);
  showOf(sg, true);
  // The cover goes on here as well; build takes it off again when there is a current hero to show.
  for (const auto* o : { &go_bg_speech, &go_bg_name, &go_gauge, &go_cover }) show(*o, true);
  for (const auto* s : { &slot1, &slot2, &slot3 }) showOf(*s, true);
  showOf(txt_count_hero, true);
}

void HeroMileagePopup::build() {
  clear();
  const auto g = GachaData::getPlayerGacha();
  // Without gacha data the id is -1, which also turns off the three previews below.
  const int next = g ? g->next_hero : -1;
  cur_hm_model = GachaData::getHeroMileageModel(next);
  const int n = GachaData::getHeroMileageModelMaxId();
  const auto model = cur_hm_model ? CardData::getModel(cur_hm_model->card_id) : nullptr;
  // Both the mileage row and its card are needed. The row is looked up by the id taken from g, and
  // g is read again in this branch for the points.
  if (cur_hm_model && model) {
    setSpine(model->image);
    setText(txt_name, model->GetName1());
    gachaui::requestRawPicture("CardGradeBG", "icon_job_" + std::to_string(model->getArmyType()),
                               img_type.get());
    setStar(model->grade);
    setGauge(g->hero_point, cur_hm_model->point);
    // Heroes left, the current one included, and the total: with next 3 and a highest id of 10
    // this gives "8" and "10", or "8/10" when the text table has no entry.
    const std::vector<std::string> args { std::to_string(n - next + 1), std::to_string(n) };
    setText(txt_count_hero, L::get("ID_POPUP_HERO_MILEAGE_MSG_TEXT_HERO_COUNT", args)
                                .value_or(args[0] + "/" + args[1]));
    show(go_cover, false);
  } else {
    // With no hero to show, its parts are hidden and the cover stays on as clear left it. The
    // slots hidden here are decided again one by one in the loop below.
    showOf(sg, false);
    for (const auto* o : { &go_bg_speech, &go_bg_name, &go_gauge }) show(*o, false);
    for (const auto* s : { &slot1, &slot2, &slot3 }) showOf(*s, false);
    showOf(txt_count_hero, false);
  }
  int id = next;
  for (const auto* s : { &slot1, &slot2, &slot3 }) {
    // Steps to the following id and sticks at -1 once past the end. With next 9 and n 10 the slots
    // get 10, -1 and -1.
    id = (id == -1 || id + 1 > n) ? -1 : id + 1;
    const auto row = GachaData::getHeroMileageModel(id);
    const auto card = row ? CardData::getModel(row->card_id) : nullptr;
    if (HeroMileageSlot* slot = s->get()) {
      // Switched both ways, since a slot that held a hero in the last build may have none now.
      slot->object()->setActive(card != nullptr);
      if (card) slot->build(*card);
    }
  }
  for (int k = 1; k <= 8; ++k) {
    const auto row = GachaData::getHeroMileagePointModel(k);
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A missing row blanks its texts instead of leaving those of an earlier build.
    if (i < list_point_info_txt.size()) setText(list_point_info_txt[i], row ? row->name : "");
    if (i < list_point_txt.size())
      setText(list_point_txt[i], row ? std::to_string(row->point) + "P" : "");
  }
  TextureLoader::loadComplete();
}

void HeroMileagePopup::setSpine(const std::string& name) {
  engine::SkeletonGraphic* graphic = sg.get();
  if (!graphic) return;
  // The old skeleton is dropped before the new one is requested, and the starting animation and
  // loop are set ahead of its arrival.
  graphic->clearSkeletonData();
  graphic->setMaterial(nullptr);
  graphic->setStartingAnimation("idle");
  graphic->setStartingLoop(true);
  ++TextureLoader::reqCount;
  TextureLoader::requestDSpineObject("ArmyBase", name, ImageLoader::procArmySpineUI,
                                     LoadTarget(graphic));
}

void HeroMileagePopup::setStar(int grade) {
  show(go_star_odd, false);
  show(go_star_even, false);
  // Odd and even grades use separate rows because an even number of stars cannot be centred on
  // five places. Grade 4 goes to the four-place row, grade 5 to the five-place one.
  const bool odd = grade % 2 == 1;
  auto& places = odd ? arr_tr_star_odd : arr_tr_star_even;
  for (const auto& place : places) {
    engine::Object* star = place.get();
    if (!star) continue;
    gachaui::requestPicture("CardGradeBG", "icon_star_middle", star->getComponent<engine::Image>());
    // All places go dark first, so stars lit for an earlier grade do not remain; the loop at the
    // end lights those of this grade.
    star->setActive(false);
  }
  show(odd ? go_star_odd : go_star_even, true);
  for (int p : starPlaces(grade))
    if (static_cast<std::size_t>(p) <= places.size()) show(places[static_cast<std::size_t>(p - 1)], true);
}

void HeroMileagePopup::setGauge(int current, int needed) {
  // Capping keeps the bar within its full width: 80 points against a need of 50 count as 50, so
  // the bar is full and reads "50P/50P".
  const int c = std::min(current, needed);
  if (engine::Object* bar = rt_gauge.get()) {
    // A need of 0 cannot be divided by, so the bar is then full from one point on and empty below.
    // Otherwise 30 of 50 gives 0.6, which makes a bar of full width 200 come out 120 wide.
    const float ratio = needed > 0 ? float(c) / float(needed) : (current >= 1 ? 1.0f : 0.0f);
    bar->setSizeDelta({ ratio * init_gauge_size_x, bar->sizeDelta().y });
  }
  setText(txt_gauge, std::to_string(c) + "P/" + std::to_string(needed) + "P");
}

void HeroMileagePopup::onClickClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void HeroMileagePopup::onClickBtnReward() {
  const auto g = GachaData::getPlayerGacha();
  // Ends quietly, without sound or request, when there is no current hero or the points fall short
  // of its need.
  if (!cur_hm_model || !g || g->hero_point < cur_hm_model->point) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The popup may be gone by the time the callback runs, so it holds a handle and checks it.
  // Running build there moves the popup on to the state the game data has by then.
  GachaLogic::getHeroMileageReward([self = engine::Handle<HeroMileagePopup>(this)] {
    if (self) self->build();
  });
}
