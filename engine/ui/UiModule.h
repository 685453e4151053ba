#pragma once
// Sets up the interface layer: registers every widget type with the
// component registry (under the names below, for scene files) and adds the
// interface-event phase and the layout pass to the frame loop. Call once at
// start-up, before scenes load; later calls do nothing.
//
// Registered names: Canvas, CanvasScaler, CanvasGroup, Camera, Text,
// TextMesh, Image, RawImage, SpriteRenderer, Button, InputField, Slider,
// Scrollbar, ScrollRect, VerticalLayoutGroup, HorizontalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter. Colour and fade tweens reach every
// graphic, text mesh and sprite renderer, and a canvas group's alpha.

namespace engine {

class UiModule {
public:
  static void install();
  // The tween colour accessors alone (again after ColorAccess::clear()).
  static void registerColorAccess();
};

}  // namespace engine
