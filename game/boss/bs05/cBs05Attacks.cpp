// The five attacks of boss 05 and its last attack.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs05/cBs05.h"
#include "game/boss/bs05/cBs05Chains.h"
#include "game/boss/bs05/cBs05Parts.h"
#include "game/boss/bs05/cBs05StandLinks.h"
#include "game/boss/bs05/cEshBs05_Breath.h"
#include "game/boss/bs05/cEshBs05_Splash.h"
#include "game/boss/bs05/cEshBs05_Tail.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs05 {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Radians by side index. Side 0 swings from 45 to -45 degrees, around +x; side 1 swings from 135
// to 225, around -x.
constexpr float kNeckStart[2] = {kPi / 4.0f, 3.0f * kPi / 4.0f};
constexpr float kNeckEnd[2] = {-kPi / 4.0f, 5.0f * kPi / 4.0f};
// Lower and upper limit by side index: 45 to 225 degrees for side 0, -45 to 135 for side 1. The
// lower one must come first, as std::clamp needs.
constexpr float kTailAim[2][2] = {{kPi / 4.0f, 5.0f * kPi / 4.0f}, {-kPi / 4.0f, 3.0f * kPi / 4.0f}};

struct RainTable {
    float firstX;
    float stepX;
    float interval;
    int32_t count;
    uint32_t skipped;
};
// Normal, then hard. A set bit in skipped leaves out the drop of that number: 0x90 leaves out 4
// and 7 of ten, 0x420 leaves out 5 and 10 of twelve.
constexpr RainTable kRain[2] = {{176.0f, 32.0f, 32.0f, 10, 0x90u}, {176.0f, 24.0f, 16.0f, 12, 0x420u}};

constexpr cBs05::Cue kMoveRumble[] = {{0x59a3fe2au, 0x8004}, {0x59a22cc1u, 0x8001}};
constexpr cBs05::Cue kNeckChargeLoop[] = {{0xcaf04dc2u, 0x8003}, {0xcaefc49du, 0x8001}};
constexpr cBs05::Cue kBreathLoop[] = {{0x5cd6b066u, 0x8004}, {0x5cd4defdu, 0x8001}};
constexpr cBs05::Cue kTailChargeLoop[] = {{0xaba31926u, 0x8003}};
constexpr cBs05::Cue kTailShotCue[] = {{0xe9ed172au, 0x8004}, {0xe9eb45c1u, 0x8001}};
constexpr cBs05::Cue kBiteOpen[] = {{0x21cd75fu, 0x8003}, {0x21e1fa3u, 0x8004}, {0x21c4e3au, 0x8001}};
constexpr cBs05::Cue kBiteSignCue[] = {{0xec61d662u, 0x8002}, {0xec61d6efu, 0x8003}};
constexpr cBs05::Cue kLastRiseCue[] = {{0x945c1dacu, 0x8002}, {0x945c1e39u, 0x8003}, {0x945d667du, 0x8004}, {0x945b9514u, 0x8001}};
constexpr cBs05::Cue kLastBiteCue[] = {{0xb87100a8u, 0x8002}, {0xb8710135u, 0x8003}, {0xb8724979u, 0x8004}, {0xb8707810u, 0x8001}};
constexpr cBs05::Cue kDeathCryCue[] = {{0x80215210u, 0x8002}, {0x8021529du, 0x8003}, {0x80229ae1u, 0x8004}, {0x8020c978u, 0x8001}};
constexpr cBs05::Cue kExitLoop[] = {{0x7261e752u, 0x8002}, {0x7261e7dfu, 0x8003}, {0x72633023u, 0x8004}, {0x72615ebau, 0x8001}};

// Maps every nonzero side to 1, so that a side can index the two-entry tables.
int32_t sideIndex(int32_t side) { return side != 0 ? 1 : 0; }

