#pragma once
// Three-float vector of all engine and game geometry. Points are row vectors: see QorMatrix.

struct QorVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    QorVec3() = default;
    QorVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    QorVec3 operator+(const QorVec3& o) const;
    QorVec3 operator-(const QorVec3& o) const;
    QorVec3 operator*(float s) const;
    // One division and three multiplications, as every caller's numbers expect.
    QorVec3 operator/(float s) const;
    bool operator==(const QorVec3& o) const = default;

    float dot(const QorVec3& o) const;
    QorVec3 cross(const QorVec3& o) const;
    float length() const;
    // Unit vector in the same direction; the zero vector stays the zero vector.
    QorVec3 normalized() const;
};
