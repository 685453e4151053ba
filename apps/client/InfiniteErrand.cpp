/*
 * Plays one run of the infinite dungeon as a state machine that play() advances by at most one
 * step a frame. Each look handles the current step: it waits by returning false, or taps something
 * and names the step that follows. The helpers turn the shown popups, labels and player data into
 * trace text and find the button that leaves the result. Values noted on the way (keys, silver,
 * the floor's key cost, the wave, the result, the floor reopened) come together at the Home step,
 * which decides whether the errand succeeded.
 */
#include "InfiniteErrand.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/requests/InterDefence.h"
#include "battle/scene/WaveLogic.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "modes/infinite/EnterInfinitePopup.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiPage.h"
#include "modes/infinite/InfiRewardSlot.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "modes/infinite/InfiniteLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"

namespace {

bool settled() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown() && !SceneControl::unloadChk;
}

// The floor popup once it shows, drawn, with nothing under way, or null.
EnterInfinitePopup* shownFloorPopup() {
  // Any reason to wait gives null here, so a caller can't tell a wrong scene from a popup still
  // loading; it simply looks again on a later frame.
  if (!ErrandScreen::inScene("scInfinite") || !settled()) return nullptr;
  engine::Object* go = ErrandScreen::shownPopup("enterinfinite");
  auto* popup = go ? go->getComponent<EnterInfinitePopup>() : nullptr;
  // A popup without its model counts as not shown yet, which lets callers and popupLine()
  // dereference currModel without a check of their own.
  return popup && popup->currModel ? popup : nullptr;
}

std::string textOf(const engine::Handle<engine::Text>& label) {
  const engine::Text* t = label.get();
  return t ? t->text() : std::string();
}

// A line's text as the player reads it, without its colour tags.
std::string plain(const std::string& text) {
  // For example "<b>+10%</b>" gives "+10%". The flag is set before the append and cleared after
  // it, so both brackets are dropped with the tag; a '<' that is not closed drops the rest of the
  // text.
  std::string out;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  return out;
}

std::string rewardName(const RewardItem& item) {
  // An item of type "card", id 12 and amount 3 reads "card 12 x3". An id of zero is left out, and
  // an item without a type reads "?".
  return item.type.value_or("?") + (item.id != 0 ? " " + std::to_string(item.id) : std::string()) +
         " x" + std::to_string(item.amount);
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out.empty() ? "none" : out;
}

std::string popupLine(const EnterInfinitePopup& popup) {
  // Needs a popup whose model is set, as shownFloorPopup() returns it.
  const InfiniteInfoModel& floor = *popup.currModel;
  std::vector<std::string> rewards;
  for (const auto& reward : floor.displayRewardList)
    if (reward) rewards.push_back(rewardName(*reward));
  std::vector<std::string> buffs;
  // Names and values are two arrays matched by index. A row with no name is skipped, and a name
  // beyond the end of the value array gets an empty value.
  for (std::size_t i = 0; i < popup.arr_txt_inf_buf_name.size(); ++i) {
    const std::string name = textOf(popup.arr_txt_inf_buf_name[i]);
    if (name.empty()) continue;
    const std::string value =
        i < popup.arr_txt_inf_buf_value.size() ? plain(textOf(popup.arr_txt_inf_buf_value[i])) : "";
    buffs.push_back(name + " " + value);
  }
  const std::string title = textOf(popup.txt_inf_buf_group_title);
  return "floor " + std::to_string(floor.seq) + " \"" + textOf(popup.floorName) + "\", keys \"" +
         textOf(popup.txt_use_key_mat) + "\", rewards " + joined(rewards) + ", buffs" +
         (title.empty() ? std::string() : " \"" + title + "\"") + " " + joined(buffs);
}

bool shown(const engine::ObjectHandle& o) {
  return o.get() && o->activeInHierarchy();
}

// The result's shown way out: its button and what it is called.
struct Way {
  engine::Object* button { nullptr };
  const char* what { "" };
  bool withRewards { false };
};

