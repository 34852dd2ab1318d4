/*
 * Computes sums, scaling, products and lengths of three-float vectors, each returned as a new
 * value.
 */
#include "engine/core/QorVec3.h"

#include <cmath>

QorVec3 QorVec3::operator+(const QorVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }

QorVec3 QorVec3::operator-(const QorVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }

QorVec3 QorVec3::operator*(float s) const { return {x * s, y * s, z * s}; }

QorVec3 QorVec3::operator/(float s) const {
    const float inv = 1.0f / s;
    return {x * inv, y * inv, z * inv};
}

float QorVec3::dot(const QorVec3& o) const { return x * o.x + y * o.y + z * o.z; }

// Right-handed order: (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1).
QorVec3 QorVec3::cross(const QorVec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

float QorVec3::length() const { return std::sqrt(x * x + y * y + z * z); }

QorVec3 QorVec3::normalized() const {
    const float len = length();
    if (len == 0.0f) return {};
    // Divides directly; operator/ multiplies by a reciprocal, which can round differently.
    return {x / len, y / len, z / len};
}
