/*
 * Runs the stage 7 fight, whose entrance carries the camera to the boss and back before the gauge
 * opens. The coroutines and the boss answer each other through battleState, which is written here
 * to ask for a step and polled for the reply. coMoveCamera does both camera trips from a speed
 * plan worked out beforehand. The battle music starts in coBattle, and the map's light sequences
 * follow the state changes that coLastAttackDefault sees.
 */
#include "game/event/cEvBoss07.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"

namespace EventBoss {

namespace {

void playMapSequence(const char* name) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr) scroll->playSequence(hashName(name));
}

void stopMusic(float fade) {
    if (sApplication* application = sApplication::instance()) application->stopBGM(fade);
}

float lengthOf(const QorVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

cEvBoss07::cEvBoss07() : cManager(0) {}

cManager* createEvBoss07() { return new cEvBoss07(); }

void cEvBoss07::onPlayRestart() { playMapSequence("Boss_Light_Reset"); }

void cEvBoss07::collectOSBList(std::vector<QorKEMString>& names) { names.emplace_back("Bs_17.osb"); }

void cEvBoss07::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs07::cBs07::SPtr made(new Bs07::cBs07({QorVec3(kBossX, kBossY, 0.0f), {0, 0, 0, 0, 0}}));
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

QorCo cEvBoss07::coAppear(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    playBossBgm();
    setDemoMode(true);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kGatherX, 1u, 0.0f);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kStandX, 0u);
    pushPlayersDemoCommand(makeDemoCommand(kDemoPlayLabel, hashName("demo_stand_back")), kAllPlayers, false);
    co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);

    // kStateAppear is written three times in this entrance, each time as the go-ahead for the next
    // part. The later writes also replace kStateBossShown, so a following wait cannot pass on the
    // old answer.
    battleState = kStateAppear;
    QorVec3 saved;
    if (const cTaskCamera* camera = getCurrentSceneCamera()) saved = camera->getPosition();
    co_await qorCall<&cEvBoss07::coMoveCamera>(this, QorVec3(kBossX, kBossY, 0.0f), kCameraAccelDistance,
                                                kCameraSpeed, kCameraOutDecelDistance);
    co_await qorCall<&cEventBase::coStayActionPlayer>(this, true);
    battleState = kStateCameraOnBoss;
    while (battleState != kStateBossShown) co_await qorNextFrame();

    co_await qorCall<&cEvBoss07::coMoveCamera>(this, saved, kCameraAccelDistance, kCameraSpeed,
                                                kCameraBackDecelDistance);
    // coMoveCamera leaves the focus on the saved spot but sets no focus mode, so following the
    // players and the limits are switched on here, after the trip back.
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        camera->params().focusMode = cTaskCamera::kFocusFollow;
        camera->params().limitsEnabled = true;
    }
    battleState = kStateAppear;
    while (battleState != kStateBossShown) co_await qorNextFrame();
    stopMusic(kMusicFade);
    battleState = kStateAppear;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    co_return;
}

