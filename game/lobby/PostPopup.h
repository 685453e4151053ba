#pragma once
// "post_main": the post box, no arguments. The home page's post button loads
// the normal mail and opens it; when shown it loads the reward mail and
// lists every unexpired reward mail, newest first, each with its claim; a
// claim-all button pays out everything at once. A single claim that grants
// an army card plays the card reveal of the card's grade (a skill card, or a
// grade without a reveal frame, shows in "rewardget" instead).
//
// Scene children: "scrollContent" (parent of the rows), "scrollRectPos"
// (ScrollRect), "objBlank" (the empty-box notice), "obj_eff_getHero" (the
// reveal layer) holding one frame per grade, "grade1".."gradeN", each with
// "sg" (SkeletonGraphic), "textName" (Text), "imgType" (RawImage) and the
// stars "TextBG/grid/Star1".."StarN" (Image); "gradeUpArmyItem" (with
// "img" RawImage and "text" Text) under the reveal layer; the second summon
// layer "objSummonEffect" with "spineObjSummon", "armySlotSummon",
// "textNameSummon", "textAtkSummon", "textDefSummon", "textHpSummon". The
// row template "listitem" (a PostListItem), else the resource
// "UI/ListItem/PostListItem". Actions "onClose", "onCLickBtnG",
// "onCloseSummonEffect".

#include <map>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Mail.h"
#include "lobby/PostListItem.h"
#include "shell/Popup.h"

class Card;

class PostPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/PostListItem";

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void onClose();
  void Build();
  void BuildList();
  void onCLickBtnG();
  void onSummonAfter(std::shared_ptr<Card> card);
  void onCloseSummonEffect();
  void ClearEffect();
  // Below 0 when a comes first: the later mail_at, then the smaller id.
  static int compareMail(const Mail& a, const Mail& b);

  engine::ObjectHandle listitem;
  std::shared_ptr<const engine::Template> listitemResource;
  engine::ObjectHandle scrollContent;
  engine::Handle<engine::ScrollRect> scrollRectPos;
  engine::ObjectHandle objBlank;
  std::map<int, engine::Handle<PostListItem>> curPostListItem;
  int postCount { 0 };
  engine::Handle<Popup> basePopup;

  engine::ObjectHandle obj_eff_getHero;
  std::vector<engine::ObjectHandle> arr_eff_getHero;
  std::vector<engine::Handle<engine::SkeletonGraphic>> arr_eff_sg;
  std::vector<engine::Handle<engine::Text>> arr_eff_text_name;
  std::vector<engine::Handle<engine::RawImage>> arr_eff_img_type;
  engine::ObjectHandle gradeUpArmyItem;
  engine::Handle<engine::RawImage> imgGradeUpArmyItem;
  engine::Handle<engine::Text> txtGradeUpArmyItem;

  engine::ObjectHandle objSummonEffect;
  engine::ObjectHandle spineObjSummon;
  // The army card view of the second summon layer; hidden by the reset.
  engine::ObjectHandle armySlotSummon;
  engine::Handle<engine::Text> textNameSummon;
  engine::Handle<engine::Text> textAtkSummon;
  engine::Handle<engine::Text> textDefSummon;
  engine::Handle<engine::Text> textHpSummon;
  std::shared_ptr<Card> cardEffect;

private:
  void findRevealFrames();
};
