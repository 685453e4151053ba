/*
 * Holds the synthesis recipes and the stored point records in static maps and passes results on to
 * the callbacks that are set. Recipes and records are separate and meet only through the recipe
 * id, so either may be loaded first.
 */
#include "synthesis/SynthesisData.h"

SynthesisData::ModelList SynthesisData::synthesisModelList;
std::map<int, SynthesisData::ModelList> SynthesisData::synthesisListDict;
std::map<int, SynthesisData::ModelPtr> SynthesisData::synthesisDict;
std::map<int, SynthesisData::RecordPtr> SynthesisData::synthesisBeanDict;
SynthesisData::ResultCallback SynthesisData::synthesisResultCallback;
std::function<void()> SynthesisData::synthesisResultCallbackToPage;
std::function<void()> SynthesisData::synthesisFailedCallback;

// Null rows are left out of the lookups but stay in synthesisModelList. Rows of a tab keep their
// list order. If an id repeats, the last row wins in synthesisDict, while the tab list keeps both.
void SynthesisData::setModel(const ModelList& list) {
  synthesisModelList = list;
  synthesisListDict.clear();
  synthesisDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    synthesisListDict[row->tab].push_back(row);
    synthesisDict[row->id] = row;
  }
}

// With isFirst false the records are merged: a known id is replaced and the others stay.
void SynthesisData::setList(const std::vector<RecordPtr>& list, bool isFirst) {
  if (isFirst) synthesisBeanDict.clear();
  for (const auto& record : list) setOne(record);
}

void SynthesisData::setOne(const RecordPtr& record) {
  if (record) synthesisBeanDict[record->synthesis_id] = record;
}

SynthesisData::RecordPtr SynthesisData::getSynthesis(int id) {
  auto it = synthesisBeanDict.find(id);
  return it == synthesisBeanDict.end() ? nullptr : it->second;
}

SynthesisData::ModelPtr SynthesisData::getModel(int id) {
  auto it = synthesisDict.find(id);
  return it == synthesisDict.end() ? nullptr : it->second;
}

// Uses find rather than operator[], so asking for an unknown tab adds no entry.
SynthesisData::ModelList SynthesisData::getSynthesisList(int tab) {
  auto it = synthesisListDict.find(tab);
  return it == synthesisListDict.end() ? ModelList {} : it->second;
}

int SynthesisData::storedPoint(int id) {
  auto record = getSynthesis(id);
  return record ? record->point : 0;
}

void SynthesisData::callCompleteSynthesis(const RecordPtr& record,
                                          const std::vector<std::shared_ptr<Card>>& results) {
  // A copy: the subscriber may clear or replace itself while it runs.
  if (auto cb = synthesisResultCallback) cb(record, results);
}

void SynthesisData::callSynthesisResultCallbackToPage() {
  if (auto cb = synthesisResultCallbackToPage) cb();
}

void SynthesisData::callSynthesisFailed() {
  if (auto cb = synthesisFailedCallback) cb();
}

// The callbacks go too, so the page hears of results again only after its next onEnable.
void SynthesisData::reset() {
  synthesisModelList.clear();
  synthesisListDict.clear();
  synthesisDict.clear();
  synthesisBeanDict.clear();
  synthesisResultCallback = nullptr;
  synthesisResultCallbackToPage = nullptr;
  synthesisFailedCallback = nullptr;
}
