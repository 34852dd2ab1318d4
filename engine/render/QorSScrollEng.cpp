/*
 * Holds no scroll, loader or ring of its own: each lives in a slot of the stage record that the
 * scene lends and is found again by a dynamic cast, so an empty slot or another type reads as
 * null. loadScrollData puts a loader into its slot, and createScroll, which must come after it,
 * builds the map from that loader's resource. The adjust methods walk the ring in its slot and
 * answer with the box that was hit and the push that leaves it.
 */
#include "engine/render/QorSScrollEng.h"

#include <cmath>

namespace {

// The push along one axis out of [low, high] for a box of edges lo, hi moving by relative r.
float push(float r, float low, float high, float lo, float hi) {
    const float towardNegative = low - hi - QorSScrollEng::kMargin;
    const float towardPositive = high - lo;
    // The box goes back the way it came. Against a solid from 100 to 132, a box from 90 to 106
    // moving up the axis gets 100 - 106 - 1/256, about -6.004; moving down it gets 132 - 90 = 42.
    // Without relative motion the shorter push wins, and a tie goes positive.
    if (r > 0.0f) return towardNegative;
    if (r < 0.0f) return towardPositive;
    return std::fabs(towardNegative) < std::fabs(towardPositive) ? towardNegative : towardPositive;
}

} // namespace

QorSScrollEng::QorSScrollEng() = default;
QorSScrollEng::~QorSScrollEng() = default;

void QorSScrollEng::loadScrollData(const char* fileName) {
    if (stageRecord == nullptr) return;
    stageRecord[kLoaderSlot].reset();
    stageRecord[kLoaderSlot] = new QorResUpdaterLoadSCB(fileName, true);
}

uint32_t QorSScrollEng::chipAttrAt(const QorVec3& point) {
    const QorSScrollEng* engine = instance();
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    return scroll != nullptr ? scroll->getChipAttrAt(point) : 0;
}

QorScroll* QorSScrollEng::getScroll() const {
    return stageRecord != nullptr ? dynamic_cast<QorScroll*>(stageRecord[kScrollSlot].get()) : nullptr;
}

QorScroll* QorSScrollEng::createScroll(float zScale, float zBase) {
    if (stageRecord == nullptr) return nullptr;
    if (QorScroll* old = getScroll()) old->endAndDetach();
    // The old scroll is gone from here on, even when no new one can be built below.
    stageRecord[kScrollSlot].reset();
    auto* loader = dynamic_cast<QorResUpdaterLoadSCB*>(stageRecord[kLoaderSlot].get());
    if (loader == nullptr || !loader->resource) return nullptr;
    QorScroll::SPtr scroll = QorScroll::fromResource(*loader->resource, QorScroll::kDefaultViewSize, zScale, zBase);
    if (!scroll) return nullptr;
    stageRecord[kScrollSlot] = scroll.get();
    return scroll.get();
}

QorObjAdjustRoot* QorSScrollEng::existingRoot() const {
    return stageRecord != nullptr ? dynamic_cast<QorObjAdjustRoot*>(stageRecord[kAdjustRootSlot].get()) : nullptr;
}

QorObjAdjustRoot* QorSScrollEng::adjustRoot() {
    if (stageRecord == nullptr) return nullptr;
    if (QorObjAdjustRoot* root = existingRoot()) return root;
    stageRecord[kAdjustRootSlot] = new QorObjAdjustRoot();
    return existingRoot();
}

QorObjAdjust* QorSScrollEng::findAdjust(const QorObjectBase* owner, float x, float y, float width, float height) {
    const QorObjAdjustRoot* root = existingRoot();
    return root != nullptr ? root->find(owner, x, y, width, height) : nullptr;
}

QorObjAdjust* QorSScrollEng::pushOutOfAdjusts(const QorObjectBase* owner, const QorObjAdjust* start, float x, float y,
                                              float w, float h, float dx, float dy, uint32_t mask, QorVec3& out) {
    out = QorVec3();
    QorObjAdjustRoot* root = existingRoot();
    if (root == nullptr) return nullptr;
    const float mx = x + dx, my = y + dy;
    QorObjAdjust* s = root->after(start);
    for (; s != nullptr; s = root->after(s)) {
        if (s->owner == owner || (s->kind & mask) != 0) continue;
        if (s->overlaps(mx, my, w, h)) break;
    }
    if (s == nullptr) return nullptr;

    // The solid's own motion counts: one rising by 3 under a box at rest gives ry = -3, as if the
    // box had fallen onto it.
    const float rx = dx - s->displacement.x, ry = dy - s->displacement.y;
    const float px = push(rx, s->left, s->right, mx - w / 2.0f, mx + w / 2.0f);
    const float py = push(ry, s->top, s->bottom, my - h / 2.0f, my + h / 2.0f);
    if (px == 0.0f && py == 0.0f) return s;
    if (px == 0.0f) {
        out.y = py;
        return s;
    }
    if (py == 0.0f) {
        out.x = px;
        return s;
    }
    // A box that came down onto the solid from above it is put back on top even when the side
    // push would be shorter, as long as the push back is smaller than its fall.
    const bool overX = x + w / 2.0f >= s->left && x - w / 2.0f < s->right;
    const bool overY = y + h / 2.0f >= s->top && y - h / 2.0f < s->bottom;
    // With a fall of 10 and an overlap of 4, py = 4 is below 10, so the box goes on top even if px
    // is -2.
    const bool fromPositiveY = overX && !overY && ry < 0.0f && py < -ry;
    if (std::fabs(px) < std::fabs(py) && !fromPositiveY) out.x = px;
    else out.y = py;
    return s;
}
