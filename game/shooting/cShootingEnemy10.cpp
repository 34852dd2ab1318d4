/*
 * Drives two small enemies. The riser is led by one coroutine through its rise, its wait and its
 * escape; the shots run in a second coroutine beside it, and a third returns finished animations
 * to rest, which also lets the next shot animation start. Both of its flight paths are computed
 * relative to the camera, so scroll tracking is switched off while they run. The lantern is only
 * placed and given its animation, with no frame coroutine of its own.
 */
#include "game/shooting/cShootingEnemy10.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr float kEnemy10Cell = 16.0f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr const char* kRiserSprite = "Em_Stg_12.osb";
constexpr const char* kLanternSprite = "Set12_01.osb";
constexpr uint32_t kRiseCue = 0x51E5AFFBu;
constexpr uint32_t kRiseBank = 0x8001u;

float sheet22(const char* entry) { return readShootingFloat(kShootingSheetEnemy21To22, entry); }

uint32_t riserLabel(uint32_t index) {
    static const uint32_t labels[4] = {hashName("appear"), hashName("stay"), hashName("shot"), hashName("move")};
    return labels[index];
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The crevasse riser

cShootingEnemy10* cShootingEnemy10::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy10>(param);
}

void cShootingEnemy10::addResources(std::vector<QorKEMString>& sequences, int32_t, int32_t variant) {
    if (variant == 0) sequences.emplace_back(kRiserSprite);
}

// Asking for the current animation does nothing. A following shot therefore replays its label only
// if co_updateSeq has gone back to kStay in between.
void cShootingEnemy10::playAnim(uint32_t index) {
    if (index >= kNoAnim || index == state_.anim) return;
    state_.anim = index;
    playObjSeq(riserLabel(index), 0);
}

void cShootingEnemy10::fireShell() {
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kTall;
    getCenter(shot.position);
    shot.position.y -= 4.0f;
    shot.direction = QorVec3(0.0f, -1.0f, 0.0f);
    shot.speed = sheet22("EM22:弾のフレーム辺りの移動量");
    shot.create();
}

QorCo cShootingEnemy10::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    QorVec3 start;
    // Half of the 32 pixel box set up below.
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 16.0f, 16.0f);
    setupSmallEnemy("クレバスから出現して弾を撃った後降りてくるザコ", 32.0f, 32.0f, 2, 2, start, kRiserSprite);
    startCo<&cShootingEnemy10::co_updateFrame>(this, kGroupFrame);
    startCo<&cShootingEnemy10::co_updateSeq>(this, kGroupSeq);
    co_return;
}

