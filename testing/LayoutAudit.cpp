#include "testing/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Caption.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"

namespace testkit {

namespace {

bool& strictSlot() {
  static bool strict = false;
  return strict;
}

// Half a unit of slack for the rounding of rectangles and measures.
constexpr float kSlack = 0.5f;

bool onCanvas(const engine::Object& o) {
  const auto* canvas = o.getComponentInParent<engine::Canvas>();
  return canvas && canvas->enabled();
}

bool within(const engine::Object* o, const engine::Object* scope) {
  for (; o; o = o->parent())
    if (o == scope) return true;
  return false;
}

// A rectangle on the screen (the hit test's units, y up).
struct Box {
  float x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  Box intersect(const Box& o) const {
    return { std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1) };
  }
};

std::optional<Box> screenBox(const engine::Object& o) {
  const auto* canvas = o.getComponentInParent<engine::Canvas>(true);
  if (!canvas) return std::nullopt;
  const engine::Rect r = o.worldRect();
  const engine::Vec2 a = canvas->worldToScreen({ r.x, r.y, 0 });
  const engine::Vec2 b = canvas->worldToScreen({ r.x + r.width, r.y + r.height, 0 });
  return Box { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

// What of the object the lists above it let show: its box cut to every
// scroll window it lies in (a row scrolled out of its window is reached by
// scrolling the list, as the hit test, which clips to the window, lets it
// be).
std::optional<Box> shownBox(const engine::Object& o) {
  auto box = screenBox(o);
  if (!box) return box;
  for (const engine::Object* p = o.parent(); p && !box->empty(); p = p->parent())
    if (const auto* scroll = p->getComponent<engine::ScrollRect>(); scroll && scroll->enabled())
      if (const engine::Object* window = scroll->viewport(); window && window != &o)
        if (const auto w = screenBox(*window)) *box = box->intersect(*w);
  return box;
}

std::string span(const Box& b) {
  return std::to_string(int(std::lround(b.x0))) + ".." + std::to_string(int(std::lround(b.x1))) +
         " x " + std::to_string(int(std::lround(b.y0))) + ".." +
         std::to_string(int(std::lround(b.y1)));
}

// What lies over the button at a point of its box where the button itself
// would take the pointer: null where the button is on top (or is not there).
// Only another control counts (a text or picture over a corner of a button
// is drawn art), and nothing beneath an overlay: a graphic of no control
// above the button over the whole of its box (a popup's cover, a panel
// opened over the screen) keeps it from the pointer on purpose.
const engine::Object* coverAt(const engine::Button& b, const Box& box, engine::Vec2 p) {
  const auto hits = engine::HitTest::raycastAll(p);
  if (hits.empty()) return nullptr;
  const auto* claimed = hits.front().object->getComponentInParent<engine::Button>();
  if (!claimed || claimed == &b) return nullptr;
  for (const engine::UiHit& h : hits) {
    if (h.object->getComponentInParent<engine::Button>() == &b) return hits.front().object;
    if (within(b.object(), h.object) || h.object->getComponentInParent<engine::Button>()) continue;
    if (const auto over = screenBox(*h.object); over && over->x0 <= box.x0 + 1 &&
                                                over->y0 <= box.y0 + 1 && over->x1 >= box.x1 - 1 &&
                                                over->y1 >= box.y1 - 1)
      return nullptr;
  }
  return nullptr;
}

// What a graphic shows on the screen, in drawing order: canvases by sorting
// order, then the tree's order (later siblings and children on top).
struct Drawn {
  const engine::Object* object { nullptr };
  int order { 0 };
  std::size_t index { 0 };
  Box box;
  bool text { false };
  // A picture of something (a reward's, a card's, a named sprite), not a
  // plain panel or block.
  bool picture { false };
};

// The part of a text's rectangle its letters take, by its alignment.
Box inkBox(const engine::Text& t, const Box& rect) {
  const engine::Object& o = *t.object();
  const float width = o.width(), height = o.height();
  if (width <= 0 || height <= 0) return rect;
  const float needed = engine::TextMetrics::preferredHeight(
      t.text(), float(t.fontSize()), width, t.wrap(), t.lineSpacing(), t.richText());
  const float wide =
      t.wrap() ? width
               : engine::TextMetrics::preferredWidth(t.text(), float(t.fontSize()), t.richText());
  const float fw = std::min(1.0f, wide / width), fh = std::min(1.0f, needed / height);
  const float w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
  Box ink;
  ink.x0 = rect.x0 + (1 - fw) * w * engine::horizontalFraction(t.alignment());
  ink.x1 = ink.x0 + fw * w;
  ink.y1 = rect.y1 - (1 - fh) * h * engine::verticalFraction(t.alignment());
  ink.y0 = ink.y1 - fh * h;
  return ink;
}

float area(const Box& b) {
  return b.empty() ? 0 : (b.x1 - b.x0) * (b.y1 - b.y0);
}

// Every text and every picture that shows (some colour, not faded out by
// its groups, on an enabled canvas), in drawing order, each with what of it
// shows: a text its letters, a picture its box.
std::vector<Drawn> drawnGraphics() {
  std::vector<Drawn> out;
  std::size_t index = 0;
  std::function<void(const engine::Object&, int)> walk = [&](const engine::Object& o, int order) {
    if (!o.activeInHierarchy()) return;
    if (const auto* canvas = o.getComponent<engine::Canvas>()) {
      if (!canvas->enabled()) return;
      order = canvas->effectiveSortingOrder();
    }
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      const auto* g = dynamic_cast<const engine::Graphic*>(c.get());
      if (!g || !onCanvas(o)) continue;
      const float alpha = g->color().a * engine::CanvasGroup::effectiveAlpha(o);
      const auto* t = dynamic_cast<const engine::Text*>(g);
      if (t ? t->text().empty() || alpha <= 0.05f : alpha < 0.5f) continue;
      if (!t && !dynamic_cast<const engine::Image*>(g) && !dynamic_cast<const engine::RawImage*>(g))
        continue;
      auto box = shownBox(o);
      if (!box || box->empty()) continue;
      if (t) box = inkBox(*t, *screenBox(o)).intersect(*box);
      if (box->empty()) continue;
      const auto* image = dynamic_cast<const engine::Image*>(g);
      const bool picture = !t && (!image || image->activeSprite() || !image->spriteName().empty());
      out.push_back({ &o, order, index++, *box, t != nullptr, picture });
    }
    for (const engine::Object* child : o.children()) walk(*child, order);
  };
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (const engine::Object* root : scene->roots()) walk(*root, 0);
  std::stable_sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  return out;
}

// Whether a control drawn without art reads as something: a picture, a
// text of its own shown or kept for its caption, the caption the scene
// gives it, or the read-out of the panel it is laid over. One that does
// not would show a bare box where the name of its object used to be.
// Whether `text` is `name` as an object's name stands (letters, digits and
// underscores, with a digit, an underscore or a capital inside a word:
// "reward1", "sortBtn"): a name put on the screen in place of what the
// object holds. A plain word ("auto") may be both.
bool isObjectName(const std::string& text, const std::string& name) {
  if (text.size() < 3 || text != name) return false;
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  bool marked = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!lower(c) && !upper(c) && !digit(c) && c != '_') return false;
    marked = marked || digit(c) || c == '_' || (i > 0 && upper(c) && lower(text[i - 1]));
  }
  return marked;
}