// Plans a speed-up, a cruise and a slow-down along a straight line, then plays them one step a
// frame. With top speed 8, 64 to speed up, 32 to slow down and 400 to travel, accel is 64 / 128 =
// 0.5, decel is 64 / -64 = -1, and the cruise from 64 to 368 lasts 304 / 8 = 38 frames.
QorCo cEvBoss07::coMoveCamera(QorCoArgscoMoveCamera& args) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) co_return;
    camera->clearFixedPoint();
    const QorVec3 target = args.target;
    const float top = args.maxSpeed;
    QorVec3 p = camera->getPosition();
    const QorVec3 toTarget = target - p;
    const float total = lengthOf(toTarget);
    // A zero distance gives a zero direction instead of a division by zero.
    const QorVec3 u = total > 0.0f ? toTarget * (1.0f / total) : QorVec3();
    // Without a speed there is nothing to travel at: the focus goes to the target.
    bool accelerating = top > 0.0f && args.accelDistance > FLT_MIN;
    bool cruising = top > 0.0f;
    bool decelerating = top > 0.0f && args.decelDistance > FLT_MIN;
    float accel = 0.0f, decel = 0.0f, cruiseTime = 0.0f;
    QorVec3 accelEnd, cruiseEnd = target;
    if (accelerating) {
        const float left = lengthOf(target - p);
        QorVec3 segment = u * args.accelDistance;
        // A trip shorter than the speed-up distance is all speed-up: top speed is reached at the
        // target, with no cruise or slow-down.
        if (left < args.accelDistance) {
            segment = target - p;
            cruising = decelerating = false;
        }
        const float l = lengthOf(segment);
        if (l > FLT_MIN) {
            accel = top * top / (2.0f * l);
            accelEnd = p + segment;
            p = accelEnd;
        } else {
            accelerating = false;
        }
    }
    if (decelerating) {
        const float left = lengthOf(target - p);
        QorVec3 segment = u * args.decelDistance;
        // When the rest is too short for the full slow-down, the cruise is dropped and the braking
        // gets harder: at top speed 8 with 20 left, decel is 64 / -40 = -1.6.
        if (left < args.decelDistance) {
            segment = target - p;
            cruising = false;
        }
        const float l = lengthOf(segment);
        if (l > FLT_MIN) {
            decel = top * top / (-2.0f * l);
            cruiseEnd = target - segment;
        } else {
            decelerating = false;
        }
    }
    if (cruising) cruiseTime = lengthOf(cruiseEnd - p) / top;

    // Planning used p as its cursor, so it goes back to the start before the move is played.
    p = camera->getPosition();
    // Without a distance to speed up over, the cruise starts at full speed.
    float s = accelerating ? 0.0f : top;
    for (;;) {
        const float dt = getSceneFrameStep();
        if (accelerating) {
            s += accel * dt;
            if (s >= top) {
                s = top;
                // Snapping to the planned point drops the error of the frame steps. In the example
                // fifteen steps add up to 60, and the sixteenth lands on 64.
                p = accelEnd;
                accelerating = false;
            } else {
                p = p + u * (s * dt);
            }
        } else if (cruising) {
            cruiseTime -= dt;
            if (cruiseTime <= 0.0f) {
                p = cruiseEnd;
                cruising = false;
            } else {
                p = p + u * (s * dt);
            }
        } else if (decelerating) {
            s += decel * dt;
            if (s <= 0.0f) decelerating = false;
            else p = p + u * (s * dt);
        } else {
            break;
        }
        camera->setFocus(p);
        co_await qorNextFrame();
        // The camera is fetched again after each suspended frame, because the scene may have lost
        // it meanwhile.
        if ((camera = getCurrentSceneCamera()) == nullptr) co_return;
    }
    // Braking stops a little short, at 396 of 400 in the example, and this closes the gap.
    camera->setFocus(target);
    co_return;
}

// The wait ends on kStateBattleOver or any higher state, so one passed between two polls is not
// missed. The cleanup sets started again even if the battle is cut short.
QorCo cEvBoss07::coBattle(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { started = true; });
    playBgmByIndex(kBattleMusic);
    started = false;
    battleState = kStateBattle;
    while (battleState < kStateBattleOver) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss07::coLastAttack(QorCoArgs&) {
    co_await qorCall<&cEvBoss07::coLastAttackDefault>(this);
    co_return;
}

QorCo cEvBoss07::coLastAttackDefault(QorCoArgs&) {
    // Only a change of state switches the lights: a state already reached when this starts
    // switches nothing.
    int32_t seen = battleState;
    while (battleState != kStateDead) {
        if (battleState != seen) {
            if (battleState == kStateLightsOut) {
                playMapSequence("Boss_Light_Out");
                stopMusic(kMusicFade);
            } else if (battleState == kStateLightsIn) {
                playMapSequence("Boss_Light_In");
            }
            // Remembering the state plays a light sequence once per change, not once a frame.
            seen = battleState;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEvBoss07::coDeadDemo(QorCoArgs&) {
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

}  // namespace EventBoss
