/*
 * Registers the field names of the relation rows with Bean and prepares a relation step for
 * display. Preparation starts at procReqData, which builds the effect texts and then turns the
 * requirement string into a gift list and a count per gift. Both halves read RelationData, so its
 * gift and relation tables must be complete first.
 */
#include "growth/RelationModel.h"

#include "engine/io/Numbers.h"
#include "growth/RelationData.h"
#include "shell/L.h"
#include "shell/Log.h"

// Only delivered fields are listed; the members that procReqData fills are computed and have no
// entry here.
void RelationModel::init() {
  Bean::setBeanFieldData<RelationModel>(
      "relationModel",
      { Bean::field("type", &RelationModel::type), Bean::field("level", &RelationModel::level),
        Bean::field("buf_id", &RelationModel::buf_id),
        Bean::field("req_data", &RelationModel::req_data),
        Bean::field("effect_str", &RelationModel::effect_str),
        Bean::field("inc_atk", &RelationModel::inc_atk),
        Bean::field("inc_def", &RelationModel::inc_def),
        Bean::field("inc_hp", &RelationModel::inc_hp), Bean::field("gift", &RelationModel::gift),
        Bean::field("gift_name", &RelationModel::gift_name) });
}

void RelationModel::procReqData() {
  // Comes before the early return so that a step asking for no gifts still gets its texts. For
  // such a step reqGiftList keeps no value, which is different from an empty list.
  procEffectStr();
  if (req_data.empty()) return;
  reqGiftList.emplace();
  reqGiftCountDict.clear();
  std::string_view rest(req_data);
  while (true) {
    const std::size_t comma = rest.find(',');
    // On the last piece comma is npos, and substr then takes everything that is left.
    const std::string_view piece = rest.substr(0, comma);
    const std::size_t star = piece.find('*');
    const auto id = star == std::string_view::npos
                        ? std::nullopt
                        : engine::numbers::parseInt(piece.substr(0, star));
    // Evaluated only when the id parsed, which implies a star was found; with star at npos, star +
    // 1 would wrap to 0 and read the whole piece as a count.
    const auto count = id ? engine::numbers::parseInt(piece.substr(star + 1)) : std::nullopt;
    if (id && count) {
      // An id without a master row puts a null pointer in the list, so readers must check the
      // entries. In "7*4,12,9*1" the piece 12 is logged and gifts 7 and 9 are kept.
      reqGiftList->push_back(RelationData::getGift(*id));
      reqGiftCountDict.set(*id, *count);
    } else {
      Log::e("RelationModel: req_data piece \"" + std::string(piece) + "\" is not id*count", type,
             level);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

void RelationModel::procEffectStr() {
  static constexpr const char* kNames[] = { "ID_PAGE_RELATION_MSG_RELATION_STAT_NAME_ATK",
                                            "ID_PAGE_RELATION_MSG_RELATION_STAT_NAME_DEF",
                                            "ID_PAGE_RELATION_MSG_RELATION_STAT_NAME_HP" };
  std::vector<std::string> marked, plain;
  const std::int32_t inc[] = { inc_atk, inc_def, inc_hp };
  for (int i = 0; i < 3; ++i) {
    // Stats that are not raised take no slot, so the texts close up: attack 5, defence 0 and HP 20
    // give attack in effectStr1 and HP in effectStr2.
    if (inc[i] <= 0) continue;
    const std::string name = L::get(kNames[i]).value_or(std::string());
    marked.push_back(name + "<color=#b61717>+" + std::to_string(inc[i]) + "</color>");
    plain.push_back(name + "+" + std::to_string(inc[i]));
  }
  // Only the marked texts get this fallback; plain stays empty, so the effectNextStr members are
  // not assigned for such a step.
  if (marked.empty()) {
    // A step without stats shows what the type's final step raises, at 0.
    if (std::shared_ptr<RelationModel> last = RelationData::getRelationModelLast(type)) {
      const std::int32_t lastInc[] = { last->inc_atk, last->inc_def, last->inc_hp };
      for (int i = 0; i < 3; ++i)
        if (lastInc[i] > 0)
          marked.push_back(L::get(kNames[i]).value_or(std::string()) + "<color=#b61717>+0</color>");
    }
  }
  // There are two slots, so when all three stats rise the HP text is not shown.
  if (marked.size() > 0) effectStr1 = marked[0];
  if (marked.size() > 1) effectStr2 = marked[1];
  if (plain.size() > 0) effectNextStr1 = plain[0];
  if (plain.size() > 1) effectNextStr2 = plain[1];
}

std::int32_t RelationModel::getReqCount(std::int32_t giftId) const {
  const std::int32_t* count = reqGiftCountDict.get(giftId);
  return count ? *count : 0;
}

void RelationLevelModelNew::init() {
  // The registered name differs from the class name, so renaming one does not carry over to the
  // other.
  Bean::setBeanFieldData<RelationLevelModelNew>(
      "relationLevelNumModelNew", { Bean::field("level", &RelationLevelModelNew::level),
                                    Bean::field("grade", &RelationLevelModelNew::grade),
                                    Bean::field("exp", &RelationLevelModelNew::exp),
                                    Bean::field("inc_rate", &RelationLevelModelNew::inc_rate) });
}

void EpisodeModel::init() {
  Bean::setBeanFieldData<EpisodeModel>(
      "episodeModel",
      { Bean::field("id", &EpisodeModel::id), Bean::field("card_id", &EpisodeModel::card_id),
        Bean::field("name", &EpisodeModel::name),
        Bean::field("req_level", &EpisodeModel::req_level),
        Bean::field("use_point", &EpisodeModel::use_point),
        Bean::field("disable", &EpisodeModel::disable),
        Bean::field("image", &EpisodeModel::image) });
}
