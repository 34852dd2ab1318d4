// Boss 07's moves (the moon step, the moon dive, the way back) and its camel attacks.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/sheets/cParamSheet.h"

namespace Bs07 {

namespace {

using namespace Bs07Label;

float moveParam(const char* name) { return getParamValue(kSheetParams, hashName(name)); }

QorVec3 cameraPosition() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

}  // namespace

// Follows the curve from p0 to p2, bent by p1, in T units of time. e is the eased time, a cubic
// from 0 to T with slopes m0 and m1 at its ends. With T 120, m0 100 and m1 1, half the time gives
// e = 12.5 + 60 - 0.125 = 72.375, about 60 percent of the curve. With a T of 0 or less the loop is
// skipped, so nothing divides by it.
QorCo cBs07::bezier2CurveC(QorCoArgsbezier2CurveC& args) {
    const float T = args.T;
    float t = 0.0f, e = 0.0f;
    while (t < T) {
        const float before = e;
        t += getDeltaTime();
        const float u = t / T;
        e = args.m0 * (u * u * u - 2.0f * u * u + u) + T * (3.0f * u * u - 2.0f * u * u * u) +
            args.m1 * (u * u * u - u * u);
        QorVec3 a, b;
        bezierPoint(a, args.p0, args.p1, args.p2, before / T, true);
        bezierPoint(b, args.p0, args.p1, args.p2, e / T, true);
        // Only the difference between two curve points is applied. What the speed clamp or a
        // collision takes off is not made up later, so the move may end away from p2.
        QorVec3 step = b - a;
        step.x = std::clamp(step.x, -getMaxSpeedX(), getMaxSpeedX());
        step.y = std::clamp(step.y, -getMaxSpeedY(), getMaxSpeedY());
        moveWithCollision(step);
        playLabel(step.y > 0.0f ? kJump : kJumpStandby);
        co_await qorNextFrame();
    }
    co_return;
}

void cBs07::startCamelAttack() {
    // The attack of each colour; the yellow one's serves any other value.
    struct Start {
        int32_t value;
        void (*start)(cBs07*);
    };
    static constexpr Start kStarts[] = {
        {kColourRed, [](cBs07* self) { self->switchAction<&cBs07::camelVaemitA>(self); }},
        {kColourBlue, [](cBs07* self) { self->switchAction<&cBs07::camelVaemitB>(self); }},
        {kColourYellow, [](cBs07* self) { self->switchAction<&cBs07::camelVaemitC>(self); }},
    };
    static_assert(BossDispatch::isIndexedByValue(kStarts), "the rows are indexed by colour");
    const Start* row = BossDispatch::rowAt(kStarts, colour);
    (row != nullptr ? row : &kStarts[kColourYellow])->start(this);
}

// The goal is fixed before the wait and the start is read after it, so the curve begins where the
// boss then stands. The bend lies 30 percent of the way across and 12 above the start: going from
// x 0 to x 100, it is at x 30.
QorCo cBs07::moonStep(QorTask::QorCoArgs&) {
    const QorVec3 p2(targetX, cameraPosition().y - 88.0f, 0.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 0.0f);
    const QorVec3 p0 = getPosition();
    const QorVec3 p1(p0.x + 0.3f * (p2.x - p0.x), p0.y + 12.0f, 0.0f);
    co_await qorCall<&cBs07::bezier2CurveC>(this, p0, p1, p2, isHardBossDifficulty() ? 90.0f : 120.0f, 100.0f, 1.0f);
    motion.stopPositionMoves();
    playLabel(kLanding);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playLabel(kStay);
    startCamelAttack();
    co_return;
}

QorCo cBs07::moonDive(QorTask::QorCoArgs&) {
    const QorVec3 p2(targetX, cameraPosition().y - 88.0f, 0.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, moveParam("ムーンダイブ：予兆時間"));
    const QorVec3 p0 = getPosition();
    // With the bend at the goal's own height, the boss drops early and comes in level, while
    // moonStep's higher bend makes it rise first.
    const QorVec3 p1(p0.x + 0.3f * (p2.x - p0.x), p2.y, 0.0f);
    co_await qorCall<&cBs07::bezier2CurveC>(this, p0, p1, p2, moveParam("ムーンダイブ：移動時間"), 100.0f, 1.0f);
    // The climb is measured from the height actually reached, so a dive that was cut short still
    // leads back to homeY.
    motion.startMove(QorObjMotion::kPositionY, 2, 0, homeY - getPosition().y, moveParam("ムーンダイブ：上昇移動時間"));
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    motion.stopPositionMoves();
    playLabel(kLanding);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playLabel(kStay);
    startCamelAttack();
    co_return;
}

QorCo cBs07::backMove(QorTask::QorCoArgs&) {
    stopCoroutines(kGroupShells);
    const QorVec3 p0 = getPosition();
    const float s = targetSign();
    const float cx = cameraPosition().x;
    // The goal is held within 192 of the camera's x: with the camera at 0, a goal of 250 becomes
    // 192.
    const float x = std::clamp(p0.x + s * moveParam("移動：PLへ向かう移動距離"), cx - 192.0f, cx + 192.0f);
    const QorVec3 p2(x, homeY, 0.0f);
    // The bend stays near the starting height: from y 0 up to a homeY of 100 it lies at y 20, so
    // most of the climb comes late.
    const QorVec3 p1(p0.x + 0.5f * (p2.x - p0.x), p2.y + 0.8f * (p0.y - p2.y), 0.0f);
    co_await qorCall<&cBs07::bezier2CurveC>(this, p0, p1, p2, moveParam("移動：移動時間"), 100.0f, 1.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, moveParam("移動：移動後待機時間"));
    switchAction<&cBs07::stay>(this);
    co_return;
}

// These wrappers take no arguments, so the colour table can start each one by its member pointer
// alone.
QorCo cBs07::camelVaemitA(QorTask::QorCoArgs&) { co_await qorCall<&cBs07::camelVaemit>(this, kColourRed); }
QorCo cBs07::camelVaemitB(QorTask::QorCoArgs&) { co_await qorCall<&cBs07::camelVaemit>(this, kColourBlue); }
QorCo cBs07::camelVaemitC(QorTask::QorCoArgs&) { co_await qorCall<&cBs07::camelVaemit>(this, kColourYellow); }

QorCo cBs07::shellMonitoring(QorTask::QorCoArgs&) { co_return; }

// Launches the shells one by one, then steers them together through two flag bits that they read
// from the boss. kind indexes kPrefix without a check, so it must be 0 to 2.
QorCo cBs07::camelVaemit(QorCoArgscamelVaemit& args) {
    const int32_t kind = args.kind;
    // The difficulty is asked once: the whole attack reads one sheet.
    const bool hard = isHardBossDifficulty();
    const uint32_t sheet =
        kind == kColourYellow ? (hard ? kSheetCamelCHard : kSheetCamelC) : (hard ? kSheetCamelHard : kSheetCamel);
    static constexpr const char* kPrefix[3] = {"キャメルヴォーミットＡ：", "キャメルヴォーミットＢ：", "キャメルヴォーミットＣ："};
    const auto value = [&](const char* entry) {
        return getParamValue(sheet, hashName((std::string(kPrefix[kind]) + entry).c_str()));
    };
    camelShells.clear();
    // Both bits must be down before the first launch, because a shell that finds the stop bit set
    // skips its spread.
    flags &= ~(kFlagCamelStop | kFlagCamelShoot);
    co_await qorCall<&cBsWork::coWaitProc>(this, value("予兆時間"));

    playLabel(kCamelCharge);
    const uint32_t n = getParamValueInt(sheet, hashName((std::string(kPrefix[kind]) + "シェル起動数").c_str()));
    const float s = targetSign();
    camelParams.maxRadius = value("シェルの展開最大距離");
    camelParams.spreadTime = value("シェル展開移動時間");
    camelParams.stopTime = value("シェル停止移動時間");
    // Each branch fills the fields that its own end mode reads; those of the other mode may keep
    // values from an earlier attack.
    if (kind == kColourYellow) {
        const QorVec3 camera = cameraPosition();
        camelParams.endMode = 1;
        camelParams.colour = kColourYellow;
        camelParams.spawnPoint = QorVec3(camera.x + s * 232.0f, camera.y - 64.0f, camera.z);
        camelParams.homingAccel = value("シェルPL方向へ飛ぶ加速度");
    } else {
        camelParams.endMode = 0;
        camelParams.colour = kind;
        camelParams.spawnPoint = getPosition() + QorVec3(-16.0f, 48.0f, 0.0f);
        camelParams.shotTime = value("シェル射出移動時間");
        camelParams.shotSpeed = value("シェル射出速度");
    }
    // A count of 0 still launches one shell; a turn speed of 0 launches them a frame apart.
    const float spin = value("シェル回転速度");
    const uint32_t count = std::max<uint32_t>(n, 1);
    // The gap is rounded up to a whole number: a spin of 5 with 7 shells gives 72 / 7 = 10.3, so
    // 11.
    const float interval =
        spin > 0.0f ? std::max(1.0f, std::ceil((360.0f / spin) / static_cast<float>(count))) : 1.0f;
    // Worked back from the rounded interval, so that the ring turns by 360 / count between
    // launches. With 7 shells and an interval of 11, 360 / 77 is about 4.68 degrees, and 11 of
    // those make the even gap of 51.4.
    camelParams.spinSpeed = camelParams.shotSpinSpeed = s * 360.0f / (static_cast<float>(count) * interval);

    for (uint32_t i = 0;;) {
        if (cEshBs07Camel* shell = cEshBs07Camel::create(this, camelParams))
            camelShells.emplace_back(shell);
        playSeCamelShell();
        if (++i >= n) break;
        co_await qorCall<&cBsWork::coWaitProc>(this, interval);
    }

    startCo<&cBs07::shellMonitoring>(this, kGroupShells);
    playLabel(kCamelShot);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playLabel(kStay);
    co_await qorCall<&cBsWork::coWaitProc>(this, value("シェル展開時間"));
    // Stop has to come before shoot: a shell looks for the shoot bit only after the stop bit has
    // ended its spread and its turn has run down.
    flags |= kFlagCamelStop;
    co_await qorCall<&cBsWork::coWaitProc>(this, value("シェル停止時間"));
    flags |= kFlagCamelShoot;
    requestVibration({0.5f, 30.0f, 1, kVibCamel[kind], kAlivePlayers});
    stopCoroutines(kGroupShells);
    co_await qorCall<&cBsWork::coWaitProc>(this, value("終了後待機時間"));
    startAfterCamel();
    co_return;
}

}  // namespace Bs07
