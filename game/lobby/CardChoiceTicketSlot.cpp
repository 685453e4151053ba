/*
 * Draws one selectable card cell and reports taps on it. awake collects the star images, build
 * resets the cell and fills it from a card by queuing texture loads into its images, and onClick
 * passes the kept card to the callback its owner set. A tap alone does not change the picked mark;
 * the owner does that through setChoice.
 */
#include "lobby/CardChoiceTicketSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// A missing target has to return before the shared pending count is raised, or a load that was
// never requested would stay counted.
void picture(const char* bundle, const std::string& name, engine::RawImage* target,
             const char* extension) {
  if (!target) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(bundle, name, ImageLoader::procImgMain, LoadTarget(target), extension);
}

}  // namespace

void CardChoiceTicketSlot::registerType() {
  engine::ComponentRegistry::add<CardChoiceTicketSlot>("CardChoiceTicketSlot")
      .child("bg", &CardChoiceTicketSlot::bg, "bg")
      .child("bg_army", &CardChoiceTicketSlot::bg_army, "bg_army")
      .child("bg_frame", &CardChoiceTicketSlot::bg_frame, "bg_frame")
      .child("txt_cost", &CardChoiceTicketSlot::txt_cost, "txt_cost")
      .child("icon_job", &CardChoiceTicketSlot::icon_job, "icon_job")
      .child("txt_name", &CardChoiceTicketSlot::txt_name, "txt_name")
      .child("star_group", &CardChoiceTicketSlot::star_groupRoot, "star_group")
      .child("bg_choice", &CardChoiceTicketSlot::bg_choice, "bg_choice");
  engine::UiActions::add<CardChoiceTicketSlot>("onClick", &CardChoiceTicketSlot::onClick);
}

void CardChoiceTicketSlot::awake() {
  // The stars are appended, so a second awake must not add the row again.
  if (!star_group.empty()) return;
  if (engine::Object* row = star_groupRoot.get())
    for (int n = 1;; ++n) {
      engine::Object* star = row->findChild("star" + std::to_string(n));
      if (!star) break;
      star_group.emplace_back(star->getComponent<engine::Image>());
    }
}

void CardChoiceTicketSlot::setChoice(bool on) {
  m_choice = on;
  engine::setActive(bg_choice, on);
}

void CardChoiceTicketSlot::build(std::shared_ptr<CardModel> card) {
  setChoice(false);
  // A cell can be rebuilt for another card: going from grade 5 to grade 3 must not leave stars 4
  // and 5 lit.
  for (const auto& star : star_group)
    if (engine::Image* s = star.get()) s->setEnabled(false);
  model = std::move(card);
  if (!model) return;
  const CardModel& m = *model;
  picture("CardGradeBG", std::to_string(m.grade), bg.get(), "jpg");
  picture("CardBase", m.image, bg_army.get(), "png");
  picture("CardGradeBG", "frame_info_" + std::to_string(m.grade), bg_frame.get(), "png");
  picture("CardGradeBG", "icon_job_" + std::to_string(m.getArmyType()), icon_job.get(), "png");
  engine::setText(txt_cost, std::to_string(m.cost));
  engine::setText(txt_name, m.GetName1());
  // The row's length caps the grade: grade 6 on a row of five stars lights five.
  for (int n = 0; n < m.grade && n < static_cast<int>(star_group.size()); ++n) {
    engine::Image* star = star_group[static_cast<std::size_t>(n)].get();
    if (!star) continue;
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardGradeBG", "icon_star_simple_" + std::to_string(m.grade),
                           ImageLoader::procImg, LoadTarget(star), "png");
    star->setEnabled(true);
  }
}

void CardChoiceTicketSlot::onClick() {
  if (onClickCallBack && model) onClickCallBack(model);
}
