#pragma once
// One recipe row of the mix page: up to four material places with plus
// marks between them, the result (a card cell or a scroll cell) and a mix
// button enabled only when every material is ready. A grade place opens
// "mix_select"; the mix button opens "mix_info", or "mix_card" for a card
// recipe without materials.
//
// Children: "result_army" (MixLastSlot), "result_scroll" (MixScrollSlot),
// "mat_1".."mat_4" (MixMatSlot), "plus_1".."plus_3", "img_bg", "btn_mix"
// with "btn_mix/text", "btn_mix_scroll" with "btn_mix_scroll/text" and
// "btn_mix_scroll/text_cost". Field "imgMixResult": the backgrounds by
// recipe grade from 3 up. Actions "onClickMix", "onClickMixScroll".

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "synthesis/MixSlots.h"

class Card;
class MixModel;

class MixListItem : public engine::Component {
public:
  using ReBuildCall = std::function<void(int modelId)>;

  static void registerType();

  void Init();
  void Clear();
  void Build(const std::shared_ptr<MixModel>& recipe);
  void ReBuild(int modelId);
  void setReBuildCallbac(ReBuildCall callback) { onReBuildSlotCallback = std::move(callback); }
  void onMixSelect(int slotIdx, int destGrade, int reqCount);
  void onSelectComplete(int selectIdx, const std::shared_ptr<Card>& card);
  // The four place card ids joined by ",", 0 for a place without a card.
  std::string makeParamStr() const;
  void onClickMix();
  void onClickMixScroll();
  void doScrollMix() {}
  void End() {}
  void onDestroy() override { onReBuildSlotCallback = nullptr; }

  bool isReady() const { return m_ready; }

  std::vector<engine::AssetRef<engine::Sprite>> imgMixResult;
  engine::Handle<engine::Image> imgBgGrade;
  engine::Handle<MixLastSlot> slotLastResultArmy;
  engine::Handle<MixScrollSlot> slotLastResultScroll;
  engine::Handle<engine::Button> btnMix;
  engine::Handle<engine::Text> textBtn;
  engine::Handle<engine::Button> btnMixScroll;
  engine::Handle<engine::Text> textBtnScroll;
  engine::Handle<engine::Text> textBtnCostScroll;
  std::vector<engine::Handle<MixMatSlot>> slots;
  std::vector<engine::ObjectHandle> objPlus;
  std::array<int, 4> reqCountArray {};
  std::shared_ptr<MixModel> model;
  bool isSet { false };
  ReBuildCall onReBuildSlotCallback;

private:
  void showButton(const engine::Handle<engine::Button>& button,
                  const engine::Handle<engine::Text>& label, bool ready);

  bool m_ready { false };
};
