/*
 * Lets the player pick cards from a ticket's candidates and claims them through MailLogic. Opening
 * clears the last session, then build reads the mail id, grade and pick count from the arguments
 * and makes one cell per known card. A cell press comes back to onClickCallBack, which previews
 * the card and updates choiceList; the claim button opens only when that list satisfies the count.
 * onClickReward sends the list as text and closes the popup.
 */
#include "lobby/CardChoiceTicketPopup.h"

#include <algorithm>
#include <any>
#include <string>

#include "campaign/QuestWidgets.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/LobbyShopHooks.h"
#include "lobby/MailLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The cast matches the exact type: an argument stored as anything but a 32-bit signed integer
// reads as 0, as does a missing one.
std::int32_t intArg(const GameView::Args& args, std::size_t i) {
  if (i >= args.size()) return 0;
  if (const auto* v = std::any_cast<std::int32_t>(&args[i])) return *v;
  return 0;
}

// Null when the loaded resource is not a template.
std::shared_ptr<const engine::Template> loadTemplate(const char* path) {
  return std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
}

}  // namespace

void CardChoiceTicketPopup::registerType() {
  engine::ComponentRegistry::add<CardChoiceTicketPopup>("CardChoiceTicketPopup")
      .field("slotTemplate", &CardChoiceTicketPopup::slotTemplate)
      .field("spineTemplate", &CardChoiceTicketPopup::spineTemplate)
      .child("content", &CardChoiceTicketPopup::content, "content")
      .child("txt_name", &CardChoiceTicketPopup::txt_name, "txt_name")
      .child("icon_job", &CardChoiceTicketPopup::icon_job, "icon_job")
      .child("star_groups", &CardChoiceTicketPopup::star_groupsRoot, "star_groups")
      .child("btn_reward", &CardChoiceTicketPopup::btn_reward, "btn_reward")
      .child("cover", &CardChoiceTicketPopup::cover, "cover")
      .child("spineBg", &CardChoiceTicketPopup::spineBg, "spineBg");
  engine::UiActions::add<CardChoiceTicketPopup>("onClickReward",
                                                &CardChoiceTicketPopup::onClickReward);
  engine::UiActions::add<CardChoiceTicketPopup>("onClose", &CardChoiceTicketPopup::onClose);
}

void CardChoiceTicketPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  // Rows are collected as "stars1", "stars2" and so on up to the first missing number, so a gap
  // hides the later ones. Index i then stands for grade i + 1, which onClickCallBack relies on.
  if (star_groups.empty())
    if (engine::Object* root = star_groupsRoot.get())
      for (int g = 1;; ++g) {
        engine::Object* row = root->findChild("stars" + std::to_string(g));
        if (!row) break;
        star_groups.emplace_back(row);
      }
}

void CardChoiceTicketPopup::onEnable() {
  // The default is loaded only when the scene sets no template, and is kept for later openings.
  if (!slotTemplate && !slotResource) slotResource = loadTemplate(kSlotTemplate);
  if (!spineTemplate && !spineResource) spineResource = loadTemplate(kSpineTemplate);
  clear();
  build();
  TextureLoader::loadComplete();
}

void CardChoiceTicketPopup::setClaimOpen(bool open) {
  if (engine::Button* b = btn_reward.get()) b->setInteractable(open);
  engine::setActive(cover, !open);
}

// Cells are destroyed but the figures under spineBg are only hidden, since dicSgPoolInfo reuses
// them by card id on later openings. Name and job icon stay disabled until a card is pressed.
void CardChoiceTicketPopup::clear() {
  for (auto& [id, info] : dicSgPoolInfo) engine::setActive(info.parent, false);
  if (engine::Text* t = txt_name.get()) t->setEnabled(false);
  if (engine::RawImage* i = icon_job.get()) i->setEnabled(false);
  setClaimOpen(false);
  for (const auto& row : star_groups) engine::setActive(row, false);
  choiceList.clear();
  slotList.clear();
  if (engine::Object* parent = content.get()) parent->destroyChildren();
}

void CardChoiceTicketPopup::build() {
  // Reset first, so an opening without arguments does not inherit the previous ticket's mail id or
  // count.
  mailId = grade = 0;
  choiceCount = 1;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    mailId = intArg(args, 0);
    grade = intArg(args, 1);
    // A ticket that names no count still lets one card be picked.
    choiceCount = std::max(1, intArg(args, 2));
  }
  // The hook may be unset; that, like a grade without rows, leaves an empty list with the claim
  // closed.
  const auto& source = LobbyShopHooks::get().getCardChoiceTicketModelList;
  const std::optional<LobbyShopHooks::PoolRows> rows =
      source ? source(grade) : std::optional<LobbyShopHooks::PoolRows>();
  if (!rows) return;
  std::vector<std::shared_ptr<CardModel>> cards;
  for (const auto& row : *rows) {
    if (!row) continue;
    auto card = CardData::getModel(row->card_id);
    if (!card) {
      Log::w("card choice ticket " + std::to_string(grade) + ": candidate " +
             std::to_string(row->card_id) + " has no card row; left out");
      continue;
    }
    cards.push_back(std::move(card));
  }
  // Cheapest first; the stable sort keeps cards of equal cost in the order the ticket lists them.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a->cost < b->cost; });
  for (const auto& card : cards) {
    auto* cell = questui::makeRow<CardChoiceTicketSlot>(slotTemplate.get(), slotResource,
                                                        content.get());
    if (!cell) break;
    cell->object()->setActive(true);
    cell->awake();
    // The cell stores this callback, so it holds a handle to the popup rather than a bare pointer.
    cell->onClickCallBack = [self = engine::Handle<CardChoiceTicketPopup>(this)](
                                std::shared_ptr<CardModel> m) {
      if (CardChoiceTicketPopup* p = self.get()) p->onClickCallBack(m);
    };
    cell->build(card);
    slotList.emplace_back(cell);
  }
}

