/*
 * Runs a ground dog in three variants that waits, sprints and leaps. coOnCreate settles it on the
 * floor and waits for the camera, coWaitLoop watches for a player, and coSprintLoop runs while
 * coSightOnce starts coJumpOnce beside it. During a leap coSprintLoop keeps control of the
 * horizontal speed and coJumpOnce of the vertical one. They meet in provoked, which means "start
 * sprinting" while the dog waits and "leaping" while it sprints. Helper coroutines in
 * kGroupOwnerCheck run alongside and are stopped by hand when the dog leaves or dies.
 */
#include "game/enemy/em65/cEm65.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em65/cEm65Tables.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em65 {

namespace {

constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kJumpSpeedItem = "[ジャンプ中]移動速度";
constexpr const char* kJumpCellsItem = "[ジャンプ中]飛躍距離定数セル";
constexpr const char* kApexItem = "ジャンプ最高点セル";
constexpr const char* kTurnLimitItem = "連続転換制限フレーム（達しなかった場合画面外に掃ける）";
constexpr const char* kWaitXItem = "[待機/潜行中]最大索敵距離X";
constexpr const char* kWaitUpItem = "[待機/潜行中]最大索敵距離UP";
constexpr const char* kWaitDownItem = "[待機/潜行中]最大索敵距離DOWN";
constexpr const char* kPassItem = "[待機/潜行中][通り越し]通り越し距離X";
constexpr const char* kSprintXItem = "[疾走中]最大索敵距離X";
constexpr const char* kSprintUpItem = "[疾走中]最大索敵距離UP";
constexpr const char* kSprintDownItem = "[疾走中]最大索敵距離DOWN";
constexpr const char* kEmberItem = "[疾走中]残り火設置間隔フレーム";
constexpr const char* kCooldownItem = "[疾走中]索敵CD";
constexpr const char* kEmberLifeItem = "[シェル]存続時間フレーム";
constexpr const char* kShellSpeedItem = "[シェル]移動速度";
constexpr const char* kShotDelayItem = "[手裏剣]調整時間";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[3] = {
    {"Em_65_a.osb", "[EM]65A オードッグ", 113, {4.0f, 300}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}},
    {"Em_65_b.osb", "[EM]65B ヘルハウンド", 114, {6.0f, 350}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
    {"Em_65_c.osb", "[EM]65C ソニック", 115, {6.0f, 400}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}},
};

constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kAppearCue = 0x7881b979u;
constexpr uint32_t kEmberCue = 0x96ec74cdu;
constexpr uint32_t kLeapCue = 0xbbf4fcc9u;
constexpr uint32_t kLandCue = 0x54818a30u;
constexpr uint32_t kThrowCue = 0xe62753ebu;
constexpr float kCell = 16.0f;
constexpr int32_t kMaxFramesOut = 5;
constexpr uint32_t kFloorBits = cHitWork::kCellAnySolid;
// How far ahead the third dog looks for floor before it lets itself fall: five probes a cell apart.
constexpr int kSonicProbes = 5;

uint32_t mapChipAt(const QorVec3& p) { return EmShared::mapAttributeAt(p.x, p.y); }

QorVec3 camera() {
    QorVec3 c;
    getCameraPosition(c);
    return c;
}

void playCue(cWork& work, uint32_t cue) {
    cWork::SePlayer se;
    work.playSe(se, cue, kCueBank, 0.0f);
}

}  // namespace

