/*
 * Collects art, grade and type number for a card, a master row or a reward, and asks for the
 * matching pictures by name. The two card paths settle all their inputs before the first picture
 * request, then share frames for the parts that differ between army and skill cards. The reward
 * path sets only its art and frame, blanks the cost and turns the type icon off.
 */
#include "cards/GradeFrameImage.h"

#include <string>

#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardHooks.h"
#include "title/ImageLoader.h"

namespace {

// Backgrounds pass "jpg"; frames and icons, like the card art, use the default "png". A reward's
// art does not come through here but is set by the reward itself.
void request(const std::string& folder, const std::string& name,
             const engine::Handle<engine::RawImage>& target, const char* ext = "png") {
  ItemPicture::request(folder, name, &ImageLoader::procImgMain, target.get(), ext);
}

// The skill-type number of a skill card's row; none without the row.
std::optional<int> skillTypeNumber(int cardId, int awake) {
  auto skill = CardData::getSkillModel(cardId, awake);
  if (!skill) return std::nullopt;
  return CardData::GetSkillIntType(skill->type);
}

}  // namespace

void GradeFrameImage::registerType() {
  engine::ComponentRegistry::add<GradeFrameImage>("GradeFrameImage")
      .child("imgBG", &GradeFrameImage::imgBG, "imgBG")
      .child("imgCard", &GradeFrameImage::imgCard, "imgCard")
      .child("imgFrame", &GradeFrameImage::imgFrame, "imgFrame")
      .child("imgType", &GradeFrameImage::imgType, "imgType")
      .child("txtCost", &GradeFrameImage::txtCost, "txtCost");
}

// Army and skill cards use separate picture families. Grade 4 with type number 2 gives
// "frame_cha_4" and "icon_job_2" for an army card, "frame_skill_4" and "icon_skill_2" for a skill
// card.
void GradeFrameImage::frames(bool army, int grade, int typeNumber) {
  const std::string g = std::to_string(grade);
  const std::string n = std::to_string(typeNumber);
  request("CardGradeBG", (army ? "frame_cha_" : "frame_skill_") + g, imgFrame);
  request("CardGradeBG", (army ? "icon_job_" : "icon_skill_") + n, imgType);
}

void GradeFrameImage::Build(const Card& cData) {
  auto model = cData.model();
  // Set before the early return, so a widget used again for a card without a master row does not
  // keep the last card's cost.
  engine::setText(txtCost, model ? std::to_string(model->cost) : std::string());
  if (!model) return;
  // A card the player no longer holds is drawn at its master grade.
  const int g = CardData::get(cData.card_id, true) ? cData.getGrade() : model->grade;
  const std::string art = cData.getImage();
  const bool army = !cData.getArmyType().empty();
  std::optional<int> typeNumber =
      army ? std::optional<int>(model->getArmyType()) : skillTypeNumber(cData.card_id, cData.awake);
  // Checked ahead of the first request, so that new art never appears inside another card's frame:
  // either all four pictures are asked for or none.
  if (art.empty() || !typeNumber) return;
  request("CardGradeBG", std::to_string(g), imgBG, "jpg");
  request("CardBase", art, imgCard);
  frames(army, g, *typeNumber);
}

void GradeFrameImage::BuildModel(const CardModel& cModel, int costumeID) {
  engine::setText(txtCost, std::to_string(cModel.cost));
  const bool army = cModel.type == "army";
  std::string art = cModel.image;
  if (army) {
    const auto& costume = CardHooks::get().getCostumeModel;
    auto worn = costume ? costume(costumeID) : std::nullopt;
    auto armyRow = CardData::getArmyModel(cModel.id);
    // A costume's picture wins over the army row's. With neither, art is empty and the method
    // stops before any request.
    art = worn ? worn->cos_image : armyRow ? armyRow->image : std::string();
  }
  // There is no player's card to read an awake value from, so the skill row is looked up at 0.
  std::optional<int> typeNumber =
      army ? std::optional<int>(cModel.getArmyType()) : skillTypeNumber(cModel.id, 0);
  if (art.empty() || !typeNumber) return;
  request("CardGradeBG", std::to_string(cModel.grade), imgBG, "jpg");
  request("CardBase", art, imgCard);
  frames(army, cModel.grade, *typeNumber);
}

void GradeFrameImage::Build(const RewardItem& reward) {
  engine::setText(txtCost, "");
  reward.setRewardImageNew(imgCard.get(), false, nullptr);
  // Rewards other than equipment keep this frame. Equipment is framed by its grade, so a row of
  // grade 3 gives "frame_equip_3"; without the hook or the row, grade 1 is used.
  std::string frame = "frame_gradeup";
  if (reward.type == "Equip") {
    const auto& slot = RewardHooks::get().equipModel;
    auto row = slot ? slot(reward.id) : std::nullopt;
    frame = "frame_equip_" + std::to_string(row ? row->grade : 1);
  }
  request("CardGradeBG", frame, imgFrame);
  engine::setEnabled(imgType, false);
}
