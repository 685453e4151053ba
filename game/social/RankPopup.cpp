/*
 * Draws the rankings popup from lists that RankLogic stores and standings that the player record
 * holds. Enabling it installs a redraw hook and presses the opening tab; a tab press only sends a
 * request, and the hook calls Build once the answer is filed. Turning a page calls Build directly
 * on the stored list. Build reads the current tab and page, so both must be set before it runs.
 * Row objects are kept by their position on the page and reused across pages, tabs and both list
 * areas.
 */
#include "social/RankPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "social/Ladder.h"
#include "social/RankLogic.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kRankKey = "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE";
constexpr const char* kInfiniteRankKey = "ID_POPUP_RANK_MSG_INFINITE_MAIN_RANK_NOTICE";

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

std::string text(const char* key, std::vector<std::string> args) {
  return L::get(key, args).value_or(std::string());
}

std::string coloured(const std::string& value) {
  return "<color=#9E5E2A>" + value + "</color>";
}

// The tab numbers must match those in onClickTab, or a tab would draw a list other than the one it
// requested. The result is null for a tab outside 1 to 8; a list that is returned may still be
// unfilled.
const RankLogic::List* listOf(int tab) {
  switch (tab) {
    case 1:
      return &RankLogic::warWeekRankList;
    case 2:
      return &RankLogic::warRankList;
    case 3:
      return &RankLogic::towerRankList;
    case 4:
      return &RankLogic::infiniteRankList;
    case 5:
      return &RankLogic::infiniteWeekRankList;
    case 6:
      return &RankLogic::infiniteMonthRankList;
    case 7:
      return &RankLogic::normalStageRankList;
    case 8:
      return &RankLogic::hardStageRankList;
    default:
      return nullptr;
  }
}

// One standing: the rank text, or unranked its detail's no-rank text.
void standing(const engine::Handle<engine::Text>& rankText,
              const engine::Handle<engine::Text>& detailText, const char* key, std::int32_t rank,
              const char* noRank, const std::string& detail) {
  // A rank below 1 means unranked. The detail is an argument, so callers work it out even when it
  // is then dropped for the no-rank text.
  if (rank < 1) {
    engine::setText(rankText, "");
    engine::setText(detailText, text(noRank));
    return;
  }
  engine::setText(rankText, RankPopup::ownRank(key, rank));
  engine::setText(detailText, detail);
}

}  // namespace

void RankPopup::registerType() {
  engine::ComponentRegistry::add<RankPopup>("RankPopup")
      .field("btnSelectTab", &RankPopup::btnSelectTab)
      .field("objScrollMain", &RankPopup::objScrollMain)
      .field("trContent", &RankPopup::trContent)
      .field("scrollRectT", &RankPopup::scrollRectT)
      .field("objScrollInf", &RankPopup::objScrollInf)
      .field("trInfContent", &RankPopup::trInfContent)
      .field("infScrollRectT", &RankPopup::infScrollRectT)
      .field("btnPrev", &RankPopup::btnPrev)
      .field("btnNext", &RankPopup::btnNext)
      .child("textInfNotice", &RankPopup::textInfNotice, "textInfNotice")
      .child("textPrev", &RankPopup::textPrev, "btnPrev/textPrev")
      .child("textNext", &RankPopup::textNext, "btnNext/textNext")
      .child("textWarWeekRank", &RankPopup::textWarWeekRank, "own/textWarWeekRank")
      .child("textWarWeekDetail", &RankPopup::textWarWeekDetail, "own/textWarWeekDetail")
      .child("textWarRank", &RankPopup::textWarRank, "own/textWarRank")
      .child("textWarDetail", &RankPopup::textWarDetail, "own/textWarDetail")
      .child("textTowerRank", &RankPopup::textTowerRank, "own/textTowerRank")
      .child("textTowerDetail1", &RankPopup::textTowerDetail1, "own/textTowerDetail1")
      .child("textTowerDetail2", &RankPopup::textTowerDetail2, "own/textTowerDetail2")
      .child("textInfMainRank", &RankPopup::textInfMainRank, "own/textInfMainRank")
      .child("textInfMainDetail", &RankPopup::textInfMainDetail, "own/textInfMainDetail")
      .child("textInfWeekRank", &RankPopup::textInfWeekRank, "own/textInfWeekRank")
      .child("textInfWeekDetail", &RankPopup::textInfWeekDetail, "own/textInfWeekDetail")
      .child("textInfMonthRank", &RankPopup::textInfMonthRank, "own/textInfMonthRank")
      .child("textInfMonthDetail", &RankPopup::textInfMonthDetail, "own/textInfMonthDetail")
      .child("textNormalStageRank", &RankPopup::textNormalStageRank, "own/textNormalStageRank")
      .child("textNormalStageDetail", &RankPopup::textNormalStageDetail,
             "own/textNormalStageDetail")
      .child("textHardStageRank", &RankPopup::textHardStageRank, "own/textHardStageRank")
      .child("textHardStageDetail", &RankPopup::textHardStageDetail, "own/textHardStageDetail");
  engine::UiActions::add<RankPopup>("onClickTab", &RankPopup::onClickTab);
  engine::UiActions::add<RankPopup>("onClickPrev", &RankPopup::onClickPrev);
  engine::UiActions::add<RankPopup>("onClickNext", &RankPopup::onClickNext);
  engine::UiActions::add<RankPopup>("onClose", &RankPopup::onClose);
}

