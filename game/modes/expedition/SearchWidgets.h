#pragma once
// The older expedition page's list widgets. Each clears itself before it
// builds; pictures and skeletal models come through the texture loader.
//
// SearchSlot: an offered area. Children "txtStar", "txtTime", "txtName"
// (Text), "bg" (RawImage).
// SearchCharSlot: one of the four card places. Children "objEmpty",
// "objSummon" (the summon effect), "charView", "carView" (SkeletonGraphic),
// "txtDesc" (Text).
// SearchProgressSlot: one step mark. Children "objDone", "objBlank".
// SearchSmallChar: a card's small portrait. Children "bg1" to "bgN" (one
// background per grade), "imgChar" (RawImage).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "modes/expedition/SearchModel.h"

class SearchSlot : public engine::Component {
public:
  static void registerType();

  // Nothing for 0 or an area the table lacks.
  void Build(std::int32_t areaId);
  void BuildBgImage();
  void Clear();

  std::shared_ptr<SearchModel> model;
  engine::Handle<engine::Text> txtStar;
  engine::Handle<engine::Text> txtTime;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::RawImage> bg;
};

class SearchCharSlot : public engine::Component {
public:
  static void registerType();

  // A card id below 1 shows the empty place.
  void Build(const std::shared_ptr<SearchModel>& area, std::int32_t place, std::int32_t cardId,
             bool animate);
  void Clear();

  engine::ObjectHandle objEmpty;
  engine::ObjectHandle objSummon;
  engine::Handle<engine::SkeletonGraphic> charView;
  engine::Handle<engine::SkeletonGraphic> carView;
  engine::Handle<engine::Text> txtDesc;
};

class SearchProgressSlot : public engine::Component {
public:
  static void registerType();

  // The done mark from 1 on, else the blank one.
  void Build(std::int32_t flag);

  engine::ObjectHandle objDone;
  engine::ObjectHandle objBlank;
};

class SearchSmallChar : public engine::Component {
public:
  static void registerType();

  // 0: the first background alone.
  void Build(std::int32_t cardId);
  void Clear();

  std::vector<engine::ObjectHandle> backgrounds;
  engine::Handle<engine::RawImage> imgChar;

private:
  void findBackgrounds();
};
