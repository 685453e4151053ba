/*
 * Keeps the loaded notices and tips in static storage shared by the shell. The startup hooks wire
 * one setter to each table, and a setter replaces the stored contents whenever a list is
 * delivered; the readers sort or filter a copy and leave the store as it is. A slot's tap reaches
 * the open popup through callbackViewNotice, so neither needs a pointer to the other.
 */
#include "shell/NoticeData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"

engine::OrderedMap<std::int32_t, NoticeData::NoticePtr> NoticeData::noticeDic;
NoticeData::NoticePtr NoticeData::lastNotice;
std::function<void(const NoticeData::NoticePtr& notice)> NoticeData::callbackViewNotice;
std::optional<std::vector<std::shared_ptr<TipModel>>> NoticeData::tipList;

void NoticeData::installStartupHooks() {
  GameData::addRegistration("notice", [] { NoticeModel::init(); });
  TableDispatch::addSetter<NoticeModel>(
      "notice", "noticeModel_list", [](const std::vector<NoticePtr>& list) { initNotice(list); });
  TableDispatch::addSetter<TipModel>(
      "tip", "tipModel_list",
      [](const std::vector<std::shared_ptr<TipModel>>& list) { setTipList(list); });
}

void NoticeData::initNotice(const std::optional<std::vector<NoticePtr>>& list) {
  noticeDic.clear();
  if (!list) return;
  // A running greatest order of 0 reads as "none yet": while it is 0 each
  // notice takes the place; after that only a greater order does (the
  // first of equals stays).
  int greatest = 0;
  for (const NoticePtr& notice : *list) {
    if (!notice) continue;
    noticeDic.set(notice->id, notice);
    // Orders 5, 9, 9 leave the second notice in lastNotice: 5 is taken while greatest is 0, 9
    // beats 5, and the equal 9 does not.
    if (greatest == 0 || notice->order > greatest) {
      lastNotice = notice;
      greatest = notice->order;
    }
  }
}

std::vector<NoticeData::NoticePtr> NoticeData::getNoticeList() {
  std::vector<NoticePtr> out = noticeDic.values();
  // Notices of equal order keep the map's sequence. Both sides can be dereferenced because
  // initNotice skips null rows.
  std::stable_sort(out.begin(), out.end(),
                   [](const NoticePtr& a, const NoticePtr& b) { return a->order > b->order; });
  return out;
}

void NoticeData::callViewNotice(const NoticePtr& notice) {
  if (callbackViewNotice) callbackViewNotice(notice);
}

void NoticeData::setTipList(const std::optional<std::vector<std::shared_ptr<TipModel>>>& list) {
  tipList = list ? *list : std::vector<std::shared_ptr<TipModel>> {};
}

std::shared_ptr<TipModel> NoticeData::getTipOne() {
  if (!tipList || tipList->empty()) return nullptr;
  const std::int32_t level = PlayerData::player ? PlayerData::player->level : 1;
  std::vector<std::shared_ptr<TipModel>> candidates;
  for (const auto& tip : *tipList)
    if (tip && tip->level <= level) candidates.push_back(tip);
  if (candidates.empty()) return nullptr;
  // The pick indexes candidates directly, so this relies on range leaving out its upper bound.
  const int pick = engine::Random::current().range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(pick)];
}

void NoticeData::reset() {
  noticeDic.clear();
  lastNotice.reset();
  callbackViewNotice = nullptr;
  tipList.reset();
}
