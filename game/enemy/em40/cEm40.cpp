/*
 * Runs a toad that lurks, drops or hops at once, as its mode says, and afterwards jumps about
 * without end. onStartAction picks the entry: a dropping toad goes straight to coFallDown, the
 * others wait in coOnCreate until they are on screen, and a lurking one then stays in coWaitLoop
 * until coSightOnce finds a player. All three ways lead to coAtkLoop, which starts one coJumpOnce
 * after another and waits for each landing. Gravity and the kHitDamage bit are switched on and off
 * along this path, so each step relies on the one before it.
 */
#include "game/enemy/em40/cEm40.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEm40Esh.h"

namespace Em40 {

namespace {

constexpr const char* kJumpXItem = "ジャンプ距離Ｘ";
constexpr const char* kJumpYItem = "ジャンプ距離Ｙ";
constexpr const char* kJumpFramesItem = "ジャンプフレーム";
constexpr const char* kJump2XItem = "[ジャンプ2]ジャンプ距離Ｘ";
constexpr const char* kJump2YItem = "[ジャンプ2]ジャンプ距離Ｙ";
constexpr const char* kJump2FramesItem = "[ジャンプ2]ジャンプフレーム";
constexpr const char* kSearchXItem = "サーチ範囲X";
constexpr const char* kSearchYItem = "サーチ範囲Y";
constexpr const char* kWaitItem = "落下後待機時間";
constexpr const char* kIntervalItem = "ジャンプ間隔";
constexpr const char* kShellConstItem = "[シェル][定数]飛ばし範囲X";
constexpr const char* kShellCoeffItem = "[シェル][係数]飛ばし範囲X";
constexpr const char* kShellBounceItem = "[シェル]跳ね上がり距離Y";
constexpr const char* kShellScatterItem = "[シェル]飛び散り時間";
constexpr const char* kShellBurnItem = "[シェル]燃焼時間";

struct Variant {
    const char* sheetTitle;
    const char* osbName;
    uint32_t kindWord;
    HitParam::AttackEntry attack;
    uint32_t appearCue;
    int32_t splashIndex;
};
// Row 0 and row 1 are picked by variant, and the tests for variant 0 or 1 further down rely on
// this order.
const Variant kVariants[2] = {
    {cEm40::kSheetTitleA, "Em_40_a.osb", cEm40::kKindWordA, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 0xfc7a48a0u, 34},
    {cEm40::kSheetTitleB, "Em_40_b.osb", cEm40::kKindWordB, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 0x164a4555u, 35},
};

constexpr HitParam::LifeRecord kLife = {0.1f, 200};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 24.0f, 16.0f}};
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kJumpCue = 0x19ed4276u;
constexpr uint32_t kJumpBank = 0x8003u;
constexpr uint32_t kWallMet = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft;
constexpr uint32_t kSpikeImmune = 0x4;
constexpr uint32_t kSplashPass = 20;
constexpr float kBodyWidth = 24.0f;
constexpr float kBodyHeight = 16.0f;
// Watchers that run on while the toad is frozen.
constexpr uint32_t kGroupWatch = 96;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// The hash is taken over each string exactly as spelt here, so changing a letter gives a different
// label.
struct Labels {
    uint32_t appear = hashName("appear");
    uint32_t stay0 = hashName("stay0");
    uint32_t stay1 = hashName("stay1");
    uint32_t jumpUp = hashName("jump_up");
    uint32_t jumpDown = hashName("jump_dowm");
    uint32_t splash = hashName("splash");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

void playCue(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer se;
    work.playSe(se, cue, bank, 0.0f);
}

}  // namespace

cEm40::cEm40(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex), mode(static_cast<uint32_t>(p0)) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    // Drawn behind the scenery until it drops.
    if (createObjSeq(v.osbName, 13, 0) != nullptr) attachHitParamsToObjSeq(0);
    setHitRecords(kLife, v.attack, kDefence, kIce);
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = kBodyWidth, .height = kBodyHeight,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // Only a hopping toad falls from the start; for the other modes coFallDown turns gravity on.
    if (mode == kHopping) movement().flags |= kMoveGravity;
    else movement().flags &= ~kMoveGravity;
    readParams();
    // Centres the box on the toad, so readParams must have run. The default 352 by 360 gives -176
    // to 176 across and -180 to 180 up and down.
    searchBox[0] = -searchX / 2.0f;
    searchBox[1] = -searchY / 2.0f;
    searchBox[2] = searchX - searchX / 2.0f;
    searchBox[3] = searchY - searchY / 2.0f;
    QorVec3 player;
    cWorkLinks::players().playerPosition(player, 0);
    // Faces the first player at the start; when both have the same x the facing is left as it was.
    if (player.x > position.x) movement().directionFlags &= ~1u;
    else if (player.x < position.x) movement().directionFlags |= 1u;
}