// variant is clamped to 0 to 2 because it indexes kVariants and the tables. c is hidden at the end
// and shown when coSprintLoop starts.
cEm65::cEm65(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(std::clamp(variantIndex, 0, 2)), placement(p0),
      spawnPos(position) {
    readParams();
    setupBody();
    if (variant == kVariantC) hide();
}

void cEm65::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    movement().centerOffset = tables().centreOffset[variant];
    moveSpeed = EmShared::readSheetFloat(title, kSpeedItem);
    jumpSpeed = EmShared::readSheetFloat(title, kJumpSpeedItem);
    jumpCells = EmShared::readSheetFloat(title, kJumpCellsItem);
    apexCells = EmShared::readSheetFloat(title, kApexItem);
    turnLimit = EmShared::readSheetInt(title, kTurnLimitItem);
    // These branches follow the sheets: an item read for a variant needs an entry in that
    // variant's register function.
    if (variant == kVariantB) {
        emberInterval = EmShared::readSheetInt(title, kEmberItem);
        shellParams.value[0] = EmShared::readSheetFloat(title, kEmberLifeItem);
    }
    if (variant == kVariantC) {
        shellParams.value[1] = EmShared::readSheetFloat(title, kShellSpeedItem);
        shotDelay = EmShared::readSheetFloat(title, kShotDelayItem);
    } else {
        searchCooldown = EmShared::readSheetFloat(title, kCooldownItem);
    }
    // The order matters: resetFacing tests the mode bits and copies turnLimit, and the passing
    // test below needs the bits too.
    setModeBits();
    resetFacing();
    // A passing c watches a strip one cell deep that starts passDistX away: with 144 from its
    // sheet, waitRect spans 144 to 160. Otherwise the strip starts at the dog itself, 0 to 176 for
    // c.
    if (variant == kVariantC && (placement & kModePassing) != 0) {
        waitRangeX = 16.0f;
        passDistX = EmShared::readSheetFloat(title, kPassItem);
    } else {
        waitRangeX = EmShared::readSheetFloat(title, kWaitXItem);
        passDistX = 0.0f;
    }
    waitUp = EmShared::readSheetFloat(title, kWaitUpItem);
    waitDown = EmShared::readSheetFloat(title, kWaitDownItem);
    sprintRangeX = EmShared::readSheetFloat(title, kSprintXItem);
    sprintUp = EmShared::readSheetFloat(title, kSprintUpItem);
    sprintDown = EmShared::readSheetFloat(title, kSprintDownItem);
    // The order is near edge, bottom, far edge, top. The sheet gives the downward distances as
    // positive numbers, so they are negated here.
    const float wait[4] = {passDistX, -waitDown, waitRangeX + passDistX, waitUp};
    const float sprint[4] = {0.0f, -sprintDown, sprintRangeX, sprintUp};
    std::copy(wait, wait + 4, waitRect);
    std::copy(sprint, sprint + 4, sprintRect);
}

void cEm65::setModeBits() {
    if (variant != kVariantC) return;
    static constexpr int32_t kModes[4] = {0x1100, 0x2100, 0x1200, 0x2200};
    // Turns c's placement numbers into mode bits, for example 2 into 0x1200. The results lie above
    // 3, so a second call leaves them alone, as it does a value that was out of range from the
    // start.
    if (placement >= 0 && placement <= 3) placement = kModes[placement];
}

void cEm65::resetFacing() {
    // Until coSprintLoop clears this, a hit can set the dog off.
    provokable = 1;
    searchCooling = 0;
    searchCooldownTimer = 0.0f;
    if (variant == kVariantC) {
        if ((placement & kModeLeft) != 0) toggleFacing();
    } else if (placement == 3) {
        toggleFacing();
    } else if (placement != 2) {
        faceTowardsPlayer(0);
    }
    // Derived from the facing, so it has to follow the branches above.
    moveDir = QorVec3(facesLeft() ? -1.0f : 1.0f, 0.0f, 0.0f);
    // Counts as a turn long past, so the first screen edge is not taken as too soon after one.
    framesSinceTurn = turnLimit;
    leaving = 0;
}

void cEm65::setupBody() {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, tables().defence, tables().stayFreeze[variant]);
    useStandardBody();
    movement().flags |= kMoveMap | kMoveSolidBoxes | kMoveGravity;
}

void cEm65::useStandardBody() { movement().body = tables().body[variant]; }

void cEm65::hide() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    clearOffsetPoint();
}

void cEm65::show() {
    hits().flags |= kHitActive;
    visible = 1;
    // hide cleared the offset points, so point 0 has to be set up again.
    OffsetPoint& aim = getOffsetPoint(0);
    aim.x = 0.0f;
    aim.y = 0.0f;
}

void cEm65::usePose(const FreezeSpriteEntry& entry) {
    // The address is stored, not a copy: pass an entry that outlives the dog, such as one from
    // tables().
    freezing().sprites = &entry;
    freezing().spriteCount = 1;
    attachHitParamsToObjSeq(0);
}

