#include "engine/core/QorMatrix.h"
#include "engine/core/QorVec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void expectNear(const QorVec3& actual, const QorVec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void expectNumbers(const QorMatrix& actual, const QorMatrix& expected, float tolerance = 0.0f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << r << "," << c;
}

}  // namespace

TEST(QorVec3, Arithmetic) {
    const QorVec3 a(1.0f, 2.0f, 3.0f), b(4.0f, -5.0f, 6.0f);
    EXPECT_EQ(QorVec3(), QorVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(a + b, QorVec3(5.0f, -3.0f, 9.0f));
    EXPECT_EQ(a - b, QorVec3(-3.0f, 7.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, QorVec3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(a / 4.0f, QorVec3(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(QorVec3(1, 0, 0).cross(QorVec3(0, 1, 0)), QorVec3(0, 0, 1));
    EXPECT_EQ(a.cross(b), QorVec3(27.0f, 6.0f, -13.0f));
    expectNear(QorVec3(3.0f, 0.0f, 4.0f).normalized(), QorVec3(0.6f, 0.0f, 0.8f));
    EXPECT_EQ(QorVec3().normalized(), QorVec3());
    EXPECT_EQ(QorVec3(1e-30f, 0.0f, 0.0f).normalized(), QorVec3());  // length underflows to zero
}

// Each way of reaching the identity must be recognised by its stamp, and the no-op forms must
// leave both numbers and version alone.
TEST(QorMatrix, IdentityStamp) {
    const QorMatrix fresh;
    EXPECT_TRUE(fresh.isIdentity());
    EXPECT_EQ(fresh.getVersion(), 0u);
    EXPECT_EQ(fresh.getIdentityStamp(), 0u);
    EXPECT_EQ(fresh.getSpare(), 0u);

    struct Row {
        const char* name;
        std::function<void(QorMatrix&)> change;
        bool identity;
        bool versionChanges;
    };
    const Row rows[] = {
        {"setIdentity", [](QorMatrix& m) { m.setIdentity(); }, true, true},
        {"setRotationZ 0", [](QorMatrix& m) { m.setRotationZ(0.0f); }, true, true},
        {"setTranslation zero", [](QorMatrix& m) { m.setTranslation({}); }, true, true},
        {"setScaling one", [](QorMatrix& m) { m.setScaling({1, 1, 1}); }, true, true},
        {"setRotationZ", [](QorMatrix& m) { m.setRotationZ(0.5f); }, false, true},
        {"setTranslation", [](QorMatrix& m) { m.setTranslation({1, 0, 0}); }, false, true},
        {"setScaling", [](QorMatrix& m) { m.setScaling({2, 1, 1}); }, false, true},
        {"rotateX 0", [](QorMatrix& m) { m.rotateX(0.0f); }, true, false},
        {"rotateY 0", [](QorMatrix& m) { m.rotateY(0.0f); }, true, false},
        {"rotateZ 0", [](QorMatrix& m) { m.rotateZ(0.0f); }, true, false},
        {"translate zero", [](QorMatrix& m) { m.translate({}); }, true, false},
        {"preTranslate zero", [](QorMatrix& m) { m.preTranslate({}); }, true, false},
        {"scale one", [](QorMatrix& m) { m.scale({1, 1, 1}); }, true, false},
        {"rotateZ", [](QorMatrix& m) { m.rotateZ(0.5f); }, false, true},
        {"assign from identity", [](QorMatrix& m) { m.assignAndCopy(QorMatrix()); }, false, true},
        {"operator= from identity", [](QorMatrix& m) { m = QorMatrix(); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QorMatrix m;
        m.translate({5, 6, 7});
        m.setIdentity();  // identity again, at a later version
        const uint32_t before = m.getVersion();
        row.change(m);
        EXPECT_EQ(m.isIdentity(), row.identity);
        EXPECT_EQ(m.getVersion() != before, row.versionChanges);
        if (row.identity) expectNumbers(m, QorMatrix());
    }
}

TEST(QorMatrix, RowVectorsAndRotationDirections) {
    struct Row {
        const char* name;
        std::function<void(QorMatrix&)> change;
        QorVec3 in;
        QorVec3 out;
    };
    const Row rows[] = {
        // Positive angles turn x toward y, y toward z and z toward x.
        {"rotateZ", [](QorMatrix& m) { m.rotateZ(kHalfPi); }, {1, 0, 0}, {0, 1, 0}},
        {"rotateX", [](QorMatrix& m) { m.rotateX(kHalfPi); }, {0, 1, 0}, {0, 0, 1}},
        {"rotateY", [](QorMatrix& m) { m.rotateY(kHalfPi); }, {0, 0, 1}, {1, 0, 0}},
        {"setRotationZ", [](QorMatrix& m) { m.setRotationZ(kHalfPi); }, {0, 1, 0}, {-1, 0, 0}},
        {"translation in the fourth row", [](QorMatrix& m) { m.setTranslation({10, 20, 30}); }, {1, 2, 3},
         {11, 22, 33}},
        // M1 x M2 applies M1 first: scale, then move.
        {"scale then translate",
         [](QorMatrix& m) {
             m.scale({2, 3, 4});
             m.translate({1, 1, 1});
         },
         {1, 1, 1}, {3, 4, 5}},
        // preTranslate moves first, then the existing scale applies to the moved point.
        {"preTranslate under a scale",
         [](QorMatrix& m) {
             m.scale({2, 3, 4});
             m.preTranslate({1, 1, 1});
         },
         {1, 1, 1}, {4, 6, 8}},
        {"rotate then translate",
         [](QorMatrix& m) {
             m.rotateZ(kHalfPi);
             m.translate({0, 0, 5});
         },
         {1, 0, 0}, {0, 1, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QorMatrix m;
        row.change(m);
        expectNear(m.transformCoord(row.in), row.out);
    }
    EXPECT_EQ(QorMatrix::translation({7, 8, 9}).m[3][1], 8.0f);
    EXPECT_EQ(QorMatrix::rotationZ(kHalfPi).m[0][1], std::sin(kHalfPi));  // row 0 is x's image
}

TEST(QorMatrix, ShortcutsMatchTheFullProduct) {
    QorMatrix viaShortcut, viaSet;
    viaShortcut.translate({3, -4, 5});
    viaSet.setTranslation({3, -4, 5});
    expectNumbers(viaShortcut, viaSet);

    QorMatrix scaled;
    scaled.scale({2, 3, 4});
    expectNumbers(scaled, QorMatrix::scaling({2, 3, 4}));

    QorMatrix rotated;
    rotated.rotateY(0.3f);
    expectNumbers(rotated, QorMatrix::rotationY(0.3f));

    // Composite against the explicit product.
    QorMatrix composite;
    composite.rotateZ(0.7f);
    composite.scale({2, 2, 1});
    composite.translate({1, 2, 3});
    QorMatrix expected;
    expected.assignAndCopy(
        QorMatrix::rotationZ(0.7f).multiply(QorMatrix::scaling({2, 2, 1})).multiply(QorMatrix::translation({1, 2, 3})));
    expectNumbers(composite, expected, 1e-6f);
}

TEST(QorMatrix, MultiplyAndAssign) {
    const QorMatrix identity;
    const QorMatrix both = identity.multiply(identity);
    EXPECT_TRUE(both.isIdentity());

    QorMatrix moved;
    moved.translate({1, 2, 3});
    moved.translate({1, 1, 1});  // version 2, stamp 0
    const QorMatrix left = identity.multiply(moved);
    EXPECT_EQ(left.getVersion(), moved.getVersion());
    EXPECT_EQ(left.getIdentityStamp(), moved.getIdentityStamp());
    expectNumbers(left, moved);
    const QorMatrix right = moved.multiply(identity);
    EXPECT_EQ(right.getVersion(), moved.getVersion());

    const QorMatrix product = moved.multiply(QorMatrix::scaling({2, 2, 2}));
    EXPECT_FALSE(product.isIdentity());
    expectNear(product.transformCoord({0, 0, 0}), {4, 6, 8});

    QorMatrix target;
    const uint32_t before = target.getVersion();
    const QorMatrix copy = target.assignAndCopy(product);
    EXPECT_EQ(target.getVersion(), before + 1);
    EXPECT_EQ(copy.getVersion(), target.getVersion());
    EXPECT_EQ(copy.getIdentityStamp(), target.getIdentityStamp());
    expectNumbers(target, product);

    QorMatrix self;
    self.assignAndCopy(self);
    EXPECT_FALSE(self.isIdentity());
    expectNumbers(self, QorMatrix());
}

TEST(QorMatrix, Inverse) {
    QorMatrix m;
    m.rotateZ(0.9f);
    m.scale({2, 0.5f, 3});
    m.translate({10, -20, 5});
    const std::optional<QorMatrix> inv = m.inverse();
    ASSERT_TRUE(inv.has_value());
    QorMatrix round;
    round.assignAndCopy(m.multiply(*inv));
    expectNumbers(round, QorMatrix(), 1e-5f);
    expectNear(inv->transformCoord(m.transformCoord({1, 2, 3})), {1, 2, 3});
    EXPECT_FALSE(inv->isIdentity());

    EXPECT_TRUE(QorMatrix().inverse()->isIdentity());

    QorMatrix flat;
    flat.setScaling({1, 0, 1});
    EXPECT_FALSE(flat.inverse().has_value());
}
