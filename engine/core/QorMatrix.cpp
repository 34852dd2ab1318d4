#include "engine/core/QorMatrix.h"

#include <cmath>
#include <cstring>

QorMatrix::QorMatrix() { loadIdentityNumbers(); }

QorMatrix& QorMatrix::operator=(const QorMatrix& other) {
    assignAndCopy(other);
    return *this;
}

void QorMatrix::loadIdentityNumbers() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
}

void QorMatrix::copyNumbers(const float (&from)[4][4]) {
    std::memmove(m, from, sizeof m);  // from may be these numbers
}

void QorMatrix::multiplyNumbers(const QorMatrix& a, const QorMatrix& b) {
    float out[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                        a.m[r][3] * b.m[3][c];
    std::memcpy(m, out, sizeof m);  // a or b may be this matrix
}

QorMatrix QorMatrix::rotationX(float radians) {
    QorMatrix r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    r.bump();
    return r;
}

QorMatrix QorMatrix::rotationY(float radians) {
    QorMatrix r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    r.bump();
    return r;
}

QorMatrix QorMatrix::rotationZ(float radians) {
    QorMatrix r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    r.bump();
    return r;
}

QorMatrix QorMatrix::translation(const QorVec3& v) {
    QorMatrix t;
    t.m[3][0] = v.x;
    t.m[3][1] = v.y;
    t.m[3][2] = v.z;
    t.bump();
    return t;
}

QorMatrix QorMatrix::scaling(const QorVec3& v) {
    QorMatrix t;
    t.m[0][0] = v.x;
    t.m[1][1] = v.y;
    t.m[2][2] = v.z;
    t.bump();
    return t;
}

void QorMatrix::setIdentity() {
    bump();
    loadIdentityNumbers();
    identityStamp_ = version_;
}

void QorMatrix::setRotationZ(float radians) {
    bump();
    if (radians == 0.0f) {
        loadIdentityNumbers();
        identityStamp_ = version_;
    } else {
        copyNumbers(rotationZ(radians).m);
    }
}

void QorMatrix::setTranslation(const QorVec3& v) {
    bump();
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
        loadIdentityNumbers();
        identityStamp_ = version_;
    } else {
        copyNumbers(translation(v).m);
    }
}

void QorMatrix::setScaling(const QorVec3& v) {
    bump();
    if (v.x == 1.0f && v.y == 1.0f && v.z == 1.0f) {
        loadIdentityNumbers();
        identityStamp_ = version_;
    } else {
        copyNumbers(scaling(v).m);
    }
}

void QorMatrix::setElements(const float (&numbers)[16]) {
    std::memcpy(m, numbers, sizeof m);
    bump();
}

void QorMatrix::rotateX(float radians) {
    if (radians == 0.0f) return;
    if (isIdentity()) copyNumbers(rotationX(radians).m);
    else multiplyNumbers(*this, rotationX(radians));
    bump();
}

void QorMatrix::rotateY(float radians) {
    if (radians == 0.0f) return;
    if (isIdentity()) copyNumbers(rotationY(radians).m);
    else multiplyNumbers(*this, rotationY(radians));
    bump();
}

void QorMatrix::rotateZ(float radians) {
    if (radians == 0.0f) return;
    if (isIdentity()) copyNumbers(rotationZ(radians).m);
    else multiplyNumbers(*this, rotationZ(radians));
    bump();
}

void QorMatrix::translate(const QorVec3& v) {
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) return;
    if (isIdentity()) {
        m[3][0] = v.x;
        m[3][1] = v.y;
        m[3][2] = v.z;
    } else {
        multiplyNumbers(*this, translation(v));
    }
    bump();
}

void QorMatrix::preTranslate(const QorVec3& v) {
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) return;
    if (isIdentity()) {
        m[3][0] = v.x;
        m[3][1] = v.y;
        m[3][2] = v.z;
    } else {
        multiplyNumbers(translation(v), *this);
    }
    bump();
}

void QorMatrix::scale(const QorVec3& v) {
    if (v.x == 1.0f && v.y == 1.0f && v.z == 1.0f) return;
    if (isIdentity()) {
        m[0][0] = v.x;
        m[1][1] = v.y;
        m[2][2] = v.z;
    } else {
        multiplyNumbers(*this, scaling(v));
    }
    bump();
}

QorMatrix QorMatrix::multiply(const QorMatrix& other) const {
    const bool mine = isIdentity(), theirs = other.isIdentity();
    if (mine && theirs) return QorMatrix();
    if (mine) return other;
    if (theirs) return *this;
    QorMatrix result;
    result.multiplyNumbers(*this, other);
    // A general product must never pass for the identity, even if used without assigning it.
    result.bump();
    return result;
}

QorMatrix QorMatrix::assignAndCopy(const QorMatrix& source) {
    copyNumbers(source.m);
    bump();
    return *this;
}

std::optional<QorMatrix> QorMatrix::inverse() const {
    if (isIdentity()) return QorMatrix();
    // Cofactor expansion in double: the result is rounded once to float.
    double a[16];
    for (int k = 0; k < 16; ++k) a[k] = m[k / 4][k % 4];
    double inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
    float numbers[16];
    for (int k = 0; k < 16; ++k) numbers[k] = static_cast<float>(inv[k] / det);
    QorMatrix result;
    result.setElements(numbers);
    return result;
}

QorVec3 QorMatrix::transformCoord(const QorVec3& p) const {
    const float x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    const float y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    const float z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    const float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    if (w == 0.0f) return {};
    return {x / w, y / w, z / w};
}