bool cEm65::isFloorAt(const QorVec3& p) {
    // Either source is enough here, while the embers in coSprintLoop ask the map alone.
    return (getAdjustFlagsAt(p) & kFloorBits) != 0 || (mapChipAt(p) & kFloorBits) != 0;
}

// Derives the arc from the distance to cover and the height to reach. For a's sheet the length is
// 1 * 16 + 80 + 16 = 112, which at speed 3 takes about 37.3 frames, so halfTime is about 18.7. A
// height of 48 then needs a gravity of about -0.276 and a take-off speed of about 5.14, which
// falls to zero at the top. The length holds only while coSprintLoop moves the dog at jumpSpeed.
cEm65::Jump cEm65::computeJump() const {
    const float extra = variant == kVariantA ? sprintRangeX + kCell : 2.0f * sprintRangeX;
    const float length = jumpCells * kCell + extra;
    Jump j;
    j.halfTime = jumpSpeed != 0.0f ? length / jumpSpeed * 0.5f : 0.0f;
    j.height = apexCells * kCell;
    // A leap of no time has no arc: it neither rises nor falls by itself.
    j.gravity = j.halfTime > 0.0f ? -2.0f * j.height / (j.halfTime * j.halfTime) : 0.0f;
    j.vy0 = -j.halfTime * j.gravity;
    return j;
}

bool cEm65::checkTurn() { return EmShared::patrolTurn(*this, moveDir.x, framesSinceTurn, turnLimit, leaving); }

void cEm65::throwShell(uint32_t target) {
    playCue(*this, kThrowCue);
    createEm65Esh(getPosition(), Em65Esh::cEm65Esh::kModeThrown, shellParams, kVariants[variant].osbName, 2, target);
    // Keeps the leap to one shell, as coJumpOnce tests this flag before each throw.
    noShot = 1;
}

void cEm65::onStartAction() { switchAction<&cEm65::coOnCreate>(this); }

void cEm65::onDamage(DamageInfo& info) {
    // A hit taken before coWaitLoop runs is remembered and starts the sprint there. During the
    // sprint provokable is 0, since setting provoked then would look like a leap under way.
    if (provoked == 0 && provokable != 0) provoked = 1;
    cEmStdWork::onDamage(info);
}

void cEm65::onFreezeStart() {
    savedAnim = getObjSeqLabel(0);
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    savedFrame = player != nullptr ? player->time : 0.0f;
    // Leaps and c's sprint run without gravity, so the flag is saved along with the animation and
    // restored either way.
    savedGravity = (movement().flags & kMoveGravity) != 0 ? 1 : 0;
}

void cEm65::onFreezeEnd() {
    if (QorObjSeq::QorPlayer* player = playObjSeq(savedAnim, 0)) player->seek(savedFrame);
    if (savedGravity != 0) movement().flags |= kMoveGravity;
    else movement().flags &= ~kMoveGravity;
}

void cEm65::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm65::coOnDestroy>(this);
}

QorCo cEm65::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(tables().stay, 0);
    movement().flags |= kMoveGravity;
    while (!isOnGround()) co_await qorNextFrame();
    co_await qorCall<&cEm65::coActiveLoop>(this);
    switchAction<&cEm65::coWaitLoop>(this);
    co_return;
}

QorCo cEm65::coActiveLoop(QorTask::QorCoArgs&) {
    while (!EmShared::markSeenOnScreen(getPosition(), seenOnScreen)) co_await qorNextFrame();
    co_return;
}

