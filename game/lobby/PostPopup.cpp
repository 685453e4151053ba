/*
 * Lists the unexpired reward mail and plays a reveal when a card is granted. onEnable hooks the
 * popup up to MailData and PlayerData and requests the mail, but draws no rows itself; the
 * callbacks run Build, which refills the pooled rows. A granted card arrives through
 * MailData::onSummonCallBack in onSummonAfter, which opens either a grade frame or the item popup.
 * The frames have to be found before that, which awake does, and ClearEffect hides the reveal
 * again on enable and on close.
 */
#include "lobby/PostPopup.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "campaign/QuestWidgets.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "lobby/CardReveal.h"
#include "lobby/MailData.h"
#include "lobby/MailLogic.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardManager.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// One source for add and remove, so both name the same popup and method.
engine::Delegate<void()> buildDelegate(PostPopup* popup) {
  return engine::Delegate<void()>::bind(popup, &PostPopup::Build);
}

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string(key));
}

}  // namespace

void PostPopup::registerType() {
  engine::ComponentRegistry::add<PostPopup>("PostPopup")
      .field("listitem", &PostPopup::listitem)
      .child("scrollContent", &PostPopup::scrollContent, "scrollContent")
      .child("scrollRectPos", &PostPopup::scrollRectPos, "scrollRectPos")
      .child("objBlank", &PostPopup::objBlank, "objBlank")
      .child("obj_eff_getHero", &PostPopup::obj_eff_getHero, "obj_eff_getHero")
      .child("gradeUpArmyItem", &PostPopup::gradeUpArmyItem, "obj_eff_getHero/gradeUpArmyItem")
      .child("imgGradeUpArmyItem", &PostPopup::imgGradeUpArmyItem,
             "obj_eff_getHero/gradeUpArmyItem/img")
      .child("txtGradeUpArmyItem", &PostPopup::txtGradeUpArmyItem,
             "obj_eff_getHero/gradeUpArmyItem/text")
      .child("objSummonEffect", &PostPopup::objSummonEffect, "objSummonEffect")
      .child("spineObjSummon", &PostPopup::spineObjSummon, "objSummonEffect/spineObjSummon")
      .child("armySlotSummon", &PostPopup::armySlotSummon, "objSummonEffect/armySlotSummon")
      .child("textNameSummon", &PostPopup::textNameSummon, "objSummonEffect/textNameSummon")
      .child("textAtkSummon", &PostPopup::textAtkSummon, "objSummonEffect/textAtkSummon")
      .child("textDefSummon", &PostPopup::textDefSummon, "objSummonEffect/textDefSummon")
      .child("textHpSummon", &PostPopup::textHpSummon, "objSummonEffect/textHpSummon");
  engine::UiActions::add<PostPopup>("onClose", &PostPopup::onClose);
  engine::UiActions::add<PostPopup>("onCLickBtnG", &PostPopup::onCLickBtnG);
  engine::UiActions::add<PostPopup>("onCloseSummonEffect", &PostPopup::onCloseSummonEffect);
}

void PostPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  findRevealFrames();
}

// The frames "grade1", "grade2", ... under the reveal layer, up to the
// first one missing.
void PostPopup::findRevealFrames() {
  // The four frame vectors are filled once and kept. The limit passed below is the largest int, so
  // in practice the search ends at the first missing grade.
  if (!arr_eff_getHero.empty()) return;
  cardreveal::findFrames(obj_eff_getHero.get(), "grade", std::numeric_limits<int>::max(),
                         arr_eff_getHero, arr_eff_sg, arr_eff_text_name, arr_eff_img_type);
}

void PostPopup::onEnable() {
  // The resource is loaded only when the scene supplies no listitem, and is then kept for later
  // enables.
  if (!listitem && !listitemResource)
    listitemResource = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
  MailData::callbackViewMail = nullptr;
  engine::setActive(objBlank, false);
  ClearEffect();
  // MailData holds this callback beyond the call, so it captures a handle instead of the raw
  // pointer and does nothing once the handle yields no popup.
  MailData::onSummonCallBack = [self = engine::Handle<PostPopup>(this)](std::shared_ptr<Card> c) {
    if (PostPopup* p = self.get()) p->onSummonAfter(std::move(c));
  };
  PlayerData::onCallBack.add(buildDelegate(this));
  MailData::onMailUpdater.add(buildDelegate(this));
  MailLogic::reqMailListReward();
}

// Undoes what onEnable hooked up: the two lists lose this popup's delegate, while the single
// callback slots are set to null. Without this a hidden popup would go on rebuilding its rows.
void PostPopup::onDisable() {
  MailData::callbackViewMail = nullptr;
  PlayerData::onCallBack.remove(buildDelegate(this));
  MailData::onMailUpdater.remove(buildDelegate(this));
  MailData::onSummonCallBack = nullptr;
}

void PostPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void PostPopup::Build() {
  BuildList();
  TextureLoader::loadComplete();
}

// Mail sent at 200 comes before mail sent at 100; at equal times id 3 comes before id 7. Only mail
// equal in both gives 0, and the stable sort leaves such mail in the store's order.
int PostPopup::compareMail(const Mail& a, const Mail& b) {
  if (a.mail_at != b.mail_at) return a.mail_at > b.mail_at ? -1 : 1;
  if (a.id != b.id) return a.id < b.id ? -1 : 1;
  return 0;
}

