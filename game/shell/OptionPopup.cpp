/*
 * Runs the options screen: four on/off switches, account and version texts, and buttons that open
 * other popups or pages. The switch states live outside this class, in SoundManager and DataDic; a
 * tap writes the new state there and calls Build, which redraws the screen from them. Handlers are
 * reached through the registered action names or, for buttons the scene left unbound, through
 * listeners added in awake. The attendance work comes from outside through hooks, which may be
 * unset.
 */
#include "shell/OptionPopup.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/DataDic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "shell/StartupHooks.h"
#include "title/TextureLoader.h"

OptionPopup::Hooks OptionPopup::hooks;

namespace {

void click() {
  SoundManager::playSound(SoundManager::kEffect, "click");
}

// A button the scene left without a call.
bool unbound(const engine::Button* b) {
  // Listeners added in code and calls stored with the scene both count. A second binding on a
  // switch would toggle it twice per tap and so cancel the change.
  return b && b->onClick.listenerCount() == 0 && b->onClick.persistentCalls().empty();
}

void registerPush(bool on) {
  // The caller has already stored the new push state, so without this slot the switch still
  // changes and only the registration is left out.
  const auto& slot = StartupHooks::get().registerPushWithLoading;
  if (slot)
    slot(on, true, true);
  else
    Log::w("OptionPopup: push registration is not available");
}

}  // namespace

void OptionPopup::registerType() {
  engine::ComponentRegistry::add<OptionPopup>("OptionPopup")
      .field("btnOn", &OptionPopup::btnOn)
      .field("btnDisable", &OptionPopup::btnDisable)
      .child("textVersion", &OptionPopup::textVersion, "textVersion")
      .child("textMemberNo", &OptionPopup::textMemberNo, "textMemberNo")
      .child("textAccNum", &OptionPopup::textAccNum, "textAccNum")
      .child("btnCoupon", &OptionPopup::btnCoupon, "btnCoupon")
      .child("btnAccountGoogle", &OptionPopup::btnAccountGoogle, "btnAccountGoogle")
      .child("btnAccountCenter", &OptionPopup::btnAccountCenter, "btnAccountCenter")
      .child("btnKeyBoard", &OptionPopup::btnKeyBoard, "btnKeyBoard")
      .field("objPlusResource", &OptionPopup::objPlusResource)
      .expect("btnAccountGoogle/Text", "Text");
  using O = OptionPopup;
  // The scene refers to actions by these strings, so a name changed here has to change there too.
  engine::UiActions::add<O>("onClose", &O::onClose);
  engine::UiActions::add<O>("onClickBgm", &O::onClickBgm);
  engine::UiActions::add<O>("onClickNotice", &O::onClickNotice);
  engine::UiActions::add<O>("onClickSound", &O::onClickSound);
  engine::UiActions::add<O>("onClickStory", &O::onClickStory);
  engine::UiActions::add<O>("onClickAccountConnectOrLogout", &O::onClickAccountConnectOrLogout);
  engine::UiActions::add<O>("onClickCoupon", &O::onClickCoupon);
  engine::UiActions::add<O>("onClickAgree", &O::onClickAgree);
  engine::UiActions::add<O>("onClickAttendance", &O::onClickAttendance);
  engine::UiActions::add<O>("onClickGoCafe", &O::onClickGoCafe);
  engine::UiActions::add<O>("onClickNaver", &O::onClickNaver);
  engine::UiActions::add<O>("onClickKeyboardGuide", &O::onClickKeyboardGuide);
  engine::UiActions::add<O>("onClickGameExit", &O::onClickGameExit);
  engine::UiActions::add<O>("onClickPlusResource", &O::onClickPlusResource);
}