QorCo cShootingEnemy10::co_updateFrame(QorTask::QorCoArgs&) {
    // The rise: mostly upwards at first, ending exactly the exit point's cells from where it
    // appeared on the screen.
    playAnim(kAppear);
    SePlayer rise;
    playSe(rise, kRiseCue, kRiseBank, 0.0f);
    // The rise adds the camera position itself on each frame, so the tracking has to rest until
    // the path is finished.
    setAlwaysTrackScroll(false);
    QorVec3 o = getPosition() - cameraPosition();
    const float dx = createParam().exit.x * kEnemy10Cell;
    const float dy = createParam().exit.y * kEnemy10Cell;
    // A value of 0 or less skips the rise, and the enemy then stays at its entry point.
    const float riseFrames = sheet22("EM22:出現に掛けるフレーム数(出現SEQ長は48)");
    if (riseFrames > 0.0f) {
        float e = 0.0f;
        for (;;) {
            e += getDeltaTime();
            // S runs from 0 to 1, fast at first. Halfway through the time it is about 0.71, which
            // gives 0.39 of the way in x and 0.63 in y; at 1 both factors are exactly 1, so the
            // path ends on the exit offset.
            const float S = std::sin(std::min(e / riseFrames, 1.0f) * kHalfPi);
            setPosition(cameraPosition() + o +
                        QorVec3(dx * S * (1.0f - std::cos(S * kHalfPi)), dy * S * std::sin(S * kHalfPi), 0.0f));
            // Tested after the position is set, so that the last frame really places it at the end
            // of the path.
            if (e >= riseFrames) break;
            co_await qorNextFrame();
        }
    }
    setAlwaysTrackScroll(true);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet22("EM22:弾発射前待機フレーム"));
    startCo<&cShootingEnemy10::co_updateAtk>(this, kGroupAttack);
    // This wait counts from the start of the attack, not from its last shot. If it is shorter than
    // the three shots take, the escape begins while the attack coroutine is still firing.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet22("EM22:弾発射開始から逃亡を開始するまでのフレーム"));

    // The escape: a quarter ellipse sideways and down to just below the bottom edge, towards the
    // side of the screen it is on (at the centre: right).
    playAnim(kMove);
    setAlwaysTrackScroll(false);
    const QorVec3 camera = cameraPosition();
    o = getPosition() - camera;
    float ex = std::fabs(sheet22("EM22:逃亡時のX軸移動セル量")) * kEnemy10Cell;
    // Negative, since the goal lies below: the centre ends half a body height under the bottom
    // edge, 16 pixels for this box. The path is added to the moving camera, so the goal stays
    // valid while the screen scrolls.
    const float ey = (camera.y - kScreenRangeY - movement().body.height / 2.0f) - getPosition().y;
    // The path length is taken as a quarter of the ellipse and divided by the speed: a perimeter
    // of 800 at 4 pixels a frame takes 50 frames. A speed below 1 counts as 1, which rules out a
    // division by zero.
    const float T = getEllipsePerimeter(ex, ey) * 0.25f / std::max(sheet22("EM22:逃亡時のフレーム辺りの移動量"), 1.0f);
    // The sign is applied after the perimeter is worked out, so that calculation gets the plain
    // width.
    if (camera.x > getPosition().x) ex = -ex;
    float e = 0.0f;
    while (T > 0.0f) {
        e += getDeltaTime();
        // C starts slowly, the reverse of the rise. At half the time it is about 0.29, giving 0.44
        // of the way in x but only 0.13 in y, so the enemy slips sideways before it drops.
        const float C = 1.0f - std::cos(std::min(e / T, 1.0f) * kHalfPi);
        const QorVec3 at = cameraPosition() + o + QorVec3(ex * std::sin(C * kHalfPi), ey * C * std::sin(C * kHalfPi), 0.0f);
        setPosition(at);
        if (e >= T) break;
        co_await qorNextFrame();
    }
    setAlwaysTrackScroll(true);
    requestEnd();
    co_return;
}

QorCo cShootingEnemy10::co_updateAtk(QorTask::QorCoArgs&) {
    // The sheet's interval includes the wind-up, so only the remainder is waited after the shell.
    // An interval no longer than the wind-up leaves 0, and the shots are then parted by the
    // wind-up and the single frame at the end of the loop.
    const float w = std::max(sheet22("EM22:弾の発射間隔フレーム") - kWindUp, 0.0f);
    for (int shot = 0; shot < 3; ++shot) {
        playAnim(kShot);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kWindUp);
        fireShell();
        if (w > 0.0f) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), w);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingEnemy10::co_updateSeq(QorTask::QorCoArgs&) {
    for (;;) {
        // kMove is left out on purpose of the test, so the escape keeps its animation even once it
        // has played through.
        if ((state_.anim == kAppear || state_.anim == kShot) && !isObjSeqPlaying(0)) playAnim(kStay);
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The lantern

cShootingEnemy11* cShootingEnemy11::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy11>(param);
}

void cShootingEnemy11::addResources(std::vector<QorKEMString>& sequences, int32_t, int32_t variant) {
    if (variant == 0) sequences.emplace_back(kLanternSprite);
}

QorCo cShootingEnemy11::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    // Set before the start position is passed on, because the offset is subtracted there: an edge
    // point at y 200 puts the lantern at 192 and its centre at 200.
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 8.0f, 8.0f);
    setupSmallEnemy("ランタン", 16.0f, 16.0f, 1, 1, start - movement().centerOffset, kLanternSprite);
    playObjSeq(hashName("Candle2"), 0);
    // It hangs in the world: the view scrolls past it.
    stopCoroutines(kGroupTrackScroll);
    setAlwaysTrackScroll(false);
    co_return;
}
