/*
 * Links boxes into a circular list in which the root is a link too, so the root marks both ends
 * and neither adding nor removing needs a case for an empty ring. Boxes are moved with moveTo and
 * searched with find, which walks the ring through first and after.
 */
#include "engine/core/QorObjAdjust.h"

void QorAdjustLink::unlinkAdjust() {
    prev->next = next;
    next->prev = prev;
    prev = next = this;
}

QorObjAdjustRoot::QorObjAdjustRoot() = default;

QorObjAdjustRoot::~QorObjAdjustRoot() {
    while (next != this) next->unlinkAdjust();
}

void QorObjAdjustRoot::append(QorObjAdjust* box) {
    if (box == nullptr) return;
    QorAdjustLink* link = box;
    // A box already in a ring leaves it first, so appending it again moves it to the end.
    link->unlinkAdjust();
    link->prev = prev;
    link->next = this;
    prev->next = link;
    prev = link;
}

QorObjAdjust* QorObjAdjustRoot::first() const { return next != this ? static_cast<QorObjAdjust*>(next) : nullptr; }

QorObjAdjust* QorObjAdjustRoot::after(const QorObjAdjust* box) const {
    if (box == nullptr) return first();
    const QorAdjustLink* link = box;
    // A box that left the ring refers to itself: nothing follows it.
    if (link->next == link || link->next == this) return nullptr;
    return static_cast<QorObjAdjust*>(link->next);
}

QorObjAdjust* QorObjAdjustRoot::find(const QorObjectBase* owner, float x, float y, float width, float height) const {
    for (QorObjAdjust* box = first(); box != nullptr; box = after(box)) {
        if (box->owner != owner && box->overlaps(x, y, width, height)) return box;
    }
    return nullptr;
}

QorObjAdjust::QorObjAdjust(const QorObjectBase* boxOwner, float x, float y, float width, float height,
                           uint32_t kindFlags)
    : owner(boxOwner), localBox{x, y, width, height}, kind(kindFlags) {}

QorObjAdjust::~QorObjAdjust() { unlinkAdjust(); }

void QorObjAdjust::moveTo(const QorVec3& newCentre) {
    // The displacement needs the old centre, so it is taken before the next line replaces it.
    displacement = newCentre - centre;
    centre = newCentre;
    left = centre.x - localBox[2] / 2.0f;
    right = centre.x + localBox[2] / 2.0f;
    top = centre.y - localBox[3] / 2.0f;
    bottom = centre.y + localBox[3] / 2.0f;
}

bool QorObjAdjust::overlaps(float x, float y, float width, float height) const {
    // A box spanning -5 to 5 in x is reached by a width of 2 at x = -6, but not at x = 6, where 5
    // < 5 fails.
    return x + width / 2.0f >= left && x - width / 2.0f < right && y + height / 2.0f >= top && y - height / 2.0f < bottom;
}
