/*
 * Drives a running client frame by frame through a plan of screens and records what its taps,
 * drags and typed texts do. play() runs one step of a state machine: Homing gets to the home page,
 * Walking taps the target's road, Crawling picks a control, Watching compares the picture before
 * and after, Returning finds the way back, and Restarting waits for the client to start again. The
 * steps share the stack of open screens, the set of controls done, the current watch and the quiet
 * counter. Input is followed by a wait in settled(), so the next step judges a screen at rest.
 * Findings pass through flag(), and report() writes out what has gathered.
 */
#include "Crawler.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "CrawlAllowList.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "testing/LayoutAudit.h"
#include "testing/UiDriver.h"

namespace {

using engine::Object;

// What the visible graphics show, one hash an object, keyed by path (a
// second object of one path gets "#2").
using Picture = std::map<std::string, std::size_t>;

// The result depends on the order of the calls, so two texts that swap places give another hash.
// The constant keeps a zero value from leaving a zero hash unchanged: mix(0, 0) is the constant
// itself.
std::size_t mix(std::size_t h, std::size_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// Zero is kept for "draws nothing", which makes paint() leave the object out. Components that are
// disabled do not count, so switching one off changes the hash or removes the object's entry.
std::size_t looks(const Object& o) {
  std::size_t h = 0;
  bool drawn = false;
  std::hash<std::string> text;
  if (const auto* t = o.getComponent<engine::Text>(); t && t->isActiveAndEnabled()) {
    h = mix(h, text(t->text()));
    drawn = true;
  }
  if (const auto* t = o.getComponent<engine::TextMesh>(); t && t->isActiveAndEnabled()) {
    h = mix(h, text(t->text()));
    drawn = true;
  }
  if (const auto* i = o.getComponent<engine::Image>(); i && i->isActiveAndEnabled()) {
    const auto sprite = i->activeSprite();
    // The alpha goes in as eighths, so a slight pulse is no change: 0.50 and 0.55 both give 4,
    // while 0.70 gives 5.
    h = mix(h, text(sprite ? sprite->name() : i->spriteName()));
    // A control's own tint follows the pointer over it; its sprite counts.
    if (!o.getComponent<engine::Selectable>())
      h = mix(h, static_cast<std::size_t>(i->color().a * 8.0f));
    drawn = true;
  }
  if (const auto* r = o.getComponent<engine::SpriteRenderer>(); r && r->isActiveAndEnabled()) {
    h = mix(h, text(r->spriteName()));
    drawn = true;
  }
  if (const auto* r = o.getComponent<engine::RawImage>(); r && r->isActiveAndEnabled()) {
    h = mix(h, text(r->textureName()));
    drawn = true;
  }
  // A figure shows the animation its first track plays: a tap that starts
  // another one changes what a player sees.
  if (const auto* f = o.getComponent<engine::SkeletonComponent>(); f && f->isActiveAndEnabled()) {
    // Track 0 may have no entry yet; the starting animation's name then stands in for it.
    const auto entry = f->state().current(0);
    h = mix(h, text(entry ? entry->animationName() : f->startingAnimation()));
    drawn = true;
  }
  if (!drawn) return 0;
  if (o.hasRect()) {
    const engine::Rect r = o.worldRect();
    // Halving and cutting off the fraction hides small movements: x at 100 and at 101 both give
    // 50, and 102 gives 51.
    for (float v : { r.x, r.y, r.width, r.height }) h = mix(h, static_cast<std::size_t>(v / 2.0f));
  }
  // A drawn object whose hash happens to be 0 becomes 1, or paint() would take it for one that
  // draws nothing.
  return h == 0 ? 1 : h;
}

// An inactive object ends the descent, so its whole subtree is missing from the picture. Children
// get the plain path as prefix, not the numbered key; children of two like-named siblings
// therefore meet under one path and are numbered in tree order themselves.
void paint(const Object& o, const std::string& prefix, Picture& out) {
  if (!o.activeInHierarchy()) return;
  const std::string path = prefix.empty() ? o.name() : prefix + "/" + o.name();
  if (const std::size_t h = looks(o)) {
    std::string key = path;
    for (int n = 2; out.count(key); ++n) key = path + "#" + std::to_string(n);
    out.emplace(std::move(key), h);
  }
  for (const Object* child : o.children())
    if (child) paint(*child, path, out);
}

// Takes in the loaded scenes whole, not just the scope of the current screen, so a tap that
// changes something in another layer is noticed too.
Picture picture() {
  Picture out;
  for (const engine::Scene* scene : engine::Engine::get().scenes())
    for (const Object* root : scene->roots())
      if (root) paint(*root, scene->name(), out);
  return out;
}

// The whole picture in one hash.
std::size_t lookOfAll() {
  // The map yields its keys in sorted order, so an unchanged picture gives the same hash again.
  // walk() compares two of these to tell whether the screen holds still.
  std::size_t h = 0;
  std::hash<std::string> text;
  for (const auto& [k, v] : picture()) h = mix(mix(h, text(k)), v);
  return h;
}

// Keys whose looks differ between two pictures (or are in one only).
std::set<std::string> changes(const Picture& a, const Picture& b) {
  // The first pass finds what is gone or looks different, the second what is new. With a = {A:1,
  // B:2} and b = {B:3, C:4} the result is A, B and C.
  std::set<std::string> out;
  for (const auto& [k, v] : a)
    if (auto it = b.find(k); it == b.end() || it->second != v) out.insert(k);
  for (const auto& [k, v] : b)
    if (!a.count(k)) out.insert(k);
  return out;
}

// A parent comes before its children, and an inactive object hides its whole subtree.
// nextControl() relies on this order staying the same from frame to frame.
void collect(Object& o, std::vector<Object*>& out) {
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (Object* child : o.children())
    if (child) collect(*child, out);
}

// Every shown object of the scope (null: every loaded scene), in drawing
// order.
std::vector<Object*> shown(Object* scope) {
  std::vector<Object*> out;
  if (scope) {
    collect(*scope, out);
    return out;
  }
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (Object* root : scene->roots())
      if (root) collect(*root, out);
  return out;
}

// The search starts at the parent, so a list is not counted as lying inside itself. The nearest
// list above the object wins when lists are nested.
const engine::ScrollRect* listOf(const Object& o) {
  for (const Object* at = o.parent(); at; at = at->parent())
    if (const auto* s = at->getComponent<engine::ScrollRect>()) return s;
  return nullptr;
}

// Removes just the listed tags, opening or closing, with or without a value:
// "<color=#ff0000>x0</color>" becomes "x0". Other text in angle brackets stays and is judged as
// the player sees it.
std::string stripMarkup(const std::string& text) {
  static const std::regex tag(R"(</?(color|size|b|i|u|s|material|quad)(=[^>]*)?>)");
  return std::regex_replace(text, tag, "");
}

// True for a string of letters, digits and underscores with at least one letter: "btn_ok" passes,
// while "12", "New Item" and the empty string do not. A caption that is a bare number is thus not
// mistaken for an object's name.
bool identifier(const std::string& s) {
  bool letter = false;
  for (const char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    letter = letter || std::isalpha(static_cast<unsigned char>(c));
  }
  return letter;
}

// The control's path below its scene's root, as the report names it.
std::string named(const Object& o) {
  return o.path();
}

}  // namespace

// One control's trial, from the first look at the picture to the verdict. crawl() fills it and
// watch() judges by it; a new one is made when another control or screen comes up.
struct Crawler::Watch {
  std::string screen;
  std::string control;
  // "priming" while the first look is taken, then what was done. watch() compares it with
  // "tapped", so that word has to stay the same in both places.
  std::string how;
  // The frame of the first look while priming, afterwards the frame of the input. play() pushes it
  // on while the client plays by itself.
  std::int64_t at { 0 };
  Picture before;
  // Keys that moved without a tap; watch() takes them out of the changes it credits to the
  // control.
  std::set<std::string> restless;
  // The fault count just before the input, so that faults logged earlier are not blamed on this
  // control.
  std::size_t faults { 0 };
  bool coverSeen { false };
};

// The hands are built from m_note because the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so m_note must be declared before m_hands.
Crawler::Crawler(Senses senses, Options options, Hands::Note note)
    : m_senses(std::move(senses)),
      m_options(std::move(options)),
      m_note(std::move(note)),
      m_hands(m_note) {}

// Defined here, where Watch is a complete type, since destroying the owned watch needs its
// definition.
Crawler::~Crawler() = default;

// Returns the first problem that fits, or an empty string when none does, so the order of the
// tests decides the wording. Markup is stripped first, because a tag between "x" and "0" would
// hide the match.
std::string Crawler::textProblem(const std::string& raw, const std::string& objectName) {
  const std::string text = stripMarkup(raw);
  static const std::regex key(R"(\bID_[A-Z0-9_]{2,})");
  static const std::regex placeholder(R"(\$\d|\{\d+\})");
  // Matches "-1:30" by the first half and "0:-5" by the second.
  static const std::regex negativeTime(R"(-\d+:\d|\d:-\d)");
  // Matches "-1/5", "3/-1" and a text that is nothing but "-5". "2-3/5" passes, since the minus
  // follows a digit and reads as a range.
  static const std::regex negativeCount(R"((^|[^\w.+-])-\d+\s*/\s*\d|\d\s*/\s*-\d|^\s*-\d+\s*$)");
  // Matches "x0", "x 00" and "x-3". "x10" and "x05" pass because another digit belongs to the
  // number, "x0.5" because a decimal point follows, and "max0" because the x is inside a word.
  static const std::regex amount(R"((^|[^\w])(x|X|×)\s?(0+|-\d+)([^\d.,]|$))");
  if (std::regex_search(text, key)) return "a raw text key";
  if (text == "New Text" || (!objectName.empty() && text == objectName && identifier(text)))
    return "the object's name as its caption";
  if (std::regex_search(text, placeholder)) return "a placeholder left unfilled";
  if (std::regex_search(text, negativeTime)) return "a negative time";
  if (std::regex_search(text, negativeCount)) return "a negative count";
  if (std::regex_search(text, amount)) return "an amount of x0 or below";
  return {};
}

// Casts a ray at the centre of each given screen and takes the first hit that belongs to one of
// them as the screen in front there. If B covers A, A's centre hits B: over[B] becomes 1 and
// under[A] true, so B is returned. An empty list gives null, and a single screen is returned
// without a test.
engine::Object* Crawler::drawnOnTop(const std::vector<Object*>& screens) {
  if (screens.size() < 2) return screens.empty() ? nullptr : screens.front();
  // Climbs from the hit to the nearest ancestor on the list and gives its index. screens.size()
  // stands for "none of them", and such hits are passed over by the caller.
  const auto owner = [&screens](const Object* hit) -> std::size_t {
    for (const Object* at = hit; at; at = at->parent())
      for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i] == at) return i;
    return screens.size();
  };
  // over[i]: how many others screen i is drawn over; under[i]: whether one
  // is drawn over it.
  std::vector<int> over(screens.size(), 0);
  std::vector<bool> under(screens.size(), false);
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (!screens[i]) continue;
    const auto centre = engine::HitTest::screenCenter(*screens[i]);
    if (!centre) continue;
    for (const engine::UiHit& hit : engine::HitTest::raycastAll(*centre)) {
      const std::size_t by = owner(hit.object);
      if (by == screens.size()) continue;
      if (by != i) {
        ++over[by];
        under[i] = true;
      }
      break;
    }
  }
  std::size_t top = screens.size();
  // Among the screens nothing was found over, the one lying over the most others wins; >= gives a
  // tie to the later one in the list.
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (!screens[i] || under[i]) continue;
    if (top == screens.size() || over[i] >= over[top]) top = i;
  }
  // Each drawn over another (no graphic of theirs at a centre tells): the
  // later given.
  return top == screens.size() ? screens.back() : screens[top];
}

