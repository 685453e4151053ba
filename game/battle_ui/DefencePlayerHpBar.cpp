/*
 * Sets up and refreshes the health bar of one side. init chooses the bar colour, requests the face
 * and its background and prepares the percentage text; afterwards updateHp scales the bar alone,
 * while updatePvpHp also writes the percentage and casts skill cards whose health condition is
 * met. Both take their scale from ratio, so a negative or non-finite one does not reach the bar.
 */
#include "battle_ui/DefencePlayerHpBar.h"

#include <cmath>
#include <string>

#include "battle/BattleLog.h"
#include "battle/requests/InterDefence.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/BattleScreenHooks.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "growth/LordData.h"
#include "growth/PlayerLord.h"
#include "growth/PlayerLordData.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void DefencePlayerHpBar::registerType() {
  engine::ComponentRegistry::add<DefencePlayerHpBar>("DefencePlayerHpBar")
      .child("imgCharBg", &DefencePlayerHpBar::imgCharBg, "imgCharBg")
      .child("imgCharFace", &DefencePlayerHpBar::imgCharFace, "imgCharFace")
      .child("hpBar", &DefencePlayerHpBar::hpBar, "trHpBar/hpBar")
      .child("trHpBar", &DefencePlayerHpBar::trHpBar, "trHpBar")
      .child("txt_pvpHp", &DefencePlayerHpBar::txt_pvpHp, "txt_pvpHp")
      .expect("trHpBar/녹색체력")
      .expect("trHpBar/적색체력");
}

float DefencePlayerHpBar::ratio(float hp, float maxHp) {
  if (!(maxHp != 0) || !std::isfinite(hp) || !std::isfinite(maxHp)) return 0;
  // 50 of 200 gives 0.25, 300 of 200 gives 1.5 and -20 of 200 gives 0. The result is tested again
  // because a huge health over a tiny maximum can overflow.
  const float r = hp / maxHp;
  return std::isfinite(r) && r > 0 ? r : 0;
}

int DefencePlayerHpBar::getLordMainCardId() {
  const auto lord = PlayerLordData::getSelectPlayerLord();
  const auto row = lord ? LordData::getLordMainModel(lord->lord_id) : nullptr;
  return row ? row->lord_card_id : kDefaultFace;
}

void DefencePlayerHpBar::imageLoaded(std::shared_ptr<const engine::Texture> texture,
                                     const LoadTarget& to) {
  ImageLoader::procImgMain(std::move(texture), to);
}

void DefencePlayerHpBar::init(DMBase& side, int id) {
  // Both colours lie in the bar, and the side's own one is left by hiding the other: the left side
  // keeps "녹색체력", the right side "적색체력".
  if (engine::Object* bars = trHpBar.get())
    if (engine::Object* other = bars->tryFind(side.isLeft ? "적색체력" : "녹색체력"))
      other->setActive(false);
  // The test for 0 comes first and holds for both sides. Any other id is used as it is on the
  // right only; on the left the selected lord's card replaces it.
  if (id == 0)
    id = kDefaultFace;
  else if (side.isLeft)
    id = getLordMainCardId();
  if (const auto army = CardData::getArmyModel(id)) {
    if (engine::RawImage* face = imgCharFace.get()) {
      ++TextureLoader::reqCount;
      TextureLoader::request("CardBase", army->image, &DefencePlayerHpBar::imageLoaded, face,
                             "png");
    }
    if (engine::RawImage* bg = imgCharBg.get()) {
      ++TextureLoader::reqCount;
      TextureLoader::request("CardGradeBG", std::to_string(CardData::getCardGrade(army->card_id)),
                             &ImageLoader::procImgMain, bg, "jpg");
    }
  }
  if (engine::Text* t = txt_pvpHp.get()) {
    const bool pvp = InterDefence::type == InterDefence::DefenceType::PVP;
    t->object()->setActive(pvp);
    if (pvp) t->setText("100%");
  }
}

void DefencePlayerHpBar::updateHp(float hp, float maxHp) {
  if (engine::Object* bar = hpBar.get()) bar->setLocalScale({ ratio(hp, maxHp), 1, 1 });
}

void DefencePlayerHpBar::updatePvpHp(DMBase& side) {
  // The text cuts the fraction off, so 0.999 reads 99%.
  const float r = ratio(side.pvpHp, side.pvpMaxHp);
  if (engine::Text* t = txt_pvpHp.get())
    t->setText(std::to_string(static_cast<int>(r * 100)) + "%");
  if (engine::Object* bar = hpBar.get()) bar->setLocalScale({ r, 1, 1 });
  for (const auto& card : side.pvpSkillCardList) {
    if (!card || card->pvp_skill_end) continue;
    const auto cond = CardData::getSkillCondModel(card->skill_cond_id);
    // The condition's value is a share of the maximum: with 0.5 the card fires once the ratio is
    // 0.5 or lower.
    if (!cond || cond->type != "hp" || r > cond->value) continue;
    // Marked before the cast, so that a cast leading back into this method cannot fire the card
    // again. The card counts as used even when no cast hook is set.
    card->pvp_skill_end = true;
    BattleLog::pvpSkill(side.isLeft, card->card_id, "hp");
    if (const auto& cast = BattleScreenHooks::get().castSkill) cast(side, *card);
  }
}
