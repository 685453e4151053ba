/*
 * Draws the running client for a window, for screenshots asked for by frame, and for a folder of
 * shots taken when the screen changes. start() must come first: it creates the renderer, and
 * without one afterStep() and finish() do nothing. Around each step, beforeStep() paces the window
 * and feeds it input, while afterStep() tells the shot timing what changed and draws only if
 * someone needs the picture. Two frames are shared by these methods: m_frame holds the latest
 * drawing and m_quiet the one the timing asked to remember.
 */
#include "ClientView.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "battle/DefenceMain.h"
#include "engine/core/Input.h"
#include "engine/render/Drawing.h"
#include "engine/render/Frame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Screen.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"

#include "Writable.h"

namespace {

// The battle's state as the shots' names give it; "" outside a battle.
std::string battleState() {
  if (SceneControl::getCurSceneName() != std::optional<std::string>("scDefence")) return "";
  switch (DefenceMain::state) {
    case DefenceMain::DefenceState::Prepare:
      return "prepare";
    case DefenceMain::DefenceState::Play:
      return "play";
    case DefenceMain::DefenceState::Pause:
      return "pause";
    case DefenceMain::DefenceState::TutorialPause:
      return "lesson";
    case DefenceMain::DefenceState::Result:
      return "result";
    case DefenceMain::DefenceState::None:
      break;
  }
  return "";
}

// A request in flight, or its overlay or a page's loading cover shown.
bool loading() {
  // A missing overlay counts as not shown.
  const auto shown = [](const engine::Component* overlay) {
    return overlay && overlay->object()->activeInHierarchy();
  };
  return !Comm::httpExcuters.empty() || shown(GameView::loadingObj.get()) ||
         shown(GameView::loadingPageObj.get());
}

// Whether input reached this frame: a press of the pointer or of the back
// or Enter key (a drag and typing start with a press too).
bool acted() {
  const engine::Input& input = engine::Input::current();
  return input.pointerWentDown() || input.keyWentDown(engine::Key::Escape) ||
         input.keyWentDown(engine::Key::Return) || input.keyWentDown(engine::Key::KeypadEnter);
}

std::string numbered(long frame, std::string_view what) {
  // Padding to six digits makes the files sort by frame: frame 42 with "end" becomes
  // "000042-end.png". Frames from 1000000 on get longer names and no longer sort that way.
  char number[16];
  std::snprintf(number, sizeof number, "%06ld", frame);
  return std::string(number) + '-' + ClientView::fileSafe(what) + ".png";
}

}  // namespace

ClientView::ClientView(Options options) : m_options(std::move(options)) {}
ClientView::~ClientView() {
  engine::Drawing::disable();
}

// Reports only the first problem, worded with the option that caused it, or nothing when the
// outputs can be written.
std::optional<std::string> ClientView::outputsProblem() const {
  if (!m_options.shotsFolder.empty())
    if (auto problem = folderProblem(m_options.shotsFolder, "--shots: the folder")) return problem;
  for (const auto& [frame, file] : m_options.screenshots)
    if (auto problem = fileProblem(
            file, "--screenshot " + std::to_string(frame) + ":" + file.string() + ": the file"))
      return problem;
  return std::nullopt;
}

bool ClientView::start(std::string& error) {
  // With nothing to show or save this is a success, and the absent renderer keeps the later calls
  // idle.
  if (!m_options.wanted()) return true;
  if (!engine::Drawing::enable()) {
    error = "cannot draw: the font cannot be opened";
    return false;
  }
  m_renderer = std::make_unique<engine::SceneRenderer>();
  if (m_options.window) {
    std::string why;
    m_window = engine::Window::open(m_options.windowWidth, m_options.windowHeight, "Client", &why);
    if (!m_window) {
      error = "--window: cannot open the window: " + why;
      return false;
    }
  }
  return true;
}

bool ClientView::beforeStep(float step) {
  if (!m_window) return true;
  // A window plays in real time: one step's worth of wall time a frame.
  const auto now = std::chrono::steady_clock::now();
  if (m_due > now) std::this_thread::sleep_until(m_due);
  // The next due time counts from the later of the schedule and now. With 20 ms steps and a frame
  // due at 100 ms, arriving at 90 gives 120, which keeps the beat; arriving at 150 gives 170, so a
  // slow frame is not followed by a rush to catch up.
  m_due = std::max(m_due, now) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<float>(step));
  return m_window->pumpEvents(engine::Input::current(), engine::Screen::width(),
                              engine::Screen::height());
}

void ClientView::draw() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  // Made anew when the screen size changes, and also when m_frame is empty after a swap with an
  // m_quiet that held nothing yet.
  if (!m_frame || m_frame->width() != w || m_frame->height() != h)
    m_frame = engine::Frame::create(w, h);
  if (m_frame) m_renderer->draw(*m_frame);
}