void PostPopup::BuildList() {
  engine::setActive(objBlank, false);
  for (auto& [place, row] : curPostListItem) {
    if (PostListItem* r = row.get()) {
      // Off the list, kept (hidden) under the popup for the next build.
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->Clear();
    }
  }
  // Held by value, so the sort below does not reorder the list kept by MailData.
  auto list = MailData::getRewardMailList();
  if (list.empty()) {
    engine::setActive(objBlank, true);
    return;
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return compareMail(*a, *b) < 0; });
  postCount = 0;
  int place = 1;
  for (const auto& mail : list) {
    // Expired mail uses up no place: if the second of three has run out, the third goes to place 2
    // and the rows have no gap. A delete_at of 0 or less does not expire.
    if (mail->delete_at > 0 && ClientTime::getRemainTime(mail->delete_at) < 1) continue;
    // Rows are looked up by place, not by mail, so one row can carry a different mail after each
    // build. It is created only when the place has none yet.
    PostListItem* row = curPostListItem[place].get();
    if (!row) {
      row = questui::makeRow<PostListItem>(listitem.get(), listitemResource, scrollContent.get());
      if (!row) break;
      curPostListItem[place] = row;
    }
    row->Clear();
    row->object()->setParent(scrollContent.get(), false);
    // Pooled rows return to the content one by one; moving each to the end makes the shown order
    // follow the sort.
    row->object()->setAsLastSibling();
    row->object()->setActive(true);
    row->Build(mail);
    ++postCount;
    ++place;
  }
  // The scroll position is reset on each rebuild that gets this far, including one set off by a
  // callback while the player is scrolling.
  if (engine::ScrollRect* scroll = scrollRectPos.get()) scroll->setVerticalNormalizedPosition(1);
}

void PostPopup::onCLickBtnG() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  MailLogic::doGetRewardAll();
}

void PostPopup::onSummonAfter(std::shared_ptr<Card> card) {
  if (!card) return;
  const std::shared_ptr<CardModel> model = card->model();
  const int grade = model ? model->grade : 0;
  // Frames are stored from grade 1 on, so grade 3 uses index 2. A missing model counts as grade 0
  // and therefore has no frame.
  const bool framed = grade >= 1 && grade <= static_cast<int>(arr_eff_getHero.size());
  // A skill card takes this path without a log entry; only another card whose grade has no frame
  // is logged. Either way the card is shown as a reward item and the reveal layer is left alone.
  if (!model || model->type == "skill" || !framed) {
    if (model && model->type != "skill")
      Log::e("post box: no reveal frame for grade " + std::to_string(grade) + " of card " +
             std::to_string(card->card_id) + "; shown as an item");
    GameView::loadPopupSimple(
        "rewardget", GameView::Args { text("ID_POPUP_ITEMGET_MSG_TITLE_NAME"),
                                      RewardManager::RewardList {
                                          std::make_shared<RewardItem>(card->getRewardItem()) } });
    return;
  }
  cardEffect = card;
  const auto i = static_cast<std::size_t>(grade - 1);
  engine::Object* frame = arr_eff_getHero[i].get();
  engine::setActive(arr_eff_getHero[i], true);
  // Grade 3 requests pictures for Star1 to Star3 and leaves further stars as they are. A star
  // without an image is skipped before reqCount is raised, so the counter grows by one for each
  // request sent.
  for (int n = 1; frame && n <= grade; ++n) {
    engine::Object* star = frame->find("TextBG/grid/Star" + std::to_string(n));
    engine::Image* image = star ? star->getComponent<engine::Image>() : nullptr;
    if (!image) continue;
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardGradeBG", "icon_star_middle", ImageLoader::procImg,
                           LoadTarget(image), "png");
  }
  cardreveal::showCard(i < arr_eff_sg.size() ? arr_eff_sg[i].get() : nullptr,
                       i < arr_eff_text_name.size() ? arr_eff_text_name[i].get() : nullptr,
                       i < arr_eff_img_type.size() ? arr_eff_img_type[i].get() : nullptr,
                       model->image, *model);
  SoundManager::playSound(SoundManager::kEffect, "get_hero");
  engine::setActive(obj_eff_getHero, true);
  if (const std::optional<RewardItem> extra = card->getDuplicateCardReward()) {
    extra->setRewardImageNew(imgGradeUpArmyItem.get(), true, nullptr);
    engine::setText(txtGradeUpArmyItem, extra->getName() + " x" + std::to_string(extra->amount));
    engine::setActive(gradeUpArmyItem, true);
  } else {
    // ClearEffect does not reset this item, so it must be hidden here, or the extra reward of an
    // earlier duplicate would show with this card.
    engine::setActive(gradeUpArmyItem, false);
  }
}

void PostPopup::onCloseSummonEffect() {
  ClearEffect();
}

// Each frame is hidden as well as the layer around them, because onSummonAfter only switches
// frames on: after a grade 2 card, a grade 3 reveal would otherwise show both frames.
void PostPopup::ClearEffect() {
  engine::setText(textNameSummon, "");
  engine::setText(textAtkSummon, "");
  engine::setText(textDefSummon, "");
  engine::setText(textHpSummon, "");
  engine::setActive(spineObjSummon, false);
  engine::setActive(armySlotSummon, false);
  engine::setActive(objSummonEffect, false);
  for (const auto& frame : arr_eff_getHero) engine::setActive(frame, false);
  engine::setActive(obj_eff_getHero, false);
}
