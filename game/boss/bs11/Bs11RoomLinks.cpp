/*
 * Keeps one process-wide set of room callbacks and forwards the rabbit heads' footing requests to
 * it, doing nothing while a callback is empty.
 */
#include "game/boss/bs11/Bs11RoomLinks.h"

Bs11RoomLinks& bs11RoomLinks() {
    static Bs11RoomLinks links;
    return links;
}

cWork* createRabbitHeadFooting(const RabbitHeadFootingParam& param) {
    const Bs11RoomLinks& links = bs11RoomLinks();
    return links.createFooting ? links.createFooting(param) : nullptr;
}

void setRabbitHeadFootingTarget(cWork* footing, const QorVec3& target) {
    const Bs11RoomLinks& links = bs11RoomLinks();
    if (footing != nullptr && links.setFootingTarget) links.setFootingTarget(*footing, target);
}
