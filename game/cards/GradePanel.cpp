/*
 * Shows a grade as a sprite and a name, both looked up by grade minus one.
 */
#include "cards/GradePanel.h"

#include "shell/ConstMsg.h"

void GradePanel::registerType() {
  engine::ComponentRegistry::add<GradePanel>("GradePanel")
      .field("gradeImage", &GradePanel::gradeImage)
      .child("imgGrade", &GradePanel::imgGrade, "imgGrade")
      .child("txtGrade", &GradePanel::txtGrade, "txtGrade");
}

void GradePanel::setData(int grade) {
  if (grade < 1 || grade > 6) return;
  const auto at = static_cast<std::size_t>(grade - 1);
  if (engine::Image* image = imgGrade.get()) {
    // A sprite list that is too short leaves the earlier sprite in place.
    if (at < gradeImage.size()) image->setSprite(gradeImage[at].asset);
    image->setEnabled(true);
  }
  if (engine::Text* text = txtGrade.get()) {
    const auto& names = ConstMsg::txtGrade;
    // Here a missing name gives empty text instead, so no other grade's name remains.
    text->setText(at < names.size() ? names[at].value_or("") : std::string());
    text->setEnabled(true);
  }
}
