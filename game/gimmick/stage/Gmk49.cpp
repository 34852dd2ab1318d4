/*
 * Implements both roles with one class, told apart by the first creation word. A generator waits
 * for the next period of its group's shared timer, then creates lifts in the lift role. A lift
 * holds its generator by weak pointer and runs a state machine once a frame: falling, riding on
 * lava or stopped. The link works both ways: a lift that runs aground sets the generator's stopped
 * flag, and a lift whose generator is gone ends itself.
 */
#include "game/gimmick/stage/Gmk49.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkSync.h"

namespace Gmk49 {

namespace {

constexpr const char* kOsb = "Set49_01.osb";
constexpr const char* kInterval = "基本生成間隔";
constexpr const char* kPause = "着水後の一時停止時間";
constexpr const char* kAccel = "移動加速度";
constexpr const char* kMaxSpeed = "移動最大速度";
constexpr uint32_t kSolidFlags = 0x10010;
const float kSolidBox[4] = {0.0f, -8.0f, 32.0f, 16.0f};
constexpr int32_t kSplashIndex = 20;

float sheet(const char* entry) { return GmkSync::sheetValue(kSheetTitle, entry); }

}  // namespace

cGmk49::cGmk49(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e, const Creation& creation)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(creation.position);
    generator = creation.generator;
    direction = creation.direction;
    // The timer name is built from d, so generators with equal d share one timer; only the first
    // resets it, and later ones join it as it runs. The early return leaves a generator without
    // sprite, body or box.
    if (isGenerator()) {
        direction = a != 0 ? 1u : 0u;
        timerId_ = hashName(("cGmk49_SyncTimer" + std::to_string(d)).c_str());
        if (!hasSyncTimer(timerId_)) resetSyncTimer(timerId_);
        startCo<&cGmk49::coActionGenerator>(this, kGroupAction);
        return;
    }
    createObjSeq(kOsb, 14, 0);
    playObjSeq(hashName("Lava_32_Move"), 0);
    movement().flags |= kMoveMap;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.5f;
    movement().body.width = 30.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    addObjAdjust(kSolidBox, kSolidFlags, 0);
    startCo<&cGmk49::coActionLiftMove>(this, kGroupAction);
}

cGmk49::~cGmk49() = default;

// With the default 60, an extra of -30 gives 30, while -100 gives -40 and is raised to 1.
float cGmk49::interval() const { return std::max(1.0f, sheet(kInterval) + static_cast<float>(createWord1)); }

QorCo cGmk49::coActionGenerator(QorTask::QorCoArgs& args) {
    const float every = interval();
    const float t = GmkSync::phaseWithin(getSyncTimer(timerId_), every);
    if (t != 0.0f) {
        // Waits out the rest of the current period: at phase 45 of 60 that is 15. The extra delay
        // below comes once, so it shifts this generator against its group without changing its
        // interval.
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), every - t);
        if (args.isEnd != 0) co_return;
    }
    if (createWord2 != 0) {
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), static_cast<float>(createWord2));
        if (args.isEnd != 0) co_return;
    }
    // Leaving the loop does not end the generator, because the lifts still afloat test it every
    // frame and would vanish with it.
    while (!stopped) {
        Creation creation{getPosition(), direction, QorTWeakPointer<cGmk49>(this)};
        auto* lift = new cGmk49(kLiftRole, createWord1, createWord2, createWord3, getGroupLabel(), creation);
        QorWorkBase::addToSceneLayer(lift, 4, nullptr);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), every);
        if (args.isEnd != 0) co_return;
    }
    co_return;
}

// The probes lie at the edges of the 30 wide body, and one on lava is enough. A lift drifting
// right at x = 100 tests 85 and 115, and runs on until the left probe has left the lava too.
bool cGmk49::isOverLava() const {
    const QorVec3 p = getPosition();
    return (GmkQuery::mapAttributeAt(p.x - 15.0f, p.y - 24.0f) & kLavaCell) != 0 ||
           (GmkQuery::mapAttributeAt(p.x + 15.0f, p.y - 24.0f) & kLavaCell) != 0;
}

QorCo cGmk49::coActionLiftMove(QorTask::QorCoArgs& args) {
    float timer = 0.0f;
    while (args.isEnd == 0) {
        if (generator.get() == nullptr) {
            requestEnd();
            co_return;
        }
        if (state == kFalling) {
            movement().flags |= kMoveGravity;
            if (isOnGround()) {
                movement().flags &= ~kMoveGravity;
                motion.stopMove(1);
                if (!isOverLava()) {
                    requestEnd();
                    co_return;
                }
                const QorVec3 p = getPosition();
                const float area[4] = {p.x, p.y - 16.0f, 48.0f, 32.0f};
                if (isRectInScreenRange(area)) {
                    createCommonEffect(hashName("splash_lava_L"), QorVec3(p.x, p.y - 16.0f, p.z), movement().directionFlags, 0,
                                       kSplashIndex, 20);
                }
                // Both restart from zero, so a lift that fell off and landed on lava anew pauses
                // and speeds up from rest again.
                drift = 0.0f;
                timer = 0.0f;
                state = kOnLava;
            }
        } else if (state == kOnLava) {
            if (timer < sheet(kPause)) {
                motion.stopMove(0);
                timer += getDeltaTime();
            } else {
                // From rest, 0.03 a step reaches 1.32 after 44 steps, and the 45th is cut to
                // 1.333333.
                drift = std::min(drift + sheet(kAccel), sheet(kMaxSpeed));
                setSpeed(0, (direction & 1u) != 0 ? -drift : drift, QorObjMotion::kNeverEnds);
            }
            if (isOnGround()) {
                if (!isOverLava()) {
                    motion.stopMove(0);
                    if (cGmk49* owner = generator.get()) owner->stopped = true;
                    playObjSeq(hashName("Lava_32_Stop"), 0);
                    state = kStopped;
                }
            } else {
                // The sideways speed is dropped so that the lift falls straight down; gravity
                // comes back in the next step.
                motion.stopMove(0);
                state = kFalling;
            }
        } else if (!isOnGround()) {
            // A stopped lift whose ground goes away falls again, while its generator stays
            // stopped.
            state = kFalling;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk49(a, b, c, d, e, Creation{position, 0, {}}));
}

void registerGmk49ParamSheet() {
    std::vector<cParamEntry> entries(4);
    cParamEntry::initFloat(entries[0], kInterval, 60.0f);
    cParamEntry::initFloat(entries[1], kPause, 9.0f);
    cParamEntry::initFloat(entries[2], kAccel, 0.03f);
    cParamEntry::initFloat(entries[3], kMaxSpeed, 1.333333f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk49
