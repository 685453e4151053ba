/*
 * Lets the player pick the condition under which a deployed skill card acts, or take the card out
 * of the PvP deck. Each enabling reads the arguments, then builds the list and the card's texts;
 * rows made once are kept and only get their look refreshed on later openings. A tapped row
 * reports its id to the popup, which moves the pressed look and remembers the choice. Nothing is
 * sent until the player confirms or releases, and closing puts the original choice back.
 */
#include "card_ui/SkillCondPopup.h"

#include <any>
#include <charconv>
#include <cmath>
#include <optional>

#include "card_ui/CardSkillInfo.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/ResearchData.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// An argument read through its text form; none when it is no number.
std::optional<int> intArgument(const GameView::Args& args, std::size_t i) {
  if (i >= args.size()) return std::nullopt;
  // A real int is taken as it is; otherwise the text must be a number from its first to its last
  // character. "12" gives 12, while "12a", " 12", "+12" and an empty text give none.
  if (const auto* v = std::any_cast<int>(&args[i])) return *v;
  std::string text;
  if (const auto* s = std::any_cast<std::string>(&args[i]))
    text = *s;
  else if (const auto* c = std::any_cast<const char*>(&args[i]); c && *c)
    text = *c;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace

void SkillCondSlot::registerType() {
  engine::ComponentRegistry::add<SkillCondSlot>("SkillCondSlot")
      .child("textDetail", &SkillCondSlot::textDetail, "textDetail")
      .child("textDetailPress", &SkillCondSlot::textDetailPress, "textDetailPress");
  engine::UiActions::add<SkillCondSlot>("onClick", &SkillCondSlot::onClick);
}

// The two looks are read from the button before pressSlot runs, because pressSlot overwrites the
// highlighted sprite. Calling this on a pressed row would therefore store the pressed picture as
// the normal one.
void SkillCondSlot::OnClear() {
  if (const engine::Button* b = object()->getComponent<engine::Button>()) {
    spUp = b->highlightedSprite();
    spDown = b->pressedSprite();
  }
  engine::setText(textDetail, std::string());
  pressSlot(false);
}

void SkillCondSlot::Build(std::shared_ptr<SkillCondModel> model) {
  OnClear();
  scModel = std::move(model);
  const std::string text = scModel ? scModel->GetDetail() : std::string();
  engine::setText(textDetail, text);
  engine::setText(textDetailPress, text);
}

void SkillCondSlot::pressSlot(bool press) {
  m_pressed = press;
  const auto& s = press ? spDown : spUp;
  // The highlighted sprite is changed along with the image, so that highlighting a pressed row
  // does not bring back its unpressed picture.
  if (engine::Button* b = object()->getComponent<engine::Button>()) b->setHighlightedSprite(s);
  if (engine::Image* img = object()->getComponent<engine::Image>()) img->setSprite(s);
  engine::setEnabled(textDetailPress, press);
  engine::setEnabled(textDetail, !press);
}

void SkillCondSlot::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The row knows its popup only through the component handed to initMB; if that is gone, or the
  // row has no condition, the tap makes its sound and changes nothing.
  engine::Component* owner = mb.get();
  if (!owner || !scModel) return;
  if (auto* popup = owner->object()->getComponent<SkillCondPopup>())
    popup->setSkillCondId(scModel->id);
}

void SkillCondPopup::registerType() {
  engine::ComponentRegistry::add<SkillCondPopup>("SkillCondPopup")
      .child("imgSkill", &SkillCondPopup::imgSkill, "imgSkill")
      .child("txt_title", &SkillCondPopup::txt_title, "txt_title")
      .child("txt_desc", &SkillCondPopup::txt_desc, "txt_desc")
      .child("txt_detail", &SkillCondPopup::txt_detail, "txt_detail")
      .child("scrollContent", &SkillCondPopup::scrollContent, "scrollContent");
  engine::UiActions::add<SkillCondPopup>("onClickOk", &SkillCondPopup::onClickOk);
  engine::UiActions::add<SkillCondPopup>("onClickRelease", &SkillCondPopup::onClickRelease);
  engine::UiActions::add<SkillCondPopup>("onClose", &SkillCondPopup::onClose);
}

// Runs at every enabling: the template is loaded only while missing, but the texts are emptied
// each time, so a card without a model or skill does not show the previous card's words.
void SkillCondPopup::onStart() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (!skillCondSlot)
    skillCondSlot = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
  engine::setText(txt_title, std::string());
  engine::setText(txt_desc, std::string());
  engine::setText(txt_detail, std::string());
}

void SkillCondPopup::onEnable() {
  onStart();
  readArguments();
  Build();
}