// crawl() empties this list right before its input and watch() reads it at the verdict, so
// requests arriving in between are credited to that control.
void Crawler::sent(Sent request) {
  m_sent.push_back(std::move(request));
}

// Clearing the quiet counter makes the new state wait for its own quiet stretch instead of
// inheriting the last one's. m_since is what restart() measures its wait from.
void Crawler::to(State state, std::int64_t frame) {
  m_state = state;
  m_since = frame;
  m_quietSince = -1;
}

// True once nothing has been under way for quietFrames frames. With quietFrames at 10 and the
// first quiet frame at 100, it holds from frame 110; anything busy in between starts the count
// again. It changes the counter as it answers, so a state has to keep asking for the time to run.
bool Crawler::settled(std::int64_t frame) {
  if (Hands::playFrame() || m_senses.busy()) {
    m_quietSince = -1;
    return false;
  }
  if (m_quietSince < 0) m_quietSince = frame;
  return frame - m_quietSince >= m_options.quietFrames;
}

// The same finding seen again is dropped, which lets callers flag freely. What was seen is part of
// the key, so two different bad texts on one control are two findings. An empty f.allowed means
// not allowed; otherwise it holds "kind: reason", which summary() cuts at the colon.
void Crawler::flag(const std::string& screen, const std::string& control, const std::string& kind,
                   const std::string& seen) {
  if (!m_findingKeys.insert(kind + "\t" + screen + "\t" + control + "\t" + seen).second) return;
  Finding f { screen, control, kind, seen, "" };
  if (m_allow)
    if (const CrawlAllowList::Entry* e = m_allow->match(kind, screen, control, seen))
      f.allowed = e->kind + ": " + e->reason;
  m_note("crawl finding: " + kind + " on " + screen + " at " + control + ": " + seen +
         (f.allowed.empty() ? "" : " (" + f.allowed + ")"));
  m_findings.push_back(std::move(f));
}

