/*
 * Turns the argument list held by the object's Popup into a drawn question and hands the answer
 * back through stored callbacks. Each enabling first empties the fields, then reads the arguments,
 * hides the stars and draws the tile, so a reused popup keeps no card or callback from the
 * question before. The buttons and the Popup's enter and escape callbacks meet in the same two
 * answer methods.
 */
#include "card_ui/ReleasePopup.h"

#include <algorithm>
#include <any>
#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Requests a picture for one image of the tile; a handle whose object is gone is skipped, so a
// scene lacking one part still shows the others.
void picture(const engine::Handle<engine::RawImage>& img, const std::string& folder,
             const std::string& name, const std::string& ext) {
  if (engine::RawImage* i = img.get())
    ItemPicture::request(folder, name, ImageLoader::procImgMain, LoadTarget(i), ext);
}

}  // namespace

void ReleasePopup::registerType() {
  engine::ComponentRegistry::add<ReleasePopup>("ReleasePopup")
      .child("title", &ReleasePopup::title, "title")
      .child("detail", &ReleasePopup::detail, "detail")
      .child("bg", &ReleasePopup::bg, "bg")
      .child("bg_army", &ReleasePopup::bg_army, "bg_army")
      .child("bg_frame", &ReleasePopup::bg_frame, "bg_frame")
      .child("txt_cost", &ReleasePopup::txt_cost, "txt_cost")
      .child("icon_job", &ReleasePopup::icon_job, "icon_job")
      .child("txt_name", &ReleasePopup::txt_name, "txt_name")
      .child("star_group", &ReleasePopup::starGroupObject, "star_group");
  engine::UiActions::add<ReleasePopup>("onYes", &ReleasePopup::onYes);
  engine::UiActions::add<ReleasePopup>("onNo", &ReleasePopup::onNo);
}

void ReleasePopup::awake() {
  basePopup = object()->getComponent<Popup>();
  if (Popup* p = basePopup.get()) {
    p->callbackEnter = [this] { onClickEnter(); };
    p->callbackEscape = [this] { onNo(); };
  }
  // The star row is collected from the group's children, in child order, only while the list is
  // still empty; children without a RawImage are left out, so the list can be shorter than the
  // group.
  if (star_group.empty())
    if (engine::Object* group = starGroupObject.get())
      for (engine::Object* child : group->children())
        if (auto* img = child->getComponent<engine::RawImage>()) star_group.emplace_back(img);
}

void ReleasePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  card = nullptr;
  index = 0;
  callback = nullptr;
  callback2 = nullptr;
  std::string head, text;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    // Reads argument i, or gives the fallback when the list is too short or the stored type
    // differs. The any_cast needs the exact type: a const char* passed as the title yields the
    // empty string, not its text.
    auto at = [&]<class T>(std::size_t i, T fallback) {
      if (i >= args.size()) return fallback;
      const T* v = std::any_cast<T>(&args[i]);
      return v ? *v : fallback;
    };
    head = at(0, std::string());
    text = at(1, std::string());
    card = at(2, std::shared_ptr<Card>());
    index = at(3, 0);
    callback = at(4, std::function<void(int)>());
    // An opener that needs no index may pass a plain action.
    if (!callback)
      if (auto plain = at(4, GameView::Action())) callback = [plain](int) { plain(); };
    callback2 = at(5, GameView::Action());
  }
  engine::setText(title, head);
  engine::setText(detail, text);
  TextureLoader::loadComplete();
  // Stars must be hidden before drawing, because setStar only switches stars on: after a grade 5
  // card, a grade 3 card would otherwise still show five.
  clear();
  build();
}

void ReleasePopup::clear() {
  for (const auto& s : star_group) engine::setEnabled(s, false);
}

void ReleasePopup::build() {
  if (!card) return;
  const auto model = CardData::getModel(card->card_id);
  if (!model) return;
  const int grade = model->grade;
  picture(bg, "CardGradeBG", std::to_string(grade), "jpg");
  picture(bg_army, "CardBase", model->getImage(), "png");
  picture(bg_frame, "CardGradeBG",
          (model->getType() == 1 ? "frame_cha_" : "frame_skill_") + std::to_string(grade), "png");
  engine::setText(txt_cost, std::to_string(model->getCost(false)));
  const int job = model->getArmyType();
  picture(icon_job, "CardGradeBG", "icon_job_" + std::to_string(job), "png");
  engine::setText(txt_name, "LV " + std::to_string(card->level) + " " + model->GetName1());
  // Stars belong to cards with an army type above 0; for others the row stays as clear() left it,
  // hidden.
  if (job > 0) setStar(grade);
}

// All lit stars share the picture named after the grade. With a row of six, grade 4 lights indices
// 0 to 3 with "icon_star_simple_4"; with a row of three it lights all three, still with that
// picture.
void ReleasePopup::setStar(int grade) {
  if (grade < 1) return;
  // A grade above the row's length fills the row, never past it.
  const int n = std::min<int>(grade, static_cast<int>(star_group.size()));
  for (int i = 0; i < n; ++i) {
    const auto& s = star_group[static_cast<std::size_t>(i)];
    picture(s, "CardGradeBG", "icon_star_simple_" + std::to_string(grade), "png");
    engine::setEnabled(s, true);
  }
}

void ReleasePopup::onYes() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The answer and the index are copied out before closing, so the call below does not depend on
  // this component's fields, which a new opening resets.
  auto answer = callback;
  const int i = index;
  if (Popup* p = basePopup.get()) p->closePopup();
  if (answer) answer(i);
}

void ReleasePopup::onNo() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // Copied before closing for the same reason as in onYes; an opener that passed no action simply
  // gets the popup closed.
  auto answer = callback2;
  if (Popup* p = basePopup.get()) p->closePopup();
  if (answer) answer();
}