// Rank 999 is shown as the coloured number, rank 1000 as a plain "999+".
std::string RankPopup::ownRank(const char* key, std::int32_t rank) {
  return text(key, { rank >= 1000 ? std::string("999+") : coloured(std::to_string(rank)) });
}

void RankPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The hook outlives this call and is run by later answers, so it holds a handle and checks it
  // rather than keeping a bare pointer to the popup.
  RankLogic::onCallbackRankingPopup = [self = engine::Handle<RankPopup>(this)] {
    if (RankPopup* p = self.get()) p->Build();
  };
  const Popup* popup = basePopup.get();
  // The first popup argument picks the tab, which is how RankLogic passes rankOpenTab; without
  // data or a readable number, tab 1 opens.
  const int tab =
      popup && popup->getData() ? GameView::argInt(popup->getData()->data, 0).value_or(1) : 1;
  for (auto* t :
       { &textTowerRank, &textTowerDetail1, &textTowerDetail2, &textWarRank, &textWarDetail,
         &textNormalStageRank, &textNormalStageDetail, &textHardStageRank, &textHardStageDetail })
    engine::setText(*t, "");
  // Number 0 blanks the labels, and both page controls stay greyed until a list with rows is
  // drawn.
  setPageButton(btnPrev.get(), textPrev.get(), false, 0);
  setPageButton(btnNext.get(), textNext.get(), false, 0);
  page = 1;
  curTab = tab;
  // Opening goes through the tab press, so it also plays the click and sends the request; the rows
  // appear with the answer.
  onClickTab(tab);
}

void RankPopup::onDisable() {
  // Answers that arrive after this are still filed into their lists, but no redraw follows.
  RankLogic::onCallbackRankingPopup = nullptr;
}

void RankPopup::onClickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Set before the request because Build takes the tab from here when the answer arrives. Until
  // then the previous rows and selected mark stay on screen.
  curTab = tab;
  switch (tab) {
    case 1:
      RankLogic::requestWarWeekRank();
      break;
    case 2:
      RankLogic::requestWarRank();
      break;
    case 3:
      RankLogic::requestTowerRank();
      break;
    case 4:
      RankLogic::requesInfMainRank();
      break;
    case 5:
      RankLogic::requesInfWeekRank();
      break;
    case 6:
      RankLogic::requesInfMonthRank();
      break;
    case 7:
      RankLogic::requestStageRank(1);
      break;
    case 8:
      RankLogic::requestStageRank(2);
      break;
    default:
      break;
  }
  // Another leaderboard starts at its first page; a page number kept from a longer list could lie
  // past the end of this one.
  page = 1;
}

void RankPopup::onClickPrev() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The control is greyed and not pressable on the first page; a page
  // below 1 would draw nothing.
  if (page > 1) --page;
  Build();
}

void RankPopup::onClickNext() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // There is no upper check here: BuildSlot disables the control once the page reaches the list's
  // end. With 45 rows, page 3 ends at 60 and cannot be advanced.
  ++page;
  Build();
}

void RankPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void RankPopup::Build() {
  // Every mark is switched off first so that one at most is lit. Tab 1 is mark 0, and the range
  // check covers a layout with fewer marks than tabs.
  for (const auto& mark : btnSelectTab) engine::setActive(mark, false);
  if (curTab >= 1 && static_cast<std::size_t>(curTab) <= btnSelectTab.size())
    engine::setActive(btnSelectTab[static_cast<std::size_t>(curTab) - 1], true);
  BuildOwnRank();
  BuildSlot();
  // Ends the page load once everything is drawn. RankLogic does this itself for answers that never
  // reach Build.
  TextureLoader::loadComplete();
}