// The name of the object or of the control it belongs to that a text of
// `o` shows, or "".
std::string nameShown(const engine::Object& o, const std::string& text) {
  for (const engine::Object* p = &o; p; p = p->parent()) {
    if (isObjectName(text, p->name())) return p->name();
    if (p->getComponent<engine::Button>()) break;
  }
  return {};
}

bool readsAsSomething(const engine::Object& o) {
  bool drawn = false;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
      drawn = drawn || image->color().a > 0;
      if (image->activeSprite()) return true;
    }
    if (const auto* raw = dynamic_cast<const engine::RawImage*>(c.get())) {
      drawn = drawn || raw->color().a > 0;
      if (raw->texture()) return true;
    }
  }
  if (!drawn) return true;
  // A caption's key reads from the text table, which holds every key the
  // scenes name (a test's table may be another).
  if (const auto* caption = o.getComponent<engine::Caption>();
      caption && (!caption->key().empty() || !caption->symbol().empty()))
    return true;
  for (const auto* t : o.getComponentsInChildren<engine::Text>(true))
    if (!t->text().empty()) return true;
  const auto box = screenBox(o);
  if (const engine::Object* panel = o.parent(); panel && box) {
    for (const engine::Object* sibling : panel->children()) {
      const auto* t = sibling == &o ? nullptr : sibling->getComponent<engine::Text>();
      if (!t || !t->enabled() || !sibling->activeInHierarchy() || t->text().empty()) continue;
      if (const auto other = screenBox(*sibling); other && !other->intersect(*box).empty())
        return true;
    }
    // A cell's tap area laid over the whole cell reads by the texts drawn
    // within it, however deep the cell holds them (a card tile's name).
    for (const auto* t : panel->getComponentsInChildren<engine::Text>(false)) {
      const engine::Object& at = *t->object();
      if (within(&at, &o) || !t->enabled() || t->text().empty()) continue;
      if (const auto other = screenBox(at);
          other && area(other->intersect(*box)) >= area(*other) * 0.5f)
        return true;
    }
  }
  return false;
}