void Crawler::record(const std::string& screen, const std::string& control,
                     const std::string& did) {
  m_screens[screen].acts.push_back({ control, did });
}

int Crawler::notAllowed() const {
  return static_cast<int>(std::count_if(m_findings.begin(), m_findings.end(),
                                        [](const Finding& f) { return f.allowed.empty(); }));
}

// Includes the screen, so a control at the same path is tried once on each screen that shows it.
// Objects sharing a path on one screen share the key too, and one trial stands for them all.
std::string Crawler::key(const std::string& screen, const Object& control) const {
  return screen + "\t" + named(control);
}

// The first call keeps the index, later ones move it on. The counters of tries belong to one
// target and start again here, while m_done, m_complete and m_screens are kept, so work done on a
// nested screen is not repeated when its own turn comes.
void Crawler::nextTarget(std::int64_t frame) {
  if (m_targetStarted) ++m_target;
  m_targetStarted = true;
  m_stack.clear();
  m_backs = 0;
  m_rewalks = 0;
  m_freshStarts = 0;
  m_hop = 0;
  m_hopTapped = false;
  m_hopBacks = 0;
  if (m_target >= m_options.plan.size()) {
    m_note("crawl: done");
    to(State::Done, frame);
    return;
  }
  m_note("crawl: screen " + m_options.plan[m_target].screen);
  to(State::Homing, frame);
}

// Turn::Mine means the crawler used the frame, Turn::Player leaves it to the caller, and
// Turn::Done ends the run. States change at most a step at a time, so a step that calls to() is
// followed by the new state on the next call.
Crawler::Turn Crawler::play(std::int64_t frame, bool playerHome) {
  // Moving the watch's frame on by one for each such call keeps the time since the tap standing
  // still. A tap at frame 100 with self-play from 110 to 150 is at 9 frames after 109 and at 10
  // frames at 151.
  if (m_state != State::Done && m_senses.playsItself && m_senses.playsItself()) {
    m_quietSince = -1;
    // The watch of the tap that started it goes on once it is over.
    if (m_watch) ++m_watch->at;
    return Turn::Player;
  }
  switch (m_state) {
    case State::Start:
      nextTarget(frame);
      return Turn::Mine;
    case State::Homing:
      return home(frame);
    case State::Walking:
      return walk(frame);
    case State::Crawling:
      return crawl(frame);
    case State::Watching:
      return watch(frame);
    case State::Returning:
      return comeBack(frame);
    case State::Restarting:
      return restart(frame, playerHome);
    case State::Done:
      return Turn::Done;
  }
  return Turn::Done;
}

namespace {

// A shown button of the scope that closes or leaves its screen.
Object* closeButton(Object* scope) {
  // The names are tried in order of preference, and a button a finger cannot tap is passed over in
  // favour of the next name. Null means the caller falls back on the back key.
  if (!scope) return nullptr;
  for (const char* method : { "onClose", "onClickClose", "onClickBack", "onBack", "onClickHome",
                              "gotoMain", "close", "onClickExit", "onNo" })
    if (Object* button = Hands::bound(scope, method))
      if (testkit::UiDriver::refusal(*button).empty()) return button;
  return nullptr;
}

}  // namespace

