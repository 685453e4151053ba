/*
 * Registers the Bean fields of four record types and derives what the rows keep as text: map
 * coordinates, localised names and digits per stage. A Section packs one stage into each character
 * of stage_reward and view_new, and questText::digitAt reads them by position. region_x and
 * region_y are not among the registered fields, so they stay 0 until makeRegion runs, which must
 * be after map_info is filled.
 */
#include "campaign/SectionModel.h"

#include <charconv>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "engine/core/Console.h"

void SectionModel::init() {
  Bean::setBeanFieldData<SectionModel>(
      "sectionModel",
      { Bean::field("id", &SectionModel::id), Bean::field("type", &SectionModel::type),
        Bean::field("name", &SectionModel::name), Bean::field("desc", &SectionModel::desc),
        Bean::field("image", &SectionModel::image),
        Bean::field("map_info", &SectionModel::map_info),
        Bean::field("map_id", &SectionModel::map_id), Bean::field("map_x", &SectionModel::map_x),
        Bean::field("map_y", &SectionModel::map_y), Bean::field("idx", &SectionModel::idx),
        Bean::field("puzzle_id", &SectionModel::puzzle_id),
        Bean::field("req_section", &SectionModel::req_section) });
}

// "120 -45" gives 120 and -45, and a third number is ignored. Each part is judged alone: "12a 7"
// gives 0 and 7. Two blanks in a row make the second part empty, so "5  9" gives 5 and 0.
void SectionModel::makeRegion() {
  std::string_view text = map_info;
  std::int32_t values[2] { 0, 0 };
  bool bad = false;
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = text.find(' ');
    std::string_view part = text.substr(0, at);
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer must be checked to reject "12a".
    if (part.empty() || ec != std::errc() || p != part.data() + part.size())
      bad = true;
    else
      values[i] = v;
    // Once no blank is left the text becomes empty, so a missing second number is caught as an
    // empty part in the next pass.
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  }
  // An empty map_info yields 0 and 0 without a warning.
  if (bad && !map_info.empty())
    engine::Console::warning("chapter " + std::to_string(id) +
                             " map_info not two integers: " + map_info);
  region_x = values[0];
  region_y = values[1];
}

std::string SectionModel::GetName() const {
  return questText::localised(name);
}
std::string SectionModel::GetDesc() const {
  return questText::localised(desc);
}

void Section::init() {
  Bean::setBeanFieldData<Section>("section", { Bean::field("section_id", &Section::section_id),
                                               Bean::field("stage_reward", &Section::stage_reward),
                                               Bean::field("is_new", &Section::is_new),
                                               Bean::field("view_new", &Section::view_new) });
}

std::shared_ptr<SectionModel> Section::model() const {
  return MapData::getSectionModel(section_id);
}

// Adds up the digits of all stages: a stage_reward of "1021" gives 4, and an empty text gives 0.
std::int32_t Section::getClearTotal() const {
  std::int32_t total = 0;
  for (std::size_t i = 0; i < stage_reward.size(); ++i)
    total += questText::digitAt(stage_reward, static_cast<long long>(i));
  return total;
}

std::int32_t Section::getSatgeInfo(int idx) const {
  return questText::digitAt(stage_reward, idx);
}

// Takes the same position as getSatgeInfo but reads view_new, so the stage with idx 3 is at
// position 2.
std::int32_t Section::getViewInfo(int idx) const {
  return questText::digitAt(view_new, idx);
}

void StoryModel::init() {
  Bean::setBeanFieldData<StoryModel>(
      "storyModel", { Bean::field("id", &StoryModel::id), Bean::field("idx", &StoryModel::idx),
                      Bean::field("data", &StoryModel::data) });
}

void MapModel::init() {
  Bean::setBeanFieldData<MapModel>(
      "mapModel",
      { Bean::field("id", &MapModel::id), Bean::field("section_id", &MapModel::section_id),
        Bean::field("idx", &MapModel::idx), Bean::field("type", &MapModel::type),
        Bean::field("name", &MapModel::name), Bean::field("desc", &MapModel::desc),
        Bean::field("x", &MapModel::x), Bean::field("y", &MapModel::y) });
}