// The preview follows the pressed card even when the pick itself is refused for being over the
// count.
void CardChoiceTicketPopup::onClickCallBack(const std::shared_ptr<CardModel>& model) {
  if (!model) return;
  if (engine::Text* t = txt_name.get()) t->setEnabled(true);
  if (engine::RawImage* i = icon_job.get()) i->setEnabled(true);
  setSpine(*model);
  engine::setText(txt_name, model->GetName1());
  if (engine::RawImage* i = icon_job.get()) {
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardGradeBG", "icon_job_" + std::to_string(model->getArmyType()),
                           ImageLoader::procImgMain, LoadTarget(i), "png");
  }
  // Grade 3 shows only the row at index 2, "stars3"; a grade without a row shows none.
  for (std::size_t i = 0; i < star_groups.size(); ++i)
    engine::setActive(star_groups[i], model->grade == static_cast<int>(i) + 1);

  // With a single pick a press moves the choice instead of toggling it, so pressing the chosen
  // card again keeps it chosen and the claim stays open.
  if (choiceCount == 1) {
    choiceList.clear();
    setClaimOpen(true);
    for (const auto& cell : slotList) {
      CardChoiceTicketSlot* c = cell.get();
      if (!c || !c->model) continue;
      const bool picked = c->model->id == model->id;
      c->setChoice(picked);
      if (picked) choiceList.push_back(model->id);
    }
    return;
  }
  for (const auto& cell : slotList) {
    CardChoiceTicketSlot* c = cell.get();
    if (!c || !c->model || c->model->id != model->id) continue;
    if (c->isChoice()) {
      // The cell's mark and its id in choiceList change together here, so a marked cell's id is
      // found; erasing needs that, as the end position is not a valid argument.
      choiceList.erase(std::find(choiceList.begin(), choiceList.end(), model->id));
      c->setChoice(false);
    } else if (static_cast<std::int32_t>(choiceList.size()) < choiceCount) {
      c->setChoice(true);
      choiceList.push_back(model->id);
    } else {
      GameView::showVolatile(
          L::get("ID_POPUP_CARD_CHOICE_TICKET_MSG_VOLATILE_OVER_LIMIT")
              .value_or("ID_POPUP_CARD_CHOICE_TICKET_MSG_VOLATILE_OVER_LIMIT"));
    }
    break;
  }
  // The count has to be met exactly. With a count of 3 the third pick opens the claim, a fourth is
  // refused with a notice, and taking one back closes it again.
  setClaimOpen(static_cast<std::int32_t>(choiceList.size()) == choiceCount);
}

void CardChoiceTicketPopup::setSpine(const CardModel& model) {
  auto army = CardData::getArmyModel(model.id);
  auto found = dicSgPoolInfo.find(model.id);
  // A card's figure is copied from the template once and then found by its id, so switching back
  // and forth does not pile up copies.
  if (found == dicSgPoolInfo.end()) {
    engine::Object* made = questui::copyRow(spineTemplate.get(), spineResource, spineBg.get());
    if (!made) return;
    made->setLocalPosition({ 0, 0, 0 });
    SgPoolInfo info;
    info.parent = made;
    if (engine::Object* base = made->findChild("objSgBase"))
      info.sgBase = base->getComponent<engine::SkeletonGraphic>();
    if (engine::Object* car = made->findChild("objSgCar"))
      info.sgCar = car->getComponent<engine::SkeletonGraphic>();
    found = dicSgPoolInfo.emplace(model.id, info).first;
  }
  for (auto& [id, info] : dicSgPoolInfo) engine::setActive(info.parent, false);
  SgPoolInfo& info = found->second;
  engine::setActive(info.parent, true);
  // The template carries both views and one is shown: the car view for army type "car", the base
  // view otherwise, also when the card has no army row.
  const bool car = army && army->type == "car";
  engine::setActive(car ? info.sgBase : info.sgCar, false);
  engine::SkeletonGraphic* view = (car ? info.sgCar : info.sgBase).get();
  if (!view) return;
  view->setStartingAnimation("idle");
  TextureLoader::reqCount += 1;
  TextureLoader::requestDSpineObject("ArmyBase", model.image, ImageLoader::procArmySpineUI,
                                     LoadTarget(view));
}

// Ids in the order picked, for example "101,205", without a trailing comma.
std::string CardChoiceTicketPopup::choiceText() const {
  std::string out;
  for (std::int32_t id : choiceList) {
    if (!out.empty()) out += ",";
    out += std::to_string(id);
  }
  return out;
}

// Neither the count nor an empty list is tested here; setClaimOpen keeps the button shut until the
// picks are complete. The popup closes right after the call, without waiting for a result.
void CardChoiceTicketPopup::onClickReward() {
  MailLogic::doGetRewardOneCardChoiceTicket(mailId, choiceText());
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void CardChoiceTicketPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