// One try for each quiet spell: the back key, or on tries 4, 8, 12 and 16 a close button if the
// screen shows a usable one, for screens that do not answer the key. The 17th try asks for a fresh
// start and, failing that, gives the target up as lost. The stack is left alone, since rewalk()
// keeps the target's frame on it.
Crawler::Turn Crawler::home(std::int64_t frame) {
  if (m_senses.failureShown()) {
    failure(frame, "(the walk home)");
    return Turn::Mine;
  }
  if (!settled(frame)) return Turn::Mine;
  const std::string at = m_senses.screen();
  if (at == m_options.home) {
    m_backs = 0;
    to(State::Walking, frame);
    return Turn::Mine;
  }
  ++m_backs;
  if (m_backs > 16) {
    if (startFresh(frame, "no way home from " + at)) return Turn::Mine;
    const Target& t = m_options.plan[m_target];
    flag(t.screen, "(the road)", "lost", "no way home from " + at);
    nextTarget(frame);
    return Turn::Mine;
  }
  if (m_backs % 4 == 0)
    if (Object* close = closeButton(m_senses.scope())) {
      m_hands.tap(close, "close " + at);
      m_quietSince = -1;
      return Turn::Mine;
    }
  m_hands.back("home from " + at);
  m_quietSince = -1;
  return Turn::Mine;
}

// A hop takes two visits: the first finds and taps the control and sets m_hopTapped, the second
// checks that hop.to is showing and moves m_hop on. When the hops run out, the screen itself is
// checked and crawling begins.
Crawler::Turn Crawler::walk(std::int64_t frame) {
  const Target& t = m_options.plan[m_target];
  if (m_senses.failureShown()) {
    failure(frame, "(the road)");
    return Turn::Mine;
  }
  if (!settled(frame)) return Turn::Mine;
  auto unreached = [&](const std::string& control, const std::string& why) {
    // Naming the screen creates its entry in the map, so the report has a section "(not reached)"
    // to hold the finding.
    m_screens[t.screen];
    flag(t.screen, control, "unreached", why);
    nextTarget(frame);
    return Turn::Mine;
  };
  if (m_hop >= t.road.size()) {
    if (m_senses.screen() != t.screen)
      return unreached("(the road)", "the road ends on " + m_senses.screen());
    // After a walk repeated by rewalk() the target's frame is still there with its texts checked,
    // and must not be added twice.
    if (m_stack.empty()) m_stack.push_back({ t.screen, 0, false });
    to(State::Crawling, frame);
    return Turn::Mine;
  }
  const Hop& hop = t.road[m_hop];
  if (m_hopTapped) {
    const std::string at = m_senses.screen();
    // A tap that keeps its screen may start a slide or a list's build that
    // no cover tells, and one may open its screen at a slide's end (the
    // home page's character slides off before the tutorial popup): the
    // road goes on once the picture holds still.
    if (((hop.find && at == hop.to) || at != hop.to) && frame - m_hopAt < kStillLimit) {
      // One look every kStillFrames frames; two equal looks in a row count as still. m_hopLook is
      // set to 0 at the tap, so the first look has nothing to match. Once kStillLimit frames have
      // passed, the hop is judged as it stands.
      if ((frame - m_hopAt) % kStillFrames != 0) return Turn::Mine;
      const std::size_t look = lookOfAll();
      const bool still = look == m_hopLook;
      m_hopLook = look;
      if (!still) return Turn::Mine;
    }
    // A screen that opens a message over itself: the message is closed.
    if (at != hop.to && m_senses.shows && m_senses.shows(hop.to) && m_hopBacks < 3) {
      // m_hopTapped stays set, so after the message is closed the same hop is judged again rather
      // than tapped again. Three tries, then the hop fails as one that showed the wrong screen.
      ++m_hopBacks;
      if (Object* ok = m_senses.dismiss ? m_senses.dismiss() : nullptr)
        m_hands.tap(ok, "close " + at + " over " + hop.to);
      else
        m_hands.back("close " + at + " over " + hop.to);
      m_quietSince = -1;
      return Turn::Mine;
    }
    if (at != hop.to) return unreached(hop.control, "the tap showed " + at + ", not " + hop.to);
    m_hopBacks = 0;
    ++m_hop;
    m_hopTapped = false;
    m_drags = 0;
    m_quietSince = -1;
    return Turn::Mine;
  }
  Object* control = nullptr;
  if (hop.find) {
    control = hop.find();
  } else {
    // Roads may name a control with or without the leading slash. When the plain path finds
    // nothing, the cover is put in after the second part: "/Root/popup/Window" is then sought as
    // "/Root/popup/#cover/Window".
    const std::string path =
        hop.control.empty() || hop.control.front() != '/' ? "/" + hop.control : hop.control;
    control = engine::Engine::get().tryFind(path);
    // A popup's objects move under its layer's cover while it shows: after
    // the root and the layer ("/캔버스/popup"), "#cover".
    if (const auto layer = path.find('/', path.find('/', 1) + 1);
        !control && layer != std::string::npos)
      control =
          engine::Engine::get().tryFind(path.substr(0, layer) + "/#cover" + path.substr(layer));
  }
  // A state tap whose control does not show is left out: the state is
  // there already (or the next tap tells why not).
  if (!control && hop.find && hop.to == m_senses.screen()) {
    m_note("crawl: " + hop.control + " does not show; the road goes on");
    ++m_hop;
    m_quietSince = -1;
    return Turn::Mine;
  }
  if (!control) return unreached(hop.control, "not on the screen");
  const std::string why = testkit::UiDriver::refusal(*control);
  if (why.find(": clipped by the mask") != std::string::npos && m_drags < 8) {
    // Up to eight drags for one hop; after that the clipping is reported as the reason the control
    // could not be tapped.
    ++m_drags;
    m_hands.tapInView(control, hop.control);
    m_quietSince = -1;
    return Turn::Mine;
  }
  if (!why.empty()) return unreached(hop.control, "a finger cannot tap it (" + why + ")");
  m_hands.tap(control, "the road to " + hop.to + ": " + hop.control);
  m_hopTapped = true;
  // Together these start the wait for stillness of this hop, so they must be set with every tap of
  // the road.
  m_hopAt = frame;
  m_hopLook = 0;
  m_quietSince = -1;
  return Turn::Mine;
}

