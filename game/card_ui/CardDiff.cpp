/*
 * Writes one card's figures into the panel and marks them against a second card. Build resets
 * everything through Clear, keeps its card in orgCard and fills the texts, by the army branch or
 * the skill branch. BuildDiff then compares its argument with orgCard and changes arrows and
 * colours, not the text contents, so it has to follow a Build. Both share plain, the unmarked
 * look, which is also the answer when no comparison is possible.
 */
#include "card_ui/CardDiff.h"

#include <cmath>
#include <string>

#include "card_ui/CardStats.h"
#include "card_ui/TroopUi.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "title/AtlasMgr.h"

namespace {

using engine::numbers::formatFloat;

// A card whose id has no model counts as not army, so Build treats it as a skill card and
// BuildDiff leaves the panel unmarked.
bool isArmy(const Card& c) {
  const auto m = CardData::getModel(c.card_id);
  return m && m->type == "army";
}

std::string traitName(int id) {
  const auto t = CardData::getTraitModel(id);
  return t ? t->GetName() : std::string();
}

void colour(const engine::Handle<engine::Text>& t, const char* hex) {
  if (engine::Text* text = t.get()) text->setColor(Number::hexToColor(hex));
}

}  // namespace

void CardDiff::registerType() {
  engine::ComponentRegistry::add<CardDiff>("CardDiff")
      .child("headings", &CardDiff::headings, "textNamef")
      .child("textAtk", &CardDiff::textAtk, "textAtk")
      .child("textHp", &CardDiff::textHp, "textHp")
      .child("textDef", &CardDiff::textDef, "textDef")
      .child("textSpd", &CardDiff::textSpd, "textSpd")
      .child("textMove", &CardDiff::textMove, "textMove")
      .child("textRange", &CardDiff::textRange, "textRange")
      .child("imgArrowAtk", &CardDiff::imgArrowAtk, "imgArrowAtk")
      .child("imgArrowHp", &CardDiff::imgArrowHp, "imgArrowHp")
      .child("imgArrowDef", &CardDiff::imgArrowDef, "imgArrowDef")
      .child("imgArrowSpd", &CardDiff::imgArrowSpd, "imgArrowSpd")
      .child("imgArrowMove", &CardDiff::imgArrowMove, "imgArrowMove")
      .child("imgArrowRange", &CardDiff::imgArrowRange, "imgArrowRange")
      .child("textTalnet", &CardDiff::textTalnet, "textTalnet")
      .child("textDesc", &CardDiff::textDesc, "textDesc")
      .child("textTalentName", &CardDiff::textTalentName, "textTalentName");
}

// Collects while the list is empty, so a second awake adds no heading twice. Direct children
// without a Text are passed over.
void CardDiff::awake() {
  if (textNamef.empty())
    if (engine::Object* h = headings.get())
      for (engine::Object* child : h->children())
        if (auto* t = child->getComponent<engine::Text>()) textNamef.emplace_back(t);
}

void CardDiff::figures(bool on) {
  for (const auto* t : { &textAtk, &textHp, &textDef, &textSpd, &textMove, &textRange })
    engine::setEnabled(*t, on);
}

void CardDiff::plain() {
  for (const auto* a :
       { &imgArrowAtk, &imgArrowHp, &imgArrowDef, &imgArrowSpd, &imgArrowMove, &imgArrowRange })
    engine::setEnabled(*a, false);
  for (const auto* t : { &textAtk, &textHp, &textDef, &textSpd, &textMove, &textRange })
    colour(*t, kBrown);
}

void CardDiff::Clear() {
  engine::setText(textDesc, std::string());
  engine::setEnabled(textTalentName, false);
  for (const auto* a :
       { &imgArrowAtk, &imgArrowHp, &imgArrowDef, &imgArrowSpd, &imgArrowMove, &imgArrowRange })
    engine::setEnabled(*a, false);
  figures(false);
  for (const auto& h : textNamef) engine::setEnabled(h, false);
  orgCard = diffCard = nullptr;
  engine::setText(textTalnet, std::string());
  // Slot 0 is the up arrow and slot 1 the down arrow, the order mark relies on. A filled slot is
  // kept; an empty one is looked up again at the next Clear.
  if (!texArrow[0]) texArrow[0] = AtlasMgr::getAtlasSprite("card_main", "능력치-위로");
  if (!texArrow[1]) texArrow[1] = AtlasMgr::getAtlasSprite("card_main", "능력치-아래로");
}