// The box an object draws on the screen, when it draws one: a skeleton (a
// figure, a chest), a picture or a block, shown and on an enabled canvas.
std::optional<Box> drawnBox(const engine::Object& o) {
  if (!o.activeInHierarchy() || !onCanvas(o)) return std::nullopt;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    bool draws = dynamic_cast<const engine::SkeletonGraphic*>(c.get()) != nullptr;
    if (const auto* g = dynamic_cast<const engine::Graphic*>(c.get());
        g && !dynamic_cast<const engine::Text*>(g))
      draws = draws || g->color().a * engine::CanvasGroup::effectiveAlpha(o) >= 0.5f;
    if (!draws) continue;
    auto box = shownBox(o);
    if (box && !box->empty()) return box;
  }
  return std::nullopt;
}

struct Audit {
  const engine::Object* scope { nullptr };
  std::vector<LayoutAudit::Problem>& out;

  bool inScope(const engine::Object* o) const { return !scope || within(o, scope); }

  // Every tappable control on the screen: one of the scope's is used at
  // its centre and is not covered elsewhere on its box; one outside the
  // scope, of the scope's scene, is no business of this audit unless the
  // scope covers it.
  void button(const engine::Button& b) {
    const engine::Object& o = *b.object();
    const bool own = inScope(&o);
    // Another scene's screen left below this one is the scene changes'
    // business, not this screen's layout.
    if (!own && scope && o.scene() != scope->scene()) return;
    const auto shown = shownBox(o);
    if (!shown || shown->empty()) return;
    const engine::Vec2 centre { (shown->x0 + shown->x1) / 2, (shown->y0 + shown->y1) / 2 };
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (own) {
      // Past an edge (by more than a pixel's rounding), unless it reaches
      // past both edges of that axis (a backdrop's button).
      const bool offX =
          (shown->x0 < -1 || shown->x1 > w + 1) && !(shown->x0 <= 0 && shown->x1 >= w);
      const bool offY =
          (shown->y0 < -1 || shown->y1 > h + 1) && !(shown->y0 <= 0 && shown->y1 >= h);
      if (offX || offY) {
        out.push_back(
            { o.path(), "off screen: its box " + span(*shown) + " passes the screen's edge" });
        return;
      }
      const auto hits = engine::HitTest::raycastAll(centre);
      if (hits.empty()) {
        out.push_back({ o.path(), "nothing at its centre takes the pointer" });
        return;
      }
      const engine::Object* top = hits.front().object;
      if (top->getComponentInParent<engine::Button>() != &b) {
        out.push_back({ o.path(), "covered at its centre by " + top->path() });
        return;
      }
    }
    // The rest of its box: a cover of two points of the eight around the
    // centre is more than a corner's badge.
    std::vector<const engine::Object*> covers;
    for (const float fx : { 0.2f, 0.5f, 0.8f })
      for (const float fy : { 0.2f, 0.5f, 0.8f }) {
        if (fx == 0.5f && fy == 0.5f && own) continue;
        const engine::Vec2 p { shown->x0 + (shown->x1 - shown->x0) * fx,
                               shown->y0 + (shown->y1 - shown->y0) * fy };
        const engine::Object* cover = coverAt(b, *shown, p);
        // A control inside this one (a row's lock, a slot's own button) is
        // one of its parts.
        if (!cover || within(cover, &o) || (!own && !inScope(cover))) continue;
        covers.push_back(cover);
      }
    if (covers.size() >= 2)
      out.push_back({ o.path(), "covered on its box by " + covers.front()->path() });
  }