// Judges wording, place and cover of the texts in the scope. crawl() calls it once for a frame on
// the stack, before the first control is touched, so it sees the screen as it opened.
void Crawler::checkTexts(const std::string& screen) {
  Object* scope = m_senses.scope();
  // Texts drawn over are judged as the layout audit judges them (a panel
  // laid over the whole of the letters, or a panel's tap area over its own
  // read-out, is meant so): what covers each text, by its path, in the
  // tree's order.
  static const std::string coveredBy = "text covered by ";
  // Rows of a list often share a path, so the covers queue up for each path and are taken from the
  // front as the texts are met.
  std::unordered_map<std::string, std::deque<std::string>> covers;
  for (const testkit::LayoutAudit::Problem& p : testkit::LayoutAudit::check(scope))
    if (p.what.rfind(coveredBy, 0) == 0) {
      std::string by = p.what.substr(coveredBy.size());
      // Cuts off the tail from the last " over ": "Panel over Label" leaves "Panel", the name the
      // finding shows.
      if (const auto over = by.rfind(" over "); over != std::string::npos) by.resize(over);
      covers[p.path].push_back(by);
    }
  const engine::Vec2 size = engine::Screen::size();
  for (Object* o : shown(scope)) {
    std::string text;
    const engine::Graphic* graphic = o->getComponent<engine::Text>();
    if (const auto* t = o->getComponent<engine::Text>(); t && t->isActiveAndEnabled())
      text = t->text();
    else if (const auto* m = o->getComponent<engine::TextMesh>(); m && m->isActiveAndEnabled())
      text = m->text();
    else
      continue;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    // A text faded to almost nothing is not seen, so it is not judged. This applies to Text alone,
    // since graphic is null for a TextMesh.
    if (graphic && graphic->color().a < 0.05f) continue;
    const std::string where = named(*o);
    if (const std::string problem = textProblem(text, o->name()); !problem.empty())
      flag(screen, where, "text", problem + ": \"" + text + "\"");
    if (!o->hasRect()) continue;
    const auto centre = engine::HitTest::screenCenter(*o);
    if (!centre) continue;
    // A row scrolled out of its list's viewport is hidden on purpose, so neither its place nor its
    // cover is judged; its wording already has been.
    const engine::ScrollRect* list = listOf(*o);
    if (list)
      if (const Object* mask = list->viewport();
          mask && !engine::HitTest::contains(*mask, *centre))
        continue;
    if (centre->x < 0 || centre->y < 0 || centre->x > size.x || centre->y > size.y) {
      if (!list) flag(screen, where, "offscreen", "the text \"" + text + "\" lies off the screen");
      continue;
    }
    if (const auto c = covers.find(o->path()); c != covers.end() && !c->second.empty()) {
      flag(screen, where, "covered", "the text \"" + text + "\" lies under " + c->second.front());
      c->second.pop_front();
    }
  }
}

// Gives the first control in drawing order that is not in m_done, or null when the screen is
// finished. It marks a control done just when it leaves it out; crawl() marks the one returned
// when it acts on it. Until then repeated calls return the same control, which the two looks at
// the picture depend on.
Object* Crawler::nextControl(const std::string& screen) {
  // A control under another graphic of the screen (an overlay its own
  // button shows) waits until the rest is tapped: a tap may lift what
  // lies over it.
  std::vector<std::pair<std::string, std::string>> covered;
  for (Object* o : shown(m_senses.scope())) {
    const bool button = o->getComponent<engine::Button>() != nullptr;
    const bool field = o->getComponent<engine::InputField>() != nullptr;
    const bool list = o->getComponent<engine::ScrollRect>() != nullptr;
    if (!button && !field && !list) continue;
    const std::string k = key(screen, *o);
    if (m_done.count(k)) continue;
    if (const std::string why = m_options.untapped ? m_options.untapped(*o) : std::string();
        !why.empty()) {
      m_done.insert(k);
      m_screens[screen].skipped.push_back(named(*o) + ": " + why + ", left untapped");
      continue;
    }
    const std::string why = testkit::UiDriver::refusal(*o);
    // A list is returned even when refused, because it is dragged rather than tapped.
    if (why.empty() || list) return o;
    // Neither marked done nor noted: a later tap on the same screen may enable the control, and it
    // then gets its turn.
    if (why.find(": inactive") != std::string::npos ||
        why.find(": not interactable") != std::string::npos)
      continue;
    // crawl() brings this one into view before trying it.
    if (why.find(": clipped by the mask") != std::string::npos) return o;
    if (why.find(": under ") != std::string::npos) {
      covered.emplace_back(k, why);
      continue;
    }
    m_done.insert(k);
    if (why.find(": off screen") != std::string::npos && !listOf(*o))
      flag(screen, named(*o), "offscreen", "the control lies off the screen");
    else
      m_screens[screen].skipped.push_back(why);
  }
  // Reached when nothing else can be tried, so no further tap here will lift the cover. The reason
  // is kept for the report.
  for (auto& [k, why] : covered) {
    m_done.insert(k);
    m_screens[screen].skipped.push_back(std::move(why));
  }
  return nullptr;
}

// Counts the controls a finger could still try now, by the same tests as nextControl(), without
// marking anything; the two have to be changed together. Covered, inactive and off-screen controls
// do not count.
int Crawler::untappedBut(const std::string& screen, const Object* but) const {
  int n = 0;
  for (Object* o : shown(m_senses.scope())) {
    if (o == but || m_done.count(key(screen, *o))) continue;
    const bool list = o->getComponent<engine::ScrollRect>() != nullptr;
    if (!list && !o->getComponent<engine::Button>() && !o->getComponent<engine::InputField>())
      continue;
    if (m_options.untapped && !m_options.untapped(*o).empty()) continue;
    const std::string why = testkit::UiDriver::refusal(*o);
    if (why.empty() || list || why.find(": clipped by the mask") != std::string::npos) ++n;
  }
  return n;
}

