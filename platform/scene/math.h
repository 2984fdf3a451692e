// Small vector, quaternion and affine-matrix types for the scene graph.
// Rotations are Euler angles in degrees, applied z first, then x, then y.
#pragma once

#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
};

constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat axis_angle(Vec3 axis, float degrees);
  // Unity-style Euler order: rotate about z, then x, then y.
  static Quat euler(Vec3 degrees);
  Vec3 to_euler() const;  // angles in [0, 360)
  Quat operator*(Quat o) const;
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
};

float dot(Quat a, Quat b);
Quat slerp(Quat a, Quat b, float t);  // shortest way

// Affine transform: 3x3 linear part (rows) plus translation.
struct Mat4 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  static Mat4 trs(Vec3 pos, Quat rot, Vec3 scl);
  Mat4 operator*(const Mat4& o) const;
  Vec3 point(Vec3 p) const;
  Vec3 vector(Vec3 v) const;
  Mat4 inverse() const;
};

}  // namespace eng