void RankPopup::BuildOwnRank() {
  const auto player = PlayerData::get();
  // Stands in while there is no player record, so the reads below need no null checks.
  const Player empty;
  const Player& p = player ? *player : empty;

  standing(textNormalStageRank, textNormalStageDetail, kRankKey, p.normal_stage_rank,
           "ID_POPUP_RANK_MSG_NO_RANK_NORMAL_STAGE_ALERT_MSG",
           coloured(RankSlot::stageText(1, p.normal_stage_ladder)));
  standing(textHardStageRank, textHardStageDetail, kRankKey, p.hard_stage_rank,
           "ID_POPUP_RANK_MSG_NO_RANK_HARD_STAGE_ALERT_MSG",
           coloured(RankSlot::stageText(2, p.hard_stage_ladder)));

  const std::int64_t u = Ladder::towerUpper(p.tower_ladder);
  const std::string lower = text("ID_COMMON_RANK_MSG_TOWER_RANK_DETAIL1",
                                 { coloured(std::to_string(Ladder::towerLower(p.tower_ladder))) });
  // The upper part of the tower ladder is put in front only when it is at least 1; otherwise the
  // lower part stands alone. Both share the first detail text, so the second is cleared.
  standing(textTowerRank, textTowerDetail1, kRankKey, p.tower_rank,
           "ID_POPUP_RANK_MSG_NO_RANK_TOWER_ALERT_MSG",
           u >= 1 ? text("ID_COMMON_RANK_MSG_TOWER_RANK_DETAIL3", { coloured(std::to_string(u)) }) +
                        " " + lower
                  : lower);
  engine::setText(textTowerDetail2, "");

  std::string season;
  if (p.war_rank >= 1) {
    // Dropping the lowest ten decimal digits leaves grade * 1000 + points. A ladder of
    // 50,420,000,000,000 gives 5042: grade 5 with 42 points. Values up to 999 carry no grade
    // digits and count as grade 1.
    const std::int64_t m = p.war_ladder / 10'000'000'000;
    const int grade = m > 999 ? static_cast<int>(m / 1000) : 1;
    const auto row = WarData::getWarGradeModel(grade);
    const std::string name = row ? row->GetName() : std::string();
    // The highest grade shows its name alone, without progress.
    if (WarData::isMaxGrade(grade)) {
      season = name;
    } else {
      const int prev = WarData::getPrevExp(grade);
      const int next = WarData::getNextExp(grade);
      // Progress is counted from the grade's own start: 42 points between bounds 30 and 60 read
      // "12/30".
      season = name + " <color=#9E5E2A>" + std::to_string(m % 1000 - prev) + "/" +
               std::to_string(next - prev) + "</color>";
    }
  }
  standing(textWarRank, textWarDetail, kRankKey, p.war_rank,
           "ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG", season);

  // The infinite dungeon standing comes through a hook that may be unset or return nothing; a
  // default Standing is then shown.
  const auto inf =
      RankSlot::hooks.infiniteStanding ? RankSlot::hooks.infiniteStanding() : std::nullopt;
  const RankSlot::Standing own = inf.value_or(RankSlot::Standing {});
  standing(textInfMainRank, textInfMainDetail, kInfiniteRankKey, own.rank,
           "ID_POPUP_RANK_MSG_INF_MAIN_RANK_NO_NO_RANK", coloured(RankSlot::floorText(own.ladder)));

  const auto points = [](std::int64_t ladder) {
    return "<color=#9E5E2A>" + RankSlot::commas(Ladder::infiniteGuildPoints(ladder)) + "</color>P";
  };
  standing(textInfWeekRank, textInfWeekDetail, kInfiniteRankKey, p.infinite_week_rank,
           "ID_POPUP_RANK_MSG_INF_WEEK_RANK_NO_NO_RANK", points(p.infinite_week_ladder));
  standing(textInfMonthRank, textInfMonthDetail, kInfiniteRankKey, p.infinite_month_rank,
           "ID_POPUP_RANK_MSG_INF_WEEK_RANK_NO_NO_RANK", points(p.infinite_month_ladder));

  // The weekly PvP rank is never shortened, and unranked its no-rank text
  // stands in the rank text.
  if (p.war_week_rank < 1) {
    engine::setText(textWarWeekRank, text("ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG"));
    engine::setText(textWarWeekDetail, "");
  } else {
    engine::setText(textWarWeekRank, text(kRankKey, { coloured(std::to_string(p.war_week_rank)) }));
    engine::setText(textWarWeekDetail, coloured(std::to_string(p.war_week_honor)) + "P");
  }
}

// Takes the rows of the last draw off the screen without destroying them. They are hidden, moved
// out of the list area to the popup and cleared, while their handles stay in the map for BuildSlot
// to reuse in either area.
void RankPopup::initListSlot() {
  for (auto& [k, row] : curListItem)
    if (RankSlot* r = row.get()) {
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->Clear();
    }
  listCount = 0;
}

