/*
 * Derives the world values of a block from its own values and those of its parents. A getter asks
 * the parent's getter first, so a request climbs the chain as far as inheritance or a cached
 * result allows, and the results are stored with the frame counter they belong to. World matrices
 * are also recomputed on each request while the application update runs; colours and time scale
 * keep their first answer for the whole frame.
 */
#include "engine/core/QorObjParams.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorVec3.h"

namespace {

// Takes the source's numbers and keeps the identity mark when the source has it, so that
// children of neutral blocks still skip their multiplications.
void copyKeepingIdentity(QorMatrix& target, const QorMatrix& source) {
    // Plain assignment takes only the numbers, so an identity copied that way would no longer be
    // recognised.
    if (source.isIdentity()) target.setIdentity();
    else target = source;
}

QorVec3 rowOf(const QorMatrix& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2]}; }

void toNumbers(const QorMatrix& m, float (&numbers)[16]) {
    for (int k = 0; k < 16; ++k) numbers[k] = m.m[k / 4][k % 4];
}

void setRow(float (&numbers)[16], int r, const QorVec3& v) {
    numbers[r * 4 + 0] = v.x;
    numbers[r * 4 + 1] = v.y;
    numbers[r * 4 + 2] = v.z;
}

void setFourthRow(float (&numbers)[16], const QorMatrix& from) {
    for (int c = 0; c < 4; ++c) numbers[12 + c] = from.m[3][c];
}

}  // namespace

QorObjParams::QorObjParams() = default;

QorObjParams::QorObjParams(const QorObjParams& other) { *this = other; }

QorObjParams::~QorObjParams() = default;

QorObjParams& QorObjParams::operator=(const QorObjParams& other) {
    parent = other.parent;
    // Carries the numbers over without the identity stamp.
    localMatrix.assignAndCopy(other.localMatrix);
    worldMatrix_.assignAndCopy(other.worldMatrix_);
    modColor = other.modColor;
    worldModColor_ = other.worldModColor_;
    addColor = other.addColor;
    worldAddColor_ = other.worldAddColor_;
    visible = other.visible;
    worldVisible_ = other.worldVisible_;
    timeScale = other.timeScale;
    worldTimeScale_ = other.worldTimeScale_;
    inheritFlags = other.inheritFlags;
    worldColorState_ = other.worldColorState_;
    // The frame marks travel with the world values, so results cached for this frame also serve
    // the copy.
    matrixFrame_ = other.matrixFrame_;
    modColorFrame_ = other.modColorFrame_;
    addColorFrame_ = other.addColorFrame_;
    visibilityFrame_ = other.visibilityFrame_;
    timeScaleFrame_ = other.timeScaleFrame_;
    return *this;
}