void OptionPopup::awake() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // The order must match the switch indices isSwitchOn tests (music, push, effect, story), because
  // Build uses the same index to pick from btnOn and btnDisable.
  const std::array<void (OptionPopup::*)(), kSwitchCount> toggles { &OptionPopup::onClickBgm,
                                                                    &OptionPopup::onClickNotice,
                                                                    &OptionPopup::onClickSound,
                                                                    &OptionPopup::onClickStory };
  // Both buttons of a switch toggle it; a scene may bind them instead.
  for (std::size_t i = 0; i < toggles.size(); ++i)
    for (auto* list : { &btnOn, &btnDisable })
      if (i < list->size())
        if (engine::Button* b = (*list)[i].get())
          if (unbound(b)) b->onClick.addListener([this, f = toggles[i]] { (this->*f)(); });
  // unbound is false for a null button, so a button the scene lacks is skipped without a test of
  // its own.
  if (engine::Button* b = btnCoupon.get(); unbound(b))
    b->onClick.addListener([this] { onClickCoupon(); });
  if (engine::Button* b = btnAccountGoogle.get(); unbound(b))
    b->onClick.addListener([this] { onClickAccountConnectOrLogout(); });
  if (engine::Button* b = btnKeyBoard.get(); unbound(b))
    b->onClick.addListener([this] { onClickKeyboardGuide(); });
}

void OptionPopup::onEnable() {
  // Looked up again in case awake found no Popup.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Build();
  TextureLoader::loadComplete();
  ConstMsg::chkAndViewConn();
}

// Reads the current state at each call and caches nothing; an unknown index counts as off.
bool OptionPopup::isSwitchOn(int index) const {
  switch (index) {
    case kMusic:
      return SoundManager::getBgm() == 1;
    case kPush:
      return DataDic::chkPushState();
    case kEffect:
      return SoundManager::getEffect() == 1;
    case kStory:
      return DataDic::chkStorySkip();
    default:
      return false;
  }
}

void OptionPopup::Build() {
  // Both buttons of each switch are hidden before one is shown, so a rebuild after a tap does not
  // leave the old state's button visible.
  for (const auto& b : btnOn) engine::setActive(b, false);
  for (const auto& b : btnDisable) engine::setActive(b, false);
  engine::setActive(btnCoupon, Setting::provider != "ios");

  for (int i = 0; i < kSwitchCount; ++i) {
    // The size test below lets a scene supply fewer buttons than there are switches.
    const auto& list = isSwitchOn(i) ? btnOn : btnDisable;
    if (static_cast<std::size_t>(i) < list.size())
      engine::setActive(list[static_cast<std::size_t>(i)], true);
  }

  engine::setText(textAccNum, {});
  engine::setText(textVersion, Setting::version);
  const auto player = PlayerData::get();
  // The number shown is the id plus 100000: id 23 reads 100023. Widening first keeps a large
  // 32-bit id from overflowing in the sum.
  engine::setText(textMemberNo,
                  player ? std::to_string(static_cast<long long>(player->id) + 100000) : "");

  engine::setActive(btnAccountGoogle, true);
  engine::setActive(btnAccountCenter, false);
  engine::setActive(btnKeyBoard, false);
  // The label follows the same test of userData as onClickAccountConnectOrLogout, so the text and
  // what the button does agree. Change both together.
  if (engine::Button* b = btnAccountGoogle.get())
    if (auto* label = b->object()->getComponentInChildren<engine::Text>(true))
      label->setText(L::get(Setting::userData.empty() ? "ID_POPUP_CONNECT_MSG_TITLE_NOTICE"
                                                      : "ID_POPUP_OPTION_MSG_LOGOUT_BTN_NOTICE")
                         .value_or(""));

  // Shown or hidden by the same test that onClickPlusResource makes.
  if (engine::Object* grant = objPlusResource.get()) grant->setActive(plusResourceAllowed());
}

void OptionPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void OptionPopup::onClickBgm() {
  click();
  // Any value other than 1 counts as off here and in isSwitchOn, so a tap then turns the music on.
  SoundManager::setBgm(SoundManager::getBgm() != 1 ? 1 : 0);
  Build();
}

void OptionPopup::onClickNotice() {
  click();
  // Read once, before the change, so the store and the push registration receive the same new
  // value.
  const bool on = DataDic::chkPushState();
  DataDic::setPushState(!on);
  registerPush(!on);
  Build();
}

void OptionPopup::onClickSound() {
  // The click sound is itself an effect. It is played only after effects are turned on, so the tap
  // that enables them is heard and the one that disables them is silent.
  if (SoundManager::getEffect() == 1) {
    SoundManager::setEffect(0);
  } else {
    SoundManager::setEffect(1);
    click();
  }
  Build();
}