// The first shown button wins, so the order matters if several show. The last one is the way out
// without rewards; the other three make the Result step read the reward cells.
std::optional<Way> resultWay() {
  using P = PopupDefenceOver;
  if (shown(P::infinite_end_button))
    return Way { P::infinite_end_button.get(), "the result's end button", true };
  if (shown(P::infinite_stop_button))
    return Way { P::infinite_stop_button.get(), "the result's stop button", true };
  if (shown(P::infinite_lose_end_button))
    return Way { P::infinite_lose_end_button.get(), "the result's reward button", true };
  if (shown(P::infinite_lose_stop_button))
    return Way { P::infinite_lose_stop_button.get(), "the result's stop button", false };
  return std::nullopt;
}

// The rewards the result's cells show.
std::string resultRewards(bool won) {
  // The won and lost results have separate cells, so the caller must say which to read. Hidden
  // cells and cells without an item are skipped; when none is left the text is "none".
  std::vector<std::string> rewards;
  for (const auto& cell : won ? PopupDefenceOver::infinite_reward_item_win
                              : PopupDefenceOver::infinite_reward_item_lose) {
    if (!shown(cell)) continue;
    const auto* slot = cell->getComponent<InfiRewardSlot>();
    if (slot && slot->item) rewards.push_back(rewardName(*slot->item));
  }
  return joined(rewards);
}

int keys() {
  // Without player data the count reads zero, as it does in silver().
  const auto player = PlayerData::get();
  return player ? player->infinite_key : 0;
}

int silver() {
  const auto player = PlayerData::get();
  return player ? player->silver : 0;
}

}  // namespace

