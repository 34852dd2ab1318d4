/*
 * Carries the bomb through its fall, burst and spread of gas as a chain of actions from coAppBomb
 * to coDisappear. After the burst the bomb is only hidden: it stays alive as the keeper of the gas
 * list, so that startCoDisappear can still remove the whole cloud. It ends by itself when the last
 * gas laid has gone.
 */
#include "game/boss/bs02/cEshBs02MushRoomBoom.h"

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kBombLife{5.0f, 10};
constexpr HitParam::AttackEntry kBombAttack[] = {{{4.0f, 4.0f, 4.0f}, 0, 0, 6.0f}};
constexpr cLabelWord kBigPoisonShell{"bigpoison_shell"};
constexpr cLabelWord kBigPoisonEnd{"bigpoison_end"};
// Floor, ceiling and either wall.
constexpr uint32_t kMushroomMapContact = 0x780;

float cameraX() {
    QorVec3 c;
    return getCameraPosition(c).x;
}

}  // namespace

cEshBs02MushRoomBoom::cEshBs02MushRoomBoom(float x, float y, float z, float accel, float spread)
    : cEshWork(0, 0, 0, 0, 0), fallAccel(accel), gasTime(spread) {
    setPosition(QorVec3(x, y, z));
    subKind = cEshBs02PoisonGasLarge::kSubKind;
    createObjSeq(Bs02::cBs02::kOsbName, cEshBs02PoisonGasLarge::kRenderPass, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kBombLife;
    params.setAttackTable(kBombAttack, 1);
    params.setDefenceTable(Bs02Record::kMushRoomBoomDefence);
    params.life = kBombLife.maxLife;
    attachHitParamsToObjSeq(0);
    movement().body = {0.0f, -0.5f, 32.0f, 16.0f, 2, 2, 0};
    // The map flag goes on because coFall waits for contact bits in these same flags; without
    // contact the bomb would never burst.
    movement().flags = (movement().flags | kMoveMap) & ~kMoveSolidBoxes;
    clearOffsetPoint();
    switchAction<&cEshBs02MushRoomBoom::coAppBomb>(this);
}

cEshBs02MushRoomBoom::~cEshBs02MushRoomBoom() = default;

QorTWeakPointer<cEshBs02MushRoomBoom> cEshBs02MushRoomBoom::create(const cEshBs02MushRoomBoomParam& p) {
    SPtr bomb(new cEshBs02MushRoomBoom(p.pos.x, p.pos.y, p.pos.z, p.fallAccel, p.gasTime));
    addToSceneLayer(bomb.get(), kLayer, nullptr);
    return QorTWeakPointer<cEshBs02MushRoomBoom>(bomb);
}

void cEshBs02MushRoomBoom::startCoDisappear() {
    switchAction<&cEshBs02MushRoomBoom::coDisappear>(this);
}

// The local strong pointer is dropped on return and the bomb keeps weak ones. That lets lastGas
// turn null when its gas ends, which is what coBomb waits for.
void cEshBs02MushRoomBoom::layGas(float x, float y, float z) {
    cEshBs02PoisonGasLarge::SPtr gas(new cEshBs02PoisonGasLarge(x, y, z, gasTime, false));
    lastGas = gas;
    addToSceneLayer(gas.get(), kLayer, nullptr);
    gases.emplace_back(gas);
}

QorCo cEshBs02MushRoomBoom::coAppBomb(QorTask::QorCoArgs&) {
    playObjSeq(kBigPoisonShell, 0);
    cWork::SePlayer handle;
    playSe(handle, 0x3d6bb281u, 0x8003, 0.0f);
    switchAction<&cEshBs02MushRoomBoom::coFall>(this);
    co_return;
}

QorCo cEshBs02MushRoomBoom::coFall(QorTask::QorCoArgs&) {
    // The fall starts from rest and gains fallAccel each frame. Touching a wall or the ceiling
    // ends it just as the floor does.
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, fallAccel, QorObjMotion::kNeverEnds);
    while ((movement().flags & kMushroomMapContact) == 0) co_await qorNextFrame();
    motion.stopPositionMoves();
    switchAction<&cEshBs02MushRoomBoom::coBomb>(this);
    co_return;
}

QorCo cEshBs02MushRoomBoom::coBomb(QorTask::QorCoArgs&) {
    playObjSeq(kBigPoisonEnd, 0);
    while (getObjSeqPlayer(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    visible = 0;
    const QorVec3 p = getPosition();
    // The gas lies at floor height even when the bomb burst against a wall or the ceiling.
    const float y = findFloorY() + 0.0f;
    layGas(p.x, y, p.z);
    // Each pass moves x by two half steps and lays gas between them. From a burst at 100, x starts
    // at 84, gas goes to 68, x moves on to 52 and the next gas goes to 36. The edge is tested half
    // a spacing before each gas, so the outermost one may be centred up to 16 beyond it.
    for (float x = p.x - kGasHalfSpacing; x > cameraX() - kScreenRangeX;) {
        x -= kGasHalfSpacing;
        layGas(x, y, p.z);
        x -= kGasHalfSpacing;
    }
    // Nothing waits between these calls, so the whole row is laid in one frame with the same
    // gasTime. That is why watching only the last gas is enough.
    for (float x = p.x + kGasHalfSpacing; x < cameraX() + kScreenRangeX;) {
        x += kGasHalfSpacing;
        layGas(x, y, p.z);
        x += kGasHalfSpacing;
    }
    while (lastGas.get() != nullptr) co_await qorNextFrame();
    switchAction<&cEshBs02MushRoomBoom::coDisappear>(this);
    co_return;
}

QorCo cEshBs02MushRoomBoom::coDisappear(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    // Gases that have already ended read as null and are skipped, so this works both after a
    // normal fade and when cut short.
    for (const QorTWeakPointer<cEshBs02PoisonGasLarge>& gas : gases)
        if (cEshBs02PoisonGasLarge* g = gas.get()) g->startCoDisappear();
    requestEnd();
    co_return;
}

}  // namespace EshBs02