void OptionPopup::onClickStory() {
  click();
  DataDic::setStorySkip(!DataDic::chkStorySkip());
  Build();
}

void OptionPopup::onClickAccountConnectOrLogout() {
  click();
  // With no user data there is no account to leave, so the tap opens the connect popup instead of
  // asking about a logout.
  if (Setting::userData.empty()) {
    GameView::loadPopupSimple("connect", GameView::Args { 1 });
    return;
  }
  const auto player = PlayerData::get();
  // Without a player the question is built with an empty name.
  const std::string name = player ? player->name : std::string();
  // onLogout is handed over as an action and not called here, so nothing is cleared until the
  // Decision popup runs it.
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args {
          L::get("ID_PAGE_TOWER_DIS_TITLE_NAME").value_or(""),
          L::get("ID_POPUP_OPTION_MSG_LOGOUT_DEVIDE_ALERT_NOTICE", { name }).value_or(""),
          GameView::Action([this] { onLogout(); }) });
}

void OptionPopup::onLogout() {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // The stored login and server choice are blanked and saved first, then the account values in
  // memory. Moving to the title comes last, so that it starts with all of these already reset.
  store.setString(Setting::loginProcKey, "");
  store.setInt(Setting::savedSelectServerKey, 0);
  store.save();
  Setting::platform = "none";
  Setting::userData.clear();
  Setting::googleIdToken.clear();
  Setting::accessToken.clear();
  engine::Platform::instance().playGames().signOut();
  SceneControl::closeCurLoadTitle();
}

void OptionPopup::onClickCoupon() {
  click();
  GameView::loadPopupSimple("coupon", GameView::Args {});
}

void OptionPopup::onClickAgree() {
  click();
  // The action passed is empty, so this screen does nothing when the popup runs it.
  GameView::loadPopupSimple("agree", GameView::Args { GameView::Action([] {}), 1 });
}

void OptionPopup::onClickAttendance() {
  click();
  // An unset hook is treated like a player without an attendance record.
  const auto record = hooks.getPlayerAttendance ? hooks.getPlayerAttendance() : std::nullopt;
  // Both numbers must be at least 1. Otherwise the callback is cleared, so that one set by an
  // earlier tap does not linger. Either way this is settled before the attendance popup is opened.
  if (record && record->btype_id >= 1 && record->btype_idx >= 1)
    GameView::callbackAttendanceSe = [this] { attendanceSe(); };
  else
    GameView::callbackAttendanceSe = nullptr;
  if (hooks.doAttendancePopup) hooks.doAttendancePopup();
}

void OptionPopup::attendanceSe() {
  GameView::loadPopupSimple("attendance", GameView::Args { 2 });
}

void OptionPopup::onClickGoCafe() {
  click();
  // Only the locale "JP" has its own key; the others share "ValueServiceUrl".
  const std::string url =
      Value::getValueString(Setting::locale == "JP" ? "ValueServiceUrlJp" : "ValueServiceUrl");
  // Without a server address, the deployment's community page.
  const std::string& target = url.empty() ? Setting::communityPageUrl : url;
  // Reached when both the table value and the setting are empty; the tap then logs a warning and
  // opens nothing.
  if (target.empty()) {
    Log::w("OptionPopup: no community or contact address");
    return;
  }
  engine::Platform::instance().browser().openUrl(target);
}

void OptionPopup::onClickNaver() {
  click();
  auto& community = engine::Platform::instance().community();
  community.setWidgetStartPosition(false, 60);
  community.openHome();
}

void OptionPopup::onClickKeyboardGuide() {
  GameView::loadPopupSimple("keyboardguide", GameView::Args {});
}

void OptionPopup::onClickGameExit() {
  click();
  GameView::loadPopupSimple("exit", GameView::Args {});
}

bool OptionPopup::plusResourceAllowed() {
  // Only the exact text "live" turns the grant off.
  return Setting::server_mode != "live";
}

void OptionPopup::onClickPlusResource(int type) {
  // Build merely hides the grant object, so the test is repeated here for a call that arrives by
  // the registered action.
  if (!plusResourceAllowed()) return;
  click();
  PlayerLogic::doPlusResource(type);
}