void RankPopup::setPageButton(engine::Button* button, engine::Text* label, bool active,
                              int number) {
  // The label is set before the button check, so it changes even when the button is missing. A
  // number of 0 or less blanks it.
  if (label) label->setText(number > 0 ? text(kRankKey, { std::to_string(number) }) : "");
  if (!button) return;
  button->setInteractable(active);
  // Every graphic below the button is greyed with it, not just its background; a null material
  // takes the grey off again.
  for (engine::Graphic* g : button->object()->getComponentsInChildren<engine::Graphic>(true))
    g->setMaterial(active ? nullptr : ImageLoader::grayMaterial);
}

// Clears the old rows before anything can return early, so a tab without a list shows no rows of
// the previous one. Then come the list area, the notice, the page controls and at last the rows of
// the current page.
void RankPopup::BuildSlot() {
  initListSlot();
  const bool guild = curTab == 5 || curTab == 6;
  engine::setActive(objScrollMain, !guild);
  engine::setActive(objScrollInf, guild);
  std::string notice;
  const auto player = PlayerData::get();
  // A key shorter than its date form leaves the notice empty.
  if (curTab == 5 && player && player->infinite_week_key.size() >= 8) {
    // The key is cut by position: "20240305" gives "2024", "03" and "05". The length check above
    // matters because substr throws when it starts past the end.
    const std::string& k = player->infinite_week_key;
    notice = text("ID_POPUP_RANK_MSG_INFINITE_RANK_WEEK_NAME_NOTICE",
                  { k.substr(0, 4), k.substr(4, 2), k.substr(6, 2) });
  } else if (curTab == 6 && player && player->infinite_month_key.size() >= 6) {
    const std::string& k = player->infinite_month_key;
    notice = text("ID_POPUP_RANK_MSG_INFINITE_RANK_MONTH_NAME_NOTICE",
                  { k.substr(0, 4), k.substr(4, 2) });
  }
  engine::setText(textInfNotice, notice);
  const RankLogic::List* list = listOf(curTab);
  // Three cases draw no rows: a tab without a list, a list not yet answered, and an answered list
  // that is empty.
  if (!list || !*list || (*list)->empty()) return;
  const auto& rows = **list;
  const int n = static_cast<int>(rows.size());
  // The page covers indexes end - 20 up to end - 1: page 2 has end 40 and shows indexes 20 to 39.
  // The previous label then reads 21, the page's first place, and the next label 40.
  const int end = page * kPageRows;
  setPageButton(btnPrev.get(), textPrev.get(), end - kPageRows > 0, end - kPageRows + 1);
  // The next label names the page's last place even past the list's end.
  setPageButton(btnNext.get(), textNext.get(), end < n, end);
  engine::Object* content = guild ? trInfContent.get() : trContent.get();
  if (!content) return;
  // The second bound shortens the last page: 45 rows on page 3 fill indexes 40 to 44, which take
  // row objects 1 to 5.
  for (int k = end - kPageRows; k < end && k < n; ++k) {
    // Indexes are negative only for a page below 1.
    if (k < 0) continue;
    const int number = k - (end - kPageRows) + 1;
    // Looking up a new number adds an empty handle, so a first use and a row object that has since
    // gone both lead to making a copy.
    RankSlot* row = curListItem[number].get();
    if (!row) {
      engine::Object* made = PrefabLoader::getPrefabUi(kRowTemplate, content, -1);
      row = made ? made->getComponent<RankSlot>() : nullptr;
      if (!row) {
        Log::e("ranking: no row template \"rank_slot\"");
        // Without a usable template the later rows would fail too, so drawing stops and the
        // content is sized for the rows already placed.
        break;
      }
      curListItem[number] = row;
    }
    row->Build(rows[static_cast<std::size_t>(k)], curTab);
    engine::Object* o = row->object();
    o->setParent(content, false);
    // Reused rows return to the area one by one; moving each to the end keeps the sibling order
    // equal to the rank order.
    o->setAsLastSibling();
    o->setLocalScale({ 1, 1, 1 });
    const engine::Vec3 at = o->localPosition();
    o->setLocalPosition({ at.x, at.y, 0 });
    o->setActive(true);
    ++listCount;
  }
  // The height follows the rows actually placed: 20 rows give 2100, 5 rows give 525.
  content->setSizeDelta({ content->sizeDelta().x, kRowHeight * static_cast<float>(listCount) });
  // The layout is rebuilt at the new height before the scroll position is set, because that
  // position is a fraction of the content's size.
  engine::LayoutPass::forceRebuild(*content);
  if (engine::ScrollRect* s = (guild ? infScrollRectT : scrollRectT).get())
    s->setVerticalNormalizedPosition(1);
}
