/*
 * Shows one of two mail lists, chosen by curTab, with the silver amount, the tab badges and an
 * action button that follows the tab. Enabling the page or clicking a tab sends a request and
 * draws at once from what MailData already holds; while the page is enabled, the MailData and
 * PlayerData callbacks run Build again. Rows are pooled by place in curPostListItem and moved
 * between the scroll content and the page object instead of being destroyed.
 */
#include "lobby/Page_Post.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/MailData.h"
#include "lobby/MailLogic.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kScrollContent = "스크롤/마스크/내용";

// Adding and removing both take their delegate from here, so the removal names the same page and
// method as the subscription.
engine::Delegate<void()> buildDelegate(Page_Post* page) {
  return engine::Delegate<void()>::bind(page, &Page_Post::Build);
}

SilverPanel* silverPanelOf(const engine::ObjectHandle& o) {
  engine::Object* obj = o.get();
  return obj ? obj->getComponent<SilverPanel>() : nullptr;
}

void showBadge(const engine::ObjectHandle& badge, int count) {
  engine::Object* o = badge.get();
  if (!o) return;
  o->setActive(true);
  if (engine::Object* label = o->findChild("text"))
    if (auto* t = label->getComponent<engine::Text>()) t->setText(std::to_string(count));
}

}  // namespace

void Page_Post::registerType() {
  engine::ComponentRegistry::add<Page_Post>("Page_Post")
      .field("btnSelectTab", &Page_Post::btnSelectTab)
      .field("remainCount", &Page_Post::remainCount)
      .field("objSilverPanel", &Page_Post::objSilverPanel)
      .field("textCurCount", &Page_Post::textCurCount)
      .field("textGetAll", &Page_Post::textGetAll)
      .expect(kScrollContent);
  engine::UiActions::add<Page_Post>("onClickTab", &Page_Post::onClickTab);
  engine::UiActions::add<Page_Post>("onCLickBtnG", &Page_Post::onCLickBtnG);
  engine::UiActions::add<Page_Post>("onBack", &Page_Post::onBack);
}

// Reopening starts on tab 1 whatever was open before. The lookup and the template load run on the
// first enable only and must precede Build, whose rows need scrollContent and listitem.
void Page_Post::onEnable() {
  curTab = 1;
  MailLogic::reqMailListNormal();
  if (m_first) {
    scrollContent = object()->tryFind(kScrollContent);
    listitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kRowTemplate, engine::AssetKind::Template));
    // Read before the first rows are built and put back at the end of each enable, so a reopened
    // page does not keep its old scroll offset.
    if (engine::Object* content = scrollContent.get()) posPuzzle = content->localPosition();
    m_first = false;
  }
  initTab();
  Build();
  // The flag pairs with onDisable, so a repeated onEnable does not add the callbacks twice.
  if (!m_subscribed) {
    PlayerData::onCallBack.add(buildDelegate(this));
    MailData::onMailUpdater.add(buildDelegate(this));
    m_subscribed = true;
  }
  if (engine::Object* content = scrollContent.get()) content->setLocalPosition(posPuzzle);
}

void Page_Post::onDisable() {
  if (m_subscribed) {
    PlayerData::onCallBack.remove(buildDelegate(this));
    MailData::onMailUpdater.remove(buildDelegate(this));
    m_subscribed = false;
  }
  if (SilverPanel* panel = silverPanelOf(objSilverPanel)) panel->OnEnd();
}

void Page_Post::Build() {
  if (auto player = PlayerData::get())
    if (SilverPanel* panel = silverPanelOf(objSilverPanel)) panel->Build(player->silver, true);
  procTab();
  BuildList();
  TextureLoader::loadComplete();
}

void Page_Post::onClickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  TextureLoader::startLoading(0);
  if (tab == 2)
    MailLogic::reqMailListReward();
  else
    MailLogic::reqMailListNormal();
  // Set before the redraw, as procTab and BuildList both read it. loadComplete is not called here;
  // it comes with the next Build.
  curTab = tab;
  procTab();
  BuildList();
}

void Page_Post::onCLickBtnG() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curTab == 1)
    GameView::loadPopupSimple("mail_write", std::nullopt);
  else
    MailLogic::doGetRewardAll();
}

void Page_Post::onBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}

void Page_Post::initTab() {
  for (const auto& tab : btnSelectTab) engine::setActive(tab, false);
  for (const auto& badge : remainCount) engine::setActive(badge, false);
}

void Page_Post::procTab() {
  // Everything is switched off first, so a count of 0 needs no branch: its badge just stays
  // hidden.
  initTab();
  // Tabs count from 1 and the vector from 0: tab 2 lights btnSelectTab[1], and a number outside
  // the range lights nothing.
  if (curTab >= 1 && curTab <= static_cast<int>(btnSelectTab.size()))
    engine::setActive(btnSelectTab[static_cast<std::size_t>(curTab - 1)], true);
  if (MailData::remainNormal > 0 && !remainCount.empty())
    showBadge(remainCount[0], MailData::remainNormal);
  if (MailData::remainReward > 0 && remainCount.size() > 1)
    showBadge(remainCount[1], MailData::remainReward);
  const char* key =
      curTab == 1 ? "ID_COMMON_CONST_MSG_POST_BTN_NAME1" : "ID_COMMON_CONST_MSG_POST_BTN_NAME2";
  engine::setText(textGetAll, L::get(key).value_or(key));
}

void Page_Post::BuildList() {
  for (auto& [place, row] : curPostListItem)
    if (PostListItem* r = row.get()) {
      // Kept hidden under the page for the next build.
      r->object()->setActive(false);
      r->object()->setParent(object(), false);
      r->Clear();
    }
  const bool normal = curTab == 1;
  const MailData::MailList list =
      normal ? MailData::getNormalMailList() : MailData::getRewardMailList();
  engine::setText(textCurCount,
                  std::to_string(normal ? MailData::totalNormal : MailData::totalReward));
  if (list.empty()) return;
  postCount = 0;
  int place = 1;
  for (const auto& mail : list) {
    // A new place gets an empty handle from operator[]; a handle that yields no row has one made
    // and stored below.
    PostListItem* row = curPostListItem[place].get();
    if (!row) {
      row = questui::makeRow<PostListItem>(nullptr, listitem, scrollContent.get());
      if (!row) break;
      curPostListItem[place] = row;
    }
    row->Clear();
    row->object()->setParent(scrollContent.get(), false);
    // Reused rows come back from under the page, so each is put last in turn to keep the list's
    // order.
    row->object()->setAsLastSibling();
    row->object()->setActive(true);
    row->Build(mail);
    ++postCount;
    ++place;
  }
  // Three rows give 3 * 108 + 500 = 824.
  if (engine::Object* content = scrollContent.get())
    content->setHeight(static_cast<float>(postCount) * kRowHeight + kContentExtra);
}
