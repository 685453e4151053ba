#pragma once
// The card tile of the older deck page and of the collection rows. It
// holds no rules: the owning page picks the card, the deck position and
// the marks; the tile draws and remembers. Three builders: a deck position
// (the player's own card and its skill condition), a collection member
// (owned in colour, else grey) and a card by its master data with the
// level of the player's copy.
//
// The parts sit under the tile or under its child "gameobject": "img_bg",
// "img_frame", "img_army" (Image; optional), "img_char" (RawImage),
// "cost_one" (with "img_cost") and "cost_two" (with "img_cost1",
// "img_cost2") (optional), "text_name", "text_detail", "img_reinforce1",
// "img_reinforce2", "img_se_bg", "img_outline", "img_cover", "btn_select";
// the roll-over "btn_card", the skill condition button "btn_skill_cond"
// (with "txt_skill_cond") and the collection look "card_grade_bg",
// "card_grade_frame", "card_grade_job" (RawImage), "card_cost" (Text) sit
// directly under the tile.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/RollOver.h"

class Card;
class CardModel;

class DeploySlot : public engine::Component {
public:
  static void registerType();

  void Init();
  void Clear();
  void Build(int cardId, int skillCondId);
  void BuildCollection(int cardId);
  void BuildGuildMember(int cardId);
  int getCardInfo() const { return curCardId; }
  std::shared_ptr<Card> getCardInfoObj() const { return curCard; }
  void setSkillCondId(int id) { curSkillCondId = id; }
  int getSkillCondId() const { return curSkillCondId; }
  void setDeployStstus(bool value) { statusDeploy = value; }
  bool getDeployStstus() const { return statusDeploy; }
  void setViewCover();
  void setViewBtn();
  void seHideBtn();
  void setOutline();
  void HideOutline();
  void OverOn();
  void setViewBottomName();
  void showBtnSkillCond(bool flag);
  void onClickSkillCond();
  void onClick();
  void End() {}

  // The digit sprites of a cost: one name for 0..9, tens and units above.
  static std::pair<std::string, std::string> costDigits(int cost);

  engine::Handle<engine::Image> imgGradeBg, imgframe;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Image> imgArmy;
  engine::ObjectHandle objCost1, objCost2;
  engine::Handle<engine::Image> imgCost1Num, imgCost2NumF, imgCost2NumL;
  engine::Handle<engine::Text> textName, textDetail;
  engine::ObjectHandle objCover;
  engine::Handle<engine::Button> btnChange;
  engine::Handle<engine::Image> imgNameBg;
  bool statusDeploy { false };
  engine::Handle<engine::Image> imgOutLine;
  int deployIdx { 0 };
  std::string mainAtlasKey { "card_main" };
  engine::Handle<engine::Image> imgRein1, imgRein2;
  engine::Handle<RollOverObjUp> overUp;
  engine::Handle<engine::Button> btnSkillCond;
  engine::Handle<engine::Text> txt_skill_cond;
  engine::Handle<engine::RawImage> cardGradeBG, cardGradeFrame, cardGradeJob;
  engine::Handle<engine::Text> cardCost;
  int curCardId { 0 };
  std::shared_ptr<CardModel> curModel;
  std::shared_ptr<Card> curCard;
  int curSkillCondId { 1 };

private:
  // The card's row and record taken as the shown card; none for an id
  // below 1 or without a row (the tile is left as it is).
  std::shared_ptr<CardModel> take(int cardId, bool checkDeleted);
  void buildCost(const CardModel& model);
  void buildDeckLook(const CardModel& model, int grade);
  bool m_bound { false };
};