// Looks at the bottom frame, the target itself, whose count crawl() stored before its last input.
// rewalk() uses it to spare a walk back that would find nothing to do.
bool Crawler::nothingLeft() const {
  return !m_stack.empty() && m_stack.front().left == 0;
}

// Handles one control over several calls: drag it into view if needed, take a first picture, wait,
// take a second, then act and pass to watch(). Any change of screen meanwhile sends it to
// comeBack().
Crawler::Turn Crawler::crawl(std::int64_t frame) {
  if (m_senses.failureShown()) {
    failure(frame, "(the screen)");
    return Turn::Mine;
  }
  if (!settled(frame)) return Turn::Mine;
  Frame& top = m_stack.back();
  if (m_senses.screen() != top.screen) {
    to(State::Returning, frame);
    return Turn::Mine;
  }
  m_screens[top.screen].reached = true;
  if (!top.checked) {
    top.checked = true;
    checkTexts(top.screen);
  }
  Object* o = nextControl(top.screen);
  if (!o) {
    // Keeps watch() from crawling this screen again when another control opens it.
    m_complete.insert(top.screen);
    m_note("crawl: " + top.screen + " done");
    m_stack.pop_back();
    if (m_stack.empty())
      nextTarget(frame);
    else
      to(State::Returning, frame);
    return Turn::Mine;
  }
  top.left = untappedBut(top.screen, o);
  const std::string path = named(*o);
  const std::string k = key(top.screen, *o);
  const std::string why = testkit::UiDriver::refusal(*o);
  if (why.find(": clipped by the mask") != std::string::npos &&
      !o->getComponent<engine::ScrollRect>()) {
    if (m_dragging != k) {
      m_dragging = k;
      m_drags = 0;
    }
    // The count belongs to one control and restarts when the key changes. Eight drags are made;
    // the ninth visit marks the control done and notes why.
    if (++m_drags > 8) {
      m_done.insert(k);
      m_screens[top.screen].skipped.push_back(why + " (not brought into view)");
      return Turn::Mine;
    }
    m_hands.tapInView(o, path);
    m_quietSince = -1;
    return Turn::Mine;
  }
  // The picture before: two looks a moment apart tell what moves by itself.
  if (!m_watch || m_watch->how != "priming" || m_watch->control != path ||
      m_watch->screen != top.screen) {
    m_watch = std::make_unique<Watch>();
    m_watch->screen = top.screen;
    m_watch->control = path;
    m_watch->how = "priming";
    m_watch->at = frame;
    m_watch->before = picture();
    return Turn::Mine;
  }
  // Longer than a second: a countdown moves within it.
  if (frame - m_watch->at < 66) return Turn::Mine;
  Picture now = picture();
  // Gathers over the whole screen, not just this control, so something that moves rarely stays
  // known once it has been caught.
  std::set<std::string>& restless = m_restless[top.screen];
  for (const std::string& moved : changes(m_watch->before, now)) restless.insert(moved);
  m_watch->restless = restless;
  // The second look becomes the one to compare with, being nearest to the input.
  m_watch->before = std::move(now);
  m_watch->faults = m_senses.faults ? m_senses.faults() : 0;
  // Marked before the input goes out: if the control leads away or the client restarts, the way
  // back does not try it a second time.
  m_done.insert(k);
  m_sent.clear();
  // Each control may cost its own walks back; only walks with no tap
  // between them count towards giving the screen up.
  m_rewalks = 0;
  if (auto* field = o->getComponent<engine::InputField>()) {
    static const std::string longText = [] {
      // The opening tags take 18 characters, 44 times "crawl " brings the text to 282, the first
      // length not below 280, and the closing tags make it 294. The tags also show whether typed
      // markup is kept.
      std::string s = "<color=#ff0000><b>";
      while (s.size() < 280) s += "crawl ";
      return s + "</b></color>";
    }();
    m_hands.type(o, "crawl", path);
    m_hands.type(o, "", path);
    m_hands.type(o, longText, path);
    m_watch->how = "typed an ordinary, an empty and a 300-character text (field shows \"" +
                   field->text().substr(0, 40) + "\")";
  } else if (const auto* list = o->getComponent<engine::ScrollRect>()) {
    // A list that scrolls both ways is dragged sideways only: horizontal gives (-300, 0), vertical
    // alone gives (0, 300).
    const engine::Vec2 by { list->horizontal() ? -300.0f : 0.0f,
                            list->vertical() && !list->horizontal() ? 300.0f : 0.0f };
    m_hands.drag(o, by, path);
    m_watch->how = "dragged";
  } else {
    m_hands.tap(o, top.screen + ": " + path);
    m_watch->how = "tapped";
  }
  ++m_tapped;
  m_watch->at = frame;
  to(State::Watching, frame);
  return Turn::Mine;
}

