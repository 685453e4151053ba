/*
 * Plays the forge errand one look a frame: it decomposes two free pieces, produces one item in
 * weapon slot 1 with a single material step, finishes it at once, collects it and returns to the
 * main page. play() looks up the page, its two tabs and the slot anew in each look, and the
 * current step decides what to wait for or tap. The slot's state number carries the production
 * part from idle to collected. The members m_picked, m_stepped and m_decomposed remember between
 * looks what was already tapped.
 */
#include "ForgeErrand.h"

#include <algorithm>

#include "Hands.h"
#include "HomeButtons.h"
#include "testing/UiDriver.h"

#include "PurchaseErrand.h"
#include "engine/core/Object.h"
#include "equipment/Equip.h"
#include "equipment/EquipProducePopup.h"
#include "equipment/ForgeTabs.h"
#include "equipment/Page_Equip.h"
#include "equipment/ProduceTab.h"
#include "equipment/SynEquipSlot.h"
#include "protocol/Comm.h"
#include "rewards/RewardItem.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"

namespace {

constexpr int kWeaponSlot = 1;

bool idle() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown();
}

// The page key alone is not enough: the page's object must also be active in the scene. Null
// covers both "another page" and "not drawn yet".
Page_Equip* forgePage() {
  if (GameView::curPageKey != std::optional<std::string>("equip")) return nullptr;
  auto it = GameView::pageMap.find("equip");
  engine::Object* go = it == GameView::pageMap.end() ? nullptr : it->second->go.get();
  return go && go->activeInHierarchy() ? go->getComponent<Page_Equip>() : nullptr;
}

// A popup under this key counts only if it carries a DecisionPopup, since the callers go on to
// look for its yes button.
engine::Object* question() {
  engine::Object* o = popupObject("Decision");
  return o && o->getComponent<DecisionPopup>() ? o : nullptr;
}

// Tests the object's own active flag, not its parents', so a result panel counts as shown even if
// something above it is hidden.
bool shown(const engine::ObjectHandle& o) {
  return o.get() && o.get()->activeSelf();
}

}  // namespace