bool InfiniteErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // A frame the hands take for themselves counts as acting, and the step is not looked at until a
  // later frame.
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open:
      return m_hub.lead(m_hands, m_steps, frame, "infinite", "onClickInfinite",
                        "the hub's infinite button", Step::Lobby, "toward the infinite dungeons");
    case Step::Lobby: {
      InfiPage* lobby = ErrandScreen::infiniteLobby();
      if (!lobby) return false;
      // Keys and silver are read before the dungeon is opened, so that the Home step can compare
      // them with what is left after the run.
      m_keysBefore = keys();
      m_silverBefore = silver();
      m_steps.next(Step::Popup, frame,
                   "infinite lobby: keys " + ErrandScreen::infiniteLobbyKeys(*lobby) +
                       "; open the material dungeon");
      if (!m_hands.tapBound(lobby->object(), "onClickDungeon",
                            "the lobby's material dungeon button", 1))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Popup:
    // Both steps look at the same popup: Popup may still pick the floor's tab, while Floor waits
    // for that tap to take effect.
    case Step::Floor: {
      EnterInfinitePopup* popup = shownFloorPopup();
      if (!popup) {
        // A message showing in place of the floor popup is taken as the lobby's refusal and ends
        // the errand with its text.
        if (const auto message = ErrandScreen::messageShown())
          m_steps.giveUp("the lobby answered \"" + *message + "\"");
        return false;
      }
      if (popup->currModel->seq != kFloor) {
        // The tab has been tapped already, so another floor still in the model means waiting, not
        // a second tap.
        if (m_steps.step() == Step::Floor) return false;
        const auto tab = popup->contentTabDict.find(kFloor);
        // The button handed to the hands is null when the floor has no tab or the tab has no slot
        // component.
        engine::Object* go = tab == popup->contentTabDict.end() ? nullptr : tab->second.get();
        auto* slot = go ? go->getComponent<EnterInfititeTabSlot>() : nullptr;
        m_steps.next(Step::Floor, frame, "take floor " + std::to_string(kFloor));
        if (!m_hands.tapInView(slot ? slot->btn.get() : nullptr,
                               "floor " + std::to_string(kFloor) + "'s tab"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.note("floor popup: " + popupLine(*popup));
      // The floor's price is kept now because the Home step checks it after this popup has gone.
      m_useKey = popup->currModel->use_key;
      m_steps.next(Step::Start, frame, "start floor " + std::to_string(kFloor));
      if (!m_hands.tapBound(popup->object(), "onClickStart", "the floor popup's start button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Start:
      // The scene name alone is not enough: the defence type must also say that this is an
      // infinite battle before the wave is read.
      if (ErrandScreen::inScene("scDefence") &&
          InterDefence::type == InterDefence::DefenceType::INFINITE) {
        m_wave = WaveLogic::getCurWave();
        // The battle is still setting up: its auto play is turned on once
        // it plays.
        m_byAuto();
        m_steps.next(Step::Battle, frame,
                     "infinite battle on floor " + std::to_string(InfiniteLogic::selectFloor) +
                         ", wave " + std::to_string(m_wave) + ", by auto play");
        return false;
      }
      if (const auto message = ErrandScreen::messageShown()) {
        m_steps.giveUp("the start was refused: \"" + *message + "\"");
        return false;
      }
      return false;
    case Step::Battle:
      // battleEnded() is given the step that follows and the string for the result, so the Result
      // and Home steps can read m_result.
      battleEnded(frame, "wave " + std::to_string(m_wave), Step::Result, m_result);
      return false;
    case Step::Result: {
      const std::optional<Way> way = resultWay();
      // The button is tapped once no request is out and no popup is open, as either could still
      // stop the tap.
      if (!way || !ErrandScreen::idle() || GameView::getPopupCount() > 0) return false;
      // The rewards are read before the tap, while the result still shows its cells. A lost run
      // can have rewards too, so the button decides whether to read and the result decides which
      // cells.
      m_rewards = way->withRewards ? resultRewards(m_result == "won") : "none";
      m_steps.next(Step::Leave, frame, std::string("result rewards: ") + m_rewards);
      if (!m_hands.tap(way->button, way->what)) m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Leave:
      // Leaving before the last wave asks first; the player's popup hands
      // may have answered it already.
      if (engine::Object* question = ErrandScreen::shownPopup("Decision")) {
        // The yes is tapped once. While the question still shows after that, the looks wait rather
        // than tap again.
        if (!ErrandScreen::idle() || m_questionAnswered) return false;
        m_questionAnswered = true;
        m_steps.note("the leaving question: yes");
        if (!m_hands.tap(ErrandScreen::yesButton(question), "the question's yes button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      if (!ErrandScreen::inScene("scInfinite")) return false;
      m_steps.next(Step::Again, frame, "back toward the infinite dungeons");
      return false;
    case Step::Again: {
      // The scene's root reopens the floor shown last.
      EnterInfinitePopup* popup = shownFloorPopup();
      if (!popup) return false;
      m_steps.note("floor popup again: " + popupLine(*popup));
      // The floor the scene reopened is kept for the Home step, which wants it to be the one
      // played.
      m_reopened = popup->currModel->seq;
      m_steps.next(Step::Close, frame, "close the floor popup");
      return tapOrGiveUp(m_hands, popup->object(), "onClose", "the floor popup's close button");
    }
    case Step::Close: {
      InfiPage* lobby = ErrandScreen::infiniteLobby();
      if (!lobby) return false;
      m_steps.next(Step::Home, frame,
                   "infinite lobby again: keys " + ErrandScreen::infiniteLobbyKeys(*lobby));
      return tapOrGiveUp(m_hands, lobby->object(), "onClickBack", "the lobby's back button");
    }
    case Step::Home: {
      // The outcome is judged once the home page is shown and idle, so that the key and silver
      // counts are not read in the middle of a request.
      if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("main") ||
          !ErrandScreen::idle())
        return false;
      // Done once the start took its keys, the wave was won and the exit
      // brought the player back to the floor.
      const bool paid = keys() == m_keysBefore - m_useKey;
      m_succeeded = m_result == "won" && paid && m_reopened == kFloor;
      // The price is added to the line only when the keys don't match, to explain the mismatch.
      m_steps.setOutcome("floor " + std::to_string(kFloor) + " wave " + std::to_string(m_wave) +
                         " " + m_result + " by auto play, left with " + m_rewards + ", keys " +
                         std::to_string(m_keysBefore) + " -> " + std::to_string(keys()) +
                         (paid ? "" : " (the floor costs " + std::to_string(m_useKey) + ")") +
                         ", silver " + std::to_string(m_silverBefore) + " -> " +
                         std::to_string(silver()) + ", floor " + std::to_string(m_reopened) +
                         " reopened, back on page main");
      m_steps.next(Step::Done, frame, "infinite errand done");
      return false;
    }
    case Step::Done:
      return false;
  }
  return false;
}
