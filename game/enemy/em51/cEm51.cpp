/*
 * Runs a spider that rests as a shell players can stand on, then rises and walks, turning at
 * walls. Control passes from coOnCreate to coStay to coMove, which loops until something outside
 * it switches the action. alerted and target carry the wake-up from the search, damage and guard
 * hooks into these coroutines. The flags rising, shaking and atRest tell the freeze hooks which
 * stage was interrupted, so that they can restore the right pose and position.
 */
#include "game/enemy/em51/cEm51.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em51 {

namespace {

constexpr const char* kRangeItem = "水平方向索敵範囲";
constexpr const char* kBehindItem = "後方向オフセット索敵範囲";
constexpr const char* kVerticalItem = "垂直方向索敵範囲";
constexpr const char* kSpeedItem = "移動速度";
constexpr const char* kWarningItem = "移動始動予兆時間";
constexpr const char* kWallTurnItem = "壁と衝突後固定移動時間";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float speed;
    float warning;
};
// Indexed directly by the variant number. Beyond life and attack, the two differ in walking speed
// and in the wait before the first step.
constexpr Variant kVariants[2] = {
    {"Em_51_a.osb", "[EM]51a シェルスパイダー", 84, {9.0f, 250}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 3.0f, 20.0f},
    {"Em_51_b.osb", "[EM]51b スティールスパイダー", 85, {13.0f, 300}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, 3.6f, 35.0f},
};

constexpr HitParam::DefenceEntry kRestingDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 12, 1.0f, 0.0f);
// coMove hands out the addresses of this table and of kMovingIce, so both must outlive the spider.
constexpr HitParam::DefenceEntry kMovingDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f);
constexpr cHitWork::FreezeBox kRestingIceBoxes[1] = {{0.0f, 12.0f, 32.0f, 24.0f}};
constexpr cHitWork::FreezeBox kMovingIceBoxes[1] = {{0.0f, 16.0f, 48.0f, 32.0f}};
const cHitWork::FreezeSpriteEntry kRestingIce = EmShared::solidIce(kRestingIceBoxes, 1);
const cHitWork::FreezeSpriteEntry kMovingIce = EmShared::solidIceSecondLabels(kMovingIceBoxes, 1);

// What players stand on: the shell while it rests, then the spider's back 7 higher.
constexpr float kRestingBox[4] = {0.0f, 12.0f, 32.0f, 24.0f};
constexpr float kStandingBox[4] = {0.0f, 19.0f, 32.0f, 24.0f};
constexpr uint32_t kSolidBoxFlags = 0x00030000u;
constexpr uint32_t kShakeCue = 0x4038a17cu;
constexpr uint32_t kStandCue = 0x689bba41u;
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kFreezingAttack = 4u;
constexpr uint32_t kWallContact = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft;

struct Labels {
    uint32_t stay0 = hashName("stay0");
    uint32_t shake = hashName("shake");
    uint32_t start = hashName("start");
    uint32_t move = hashName("move");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

// Moves only the drawn part, not the body, and does nothing if the part has no matrix.
void setPartOffset(cWork& work, float y) {
    if (QorMatrix* part = work.getObjSeqParams(0)) part->setTranslation(QorVec3(0.0f, y, 0.0f));
}

}  // namespace

// Everything starts in its resting form: defence, ice and solid box. coMove and finishLift replace
// these later, and the box key is what lets the resting box be removed on its own.
cEm51::cEm51(const QorVec3& position, int32_t variantIndex, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, variantIndex, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kRestingDefence, kRestingIce);
    setGroundBody(QorVec3(0.0f, 12.0f, 0.0f), 36.0f, 30.0f);
    addObjAdjust(kRestingBox, kSolidBoxFlags, kRestingBoxKey);
    readParams();
}

void cEm51::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    const float h = EmShared::readSheetFloat(title, kRangeItem);
    const float k = EmShared::readSheetFloat(title, kBehindItem);
    // The behind offset widens only the rear side. With the registered 24, 0 and 96 the rectangle
    // is {-24, 0, 24, 96}; an offset of 10 would make its left edge -34.
    searchRect[0] = -(k + h);
    searchRect[1] = 0.0f;
    searchRect[2] = h;
    searchRect[3] = EmShared::readSheetFloat(title, kVerticalItem);
    moveSpeed = EmShared::readSheetFloat(title, kSpeedItem);
    warningTime = EmShared::readSheetFloat(title, kWarningItem);
    wallTurnTime = EmShared::readSheetFloat(title, kWallTurnItem);
}

