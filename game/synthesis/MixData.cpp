/*
 * Keeps the recipes both as one list and grouped by tab; the two share the same objects, so
 * parsing through the list also fills the recipes that getMixList returns.
 */
#include "synthesis/MixData.h"

#include "cards/CardData.h"

MixData::List MixData::modelList;
std::map<int, MixData::List> MixData::modelDict;

void MixData::setModel(const List& list) {
  modelList = list;
  modelDict.clear();
  for (const auto& row : list)
    if (row) modelDict[row->tab].push_back(row);
  procMakeMixModel();
}

void MixData::procMakeMixModel() {
  for (const auto& row : modelList)
    if (row) row->procReqMix();
}

std::optional<MixData::List> MixData::getMixList(int tab) {
  // An unknown tab gives nullopt, a tab whose results are all filtered out an empty list.
  auto it = modelDict.find(tab);
  if (it == modelDict.end()) return std::nullopt;
  List out;
  for (const auto& row : it->second)
    if (CardData::get(row->result_card, true)) out.push_back(row);
  return out;
}

void MixData::reset() {
  modelList.clear();
  modelDict.clear();
}