  void text(const engine::Text& t) {
    if (t.text().empty()) return;
    const engine::Object& o = *t.object();
    if (const std::string name = nameShown(o, t.text()); !name.empty())
      out.push_back({ o.path(), "shows the object name \"" + name + "\"" });
    const float width = o.width(), height = o.height();
    const float needed = engine::TextMetrics::preferredHeight(
        t.text(), float(t.fontSize()), width, t.wrap(), t.lineSpacing(), t.richText());
    const float wide =
        t.wrap() ? 0
                 : engine::TextMetrics::preferredWidth(t.text(), float(t.fontSize()), t.richText());
    if (needed > height + kSlack || wide > width + kSlack)
      out.push_back(
          { o.path(), "text needs " + std::to_string(int(std::ceil(std::max(wide, width)))) +
                          " x " + std::to_string(int(std::ceil(needed))) + ", has " +
                          std::to_string(int(width)) + " x " + std::to_string(int(height)) });
  }

  // A list's rows lie inside its window across the way it scrolls, and its
  // first row starts inside it along that way (so the list shows from its
  // start, not beside its window).
  void list(const engine::ScrollRect& scroll) {
    const engine::Object* content = scroll.content();
    const engine::Object* window = scroll.viewport();
    if (!content || !window || !content->activeInHierarchy()) return;
    const auto view = screenBox(*window);
    if (!view || view->empty()) return;
    const bool across = scroll.vertical() && !scroll.horizontal();
    const bool along = scroll.horizontal() && !scroll.vertical();
    bool first = true;
    for (const engine::Object* row : content->children()) {
      if (!row->activeInHierarchy() || row->width() <= 0 || row->height() <= 0) continue;
      const auto box = screenBox(*row);
      if (!box) continue;
      const float s = 1;  // a pixel's rounding
      const bool outX = box->x0 < view->x0 - s || box->x1 > view->x1 + s;
      const bool outY = box->y0 < view->y0 - s || box->y1 > view->y1 + s;
      bool outside = (across && outX) || (along && outY);
      if (first) {
        if (across) outside = outside || box->y1 > view->y1 + s || box->y1 < view->y0;
        if (along) outside = outside || box->x0 < view->x0 - s || box->x0 > view->x1;
        first = false;
      }
      if (outside) {
        out.push_back(
            { row->path(), "row " + span(*box) + " outside its list's window " + span(*view) });
        return;
      }
      if (strictSlot()) rowControls(*row, *box);
    }
  }

  // A row's buttons lie within their row (a button past its row's end
  // reads as the next row's, or is cut by the window).
  void rowControls(const engine::Object& row, const Box& box) {
    for (const auto* b : row.getComponentsInChildren<engine::Button>(false)) {
      const engine::Object& o = *b->object();
      if (&o == &row || !b->enabled() || !o.activeInHierarchy()) continue;
      const auto own = screenBox(o);
      if (!own || own->empty()) continue;
      const float s = 1;
      if (own->x0 < box.x0 - s || own->x1 > box.x1 + s || own->y0 < box.y0 - s ||
          own->y1 > box.y1 + s)
        out.push_back(
            { o.path(), "control " + span(*own) + " past its row " + row.path() + " " + span(box) });
    }
  }

