/*
 * Serves the rabbit heads' room calls by forwarding them to the footing and exorcist classes; a
 * work of another class is ignored or reported as not cursed.
 */
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"

#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/gimmick/bossroom/bs11/cGmkBs12_RabbitHead_Footing.h"

cWork* cBs11RoomGimmicks::createFooting(const RabbitHeadFootingParam& param) {
    return cGmkBs12_RabbitHead_Footing::create(param);
}

void cBs11RoomGimmicks::setFootingTarget(cWork& footing, const QorVec3& target) {
    // The footing's coMain reads this every frame and follows x only.
    if (auto* f = qorCast<cGmkBs12_RabbitHead_Footing>(&footing)) f->targetPosition = target;
}

cHitWork* cBs11RoomGimmicks::exorcistAlly() { return GmkAlly::cGmkCharacter_Palvena::getInstance(); }

bool cBs11RoomGimmicks::isAllyCursed(const cHitWork& ally) {
    const auto* exorcist = qorCast<GmkAlly::cGmkCharacter_Palvena>(&ally);
    return exorcist != nullptr && exorcist->cursed;
}
