/*
 * Runs an ally that idles until a request arrives, then either performs a lance attack or plays a
 * parting pose, and returns to idling. Requests are written from outside and read only in the idle
 * loop. The attack creates the lance, leaps clear, releases it and waits for it to vanish,
 * reporting the release and the end to the event manager so that the fight can go on.
 */
#include "game/gimmick/bossroom/bs01/cGmkBs01Ally.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01.h"

namespace GmkBs01 {

namespace {

constexpr uint32_t kExorcist = 4;
constexpr float kReadyFrames = 30.0f;
constexpr float kPoseFrames = 10.0f;

}  // namespace

const char* exorcistBodyFile() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const uint32_t costume = system != nullptr ? system->params().costume[kExorcist] : 0;
    // Costumes 0 and 1 share one file, and a missing system counts as costume 0. For a higher
    // costume the result is null and the constructor creates no body sprite.
    return costume <= 1 ? "PlPalvena.osb" : nullptr;
}

cGmkBs01Ally::cGmkBs01Ally(const QorVec3& position) : cGmkWork(0, 0, 0, 0, 0, 3) {
    subKind = kSubKind;
    setPosition(position + QorVec3(0.0f, kAppearHeight, 0.0f));
    if (const char* file = exorcistBodyFile()) createObjSeq(file, kBodyPass, 0);
    playObjSeq(hashName("demo_Bs01_end1"), 0);
    attachHitParamsToObjSeq(0);
    movement().directionFlags = 0;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 8.0f, .height = 8.0f,
                       .probeColumns = 4, .probeRows = 4, .skipMask = 0x00020000};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cGmkBs01Ally::coStay>(this);
}

cGmkBs01Ally::~cGmkBs01Ally() = default;

void cGmkBs01Ally::writeEventState(int32_t state) {
    if (Event::cManager* manager = GmkQuery::eventManager()) manager->setBossEventState(state, eventSlot);
}

void cGmkBs01Ally::backToStay() {
    // Cleared before the switch, or the idle loop would start the same action again. A request
    // made during an action is lost here too.
    request = kRequestNone;
    switchAction<&cGmkBs01Ally::coStay>(this);
}

QorCo cGmkBs01Ally::coStay(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (request == kRequestAttack) {
            switchAction<&cGmkBs01Ally::coAttackLance>(this);
            co_return;
        }
        if (request == kRequestLeave) {
            switchAction<&cGmkBs01Ally::coOutroAction>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmkBs01Ally::coAttackLance(QorTask::QorCoArgs& args) {
    playObjSeq(hashName("demo_Bs01_end1"), 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kReadyFrames);
    // The same test follows each wait in this action, so that an ending coroutine takes no further
    // step.
    if (args.isEnd != 0) co_return;

    {
        // Only the layer keeps the lance: once it ends, the weak reference empties.
        cGmkBs01Lance::SPtr made(new cGmkBs01Lance(getPosition()));
        // If the layer refuses the lance, it dies with this block and the weak reference is not
        // set. The wait further down then has nothing to wait for, and both event states are still
        // written.
        if (GmkQuery::joinSceneLayer(made.get(), kLanceLayer)) lance = made.get();
    }

    // A leap kLeapHeight high that is back at the start height kLeapDistance to the left.
    playObjSeq(hashName("demo_Bs01_end2"), 0);
    // The launch speed follows from the height, and the sideways speed from the time in the air.
    // For example, gravity 0.5 and height 64 give a speed of 8 and 32 frames of flight; a distance
    // of 128 then needs -4 a frame.
    const float rise = std::sqrt(2.0f * kGravity * kLeapHeight);
    setSpeedAccel(1, rise, -kGravity, QorObjMotion::kNeverEnds);
    setSpeed(0, -kLeapDistance / (2.0f * rise / kGravity), QorObjMotion::kNeverEnds);
    // She lands on a floor; with none below her she stops once she has fallen out of the screen,
    // so that the strike and the fight still go on.
    for (;;) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
        if ((movement().flags & kMoveFloor) != 0) break;
        QorVec3 camera;
        getCameraPosition(camera);
        // The test for falling keeps a start below the screen from ending the leap while she is
        // still rising.
        if (getSpeed(1) < 0.0f && getPosition().y < camera.y - kScreenRangeY) break;
    }
    playObjSeq(hashName("stay0"), 0);
    // Both speeds were set never to end, so they must be stopped by hand, or she would keep
    // drifting left.
    motion.stopPositionMoves();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPoseFrames);
    if (args.isEnd != 0) co_return;
    playObjSeq(hashName("weapon_stand0"), 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPoseFrames);
    if (args.isEnd != 0) co_return;
    playObjSeq(hashName("weapon_stand1"), 0);
    // The lance may already be gone, so it is looked up again; the release is reported either way.
    if (cGmkBs01Lance* strike = lance.get()) strike->release = 1;
    writeEventState(kStateReleased);
    while (lance.get() != nullptr) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    writeEventState(kStateLanceOver);
    playObjSeq(hashName("stay0"), 0);
    backToStay();
    co_return;
}

QorCo cGmkBs01Ally::coOutroAction(QorTask::QorCoArgs& args) {
    playObjSeq(hashName("pose3"), 0);
    while (isObjSeqPlaying(0)) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    backToStay();
    co_return;
}

cWork* createAlly(uint32_t boss, const QorVec3& position) {
    // Other boss numbers have no ally here and give null, which the caller must expect.
    return boss == 1 ? new cGmkBs01Ally(position) : nullptr;
}

void setAllyRequest(cWork& ally, int32_t value) {
    // Works of another kind are ignored. The value is only stored, and takes effect when the idle
    // loop next reads it.
    if (auto* exorcist = dynamic_cast<cGmkBs01Ally*>(&ally)) exorcist->request = value;
}

}  // namespace GmkBs01