void cEm40::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    jumpX[0] = EmShared::readSheetFloat(title, kJumpXItem);
    jumpY[0] = EmShared::readSheetFloat(title, kJumpYItem);
    jumpFrames[0] = EmShared::readSheetFloat(title, kJumpFramesItem);
    searchX = EmShared::readSheetFloat(title, kSearchXItem);
    searchY = EmShared::readSheetFloat(title, kSearchYItem);
    waitAfterFall = EmShared::readSheetFloat(title, kWaitItem);
    jumpInterval = EmShared::readSheetFloat(title, kIntervalItem);
    // The first variant leaves the second jump and the shell values unread: chooseJumpPattern
    // gives it only pattern 0, and coFallDown calls fireShells for variant 1 alone.
    if (variant == 0) return;
    jumpX[1] = EmShared::readSheetFloat(title, kJump2XItem);
    jumpY[1] = EmShared::readSheetFloat(title, kJump2YItem);
    jumpFrames[1] = EmShared::readSheetFloat(title, kJump2FramesItem);
    // By name, in the order the blobs take them: burn time before scatter time.
    shellValues[0] = EmShared::readSheetFloat(title, kShellConstItem);
    shellValues[1] = EmShared::readSheetFloat(title, kShellCoeffItem);
    shellValues[2] = EmShared::readSheetFloat(title, kShellBounceItem);
    shellValues[3] = EmShared::readSheetFloat(title, kShellBurnItem);
    shellValues[4] = EmShared::readSheetFloat(title, kShellScatterItem);
}

bool cEm40::canTakeDamage(DamageInfo& info) {
    // The second variant ignores map hazards that carry this spike bit; any other damage is left
    // to the base class.
    if (variant == 1 && info.mapHazard != 0 && (info.spikeFlags & kSpikeImmune) != 0) return false;
    return cEmStdWork::canTakeDamage(info);
}

int32_t cEm40::chooseJumpPattern() {
    if (variant == 0) return 0;
    int32_t result;
    // After two equal patterns the other one is forced, so none comes three times running: after
    // 0, 0 the result is 1. The test for -1 keeps an empty history out, since -1 ^ 1 is -2 and no
    // valid index.
    if (olderPattern != -1 && olderPattern == newerPattern) result = newerPattern ^ 1;
    else result = static_cast<int32_t>(randomRange(0, 1));
    olderPattern = newerPattern;
    newerPattern = result;
    return result;
}

void cEm40::fireShells() {
    if (!EmShared::hasSceneLayer(Em40Esh::cEm40Esh::kLayer)) return;
    const QorVec3 at = getPosition() + QorVec3(0.0f, 8.0f, 0.0f);
    // One blob for each side, both starting 8 above the toad's position. No pointer is kept, so
    // the toad has no hold on them afterwards.
    for (float side : {1.0f, -1.0f}) {
        const Em40Esh::cEm40Esh::SPtr blob(new Em40Esh::cEm40Esh(at, shellValues, kVariants[variant].osbName, side));
    }
}

void cEm40::onStartAction() {
    if (mode == kDropping) {
        // Only a dropping toad gets this watcher, which removes it once it has been on screen and
        // left again.
        startCo<&cEm40::coChkOutOfScreen>(this, kGroupWatch);
        switchAction<&cEm40::coFallDown>(this);
    } else {
        switchAction<&cEm40::coOnCreate>(this);
    }
}

QorCo cEm40::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(mode == kLurking ? labels().stay0 : labels().stay1, 0);
    co_await qorCall<&cEm40::coActiveLoop>(this);
    if (mode == kLurking) {
        // Out of reach while it lurks: only attacks that hit everything reach it.
        hits().flags &= static_cast<uint8_t>(~kHitDamage);
        clearOffsetPoint();
        switchAction<&cEm40::coWaitLoop>(this);
    } else {
        switchAction<&cEm40::coAtkLoop>(this);
    }
    co_return;
}