// The neck's last point on its circle around the point before it.
void placeNeck(cSplinePath& path, float radius, float angle) {
    const uint32_t n = path.pointCount();
    // With fewer than two points n - 2 would wrap around, so the path is left alone.
    if (n < 2) return;
    const QorVec3 base = path.getPoint(n - 2);
    QorVec3& tip = path.getPoint(n - 1);
    tip.x = base.x + radius * std::cos(angle);
    // The sine is subtracted, so a positive angle lowers y. With radius 100 and 45 degrees the tip
    // lies about 71 in +x and 71 in -y from the base.
    tip.y = base.y - radius * std::sin(angle);
    // The point was changed through a reference, so the path has to be told that its curve is out
    // of date.
    path.setDirty();
}

}  // namespace

float cBs05::aimTailShot(const QorVec3& origin, int32_t side) {
    const float lo = kTailAim[sideIndex(side)][0];
    const float hi = kTailAim[sideIndex(side)][1];
    // The middle of the range, 135 or 45 degrees, is the aim when there is no player, when the
    // first one in the order is not alive, or when that player stands exactly on the origin.
    float a = (lo + hi) / 2.0f;
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    if (order.count > 0) {
        const uint32_t player = order.player[0];
        if (!cWorkLinks::players().isPlayerNotAlive(player)) {
            QorVec3 p;
            cWorkLinks::players().playerPosition(p, player);
            const QorVec3 v = p - origin;
            if (v.x != 0.0f || v.y != 0.0f) a = std::atan2(-v.y, v.x);
        }
    }
    // For side 0 a target straight along +x, at angle 0, is held at the lower limit of 45 degrees.
    return std::clamp(a, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Body blows

QorCo cBs05::coActBodyBlowD(QorCoArgscoActBodyBlowD& args) {
    ChainSlot chain;
    auto cleanup = co_await qorCleanup([this] { removeAllChains(); });
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    // The chain is laid out but not started, so it waits at its rest distance while the warning
    // runs.
    setChainsMove(chain, 2, args.side, 0, false);
    // The short warning lasts 90 frames, or 60 on hard; the long one 180 or 120.
    co_await qorCall<&cBs05::coMagmaEffectSign>(this, args.shortWarning ? 1.0f : 2.0f);
    startChainsMove(chain, 2);
    chain->setPartsAction(kMaskAll, kActStay);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    switchAction<&cBs05::coActStay>(this);
    co_return;
}

QorCo cBs05::coActBodyBlowU(QorCoArgsSide& args) {
    ChainSlot chain;
    auto cleanup = co_await qorCleanup([this] { removeAllChains(); });
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    setChainsMove(chain, 3, args.side, 0, false);
    // This blow has just the long warning, with no short form as in coActBodyBlowD.
    co_await qorCall<&cBs05::coMagmaEffectSign>(this, 2.0f);
    startChainsMove(chain, 3);
    chain->setPartsAction(kMaskAll, kActStay);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    switchAction<&cBs05::coActStay>(this);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The sweep

QorCo cBs05::coActSweep(QorCoArgsSide& args) {
    ChainSlot chain;
    auto cleanup = co_await qorCleanup([this] { removeAllChains(); });
    const int32_t side = args.side;
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    setChainsMove(chain, 4, side, 0, false);
    co_await qorCall<&cBs05::coMagmaEffectSign>(this, 1.0f);
    startChainsMove(chain, 4);
    chain->setPartsAction(kMaskAll, kActStay);
    playCues(kMoveRumble);
    while (!chain->isMoveFinished()) co_await qorNextFrame();

    // Life is looked at three times: after the entry, after the charge and after the neck has
    // returned. At zero the chain leaves by table 6 instead of 5, and the first two checks also
    // skip the breath.
    bool sinking = isLifeZero();
    if (!sinking) {
        co_await qorCall<&cBsWork::coWaitProc>(this, 15.0f);
        chain->setPartsAction(kMaskHead, kActChargeRightDown);
        QorTSharedPointer<QorCoArgscoLoopSound> charge = startLoopSound(kNeckChargeLoop, 27.0f);
        co_await qorCall<&cBsWork::coWaitProc>(this, isHardBossDifficulty() ? 180.0f : 240.0f);
        charge->stop = true;
        sinking = isLifeZero();
    }
    if (!sinking) {
        // The neck comes before the breath because it sets the head angle that the breath reads on
        // each pass. It stays at its start angle until go is set.
        QorTSharedPointer<QorCoArgscoSubActSweepNeck> neck =
            startCo<&cBs05::coSubActSweepNeck>(this, kGroupAction, side, chain);
        chain->setPartsAction(kMaskHead, kActShot);
        QorTSharedPointer<QorCoArgscoMagmaBreath> breath =
            startCo<&cBs05::coMagmaBreath>(this, kGroupAction, side, chain->findHead());
        QorTSharedPointer<QorCoArgscoLoopSound> breathLoop = startLoopSound(kBreathLoop, 10.0f);
        vibrate(0.25f, 120.0f, "Bs05 薙ぎ払い");
        // The breath burns for 30 + 60 + 30 = 120 frames, as long as the vibration: a pause at the
        // start angle, the 60-frame swing, and a hold at the end angle.
        co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
        neck->go = true;
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
        // The rain goes into kGroupPost, not into kGroupAction with the other helpers. On normal
        // its ten steps take 9 * 32 = 288 frames, longer than the fixed waits left in this attack.
        startCo<&cBs05::coMagmaFall>(this, kGroupPost, side);
        co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
        chain->setPartsAction(kMaskHead, kActStay1);
        breath->stop = true;
        breathLoop->stop = true;
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
        // Setting stop only begins the 30-frame return of the neck. The exit move must wait for
        // isEnd, or both would work on the same path.
        neck->stop = true;
        while (neck->isEnd == 0) co_await qorNextFrame();
        sinking = isLifeZero();
        co_await qorCall<&cBsWork::coWaitProc>(this, sinking ? 30.0f : 90.0f);
        setChainsMove(chain, sinking ? 6 : 5, side, 0, true);
    } else {
        co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
        setChainsMove(chain, 6, side, 0, true);
    }
    chain->setPartsAction(kMaskAll, kActStay);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    switchAction<&cBs05::coActStay>(this);
    co_return;
}

QorCo cBs05::coSubActSweepNeck(QorCoArgscoSubActSweepNeck& args) {
    cPartsSeq::SPtr head = args.chain ? args.chain->findHead() : cPartsSeq::SPtr();
    // The local above keeps the head for the clean-up call.
    cPartsSeq* neckHead = head.get();
    // If the attack is cut short in mid-swing, the head still gets its automatic angle back.
    auto cleanup = co_await qorCleanup([neckHead] {
        if (neckHead != nullptr) neckHead->autoAngle = true;
    });
    if (!args.chain) co_return;
    cSplinePath& path = args.chain->path;
    const uint32_t n = path.pointCount();
    if (n < 2) co_return;
    // The radius is taken from the path as it stands, so the swing turns the last stretch of the
    // neck without changing its length.
    const QorVec3 d = path.getPoint(n - 1) - path.getPoint(n - 2);
    const float radius = std::sqrt(d.x * d.x + d.y * d.y);
    const float a0 = kNeckStart[sideIndex(args.side)];
    const float a1 = kNeckEnd[sideIndex(args.side)];
    constexpr float kSwing = 60.0f;
    float angle = a0;
    float t = 0.0f;
    float v = 0.0f;
    // The acceleration that covers the whole angle in 60 frames from rest. For side 0 it is -pi /
    // 3600 per frame squared, so after 30 frames the neck has turned 22.5 of its 90 degrees.
    const float alpha = 2.0f * (a1 - a0) / (kSwing * kSwing);
    placeNeck(path, radius, angle);
    if (head) {
        head->angle = angle;
        head->autoAngle = false;
    }
    while (!args.go) co_await qorNextFrame();
    // stop is not looked at before go has been set, so the caller must set go first.
    while (!args.stop) {
        if (t < kSwing) {
            const float dt = getDeltaTime();
            t += dt;
            if (t < kSwing) {
                // The angle uses the speed from before this step plus half the acceleration term,
                // which keeps the motion exact for uneven frame times. The speed must therefore be
                // updated after it.
                angle += v * dt + alpha * dt * dt / 2.0f;
                v += alpha * dt;
            } else {
                // The last step lands on the end angle itself, however far the time ran past 60.
                // The neck then holds there until stop.
                angle = a1;
            }
        }
        if (head) head->angle = angle;
        placeNeck(path, radius, angle);
        co_await qorNextFrame();
    }
    const float reached = angle;
    for (float tau = 30.0f; tau >= 0.0f; tau -= getDeltaTime()) {
        const float f = tau / 30.0f;
        // Blends from the angle reached back to the start angle, so a stop in mid-swing causes no
        // jump. From -45 degrees on side 0, the neck is at 0 when tau is 15.
        angle = (1.0f - f) * a0 + f * reached;
        if (head) head->angle = angle;
        placeNeck(path, radius, angle);
        co_await qorNextFrame();
    }
    if (head) head->autoAngle = true;
    co_return;
}

QorCo cBs05::coMagmaBreath(QorCoArgscoMagmaBreath& args) {
    struct LineState {
        float timer = 0.0f;
        QorVec3 last;
        bool crossed = false;
    };
    const QorVec3 b = getPosition();
    const float rect[4] = {b.x - kScreenRangeX, b.y - 88.0f, b.x + kScreenRangeX, b.y + 56.0f};
    // The two horizontal edges of rect, each from left to right: index 0 at y - 88 and index 1 at
    // y + 56.
    const QorVec3 lines[2][2] = {
        {QorVec3(b.x - kScreenRangeX, b.y - 88.0f, 0), QorVec3(b.x + kScreenRangeX, b.y - 88.0f, 0)},
        {QorVec3(b.x - kScreenRangeX, b.y + 56.0f, 0), QorVec3(b.x + kScreenRangeX, b.y + 56.0f, 0)}};
    const int32_t s = sideIndex(args.side);
    float emission = 0.0f;
    // Weak pointers, because a flame may end by itself while the breath goes on.
    std::vector<QorTWeakPointer<cEshBs05_Breath>> breaths;
    LineState state[2];
    const bool hard = isHardBossDifficulty();
    for (;;) {
        // Flames already in the air stay after this, but are no longer steered.
        if (args.stop || !args.head) co_return;
        const float theta = args.head->angle;
        // The head's position is relative to the boss, so the boss's position is added. The mouth
        // lies 16 units ahead of it along the angle.
        const QorVec3 headAt = args.head->getPosition() + b;
        const QorVec3 mouth = headAt + QorVec3(16.0f * std::cos(theta), -16.0f * std::sin(theta), 0.0f);
        if (emission <= 0.0f) {
            cEshBs05_Breath::SPtr flame(new cEshBs05_Breath(mouth, rect, theta));
            if (BossShared::hasSceneLayer(kShellLayer)) addToSceneLayer(flame.get(), kShellLayer, nullptr);
            breaths.emplace_back(flame);
            emission += 2.0f;
        }
        emission -= getDeltaTime();
        // Has to run before the loops below, which use the pointers unchecked. It also drops a
        // flame that found no scene layer and died with its local pointer.
        std::erase_if(breaths, [](const QorTWeakPointer<cEshBs05_Breath>& w) {
            return w.get() == nullptr || w.get()->hasEnded() || w.get()->endRequested != 0;
        });
        for (const auto& w : breaths) {
            // All living flames get the present mouth and angle, so the breath turns as one beam
            // instead of trailing behind the head.
            w.get()->origin = mouth;
            w.get()->angle = theta;
        }
        const QorVec3 start = headAt;
        // The order of emission is kept, so the front entry is the oldest living flame and marks
        // the end of the beam. With no flame the segment shrinks to a point.
        const QorVec3 end = breaths.empty() ? start : breaths.front().get()->getPosition();
        QorVec3 hits[2];
        bool hit[2];
        for (int32_t k = 0; k < 2; ++k) hit[k] = intersectSegments(start, end, lines[k][0], lines[k][1], hits[k], nullptr);
        for (int32_t k = 0; k < 2; ++k) {
            LineState& ls = state[k];
            bool fill = false;
            QorVec3 a, f;
            // The end of the line on the side the breath faces: the right one for side 0, the left
            // one for side 1.
            const QorVec3& farEnd = s == 0 ? lines[k][1] : lines[k][0];
            if (!ls.crossed && hit[k]) {
                fill = true;
                a = k == 0 ? hits[k] : farEnd;
                f = hits[k];
                ls.timer = 0.0f;
            } else if (ls.crossed && hit[k]) {
                // The beam stayed on the line: the stretch between this hit and the last one is
                // filled, so a fast swing leaves no holes.
                fill = true;
                a = hits[k];
                f = ls.last;
            } else if (ls.crossed && !hit[k] && k == 0) {
                fill = true;
                a = farEnd;
                f = ls.last;
            }
            if (fill) {
                const float d = std::fabs(f.x - a.x);
                const float sign = f.x > a.x ? 1.0f : f.x < a.x ? -1.0f : 0.0f;
                bool make = false;
                // A stretch of 16 units or more is filled at once. A shorter one waits for the
                // timer, so a beam that stands still splashes about every 4 frames and not on each
                // frame.
                if (d >= 16.0f) {
                    ls.timer = 0.0f;
                    make = true;
                } else {
                    ls.timer -= getDeltaTime();
                    if (ls.timer <= 0.0f) {
                        ls.timer += 4.0f;
                        make = true;
                    }
                }
                // One splash for every 16 units plus one at the start: a stretch of 40 gives 2 + 1
                // = 3, at 0, 16 and 32 from a toward f.
                const int32_t count = make ? static_cast<int32_t>(std::floor(d / 16.0f)) + 1 : 0;
                for (int32_t i = 0; i < count && BossShared::hasSceneLayer(kShellLayer); ++i) {
                    const QorVec3 at(a.x + 16.0f * sign * static_cast<float>(i), a.y, a.z);
                    cEshBs05_Splash::SPtr splash(new cEshBs05_Splash(at, hard, k, b.y - 88.0f, true, 0));
                    addToSceneLayer(splash.get(), kShellLayer, nullptr);
                }
            }
            if (hit[k]) ls.last = hits[k];
            // Must come after the cases above, which compare this pass with the one before.
            ls.crossed = hit[k];
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs05::coMagmaFall(QorCoArgsSide& args) {
    const QorVec3 b = getPosition();
    const float lineY = b.y - 88.0f;
    const float dir = args.side == 0 ? 1.0f : -1.0f;
    const RainTable& table = kRain[isHardBossDifficulty() ? 1 : 0];
    const bool hard = isHardBossDifficulty();
    int32_t i = 0;
    float timer = 0.0f;
    for (;;) {
        if (timer <= 0.0f) {
            // A skipped drop still uses up its interval, so it leaves a gap in time as well as in
            // place.
            if ((table.skipped & (1u << i)) == 0 && BossShared::hasSceneLayer(kShellLayer)) {
                // The drops walk from the side the breath faced across to the other. On normal
                // with side 0 the offsets are 176, 144, 112 and so on down to -112, with gaps at
                // 48 and -48.
                const QorVec3 at(b.x + table.firstX * dir - table.stepX * dir * static_cast<float>(i), b.y + 56.0f, b.z);
                cEshBs05_Splash::SPtr splash(new cEshBs05_Splash(at, hard, 1, lineY, true, 1));
                addToSceneLayer(splash.get(), kShellLayer, nullptr);
            }
            ++i;
            if (i >= table.count) co_return;
            timer += table.interval;
        }
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Tail and bite

QorCo cBs05::coActTailAndBite(QorCoArgsSide& args) {
    ChainSlot chain;
    auto cleanup = co_await qorCleanup([this] { removeAllChains(); });
    const int32_t side = args.side;
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    // The tail's chain uses key 0 and the bite's chain key 1, so both can exist at once with their
    // own sequences and hit records.
    setChainsMove(chain, 7, side, 0, false);
    co_await qorCall<&cBs05::coMagmaEffectSign>(this, 1.0f);
    startChainsMove(chain, 7);
    chain->setPartsAction(kMaskAll, kActStay);
    playCues(kMoveRumble);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    chain->setPartsAction(kMaskTail, kActTransform);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);

    // The bite runs beside the tail shots: it comes out, snaps once and then waits for its stop
    // flag before the second bite.
    QorTSharedPointer<QorCoArgscoSubActBite> bite = startCo<&cBs05::coSubActBite>(this, kGroupAction, side);
    const bool hard = isHardBossDifficulty();
    int32_t shots = hard ? 4 : 3;
    for (;;) {
        chain->setPartsAction(kMaskTail, kActCharge);
        QorTSharedPointer<QorCoArgscoLoopSound> charge = startLoopSound(kTailChargeLoop, 11.0f);
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
        charge->stop = true;
        // On hard the second bite is released together with the fourth and last shot. On normal it
        // is released 60 frames after the last shot begins.
        if (hard && shots == 1) bite->stop = true;
        chain->setPartsAction(kMaskTail, kActTailShot);
        startCo<&cBs05::coSubActTailShot>(this, kGroupAction, chain->findTail(), side);
        co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
        // At life zero no further shot is charged, and the released bite sees the same state and
        // withdraws.
        if (isLifeZero()) {
            bite->stop = true;
            break;
        }
        if (--shots <= 0) break;
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    }
    chain->setPartsAction(kMaskTail, kActShotEnd);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    bite->stop = true;
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    setChainsMove(chain, 8, side, 0, true);
    chain->setPartsAction(kMaskAll, kActStay);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    while (bite->isEnd == 0) co_await qorNextFrame();
    switchAction<&cBs05::coActStay>(this);
    co_return;
}

QorCo cBs05::coSubActTailShot(QorCoArgscoSubActTailShot& args) {
    const QorVec3 b = getPosition();
    const float rect[4] = {b.x - kScreenRangeX, b.y - kScreenRangeY, b.x + kScreenRangeX, b.y + kScreenRangeY};
    // Without a tail the shots start from near the boss's own position.
    const QorVec3 tailAt = args.tail ? args.tail->getPosition() : QorVec3();
    const QorVec3 origin = tailAt + b + QorVec3(args.side != 0 ? 24.0f : -24.0f, -24.0f, 0.0f);
    // The aim is taken once, so the three parts fly along one line even if the player moves
    // between them.
    const float a = aimTailShot(origin, args.side);
    int32_t k = 0;
    float timer = 0.0f;
    for (;;) {
        if (timer <= 0.0f) {
            QorVec3 at = origin;
            // The timer ran past zero inside the frame, so the part starts ahead by the distance
            // it would have flown since: half a frame late means half a frame's flight.
            if (timer < 0.0f) {
                const float ahead = cEshBs05_Tail::kSpeed * -timer;
                at = at + QorVec3(std::cos(a) * ahead, -std::sin(a) * ahead, 0.0f);
            }
            if (BossShared::hasSceneLayer(kShellLayer)) {
                cEshBs05_Tail::SPtr shot(new cEshBs05_Tail(at, k, rect, a));
                addToSceneLayer(shot.get(), kShellLayer, nullptr);
            }
            playCues(kTailShotCue);
            ++k;
            if (k >= 3) co_return;
            // The flight time over half of each neighbour's length, from the centre of the part
            // just fired to that of the next. Lengths of 20 and 30 at speed 5 would give 25 / 5 =
            // 5 frames.
            timer = (cEshBs05_Tail::kLengths[k - 1] + cEshBs05_Tail::kLengths[k]) / 2.0f / cEshBs05_Tail::kSpeed;
        }
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs05::coSubActBite(QorCoArgscoSubActBite& args) {
    // This coroutine has no clean-up of its own: setChainsMove puts the chain into the boss's
    // list, and the clean-up of coActTailAndBite empties that.
    ChainSlot chain;
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    vibrate(0.5f, 30.0f, "Bs05 噛みつき");
    setChainsMove(chain, 9, args.side, 1, false);
    co_await qorCall<&cBs05::coShakeWait>(this, 2.0f, 30.0f);
    startChainsMove(chain, 9);
    chain->setPartsActions({{kMaskHead, kActFlower}, {kMaskBody, kActStay}});
    playCues(kBiteOpen);
    // The mouth stays open for 50 frames of the move before it snaps.
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);
    chain->setPartsAction(kMaskHead, kActBite);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    while (!args.stop) co_await qorNextFrame();
    // At life zero the head leaves by table 11 without a second bite. Otherwise a 60-frame sign
    // warns of the bite that follows with table 10.
    if (isLifeZero()) {
        chain->setPartsAction(kMaskHead, kActStay);
        setChainsMove(chain, 11, args.side, 1, true);
    } else {
        chain->setPartsAction(kMaskHead, kActBiteSign);
        playCues(kBiteSignCue);
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
        setChainsMove(chain, 10, args.side, 1, true);
        chain->setPartsAction(kMaskHead, kActFlower);
        playCues(kBiteOpen);
    }
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The last attack

QorCo cBs05::coActLastAttack(QorCoArgsSide& args) {
    ChainSlot crossing;
    ChainSlot riser;
    QorTWeakPointer<cWork> stand;
    // stand is captured by reference because it is filled in later; a copy taken here would stay
    // empty. The check is needed as the stand may have ended by then.
    auto cleanup = co_await qorCleanup([this, &stand] {
        removeAllChains();
        if (cWork* s = stand.get()) s->removeFromParent(true);
    });
    const int32_t side = args.side;
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    setBattleState8();
    setChainsMove(crossing, 14, side, 0, true);
    crossing->setPartsAction(kMaskAll, kActStay);
    // A fixed wait, not one for the end of the crossing move, sets when the riser's warning
    // begins.
    co_await qorCall<&cBsWork::coWaitProc>(this, 300.0f);

    setChainsMove(riser, 15, side, 1, false);
    vibrate(0.5f, 120.0f, "Bs05 死に際の一撃予兆");
    // Group 3 is centred on the boss: 9288 - 32 + 40 - 8 = 9288. The stand is made at the point
    // where the debris appears.
    const QorVec3 p = breakFloor(3);
    if (cWork* made = standLinks().createStand(p)) {
        stand = made;
        standLinks().setShaking(*made, true);
    }
    co_await qorCall<&cBs05::coShakeWait>(this, 2.0f, 120.0f);

    startChainsMove(riser, 15);
    playCues(kLastRiseCue);
    riser->setPartsActions({{kMaskHead, kActLastRise}, {kMaskBody, kActStay}});
    if (cWork* s = stand.get()) standLinks().setShaking(*s, false);
    while (!riser->isMoveFinished()) {
        // The stand is looked up again on each frame, as it may end while the riser climbs. The
        // attack goes on without it.
        if (cWork* s = stand.get()) {
            if (cPartsSeq::SPtr head = riser->findHead()) {
                const QorVec3 h = head->getPosition() + getPosition();
                const QorVec3 at = s->getPosition();
                // The stand's y can only grow, kept at least 24 above the head's y value. With the
                // stand at 280, a head at 300 moves it to 324, and a head back at 250 leaves it
                // there.
                s->setPosition(QorVec3(at.x, std::max(at.y, h.y + 24.0f), at.z));
            }
        }
        co_await qorNextFrame();
    }

    riser->setPartsAction(kMaskHead, kActLastBite);
    if (cWork* s = stand.get()) standLinks().requestBreak(*s);
    playCues(kLastBiteCue);
    vibrate(1.0f, 30.0f, "Bs05 死に際地面破壊");
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);

    riser->setPartsAction(kMaskAll, kActDead);
    playCues(kDeathCryCue);
    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);

    setChainsMove(riser, 16, side, 1, true);
    QorTSharedPointer<QorCoArgscoLoopSound> exitLoop = startLoopSound(kExitLoop, 16.0f);
    // Shake and vibration are asked for one frame at a time, so both fade out with the exit move,
    // whatever its length.
    while (!riser->isMoveFinished()) {
        shakeCamera(1.0f, 1.0f);
        vibrate(0.5f, 1.0f, "Bs05 死に際の一撃退場");
        co_await qorNextFrame();
    }
    exitLoop->stop = true;
    // The only attack that does not go back to coActStay: from here the boss ends.
    switchAction<&cBs05::coActDead>(this);
    co_return;
}

}  // namespace Bs05
