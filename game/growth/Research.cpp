/*
 * Registers the field names of the research records with Bean and gives a master row its small
 * queries: the following level, display texts and whether its value is a percentage. The step to
 * the next level goes through the tables in ResearchData, so it works only once setModel has
 * filled them.
 */
#include "growth/Research.h"

#include "growth/ResearchData.h"
#include "shell/L.h"

void Research::init() {
  Bean::setBeanFieldData<Research>("research", { Bean::field("research_id", &Research::research_id),
                                                 Bean::field("level", &Research::level) });
}

void ResearchModel::init() {
  Bean::setBeanFieldData<ResearchModel>(
      "researchModel",
      { Bean::field("id", &ResearchModel::id), Bean::field("level", &ResearchModel::level),
        Bean::field("type", &ResearchModel::type), Bean::field("name", &ResearchModel::name),
        Bean::field("effect_name", &ResearchModel::effect_name),
        Bean::field("desc", &ResearchModel::desc),
        Bean::field("next_cost", &ResearchModel::next_cost),
        Bean::field("effect", &ResearchModel::effect),
        Bean::field("req_level", &ResearchModel::req_level),
        Bean::field("buf_type", &ResearchModel::buf_type),
        Bean::field("value1", &ResearchModel::value1),
        Bean::field("value2", &ResearchModel::value2) });
}

std::shared_ptr<ResearchModel> ResearchModel::getNextModel() const {
  // With a maximum of 10, level 9 leads to row 10 and level 10 to null. An unknown id, or a gap in
  // the levels, gives null too.
  const std::int32_t* max = ResearchData::researchMaxLevelDict.get(id);
  if (!max || level >= *max) return nullptr;
  return ResearchData::getResearchModel(id, level + 1);
}

std::string ResearchModel::GetName() const {
  // The name is used as a text key; if no text is found, the key itself is shown.
  return L::get(name).value_or(name);
}

std::string ResearchModel::GetEffectName() const {
  return L::get(effect_name).value_or(effect_name);
}

bool ResearchModel::chkPercentage() const {
  if (buf_type == 101 || buf_type == 103 || buf_type == 104 || buf_type == 110) return false;
  // Types outside the exceptions count as percentages, so a newly added type does by default: 117
  // and 133 give true, 118 and 132 false.
  return buf_type < 118 || buf_type > 132;
}

void ResearchLevelModel::init() {
  Bean::setBeanFieldData<ResearchLevelModel>(
      "researchLevelModel", { Bean::field("research_id", &ResearchLevelModel::research_id),
                              Bean::field("level", &ResearchLevelModel::level),
                              Bean::field("next_cost", &ResearchLevelModel::next_cost),
                              Bean::field("effect", &ResearchLevelModel::effect),
                              Bean::field("req_level", &ResearchLevelModel::req_level) });
}