  void visit(const engine::Object& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* b = dynamic_cast<const engine::Button*>(c.get());
          b && b->isInteractable() && onCanvas(o))
        button(*b);
      if (!inScope(&o)) continue;
      if (auto* t = dynamic_cast<const engine::Text*>(c.get()); t && onCanvas(o)) text(*t);
      if (auto* l = dynamic_cast<const engine::ScrollRect*>(c.get()); l && onCanvas(o)) list(*l);
    }
    for (const engine::Object* child : o.children()) visit(*child);
  }

  // A text of the scope whose letters a text or picture drawn after it
  // hides in good part: what covers it names itself. A picture over the
  // whole of the letters is a panel laid over them on purpose (a popup, a
  // panel opened over the page); the text's own parts and what lies inside
  // the text's object are its own, and so is a panel's tap area over its
  // read-out.
  void coveredTexts(const std::vector<Drawn>& drawn) {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& t = drawn[i];
      if (!t.text || !inScope(t.object)) continue;
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const Drawn& x = drawn[j];
        if (within(x.object, t.object) || within(t.object, x.object)) continue;
        const Box over = t.box.intersect(x.box);
        if (over.x1 - over.x0 < 4 || over.y1 - over.y0 < 4 || area(over) < area(t.box) * 0.2f)
          continue;
        const bool whole = over.x0 <= t.box.x0 + 1 && over.y0 <= t.box.y0 + 1 &&
                           over.x1 >= t.box.x1 - 1 && over.y1 >= t.box.y1 - 1;
        if (!x.text && whole) break;
        // Another scene's band or notice passing over (a ticker, a toast)
        // is not this screen's layout.
        if (x.object->scene() != t.object->scene()) continue;
        // A panel's tap area laid over its own read-out.
        if (!x.text && x.object->parent() == t.object->parent() &&
            x.object->getComponent<engine::Button>() && area(over) >= area(t.box) * 0.8f)
          continue;
        out.push_back(
            { t.object->path(), "text covered by " + x.object->path() + " over " + span(over) });
        break;
      }
    }
  }

  // A picture of the scope laid under something that draws (a chest's
  // skeleton, a cell's frame) sits on it: its centre within the box of the
  // nearest such object above it. One placed off it (a reward 190 units
  // below its chest) reads as another box's or as nothing's. One whose
  // centre is off the screen (a carousel's next banner) is not shown.
  void picturesOffTheirBoxes(const std::vector<Drawn>& drawn) {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    for (const Drawn& p : drawn) {
      if (!p.picture || !inScope(p.object)) continue;
      const float cx = (p.box.x0 + p.box.x1) / 2, cy = (p.box.y0 + p.box.y1) / 2;
      if (cx < 0 || cy < 0 || cx > w || cy > h) continue;
      for (const engine::Object* a = p.object->parent(); a; a = a->parent()) {
        const auto box = drawnBox(*a);
        if (!box) continue;
        if (cx < box->x0 - 1 || cx > box->x1 + 1 || cy < box->y0 - 1 || cy > box->y1 + 1)
          out.push_back({ p.object->path(), "picture " + span(p.box) + " off its box " +
                                                a->path() + " " + span(*box) });
        break;
      }
    }
  }

  // A picture of the scope that another picture drawn after it crosses  // A picture of the scope that another picture drawn after it crosses
  // and hides in good part: laid where it does not belong. A picture over
  // the whole of it (a frame, a panel) or lying within it (a badge, a mark
  // on it) is drawn so on purpose.
  void coveredPictures(const std::vector<Drawn>& drawn) {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& p = drawn[i];
      if (!p.picture || !inScope(p.object)) continue;
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const Drawn& x = drawn[j];
        if (x.text || within(x.object, p.object) || within(p.object, x.object)) continue;
        if (x.object->scene() != p.object->scene()) continue;
        const Box over = p.box.intersect(x.box);
        if (over.x1 - over.x0 < 4 || over.y1 - over.y0 < 4 || area(over) < area(p.box) * 0.3f)
          continue;
        const auto inside = [](const Box& a, const Box& b) {
          return a.x0 >= b.x0 - 1 && a.y0 >= b.y0 - 1 && a.x1 <= b.x1 + 1 && a.y1 <= b.y1 + 1;
        };
        if (inside(p.box, x.box)) break;
        if (inside(x.box, p.box)) continue;
        out.push_back(
            { p.object->path(), "picture covered by " + x.object->path() + " over " + span(over) });
        break;
      }
    }
  }
};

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
  Audit audit { scope, out };
  bool reached = !scope;
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (const engine::Object* root : scene->roots()) {
      reached = reached || within(scope, root);
      audit.visit(*root);
    }
  // A scope outside the loaded scenes (a tree of its own) is audited by itself.
  if (!reached) audit.visit(*scope);
  const std::vector<Drawn> drawn = drawnGraphics();
  audit.coveredTexts(drawn);
  if (strictSlot()) {
    audit.coveredPictures(drawn);
    audit.picturesOffTheirBoxes(drawn);
  }
  // A caption that is its object's name fails whether or not strict.
  for (Problem& p : blankControls(scope))
    if (strictSlot() || p.what.find("object name") != std::string::npos)
      out.push_back(std::move(p));
  return out;
}

