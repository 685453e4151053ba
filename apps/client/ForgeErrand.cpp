#include "ForgeErrand.h"

#include "HomeButtons.h"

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

constexpr std::int64_t kWait = 900;
constexpr int kWeaponSlot = 1;

bool idle() {
  const LoadingPage* cover = GameView::loadingPageObj.get();
  return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
         (!GameView::loadingObj || GameView::loadingObj->count == 0) &&
         !(cover && cover->object()->activeInHierarchy());
}

Page_Equip* forgePage() {
  if (GameView::curPageKey != std::optional<std::string>("equip")) return nullptr;
  auto it = GameView::pageMap.find("equip");
  engine::Object* go = it == GameView::pageMap.end() ? nullptr : it->second->go.get();
  return go && go->activeInHierarchy() ? go->getComponent<Page_Equip>() : nullptr;
}

bool sayYes() {
  engine::Object* o = popupObject("Decision");
  DecisionPopup* decision = o ? o->getComponent<DecisionPopup>() : nullptr;
  if (!decision) return false;
  decision->onYes();
  return true;
}

bool shown(const engine::ObjectHandle& o) {
  return o.get() && o.get()->activeSelf();
}

}  // namespace

void ForgeErrand::next(Step step, std::int64_t frame, const std::string& line) {
  m_step = step;
  m_since = frame;
  m_note(line);
}

void ForgeErrand::giveUp(const std::string& why) {
  m_note("forge errand: " + why + "; it ends");
  m_outcome = why;
  m_step = Step::Done;
}

