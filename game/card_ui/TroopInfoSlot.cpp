/*
 * Fills one cell of a card list and opens the card's popup on a tap. Build stores the card, and
 * DeckCheck, CheckNew and onClick work from that stored card, so they show or do nothing while
 * there is none. Build draws cost and gauge for both kinds of card, then fills either the army
 * part or the skill part and hides the other. It leaves the deck marks and the new mark alone, so
 * a cell given another card needs DeckCheck and CheckNew after Build to bring them up to date.
 */
#include "card_ui/TroopInfoSlot.h"

#include <string>

#include "card_ui/Page_Troop.h"
#include "card_ui/TroopPlacement.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/GameView.h"
#include "title/ImageLoader.h"

void TroopInfoSlot::registerType() {
  engine::ComponentRegistry::add<TroopInfoSlot>("TroopInfoSlot")
      .child("armyData", &TroopInfoSlot::armyData, "armyData")
      .child("imgCharBody", &TroopInfoSlot::imgCharBody, "armyData/imgCharBody")
      .child("imgBgChar", &TroopInfoSlot::imgBgChar, "armyData/imgBgChar")
      .child("imgJobIcon", &TroopInfoSlot::imgJobIcon, "armyData/imgJobIcon")
      .child("cardName", &TroopInfoSlot::cardName, "armyData/cardName")
      .child("cardATK", &TroopInfoSlot::cardATK, "armyData/cardATK")
      .child("cardDEF", &TroopInfoSlot::cardDEF, "armyData/cardDEF")
      .child("cardHP", &TroopInfoSlot::cardHP, "armyData/cardHP")
      .child("skillData", &TroopInfoSlot::skillData, "skillData")
      .child("cardImage", &TroopInfoSlot::cardImage, "skillData/cardImage")
      .child("skillName", &TroopInfoSlot::skillName, "skillData/skillName")
      .child("skillDesc", &TroopInfoSlot::skillDesc, "skillData/skillDesc")
      .child("cardCost", &TroopInfoSlot::cardCost, "cardCost")
      .child("gauge", &TroopInfoSlot::gauge, "gauge")
      .child("txtGauge", &TroopInfoSlot::txtGauge, "txtGauge")
      .child("deck1", &TroopInfoSlot::deck1, "deck1")
      .child("deck2", &TroopInfoSlot::deck2, "deck2")
      .child("deckPVP", &TroopInfoSlot::deckPVP, "deckPVP")
      .child("imgNew", &TroopInfoSlot::imgNew, "imgNew")
      .child("eff_gageadd", &TroopInfoSlot::eff_gageadd, "eff_gageadd")
      .child("view_cover", &TroopInfoSlot::view_cover, "view_cover")
      .child("gradeStarMaker", &TroopInfoSlot::gradeStarMaker, "gradeStarMaker");
  engine::UiActions::add<TroopInfoSlot>("onClick", &TroopInfoSlot::onClick);
}

// Works on experience since prev_exp, not on the running total. With exp 150, prev_exp 100 and
// next_exp 400, the text is "50/300", the ratio is about 0.167 and the bar is 31 wide, since 188
// times the ratio is cut to a whole number.
void TroopInfoSlot::buildGauge(const Card& card) {
  const int gained = card.exp - card.prev_exp;
  float width = kGaugeWidth;
  // Without a positive next_exp there is no span to measure against, so the bar keeps its full
  // width and the text is the gained amount alone.
  if (card.next_exp > 0) {
    const int span = card.next_exp - card.prev_exp;
    engine::setText(txtGauge, std::to_string(gained) + "/" + std::to_string(span));
    // A span of 0 or less counts as full rather than dividing by it.
    float ratio = gained < 1 ? 0.0f
                  : span < 1 ? 1.0f
                             : static_cast<float>(gained) / static_cast<float>(span);
    // The effect shows from a full gauge upward. With 250 gained of 200 the ratio is 1.25: the
    // text still reads "250/200", but the ratio is cut to 1 so that the bar does not grow past its
    // full width.
    troopui::shown(eff_gageadd, ratio >= 1);
    if (ratio >= 1) ratio = 1;
    width = static_cast<float>(static_cast<int>(ratio * kGaugeWidth));
  } else {
    engine::setText(txtGauge, std::to_string(gained));
    troopui::shown(eff_gageadd, false);
  }
  if (engine::Object* bar = gauge.get()) bar->setWidth(width);
}

void TroopInfoSlot::awake() {
  // The listener calls this cell's own onClick, which reads curCard at the time of the tap, so one
  // binding serves however often Build changes the card.
  troopui::bindClick(object(), [this] { onClick(); });
}

