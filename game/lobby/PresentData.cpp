/*
 * Holds the timed presents in two tables keyed by id, one for the master rows and one for the
 * player's records. An id missing from the records table counts as a present with no claims made,
 * so the readers here give it its full offer.
 */
#include "lobby/PresentData.h"

#include "shell/ClientTime.h"

engine::OrderedMap<std::int32_t, std::shared_ptr<PresentModel>> PresentData::modelDict;
engine::OrderedMap<std::int32_t, std::shared_ptr<Present>> PresentData::dict;

void PresentData::setModel(const std::optional<std::vector<std::shared_ptr<PresentModel>>>& rows) {
  modelDict.clear();
  if (!rows) return;
  for (const auto& row : *rows) {
    if (!row) continue;
    row->procDetailData();
    modelDict.set(row->id, row);
  }
}

void PresentData::setList(const std::optional<std::vector<std::shared_ptr<Present>>>& rows,
                          bool isFirst) {
  // Rows add to or overwrite the stored records by id; the first batch drops the old ones before
  // that, even when no rows came.
  if (isFirst) dict.clear();
  if (!rows) return;
  for (const auto& row : *rows) setOne(row, false);
}

void PresentData::setOne(const std::shared_ptr<Present>& record, bool) {
  if (record) dict.set(record->id, record);
}

std::shared_ptr<Present> PresentData::getPresent(std::int32_t id) {
  const auto* row = dict.get(id);
  return row ? *row : nullptr;
}

std::shared_ptr<PresentModel> PresentData::getPresentModel(std::int32_t id) {
  const auto* row = modelDict.get(id);
  return row ? *row : nullptr;
}

std::vector<std::shared_ptr<PresentModel>> PresentData::getAvailablePresentList() {
  std::vector<std::shared_ptr<PresentModel>> out;
  for (const auto& [id, model] : modelDict) {
    // The start must lie in the past, and the end at least one second ahead.
    if (ClientTime::getRemainTime(model->start_at) >= 0) continue;
    if (ClientTime::getRemainTime(model->end_at) < 1) continue;
    const auto record = getPresent(id);
    if (record && record->remaining_count < 1) continue;
    if (model->id > kLastOfferedId) continue;
    out.push_back(model);
  }
  return out;
}

int PresentData::nextClaimIndex(const PresentModel& model) {
  const auto record = getPresent(model.id);
  // With a count of 5 and 3 claims left, the next claim pays index 2.
  return record ? model.count - record->remaining_count : 0;
}

void PresentData::reset() {
  modelDict.clear();
  dict.clear();
}
