// The home page's lobby character and buff bar, and its side widgets:
// presents row, rank and card-get read-out, icon drawer, quiz link and the
// community plug-in.

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/io/UrlEscape.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HandleOps.h"
#include "growth/LordData.h"
#include "growth/PlayerLord.h"
#include "growth/PlayerLordData.h"
#include "growth/ScriptModel.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/EventMain.h"
#include "lobby/Page_Main.h"
#include "lobby/PresentData.h"
#include "protocol/DataDic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "lobby/CharPoint.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

void click() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

engine::SkeletonComponent* skeletonOf(const engine::ObjectHandle& o) {
  engine::Object* obj = o.get();
  return obj ? obj->getComponent<engine::SkeletonComponent>() : nullptr;
}

std::string rankNumber(const std::string& x) {
  return L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { x }).value_or(std::string());
}

// The title and rank, or the no-rank text alone.
std::string rankLine(const char* titleKey, const char* noRankKey, int r) {
  // The rank number is capped for display: 999 is printed as it is, 1000 becomes 999+. Anything
  // below 1 means no rank and drops the title.
  if (r > 999) return text(titleKey) + " " + rankNumber("999+");
  if (r < 1) return text(noRankKey);
  return text(titleKey) + " " + rankNumber(std::to_string(r));
}

bool sameInAnyField(const Page_Main::CardNews& a, const Page_Main::CardNews& b) {
  return a.idx == b.idx || a.name == b.name || a.msg == b.msg || a.type == b.type ||
         a.player_id == b.player_id;
}

}  // namespace

// --- Lobby character and buff bar ---

void Page_Main::setCardList() {
  curCardIdx = 0;
  viewCardList = CardData::getMainRelationCard();
  if (auto current = PlayerData::get()) player = current;
  if (viewCardList.size() >= 2 && player && player->main >= 1) {
    // The list size serves as a mark for "main card not in the list". It is not a valid index:
    // refreshBufMain clears the bar for it, and the arrows bring it back into range.
    curCardIdx = static_cast<int>(viewCardList.size());
    for (std::size_t i = 0; i < viewCardList.size(); ++i)
      if (viewCardList[i] && viewCardList[i]->card_id == player->main) {
        curCardIdx = static_cast<int>(i);
        break;
      }
  }
  engine::Object* parent = trPointList.get();
  // The marker pool only grows and is reused on later calls. With 5 markers and 3 cards the last
  // two are hidden below. A failed instantiate has to break out, since the size would never reach
  // the target and the loop would not end.
  while (parent && charPointTemplate && objPointList.size() < viewCardList.size()) {
    engine::Object* marker = charPointTemplate->instantiate(parent);
    if (!marker) break;
    objPointList.push_back(marker);
  }
  for (std::size_t i = 0; i < objPointList.size(); ++i) {
    engine::Object* marker = objPointList[i].get();
    if (!marker) continue;
    marker->setParent(parent, false);
    if (auto* point = marker->getComponent<CharPoint>()) point->Build(0);
    // Markers beyond the current cards stay hidden.
    marker->setActive(i < viewCardList.size());
  }
  engine::setActive(objOverChar, false);
}

void Page_Main::BuildCharSlot() {
  const bool arrows = viewCardList.size() >= 2;
  engine::setActive(btnLeft, arrows);
  engine::setActive(btnRight, arrows);
}

void Page_Main::clickLeft() {
  const int n = static_cast<int>(viewCardList.size());
  if (n <= 1) return;
  click();
  // Wraps around at both ends. With three cards, left from 0 goes to 2. From the not-found value
  // 3, left gives 2 and clickRight gives 0.
  curCardIdx = curCardIdx - 1 < 0 ? n - 1 : curCardIdx - 1;
  BuildCharSlot();
  startBuildMainChar();
}

void Page_Main::clickRight() {
  const int n = static_cast<int>(viewCardList.size());
  if (n <= 1) return;
  click();
  curCardIdx = curCardIdx + 1 > n - 1 ? 0 : curCardIdx + 1;
  BuildCharSlot();
  startBuildMainChar();
}

void Page_Main::startBuildMainChar() {
  // The earlier routine is stopped first, so quick taps on the arrows leave a single build
  // running.
  stopRoutine(m_mainChar);
  m_mainChar = startRoutine(BuildMainChar());
}

