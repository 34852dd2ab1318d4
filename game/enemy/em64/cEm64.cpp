/*
 * Drives a flying eye through a chain of coroutines. coOnCreate waits for the camera, coWaitLoop
 * patrols frame by frame, coSightOnce looks below and coAtkOnce fires; coSleep takes an eye that
 * has flown out and feeds it back into coOnCreate. cooldownTimer and shellOut together hold back
 * the next shell, while framesSinceTurn and leaving decide between turning and flying away. Speeds
 * are set without an end, so a state that has to stand still must stop them itself.
 */
#include "game/enemy/em64/cEm64.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em64/cEm64Tables.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em64 {

namespace {

constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kWarningItem = "攻撃前兆フレーム";
constexpr const char* kResumeItem = "移動再開フレーム";
constexpr const char* kCooldownItem = "攻撃冷却フレーム";
constexpr const char* kTurnLimitItem = "連続転換制限フレーム（達しなかった場合画面外に掃ける）";
constexpr const char* kShellItems[5] = {"[シェル]移動速度", "[シェル]拡散速度", "[シェル]拡散距離", "[シェル]拡散単位",
                                        "[シェル]燃焼時間"};

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    uint32_t shotCue;
};
constexpr Variant kVariants[2] = {
    {"Em_64_a.osb", "[EM]64A ブラッドアイ", 107, {0.1f, 250}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 0x61f621abu},
    {"Em_64_b.osb", "[EM]64B イビルアイ", 108, {0.1f, 300}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, 0xcedf87d8u},
};

constexpr uint32_t kCueBank = 0x8001u;
constexpr float kHalfWidth = 8.0f;
constexpr float kSize = 16.0f;
// The eye vanishes on the seventh frame of its flight out at the latest.
constexpr int32_t kMaxFramesOut = 5;
constexpr float kUnlimited = QorObjMotion::kNeverEnds;

struct Labels {
    uint32_t move = hashName("move");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
};
// Built on the first call, so the hashes are computed once and shared by all eyes.
const Labels& labels() {
    static const Labels l;
    return l;
}

QorVec3 camera() {
    QorVec3 c;
    getCameraPosition(c);
    return c;
}

}  // namespace

// An index other than kVariantB becomes kVariantA, so variant can index kVariants without a range
// check.
cEm64::cEm64(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex == kVariantB ? kVariantB : kVariantA),
      spawnPos(position) {
    readParams();
    setupBody();
}

void cEm64::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    moveSpeed = EmShared::readSheetFloat(title, kSpeedItem);
    warningFrames = EmShared::readSheetFloat(title, kWarningItem);
    resumeFrames = EmShared::readSheetFloat(title, kResumeItem);
    cooldownFrames = EmShared::readSheetFloat(title, kCooldownItem);
    turnLimit = EmShared::readSheetInt(title, kTurnLimitItem);
    shellParams.value[0] = EmShared::readSheetFloat(title, kShellItems[0]);
    // The sheet of a holds just the first shell item; the other four exist for b alone.
    if (variant == kVariantB)
        for (int i = 1; i < 5; ++i) shellParams.value[i] = EmShared::readSheetFloat(title, kShellItems[i]);
    // Starting at the full value lets the eye fire without sitting out a first cooldown. In the
    // same way turnLimit keeps its first arrival at the screen edge from counting as too soon
    // after a turn.
    cooldownTimer = cooldownFrames;
    framesSinceTurn = turnLimit;
    leaving = 0;
}

void cEm64::setupBody() {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    // Frozen, the eye is a 16 by 16 block of ice others can stand on.
    setHitRecords(v.life, v.attack, tables().defence, tables().freeze);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = kSize, .height = kSize,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // The eye never falls.
    movement().flags &= ~kMoveGravity;
}

void cEm64::onStartAction() { switchAction<&cEm64::coOnCreate>(this); }

void cEm64::onFreezeStart() {
    savedAnim = getObjSeqLabel(0);
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    // With no player running, the sequence will resume from its start.
    savedFrame = player != nullptr ? player->time : 0.0f;
}

void cEm64::onFreezeEnd() {
    if (QorObjSeq::QorPlayer* player = playObjSeq(savedAnim, 0)) player->seek(savedFrame);
}

void cEm64::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm64::coOnDestroy>(this);
}

void cEm64::moveStep() {
    // The heading is zero until this first choice; afterwards coWaitLoop just flips its sign. With
    // no player listed, player 0 is the target, and a centre exactly in line gives -1.
    if (moveDir.x == 0.0f) {
        const cPlayerOrder order = EmShared::playersByLife();
        targetPlayer = order.count > 0 ? order.player[0] : 0;
        QorVec3 centre;
        cWorkLinks::players().playerCenter(centre, targetPlayer);
        moveDir.x = centre.x - getPosition().x > 0.0f ? 1.0f : -1.0f;
    }
    setSpeed(QorObjMotion::kPositionX, moveDir.x * moveSpeed, kUnlimited);
    setSpeed(QorObjMotion::kPositionY, moveDir.y * moveSpeed, kUnlimited);
}

bool cEm64::checkTurn() { return EmShared::patrolTurn(*this, moveDir.x, framesSinceTurn, turnLimit, leaving); }

void cEm64::fireShell() {
    const Variant& v = kVariants[variant];
    SePlayer se;
    playSe(se, v.shotCue, kCueBank, 0.0f);
    const int32_t mode = variant == kVariantB ? Em64Esh::cEm64Esh::kModeSpreading : Em64Esh::cEm64Esh::kModeDrop;
    Em64Esh::cEm64Esh::launch(getPosition(), mode, shellParams, v.osbName, variant);
    // Both gates close here: the timer counts up from 0 again, and shellOut stays set until
    // coWaitLoop turns the eye.
    cooldownTimer = 0.0f;
    shellOut = 1;
}

