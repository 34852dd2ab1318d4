#pragma once
// The chain that lays a rabbit head's fifteen sprite segments along a path of control points:
// the head sprite on the first point, then a body and thirteen joints, each starting one link
// length beyond the tail of the one before, turned towards the next point and drawn with the
// picture that fits its bend.
#include <cstdint>
#include <vector>

#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"

class cWork;

namespace EmBs11::ObjLink {

class cData;

// What a segment's look callback chooses: the label to play and the picture's geometry.
struct cLook {
    uint32_t label = 0;
    float lookAngle = 0.0f;  // degrees: the direction of the tail from the anchor
    float unused = 0.0f;
    float tailLength = 0.0f;
    float linkLength = 0.0f;
};

// True: the look's label is to be played on the segment's part.
using LookCallback = bool (*)(cLook& out, cWork* object, cData* segment);

// One control point of the path, in the head's frame.
class cInfo : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cInfo>;
    QorVec3 pos;
};

// One segment of the chain.
class cData : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cData>;

    cData(cWork* owner, cData* before, uint32_t key);

    // Places the segment along the points; false, leaving it where it was, without points, a
    // work, a first point or a sprite part.
    bool update(cWork* head, const std::vector<cInfo::SPtr>& points);
    QorVec3 getAnchor() const { return anchor; }
    QorVec3 getTail() const { return tail; }
    // The unit vector of the look angle.
    QorVec3 getLookDirection() const;

    QorTWeakPointer<cWork> object;
    QorTWeakPointer<cData> previous;
    uint32_t pathIndex = 0;
    LookCallback lookCallback;
    uint32_t partKey = 0;
    QorVec3 anchor;
    float angle = 0.0f;  // degrees in [0, 360): from the anchor back to the previous tail
    cLook look;
    QorVec3 tail;
    int32_t bucket = 0;
    float bendLow = 60.0f;
    float bendHigh = 80.0f;
};

class cControl : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cControl>;

    explicit cControl(cWork* head);

    cData* addSegment(cWork* object, cData* previous, uint32_t partKey);
    cInfo* addPathPoint(float x, float y);
    // Every segment in chain order; nothing once the head is gone.
    void update();

    cData* segment(uint32_t index) const { return index < segments.size() ? segments[index].get() : nullptr; }
    cInfo* point(uint32_t index) const { return index < points.size() ? points[index].get() : nullptr; }

    QorTWeakPointer<cWork> owner;
    std::vector<cData::SPtr> segments;
    std::vector<cInfo::SPtr> points;
};

}  // namespace EmBs11::ObjLink
