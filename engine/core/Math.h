#pragma once
// Small value types for placement and colour: three-component vectors,
// rotations as unit quaternions, RGBA colours. Single precision throughout,
// because unit positions are gameplay and must match on every machine.
// Vec2 and Rect live in Asset.h, where sprites first needed them.

#include <cmath>

#include "engine/core/Asset.h"

namespace engine {

struct Vec3 {
  float x { 0 }, y { 0 }, z { 0 };

  bool operator==(const Vec3&) const = default;
  Vec3 operator+(Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
  Vec3 operator-(Vec3 o) const { return { x - o.x, y - o.y, z - o.z }; }
  Vec3 operator-() const { return { -x, -y, -z }; }
  Vec3 operator*(float s) const { return { x * s, y * s, z * s }; }
  Vec3 operator/(float s) const { return { x / s, y / s, z / s }; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }

  static Vec3 one() { return { 1, 1, 1 }; }
  // Component-wise product.
  static Vec3 scale(Vec3 a, Vec3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
  static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 cross(Vec3 a, Vec3 b) {
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
  }
  float length() const { return std::sqrt(dot(*this, *this)); }
};

inline Vec3 toVec3(Vec2 v, float z = 0) {
  return { v.x, v.y, z };
}
inline Vec2 toVec2(Vec3 v) {
  return { v.x, v.y };
}

// A rotation. Euler angles are in degrees and apply about z, then x, then y
// (so a 2D turn is a plain z angle); reading them back gives each angle in
// [0, 360).
struct Quat {
  float x { 0 }, y { 0 }, z { 0 }, w { 1 };

  bool operator==(const Quat&) const = default;

  static Quat identity() { return {}; }
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3 { x, y, z }); }
  static Quat axisAngle(Vec3 axis, float degrees);
  // The unit quaternion in the same direction; identity for a zero one.
  Quat normalized() const;
  Quat inverse() const { return { -x, -y, -z, w }; }
  Vec3 eulerAngles() const;

  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
};

// RGBA in 0..1. A default colour is opaque white, the tint that changes
// nothing.
struct Color {
  float r { 1 }, g { 1 }, b { 1 }, a { 1 };

  bool operator==(const Color&) const = default;

  static Color white() { return {}; }
  static Color black(float alpha = 1) { return { 0, 0, 0, alpha }; }
  static Color clear() { return { 0, 0, 0, 0 }; }
  Color withAlpha(float alpha) const { return { r, g, b, alpha }; }
};

// True when the two agree within `epsilon` on every component.
bool nearlyEqual(Vec3 a, Vec3 b, float epsilon = 1e-4f);
bool nearlyEqual(Quat a, Quat b, float epsilon = 1e-4f);

}  // namespace engine
