#pragma once
// "episode": every card episode as a horizontal list of EpisodeSlot, with
// the vigor read-out and two scroll buttons. Opened by the classic relation
// page without arguments. It rebuilds on every player change while shown
// (the vigor and the buttons' price state) and once more when an opening's
// episode record is stored. Slots are made once from "UI/Slot/EpisodeSlot"
// and reused; those past a shorter list are hidden.
//
// Fields: "objEpisodeSlot" (a template object, optional), "trContentLevel"
// (the scroll content), "scrollRectLevel" (ScrollRect), "vigorPanel"
// (VigorPanel), "contentScroll" (Scrollbar). Actions "onClose",
// "scrollLeft", "scrollRight".

#include <map>
#include <memory>

#include "cards/EpisodeSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "growth/relation/VigorPanel.h"
#include "shell/Popup.h"

class EpisodePopup : public engine::Component {
public:
  static constexpr const char* kSlotTemplate = "UI/Slot/EpisodeSlot";
  static constexpr float kSlotStep = 540;
  static constexpr float kContentTrim = 50;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Build();
  void onClose();
  void scrollLeft();
  void scrollRight();
  void scrollsize();
  // 540 per slot after the first, less 50: one slot gives -50.
  static float contentWidth(int count) {
    return kSlotStep * static_cast<float>(count - 1) - kContentTrim;
  }

  engine::ObjectHandle objEpisodeSlot;
  engine::ObjectHandle trContentLevel;
  engine::Handle<engine::ScrollRect> scrollRectLevel;
  engine::Handle<VigorPanel> vigorPanel;
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Scrollbar> contentScroll;
  std::map<int, engine::Handle<EpisodeSlot>> curEpisodeItemList;
  int episodeCount { 0 };

private:
  void scrollBy(float step);

  std::shared_ptr<const engine::Template> m_template;
  bool m_subscribed { false };
};
