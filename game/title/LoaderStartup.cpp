/*
 * Hands the root object's start-up one closure for each of the image, texture, prefab and atlas
 * loaders, then registers their scene components at once. The loaders themselves are initialised
 * only when a slot is called; the texture loader's closure also passes on the host's address.
 */
#include "title/LoaderStartup.h"

#include "shell/Game.h"
#include "shell/StartupHooks.h"
#include "title/AtlasMgr.h"
#include "title/AtlasSprite.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/SetImageFromAssetBundle.h"
#include "title/SpineTest.h"
#include "title/SpriteEffect.h"
#include "title/TextureLoader.h"

void LoaderStartup::install() {
  StartupHooks& hooks = StartupHooks::get();
  hooks.imageLoaderInit = [] { ImageLoader::init(); };
  hooks.textureLoaderInit = [](Game& host) { TextureLoader::init(&host); };
  hooks.prefabLoaderInit = [] { PrefabLoader::init(); };
  hooks.atlasMgrInit = [] { AtlasMgr::init(); };
  registerComponents();
}

void LoaderStartup::registerComponents() {
  AtlasSprite::registerType();
  SetImageFromAssetBundle::registerType();
  SpriteEffect::registerType();
  SpineTest::registerType();
}
