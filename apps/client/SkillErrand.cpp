#include "SkillErrand.h"

#include "HomeButtons.h"

#include "card_ui/CardSkillInfo.h"
#include "card_ui/SkillCondPopup.h"
#include "cards/Card.h"
#include "cards/CardCollectionListItem.h"
#include "cards/CardModel.h"
#include "cards/CollectionModel.h"
#include "cards/Page_Collection.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/Loading.h"

namespace {

constexpr std::int64_t kWait = 900;
constexpr int kDeckPosition = 12;
constexpr int kOpenCondition = 2;
constexpr int kPickedCondition = 3;

bool quiet() {
  return ErrandScreen::idle();
}

template <class C>
C* shownPopup(const char* key) {
  if (!GameView::isTopPopup(0, key)) return nullptr;
  for (auto& [type, layer] : GameView::popupDataDict)
    if (auto* entry = layer.popupMap.get(key)) {
      engine::Object* go = (*entry)->go.get();
      return go && go->activeInHierarchy() ? go->getComponent<C>() : nullptr;
    }
  return nullptr;
}

std::string pvpEntry(int position) {
  const auto deck = CardData::getDeploy(3);
  const auto slots = Deploy::readSlots(deck ? deck->card_list : std::string());
  if (position < 1 || position > static_cast<int>(slots.size())) return "?";
  const Deploy::Slot& s = slots[static_cast<std::size_t>(position - 1)];
  return std::to_string(s.cardId) + "|" + std::to_string(s.condId);
}

}  // namespace

void SkillMemberLook::next(Step step, std::int64_t frame, const std::string& line) {
  m_step = step;
  m_since = frame;
  m_note(line);
}

bool SkillMemberLook::play(std::int64_t frame, Page_Collection& page) {
  if (m_step == Step::Done) return false;
  if (m_since < 0) m_since = frame;
  if (frame - m_since > kWait) {
    m_note("skill member look: waited " + std::to_string(kWait) + " frames in vain; it ends");
    m_step = Step::Done;
    return false;
  }
  switch (m_step) {
    case Step::Tap: {
      if (!quiet()) return false;
      for (auto& [n, handle] : page.curCardCollectionItemList) {
        CardCollectionListItem* row = handle.get();
        if (!row || !row->model || row->model->idx != kCollection) continue;
        for (int i = 0; i < CardCollectionListItem::kSlots; ++i) {
          const auto& member = row->slotModel[static_cast<std::size_t>(i)];
          if (!member || member->type == "army") continue;
          next(Step::Shown, frame,
               "collection " + std::to_string(kCollection) + ": tap skill member " +
                   std::to_string(member->id) + " (cell " + std::to_string(i + 1) + ")");
          row->onClick(i);
          return true;
        }
      }
      m_note("skill member look: collection " + std::to_string(kCollection) +
             " shows no skill member; it ends");
      m_step = Step::Done;
      return false;
    }
    case Step::Shown: {
      CardSkillInfo* info = shownPopup<CardSkillInfo>("artifice_info");
      if (!info || !quiet()) return false;
      next(Step::Closed, frame,
           std::string("artifice_info shown in the ") +
               (info->info == 1 ? "information" : "player's") + " view: " +
               (info->textTalent1 ? info->textTalent1->text() : "?") + "; close it");
      info->onClose();
      return true;
    }
    case Step::Closed:
      if (GameView::isTopPopup(0, "artifice_info") || !quiet()) return false;
      next(Step::Done, frame, "artifice_info closed; back on the collection page");
      return true;
    case Step::Done:
      return false;
  }
  return false;
}

bool SkillErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  switch (m_steps.step()) {
    case Step::Open: {
      if (!quiet()) return false;
      auto card = CardData::get(kCard, true);
      if (!card) {
        m_steps.giveUp("the player holds no card " + std::to_string(kCard));
        return false;
      }
      m_level = card->level;
      m_steps.next(Step::Shown, frame,
           "open artifice_info for card " + std::to_string(kCard) + " (level " +
               std::to_string(m_level) + ")");
      GameView::loadPopup("artifice_info", GameView::Args { card, 0 });
      return true;
    }
    case Step::Shown: {
      CardSkillInfo* info = shownPopup<CardSkillInfo>("artifice_info");
      if (!info || !quiet()) return false;
      m_steps.next(Step::Levelled, frame, "artifice_info shown: " +
                                      (info->textTalent1 ? info->textTalent1->text() : "?") +
                                      "; tap level up");
      info->onClickLevelup();
      return true;
    }
    case Step::Levelled: {
      CardSkillInfo* info = shownPopup<CardSkillInfo>("artifice_info");
      auto card = CardData::get(kCard, true);
      if (!info || !card || card->level <= m_level || !info->enableClick || !quiet()) return false;
      m_steps.next(Step::Closed, frame,
           "card " + std::to_string(kCard) + " now level " + std::to_string(card->level) +
               "; close artifice_info");
      info->onClose();
      return true;
    }
    case Step::Closed: {
      if (GameView::isTopPopup(0, "artifice_info") || !quiet()) return false;
      auto card = CardData::get(kCard, true);
      m_steps.next(Step::CondShown, frame,
           "open pvp_skill_cond for card " + std::to_string(kCard) + " at PvP position " +
               std::to_string(kDeckPosition) + " (condition " + std::to_string(kOpenCondition) +
               ")");
      GameView::loadPopup("pvp_skill_cond", GameView::Args { card, kOpenCondition, kDeckPosition });
      return true;
    }
    case Step::CondShown: {
      SkillCondPopup* cond = shownPopup<SkillCondPopup>("pvp_skill_cond");
      if (!cond || !quiet()) return false;
      SkillCondSlot* row = cond->row(kPickedCondition);
      if (!row) {
        m_steps.giveUp("pvp_skill_cond shows no row for condition " + std::to_string(kPickedCondition));
        cond->onClose();
        return true;
      }
      row->onClick();
      m_steps.next(Step::Sent, frame,
           "pick condition " + std::to_string(kPickedCondition) + " \"" +
               (row->textDetail ? row->textDetail->text() : std::string()) + "\"; OK");
      cond->onClickOk();
      return true;
    }
    case Step::Sent:
      if (GameView::isTopPopup(0, "pvp_skill_cond") || !quiet()) return false;
      m_steps.next(Step::Done, frame,
           "skill errand done: PvP entry " + std::to_string(kDeckPosition) + " is " +
               pvpEntry(kDeckPosition));
      return true;
    case Step::Done:
      return false;
  }
  return false;
}
