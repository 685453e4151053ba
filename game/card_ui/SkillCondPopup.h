#pragma once
// "pvp_skill_cond": picks the firing condition of one skill card of the
// PvP deck (deck 3), or takes the card out of it. The card above, one row
// per condition below; the rows are made once and reused, and each opening
// shows the condition it was opened with. The choice lives here until OK
// sends it.
//
// Arguments: [0] the card (std::shared_ptr<Card>), [1] the condition id,
// [2] the deck position (each an int or its text). Children: "imgSkill"
// (GradeFrameImage), "txt_title", "txt_desc", "txt_detail",
// "scrollContent" (the rows' parent; also the list's rectangle). Scene
// actions "onClickOk", "onClickRelease", "onClose".

#include <map>
#include <memory>
#include <string>

#include "cards/GradeFrameImage.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class Card;
class SkillCondModel;

// One condition row. Children: "textDetail", "textDetailPress" (Text); the
// row's Button (its highlighted sprite the normal look, its pressed sprite
// the chosen one) and Image on the row itself. Scene action "onClick".
class SkillCondSlot : public engine::Component {
public:
  static void registerType();

  void Build(std::shared_ptr<SkillCondModel> model);
  void OnClear();
  void pressSlot(bool press);
  void initMB(engine::Component* owner) { mb = owner; }
  void onClick();
  void OnStart() {}
  void OnEnd() {}
  bool pressed() const { return m_pressed; }

  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textDetailPress;
  std::shared_ptr<SkillCondModel> scModel;
  engine::Handle<engine::Component> mb;
  std::shared_ptr<const engine::Sprite> spUp;
  std::shared_ptr<const engine::Sprite> spDown;

private:
  bool m_pressed { false };
};

class SkillCondPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/SkillCondSlot";
  static constexpr float kListHeight = 500.0f;

  static void registerType();

  void onEnable() override;
  void onStart();
  void Build();
  void BuildList();
  void scrollUpdate();
  void setSkillCondId(int id);
  void onClickOk();
  void onClickRelease();
  void onClose();
  void onEnd() {}
  SkillCondSlot* row(int id) const;

  engine::Handle<GradeFrameImage> imgSkill;
  engine::Handle<engine::Text> txt_title, txt_desc, txt_detail;
  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollContent;
  std::shared_ptr<const engine::Template> skillCondSlot;
  std::map<int, engine::Handle<SkillCondSlot>> listSkillCondSlot;
  std::shared_ptr<Card> curCard;
  int skillCondId { 1 };
  int orgSkillCondId { 1 };
  int deployIdx { 0 };

private:
  void readArguments();
  void look(int id, bool press) const;
};