bool ForgeErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // Returns true even when the tap fails, because giving up also ends the look; the cases can
  // return its result directly.
  const auto tap = [this](const engine::Object* root, std::string_view method,
                          const std::string& what, const Hands::Argument& argument = {}) {
    if (!m_hands.tapBound(root, method, what, argument)) m_steps.giveUp(m_hands.why());
    return true;
  };
  if (!idle()) return false;
  // Each pointer depends on the one before, so a missing page makes all four null. None is kept
  // beyond this look.
  Page_Equip* page = forgePage();
  Page_Equip_decompoTab* decompo = page ? page->decompoTabData.get() : nullptr;
  Page_Equip_ProduceTab* produce = page ? page->produceTabData.get() : nullptr;
  ProduceSlot* slot = produce ? produce->slot(kWeaponSlot) : nullptr;
  // Between showing and leaving, the page and its tabs must stand; the
  // step waits (and in the end gives up) otherwise.
  if (m_steps.step() > Step::Shown && m_steps.step() < Step::Left && (!page || !decompo || !produce)) return false;
  // The range test above relies on the order of the Step values. Steps strictly between Shown and
  // Left may use page, decompo and produce unchecked; Open, Shown and Left may not, and slot can
  // be null in any step.
  switch (m_steps.step()) {
    case Step::Open:
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::getPopupCount() > 0)
        return false;
      {
        // By the home page's forge button, as a player opens it.
        const HomeButtons::Opening opening = HomeButtons::open("equip");
        if (opening.noRoad() || !opening.ok()) {
          m_steps.giveUp(opening.noRoad() ? opening.line("\"equip\"") : opening.why());
          return false;
        }
        m_steps.next(Step::Shown, frame, "forge: " + opening.line("\"equip\""));
      }
      return true;
    case Step::Shown:
      // A decomposition tab implies a page, so page needs no test of its own below.
      if (!decompo) return false;
      m_steps.next(Step::Choose, frame,
           "forge page shown on tab " + std::to_string(page->curTab) + ", smith \"" +
               (page->smithName.get() ? page->smithName->text() : std::string()) +
               "\"; decomposition tab");
      return tap(page->object(), "onClickTab", "the decomposition tab", 1);
    case Step::Choose: {
      // One piece a look, each tapped where the list shows it.
      if (decompo->listSelectedID.size() < 2) {
        // A piece qualifies when its card_id is below 1, it is not selected yet and the driver
        // would accept a tap on its cell. One is tapped per look, and the next look reads the
        // selection again before choosing another.
        for (auto& cell : decompo->listObjEquip) {
          SynEquipSlot* c = cell.get();
          if (!c || !c->curEquip || c->curEquip->card_id >= 1 ||
              std::find(decompo->listSelectedID.begin(), decompo->listSelectedID.end(),
                        c->curEquip->id) != decompo->listSelectedID.end() ||
              !testkit::UiDriver::refusal(*c->object()).empty())
            continue;
          // A piece tapped before that is still unselected did not take its tap. Giving up here
          // keeps the step from tapping it again and again: piece 41 tapped in one look and
          // missing from listSelectedID in the next ends the errand.
          if (m_picked.count(c->curEquip->id)) {
            m_steps.giveUp("piece " + std::to_string(c->curEquip->id) + " took no selection");
            return false;
          }
          m_picked.insert(c->curEquip->id);
          if (!m_hands.tap(c->object(), "piece " + std::to_string(c->curEquip->id)))
            m_steps.giveUp(m_hands.why());
          return true;
        }
        m_steps.giveUp("nothing to do: fewer than two free pieces to decompose");
        return false;
      }
      std::string ids;
      for (int id : decompo->listSelectedID) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
      // Counted before the tap and kept for the outcome line at the very end.
      m_decomposed = static_cast<int>(decompo->listSelectedID.size());
      m_steps.next(Step::Confirm, frame, "decompose pieces " + ids);
      return tap(decompo->object(), "onClickDecomposition", "the decompose button");
    }
    case Step::Confirm:
      // The step does not change on yes, so a question that is still up is answered again in the
      // next look. The comma expression gives up on a failed tap and still yields true; the step
      // moves on only when the result panel shows.
      if (engine::Object* yes = question())
        return m_hands.tap(ErrandScreen::yesButton(yes),
                           "the decomposition question's yes button") ||
               (m_steps.giveUp(m_hands.why()), true);
      if (!shown(decompo->objResultDecomposition)) return false;
      m_steps.next(Step::Results, frame,
           "decomposed: " + std::to_string(decompo->listObjEquip.size()) + " pieces listed now");
      return false;
    case Step::Results:
      // Stays in this step after closing, so a result that shows again, or a further page of it,
      // is noted and closed as well. The production tab is opened once the panel is gone.
      if (shown(decompo->objResultDecomposition)) {
        std::string page1;
        // Pictures and amounts pair up by index, and the shorter list sets the end. Cells whose
        // picture is inactive hold no reward and are skipped.
        for (std::size_t i = 0; i < decompo->imgRewardDecomposition.size() &&
                                i < decompo->amountRewardDecomposition.size();
             ++i) {
          engine::RawImage* img = decompo->imgRewardDecomposition[i].get();
          engine::Text* amount = decompo->amountRewardDecomposition[i].get();
          if (img && amount && img->object()->activeSelf())
            page1 += (page1.empty() ? "" : " ") + amount->text();
        }
        m_steps.note("decomposition result " + page1);
        m_hands.back("close the decomposition result");
        return true;
      }
      m_steps.next(Step::ProduceOpen, frame, "production tab");
      return tap(page->object(), "onClickTab", "the production tab", 2);
    case Step::ProduceOpen:
      if (!slot) return false;
      // The steps below read state 0 as idle, 1 as producing and 2 as finished. A slot in another
      // state than 0 would have its running work mixed up with this errand's.
      if (slot->currslotState != 0) {
        m_steps.giveUp("weapon slot 1 is not idle");
        return false;
      }
      m_steps.next(Step::ProduceChoose, frame, "weapon slot 1 idle: open \"equipproduce\"");
      return tap(slot->object(), "onClickProduce", "weapon slot 1's produce button");
    case Step::ProduceChoose: {
      engine::Object* o = popupObject("equipproduce");
      auto* popup = o ? o->getComponent<EquipProducePopup>() : nullptr;
      if (!popup) return false;
      // The popup is handled in two looks: the first raises one material and sets m_stepped, the
      // next taps produce. The flag is needed because the popup looks open in both.
      if (m_stepped) {
        m_steps.next(Step::Producing, frame, "equipproduce: produce");
        return tap(o, "onOK", "equipproduce's produce button");
      }
      for (auto& cell : popup->currMatSlotList) {
        EquipProduceMaterialSlot* c = cell.get();
        // A material must be usable and held in at least kStep units, as one tap on its up button
        // asks for a whole step.
        if (!c || !c->usable || c->materialCount < EquipProduceMaterialSlot::kStep) continue;
        m_stepped = true;
        m_steps.note("equipproduce: one step of material " +
                     std::to_string(c->GetRewardItem()->id) + " (" +
                     std::to_string(c->materialCount) + " held)");
        return tap(c->object(), "onClickUP", "the material's up button");
      }
      m_steps.giveUp("nothing to do: no material held for a production step");
      return true;
    }
    case Step::Producing:
      // State 1 shows that the production has begun; the time left and the finish price are traced
      // before the tap that ends it.
      if (!slot || slot->currslotState != 1) return false;
      m_steps.next(Step::FinishConfirm, frame,
           "producing: " + (slot->txtGauge.get() ? slot->txtGauge->text() : std::string()) +
               " left; finish now for " +
               std::to_string(slot->immeDia));
      return tap(slot->object(), "onClickImmediate", "the finish-now button");
    case Step::FinishConfirm:
      if (engine::Object* yes = question()) {
        // The step moves on before the yes tap, and Finished then waits for state 2 whichever way
        // the question was answered.
        m_steps.next(Step::Finished, frame, "finish-now question");
        return m_hands.tap(ErrandScreen::yesButton(yes), "the finish-now question's yes button") ||
               (m_steps.giveUp(m_hands.why()), true);
      }
      // The player's answer to every question may have said yes first.
      if (slot && slot->currslotState == 2) m_steps.next(Step::Finished, frame, "finish-now answered");
      return false;
    case Step::Finished:
      if (!slot || slot->currslotState != 2) return false;
      m_steps.next(Step::Collected, frame, "weapon slot 1 finished; collect");
      return tap(slot->object(), "onClickComplete", "the collect button");
    case Step::Collected: {
      // The collected names are read while the result panel shows, as the tap below closes it.
      if (!shown(produce->objResultProduce)) return false;
      std::string names;
      // An entry is named only if its item object is active and the name list reaches that index
      // with a label.
      for (std::size_t i = 0; i < produce->objRewardProduceItem.size(); ++i)
        if (shown(produce->objRewardProduceItem[i]) && i < produce->nameRewardProduce.size() &&
            produce->nameRewardProduce[i].get())
          names += (names.empty() ? "" : ", ") + produce->nameRewardProduce[i]->text();
      m_steps.next(Step::Leave, frame, "collected: " + names + "; close the result");
      return tap(produce->object(), "onClickProduceNext", "the result's next button");
    }
    case Step::Leave:
      m_steps.next(Step::Left, frame, "leave the forge");
      return tap(page->object(), "onBack", "the forge's back button");
    case Step::Left:
      // Success is set only here, after the main page is current again; an errand stopped in an
      // earlier step does not count as done.
      if (GameView::curPageKey != std::optional<std::string>("main")) return false;
      m_succeeded = true;
      m_steps.setOutcome("decomposed " + std::to_string(m_decomposed) +
                  " pieces, produced and collected one step");
      m_steps.next(Step::Done, frame, "forge errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