void SkillCondPopup::readArguments() {
  curCard = nullptr;
  // Defaults come first, so a popup opened without data shows condition 1 and has no deck position
  // to release. orgSkillCondId keeps the opening choice for onClose.
  skillCondId = orgSkillCondId = 1;
  deployIdx = 0;
  const Popup* p = basePopup.get();
  if (!p || !p->getData() || !p->getData()->data) return;
  const GameView::Args& args = *p->getData()->data;
  if (!args.empty())
    if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) curCard = *c;
  const auto cond = intArgument(args, 1);
  const auto idx = intArgument(args, 2);
  if (args.size() > 1 && !cond) Log::w("pvp_skill_cond: the condition is no number; 1 is shown");
  if (args.size() > 2 && !idx) Log::w("pvp_skill_cond: the deck position is no number");
  skillCondId = orgSkillCondId = cond.value_or(1);
  deployIdx = idx.value_or(0);
}

SkillCondSlot* SkillCondPopup::row(int id) const {
  // Rows are stored by position, ids start at 1: id 3 is found under key 2. An id outside the list
  // gives null.
  const auto it = listSkillCondSlot.find(id - 1);
  return it == listSkillCondSlot.end() ? nullptr : it->second.get();
}

void SkillCondPopup::look(int id, bool press) const {
  // An id without a row (a condition the table lacks) changes no look.
  if (SkillCondSlot* r = row(id)) r->pressSlot(press);
}

void SkillCondPopup::Build() {
  // The list does not depend on the card, so it is built before the check and appears even when no
  // card was passed.
  BuildList();
  if (!curCard) return;
  const Card& card = *curCard;
  const auto model = CardData::getModel(card.card_id);
  engine::setText(txt_title, "LV " + std::to_string(card.level) + " " +
                                 (model ? model->GetName1() : std::string()));
  engine::setText(txt_desc, model ? model->GetDesc() : std::string());
  // No skill row leaves the effect text empty.
  if (const auto skill = CardData::getSkillModel(card.card_id, 0))
    engine::setText(txt_detail, CardSkillInfo::effectText(
                                    *skill, card.level, ResearchData::getRatioByResearch(*skill)));
  if (GradeFrameImage* frame = imgSkill.get()) frame->Build(card);
  TextureLoader::loadComplete();
}

// Makes the rows that do not exist yet, one per condition; three conditions give keys 0 to 2 and
// ids 1 to 3. Without a template, or when a row cannot be created, it stops and keeps the rows
// made so far.
void SkillCondPopup::BuildList() {
  const int n = static_cast<int>(CardData::getListSkillCondModel().size());
  engine::Object* parent = scrollContent.get() ? scrollContent.get() : object();
  for (int key = 0; key < n; ++key) {
    const int id = key + 1;
    if (SkillCondSlot* r = row(id)) {
      // A kept row may still be pressed from the last opening, so its look is set both ways here,
      // not only switched on.
      r->pressSlot(id == skillCondId);
      continue;
    }
    if (!skillCondSlot) break;
    engine::Object* o = skillCondSlot->instantiate(parent);
    if (!o) break;
    engine::SceneLoader::createExpected(*o);
    SkillCondSlot* r = o->getComponent<SkillCondSlot>();
    if (!r) r = o->addComponent<SkillCondSlot>();
    // Build must come before the pressed look is set: it reads the sprites that look needs and
    // ends with the row unpressed.
    r->Build(CardData::getSkillCondModel(id));
    r->initMB(this);
    if (id == skillCondId) r->pressSlot(true);
    o->setActive(true);
    listSkillCondSlot[key] = engine::Handle<SkillCondSlot>(r);
  }
  scrollUpdate();
}

void SkillCondPopup::scrollUpdate() {
  // The content height is a fixed value and does not follow the number of rows.
  if (engine::Object* list = scrollContent.get()) list->setHeight(kListHeight);
}

void SkillCondPopup::setSkillCondId(int id) {
  // The old row is released before the new one is pressed. When the same row is tapped again, the
  // reverse order would leave the chosen row looking unpressed.
  look(skillCondId, false);
  look(id, true);
  skillCondId = id;
}

void SkillCondPopup::onClickOk() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The condition is sent even when it equals the one shown at opening; the popup closes without
  // waiting for the answer.
  if (curCard) CardLogic::deploySkillCond(curCard->card_id, skillCondId);
  if (Popup* p = basePopup.get()) p->closePopup();
}

void SkillCondPopup::onClickRelease() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Deck positions count from 1, so 0, the default for a missing or unreadable argument, means
  // there is nothing to release. The first argument, 3, is the PvP deck.
  if (deployIdx >= 1)
    CardLogic::doReleaseOne(3, deployIdx);
  else
    Log::w("pvp_skill_cond: no deck position to release");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void SkillCondPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // Same order as in setSkillCondId: if the choice was not changed, both calls reach the same row
  // and it must end pressed.
  look(skillCondId, false);
  look(orgSkillCondId, true);
  skillCondId = orgSkillCondId;
  if (Popup* p = basePopup.get()) p->closePopup();
}
