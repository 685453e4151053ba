#pragma once
// Small helpers the army card popup's sections share: finding (or making)
// the popup's parts, and the grey look of its buttons.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "title/ImageLoader.h"

namespace cardinfo {

// The object at `path` ("a/b/c") under `root`; the missing steps are made.
inline engine::Object* childOf(engine::Object* root, const std::string& path) {
  if (engine::Object* o = root->tryFind(path)) return o;
  engine::Object* parent = root;
  std::string rest = path;
  for (auto slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
    const std::string head = rest.substr(0, slash);
    engine::Object* next = parent->tryFind(head);
    parent = next ? next : engine::Object::create(head, parent);
    rest = rest.substr(slash + 1);
  }
  return engine::Object::create(rest, parent);
}

// The component C at `name`, added (with the children its type expects)
// when missing.
template <class C>
C* componentAt(engine::Object* root, const std::string& name) {
  engine::Object* o = childOf(root, name);
  if (C* c = o->getComponent<C>()) return c;
  C* c = o->addComponent<C>();
  engine::SceneLoader::createExpected(*o);
  return c;
}

// Grey (or normal) look on the object's images and every image below it;
// images named in `keep` stay normal. With `raw`, raw images too.
inline void setGrey(engine::Object* root, bool grey, const char* keep = nullptr,
                    bool raw = false) {
  if (!root) return;
  for (engine::Image* img : root->getComponentsInChildren<engine::Image>(true)) {
    const bool kept = keep && img->object()->name() == keep;
    img->setMaterial(grey && !kept ? ImageLoader::grayMaterial : nullptr);
  }
  if (raw)
    for (engine::RawImage* img : root->getComponentsInChildren<engine::RawImage>(true))
      img->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

inline void setButton(const engine::Handle<engine::Button>& b, bool interactable, bool grey,
                      const char* keep = nullptr, bool raw = false) {
  engine::Button* button = b.get();
  if (!button) return;
  button->setInteractable(interactable);
  setGrey(button->object(), grey, keep, raw);
}

}  // namespace cardinfo
