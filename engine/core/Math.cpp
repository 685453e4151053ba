/*
 * Builds, combines and reads back rotations, and compares vectors and rotations within a
 * tolerance. euler() composes three axisAngle() turns, rotate() applies a rotation to a vector and
 * eulerAngles() recovers angles from matrix entries. The formulas for turning, reading back and
 * comparing hold only for unit quaternions, so euler() normalizes its product.
 */
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  // fmod keeps the sign of its input: -450 gives -90, then 270.
  if (d < 0) d += 360.0f;
  // fmod can hand back 360 itself after the correction for tiny negatives.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  const float len = axis.length();
  if (len <= 0) return {};
  const float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length lets callers pass an axis that is not unit long.
  const float s = std::sin(half) / len;
  return { axis.x * s, axis.y * s, axis.z * s, std::cos(half) };
}

Quat Quat::euler(Vec3 d) {
  const Quat qx = axisAngle({ 1, 0, 0 }, d.x);
  const Quat qy = axisAngle({ 0, 1, 0 }, d.y);
  const Quat qz = axisAngle({ 0, 0, 1 }, d.z);
  return (qy * qx * qz).normalized();
}

Quat Quat::normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  // A zero, infinite or not-a-number length leaves no direction to keep.
  if (!(n > 0) || !std::isfinite(n)) return {};
  return { x / n, y / n, z / n, w / n };
}

Quat Quat::operator*(const Quat& o) const {
  return {
    w * o.x + x * o.w + y * o.z - z * o.y,
    w * o.y - x * o.z + y * o.w + z * o.x,
    w * o.z + x * o.y - y * o.x + z * o.w,
    w * o.w - x * o.x - y * o.y - z * o.z,
  };
}

Vec3 Quat::rotate(Vec3 v) const {
  const Vec3 u { x, y, z };
  const Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Vec3 Quat::eulerAngles() const {
  // Matrix entries of the rotation, for R = Ry * Rx * Rz.
  const float r02 = 2 * (x * z + w * y);
  const float r12 = 2 * (y * z - w * x);
  const float r22 = 1 - 2 * (x * x + y * y);
  const float r10 = 2 * (x * y + w * z);
  const float r11 = 1 - 2 * (x * x + z * z);
  const float r00 = 1 - 2 * (y * y + z * z);
  const float r20 = 2 * (x * z - w * y);
  // Rounding can push the sine slightly past 1, where asin gives not a number.
  const float sx = std::fmax(-1.0f, std::fmin(1.0f, -r12));
  const float ax = std::asin(sx);
  float ay = 0, az = 0;
  if (std::fabs(sx) < 0.9999f) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // Near x = 90 or 270, turns about y and z share one axis and cannot be told apart, so y takes
    // the whole turn and z stays 0.
    ay = std::atan2(-r20, r00);
  }
  return { wrapDegrees(ax * kRadToDeg), wrapDegrees(ay * kRadToDeg), wrapDegrees(az * kRadToDeg) };
}

bool nearlyEqual(Vec3 a, Vec3 b, float epsilon) {
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon &&
         std::fabs(a.z - b.z) <= epsilon;
}

bool nearlyEqual(Quat a, Quat b, float epsilon) {
  // q and -q are the same rotation.
  const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  return std::fabs(std::fabs(d) - 1.0f) <= epsilon;
}

}  // namespace engine