// Draws the selected lord, not the card at curCardIdx. Row 1 is the fallback for position and
// scale when no lord is selected or the lord has no row of its own; the default image name is
// replaced only when a lord is selected and the row's card has a model.
engine::Routine Page_Main::BuildMainChar() {
  const auto selected = PlayerLordData::getSelectPlayerLord();
  auto row = LordData::getLordMainModel(1);
  if (selected)
    if (auto own = LordData::getLordMainModel(selected->lord_id)) row = own;
  std::string name = "s0_jwajwa";
  if (selected && row)
    if (auto model = CardData::getModel(row->lord_card_id)) name = model->getImage();
  // Raised once per request and lowered as the first step of the callback, before its early
  // returns. The count therefore balances even if the page or the view is gone when the load ends.
  ++TextureLoader::reqCount;
  // The load may finish after the page is destroyed, so the callback holds a handle and checks it,
  // not a bare this.
  engine::Handle<Page_Main> self(this);
  TextureLoader::requestObjectDialoge(
      "CharLeader", name,
      [self](ImageLoader::SkeletonPtr skeleton, ImageLoader::MaterialPtr material,
             const LoadTarget& target) {
        --TextureLoader::reqCount;
        auto* view = target.get<engine::SkeletonComponent>();
        Page_Main* page = self.get();
        if (!view || !page) return;
        if (skeleton) view->setSkeletonData(skeleton);
        if (material) view->setMaterial(material);
        // The animation is restarted only after the new skeleton and material are in place,
        // because restartChar initializes the view from them. The object is made visible last,
        // once it is ready to be drawn.
        page->restartChar("idle");
        view->object()->setActive(true);
      },
      skeletonOf(charView));
  // Placement does not wait for the load. Only y comes from the row; x and z are kept. A
  // horizon_inverse of 1 or more mirrors the figure: scale 0.8 becomes -0.8 across and 0.8 upward.
  if (engine::Object* view = charView.get(); view && row) {
    const engine::Vec3 p = view->localPosition();
    view->setLocalPosition({ p.x, row->pos, p.z });
    const float s = row->horizon_inverse < 1 ? 1.0f : -1.0f;
    view->setLocalScale({ row->scale * s, row->scale, 1 });
  }
  // The bar is built without a card here, while refreshBufMain passes the card at curCardIdx.
  if (hooks.bufMainBuild && bufMain) hooks.bufMainBuild(bufMain.get(), nullptr);
  co_await engine::wait::nextFrame();
}

void Page_Main::restartChar(const std::string& animation) {
  engine::SkeletonComponent* view = skeletonOf(charView);
  if (!view) return;
  // The starting values must be set before initialize(), and the state is used only after
  // isValid() confirms that it worked. The listener is attached on each restart and holds a
  // handle, as it may fire after the page has gone.
  view->setStartingAnimation(animation);
  view->setStartingLoop(true);
  view->initialize();
  if (!view->isValid()) return;
  view->state().setAnimation(0, animation, true);
  engine::Handle<Page_Main> self(this);
  view->state().onComplete.add([self](const engine::TrackEntry& entry) {
    if (Page_Main* page = self.get()) page->spineComplete(entry.animationName());
  });
}

void Page_Main::refreshBufMain() {
  // An empty list also takes the clearing branch, since index 0 is above -1, so the list is never
  // read out of range.
  if (curCardIdx <= static_cast<int>(viewCardList.size()) - 1) {
    if (hooks.bufMainBuild && bufMain) hooks.bufMainBuild(bufMain.get(), viewCardList[curCardIdx]);
  } else if (hooks.bufMainClear && bufMain) {
    hooks.bufMainClear(bufMain.get());
  }
}

void Page_Main::onClickChar() {
  click();
  // The click sound plays even while a reaction is running, but nothing else happens until
  // spineComplete allows taps again. The whole chain from lord to script line is resolved before
  // the view changes, so a missing link leaves the character as it was.
  if (!can_click_charView) return;
  const auto selected = PlayerLordData::getSelectPlayerLord();
  if (!selected) return;
  const auto row = LordData::getLordMainModel(selected->lord_id);
  const auto model = row ? CardData::getModel(row->lord_card_id) : nullptr;
  if (!model || !model->scriptMan) return;
  const auto line = model->scriptMan->getMainDialogScriptModel();
  if (!line) return;
  touchCharView(line->state);
  onDialog(line->dialog);
}

