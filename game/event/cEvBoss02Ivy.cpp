/*
 * Runs a platform that stands solid until breakRequested is set, then drops its box, plays its
 * break and throws debris from a second coroutine. The boss is watched through a weak reference
 * both before and after the break, so the platform also goes when the fight ends early. The flag
 * broken tells others that the box is gone.
 */
#include "game/event/cEvBoss02Ivy.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/event/cEvBoss02Room.h"
#include "game/framework/effects/EffBrokenPiece.h"

namespace EventBoss {

namespace {

constexpr uint32_t kIvyLabel = hashNameConst("ivy");
constexpr uint32_t kBreakLabel = hashNameConst("ivy_break");
constexpr uint32_t kPieceLabels[3] = {hashNameConst("Hahen01"), hashNameConst("Hahen02"), hashNameConst("Hahen03")};
// The debris flies from three fixed points along the platform, wherever the platform stands.
constexpr float kDebrisX[3] = {20072.0f, 20088.0f, 20104.0f};
constexpr float kDebrisY = 2520.0f;
constexpr uint32_t kCrackCue = 0x239afbcau;
constexpr uint32_t kCrackBank = 0x8003;
constexpr uint32_t kFallCue = 0x239a72a5u;
constexpr uint32_t kFallBank = 0x8001;

bool hasLayer(int32_t index) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    return contexts != nullptr && contexts->getLayerRoot(index) != nullptr;
}

}  // namespace

Ivy::Ivy(const QorTWeakPointer<cWork>& bossWork, const QorVec3& position, int32_t p0, int32_t p1, int32_t p2,
         int32_t p3, uint32_t layer)
    : cGmkWork(p0, p1, p2, p3, layer, 3), boss(bossWork) {
    createObjSeq("Bs_12.osb", kRenderPass, 0);
    setPosition(position);
    addObjAdjust(kBox, kBoxFlags, kBoxKey);
    switchAction<&Ivy::coActMain>(this);
}

Ivy::~Ivy() = default;

QorCo Ivy::coActMain(QorTask::QorCoArgs&) {
    playObjSeq(kIvyLabel, 0);
    while (breakRequested == 0) {
        // A boss that goes before the break takes the platform with it, with no animation and no
        // debris.
        if (Boss02Room::isBossGone(boss)) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
    // The box goes before the animation starts, so nobody stays standing on a platform that is
    // already breaking.
    removeObjAdjust(kBoxKey);
    playObjSeq(kBreakLabel, 0);
    // Set at the start of the break, not at its end. The object then outlives its animation and
    // waits for the boss to go.
    broken = 1;
    startCo<&Ivy::coPiece>(this, kGroupAction);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    while (!Boss02Room::isBossGone(boss)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo Ivy::coPiece(QorTask::QorCoArgs&) {
    if (!hasLayer(kDebrisLayer)) co_return;
    const EffBrokenPiece::PieceSet set{"Bs_12.osb", kPieceLabels, 3, 1};
    EffBrokenPiece::BurstParam param;
    param.count = 4;
    param.rangeX = 32.0f;
    param.rangeY = 16.0f;
    param.speedMin = -1.0f;
    param.speedMax = -2.0f;
    EffBrokenPiece::cManager::SPtr last;
    // One burst is made for each point, and last is overwritten on each pass, so it ends up
    // holding the third.
    for (float x : kDebrisX) {
        EffBrokenPiece::Origin origin;
        origin.position = QorVec3(x, kDebrisY, 0.0f);
        origin.flags = 0;
        origin.velocity = QorVec3(0.0f, -1.0f, 0.0f);
        last = createBrokenPieces(set, param, origin);
        if (last) addToSceneLayer(last.get(), kDebrisLayer, nullptr);
    }
    // The sounds are played through the last burst rather than the ivy. If that burst was not
    // made, the break is silent.
    if (last) {
        SePlayer crack;
        last->playSe(crack, kCrackCue, kCrackBank, 0.0f);
        SePlayer fall;
        last->playSe(fall, kFallCue, kFallBank, 0.0f);
    }
    co_return;
}

}  // namespace EventBoss