// Scripts see a block as one value: created with the initial values, copied by assignment.
class QorObjParams::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorObjParams> {
public:
    using QorTKEMTypeInfoImpl<QorObjParams>::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

QOR_DEFINE_KEM_TYPE_INFO(QorObjParams, nullptr, "QorObjParams", &qorKEMAssignCopy<QorObjParams>)

const QorKEMTypeInfo* QorObjParams::getKEMTypeInfo() const { return &MyKEMTypeInfo(); }

const QorMatrix& QorObjParams::getWorldMatrix() {
    // During the update local matrices may still change, so a result from earlier in the same
    // frame is not reused then.
    if (applicationUpdateRunning == 0 && matrixFrame_ == applicationFrameCounter) return worldMatrix_;
    computeWorldMatrix();
    matrixFrame_ = applicationFrameCounter;
    return worldMatrix_;
}

void QorObjParams::computeWorldMatrix() {
    const QorMatrix& local = localMatrix;
    const uint16_t f = inheritFlags;
    // Without a parent, or with none of the three transform bits, the world matrix is the local
    // one.
    if (parent == nullptr || (f & (kInheritScale | kInheritRotation | kInheritPosition)) == 0) {
        copyKeepingIdentity(worldMatrix_, local);
        return;
    }
    const QorMatrix& parentWorld = parent->getWorldMatrix();
    if (parentWorld.isIdentity()) {
        copyKeepingIdentity(worldMatrix_, local);
        return;
    }
    // Row vectors: the local transform applies first, then the parent's.
    const QorMatrix product = local.multiply(parentWorld);
    const bool position = (f & kInheritPosition) != 0;
    float numbers[16];
    switch (f & (kInheritScale | kInheritRotation)) {
    // Only the position bit can be set here, as the early return took the case of no bits. With a
    // parent scaled by 2 at x = 100, a block at x = 10 lands at 10 * 2 + 100 = 120 and keeps its
    // own size.
    case 0:
        // Own orientation and size, placed where the parent's transform puts the own origin.
        toNumbers(local, numbers);
        setFourthRow(numbers, product);
        worldMatrix_.setElements(numbers);
        return;
    case kInheritScale | kInheritRotation:
        // Scale and rotation together take the whole transform, the parent's translation with
        // them: the position bit only chooses in the cases that take a part of it.
        copyKeepingIdentity(worldMatrix_, product);
        return;
    // The first three rows are the transformed axes: the product gives their direction, the local
    // matrix their length. An axis of length 3 under a parent scaled by 2 has length 6 in the
    // product and is brought back to 3.
    case kInheritRotation:
        // Turns with the parent but keeps the lengths of its own axes.
        toNumbers(product, numbers);
        for (int r = 0; r < 3; ++r) setRow(numbers, r, rowOf(product, r).normalized() * rowOf(local, r).length());
        break;
    // The reverse split: the same axis keeps its own direction and takes the length 6.
    default:  // kInheritScale
        // Takes the parent's stretch along its own, unturned axes.
        toNumbers(product, numbers);
        for (int r = 0; r < 3; ++r) setRow(numbers, r, rowOf(local, r).normalized() * rowOf(product, r).length());
        break;
    }
    // The numbers came from the product, whose fourth row includes the parent's placement; without
    // the position bit the own translation replaces it.
    if (!position) setFourthRow(numbers, local);
    worldMatrix_.setElements(numbers);
}

const QorColor4& QorObjParams::getWorldModColor() {
    // A colour changed after the first request of a frame shows from the next frame on.
    if (modColorFrame_ == applicationFrameCounter) return worldModColor_;
    QorColor4 world = modColor;
    if (parent != nullptr && (inheritFlags & kInheritModColor) != 0) {
        // This call must come before the test of the parent's state bit, because it is what brings
        // that bit up to date.
        const QorColor4& p = parent->getWorldModColor();
        if ((parent->worldColorState_ & kModColorIsOne) == 0) {
            world.r *= p.r;
            world.g *= p.g;
            world.b *= p.b;
            world.a *= p.a;
        }
    }
    worldModColor_ = world;
    // The bit lets children skip the multiplication; it is cleared again as soon as the colour
    // differs from one.
    if (world == QorColor4{1.0f, 1.0f, 1.0f, 1.0f}) worldColorState_ |= kModColorIsOne;
    else worldColorState_ &= static_cast<uint16_t>(~kModColorIsOne);
    modColorFrame_ = applicationFrameCounter;
    return worldModColor_;
}

const QorColor4& QorObjParams::getWorldAddColor() {
    if (addColorFrame_ == applicationFrameCounter) return worldAddColor_;
    // Add colours are summed and not clamped here: 0.8 under a parent's 0.5 gives 1.3.
    QorColor4 world = addColor;
    if (parent != nullptr && (inheritFlags & kInheritAddColor) != 0) {
        const QorColor4& p = parent->getWorldAddColor();
        if ((parent->worldColorState_ & kAddColorIsZero) == 0) {
            world.r += p.r;
            world.g += p.g;
            world.b += p.b;
            world.a += p.a;
        }
    }
    worldAddColor_ = world;
    if (world == QorColor4{}) worldColorState_ |= kAddColorIsZero;
    else worldColorState_ &= static_cast<uint16_t>(~kAddColorIsZero);
    addColorFrame_ = applicationFrameCounter;
    return worldAddColor_;
}

// Climbs in a loop until a block decides the answer: a hidden block, one that does not inherit, or
// one whose parent already has an answer for this frame. The block's own cached answer is not
// consulted, so a change of its own flag counts at once.
uint8_t QorObjParams::isVisible() {
    const uint32_t frame = applicationFrameCounter;
    QorObjParams* stop = this;
    uint8_t answer = 1;
    for (;;) {
        if (stop->visible == 0) {
            answer = 0;
            break;
        }
        if (stop->parent == nullptr || (stop->inheritFlags & kInheritVisibility) == 0) {
            answer = 1;
            break;
        }
        if (stop->parent->visibilityFrame_ == frame) {
            answer = stop->parent->worldVisible_;
            break;
        }
        stop = stop->parent;
    }
    // Every block passed on the way up shares the answer.
    for (QorObjParams* b = this;; b = b->parent) {
        // The blocks below stop are visible themselves and inherit, so the answer found at stop is
        // theirs too. The test for stop comes before the step to the parent, which may be null
        // there.
        b->worldVisible_ = answer;
        b->visibilityFrame_ = frame;
        if (b == stop) break;
    }
    return answer;
}

float QorObjParams::getTimeScale() {
    if (timeScaleFrame_ == applicationFrameCounter) return worldTimeScale_;
    float world = timeScale;
    // Scales multiply down the chain: 0.5 under a parent at 0.5 runs at 0.25.
    if (parent != nullptr && (inheritFlags & kInheritTimeScale) != 0) world *= parent->getTimeScale();
    worldTimeScale_ = world;
    timeScaleFrame_ = applicationFrameCounter;
    return worldTimeScale_;
}

// Appends the local matrices from this block upwards, leaving out stop; a null stop, or one that
// is not an ancestor, takes the walk through the root. For a block under A under B with stop B,
// the result is inOut x own x A. The inherit flags play no part here.
void QorObjParams::concatLocalMatrices(const QorObjParams* stop, QorMatrix& inOut) const {
    for (const QorObjParams* b = this; b != nullptr && b != stop; b = b->parent) {
        if (b->localMatrix.isIdentity()) continue;
        // An identity operand needs no product, so the first matrix that counts is simply copied.
        if (inOut.isIdentity()) inOut = b->localMatrix;
        else inOut = inOut.multiply(b->localMatrix);
    }
}