void Page_Main::touchCharView(const std::string& state) {
  engine::SkeletonComponent* view = skeletonOf(charView);
  // An unknown animation falls back to idle, so there is still an animation whose end can reach
  // spineComplete and lift the tap lock set below.
  curCharViewState = view && view->hasAnimation(state) ? state : "idle";
  restartChar(curCharViewState);
  can_click_charView = false;
}

void Page_Main::onDialog(const std::string& textKey) {
  // A key without a translation is shown as it stands, so the dialogue is not left blank.
  engine::setText(textDialog, L::get(textKey).value_or(textKey));
  engine::setActive(objDialog, true);
}

// Opens the dialogue without starting a reaction or locking taps, unlike onClickChar. A model
// without a script gives an empty line, and the dialogue opens all the same.
void Page_Main::onDialogRandom() {
  const auto selected = PlayerLordData::getSelectPlayerLord();
  if (!selected) return;
  const auto row = LordData::getLordMainModel(selected->lord_id);
  const auto model = row ? CardData::getModel(row->lord_card_id) : nullptr;
  const std::string line = model && model->scriptMan ? model->scriptMan->getMainDialogMsg() : "";
  engine::setText(textDialog, L::get(line).value_or(line));
  engine::setActive(objDialog, true);
}

void Page_Main::spineComplete(const std::string& animation) {
  // Ends only the reaction that touchCharView started. Clearing the name before the restart
  // matters: the idle loop that follows also reports its completions, and they no longer match, so
  // it is not restarted over and over.
  if (animation != curCharViewState) return;
  curCharViewState.clear();
  restartChar("idle");
  can_click_charView = true;
  engine::setActive(objDialog, false);
}

void Page_Main::onClickFade() {
  stopRoutine(m_slideChar);
  m_slideChar = startRoutine(slideIn());
}

engine::Routine Page_Main::slideIn() {
  engine::Object* view = charView.get();
  if (!view) co_return;
  const float x0 = view->anchoredPosition().x;
  // The figure starts 600 units to the left and returns at 1200 units a second, while t grows by 2
  // a second, so both finish after half a second. The last step sets x0 itself, since frame times
  // do not add up exactly.
  float x = x0 - 600;
  view->setAnchoredPosition({ x, view->anchoredPosition().y });
  float t = 0;
  while (t < 1) {
    co_await engine::wait::nextFrame();
    // The view may be destroyed during the wait, so the handle is tested before the raw pointer is
    // used again.
    if (!charView) co_return;
    const float dt = engine::Time::deltaTime();
    t += 2 * dt;
    x += 1200 * dt;
    view->setAnchoredPosition({ t >= 1 ? x0 : x, view->anchoredPosition().y });
  }
}

void Page_Main::loadSmallChars() {
  const bool ios = Setting::provider == "ios";
  const std::string story =
      EventMain::isEndEventStage() ? "s4_jegalryang" : Value::getValueString("ValueEventDefenceSpine");
  const bool fun3 = ios ? EventMain::isiOSEventActive("fun3") : EventMain::isEventActive("fun3");
  const std::string war = fun3 ? "cave_npc_golddog" : "s4_jangbi";
  for (auto [holder, name] : { std::pair { &pCharSDStory, story }, std::pair { &pCharSDWar, war } }) {
    engine::SkeletonComponent* sd = skeletonOf(*holder);
    if (!sd) continue;
    // The old figure is hidden and its data cleared before the request, so it cannot be seen while
    // the new one loads. This method does not show the object again.
    sd->object()->setActive(false);
    sd->clearSkeletonData();
    sd->setStartingAnimation("idle");
    sd->setStartingLoop(true);
    sd->initialize();
    ++TextureLoader::reqCount;
    TextureLoader::requestDSpineObject("ArmyBase", name, &ImageLoader::procArmySpineUI, sd);
  }
}

// --- Side widgets ---

void Page_Main::initPresentSlot() {
  for (auto& [k, slot] : curPresentItemList) {
    engine::Object* o = slot.get();
    if (!o) continue;
    // Slots are detached and cleared, not destroyed; they stay in the list under their position
    // for BuildPresent to use again.
    o->setParent(nullptr, false);
    if (hooks.presentSlotClear) hooks.presentSlotClear(o);
  }
}

