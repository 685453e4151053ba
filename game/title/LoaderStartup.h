#pragma once
// Plugs the asset loaders into the root object's start-up: fills the
// loaders' initialiser slots of StartupHooks and registers their scene
// components. The runner calls install() once, before the first scene
// loads.

class LoaderStartup {
public:
  static void install();
  // "AtlasSprite", "SetImageFromAssetBundle", "SpriteEffect", "SpineTest".
  static void registerComponents();
};
