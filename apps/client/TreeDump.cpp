/*
 * Walks every scene of the engine from its roots down, depth first, and writes each object with
 * its components as it is met. The state of a component is found by trying casts to the known
 * widget types, so an unknown type shows only its name.
 */
#include "TreeDump.h"

#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Line breaks are escaped so that a text of several lines cannot break the rule of one line per
// object.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out + "\"";
}

// The casts are tried independently rather than as alternatives, so a component that fits several
// of these types gets the state of each, in this order.
std::string widgetState(const engine::Component& c) {
  std::string state;
  if (auto* text = dynamic_cast<const engine::Text*>(&c)) state += " text=" + quoted(text->text());
  if (auto* image = dynamic_cast<const engine::Image*>(&c)) {
    state += " sprite=" + quoted(image->spriteName());
    state += " fill=" + std::to_string(image->fillAmount());
  }
  if (auto* input = dynamic_cast<const engine::InputField*>(&c))
    state += " input=" + quoted(input->text());
  if (auto* slider = dynamic_cast<const engine::Slider*>(&c))
    state += " value=" + std::to_string(slider->value());
  if (auto* selectable = dynamic_cast<const engine::Selectable*>(&c))
    state += selectable->interactable() ? " interactable" : " not-interactable";
  if (auto* group = dynamic_cast<const engine::CanvasGroup*>(&c))
    state += " alpha=" + std::to_string(group->alpha());
  if (auto* skeleton = dynamic_cast<const engine::SkeletonComponent*>(&c)) {
    // The name is read only when skeleton data is loaded; mirroring is shown either way.
    if (skeleton->hasSkeletonData())
      state += " skeleton=" + quoted(skeleton->skeletonData()->name());
    if (skeleton->mirrorX()) state += " mirrored";
  }
  return state;
}

void dumpObject(std::ostream& out, engine::Object& o, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
  // Tells an object switched off itself from one hidden only by an ancestor, which helps to find
  // the object that really hides a branch.
  if (!o.activeSelf())
    out << " [inactive]";
  else if (!o.activeInHierarchy())
    out << " [inactive parent]";
  for (const auto& c : o.components()) {
    out << " | " << c->type().name;
    if (!c->enabled()) out << " (disabled)";
    out << widgetState(*c);
  }
  out << '\n';
  for (engine::Object* child : o.children()) dumpObject(out, *child, depth + 1);
}

}  // namespace

void dumpTree(std::ostream& out) {
  for (engine::Scene* scene : engine::Engine::get().scenes()) {
    out << "scene " << quoted(scene->name()) << (scene->isPersistent() ? " (persistent)" : "")
        << '\n';
    // Roots start at depth 1, so they stand two spaces in under their scene's line and their
    // children four.
    for (engine::Object* root : scene->roots()) dumpObject(out, *root, 1);
  }
}
