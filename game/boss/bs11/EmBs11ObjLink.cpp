/*
 * Lays a chain of sprite parts along a path, one segment after another. A later segment starts
 * from the tail and path index its predecessor has just computed, so the control must update them
 * in the order they were added. The first segment sits on the first point; the others turn towards
 * their current point, ask their callback for picture and lengths, and pass points that are
 * already reached. Segments that run out of path are hidden on the last point.
 */
#include "game/boss/bs11/EmBs11ObjLink.h"

#include <cmath>

#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/work/cWork.h"

QOR_DEFINE_ABSTRACT_DTI(EmBs11::ObjLink::cInfo, QorObject, "cInfo")
QOR_DEFINE_ABSTRACT_DTI(EmBs11::ObjLink::cData, QorObject, "cData")
QOR_DEFINE_ABSTRACT_DTI(EmBs11::ObjLink::cControl, QorObject, "cControl")

namespace EmBs11::ObjLink {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kToDegrees = 180.0f / kPi;
constexpr float kToRadians = kPi / 180.0f;
// A point this close to the previous tail is passed at once.
constexpr float kPassDistance = 16.0f;
// From this bend on the segment goes straight on to the point after.
constexpr float kSkipBend = 80.0f;

bool noLook(cLook&, cWork*, cData*) { return false; }

float distance2d(const QorVec3& a, const QorVec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Degrees from a to b, positive counter-clockwise.
float signedAngle(const QorVec3& a, const QorVec3& b) {
    const float la = std::hypot(a.x, a.y);
    const float lb = std::hypot(b.x, b.y);
    // A zero vector has no direction; returning 0 also avoids dividing by zero below.
    if (la == 0.0f || lb == 0.0f) return 0.0f;
    const float ax = a.x / la, ay = a.y / la, bx = b.x / lb, by = b.y / lb;
    // Cross product against dot product: from (1, 0) to (0, 1) they are 1 and 0, which gives +90.
    return std::atan2(ax * by - ay * bx, ax * bx + ay * by) * kToDegrees;
}

QorVec3 unitAt(float degrees) {
    QorVec3 v;
    angleToVector(v, degrees * kToRadians);
    return v;
}

}  // namespace

cData::cData(cWork* owner, cData* before, uint32_t key)
    : object(owner), previous(before), lookCallback(&noLook), partKey(key) {}

QorVec3 cData::getLookDirection() const { return unitAt(look.lookAngle); }

bool cData::update(cWork*, const std::vector<cInfo::SPtr>& points) {
    const uint32_t n = static_cast<uint32_t>(points.size());
    if (n == 0) return false;
    cWork::SPtr work(object.get());
    if (!work) return false;
    pathIndex = 0;
    if (!points[0] || work->getObjSeq(partKey) == nullptr) return false;

    bool play = false;
    cData::SPtr before(previous.get());
    if (!before) {
        play = lookCallback(look, work.get(), this);
        anchor = points[0]->pos;
        tail = anchor + getLookDirection() * look.tailLength;
        // The head already covers the first point, so the next segment aims at the second; with a
        // single point the index stays 0.
        if (pathIndex < n - 1) ++pathIndex;
    } else {
        pathIndex = before->pathIndex;
        while (pathIndex < n) {
            if (!points[pathIndex]) return false;
            const QorVec3 q = points[pathIndex]->pos;
            const QorVec3 t = before->tail;
            const QorVec3 e = t - before->anchor;
            if (distance2d(t, q) < kPassDistance) {
                ++pathIndex;
                continue;
            }
            const float baseAngle = std::atan2(e.y, e.x) * kToDegrees;
            const float rawTurn = signedAngle(e, q - t);
            float turn = rawTurn;
            if (std::fabs(turn) >= bendLow && pathIndex < n - 1 && points[pathIndex + 1]) {
                const float turnNext = signedAngle(e, points[pathIndex + 1]->pos - t);
                // Blends towards the following point as the bend grows from bendLow to bendHigh,
                // which rounds off sharp corners. With 60 and 80, a turn of 70 gives w = 0.5; if
                // the following point lies at 90, the turn becomes 80.
                const float w = std::fmin(1.0f, (std::fabs(turn) - bendLow) / (bendHigh - bendLow));
                turn += (turnNext - turn) * w;
            }
            angle = baseAngle + 180.0f + turn;
            while (angle < 0.0f) angle += 360.0f;
            angle = std::fmod(angle, 360.0f);
            play = lookCallback(look, work.get(), this);
            // The angle points back to the previous tail, so subtracting its vector steps forward:
            // base 0 and turn 30 give 210, and the anchor lands one link length from t in
            // direction 30.
            anchor = t - unitAt(angle) * look.linkLength;
            // Both ends of the link lie near the point, so it counts as passed and the placement
            // is worked out again for the next one.
            if (distance2d(t, q) < look.linkLength && distance2d(anchor, q) < look.linkLength) {
                ++pathIndex;
                continue;
            }
            tail = anchor + getLookDirection() * look.tailLength;
            const float bend = std::fabs(rawTurn);
            if (bend < bendLow) break;
            // Already aiming past the point.
            ++pathIndex;
            // A bend of 60 to below 80 keeps this placement and leaves the next point to the
            // following segment; from 80 on, the loop places this same segment again towards the
            // next point.
            if (pathIndex >= n || bend < kSkipBend) break;
        }
        // Past the end of the path the segment collapses onto the last point. Its successors
        // inherit the index, skip the loop and end up here too.
        if (pathIndex >= n) {
            anchor = points[n - 1]->pos;
            tail = anchor;
        }
        before = nullptr;
    }

    if (QorMatrix* m = work->getObjSeqParams(partKey)) {
        m->setIdentity();
        m->translate(anchor);
    }
    work->setObjSeqVisible(pathIndex < n, partKey);
    // Playing only on a change of label keeps a running animation from starting over every update.
    if (play && look.label != work->getObjSeqLabel(partKey)) work->playObjSeq(look.label, partKey);
    return true;
}

cControl::cControl(cWork* head) : owner(head) {
    segments.reserve(15);
    points.reserve(5);
}

cData* cControl::addSegment(cWork* object, cData* previous, uint32_t partKey) {
    segments.emplace_back(new cData(object, previous, partKey));
    return segments.back().get();
}

cInfo* cControl::addPathPoint(float x, float y) {
    cInfo::SPtr info(new cInfo());
    info->pos = QorVec3(x, y, 0.0f);
    points.push_back(info);
    return info.get();
}

void cControl::update() {
    for (const cData::SPtr& segment : segments) {
        // Taken again for every segment, so the loop stops if the head goes away during an update.
        cWork::SPtr head(owner.get());
        if (!head) return;
        segment->update(head.get(), points);
    }
}

}  // namespace EmBs11::ObjLink
