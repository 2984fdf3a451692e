/*
 * Does the rotation and affine arithmetic from which scene objects derive their local and world
 * transforms. In both quaternion and matrix products the right operand applies first, so parent *
 * child takes a child's space to the world. Quat::to_euler undoes Quat::euler for the same axis
 * order, and Mat4::inverse brings a world point back into a parent's space. Nothing here keeps
 * state.
 */
#include "platform/scene/math.h"

#include <algorithm>

namespace eng {

// The axis must have unit length, as it is not normalized here. 90 degrees about z gives a half
// angle of 45 and the result (0, 0, 0.7071, 0.7071).
Quat Quat::axis_angle(Vec3 axis, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  // A turn about z alone is one half-angle sine and cosine; the zeros are as the product of
  // the three axis turns gives them.
  if (d.x == 0 && d.y == 0) {
    if (d.z == 0) return {};
    const float half = d.z * kDegToRad * 0.5f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
  }
  return axis_angle({0, 1, 0}, d.y) * axis_angle({1, 0, 0}, d.x) * axis_angle({0, 0, 1}, d.z);
}

// fmod keeps the sign, so -90 stays -90 and then becomes 270. Values just under 360 snap to 0, so
// rounding noise below zero does not read as a full turn.
static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 359.9995f) a = 0;
  return a;
}

Vec3 Quat::to_euler() const {
  // Inverse of euler() for the order y * x * z.
  const Quat q = normalized();
  // Sine of the x angle. Rounding can push it slightly past 1, where asin would return NaN, hence
  // the clamp.
  const float sinx = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  Vec3 e;
  // Reached within about a quarter degree of x = 90 or -90, where y and z turn about the same line
  // and only their combination is known. At x = 90, y = 50 with z = 20 comes back as y = 30, z =
  // 0.
  if (std::fabs(sinx) > 0.99999f) {
    // Gimbal lock: put everything into y.
    e.x = std::asin(sinx) * kRadToDeg;
    e.y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRadToDeg;
    e.z = 0;
  } else {
    e.x = std::asin(sinx) * kRadToDeg;
    e.y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    e.z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
  }
  return {wrap360(e.x), wrap360(e.y), wrap360(e.z)};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * v * inverse(q) without two full products, for a unit quaternion. For 90 degrees about
// z and v = (1, 0, 0), t is (0, 1.414, 0) and the result is (0, 1, 0).
Vec3 Quat::rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n <= 0) return {};
  return {x / n, y / n, z / n, w / n};
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat slerp(Quat a, Quat b, float t) {
  float d = dot(a, b);
  // q and -q are the same rotation, so flipping one when the dot is negative takes the shorter
  // arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 1.8 degrees between the quaternions, sin(theta) is too small to divide by
  // reliably. A straight blend, normalized again, is close enough.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Each column is where a scaled local axis ends up, so points are scaled, then rotated, then
// moved.
Mat4 Mat4::trs(Vec3 pos, Quat r, Vec3 s) {
  Mat4 out;
  const Vec3 cx = r.rotate({s.x, 0, 0});
  const Vec3 cy = r.rotate({0, s.y, 0});
  const Vec3 cz = r.rotate({0, 0, s.z});
  out.m[0][0] = cx.x; out.m[0][1] = cy.x; out.m[0][2] = cz.x;
  out.m[1][0] = cx.y; out.m[1][1] = cy.y; out.m[1][2] = cz.y;
  out.m[2][0] = cx.z; out.m[2][1] = cy.z; out.m[2][2] = cz.z;
  out.t = pos;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
  // The right operand's offset goes through this whole transform, which also adds this
  // translation.
  out.t = point(o.t);
  return out;
}

Vec3 Mat4::point(Vec3 p) const { return vector(p) + t; }

Vec3 Mat4::vector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::inverse() const {
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Mat4 out;
  if (std::fabs(det) < 1e-12f) {
    // A zero scale somewhere: nothing sensible to invert; keep translation only.
    out.t = -t;
    return out;
  }
  // Cofactors over the determinant. A uniform scale of 0.001 has determinant 1e-9 and still passes
  // the test above.
  const float id = 1.0f / det;
  out.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * id;
  out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * id;
  out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * id;
  out.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * id;
  out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * id;
  out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * id;
  out.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * id;
  out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * id;
  out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * id;
  // Solves p = M * v + t for v, so the offset is -(inverse M) * t. The linear part of out must be
  // filled in before this.
  out.t = -out.vector(t);
  return out;
}

}  // namespace eng