void Page_Main::BuildPresent() {
  initPresentSlot();
  if (!hooks.presentSlotBuild) return;
  int k = 0;
  for (const auto& present : PresentData::getAvailablePresentList()) {
    ++k;
    // Positions start at 1. The first use of a position adds an empty handle, which is then filled
    // from the template. If three presents become two, slot 3 stays detached and is reused when a
    // third returns.
    engine::Object* slot = curPresentItemList[k].get();
    if (!slot) {
      const auto tpl = PrefabLoader::load(kPresentSlot);
      slot = tpl ? tpl->instantiate(transPresent.get()) : nullptr;
      if (!slot) {
        // Without a template the remaining presents are left out; slots already placed stay in the
        // row.
        Log::e("home page: no present slot template");
        return;
      }
      curPresentItemList[k] = slot;
    }
    if (hooks.presentSlotClear) hooks.presentSlotClear(slot);
    hooks.presentSlotBuild(slot, present);
    // A reused slot was detached by initPresentSlot, so it has to be put back under the row after
    // it is filled.
    slot->setParent(transPresent.get(), false);
  }
}

void Page_Main::updateCardGet() {
  if (auto current = PlayerData::get()) player = current;
  if (!player) return;
  if (player->tutorial >= 1) {
    // Each call shows one rank and picks the next: tower, war, infinite, then tower again. Any
    // value other than 1 or 2 takes the infinite branch, which resets the cycle to 1.
    switch (chkRank) {
      case 1:
        engine::setText(textRank, rankLine("ID_PAGE_COMMON_MSG_CARD_GET_TYPE_TOWER",
                                           "ID_POPUP_RANK_MSG_NO_RANK_TOWER_ALERT_MSG",
                                           player->tower_rank));
        chkRank = 2;
        break;
      case 2:
        engine::setText(textRank, rankLine("ID_COMMON_RANK_MSG_WAR_NAME_NOTICE",
                                           "ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG",
                                           player->war_rank));
        chkRank = 3;
        break;
      default: {
        const int r = player->infinite_rank;
        // rankLine is not used because the title stays in front of the no-rank text here, whereas
        // rankLine would drop it.
        engine::setText(textRank, text("ID_POPUP_RANK_MSG_INF_COMMON_BTN_BTN_NAME") + " " +
                                      (r > 999  ? rankNumber("999+")
                                       : r < 1 ? text("ID_PAGE_INFINITE_MSG_RANKING_NORANK")
                                               : rankNumber(std::to_string(r))));
        chkRank = 1;
        break;
      }
    }
  }
  const auto news = hooks.cardGetNews ? hooks.cardGetNews() : std::nullopt;
  if (player->tutorial < 1 || !news || news->empty()) {
    // The text is emptied but lastCharOne is kept, so the same item does not start a new fade when
    // it comes back.
    engine::setText(textCardGet, "");
    return;
  }
  // Only the last item of the list is shown; the ones before it are passed over.
  const CardNews& e = news->back();
  // One equal field is enough to count as the same item, so the line changes only when all five
  // differ. An item with a new name but the same type leaves the current line in place.
  if (lastCharOne && sameInAnyField(e, *lastCharOne)) return;
  // Stored before the routine starts, as hideEffectCardGet takes its text from here.
  lastCharOne = e;
  stopRoutine(m_fadeCardGet);
  m_fadeCardGet = startRoutine(hideEffectCardGet());
}

engine::Routine Page_Main::cardGetTicker() {
  while (true) {
    // The wait comes first, so the ticker's first update is one period after its start. The loop
    // has no end of its own and runs until the routine is stopped.
    co_await engine::wait::seconds(cardGetPeriod);
    updateCardGet();
  }
}

engine::Routine Page_Main::hideEffectCardGet() {
  if (!lastCharOne) co_return;
  engine::setText(textCardGet, lastCharOne->line);
  auto* group = cvGroupCardGet ? cvGroupCardGet->getComponent<engine::CanvasGroup>() : nullptr;
  // The opacity is tracked on the page as well as on the group, because onClickCardGetPopup reads
  // it to tell whether the line is still visible, even when there is no group.
  m_cardGetAlpha = 1;
  if (group) group->setAlpha(1);
  co_await engine::wait::seconds(2);
  float elapsed = 0;
  while (elapsed < 1) {
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    m_cardGetAlpha -= dt;
    // The tracked value may fall below zero and only the group's copy is clamped. With frames of
    // 0.3 seconds the loop runs four times, m_cardGetAlpha ends near -0.2 and the group gets 0.
    if (group) group->setAlpha(std::max(0.0f, m_cardGetAlpha));
    co_await engine::wait::nextFrame();
  }
  co_await engine::wait::nextFrame();
}

