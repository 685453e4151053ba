/*
 * Plays one gacha draw by taps, as a state machine that play() moves by at most one step a look.
 * Before a step runs, play() ends the errand on a refusal or an overlong wait, and holds still
 * while the screen is busy or the last tap is still landing. next() and giveUp() are the ways out
 * of a step: both trace a line, and next() also restarts the wait. The count of results taken in
 * Show is what Reveal later measures its progress against.
 */
#include "GachaErrand.h"
#include "HomeButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shop/Gacha.h"
#include "shop/GachaData.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "shop/GachaRecords.h"
#include "shop/Page_Gacha_New.h"
#include "testing/UiDriver.h"

using ErrandScreen::idle;
using ErrandScreen::onMain;
using ErrandScreen::onPage;

namespace {

// Frames a step may last without progress. The test is strictly greater, so a step begun at frame
// 100 still waits at 1000 and is given up at 1001.
constexpr std::int64_t kWait = 900;

bool pressable(const engine::Handle<engine::Button>& b) {
  return b && b->isActiveAndEnabled() && b->interactable();
}

// Taps the button where a player would, through the hit test; false with
// the reason when the tap would not reach it.
bool tap(const engine::Object& control, std::string* why) {
  const auto at = testkit::UiDriver::tapPoint(control, why);
  if (!at) return false;
  testkit::UiDriver::pressAt(*at);
  return true;
}

// Null while the show's root is absent or inactive; Show, Start and Reveal then simply look again
// next frame.
Gacha* show() {
  engine::Object* root = onMain("gacha_in_root");
  return root && root->activeInHierarchy() ? root->getComponent<Gacha>() : nullptr;
}

bool resultShown(const Gacha& g) {
  return g.gachaResultObject && g.gachaResultObject->activeInHierarchy();
}

}  // namespace

void GachaErrand::next(Step step, std::int64_t frame, const std::string& line) {
  m_step = step;
  m_since = frame;
  m_note(line);
}

// Sets Done directly, so the next look returns at once; m_outcome keeps the reason, and m_drawn
// keeps whatever Reveal had set.
void GachaErrand::giveUp(const std::string& why) {
  m_outcome = why;
  m_givenUp = true;
  // The player walks back to the home page by taps before the next errand.
  m_note("gacha errand: " + why + "; it ends");
  m_step = Step::Done;
}