void TroopInfoSlot::Build(std::shared_ptr<Card> card, int p,
                          const CardStats::PuzzleShares& puzzles) {
  index = p;
  curCard = std::move(card);
  // A null card is still stored, which turns the other methods into no-ops, but what the cell drew
  // before stays on it.
  if (!curCard) return;
  Card& c = *curCard;
  // The model may be missing. The cell is then still drawn, with cost 0, an empty name and type
  // number 0.
  const auto model = c.model();
  engine::setText(cardCost, std::to_string(model ? model->cost : 0));
  buildGauge(c);
  const std::string name = model ? model->GetName1() : std::string();
  // A cell can go from one kind of card to the other, so each branch empties the other kind's name
  // and sets the visibility of both parts.
  if (!TroopPlacement::isArmy(c)) {
    engine::setText(skillName, "LV" + std::to_string(c.level) + " " + name);
    engine::setText(cardName, "");
    troopui::shown(armyData, false);
    troopui::shown(skillData, true);
    if (GradeFrameImage* frame = cardImage.get()) frame->Build(c);
    const auto skill = CardData::getSkillModel(c.card_id, c.awake);
    engine::setText(skillDesc, skill ? CardStats::skillDetail(*skill, c.level,
                                                              CardStats::SkillRounding::Cell)
                                     : std::string());
  } else {
    engine::setText(skillName, "");
    engine::setText(cardName, "LV " + std::to_string(c.level) + " " + name);
    troopui::shown(armyData, true);
    troopui::shown(skillData, false);
    if (GradeStarMaker* stars = gradeStarMaker.get())
      stars->Build(static_cast<CardType>(model ? model->getType() : 0), c.grade, true);
    // Three separate picture requests, each made only when its target exists. The body picture
    // adds "_00" to the image name and the background uses it bare, while the job icon depends
    // only on the army type, "icon_job_3" for type 3.
    const std::string image = c.getImage();
    if (engine::RawImage* body = imgCharBody.get())
      ItemPicture::request("CardBody", image + "_00", &ImageLoader::procImgMain, LoadTarget(body),
                           "png");
    if (engine::RawImage* bg = imgBgChar.get())
      ItemPicture::request("CardBaseCut", image, &ImageLoader::procImgMain, LoadTarget(bg), "png");
    if (engine::RawImage* job = imgJobIcon.get())
      ItemPicture::request("CardGradeBG",
                           "icon_job_" + std::to_string(model ? model->getArmyType() : 0),
                           &ImageLoader::procImgMain, LoadTarget(job), "png");
    const CardStats::Totals t = CardStats::armyTotals(c, puzzles, false);
    engine::setText(cardATK, CardStats::statText(t.atk));
    engine::setText(cardDEF, CardStats::statText(t.def));
    engine::setText(cardHP, CardStats::statText(t.hp));
  }
  troopui::shown(view_cover, !c.is_exist);
}

// Hides all three marks first, so a card that fails the check or sits in no deck ends with none
// shown. Deck number 3 is the PvP deck: a result of 1 and 3 shows deck1 and deckPVP.
void TroopInfoSlot::DeckCheck() {
  troopui::shown(deck1, false);
  troopui::shown(deck2, false);
  troopui::shown(deckPVP, false);
  if (!curCard || !CardData::getDeployChk(curCard->card_id)) return;
  for (int d : CardData::chkMakeDeployGetIdx(curCard->card_id)) {
    if (d == 1) troopui::shown(deck1, true);
    if (d == 2) troopui::shown(deck2, true);
    if (d == 3) troopui::shown(deckPVP, true);
  }
}

// A card the player does not own never carries the mark. For an owned one the mark shows if either
// the general check on its id or the check for its kind says so: grade-up for army cards, level-up
// for skill cards.
void TroopInfoSlot::CheckNew() {
  if (!curCard || !curCard->is_exist) {
    troopui::shown(imgNew, false);
    return;
  }
  const Card& c = *curCard;
  bool fresh = CardData::chkCardOneNew(c.card_id);
  if (TroopPlacement::isArmy(c))
    fresh = fresh || c.checkGradeUpEnable();
  else
    fresh = fresh || CardData::canLevelupCard(c);
  troopui::shown(imgNew, fresh);
}

void TroopInfoSlot::onClick() {
  if (!curCard) return;
  // The page can refuse the tap, and this is asked before anything opens.
  if (Page_Troop::refuseCellTap(*curCard)) return;
  const auto model = curCard->model();
  // A card without a model counts as not army here and opens "artifice_info".
  const bool army = model && model->type == "army";
  GameView::loadPopup(army ? "CardInfo" : "artifice_info",
                      GameView::Args { curCard, 0, index, Page_Troop::cardList });
}
