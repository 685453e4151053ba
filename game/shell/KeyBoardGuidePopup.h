#pragma once
// "keyboardguide": the list of keyboard shortcuts, one row per shortcut with
// a key cap per key, rows shaded alternately. The rows are built on the
// first opening only; later openings keep them and scroll to the top.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

class Popup;

class KeyBoardGuidePopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build();
  void BuildSlot(const std::string& key, const std::string& text);
  engine::Object* BuildKey(const std::string& key);
  void onClose();
  void onClickAgree();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::ScrollRect> scrollRectT;
  engine::ObjectHandle scrollMask;
  engine::ObjectHandle explain;
  engine::ObjectHandle buttonexp;
  std::vector<engine::ObjectHandle> explainList;
  float lastY { 0 };
  bool check { false };
};
