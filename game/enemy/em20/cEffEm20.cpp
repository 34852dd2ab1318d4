/*
 * Strings a link between the body and its thrown head. The constructor takes weak pointers to both
 * and starts coMain, which looks them up afresh every frame, matches the label to the body's
 * freeze state and then moves the link along a quadratic curve. Leaving that loop is what leads to
 * the end request.
 */
#include "game/enemy/em20/cEffEm20.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/em20/cEm20.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/shell/cEm20Esh.h"

namespace Em20 {

namespace {

struct Labels {
    uint32_t chain = hashName("chain");
    uint32_t chainFrozen0 = hashName("chain_frozen0");
    uint32_t chainFrozen1 = hashName("chain_frozen1");
    uint32_t frozen0 = hashName("frozen0");
    uint32_t frozen1 = hashName("frozen1");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEffEm20::cEffEm20(float place, cEm20* owner, Em20Esh::cEm20Esh* thrown, uint32_t drawLayer, int32_t variant)
    : cEffWork(0, 0, 0, 0), body(owner), head(thrown), t(place) {
    if (drawLayer != 0) setGroupLabel(drawLayer);
    if (createObjSeq(variant == 1 ? "Em_20_b.osb" : "Em_20_a.osb", 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    playObjSeq(labels().chain, 0);
    switchAction<&cEffEm20::coMain>(this);
}

cEffEm20::~cEffEm20() {
    body = QorTWeakPointer<cEm20>();
    head = QorTWeakPointer<Em20Esh::cEm20Esh>();
}

QorCo cEffEm20::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        cEm20* owner = body.get();
        Em20Esh::cEm20Esh* thrown = head.get();
        if (owner == nullptr || thrown == nullptr || owner->isLifeZero()) break;
        const uint32_t shown = getObjSeqLabel(0);
        if (owner->isFrozen()) {
            const uint32_t bodyLabel = owner->getObjSeqLabel(0);
            // Labels are compared before playing so that an unchanged animation isn't restarted
            // each frame. A body frozen under its standing labels matches neither test, and the
            // link keeps what it shows.
            if (bodyLabel == labels().frozen0 && shown != labels().chainFrozen0) playObjSeq(labels().chainFrozen0, 0);
            if (bodyLabel == labels().frozen1 && getObjSeqLabel(0) != labels().chainFrozen1)
                playObjSeq(labels().chainFrozen1, 0);
        } else if (shown != labels().chain) {
            playObjSeq(labels().chain, 0);
        }
        QorVec3 p0, p2, d;
        owner->getChainAnchor(p0);
        thrown->getCenter(p2);
        thrown->getMoveDirection(d);
        // The curve's control point sits a quarter of the way to the head in x but at the head's
        // height, shifted by twice its move direction. With the hand at x 0 and a motionless head
        // at x 100, it is at x 25.
        const QorVec3 p1(p0.x + (p2.x - p0.x) * 0.25f + 2.0f * d.x, p2.y + 2.0f * d.y, p2.z + 2.0f * d.z);
        QorVec3 at;
        setPosition(calcQuadBezier(at, p0, p1, p2, t));
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

}  // namespace Em20
