/*
 * Flies a head across the screen on a sine path, handing over from one coroutine action to the
 * next. A body created with word 0 or 1 goes from onStartAction through coOnCreate into coMove;
 * one with another word just plays its sequence until launchFromGenerator sends it through
 * coAdjustPosY into the same coMove. isLaunched lets whichever route comes first win, and isRising
 * carries the current half of the wave between actions and picks the sequence to play.
 */
#include "game/enemy/em08/cEm08.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em08 {

namespace {

constexpr const char* kPeriodItem = "サインカーブ周期";
constexpr const char* kHeightItem = "周期Y移動量";
constexpr const char* kDistanceItem = "周期X移動量";
constexpr float kTwoPi = 6.28318548f;
constexpr float kHalfPi = 1.57079637f;
constexpr float kThreeHalfPi = 4.71238899f;
constexpr uint32_t kRenderPass = 24;
constexpr float kMarginX = 64.0f;
constexpr float kMarginY = 16.0f;
// A body at most this far above its aim still sinks this far.
constexpr float kLeastSink = 16.0f;

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    // Just the default that registerSheet enters; the flight uses the value readParams gets back
    // from the sheet.
    float waveHeight;
};
constexpr Variant kVariants[3] = {
    {"Em_08_a.osb", "[EM]08a ハンマーヘッド", 14, {0.1f, 100}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 32.0f},
    {"Em_08_b.osb", "[EM]08b ハンマーヘッド亜種", 15, {0.1f, 100}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 8.0f},
    {"Em_08_c.osb", "[EM]08c 独眼毒首", 16, {0.1f, 200}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 32.0f},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{-8.0f, 0.0f, 32.0f, 16.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t up = hashName("up");
    uint32_t down = hashName("down");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

void registerSheet(uint32_t variant) {
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle, {{kPeriodItem, 60.0f},
                                                                 {kHeightItem, kVariants[variant].waveHeight},
                                                                 {kDistanceItem, 96.0f}});
}

}  // namespace

cEm08::cEm08(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    setHitRecords(v.life, v.attack, kDefence, kIce);
    if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    readParams();
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    // With an empty box and both map flags off, neither walls nor solid boxes stop the body, which
    // coMove relies on when it sets positions directly.
    movement().body = BodyBox{0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    clearsHitOnDeath = false;
    if (p0 == 1) {
        QorVec3 camera;
        getCameraPosition(camera);
        QorVec3 start = position;
        // The body starts beyond the screen edge on the side where it was placed: with the camera
        // at x 1000, a placement at 900 starts at 752 and one at 1100 at 1248. A placement level
        // with the camera goes to the right.
        start.x = camera.x > position.x ? camera.x - kEdgeDistance : camera.x + kEdgeDistance;
        setPosition(start);
        homePosition = start;
    }
    if (p0 == 1 || p0 == 2) {
        movement().outOfRangeX = kMarginX;
        movement().outOfRangeY = kMarginY;
    }
    if (p0 == 2) setObjSeqVisible(false, 0);
}

// Turns the sheet's per-period values into rates per unit of delta time: a period of 60 and a
// distance of 96 give a speedX of 1.6. A period of 0 makes both rates 0, so the body hovers
// instead of dividing by zero.
void cEm08::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    const float period = EmShared::readSheetFloat(title, kPeriodItem);
    waveOmega = period != 0.0f ? kTwoPi / period : 0.0f;
    waveHeight = EmShared::readSheetFloat(title, kHeightItem);
    speedX = period != 0.0f ? EmShared::readSheetFloat(title, kDistanceItem) / period : 0.0f;
}

void cEm08::playHalfWave() { playObjSeq(isRising != 0 ? labels().up : labels().down, 0); }

void cEm08::onFreezeEnd() { playHalfWave(); }

void cEm08::onStartAction() {
    // A body launched before it woke has its own action already.
    if (isLaunched != 0) return;
    switchAction<&cEm08::coOnCreate>(this);
}

bool cEm08::launchFromGenerator(float speed, float aimOffsetY, uint32_t player) {
    if (isLaunched != 0) return false;
    setObjSeqVisible(true, 0);
    faceTowardsPlayer(player);
    // Set before the switch so that a later onStartAction leaves the launch action alone and a
    // second launch is refused.
    isLaunched = 1;
    switchAction<&cEm08::coAdjustPosY>(this, speed, aimOffsetY, player);
    return true;
}

QorCo cEm08::coOnCreate(QorTask::QorCoArgs&) {
    playHalfWave();
    if (createWord0 == 0 || createWord0 == 1) {
        faceNearestPlayer();
        isLaunched = 1;
        switchAction<&cEm08::coMove>(this);
    }
    co_return;
}

// Sinks for a fixed time worked out at the start, so a player who moves meanwhile is not followed.
// At speed 2, a body 40 above its aim sinks for 20 time units; one 10 above it, or below it, still
// sinks 16 in 8 units.
QorCo cEm08::coAdjustPosY(QorCoArgscoAdjustPosY& args) {
    // Without a speed the sink would never end: the wave starts at once.
    if (args.speed > 0.0f) {
        float timer = 0.0f;
        QorVec3 aim;
        cWorkLinks::players().playerCenter(aim, args.player);
        aim.y += args.aimOffsetY;
        QorVec3 c;
        getCenter(c);
        float duration;
        if (c.y - aim.y <= kLeastSink) {
            isRising = 1;
            playObjSeq(labels().up, 0);
            duration = kLeastSink / args.speed;
        } else {
            isRising = 0;
            playObjSeq(labels().down, 0);
            duration = (c.y - aim.y) / args.speed;
        }
        setSpeed(QorObjMotion::kPositionY, -args.speed, duration);
        while (duration > timer) {
            timer += getDeltaTime();
            co_await qorNextFrame();
        }
    }
    switchAction<&cEm08::coMove>(this);
    co_return;
}

QorCo cEm08::coMove(QorTask::QorCoArgs&) {
    float phase = 0.0f;
    float across = 0.0f;
    // Any sink still running has to stop before the base is read, or it would go on moving the
    // body against the positions set below.
    motion.stopPositionMoves();
    const QorVec3 base = getPosition();
    for (;;) {
        // The offset is minus the sine, so the body falls up to a quarter period, rises until
        // three quarters and falls again. Testing isRising starts each sequence once per half
        // instead of every frame.
        if (kHalfPi <= phase && phase < kThreeHalfPi) {
            if (isRising == 0) {
                playObjSeq(labels().up, 0);
                isRising = 1;
            }
        } else if (isRising != 0) {
            playObjSeq(labels().down, 0);
            isRising = 0;
        }
        phase += getDeltaTime() * waveOmega;
        if (phase >= kTwoPi) phase -= kTwoPi;
        across += getDeltaTime() * speedX * facingSign();
        // Height is worked out afresh from the fixed base, so rounding does not pile up over many
        // waves. The way across is summed step by step, so a change of facing turns the body back
        // from where it is.
        setPosition(base + QorVec3(across, -std::sin(phase) * waveHeight, 0.0f));
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace Em08

using Em08::cEm08;

void registerEm08aParamSheet() { Em08::registerSheet(0); }
void registerEm08bParamSheet() { Em08::registerSheet(1); }
void registerEm08cParamSheet() { Em08::registerSheet(2); }
