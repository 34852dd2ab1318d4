// The solid boxes of the hit work and their riders: its own boxes, placed in the layer and moved
// with it, carry the works that stood on them; its move pushes it out of the boxes of others.
#include "game/framework/work/cHitWork.h"

#include "engine/render/QorSScrollEng.h"
#include "game/framework/work/cHitWorkMap.h"
#include "game/framework/work/cHitWorkMove.h"
#include "game/framework/work/cHitWorkPushOut.h"

void cHitWork::addObjAdjust(const float box[4], uint32_t flags, uint32_t key) {
    QorObjAdjust::SPtr adjust(new QorObjAdjust(this, box[0], box[1], box[2], box[3], flags));
    SolidBox& entry = solids_.place(key, adjust);
    // Placed twice, so that a new box has not moved in its first frame.
    const QorVec3 p = getSolidBoxOrigin();
    entry.box->moveTo(QorVec3(p.x + box[0], p.y + box[1], 0.0f));
    entry.box->moveTo(entry.box->centre);
    if (QorSScrollEng* scroll = QorSScrollEng::instance()) scroll->adjustRoot()->append(entry.box.get());
}

void cHitWork::removeObjAdjust(uint32_t key) { solids_.remove(key); }

QorVec3 cHitWork::getSolidBoxOrigin() { return getPosition(); }

void cHitWork::setObjAdjustActive(bool active, uint32_t key) {
    SolidBox* entry = solids_.find(key);
    if (entry == nullptr) return;
    if (active) {
        if (QorSScrollEng* scroll = QorSScrollEng::instance()) scroll->adjustRoot()->append(entry->box.get());
    } else {
        entry->box->unlinkAdjust();
        entry->riders.clear();
    }
}

void cHitWork::pushOutOfSolidBoxes(QorVec3& v, const QorVec3& centre) {
    const BodyBox& body = movement_.body;
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll == nullptr) return;
    const uint32_t mask = body.skipMask | (getWorkKind() == kKindPlayer ? 0u : kCellPlayerOnlyBox);
    cHitWorkPushOut push(body, centre, (movement_.flags & kMoveCeiling) != 0);
    QorVec3 out;
    const QorObjAdjust* start = nullptr;
    const float y = centre.y - cHitWorkMap::kNudge;
    while (QorObjAdjust* box =
               scroll->pushOutOfAdjusts(this, start, centre.x, y, body.width, body.height, v.x, v.y, mask, out)) {
        start = box;
        if (push.meet(*box, out)) {
            movement_.flags |= kMoveFloor;
            addRider(*box);
        }
    }
    movement_.flags |= push.results();
    push.apply(v);
}

void cHitWork::addRider(QorObjAdjust& box) {
    auto* owner = const_cast<cHitWork*>(dynamic_cast<const cHitWork*>(box.owner));
    if (owner != nullptr) owner->solids_.addRider(box, *this);
}

void cHitWork::objAdjustStep() {
    // The boxes of all works meet in the layer's space.
    const QorVec3 p = getSolidBoxOrigin();
    for (auto& [key, entry] : solids_.boxes) {
        QorObjAdjust& box = *entry.box;
        box.moveTo(QorVec3(p.x + box.localBox[0], p.y + box.localBox[1], 0.0f));
        for (const auto& rider : entry.riders) {
            // Only hit works ride: each takes itself on in its own move.
            auto* work = static_cast<cHitWork*>(rider.get());
            if (work == nullptr) continue;
            QorVec3& carried = work->movement().carried;
            carried.x = cHitWorkMove::combine(carried.x, box.displacement.x);
            carried.y = cHitWorkMove::combine(carried.y, box.displacement.y);
        }
        entry.riders.clear();
    }
}