// "move" counts as ended even while it plays, so a wait cannot hang once walking has begun.
bool cEm51::isMoveOrAnimEnded() const { return getObjSeqLabel(0) == labels().move || !isObjSeqPlaying(0); }

// The sign is read from the facing at this moment, so any turn has to come before the call.
void cEm51::setXSpeed() { setSpeed(QorObjMotion::kPositionX, moveSpeed * facingSign(), QorObjMotion::kNeverEnds); }

// Ends the lift by swapping boxes: the body returns to the floor and the higher standing box takes
// over from the raised resting one.
void cEm51::finishLift() {
    setPosition(savedPosition);
    setPartOffset(*this, 0.0f);
    // Added before the resting box is removed, so that players on top are not left without a box
    // in between.
    addObjAdjust(kStandingBox, kSolidBoxFlags, kStandingBoxKey);
    removeObjAdjust(kRestingBoxKey);
    movement().flags |= kMoveGravity;
    rising = false;
}

void cEm51::onStartAction() { switchAction<&cEm51::coOnCreate>(this); }

// Only the first alert chooses a target, by horizontal distance. With the spider at 100, player 0
// at 40 and player 1 at 130, player 1 is chosen; a tie goes to player 0. A zero centre for player
// 1 is taken as absent.
void cEm51::onDamage(DamageInfo& info) {
    if (!alerted) {
        alerted = true;
        if (info.other != nullptr) {
            QorVec3 centre, p0, p1;
            getCenter(centre);
            cWorkLinks::players().playerCenter(p0, 0);
            cWorkLinks::players().playerCenter(p1, 1);
            if (p1 == QorVec3()) target = 0;
            else target = std::fabs(centre.x - p1.x) < std::fabs(centre.x - p0.x) ? 1u : 0u;
        }
    }
    // No solid boxes while in ice: the ice is the block now.
    if ((info.attackKind & kFreezingAttack) != 0) movement().flags &= ~kMoveSolidBoxes;
    cEmStdWork::onDamage(info);
}

// A blocked hit wakes the spider too, but leaves target as it was.
void cEm51::onGuard(DamageInfo& info) {
    alerted = true;
    onGuardSpark(info);
}

void cEm51::onFreezeStart() {
    frozenLabel = getObjSeqLabel(0);
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    frozenTime = player != nullptr ? player->time : 0.0f;
    // Frozen in mid-lift, the body goes back to the floor and the drawn part to its normal place.
    // coMove does not lift while the ice lasts.
    if (rising) {
        setPosition(savedPosition);
        setPartOffset(*this, 0.0f);
    }
}

void cEm51::onFreezeEnd() {
    movement().flags |= kMoveSolidBoxes;
    if (atRest) {
        // The shake is waited for to its end; the looping rest would keep the spider in for ever.
        playObjSeq(shaking ? labels().shake : labels().stay0, 0);
        return;
    }
    // Past the resting stage, the interrupted animation resumes at the moment it was frozen, so
    // coMove's waits carry on from there.
    if (QorObjSeq::QorPlayer* player = playObjSeq(frozenLabel, 0)) player->seek(frozenTime);
}

QorCo cEm51::coOnCreate(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity;
    playObjSeq(labels().stay0, 0);
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    QorVec3 centre;
    getCenter(centre);
    const uint32_t nearest = EmShared::nearestPlayer(centre);
    // An index of 2 or more means no nearest player was found, and player 0 is then faced instead.
    if (nearest < 2) {
        QorVec3 p;
        cWorkLinks::players().playerPosition(p, nearest);
        movement().directionFlags = p.x <= centre.x ? 1u : 0u;
    } else {
        faceTowardsPlayer(0);
    }
    switchAction<&cEm51::coStay>(this);
    co_return;
}

// Waking takes two steps: a player enters the rectangle, then that same player leaves it. A hit or
// a guarded hit cuts either step short. When both players are inside, player 0 becomes the target.
QorCo cEm51::coStay(QorTask::QorCoArgs&) {
    const bool mirror = movement().directionFlags == 1u;
    for (bool searched = false; !searched;) {
        if (alerted) {
            searched = true;
        } else {
            for (uint32_t player : {0u, 1u}) {
                if (!EmShared::isQualifyingPlayer(player) || !isPlayerInRelativeRect(searchRect, mirror, player))
                    continue;
                target = player;
                searched = true;
                break;
            }
        }
        co_await qorNextFrame();
    }
    while (!alerted) {
        if (!isPlayerInRelativeRect(searchRect, mirror, target)) alerted = true;
        co_await qorNextFrame();
    }
    // Lets onFreezeEnd replay the shake if ice interrupts it.
    shaking = true;
    SePlayer se;
    playSe(se, kShakeCue, kCueBank, 0.0f);
    playObjSeq(labels().shake, 0);
    while (!isMoveOrAnimEnded()) co_await qorNextFrame();
    shaking = false;
    switchAction<&cEm51::coMove>(this);
    co_return;
}