QorCo cEm40::coActiveLoop(QorTask::QorCoArgs&) {
    for (;;) {
        // onScreen latches: once the toad has been seen, this returns at once even if it is off
        // screen again.
        if (isInScreenRange(getPosition()) || onScreen != 0) {
            onScreen = 1;
            co_return;
        }
        co_await qorNextFrame();
    }
}

// Starts both checks afresh each frame. The loop has no exit of its own; coSightOnce ends the wait
// by switching the action.
QorCo cEm40::coWaitLoop(QorTask::QorCoArgs&) {
    for (;;) {
        startCo<&cEm40::coSightOnce>(this, kGroupWatch);
        startCo<&cEm40::coDirCheck>(this, kGroupWatch);
        co_await qorNextFrame();
    }
}

QorCo cEm40::coSightOnce(QorTask::QorCoArgs&) {
    if (sighted == 0) {
        const QorVec3 at = getPosition();
        for (uint32_t player : {0u, 1u}) {
            // An empty slot reports the origin, and counts like any other point.
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, player);
            const float dx = c.x - at.x;
            const float dy = c.y - at.y;
            // Both edges count as inside. With the default box, a player 150 to the right and 100
            // below is seen, one 177 to the right is not.
            if (searchBox[0] <= dx && dx <= searchBox[2] && searchBox[1] <= dy && dy <= searchBox[3]) {
                sighted = 1;
                break;
            }
        }
    }
    if (sighted != 0) switchAction<&cEm40::coFallDown>(this);
    co_return;
}

QorCo cEm40::coDirCheck(QorTask::QorCoArgs&) {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Turns to the first player in the order by life, or to player 0 when the list is empty.
    faceTowardsPlayer(order.count > 0 ? order.player[0] : 0);
    co_return;
}

QorCo cEm40::coFallDown(QorTask::QorCoArgs&) {
    const Variant& v = kVariants[variant];
    // Undoes the lurking state: damage is let in again, the toad moves from render pass 13 to 16
    // and its aim point is reset. For a dropping toad, which never lurked, the damage bit is
    // simply set.
    hits().flags |= kHitDamage;
    if (QorObjSeq* part = getObjSeq(0)) part->setRenderPass(16);
    OffsetPoint& aim = getOffsetPoint(0);
    aim.x = 0.0f;
    aim.y = 0.0f;
    playObjSeq(labels().appear, 0);
    movement().flags |= kMoveGravity;
    if (variant == 1) fireShells();
    playCue(*this, v.appearCue, kCueBank);
    createCommonEffect(labels().splash, getPosition() + QorVec3(0.0f, 16.0f, 0.0f), movement().directionFlags, 0, v.splashIndex,
                       kSplashPass);
    while (!isOnGround()) co_await qorNextFrame();
    playObjSeq(labels().stay1, 0);
    float time = 0.0f;
    for (;;) {
        // Tested before time is added, so a wait of 0 goes on to the jumps in the same frame as
        // the landing.
        if (waitAfterFall <= time) {
            switchAction<&cEm40::coAtkLoop>(this);
            co_return;
        }
        time += getDeltaTime();
        co_await qorNextFrame();
    }
}

QorCo cEm40::coAtkLoop(QorTask::QorCoArgs&) {
    float time = 0.0f;
    for (;;) {
        startCo<&cEm40::coJumpOnce>(this, kGroupAction);
        // Gives the jump a frame to leave the ground; without it the next test could find the toad
        // still standing and take that for the landing.
        co_await qorNextFrame();
        while (!isOnGround()) co_await qorNextFrame();
        for (;;) {
            // time counts only on the ground. With the default interval of 0 the pause is just the
            // one frame in which coDirCheck turns the toad.
            if (jumpInterval <= time) {
                time = 0.0f;
                startCo<&cEm40::coDirCheck>(this, kGroupWatch);
                co_await qorNextFrame();
                break;
            }
            time += getDeltaTime();
            co_await qorNextFrame();
        }
    }
}

