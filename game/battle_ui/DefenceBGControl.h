#pragma once
// The battle lane's background: four tiled picture layers behind and in
// front of the lane, built from the pictures of the battle map's image key
// ("FFRONT_", "FRONT_", "MIDDLE_", "BACK_" + key in the folder
// "DefenceBG"); the parallax of three of them against the camera; the
// camera limits the lane length and the screen shape allow; the camera's
// clear colour of the map; and the dark cover over the background while
// skills and boss deaths play, held up while any request is open.
//
// A layer picture the loader cannot deliver becomes the built-in default
// ("DefenceBG/default"), logged once per picture key; so does one still
// missing after kPictureWait seconds of unscaled time, so the battle never
// waits for good on its background.
//
// Static only; one battle at a time. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class DefenceBGControl {
public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;

  static inline engine::Handle<engine::Component> mb;
  static inline engine::ObjectHandle stage;

  static constexpr float MAX_CAMERA_SIZE = 7;
  static constexpr float FFRONT_RATIO = 1.2f;
  static constexpr float FRONT_RATIO = 1;
  static constexpr float MIDDLE_RATIO = 1;
  static constexpr float BACK_RATIO = 2;
  static constexpr float TOWER_FRONT_RATIO = 2.2f;
  static constexpr float PVP_FRONT_RATIO = 2;

  // Clear colours by map key (see getBgColor).
  static const engine::Color grassBgColor;
  static const engine::Color nightGrassBgColor;
  static const engine::Color riverBgColor;
  static const engine::Color dayRiverBgColor;
  static const engine::Color canyonBgColor;
  static const engine::Color nightCanyonBgColor;
  static const engine::Color riverwarBgColor;
  static const engine::Color siegeBgColor;
  static const engine::Color daySiegeBgColor;
  static const engine::Color daySiegeFireBgColor;
  static const engine::Color desertBgColor;
  static const engine::Color townBgColor;
  static const engine::Color eventStageBgColor;
  static const engine::Color infiniteBGColor1;
  static const engine::Color infiniteBGColor2;
  static const engine::Color infiniteBGColor3;

  // Parallax factors of the back, middle and front-most layers.
  static inline float backRatio = 1.2f;
  static inline float middleRatio = 1.6f;
  static inline float ffrontRatio = 1;
  // Half the lane width in world units, and the camera size limits.
  static inline float maxCameraX = 0;
  static inline float maxCameraSize = 0;
  static inline float minCameraSize = 0;
  // The camera sits at size x (1 - uiHeightRatio).
  static inline float uiHeightRatio = 0.25f;

  static inline engine::ObjectHandle ffrontTransform;
  static inline engine::ObjectHandle frontTransform;
  static inline engine::ObjectHandle middleTransform;
  static inline engine::ObjectHandle backTransform;
  static inline engine::ObjectHandle coverTransform;
  static inline int coverCount = 0;

  static inline TexturePtr texFfront;
  static inline TexturePtr texFront;
  static inline TexturePtr texMiddle;
  static inline TexturePtr texBack;

  // The screen-shape factor, at least 1, and the diagnostic line of the
  // limits, screen and canvas the interface shows.
  static inline float tmpCameraRatio = 1;
  static inline std::string tmpMessage;

  // Pictures are made into sprites at this many pixels per world unit.
  static constexpr float kPixelsPerUnit = 100;
  // Seconds (unscaled) a battle waits for its layer pictures.
  static constexpr double kPictureWait = 10;
  // No layer is tiled more often than this, whatever the map length says.
  static constexpr int kMaxTiles = 64;

  // Fills the battle's slots (battle_ui's install call).
  static void install();

  static void init(engine::Component* mb, engine::Object* stage);
  // Finds the layers, hides the cover and starts loading on mb; `callback`
  // runs once the layers and the camera limits are ready.
  static void prepare(std::function<void()> callback);
  static engine::Routine setTileByKey(std::function<void()> callback);
  // Stores a layer picture by its number: 1 front-most, 2 front, 3 middle,
  // 4 back; other numbers are ignored.
  static void defenceImageLoaded(TexturePtr texture, int id);
  // The built-in default in place of a picture that could not be had.
  static void defenceImageFailed(const std::string& key, int id);

  static engine::Color getBgColor();

  // The zoom position of a camera size: 0 at the closest, 1 at the widest
  // view (before the screen-shape factor); 0 when the limits are equal.
  static float zoomPosition(float size);
  static void bgAdjust(float size, float cameraX);
  static void backAdjust(float size, float cameraX);
  static void ffrontAdjust(float size, float cameraX);
  static void coverAdjust(float size, float cameraX);

  static void coverShow();
  static void coverHide();

  static void clearBgLayer();

  // Everything back to the start of a run (tests).
  static void reset();
};