LayoutAudit::Strict::Strict() : m_was(strictSlot()) {
  strictSlot() = true;
}

LayoutAudit::Strict::~Strict() {
  strictSlot() = m_was;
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

std::vector<LayoutAudit::Control> LayoutAudit::controls(const engine::Object* scope) {
  std::vector<Control> out;
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
    if (!o.activeInHierarchy()) return;
    if (onCanvas(o) && (!scope || within(&o, scope)))
      for (const auto* b : o.getComponents<engine::Button>()) {
        if (!b->enabled()) continue;
        Control c { o.path(), false, {}, &o };
        const auto shown = shownBox(o);
        if (!b->isInteractable()) {
          c.why = "not interactable";
        } else if (!shown || shown->empty()) {
          c.why = "nothing of it shows";
        } else {
          const engine::Vec2 centre { (shown->x0 + shown->x1) / 2, (shown->y0 + shown->y1) / 2 };
          const auto hits = engine::HitTest::raycastAll(centre);
          if (centre.x < 0 || centre.y < 0 || centre.x > w || centre.y > h)
            c.why = "off screen";
          else if (hits.empty())
            c.why = "nothing at its centre takes the pointer";
          else if (hits.front().object->getComponentInParent<engine::Button>() != b)
            c.why = "covered by " + hits.front().object->path();
          else
            c.reachable = true;
        }
        out.push_back(std::move(c));
      }
    for (const engine::Object* child : o.children()) walk(*child);
  };
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (const engine::Object* root : scene->roots()) walk(*root);
  return out;
}

std::vector<LayoutAudit::Problem> LayoutAudit::blankControls(const engine::Object* scope) {
  std::vector<Problem> out;
  for (const Control& c : controls(scope)) {
    // A greyed control shows as much as a live one, unless something is
    // drawn over its centre.
    if (!c.reachable && c.why != "not interactable") continue;
    if (!c.reachable) {
      const auto shown = shownBox(*c.object);
      if (!shown || shown->empty()) continue;
      const auto hits =
          engine::HitTest::raycastAll({ (shown->x0 + shown->x1) / 2, (shown->y0 + shown->y1) / 2 });
      if (hits.empty() || !within(hits.front().object, c.object)) continue;
    }
    if (const auto* caption = c.object->getComponent<engine::Caption>())
      if (const std::string name = nameShown(*c.object, caption->shown()); !name.empty()) {
        out.push_back({ c.path, "shows the object name \"" + name + "\"" });
        continue;
      }
    if (!readsAsSomething(*c.object))
      out.push_back({ c.path, "reads as nothing: no picture, text or caption" });
  }
  return out;
}

std::string LayoutAudit::describe(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += p.path + ": " + p.what + "\n";
  return out;
}

}  // namespace testkit