QorCo cEm65::coWaitLoop(QorTask::QorCoArgs&) {
    for (;;) {
        startCo<&cEm65::coSightOnce>(this, kGroupAction, 0);
        // Such a dog keeps turning to the player while it waits. This concerns a and b alone,
        // because setModeBits has replaced c's 1.
        if (placement == 1) {
            faceTowardsPlayer(0);
            moveDir.x = facesLeft() ? -1.0f : 1.0f;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm65::coSightOnce(QorCoArgscoSightOnce& args) {
    if (args.mode == 0) {
        if (provoked == 0) {
            for (uint32_t player : {0u, 1u}) {
                if (isPlayerInRelativeRect(waitRect, facesLeft(), player)) {
                    provoked = 1;
                    break;
                }
            }
        }
        if (provoked != 0) {
            // Cleared before the sprint begins; left set, it would make coSprintLoop run at
            // jumpSpeed and never look for a player.
            provoked = 0;
            switchAction<&cEm65::coSprintLoop>(this);
            // Started in its own group so that it runs beside the sprint and its leaps.
            startCo<&cEm65::coCheckIsLanding>(this, cEshWork::kGroupOwnerCheck);
        }
        co_return;
    }
    // After a leap a and b hold off the next search. The timer gains one delta per call, and calls
    // come only while provoked is 0, so it counts from the landing. With 30 and a delta of 1,
    // thirty calls return early and the next one searches again.
    if (variant != kVariantC && searchCooling != 0) {
        if (searchCooldownTimer < searchCooldown) {
            searchCooldownTimer += getDeltaTime();
            co_return;
        }
        searchCooldownTimer = 0.0f;
        searchCooling = 0;
    }
    uint32_t target = 0;
    if (provoked == 0) {
        for (uint32_t player : {0u, 1u}) {
            if (isPlayerInRelativeRect(sprintRect, facesLeft(), player)) {
                provoked = 1;
                target = player;
                break;
            }
        }
        if (provoked == 0) co_return;
    }
    // A sighting in the air is dropped: provoked goes back to 0, so the next frame looks again.
    if (isOnGround()) startCo<&cEm65::coJumpOnce>(this, kGroupAction, target);
    else provoked = 0;
    co_return;
}

QorCo cEm65::coSprintLoop(QorTask::QorCoArgs&) {
    uint32_t emberCount = 0;
    provokable = 0;
    if (variant == kVariantC) {
        // c appears without gravity; from the end of its appearance coChk_SonicGravity decides
        // when it may fall.
        movement().flags &= ~kMoveGravity;
        show();
        playObjSeq(tables().appear, 0);
        playCue(*this, kAppearCue);
        while (getObjSeqLabel(0) == tables().appear && isObjSeqPlaying(0)) co_await qorNextFrame();
        startCo<&cEm65::coChk_SonicGravity>(this, cEshWork::kGroupOwnerCheck);
    }
    playObjSeq(tables().dash, 0);
    // The ice has to match the pose on show, so each change of sequence between dash and jump
    // brings its own entry.
    usePose(tables().dashFreeze[variant]);
    for (;;) {
        if (leaving != 0) {
            switchAction<&cEm65::coSleep>(this);
            co_return;
        }
        ++framesSinceTurn;
        if (provoked == 0) startCo<&cEm65::coSightOnce>(this, kGroupAction, 1);
        if (variant == kVariantB) {
            const QorVec3 p = getPosition();
            // Map floor only: a solid box of another work carries no embers.
            if ((mapChipAt(QorVec3(p.x, p.y - 1.0f, p.z)) & kFloorBits) != 0) {
                // The count advances only over floor, so the first ember falls on the first floor
                // frame and, with an interval of 15, the next ones at counts 15 and 30. Gaps and
                // leaps do not use it up.
                const uint32_t n = emberCount++;
                // An interval below one frame lays an ember every frame on floor.
                const uint32_t interval = emberInterval < 1 ? 1u : static_cast<uint32_t>(emberInterval);
                if (n % interval == 0) {
                    playCue(*this, kEmberCue);
                    createEm65Esh(p + QorVec3(0.0f, 0.1f, 0.0f), Em65Esh::cEm65Esh::kModeEmber, shellParams,
                                  kVariants[variant].osbName, 1, 0);
                }
            }
        }
        if (checkTurn()) {
            // Heading and facing flip together, because the search rectangles follow the facing.
            moveDir.x = -moveDir.x;
            toggleFacing();
            framesSinceTurn = 0;
            // A turn in mid-leap cancels a shell not yet thrown; the next leap allows one again.
            noShot = 1;
        }
        // Renewed each frame, so the speed changes as soon as provoked does. Clearing provoked in
        // mid-air would cut the leap short of the length computeJump planned.
        setSpeed(QorObjMotion::kPositionX, moveDir.x * (provoked != 0 ? jumpSpeed : moveSpeed), QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
}

// Keeps the pose of a and b in step with the ground, for instance when they run off a ledge
// without leaping. It never ends by itself, so coSleep and coOnDestroy stop its group.
QorCo cEm65::coCheckIsLanding(QorTask::QorCoArgs&) {
    if (variant == kVariantC) co_return;
    for (;;) {
        // While the dog is frozen the sequence is left alone; onFreezeEnd brings back the saved
        // one.
        if (!isFrozen()) {
            const uint32_t label = getObjSeqLabel(0);
            if (!isOnGround() && label != tables().jump) {
                playObjSeq(tables().jump, 0);
                usePose(tables().jumpFreeze[variant]);
            } else if (isOnGround() && label != tables().dash) {
                playObjSeq(tables().dash, 0);
                usePose(tables().dashFreeze[variant]);
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cEm65::coChk_SonicGravity(QorTask::QorCoArgs&) {
    if (variant != kVariantC) co_return;
    for (;;) {
        // Skipped during a leap, which has gravity off and follows its own arc.
        if (provoked == 0) {
            bool floorAhead = false;
            for (int i = 0; i < kSonicProbes && !floorAhead; ++i) {
                // The probes lie 0, 16, 32, 48 and 64 ahead, one unit below the dog. One hit is
                // enough to keep it level, so it runs straight across a gap while the far side is
                // within reach and falls when all five miss.
                const QorVec3 p = getPosition() + QorVec3(kCell * static_cast<float>(i) * moveDir.x, -1.0f, 0.0f);
                floorAhead = isFloorAt(p);
            }
            if (floorAhead) movement().flags &= ~kMoveGravity;
            else movement().flags |= kMoveGravity;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm65::coJumpOnce(QorCoArgsTarget& args) {
    noShot = 0;
    if (variant == kVariantC) {
        // Taken before the run-up; the leap ends at this height even where there is no floor.
        jumpBaseY = getPosition().y;
        // The time to run one cell before it takes off.
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                 std::max(moveSpeed != 0.0f ? kCell / moveSpeed : 1.0f, 1.0f));
    } else {
        // Starts the pause that coSightOnce counts down once the leap is over.
        searchCooling = 1;
    }
    playObjSeq(tables().jump, 0);
    if (variant == kVariantC) {
        movement().body.width = kCell;
        movement().body.height = kCell;
    }
    playCue(*this, kLeapCue);
    usePose(tables().jumpFreeze[variant]);
    const Jump j = computeJump();
    // The arc brings its own downward acceleration, so ordinary gravity must not be added to it.
    movement().flags &= ~kMoveGravity;
    setSpeedAccel(QorObjMotion::kPositionY, j.vy0, j.gravity, QorObjMotion::kNeverEnds);
    float n = 0.0f;
    bool first = true;
    for (;;) {
        // On the first pass the dog still stands on the floor it leaves, and a ground test would
        // end the leap at once.
        if (!first) {
            bool landed = false;
            if (isOnGround()) {
                motion.stopMove(QorObjMotion::kPositionY);
                playCue(*this, kLandCue);
                // c is left out because coChk_SonicGravity sets its gravity again as soon as
                // provoked is cleared.
                if (variant != kVariantC) movement().flags |= kMoveGravity;
                landed = true;
            } else if (variant == kVariantC && jumpBaseY >= getPosition().y) {
                const QorVec3 p = getPosition();
                // A frame's step can overshoot the starting height, so c is put back exactly on
                // it.
                setPosition(QorVec3(p.x, jumpBaseY, p.z));
                motion.stopMove(QorObjMotion::kPositionY);
                playCue(*this, kLandCue);
                landed = true;
            }
            if (landed) break;
        }
        first = false;
        // n counts passes, not time deltas. For c halfTime is about 23.9, so with a delay of 4 the
        // throw comes at n = 28, shortly after the top of the arc.
        const bool throwNow = n >= shotDelay + j.halfTime;
        n += 1.0f;
        if (throwNow && noShot == 0 && variant == kVariantC) startCo<&cEm65::coAtkOnce>(this, kGroupAction, args.target);
        co_await qorNextFrame();
    }
    playObjSeq(tables().dash, 0);
    // Undoes the 16 by 16 body c uses in the air.
    useStandardBody();
    usePose(tables().dashFreeze[variant]);
    // Ends the leap for the other coroutines: the sprint returns to moveSpeed and searching
    // resumes.
    provoked = 0;
    co_return;
}

QorCo cEm65::coAtkOnce(QorCoArgsTarget& args) {
    throwShell(args.target);
    // Remembers the sequence running at the throw, so the wait ends when it finishes or when
    // landing replaces it.
    const uint32_t label = getObjSeqLabel(0);
    while (getObjSeqLabel(0) == label && isObjSeqPlaying(0)) co_await qorNextFrame();
    if (isOnGround()) playObjSeq(tables().dash, 0);
    co_return;
}

QorCo cEm65::coSleep(QorTask::QorCoArgs&) {
    const float halfWidth = cEm65Tables::kSizes[variant].width / 2.0f;
    int32_t counter = 0;
    for (;;) {
        // Ends when the whole body is past the edge, or after six waits at the latest, as
        // counter++ compares the old value with 5.
        if (std::fabs(getPosition().x - camera().x) - halfWidth >= kScreenRangeX || counter++ > kMaxFramesOut) break;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    hide();
    setPosition(spawnPos);
    resetFacing();
    // The next sprint starts these helpers anew, so old ones left running would double up.
    stopCoroutines(cEshWork::kGroupOwnerCheck);
    hits().params->lifeRecord = &kVariants[variant].life;
    // The dog comes back with full life, whatever damage it had taken.
    hits().params->life = kVariants[variant].life.maxLife;
    while (std::fabs(spawnPos.x - camera().x) - halfWidth < kScreenRangeX) co_await qorNextFrame();
    show();
    switchAction<&cEm65::coOnCreate>(this);
    co_return;
}

QorCo cEm65::coOnDestroy(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // The helpers would otherwise go on changing pose or gravity of a dying dog.
    stopCoroutines(cEshWork::kGroupOwnerCheck);
    dieNow();
    co_return;
}

}  // namespace Em65

// a lays no embers and throws nothing, so its sheet has no shell items.
void registerEm65aParamSheet() {
    using namespace Em65;
    EmShared::registerSheet(kVariants[0].sheetTitle,
                            {{kSpeedItem, 3.0f}, {kJumpSpeedItem, 3.0f}, {kJumpCellsItem, 1.0f}, {kApexItem, 3.0f},
                             {kTurnLimitItem, 15.0f, true}, {kWaitXItem, 160.0f}, {kWaitUpItem, 48.0f},
                             {kWaitDownItem, 64.0f}, {kSprintXItem, 80.0f}, {kSprintUpItem, 64.0f},
                             {kSprintDownItem, 64.0f}, {kCooldownItem, 30.0f}});
}
// Adds the ember interval and the ember's life, which readParams fetches for b alone.
void registerEm65bParamSheet() {
    using namespace Em65;
    EmShared::registerSheet(kVariants[1].sheetTitle,
                            {{kSpeedItem, 3.0f}, {kJumpSpeedItem, 3.25f}, {kJumpCellsItem, 1.25f}, {kApexItem, 3.5f},
                             {kTurnLimitItem, 15.0f, true}, {kWaitXItem, 160.0f}, {kWaitUpItem, 48.0f},
                             {kWaitDownItem, 64.0f}, {kSprintXItem, 48.0f}, {kSprintUpItem, 64.0f},
                             {kSprintDownItem, 64.0f}, {kEmberItem, 15.0f, true}, {kCooldownItem, 30.0f},
                             {kEmberLifeItem, 50.0f}});
}
// Has no search cooldown, since c skips it. It carries both the normal wait range and the passing
// distance, and the placement decides which one is read.
void registerEm65cParamSheet() {
    using namespace Em65;
    EmShared::registerSheet(kVariants[2].sheetTitle,
                            {{kSpeedItem, 4.0f}, {kJumpSpeedItem, 4.0f}, {kJumpCellsItem, 4.8f}, {kApexItem, 4.8f},
                             {kTurnLimitItem, 15.0f, true}, {kWaitXItem, 176.0f}, {kWaitUpItem, 48.0f},
                             {kWaitDownItem, 0.0f}, {kPassItem, 144.0f}, {kSprintXItem, 57.0f},
                             {kSprintUpItem, 64.0f}, {kSprintDownItem, 64.0f}, {kShellSpeedItem, 3.0f},
                             {kShotDelayItem, 4.0f}});
}