// Waits out watchFrames, then until the client is quiet, a failure shows or settleLimit is
// reached, and then gives one verdict from the requests, faults, screen and picture. The verdict
// also decides the next state: crawl on, crawl the screen that opened, go back or restart.
Crawler::Turn Crawler::watch(std::int64_t frame) {
  Watch& w = *m_watch;
  const bool busy = Hands::playFrame() || m_senses.busy();
  const std::int64_t after = frame - w.at;
  // The finger lifts off the screen once the tap landed: nothing stays
  // under it (a mouse left there would keep the control lit).
  if (after == 3 && w.how == "tapped") engine::Input::current().pointerMove(-64.0f, -64.0f);
  if (after < m_options.watchFrames) {
    if (busy) m_quietSince = -1;
    return Turn::Mine;
  }
  // The time since the tap grows by one a call, as play() holds it still during self-play, so this
  // test comes true once for a tap.
  if (after == m_options.watchFrames) {
    w.coverSeen = m_senses.coverUp();
    if (w.coverSeen)
      flag(w.screen, w.control, "loop",
           "the loading cover still up " + std::to_string(m_options.watchFrames) +
               " frames after the tap");
  }
  if (!m_senses.failureShown() && !settled(frame) && after < m_options.settleLimit)
    return Turn::Mine;
  if (after >= m_options.settleLimit && !m_senses.failureShown())
    flag(w.screen, w.control, "loop",
         "still under way " + std::to_string(after) + " frames after the tap");

  std::vector<std::string> did;
  std::map<std::string, int> counts;
  // A refusal is flagged for the request it belongs to, while the counts are by action. Three
  // requests of one action read "sent action x3", and it is a loop only above loopCount.
  for (const Sent& s : m_sent) {
    ++counts[s.action];
    if (!s.refused.empty())
      flag(w.screen, w.control, "refused", s.action + ": " + s.refused);
  }
  for (const auto& [action, n] : counts) {
    did.push_back("sent " + action + (n > 1 ? " x" + std::to_string(n) : ""));
    if (n > m_options.loopCount)
      flag(w.screen, w.control, "loop",
           action + " sent " + std::to_string(n) + " times after one tap");
  }
  if (m_senses.faults && m_senses.faults() > w.faults)
    flag(w.screen, w.control, "fault",
         std::to_string(m_senses.faults() - w.faults) + " scene faults logged after the tap");
  const bool failed = m_senses.failureShown();
  const std::string now = failed ? std::string("(the failure popup)") : m_senses.screen();
  if (failed) {
    flag(w.screen, w.control, "failure", "the failure popup opened");
    did.push_back("opened the failure popup");
  } else if (now != w.screen) {
    // The screen just beneath on the stack showing again means that the control closed its own
    // screen.
    const bool closed = m_stack.size() > 1 && m_stack[m_stack.size() - 2].screen == now;
    did.push_back(closed ? "closed, back to " + now : "opened " + now);
  }
  std::set<std::string> changed = changes(w.before, picture());
  for (const std::string& k : w.restless) changed.erase(k);
  // What moves by itself on this screen and was not seen moving before
  // the tap (a ticker's line every few seconds) is told apart as well.
  for (const std::string& k : m_restless[w.screen]) changed.erase(k);
  if (now == w.screen && !changed.empty()) {
    std::string which;
    int listed = 0;
    for (const std::string& k : changed) {
      if (++listed > 3) break;
      // Keeps the last two parts of the path for the report: "Main/Panel/Row/Label" gives
      // "Row/Label". A key with a single slash is shown whole.
      const auto cut = k.find_last_of('/', k.find_last_of('/') - 1);
      which += (listed > 1 ? ", " : "") + (cut == std::string::npos ? k : k.substr(cut + 1));
    }
    did.push_back("changed the picture (" + std::to_string(changed.size()) + " graphics: " +
                  which + (changed.size() > 3 ? ", ..." : "") + ")");
  }
  // Typing or dragging without effect is recorded as "nothing" but is no finding; a tap without
  // effect is "dead".
  if (did.empty()) {
    did.push_back("nothing");
    if (w.how == "tapped")
      flag(w.screen, w.control, "dead", "the tap sent nothing, opened nothing, changed nothing");
  }
  std::string line = w.how == "tapped" ? std::string() : w.how + "; ";
  for (std::size_t i = 0; i < did.size(); ++i) line += (i ? ", " : "") + did[i];
  record(w.screen, w.control, line);
  m_sent.clear();
  if (failed) {
    failure(frame, w.control);
    return Turn::Mine;
  }
  if (now == w.screen) {
    to(State::Crawling, frame);
    return Turn::Mine;
  }
  const bool onStack = std::any_of(m_stack.begin(), m_stack.end(),
                                   [&](const Frame& f) { return f.screen == now; });
  // Copied before the push below, which may move the frames in memory.
  const int depth = m_stack.back().depth;
  // A screen met on the way is crawled where it stands unless it is open already, owned, finished
  // or too deep. Otherwise comeBack() leaves it.
  if (!onStack && !m_options.owned.count(now) && !m_complete.count(now) &&
      depth < m_options.nestedDepth) {
    m_stack.push_back({ now, depth + 1, false });
    to(State::Crawling, frame);
    return Turn::Mine;
  }
  m_backs = 0;
  to(State::Returning, frame);
  return Turn::Mine;
}

// Looks for the current screen on the stack from the top down and drops what lay above it: with A,
// B, C on the stack and A showing, A alone stays. If it is not there, tries 1 to 3 prefer the
// message's own button, 4 to 6 a close button, both with the back key as fallback, and the 7th
// walks the road again.
Crawler::Turn Crawler::comeBack(std::int64_t frame) {
  if (m_senses.failureShown()) {
    failure(frame, "(the way back)");
    return Turn::Mine;
  }
  if (!settled(frame)) return Turn::Mine;
  const std::string at = m_senses.screen();
  // Back on this screen or one below it on the stack: crawl there.
  for (std::size_t i = m_stack.size(); i-- > 0;)
    if (m_stack[i].screen == at) {
      m_stack.resize(i + 1);
      m_backs = 0;
      to(State::Crawling, frame);
      return Turn::Mine;
    }
  // Back at home, the back key would ask to end the game: walk the road.
  if (at == m_options.home) {
    rewalk(frame, "back at " + at);
    return Turn::Mine;
  }
  ++m_backs;
  // A question or a message opened over the screen (from any layer, drawn
  // over it): answered or closed by its own button, then the screen beneath
  // goes on.
  if (m_backs <= 3 && m_senses.dismiss && m_senses.shows && m_senses.shows(m_stack.back().screen))
    if (Object* own = m_senses.dismiss()) {
      m_hands.tap(own, "close " + at + " over " + m_stack.back().screen);
      m_quietSince = -1;
      return Turn::Mine;
    }
  if (m_backs > 6) {
    // Home by the back key and close buttons, then the road again; with
    // no way home either, the client starts again (home()).
    rewalk(frame, "no way back from " + at);
    return Turn::Mine;
  }
  if (m_backs > 3)
    if (Object* close = closeButton(m_senses.scope())) {
      m_hands.tap(close, "close " + at);
      m_quietSince = -1;
      return Turn::Mine;
    }
  m_hands.back("back from " + at + " to " + m_stack.back().screen);
  m_quietSince = -1;
  return Turn::Mine;
}