bool GachaErrand::play(std::int64_t frame) {
  if (m_step == Step::Done) return false;
  if (!m_started) {
    m_started = true;
    m_since = frame;
    // Stays fixed for the whole errand, unlike m_since, so that a refusal that comes several steps
    // after its request is still seen.
    m_begun = frame;
  }
  if (const auto refusal = ErrandScreen::refusalSince(m_begun)) {
    giveUp("refused: " + *refusal);
    return false;
  }
  // Checked ahead of idle(), so frames spent in a busy screen count against the step too.
  if (frame - m_since > kWait) {
    giveUp("waited " + std::to_string(kWait) + " frames in vain");
    return false;
  }
  if (!idle()) return false;
  // A tap lands on the second frame after it is queued.
  if (frame - m_tapped < 3) return false;
  engine::Object* pageObject = onMain("캔버스/page/gacha");
  auto* page = pageObject ? pageObject->getComponent<Page_Gacha_New>() : nullptr;
  switch (m_step) {
    case Step::Open: {
      // By the home page's gacha button, as a player opens it.
      const HomeButtons::Opening opening = HomeButtons::open("gacha");
      if (opening.noRoad() || !opening.ok()) {
        giveUp(opening.noRoad() ? opening.line("\"gacha\"") : opening.why());
        return false;
      }
      m_tapped = frame;
      next(Step::Draw, frame, opening.line("\"gacha\""));
      return true;
    }
    case Step::Draw: {
      if (!onPage("gacha") || !page) return false;
      const auto row = page->curGachaModel;
      if (!row) {
        giveUp("the gacha page offers no row");
        return false;
      }
      m_drawId = row->id;
      const std::string label =
          page->txtBtnGacha ? page->txtBtnGacha->text() : std::string("?");
      if (!pressable(page->btnGacha)) {
        giveUp("row " + std::to_string(row->id) + "'s draw button cannot be pressed");
        return false;
      }
      std::string why;
      if (!tap(*page->btnGacha->object(), &why)) {
        giveUp("row " + std::to_string(row->id) + "'s draw button refused (" + why + ")");
        return false;
      }
      m_tapped = frame;
      next(Step::Show, frame,
           "gacha: row " + std::to_string(row->id) + " \"" + label + "\"; tap the draw button");
      return true;
    }
    case Step::Show: {
      Gacha* g = show();
      if (!g || !onPage("gacha_in")) return false;
      // A reward pool is counted from gachaRewards; another pool, or a show that has no model, is
      // counted from cardList.
      const std::size_t results = g->model && g->model->GetGachaPoolType() == POOL_TYPE::reward
                                      ? GachaInput::gachaRewards.size()
                                      : GachaInput::cardList.size();
      m_results = static_cast<int>(results);
      next(Step::Start, frame,
           "gacha_in: " + std::to_string(results) + " result(s) in the box; wait for the zoom");
      return false;
    }
    case Step::Start: {
      Gacha* g = show();
      if (!g) return false;
      if (!pressable(g->btnStart)) return false;
      m_revealing = false;
      std::string why;
      if (!tap(*g->btnStart->object(), &why)) {
        giveUp("start refused (" + why + ")");
        return false;
      }
      m_tapped = frame;
      next(Step::Reveal, frame, "the zoom is done; tap start");
      return true;
    }
    case Step::Reveal: {
      Gacha* g = show();
      if (!g) return false;
      if (resultShown(*g)) {
        m_drawn = true;
        next(Step::Leave, frame,
             "result screen after " + std::to_string(m_results) + " reveal(s); leave by Escape");
        engine::Input& input = engine::Input::current();
        input.press(engine::Key::Escape);
        input.release(engine::Key::Escape);
        return true;
      }
      // The first reveal follows the opening by itself; next waits for it.
      if (g->isResultPlaying) m_revealing = true;
      // Until isResultPlaying has been seen true once, a next button that happens to be ready is
      // not tapped; afterwards each tap waits for the running reveal to end.
      if (!m_revealing || g->isResultPlaying || !pressable(g->btnNext)) return false;
      std::string why;
      const auto at = testkit::UiDriver::tapPoint(*g->btnNext->object(), &why);
      if (!at) {
        giveUp("next refused (" + why + ")");
        return false;
      }
      // The queues hold what is still to come. With 10 results and 9 queued, m_reveals is 1 and
      // the tap is traced as reveal 2 of 10; with both queues empty all 10 are out.
      const int left = static_cast<int>(g->gcQueue.size() + g->rewardQueue.size());
      m_reveals = m_results - left;
      if (left > 0) {
        // With left above 0 and no card queued, rewardQueue cannot be empty, so its front()
        // exists.
        const std::string name = !g->gcQueue.empty() ? g->gcQueue.front().getName()
                                                     : g->rewardQueue.front()->type;
        m_note("tap next: reveal " + std::to_string(m_reveals + 1) + " of " +
               std::to_string(m_results) + " (" + name + ")");
      } else {
        m_note("tap next: all " + std::to_string(m_results) + " revealed");
      }
      // The step stays Reveal through many taps, so the wait is restarted by hand; otherwise 900
      // frames would have to cover the whole draw.
      m_since = frame;
      m_tapped = frame;
      testkit::UiDriver::pressAt(*at);
      return true;
    }
    case Step::Leave: {
      // Escape was sent on leaving Reveal; the gacha page being on again shows that the show has
      // closed.
      if (!onPage("gacha") || !page) return false;
      const auto row = page->curGachaModel;
      std::string why;
      engine::Object* close = onMain("캔버스/page/gacha/btnClose");
      if (!close || !tap(*close, &why)) {
        giveUp("the gacha page's close button refused (" + why + ")");
        return false;
      }
      m_tapped = frame;
      next(Step::Home, frame,
           "back on \"gacha\" at row " + (row ? std::to_string(row->id) : std::string("?")) +
               "; tap close to \"main\"");
      return true;
    }
    case Step::Home:
      if (!onPage("main")) return false;
      m_outcome = "drew row " + std::to_string(m_drawId) + ", " + std::to_string(m_results) +
                  " result(s) revealed";
      next(Step::Done, frame, "gacha errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
