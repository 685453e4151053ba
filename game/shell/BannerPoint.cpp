/*
 * Shows, retextures or hides a single image: Build enables it before setting the texture, so it
 * also undoes Clear, and both do nothing when imgPoint yields no image.
 */
#include "shell/BannerPoint.h"

void BannerPoint::registerType() {
  engine::ComponentRegistry::add<BannerPoint>("BannerPoint")
      .field("imgSelected", &BannerPoint::imgSelected)
      .field("imgNormal", &BannerPoint::imgNormal)
      .child("imgPoint", &BannerPoint::imgPoint, "imgPoint");
}

void BannerPoint::Build(int value) {
  engine::RawImage* image = imgPoint.get();
  if (!image) return;
  image->setEnabled(true);
  image->setTexture(value < 10 ? imgNormal.asset : imgSelected.asset);
}

void BannerPoint::Clear() {
  if (engine::RawImage* image = imgPoint.get()) image->setEnabled(false);
}
