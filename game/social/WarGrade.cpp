/*
 * Registers the table that ties the war_grade record's keys to this class's members, and looks a
 * grade's name up as a text key, falling back to the raw string.
 */
#include "social/WarGrade.h"

#include "shell/L.h"

void WarGrade::init() {
  using G = WarGrade;
  Bean::setBeanFieldData<G>(
      "war_grade", { Bean::field("grade", &G::grade), Bean::field("next_point", &G::next_point),
                     Bean::field("medal", &G::medal), Bean::field("next_grade", &G::next_grade),
                     Bean::field("reward_grade", &G::reward_grade), Bean::field("name", &G::name),
                     Bean::field("reward_rate", &G::reward_rate) });
}

std::string WarGrade::GetName() const {
  return L::get(name).value_or(name);
}
