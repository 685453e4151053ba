#pragma once
// "mix_select": which owned army card of a grade fills a grade material of
// a mix recipe row. One row per candidate (MixArmySelect, from the template
// "mix_select"), best reinforced first; a card not fully reinforced or
// short of copies is shown gray and cannot be chosen.
//
// Arguments: [0] grade (int), [1] required count (int), [2] card ids not to
// offer (std::map<int, bool>), [3] the asking place's index (int), [4] the
// answer (std::function<void(int, std::shared_ptr<Card>)>). Fields
// "textTitle", "textSubDesc", "trContent", "scrollTr", "scrollRectT".
// Action "onClose".

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class ArmyInfoSlot;
class Card;

class MixArmySelect : public engine::Component {
public:
  using Answer = std::function<void(const std::shared_ptr<Card>&)>;

  static void registerType();

  void Init();
  void Clear();
  void Build(const std::shared_ptr<Card>& card, int selectCount);
  void onClickSelect();
  void setCallback(Answer answer) { selectCallback = std::move(answer); }
  void onDestroy() override { selectCallback = nullptr; }

  engine::Handle<ArmyInfoSlot> armySlot;
  engine::Handle<engine::Text> textDetail;
  std::shared_ptr<Card> selectCard;
  bool isClickable { false };
  Answer selectCallback;

private:
  bool m_init { false };
};

class MixSelectPopup : public engine::Component {
public:
  using Answer = std::function<void(int, std::shared_ptr<Card>)>;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Build();
  void initCardSlot();
  // Higher reinforce first, then higher exp.
  static bool compareNeed(const std::shared_ptr<Card>& a, const std::shared_ptr<Card>& b);
  void onSelectCard(const std::shared_ptr<Card>& card);
  void onClose();

  // 0 rows: 0; 1 row: 195; else 400 more per started line of five.
  static float contentHeight(int rows);

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textSubDesc;
  engine::ObjectHandle trContent;
  engine::ObjectHandle scrollTr;
  engine::Handle<engine::ScrollRect> scrollRectT;
  std::shared_ptr<const engine::Template> objSlot;
  engine::Handle<Popup> basePopup;
  int selectGrade { 0 };
  int selectCount { 0 };
  std::map<int, bool> chkMap;
  int selectIdx { 0 };
  Answer selectCallback;
  std::map<int, engine::Handle<MixArmySelect>> curCardListDic;
  int slotCount { 0 };
};
