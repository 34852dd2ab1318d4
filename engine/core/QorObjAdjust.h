#pragma once
// Solid adjust boxes: moving rectangles of game objects (platforms, lifts, blocks) that other
// objects must not enter. The boxes of a stage form one ring behind a root; the owning object
// adds each new box at the end of the ring and keeps its centre, rectangle and displacement
// current every frame. "top" is the rectangle's low-y edge and "bottom" its high-y edge, as the
// overlap rule reads them.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"

#include <cstdint>

// The ring links a box and the ring's root share.
struct QorAdjustLink {
    QorAdjustLink* prev = this;
    QorAdjustLink* next = this;
    QorAdjustLink() = default;
    QorAdjustLink(const QorAdjustLink&) = delete;
    QorAdjustLink& operator=(const QorAdjustLink&) = delete;
    // Takes the link out of its ring; a free link refers to itself.
    void unlinkAdjust();
};

class QorObjAdjust;

class QorObjAdjustRoot : public QorObject, public QorAdjustLink {
public:
    using SPtr = QorTSharedPointer<QorObjAdjustRoot>;
    QorObjAdjustRoot();
    // Boxes that outlive the root are left outside any ring.
    ~QorObjAdjustRoot() override;

    // Adds a box at the end of the ring (a walk from the head meets it last).
    void append(QorObjAdjust* box);
    // The first box in ring order, or the one after box; null at the end.
    QorObjAdjust* first() const;
    QorObjAdjust* after(const QorObjAdjust* box) const;
    // The first box in ring order, not of owner, that overlaps the box of centre and size.
    QorObjAdjust* find(const QorObjectBase* owner, float x, float y, float width, float height) const;
};

class QorObjAdjust : public QorTSharedInstance<QorObjAdjust>, public QorObjParams, public QorAdjustLink {
public:
    using SPtr = QorTSharedPointer<QorObjAdjust>;
    // A box outside any ring; displacement, centre and rectangle 0.
    QorObjAdjust(const QorObjectBase* boxOwner, float x, float y, float width, float height, uint32_t kindFlags);
    ~QorObjAdjust() override;

    // Moves the centre: the displacement becomes the move and the rectangle follows the centre
    // with the local width and height.
    void moveTo(const QorVec3& newCentre);
    // True when the box of centre (x, y) and size reaches this box: its high edges reach the low
    // edges and its low edges stay below the high ones, so boxes that share an edge touch only
    // from the low side.
    bool overlaps(float x, float y, float width, float height) const;

    const QorObjectBase* owner;
    float localBox[4];
    QorVec3 displacement;
    QorVec3 centre;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    uint32_t kind;
};