// A null card leaves the panel cleared. The card comes in by value, so Build(orgCard) still works
// although Clear drops the member first.
void CardDiff::Build(std::shared_ptr<Card> card) {
  Clear();
  orgCard = std::move(card);
  if (!orgCard) return;
  engine::setEnabled(textTalentName, false);
  const Card& c = *orgCard;
  const auto model = CardData::getModel(c.card_id);
  if (isArmy(c)) {
    for (const auto& h : textNamef) engine::setEnabled(h, true);
    figures(true);
    engine::setText(textDesc, std::string());
    if (const auto army = CardData::getArmyModel(c.card_id)) {
      // Cuts towards zero instead of rounding, so 152.9 is written as 152.
      auto whole = [&](float v) { return std::to_string(static_cast<long long>(std::trunc(v))); };
      engine::setText(textAtk, whole(army->getAttack(c.level, c.reinforce, false, false, true)));
      engine::setText(textDef, whole(army->getDefence(c.level, c.reinforce, false, false, true)));
      engine::setText(textHp, whole(army->getHp(c.level, c.reinforce, false, false, true)));
      engine::setText(textSpd, troopui::text(CardStats::attackSpeed(army->attack_speed).key));
      engine::setText(textMove, troopui::text(CardStats::moveSpeed(army->speed).key));
      engine::setText(textRange, formatFloat(army->range));
    }
    plain();
    const int count = model ? model->trait_count : 0;
    std::string talents = c.trait1 < 1 ? std::string("-") : traitName(c.trait1);
    const int more[] = { c.trait2, c.trait3 };
    for (int k = 0; k < 2; ++k) {
      const int id = more[k];
      // A place without a talent shows the notice when trait_count reaches k + 2, else a dash.
      // With trait_count 2 and both ids 0, the second line is the notice and the third a dash. A
      // positive id without a model adds no line.
      if (id < 1)
        talents += "\n" + (count >= k + 2 ? troopui::text("ID_PAGE_DEPLOY_MSG_NEED_TALENT_ALERT")
                                          : std::string("-"));
      else if (CardData::getTraitModel(id))
        talents += "\n" + traitName(id);
    }
    engine::setText(textTalnet, talents);
    return;
  }
  const auto skill = CardData::getSkillModel(c.card_id, c.awake);
  engine::setEnabled(textTalnet, true);
  if (!skill) return;  // no row: the texts stay empty
  engine::setText(textDesc, "<color=#604200>" + skill->GetDesc() + "</color>");
  if (skill->awake == 1) {
    engine::setText(textTalnet, L::replaceArgs(skill->GetDetail(), { std::to_string(c.level) }));
    return;
  }
  // A base_num between 0 and 1 marks an effect that is a fraction, so one decimal is kept: 0.57
  // becomes 0.5. Otherwise the decimals are cut, and 12.9 becomes 12.
  const bool f = skill->base_num > 0 && skill->base_num < 1;
  const float e = skill->getEffectNumType(c.level, f);
  const float amount = f ? std::trunc(e * 10.0f) / 10.0f : std::trunc(e);
  // Turns a fraction into a percentage cut to one decimal: 0.1234 gives 123.4, then 123, then
  // 12.3.
  const float per = std::trunc(skill->getPerNum(c.level) * 1000.0f) / 10.0f;
  engine::setText(textTalnet,
                  L::replaceArgs(skill->GetDetail(), { formatFloat(amount), formatFloat(per) }));
}

void CardDiff::BuildDiff(std::shared_ptr<Card> card) {
  diffCard = std::move(card);
  const auto a = orgCard ? CardData::getArmyModel(orgCard->card_id) : nullptr;
  const auto b = diffCard ? CardData::getArmyModel(diffCard->card_id) : nullptr;
  // diffCard is kept even when the comparison is refused, which happens unless both are army cards
  // with an army row.
  if (!diffCard || !orgCard || !isArmy(*orgCard) || !isArmy(*diffCard) || !a || !b) {
    plain();
    return;
  }
  figures(true);
  const Card& o = *orgCard;
  const Card& d = *diffCard;
  // The value of better is seen from orgCard: above 0 means the shown card wins. The colour is set
  // even when the arrow is absent. The sprites come from Clear.
  auto mark = [this](const engine::Handle<engine::Image>& arrow,
                     const engine::Handle<engine::Text>& text, int better) {
    engine::Image* img = arrow.get();
    if (better == 0) {
      if (img) img->setEnabled(false);
      colour(text, kBrown);
      return;
    }
    if (img) {
      img->setSprite(texArrow[better > 0 ? 0 : 1]);
      img->setEnabled(true);
    }
    colour(text, better > 0 ? kBlue : kRed);
  };
  auto cmp = [](float x, float y) { return x > y ? 1 : x < y ? -1 : 0; };
  // Both sides use the same flags as Build but compare the uncut values, so 100.9 against 100.2
  // gets an up arrow although each would print as 100.
  mark(imgArrowAtk, textAtk,
       cmp(a->getAttack(o.level, o.reinforce, false, false, true),
           b->getAttack(d.level, d.reinforce, false, false, true)));
  mark(imgArrowHp, textHp,
       cmp(a->getHp(o.level, o.reinforce, false, false, true),
           b->getHp(d.level, d.reinforce, false, false, true)));
  mark(imgArrowDef, textDef,
       cmp(a->getDefence(o.level, o.reinforce, false, false, true),
           b->getDefence(d.level, d.reinforce, false, false, true)));
  mark(imgArrowRange, textRange, cmp(a->range, b->range));
  // Speeds compare by rank, the higher rank winning, so two different speeds of the same rank get
  // no arrow.
  mark(imgArrowSpd, textSpd,
       cmp(static_cast<float>(CardStats::attackSpeed(a->attack_speed).rank),
           static_cast<float>(CardStats::attackSpeed(b->attack_speed).rank)));
  mark(imgArrowMove, textMove,
       cmp(static_cast<float>(CardStats::moveSpeed(a->speed).rank),
           static_cast<float>(CardStats::moveSpeed(b->speed).rank)));
}
