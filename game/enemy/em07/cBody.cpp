/*
 * Runs a flyer that waits for its appearing rule, drifts after a player, and swells after the
 * first blow it survives. Each behaviour is a coroutine action: appearing leads to moving, and
 * contact, a blow or thawing interrupts and then returns to moving, which starts again from rest.
 * isFat selects the animations and the blast, while isDying keeps contacts and blows from
 * replacing the death action. Bit 0 of directionFlags, read through facing(), gives the sign for
 * acceleration, throw and the ahead tests. Death normally ends in a blast and fragments, but a
 * frozen death skips both.
 */
#include "game/enemy/em07/cBody.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/cTaskCamera.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em07 {

namespace {

constexpr const char* kOsbName = "Em_07.osb";
constexpr const char* kSheetTitle = "[EM]07 スウェルフライヤー";
constexpr const char* kAppearRangeItem = "出現範囲";
constexpr const char* kMaxSpeedItem = "左右最高速度";
constexpr const char* kAccelItem = "左右加速度";
constexpr const char* kSpeedYItem = "上下速度";
constexpr const char* kTurnItem = "折り返し距離";
constexpr const char* kStunItem = "体当たり時硬直時間";
constexpr const char* kBlowTimeItem = "吹っ飛び時間";
constexpr const char* kBlowSpeedItem = "吹っ飛び速度";
constexpr uint32_t kSubKind = 13;
constexpr uint32_t kDefeated = 0x1;
constexpr uint32_t kSeBank1 = 0x8001u;
constexpr uint32_t kSeBank3 = 0x8003u;
constexpr uint32_t kAppearCue = 0xaf1f582bu;
constexpr uint32_t kSwellCue = 0xc05c51f1u;
constexpr uint32_t kDyingCue = 0xbf454aa3u;
constexpr uint32_t kBlastCue = 0x8f007a8fu;
constexpr float kAppearWait = 40.0f;
constexpr float kDyingTime = 60.0f;
constexpr float kShakeAmplitude = 5.0f;
constexpr float kShakeFrames = 3.0f;
// Passes of the move loop between two height decisions.
constexpr float kVerticalTime = 24.0f;
constexpr int32_t kFragmentLayer = 14;

constexpr HitParam::LifeRecord kLife{5.0f, 200};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
constexpr cHitWork::FreezeBox kFatIceBoxes[1] = {{0.0f, 0.0f, 32.0f, 32.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// stay and dead are indexed by isFat, 0 for the normal body and 1 for the swollen one.
struct Labels {
    uint32_t appearLoop = hashName("appear_loop");
    uint32_t stay[2] = {hashName("stay0"), hashName("stay1")};
    uint32_t hit = hashName("hitstaop");
    uint32_t fat = hashName("fat");
    uint32_t dead[2] = {hashName("dead0"), hashName("dead1")};
    uint32_t bomb = hashName("bomb");
    uint32_t fragments[3] = {hashName("fragment0"), hashName("fragment1"), hashName("fragment2")};
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// Ice for the swollen body: the common solid ice with a box of 32 instead of 16 and its own freeze
// and blink labels.
cHitWork::FreezeSpriteEntry makeFatIce() {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(kFatIceBoxes, 1);
    entry.freezeLabel = hashName("frozen2");
    entry.blinkLabel = hashName("frozen3");
    return entry;
}
// Static because coActionDamage stores the address of this entry in the enemy, so it has to
// outlive every flyer.
const cHitWork::FreezeSpriteEntry& fatIce() {
    static const cHitWork::FreezeSpriteEntry entry = makeFatIce();
    return entry;
}

// The blast: the explosion shells of the normal and the swollen body.
const cEshStdParam& blast(uint32_t index) {
    static const cEshStdParam table[2] = {EmShared::makeCommonBlast("bomb_S"), EmShared::makeCommonBlast("bomb_L")};
    return table[index];
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kSubKind;
    // Even p0 faces left and odd p0 faces right: for p0 = 2 the lowest bit of ~2 is 1, which is
    // left.
    movement().directionFlags = static_cast<uint32_t>(~p0) & 1u;
    createMainPart(kOsbName);
    setHitRecords(kLife, kAttack, kDefence, kIce);
    // The sheet values replace the member initialisers of the class, so changing those alone has
    // no effect on the flyer.
    appearRange = EmShared::readSheetFloat(kSheetTitle, kAppearRangeItem);
    maxSpeedX = EmShared::readSheetFloat(kSheetTitle, kMaxSpeedItem);
    accelX = EmShared::readSheetFloat(kSheetTitle, kAccelItem);
    speedY = EmShared::readSheetFloat(kSheetTitle, kSpeedYItem);
    turnDistance = EmShared::readSheetFloat(kSheetTitle, kTurnItem);
    contactStunTime = EmShared::readSheetInt(kSheetTitle, kStunItem);
    blowAwayTime = EmShared::readSheetInt(kSheetTitle, kBlowTimeItem);
    blowAwaySpeed = EmShared::readSheetFloat(kSheetTitle, kBlowSpeedItem);
    // Neither terrain nor solid boxes stop the flight.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    // The centre lies 8 above the position, half the height of the body box.
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    clearOffsetPoint();
}

// Values 0 and 1 need the nearest player ahead and within range. Values 2 and 3 need that to fail
// while the player first in life order is ahead. With range 88 and p0 = 2 at x = 200, facing left,
// a player at 150 is refused as too near, and one at 100 wakes it. Any other value never appears.
bool cBody::isAppearRuleMet() {
    const QorVec3 at = getPosition();
    switch (createWord0) {
    case 0:
    case 1: return isNearestPlayerAhead(appearRange, at, movement().directionFlags);
    case 2:
    case 3: {
        if (isNearestPlayerAhead(appearRange, at, movement().directionFlags)) return false;
        cPlayerOrder order;
        cWorkLinks::players().sortPlayersByLife(order);
        QorVec3 c;
        // Index 2 stands for nobody; the centre is then the origin.
        cWorkLinks::players().playerCenter(c, order.count != 0 ? order.player[0] : 2);
        return (c.x - at.x) * facing() > 0.0f;
    }
    default: return false;
    }
}

void cBody::onStartAction() { switchAction<&cBody::coActionAppear>(this); }

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    // Gravity and friction go off before the wait, so that it hangs in place and later moves only
    // by its tracks.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    while (!isAppearRuleMet()) co_await qorNextFrame();
    SePlayer se;
    playSe(se, kAppearCue, kSeBank3, 0.0f);
    // Measured from its position; with nobody to sort it turns to the origin, where the empty
    // answer puts the player.
    faceTowardsPlayer(EmShared::nearestPlayer(getPosition()));
    playObjSeq(labels().appearLoop, 0);
    co_await qorCall<&cBody::waitProc>(this, kAppearWait);
    playObjSeq(EmShared::labels().appear, 0);
    while (getObjSeq(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    setAimPointAtCentre();
    playObjSeq(labels().stay[isFat], 0);
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

// f carries the momentum and is a factor on maxSpeedX, not a speed. It is local, so each switch to
// this action starts from standstill. Height is decided every kVerticalTime passes, and the turn
// is checked in each pass.
QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    float f = 0.0f;
    float vTime = 0.0f;
    float vDir = 0.0f;
    bool turning = false;
    // The target is the player with the most life, asked again at every use.
    const auto targetCentre = [](uint32_t& player) {
        cPlayerOrder order;
        cWorkLinks::players().sortPlayersByLife(order);
        player = order.count != 0 ? order.player[0] : 2;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        return c;
    };
    playObjSeq(labels().stay[isFat], 0);
    setSpeed(QorObjMotion::kPositionX, 0.0f, QorObjMotion::kNeverEnds);
    for (;;) {
        // Stays 2, meaning nobody, until targetCentre writes the index it chose.
        uint32_t player = 2;
        float y = getPosition().y;
        if (vTime <= 0.0f) {
            setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
            vDir = 0.0f;
            // With the target centre at 100 the flyer sinks from above 103, rises from 100 or
            // below, and holds its height in between. The two tests cannot both be true.
            if (targetCentre(player).y + 3.0f < y) {
                setSpeed(QorObjMotion::kPositionY, -speedY, QorObjMotion::kNeverEnds);
                vDir = -1.0f;
            }
            if (targetCentre(player).y >= y) {
                setSpeed(QorObjMotion::kPositionY, speedY, QorObjMotion::kNeverEnds);
                vDir = 1.0f;
            }
            vTime = kVerticalTime;
        }
        const float py = targetCentre(player).y;
        // Ends a step early once the height is reached. For a target at 100, a rise stops above
        // 101 and a descent stops at 102 or below. It then stays level until vTime runs out.
        if ((vDir > 0.0f && py + 1.0f < y) || (vDir < 0.0f && py + 2.0f >= y)) {
            setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
            vDir = 0.0f;
        }
        // Counts passes, not frames: a pass takes two frames while accelerating, because of the
        // extra wait below, and one frame at full speed.
        vTime -= 1.0f;
        // With 1.3 and 0.05 the first step sets 0.065 and the speed levels off near 1.69. After a
        // turn f still has the old sign, so the flyer slows down, stops and then speeds up the
        // other way over about 52 steps.
        if (facing() * f < maxSpeedX) {
            f += accelX * facing();
            setSpeed(QorObjMotion::kPositionX, f * maxSpeedX, QorObjMotion::kNeverEnds);
            co_await qorNextFrame();
        }
        // The turn: only once the target is far enough off and the nearest player is not ahead.
        const float x = getPosition().x;
        // Whether to turn depends on the nearest player, but the flyer then faces the target
        // chosen by life order; with two players these can differ.
        if (std::fabs(targetCentre(player).x - x) >= turnDistance) {
            const uint32_t nearest = EmShared::nearestPlayer(getPosition());
            QorVec3 pn;
            cWorkLinks::players().playerCenter(pn, nearest);
            // A player exactly level in x counts as not ahead.
            if ((pn.x - x) * facing() <= 0.0f && !turning) {
                turning = true;
                faceTowardsPlayer(player);
            }
        }
        // Allows the next turn only after the target has been closer than turnDistance, so there
        // is one turn for each time it gets past.
        if (std::fabs(targetCentre(player).x - x) < turnDistance) turning = false;
        co_await qorNextFrame();
    }
    co_return;
}

// Overwrites the tracks with empty ones, since a speed set with kNeverEnds would otherwise carry
// on through the waits that follow.
void cBody::stopTracks() {
    for (int32_t component : {QorObjMotion::kPositionX, QorObjMotion::kPositionY}) {
        if (QorObjMotion::Track* track = motion.insertTrack(component)) *track = QorObjMotion::Track{};
    }
}

void cBody::onHitTarget(AttackInfo&) {
    // Switching action here would drop the running death, and with it the blast and the
    // requestEnd.
    if (isDying != 0) return;
    switchAction<&cBody::coActionAttackStop>(this);
}

QorCo cBody::coActionAttackStop(QorTask::QorCoArgs&) {
    stopTracks();
    co_await qorCall<&cBody::waitProc>(this, static_cast<float>(contactStunTime));
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

void cBody::onDamage(DamageInfo& info) {
    // The damage box stays on while it dies: a blow then would start its death, its score and
    // its drop over again.
    if (isDying != 0) return;
    // The base handling goes first because the test below looks at the life left after the blow. A
    // swollen flyer loses life but keeps its current action.
    cEmWork::onDamage(info);
    if (isFat == 0 && hits().params->life > 0.0f) switchAction<&cBody::coActionDamage>(this);
}

QorCo cBody::coActionDamage(QorTask::QorCoArgs&) {
    playObjSeq(labels().hit, 0);
    // The throw weakens as 1 / k: with speed 24 it is 24, 12, 8 and so on, and a time of 30 gives
    // 29 frames, the last at about 0.83. A time of 1 or less gives no throw.
    for (float k = 1.0f; static_cast<float>(blowAwayTime) > k; k += 1.0f) {
        const float speed = blowAwaySpeed / k;
        // Against the facing direction, while the y track below pushes up by the same amount.
        if (QorObjMotion::Track* x = motion.insertTrack(QorObjMotion::kPositionX))
            *x = QorObjMotion::Track{-speed * facing(), 0.0f, 0.0f, QorObjMotion::kNeverEnds};
        if (QorObjMotion::Track* y = motion.insertTrack(QorObjMotion::kPositionY))
            *y = QorObjMotion::Track{speed, 0.0f, 0.0f, QorObjMotion::kNeverEnds};
        co_await qorNextFrame();
    }
    stopTracks();
    co_await qorCall<&cBody::waitProc>(this, static_cast<float>(contactStunTime));
    // Set only after the throw and the pause, so another blow before this point starts the throw
    // over. From here on, blows no longer interrupt the swelling.
    isFat = 1;
    freezing().sprites = &fatIce();
    SePlayer se;
    playSe(se, kSwellCue, kSeBank3, 0.0f);
    playObjSeq(labels().fat, 0);
    while (getObjSeq(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

void cBody::onFreezeEnd() {
    // Without life left the move must not start, as it would replace the death action.
    if (hits().params->life > 0.0f) switchAction<&cBody::coActionMove>(this);
}

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

// Gives score and drop itself, because coActionDead, which does so otherwise, is never entered on
// this path.
void cBody::onDeadFrozen() {
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    requestEnd();
}

void cBody::burst() {
    EffBrokenPiece::PieceSet set;
    set.osbName = kOsbName;
    set.labels = labels().fragments;
    // Must match the length of the fragments array in Labels.
    set.labelCount = 3;
    set.blink = 1;
    EffBrokenPiece::BurstParam param = EmShared::fallingBurst(4, 8.0f, 8.0f, 8.0f, 3.0f, 5.0f);
    param.offsetX = 8.0f;
    EmShared::burstAt(*this, getPosition(), set, param, QorVec3(), kFragmentLayer);
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kDyingCue, kSeBank3, 0.0f);
    stopTracks();
    workFlags |= kDefeated;
    // Set before the first wait, so the guards in onHitTarget and onDamage hold for the whole
    // death.
    isDying = 1;
    // Score and drop come at the start of the dying time, not with the explosion.
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    // One value for both the animation and the blast, so that a swollen body also gets the larger
    // shell.
    const uint32_t size = isFat;
    playObjSeq(labels().dead[size], 0);
    co_await qorCall<&cBody::waitProc>(this, kDyingTime);
    shakeCamera(kShakeAmplitude, kShakeFrames);
    playSe(se, kBlastCue, kSeBank1, 0.0f);
    QorVec3 centre;
    getCenter(centre);
    // The explosion is a shell of its own, fired from the centre of the body.
    fireStdShell(0, blast(size), centre, movement().directionFlags);
    playObjSeq(labels().bomb, 0);
    burst();
    co_await qorCall<&cBody::waitProc>(this, 1.0f);
    requestEnd();
    co_return;
}

}  // namespace Em07

// Both limits are strict. With range 88 at x = 200 facing left, a player at 150 gives 50 and
// passes; one at 250 gives -50, one at 112 gives exactly 88, and both fail.
bool isNearestPlayerAhead(float range, QorVec3 position, uint32_t directionFlags) {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, EmShared::nearestPlayer(position));
    const float d = (c.x - position.x) * ((directionFlags & 1u) != 0 ? -1.0f : 1.0f);
    return d < range && d > 0.0f;
}

// These are the defaults the constructor reads back under the same names; the two entries marked
// true are read as integers.
void registerEm07ParamSheet() {
    EmShared::registerSheet(Em07::kSheetTitle, {{Em07::kAppearRangeItem, 88.0f},
                                                {Em07::kMaxSpeedItem, 1.3f},
                                                {Em07::kAccelItem, 0.05f},
                                                {Em07::kSpeedYItem, 0.5f},
                                                {Em07::kTurnItem, 20.0f},
                                                {Em07::kStunItem, 30.0f, true},
                                                {Em07::kBlowTimeItem, 30.0f, true},
                                                {Em07::kBlowSpeedItem, 24.0f}});
}