QorCo cEm64::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().move, 0);
    co_await qorCall<&cEm64::coActiveLoop>(this);
    switchAction<&cEm64::coWaitLoop>(this);
    co_return;
}

QorCo cEm64::coActiveLoop(QorTask::QorCoArgs&) {
    while (!EmShared::markSeenOnScreen(getPosition(), seenOnScreen)) co_await qorNextFrame();
    co_return;
}

QorCo cEm64::coWaitLoop(QorTask::QorCoArgs&) {
    for (;;) {
        // Tested first, so that a leaving eye neither looks for a player nor turns again.
        if (leaving != 0) {
            switchAction<&cEm64::coSleep>(this);
            co_return;
        }
        ++framesSinceTurn;
        const float t = cooldownTimer;
        cooldownTimer += 1.0f;
        // t is the value before the increment: with a cooldown of 90 counted from 0, the eye looks
        // again on the 91st pass. Just patrol passes count, as this loop does not run during
        // coAtkOnce.
        if (t >= cooldownFrames && shellOut == 0) startCo<&cEm64::coSightOnce>(this, kGroupAction);
        if (checkTurn()) {
            moveDir.x = -moveDir.x;
            shellOut = 0;
            framesSinceTurn = 0;
        }
        moveStep();
        co_await qorNextFrame();
    }
}

QorCo cEm64::coSightOnce(QorTask::QorCoArgs&) {
    if (sighted == 0) {
        for (uint32_t player : {0u, 1u}) {
            QorVec3 centre;
            cWorkLinks::players().playerCenter(centre, player);
            const QorVec3 d = centre - getPosition();
            // The edges count as inside: a centre 8 to the side and 240 below is seen, one 9 to
            // the side is not.
            if (sightRect[0] <= d.x && d.x <= sightRect[2] && sightRect[1] <= d.y && d.y <= sightRect[3]) {
                sighted = 1;
                break;
            }
        }
    }
    if (sighted != 0) {
        // The speeds from moveStep have no end, so without this the eye would drift on through its
        // attack.
        motion.stopPositionMoves();
        switchAction<&cEm64::coAtkOnce>(this);
    }
    co_return;
}

QorCo cEm64::coAtkOnce(QorTask::QorCoArgs&) {
    playObjSeq(labels().standby, 0);
    float timer = 0.0f;
    for (;;) {
        if (timer >= warningFrames) {
            // The same timer next measures the pause. It does not advance during the attack
            // animation, so the resume time starts once that is over.
            timer = 0.0f;
            playObjSeq(labels().attack, 0);
            fireShell();
            break;
        }
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    while (getObjSeqLabel(0) == labels().attack && isObjSeqPlaying(0)) co_await qorNextFrame();
    // The wait above also ends when another sequence has replaced the attack, so it cannot hang on
    // a foreign animation.
    playObjSeq(labels().move, 0);
    while (timer < resumeFrames) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    // Left set, this flag would let the next coSightOnce attack without looking for a player.
    sighted = 0;
    switchAction<&cEm64::coWaitLoop>(this);
    co_return;
}

QorCo cEm64::coSleep(QorTask::QorCoArgs&) {
    // It keeps flying out with its last speeds until it is past the edge.
    int32_t counter = 0;
    for (;;) {
        // The half width is taken off so that the whole body has to be past the edge. counter++
        // compares the old value: 0 to 5 go on and 6 breaks, after six waits.
        if (std::fabs(getPosition().x - camera().x) - kHalfWidth >= kScreenRangeX || counter++ > kMaxFramesOut) break;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    // With collisions and hits off, the hidden eye can be put back and wait at its placement
    // without touching anything.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    setPosition(spawnPos);
    cooldownTimer = cooldownFrames;
    framesSinceTurn = turnLimit;
    leaving = 0;
    // The record lies in a constant table, so the pointer stays valid for the eye's whole life.
    hits().params->lifeRecord = &kVariants[variant].life;
    hits().params->life = kVariants[variant].life.maxLife;
    while (std::fabs(spawnPos.x - camera().x) - kHalfWidth < kScreenRangeX) co_await qorNextFrame();
    // Reached once the placement is out of view, so the eye does not pop up on screen.
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags |= kHitActive;
    visible = 1;
    switchAction<&cEm64::coOnCreate>(this);
    co_return;
}

QorCo cEm64::coOnDestroy(QorTask::QorCoArgs&) {
    dieNow();
    co_return;
}

}  // namespace Em64

// Registers one shell item, matching what readParams fetches for a.
void registerEm64aParamSheet() {
    using namespace Em64;
    EmShared::registerSheet(kVariants[0].sheetTitle,
                            {{kSpeedItem, 1.5f}, {kWarningItem, 10.0f}, {kResumeItem, 30.0f}, {kCooldownItem, 90.0f},
                             {kTurnLimitItem, 40.0f, true}, {kShellItems[0], 2.0f}});
}
void registerEm64bParamSheet() {
    using namespace Em64;
    EmShared::registerSheet(kVariants[1].sheetTitle,
                            {{kSpeedItem, 1.75f}, {kWarningItem, 5.0f}, {kResumeItem, 30.0f}, {kCooldownItem, 60.0f},
                             {kTurnLimitItem, 40.0f, true}, {kShellItems[0], 2.75f}, {kShellItems[1], 3.0f},
                             {kShellItems[2], 48.0f}, {kShellItems[3], 8.0f}, {kShellItems[4], 9.0f}});
}