// Starts the road over from the home page, or ends the target when its last count was zero. Four
// walks are allowed with no input to a control between them; the fifth call asks for a fresh
// start, which sets the count back, and if none is left the target is lost.
void Crawler::rewalk(std::int64_t frame, const std::string& why) {
  const Target& t = m_options.plan[m_target];
  if (nothingLeft()) {
    m_note("crawl: " + why + "; nothing was left untapped on " + t.screen);
    m_complete.insert(t.screen);
    m_note("crawl: " + t.screen + " done");
    nextTarget(frame);
    return;
  }
  if (++m_rewalks > 4) {
    if (startFresh(frame, why + "; the road walked again 4 times")) return;
    flag(t.screen, "(the road)", "lost", why + "; the road walked again 4 times");
    nextTarget(frame);
    return;
  }
  m_note("crawl: " + why + "; walk the road to " + t.screen + " again");
  // Only the target's own frame survives, as the road leads there and not to the screens nested
  // above it. Marking it checked keeps its texts from being judged twice.
  m_stack.resize(std::min<std::size_t>(m_stack.size(), 1));
  for (Frame& f : m_stack) f.checked = true;
  m_hop = 0;
  m_hopTapped = false;
  m_backs = 0;
  to(State::Homing, frame);
}

// False means that the client cannot be restarted or that this target has used up its
// kFreshStarts; the caller then flags the target as lost. On true the state is already Restarting,
// so the caller must return without changing it.
bool Crawler::startFresh(std::int64_t frame, const std::string& why) {
  if (!m_senses.freshStart || m_freshStarts >= kFreshStarts) return false;
  ++m_freshStarts;
  m_rewalks = 0;
  m_note("crawl: " + why + "; the client starts again, then the road to " +
         m_options.plan[m_target].screen);
  m_senses.freshStart();
  m_awaySeen = false;
  to(State::Restarting, frame);
  return true;
}

// Does not call freshStart() itself: in Restarting the frames go to the caller as Turn::Player.
// After watch() this flags the same finding a second time, which flag() drops. Before the target
// is reached the stack is empty, and the plan names the screen.
void Crawler::failure(std::int64_t frame, const std::string& control) {
  const std::string screen = m_stack.empty() ? m_options.plan[m_target].screen
                                             : m_stack.back().screen;
  flag(screen, control, "failure", "the failure popup opened");
  m_note("crawl: the failure popup; the client starts again");
  m_awaySeen = false;
  to(State::Restarting, frame);
}

// The home page must be seen gone before its return counts, or the page still standing from before
// would pass for the new start. If it has not gone within kLeaveFrames, the wait ends and a
// settled home page is enough. rewalk() then decides whether the target still needs its road.
Crawler::Turn Crawler::restart(std::int64_t frame, bool playerHome) {
  if (!playerHome || m_senses.failureShown()) {
    m_awaySeen = true;
    m_quietSince = -1;
    return Turn::Player;
  }
  // The client leaves home a few frames after it was told to start again.
  if (!m_awaySeen && frame - m_since < kLeaveFrames) return Turn::Player;
  if (!settled(frame)) return Turn::Player;
  rewalk(frame, "the client started again");
  return Turn::Mine;
}

std::string Crawler::summary() const {
  int reached = 0;
  for (const auto& [name, table] : m_screens) reached += table.reached;
  const int all = static_cast<int>(m_findings.size());
  const int open = notAllowed();
  std::map<std::string, int> byKind;
  // Allowed findings are grouped by the part before the colon. Five findings, two allowed as "a"
  // and one as "b", read "5 findings: 3 allowed (2 a, 1 b), 2 not allowed".
  for (const Finding& f : m_findings)
    if (!f.allowed.empty()) ++byKind[f.allowed.substr(0, f.allowed.find(':'))];
  std::string kinds;
  for (const auto& [kind, n] : byKind)
    kinds += (kinds.empty() ? " (" : ", ") + std::to_string(n) + " " + kind;
  if (!kinds.empty()) kinds += ")";
  return "crawl: " + std::to_string(reached) + " screens reached (" +
         std::to_string(m_options.plan.size()) + " planned), " + std::to_string(m_tapped) +
         " controls tapped, " + std::to_string(all) + " findings: " +
         std::to_string(all - open) + " allowed" + kinds + ", " + std::to_string(open) +
         " not allowed";
}

// Writes one section for each screen in m_screens, in order of name, with its findings picked out
// by that name, and ends with the summary line. The output is Markdown, so the blank lines around
// the table are needed for it to be read as one.
void Crawler::report(std::ostream& out) const {
  for (const auto& [name, table] : m_screens) {
    out << "## " << name << (table.reached ? "" : " (not reached)") << "\n\n";
    if (!table.acts.empty()) {
      out << "| control | what it did |\n|---|---|\n";
      for (const Act& a : table.acts) out << "| " << a.control << " | " << a.did << " |\n";
      out << '\n';
    }
    for (const std::string& s : table.skipped) out << "- not tapped: " << s << '\n';
    for (const Finding& f : m_findings)
      if (f.screen == name)
        out << "- **" << f.kind << "** " << f.control << ": " << f.seen
            << (f.allowed.empty() ? " (NOT ALLOWED)" : " (" + f.allowed + ")") << '\n';
    out << '\n';
  }
  out << summary() << '\n';
}
