#include "testing/LayoutAudit.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace testkit {

namespace {

// Half a unit of slack for the rounding of rectangles and measures.
constexpr float kSlack = 0.5f;

bool onCanvas(const engine::Object& o) {
  const auto* canvas = o.getComponentInParent<engine::Canvas>();
  return canvas && canvas->enabled();
}

// A list's row scrolled out of its window is reached by scrolling the list,
// as the hit test, which clips to the window, lets it be.
bool scrolledOut(const engine::Object& o, engine::Vec2 centre) {
  for (const engine::Object* p = o.parent(); p; p = p->parent())
    if (const auto* scroll = p->getComponent<engine::ScrollRect>(); scroll && scroll->enabled())
      if (const engine::Object* window = scroll->viewport();
          window && !engine::HitTest::contains(*window, centre))
        return true;
  return false;
}

void checkButton(const engine::Button& b, std::vector<LayoutAudit::Problem>& out) {
  const engine::Object& o = *b.object();
  const auto centre = engine::HitTest::screenCenter(o);
  if (!centre || scrolledOut(o, *centre)) return;
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  if (centre->x < 0 || centre->y < 0 || centre->x > w || centre->y > h) {
    out.push_back({ o.path(), "off screen at (" + std::to_string(int(centre->x)) + ", " +
                                  std::to_string(int(centre->y)) + ")" });
    return;
  }
  const auto hits = engine::HitTest::raycastAll(*centre);
  if (hits.empty()) {
    out.push_back({ o.path(), "nothing at its centre takes the pointer" });
    return;
  }
  const engine::Object* top = hits.front().object;
  const auto* claimed = top->getComponentInParent<engine::Button>();
  if (claimed != &b)
    out.push_back({ o.path(), "covered at its centre by " + top->path() });
}

void checkText(const engine::Text& t, std::vector<LayoutAudit::Problem>& out) {
  if (t.text().empty()) return;
  const engine::Object& o = *t.object();
  const float width = o.width(), height = o.height();
  const float needed = engine::TextMetrics::preferredHeight(t.text(), float(t.fontSize()), width,
                                                            t.wrap(), t.lineSpacing(),
                                                            t.richText());
  const float wide = t.wrap() ? 0
                              : engine::TextMetrics::preferredWidth(t.text(), float(t.fontSize()),
                                                                    t.richText());
  if (needed > height + kSlack || wide > width + kSlack)
    out.push_back({ o.path(), "text needs " + std::to_string(int(std::ceil(std::max(wide, width)))) +
                                  " x " + std::to_string(int(std::ceil(needed))) + ", has " +
                                  std::to_string(int(width)) + " x " + std::to_string(int(height)) });
}

void visit(const engine::Object& o, std::vector<LayoutAudit::Problem>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* b = dynamic_cast<const engine::Button*>(c.get()); b && b->isInteractable() &&
                                                                onCanvas(o))
      checkButton(*b, out);
    if (auto* t = dynamic_cast<const engine::Text*>(c.get()); t && onCanvas(o)) checkText(*t, out);
  }
  for (const engine::Object* child : o.children()) visit(*child, out);
}

std::vector<engine::CanvasScaler*> rootScalers() {
  std::vector<engine::CanvasScaler*> out;
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (engine::Object* root : scene->roots())
      for (auto* s : root->getComponentsInChildren<engine::CanvasScaler>(true)) out.push_back(s);
  return out;
}

}  // namespace

std::vector<LayoutAudit::Problem> LayoutAudit::check(const engine::Object* scope) {
  std::vector<Problem> out;
  if (scope) {
    visit(*scope, out);
    return out;
  }
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (const engine::Object* root : scene->roots()) visit(*root, out);
  return out;
}

std::vector<LayoutAudit::Problem> LayoutAudit::at(int width, int height, float match,
                                                  const std::function<void()>& step,
                                                  const engine::Object* scope) {
  const float oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
  std::vector<std::pair<engine::CanvasScaler*, float>> matches;
  for (auto* s : rootScalers()) {
    matches.emplace_back(s, s->matchWidthOrHeight());
    s->setMatchWidthOrHeight(match);
  }
  engine::Screen::setSize(float(width), float(height));
  step();
  std::vector<Problem> out = check(scope);
  for (Problem& p : out)
    p.what += " (" + std::to_string(width) + " x " + std::to_string(height) + ")";
  for (auto& [s, m] : matches) s->setMatchWidthOrHeight(m);
  engine::Screen::setSize(oldWidth, oldHeight);
  step();
  return out;
}

std::string LayoutAudit::atEveryDevice(const std::function<Fit(int, int)>& fit,
                                       const std::function<void()>& step,
                                       const engine::Object* scope) {
  std::string out;
  for (const auto& [w, h] : { std::pair { 1024, 768 }, { 1920, 1080 }, { 2340, 1080 } }) {
    const Fit f = fit(w, h);
    out += describe(at(f.width, f.height, f.matchHeight ? 1.0f : 0.0f, step, scope));
  }
  return out;
}

std::string LayoutAudit::describe(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += p.path + ": " + p.what + "\n";
  return out;
}

}  // namespace testkit