void ClientView::keep(const engine::Frame& drawn, const std::filesystem::path& file,
                      std::ostream& trace) {
  // The first failed write is kept as the reason, and no further pictures are tried after it.
  if (m_writeFailure) return;
  std::unique_ptr<engine::Frame> stretched;
  // Scales a copy only when the size asked for differs; the drawn frame itself stays as it is for
  // the window and later shots.
  if (const auto size = m_options.screenSize;
      size && (size->first != drawn.width() || size->second != drawn.height()))
    stretched = drawn.scaled(size->first, size->second);
  const engine::Frame& picture = stretched ? *stretched : drawn;
  if (picture.savePng(file))
    trace << "[view] screenshot " << file.string() << '\n';
  else
    m_writeFailure = "the picture " + file.string() + " cannot be written";
}

std::vector<std::pair<long, std::filesystem::path>> ClientView::missedScreenshots(
    long lastFrame) const {
  std::vector<std::pair<long, std::filesystem::path>> missed;
  // A shot asked for at lastFrame itself is not missed, as that frame was still played.
  for (const auto& shot : m_options.screenshots)
    if (shot.first > lastFrame) missed.push_back(shot);
  return missed;
}

std::string ClientView::fileSafe(std::string_view what) {
  std::string out;
  for (const char c : what) {
    // isalnum() needs an unsigned value, as a negative char is undefined there. Bytes from 0x80 up
    // are kept, so names in UTF-8 survive whole, while "a+b/c" becomes "a-b-c".
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u >= 0x80 || std::isalnum(u) || c == '_' || c == '-' ? c : '-');
  }
  return out;
}

// Compares with the values of the last call and stores the new ones, so a second call in the same
// frame would return "". Going from the home scene into a battle with the page key cleared gives
// "scene-scDefence_page-none_battle-prepare".
std::string ClientView::changes() {
  std::string what;
  auto note = [&what](const std::string& kind, std::string& last, std::string now) {
    if (now == last) return;
    last = std::move(now);
    if (!what.empty()) what += '_';
    what += kind + '-' + (last.empty() ? std::string("none") : last);
  };
  note("scene", m_scene, SceneControl::getCurSceneName().value_or(""));
  note("page", m_page, GameView::curPageKey.value_or(""));
  note("battle", m_battle, battleState());
  std::string popups;
  // Joins the keys of the popups that are really visible, so hiding or showing one counts as a
  // change even while it stays in its stack.
  for (auto& [type, layer] : GameView::popupDataDict)
    for (const GameView::ViewPtr& view : layer.stack)
      if (engine::Object* go = view->go.get(); go && go->activeInHierarchy())
        popups += (popups.empty() ? "" : "+") + view->key;
  note("popups", m_popups, popups);
  return what;
}

void ClientView::afterStep(long frame, std::ostream& trace) {
  if (!m_renderer) return;
  ShotTiming::Seen seen { frame };
  // Only the shots folder needs the changes, so without one the timing is given the bare frame
  // number.
  if (!m_options.shotsFolder.empty()) seen = { frame, changes(), loading(), acted() };
  const ShotTiming::Step step = m_timing.step(seen);
  // Must run before draw(), which paints over m_frame, and before the swap, which replaces
  // m_quiet.
  if (step.keepBefore) keepShot(*step.keepBefore, trace);
  const bool asked = std::any_of(m_options.screenshots.begin(), m_options.screenshots.end(),
                                 [frame](const auto& s) { return s.first == frame; });
  if (!m_window && !asked && !step.draw) return;
  draw();
  // The picture drawn last is m_frame's, or m_quiet's once it is the
  // change's quiet one.
  const engine::Frame* latest = m_frame.get();
  if (step.remember) {
    // Swapping hands the new picture to m_quiet without copying pixels; m_frame gets the older
    // one, which the next draw() paints over. From here on the latest picture has to be read from
    // m_quiet.
    std::swap(m_frame, m_quiet);
    latest = m_quiet.get();
  }
  if (step.keepAfter) keepShot(*step.keepAfter, trace);
  for (const auto& [at, file] : m_options.screenshots)
    if (at == frame && latest) keep(*latest, file, trace);
  if (m_window && latest) m_window->present(*latest);
}

void ClientView::finish(long frame, std::ostream& trace) {
  if (!m_renderer || m_options.shotsFolder.empty()) return;
  // A fresh drawing is made first, so the closing shot shows the last state even if the last step
  // drew nothing. A shot the timing still holds back is saved before it.
  draw();
  if (const auto kept = m_timing.finish()) keepShot(*kept, trace);
  if (m_frame) keep(*m_frame, m_options.shotsFolder / numbered(frame, "end"), trace);
}

void ClientView::keepShot(const ShotTiming::Kept& kept, std::ostream& trace) {
  // The timing decides which of the two frames is meant; if that one was never drawn, no file is
  // written.
  const engine::Frame* picture = kept.quiet ? m_quiet.get() : m_frame.get();
  if (picture) keep(*picture, m_options.shotsFolder / numbered(kept.frame, kept.what), trace);
}