bool ForgeErrand::play(std::int64_t frame) {
  if (m_step == Step::Done) return false;
  if (!m_started) {
    m_started = true;
    m_since = frame;
  }
  if (frame - m_since > kWait) {
    giveUp("waited " + std::to_string(kWait) + " frames in vain");
    return false;
  }
  if (!idle()) return false;
  Page_Equip* page = forgePage();
  Page_Equip_decompoTab* decompo = page ? page->decompoTabData.get() : nullptr;
  Page_Equip_ProduceTab* produce = page ? page->produceTabData.get() : nullptr;
  ProduceSlot* slot = produce ? produce->slot(kWeaponSlot) : nullptr;
  // Between showing and leaving, the page and its tabs must stand; the
  // step waits (and in the end gives up) otherwise.
  if (m_step > Step::Shown && m_step < Step::Left && (!page || !decompo || !produce)) return false;
  switch (m_step) {
    case Step::Open:
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::getPopupCount() > 0)
        return false;
      {
        // By the home page's forge button, as a player opens it.
        engine::Object* button = HomeButtons::find("equip");
        if (!button) {
          next(Step::Shown, frame, "forge: no button of the home page opens \"equip\"; open it by key");
          GameView::loadPage("equip", true);
          return true;
        }
        const std::string why = HomeButtons::tap(*button);
        if (!why.empty()) {
          giveUp("the " + button->name() + " button takes no tap (" + why + ")");
          return false;
        }
        next(Step::Shown, frame, "forge: tap " + button->name() + " for \"equip\"");
      }
      return true;
    case Step::Shown:
      if (!decompo) return false;
      next(Step::Choose, frame,
           "forge page shown on tab " + std::to_string(page->curTab) + ", smith \"" +
               (page->smithName.get() ? page->smithName->text() : std::string()) +
               "\"; decomposition tab");
      page->onClickTab(1);
      return true;
    case Step::Choose: {
      std::string ids;
      for (auto& cell : decompo->listObjEquip) {
        SynEquipSlot* c = cell.get();
        if (!c || !c->curEquip || c->curEquip->card_id >= 1) continue;
        decompo->decomSlotClickCallback(*c);
        ids += (ids.empty() ? "" : ", ") + std::to_string(c->curEquip->id);
        if (decompo->listSelectedID.size() == 2) break;
      }
      if (decompo->listSelectedID.size() < 2) {
        giveUp("fewer than two free pieces");
        return false;
      }
      m_decomposed = static_cast<int>(decompo->listSelectedID.size());
      next(Step::Confirm, frame, "decompose pieces " + ids);
      decompo->onClickDecomposition();
      return true;
    }
    case Step::Confirm:
      if (sayYes()) {
        m_note("decomposition question: say yes");
        return true;
      }
      if (!shown(decompo->objResultDecomposition)) return false;
      next(Step::Results, frame,
           "decomposed: " + std::to_string(decompo->listObjEquip.size()) + " pieces listed now");
      return false;
    case Step::Results:
      if (shown(decompo->objResultDecomposition)) {
        std::string page1;
        for (std::size_t i = 0; i < decompo->imgRewardDecomposition.size() &&
                                i < decompo->amountRewardDecomposition.size();
             ++i) {
          engine::RawImage* img = decompo->imgRewardDecomposition[i].get();
          engine::Text* amount = decompo->amountRewardDecomposition[i].get();
          if (img && amount && img->object()->activeSelf())
            page1 += (page1.empty() ? "" : " ") + amount->text();
        }
        m_note("decomposition result " + page1 + "; back key");
        GameView::clickBackBtn();
        return true;
      }
      next(Step::ProduceOpen, frame, "production tab");
      page->onClickTab(2);
      return true;
    case Step::ProduceOpen:
      if (!slot) return false;
      if (slot->currslotState != 0) {
        giveUp("weapon slot 1 is not idle");
        return false;
      }
      next(Step::ProduceChoose, frame, "weapon slot 1 idle: open \"equipproduce\"");
      slot->onClickProduce();
      return true;
    case Step::ProduceChoose: {
      engine::Object* o = popupObject("equipproduce");
      auto* popup = o ? o->getComponent<EquipProducePopup>() : nullptr;
      if (!popup) return false;
      for (auto& cell : popup->currMatSlotList) {
        EquipProduceMaterialSlot* c = cell.get();
        if (!c || !c->usable || c->materialCount < EquipProduceMaterialSlot::kStep) continue;
        c->onClickUP();
        next(Step::Producing, frame,
             "equipproduce: one step of material " + std::to_string(c->GetRewardItem()->id) +
                 " (" + std::to_string(c->materialCount) + " held); produce");
        popup->onOK();
        return true;
      }
      giveUp("no material held for a step");
      popup->onClose();
      return true;
    }
    case Step::Producing:
      if (!slot || slot->currslotState != 1) return false;
      next(Step::FinishConfirm, frame,
           "producing: " + (slot->txtGauge.get() ? slot->txtGauge->text() : std::string()) +
               " left; finish now for " +
               std::to_string(slot->immeDia));
      slot->onClickImmediate();
      return true;
    case Step::FinishConfirm:
      if (sayYes()) {
        next(Step::Finished, frame, "finish-now question: say yes");
        return true;
      }
      // The player's answer to every question may have said yes first.
      if (slot && slot->currslotState == 2) next(Step::Finished, frame, "finish-now answered");
      return false;
    case Step::Finished:
      if (!slot || slot->currslotState != 2) return false;
      next(Step::Collected, frame, "weapon slot 1 finished; collect");
      slot->onClickComplete();
      return true;
    case Step::Collected: {
      if (!shown(produce->objResultProduce)) return false;
      std::string names;
      for (std::size_t i = 0; i < produce->objRewardProduceItem.size(); ++i)
        if (shown(produce->objRewardProduceItem[i]) && i < produce->nameRewardProduce.size() &&
            produce->nameRewardProduce[i].get())
          names += (names.empty() ? "" : ", ") + produce->nameRewardProduce[i]->text();
      next(Step::Leave, frame, "collected: " + names + "; close the result");
      produce->onClickProduceNext();
      return true;
    }
    case Step::Leave:
      next(Step::Left, frame, "leave the forge by its back handler");
      page->onBack();
      return true;
    case Step::Left:
      if (GameView::curPageKey != std::optional<std::string>("main")) return false;
      m_succeeded = true;
      m_outcome = "decomposed " + std::to_string(m_decomposed) +
                  " pieces, produced and collected one step";
      next(Step::Done, frame, "forge errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
