#pragma once
// 4x4 matrix for row vectors: a point p transforms as p x M, the translation is the fourth row,
// and A x B applies A first. The matrix carries a version and an identity stamp, so an identity
// is recognised without comparing numbers and combining operations can skip work.
#include <cstdint>
#include <optional>

#include "engine/core/QorVec3.h"

class QorMatrix {
public:
    float m[4][4];

    // The identity, stamp 0, spare 0, version 0.
    QorMatrix();
    // Copies are exact: numbers, stamp, spare word and version.
    QorMatrix(const QorMatrix& other) = default;
    // Assignment takes only the numbers and bumps the version (see assignAndCopy).
    QorMatrix& operator=(const QorMatrix& other);

    // The identity shortcut holds exactly while nothing changed the numbers since the stamp.
    bool isIdentity() const { return version_ == identityStamp_; }
    uint32_t getVersion() const { return version_; }
    uint32_t getIdentityStamp() const { return identityStamp_; }
    uint32_t getSpare() const { return spare_; }

    void setIdentity();
    void setRotationZ(float radians);
    void setTranslation(const QorVec3& v);
    void setScaling(const QorVec3& v);
    // Row-major numbers; the result never counts as the identity.
    void setElements(const float (&numbers)[16]);

    // m = m x rotation (the rotation applies after what the matrix already does).
    void rotateX(float radians);
    void rotateY(float radians);
    void rotateZ(float radians);
    // m = m x translation.
    void translate(const QorVec3& v);
    // m = translation x m.
    void preTranslate(const QorVec3& v);
    // m = m x scaling.
    void scale(const QorVec3& v);

    // this x other. An identity operand returns an exact copy of the other operand.
    QorMatrix multiply(const QorMatrix& other) const;
    // Copies the source's numbers (not its stamp or version), bumps, returns a copy of this.
    QorMatrix assignAndCopy(const QorMatrix& source);
    // The inverse, or nothing when the matrix is singular.
    std::optional<QorMatrix> inverse() const;

    // p x M with the homogeneous divide (w = 1 in, the result divided by its w).
    QorVec3 transformCoord(const QorVec3& p) const;

    static QorMatrix rotationX(float radians);
    static QorMatrix rotationY(float radians);
    static QorMatrix rotationZ(float radians);
    static QorMatrix translation(const QorVec3& v);
    static QorMatrix scaling(const QorVec3& v);

private:
    void bump() { ++version_; }
    void loadIdentityNumbers();
    void copyNumbers(const float (&from)[4][4]);
    void multiplyNumbers(const QorMatrix& a, const QorMatrix& b);

    uint32_t identityStamp_ = 0;
    uint32_t spare_ = 0;
    uint32_t version_ = 0;
};
