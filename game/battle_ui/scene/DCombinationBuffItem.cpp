/*
 * Draws one line of the combination list and remembers what it drew, so repeated calls with
 * unchanged data cost only a comparison. Build checks the model, both counts and the active state
 * against the remembered ones, then redraws text, icon and highlight together. The picture depends
 * on the model alone, while the colours and highlight follow the active state.
 */
#include "battle_ui/scene/DCombinationBuffItem.h"

#include <string>

#include "battle/sides/DCombinationBuff.h"
#include "cards/CombinationModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The divisors are floats on purpose: in integers 240 / 255 would be 0.
constexpr engine::Color kActive { 255 / 255.0f, 240 / 255.0f, 0, 1 };
constexpr engine::Color kInactive { 135 / 255.0f, 135 / 255.0f, 135 / 255.0f, 1 };

void show(const engine::ObjectHandle& h, bool on) {
  if (engine::Object* o = h.get()) o->setActive(on);
}

}  // namespace

void DCombinationBuffItem::registerType() {
  engine::ComponentRegistry::add<DCombinationBuffItem>("DCombinationBuffItem")
      .child("text_name", &DCombinationBuffItem::text_name, "text_name")
      .child("bg_on", &DCombinationBuffItem::bg_on, "bg_on")
      .child("icon_image", &DCombinationBuffItem::icon_image, "icon_image")
      .child("uifxCombinationBuffOn", &DCombinationBuffItem::uifxCombinationBuffOn,
             "uifxCombinationBuffOn");
}

void DCombinationBuffItem::Build(const DCombinationBuff& comb_buff) {
  const auto& m = comb_buff.getModel();
  if (!m) return;
  const bool active = comb_buff.is_active;
  const int count = comb_buff.getCurCount();
  // The list is rebuilt whenever a member unit comes or goes; a line whose
  // combination, count and state are those it shows already is left as it is.
  const bool sameModel = m.get() == m_shownModel;
  if (sameModel && count == m_shownCount && comb_buff.total_card_count == m_shownTotal &&
      active == m_shownActive)
    return;
  // `sameModel` had to be taken before this assignment; compared afterwards it would be true each
  // time and the icon would never be requested.
  m_shownModel = m.get();
  m_shownCount = count;
  m_shownTotal = comb_buff.total_card_count;
  m_shownActive = active;
  if (engine::Text* t = text_name.get()) {
    // A combination without a name shows its id instead: id 7 with 2 of 3 cards reads "7 2/3".
    t->setText(m->getName().value_or(std::to_string(m->id)) + " " +
               std::to_string(count) + "/" +
               std::to_string(comb_buff.total_card_count));
    t->setColor(active ? kActive : kInactive);
  }
  if (engine::Image* icon = icon_image.get()) {
    if (!sameModel) {
      ++TextureLoader::reqCount;
      TextureLoader::request("Combination", m->getImageName(), &ImageLoader::procImg, icon, "png");
    }
    // A null material takes the gray one off again when the combination becomes active.
    icon->setMaterial(active ? nullptr : ImageLoader::grayMaterial);
  }
  show(bg_on, active);
  show(uifxCombinationBuffOn, active);
}