QorCo cEm40::coJumpOnce(QorTask::QorCoArgs&) {
    playObjSeq(labels().jumpUp, 0);
    playCue(*this, kJumpCue, kJumpBank);
    // The rise and fall come from the motion track below, so gravity stays off until the landing
    // turns it back on.
    movement().flags &= ~kMoveGravity;
    const int32_t p = chooseJumpPattern();
    // The first pattern of variant a covers 64 in 40 frames, so 1.6 a frame with a half time of
    // 20. A frame count of 0 gives no sideways speed instead of a division by zero.
    const float speed = jumpFrames[p] != 0.0f ? jumpX[p] / jumpFrames[p] : 0.0f;
    const float half = jumpFrames[p] * 0.5f;
    // The track has no end of its own, so a toad that jumps off a ledge keeps moving sideways
    // until it lands. The facing is read at the moment of the call.
    const auto setRun = [this, speed] {
        if (QorObjMotion::Track* run = motion.insertTrack(QorObjMotion::kPositionX)) {
            run->speed = speed * facingSign();
            run->acceleration = 0.0f;
            run->elapsed = 0.0f;
            run->duration = QorObjMotion::kNeverEnds;
        }
    };
    setRun();
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerateEndless, 0, jumpY[p], half);
    float time = 0.0f;
    bool downPlayed = false;
    for (bool first = true;; first = false) {
        // The first pass skips the ground test, because the toad has not yet moved and would count
        // as landed.
        if (!first && isOnGround()) {
            motion.stopPositionMoves();
            movement().flags |= kMoveGravity;
            playObjSeq(labels().stay1, 0);
            co_return;
        }
        if (!downPlayed) {
            // Changes to the falling animation once, at half the jump's frames; after that time is
            // no longer counted.
            if (time >= half) {
                time = 0.0f;
                playObjSeq(labels().jumpDown, 0);
                downPlayed = true;
            } else {
                time += getDeltaTime();
            }
        }
        // Turning alone would not change the running track, so it is set again with the new sign.
        // The toad bounces off the wall at full speed and its height is not affected.
        if ((movement().flags & kWallMet) != 0) {
            toggleFacing();
            setRun();
        }
        co_await qorNextFrame();
    }
}

QorCo cEm40::coChkOutOfScreen(QorTask::QorCoArgs&) {
    // Waits for the toad to come into view first; otherwise one that starts outside the screen
    // would be removed before it was ever seen.
    const float box[4] = {0.0f, 0.0f, kBodyWidth, kBodyHeight};
    while (!isBoxInScreenRange(box)) co_await qorNextFrame();
    for (;;) {
        if (!isBoxInScreenRange(box)) {
            switchAction<&cEm40::coOnDelete>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm40::coOnDelete(QorTask::QorCoArgs&) {
    // Ends without markDefeated or a score, so leaving the screen is kept apart from a defeat.
    requestEnd();
    co_return;
}

}  // namespace Em40

void registerEm40aParamSheet() {
    // Has no second jump and no shell items, in line with the early return in readParams.
    EmShared::registerFloatSheet(Em40::cEm40::kSheetTitleA, {{Em40::kJumpXItem, 64.0f},
                                                             {Em40::kJumpYItem, 72.0f},
                                                             {Em40::kJumpFramesItem, 40.0f},
                                                             {Em40::kSearchXItem, 352.0f},
                                                             {Em40::kSearchYItem, 360.0f},
                                                             {Em40::kWaitItem, 30.0f},
                                                             {Em40::kIntervalItem, 0.0f}});
}

void registerEm40bParamSheet() {
    // The second jump is longer and flatter: 80 across in 30 frames, about 2.7 a frame, against 48
    // in 40, or 1.2, for the first.
    EmShared::registerFloatSheet(Em40::cEm40::kSheetTitleB, {{Em40::kJumpXItem, 48.0f},
                                                             {Em40::kJumpYItem, 76.0f},
                                                             {Em40::kJumpFramesItem, 40.0f},
                                                             {Em40::kJump2XItem, 80.0f},
                                                             {Em40::kJump2YItem, 42.0f},
                                                             {Em40::kJump2FramesItem, 30.0f},
                                                             {Em40::kSearchXItem, 352.0f},
                                                             {Em40::kSearchYItem, 360.0f},
                                                             {Em40::kWaitItem, 15.0f},
                                                             {Em40::kIntervalItem, 0.0f},
                                                             {Em40::kShellConstItem, 30.0f},
                                                             {Em40::kShellCoeffItem, 6.0f},
                                                             {Em40::kShellBounceItem, 16.0f},
                                                             {Em40::kShellScatterItem, 10.0f},
                                                             {Em40::kShellBurnItem, 60.0f}});
}