void Page_Main::onClickCardGetPopup() {
  click();
  // A tap on a faded line brings it back for another two seconds and a fade; a tap while it can
  // still be seen opens the log.
  if (m_cardGetAlpha <= 0) {
    stopRoutine(m_fadeCardGet);
    m_fadeCardGet = startRoutine(hideEffectCardGet());
    return;
  }
  GameView::loadPopupSimple("card_log", std::nullopt);
}

void Page_Main::midOpen(bool animated) {
  const auto record = AttendanceLogic::getPlayerAttendance();
  engine::setActive(btn_event_attendance, record && record->btype_id >= 1);
  engine::setActive(btnMidIconsOpen, false);
  engine::setActive(btnMidIconsClose, true);
  engine::Object* drawer = objMidIcons.get();
  // The two buttons are swapped even without a drawer; only the movement is skipped.
  if (!drawer) return;
  if (!animated) {
    drawer->setLocalPosition(objMidIconsOpen);
    return;
  }
  m_midTween = engine::Tween::moveTo(
      drawer, objMidIconsOpen, { .duration = 1.0f, .space = engine::Space::Local });
}

void Page_Main::midClose(bool animated) {
  engine::setActive(btnMidIconsOpen, true);
  engine::setActive(btnMidIconsClose, false);
  engine::Object* drawer = objMidIcons.get();
  if (!drawer) return;
  if (!animated) {
    drawer->setLocalPosition(objMidIconsClose);
    return;
  }
  m_midTween = engine::Tween::moveTo(
      drawer, objMidIconsClose, { .duration = 1.0f, .space = engine::Space::Local });
}

void Page_Main::onClickMidOpen() {
  // A running tween is stopped first, otherwise the opening and closing tweens would pull the
  // drawer towards two places at once.
  if (engine::Object* drawer = objMidIcons.get()) engine::Tween::stopAll(drawer);
  midOpen(true);
}

void Page_Main::onClickMidClose() {
  if (engine::Object* drawer = objMidIcons.get()) engine::Tween::stopAll(drawer);
  midClose(true);
}

// Builds the link from the enciphered player id and the platform name. It gives nullopt without a
// player or when enciphering fails, and the caller then opens nothing.
std::optional<std::string> Page_Main::quizUrl() const {
  const auto p = player ? player : PlayerData::get();
  if (!p) return std::nullopt;
  const auto enc = DataDic::AES_encrypt(std::to_string(p->id), DataDic::aesKey);
  if (!enc) return std::nullopt;
  std::string base = Setting::quizUrl;
  // A configured quiz address wins and must already end where the enciphered id can be appended.
  // Otherwise the first "game/" in the game address is replaced, 5 being its length; without that
  // part the address is used unchanged.
  if (base.empty()) {
    base = Setting::baseGameUrl;
    if (const auto at = base.find("game/"); at != std::string::npos)
      base.replace(at, 5, "/quiz/QuizMain.page?enc_data=");
  }
  // Any provider other than ios is reported as aos.
  const std::string platform = Setting::provider == "ios" ? "ios" : "aos";
  // The enciphered text is escaped so that characters with a meaning in a query string arrive as
  // part of the value.
  return base + engine::urlEscape(*enc) + "&provider=" + platform;
}

void Page_Main::onClickQuiz() {
  click();
  if (auto current = PlayerData::get()) player = current;
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(text("ID_COMMON_TUTORIAL_MSG_ERROR_CONST"));
    return;
  }
  // Neither the key nor the address is logged: the address carries the
  // enciphered id.
  if (DataDic::aesKey.empty()) {
    Log::w("home page: the quiz link has no key; nothing opens");
    return;
  }
  const auto url = quizUrl();
  if (!url) {
    Log::w("home page: the quiz link could not be made; nothing opens");
    return;
  }
  engine::Platform::instance().browser().openUrl(*url);
}

void Page_Main::startCommunity() {
  if (!player || player->tutorial < 1 || Game::open_naver) return;
  // Raised before the plugin is called, so a further call returns at once while it stays set. A
  // call made before the player is loaded or during the tutorial does not use it up, and a later
  // one can still open the home view.
  Game::open_naver = true;
  engine::CommunityPlugin& plugin = engine::Platform::instance().community();
  plugin.setWidgetStartPosition(false, 60);
  plugin.openHome();
}
