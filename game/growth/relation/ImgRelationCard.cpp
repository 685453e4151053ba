/*
 * Draws one card cell of the relation list and opens the card's room on a tap. Clear comes first:
 * it stores the owning page and measures the gauge's full width, which setIamge then uses to show
 * progress towards the next relation level. The tap goes to that page through a handle, with the
 * card last set.
 */
#include "growth/relation/ImgRelationCard.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/RelationRequests.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

void ImgRelationCard::registerType() {
  engine::ComponentRegistry::add<ImgRelationCard>("ImgRelationCard")
      .child("img_card", &ImgRelationCard::img_card, "img_card")
      .child("txt_name", &ImgRelationCard::txt_name, "txt_name")
      .child("txt_rel_level", &ImgRelationCard::txt_rel_level, "txt_rel_level")
      .child("img_frame", &ImgRelationCard::img_frame, "img_frame")
      .child("rt_gauge", &ImgRelationCard::rt_gauge, "rt_gauge")
      .child("img_bg", &ImgRelationCard::img_bg, "img_bg")
      .child("imgNew", &ImgRelationCard::imgNew, "imgNew");
  engine::UiActions::add<ImgRelationCard>("onClickThis", &ImgRelationCard::onClickThis);
}

void ImgRelationCard::Clear(Page_Relation_New* page) {
  PRN = page;
  engine::setActive(imgNew, false);
  // The width is taken once, before setIamge resizes the bar; measuring again on a reused cell
  // would take a shortened bar for the full one.
  if (set_gauge_size) return;
  set_gauge_size = true;
  if (const engine::Object* bar = rt_gauge.get()) init_gauge_x = bar->width();
}

std::string ImgRelationCard::frameName(int grade) {
  // Grade 5 gives frame_love_03, grade 4 frame_love_02 and any other grade frame_love_01.
  const int n = grade == 5 ? 3 : grade == 4 ? 2 : 1;
  return "frame_love_0" + std::to_string(n);
}

void ImgRelationCard::setIamge(const std::shared_ptr<Card>& card) {
  curCard = card;
  if (!card) return;
  relation::requestPicture("CardBase", card->getImage(), LoadTarget(img_card.get()), "png");
  const auto model = card->model();
  if (!model) Log::e("relation list: card " + std::to_string(card->card_id) + " has no card row");
  // Without a card row the name is blank, while level, pictures and gauge still come from the
  // card.
  engine::setText(txt_name, model ? model->GetName1() : std::string());
  engine::setText(txt_rel_level, std::to_string(card->relation_level));
  relation::requestPicture("CardGradeBG", std::to_string(card->getGrade()),
                           LoadTarget(img_bg.get()), "jpg");
  relation::requestPicture("CardGradeBG", frameName(card->getGrade()), LoadTarget(img_frame.get()),
                           "png");
  if (engine::Object* bar = rt_gauge.get()) {
    // A negative relation_next marks the top level, shown as a full bar. Otherwise progress is
    // counted from relation_prev: a level running from 100 to 300 with 150 points passes 50 of 200
    // to gaugeWidth.
    const bool top = card->relation_next < 0;
    bar->setWidth(
        top ? init_gauge_x
            : relation::gaugeWidth(static_cast<float>(card->relation_exp - card->relation_prev),
                                   static_cast<float>(card->relation_next - card->relation_prev),
                                   init_gauge_x));
  }
  engine::setActive(imgNew, CardData::chkCardOneRelationNew(card->card_id));
}

void ImgRelationCard::onClickThis() {
  SoundManager::playSound(2, "click");
  if (Page_Relation_New* page = PRN.get()) page->OpenRoom(curCard);
}