// c serves in turn as lift timer, warning timer and wall timer.
QorCo cEm51::coMove(QorTask::QorCoArgs&) {
    float c = 0.0f;
    bool risen = false;
    bool wall = false;
    bool walking = true;
    // Must be stored before rising is set, because onFreezeStart and finishLift return the body to
    // it.
    savedPosition = getPosition();
    rising = true;
    SePlayer se;
    playSe(se, kStandCue, kCueBank, 0.0f);
    playObjSeq(labels().start, 0);
    atRest = false;
    // The lift places the body itself each frame; gravity would pull it straight back onto the
    // floor. It comes back on with the standing box.
    movement().flags &= ~kMoveGravity;
    motion.stopMove(QorObjMotion::kPositionY);
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    hits().params->setDefenceTable(&kMovingDefence, 1);
    freezing().sprites = &kMovingIce;
    freezing().spriteCount = 1;

    while (!isMoveOrAnimEnded()) {
        if (c < kLiftFrames) {
            c += getDeltaTime();
        } else {
            c = 0.0f;
            finishLift();
            risen = true;
        }
        if (!risen && !isFrozen()) {
            // The body rises with its solid box and carries players up, while the drawn part is
            // shifted down by the same amount. At a lift of 3 the body is 3 higher and the picture
            // has not moved.
            const float lift = c * kLiftPerFrame;
            setPosition(savedPosition + QorVec3(0.0f, lift, 0.0f));
            setPartOffset(*this, -lift);
        }
        co_await qorNextFrame();
    }
    // A short "start" must not leave the spider walking lifted on its resting box.
    if (!risen) finishLift();

    // c is not reset first, so time counted since the lift ended is included: with 5 already
    // counted and a warning of 20, 15 remain.
    while (c < warningTime) {
        c += getDeltaTime();
        co_await qorNextFrame();
    }
    c = 0.0f;

    faceTowardsPlayer(target);
    playObjSeq(labels().move, 0);
    setXSpeed();
    for (;;) {
        // In the air, only landing is checked, so a wall touched during a fall does not turn the
        // spider.
        if (!walking) {
            if (isOnGround()) {
                motion.stopPositionMoves();
                movement().flags &= ~kMoveGravity;
                // Needed again because stopPositionMoves has just ended the horizontal movement as
                // well as the fall.
                setXSpeed();
                walking = true;
            }
            co_await qorNextFrame();
            continue;
        }
        if (wall) {
            // After wallTurnTime the speed is set afresh and the timer stops. The spider keeps
            // walking meanwhile, and another wall can still turn it.
            if (c >= wallTurnTime) {
                c = 0.0f;
                setXSpeed();
                wall = false;
                co_await qorNextFrame();
                continue;
            }
            c += getDeltaTime();
        }
        if (!isOnGround()) {
            // The walking speed is kept over the edge, so the spider falls forward in an arc.
            setXSpeed();
            movement().flags |= kMoveGravity;
            walking = false;
        } else if ((movement().flags & kWallContact) != 0) {
            // The flip comes first, since setXSpeed takes its direction from the facing.
            flipMirrorX();
            setXSpeed();
            wall = true;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Em51

namespace {
// Both variants share the ranges and the wall time; only speed and warning come from the variant
// table.
void registerEm51Sheet(const Em51::Variant& v) {
    using namespace Em51;
    EmShared::registerFloatSheet(v.sheetTitle, {{kRangeItem, 24.0f}, {kBehindItem, 0.0f}, {kVerticalItem, 96.0f},
                                                {kSpeedItem, v.speed}, {kWarningItem, v.warning},
                                                {kWallTurnItem, 120.0f}});
}
}  // namespace

void registerEm51aParamSheet() { registerEm51Sheet(Em51::kVariants[0]); }
void registerEm51bParamSheet() { registerEm51Sheet(Em51::kVariants[1]); }
