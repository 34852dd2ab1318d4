/*
 * Drives a charging enemy that appears when a player enters its band, dashes, slides, backs off
 * and then hides or charges again. The usual round is coAppear, coMove, coSliding, then coBack for
 * a or coBackstepB for b, then coHiding, which leads to coMove if it saw a player and to coStay if
 * not. searchPlayers picks the target that the later actions turn to, and hidden tells coStay
 * whether the enemy must show itself before it moves. A thaw in mid-air breaks the round and goes
 * through coFall to coHiding. The register functions at the end hold the default values that
 * readParams loads.
 */
#include "game/enemy/em44/cEm44.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em44 {

namespace {

// Keys of the parameter sheets, shared by the register functions and readParams; a value is found
// by its exact name, so both sides must use the constant.
constexpr const char* kAppearNearItem = "水平方向最小索敵範囲(登場)";
constexpr const char* kAppearFarItem = "水平方向最大索敵範囲(登場)";
constexpr const char* kAppearUpItem = "垂直方向索敵範囲(登場)";
constexpr const char* kSearchItem = "水平方向索敵範囲(通常)";
constexpr const char* kSearchUpItem = "垂直方向索敵範囲(通常)";
constexpr const char* kHiddenUpItem = "垂直方向索敵範囲(雲隠れ後)";
constexpr const char* kStandItem = "登場後待機時間";
constexpr const char* kDashSpeedItem = "疾走移動速度";
constexpr const char* kDashTimeItem = "疾走最長持続時間";
constexpr const char* kSlideTriggerItem = "スライディング移行距離";
constexpr const char* kSlideWindUpItem = "スライディング予兆時間";
constexpr const char* kSlideTimeItem = "スライディング持続時間";
constexpr const char* kSlideDistanceItem = "スライディング移動距離";
constexpr const char* kGlideItem = "スライディング滑行時間";
constexpr const char* kSlideStiffItem = "スライディング完了後硬直時間";
constexpr const char* kRetreatTimeItem = "後退移動時間";
constexpr const char* kRetreatSpeedItem = "後退移動速度";
constexpr const char* kRetreatStiffItem = "後退移動終了後硬直時間";
constexpr const char* kBackDistanceItem = "バックステップ移動距離";
constexpr const char* kBackHeightItem = "バックステップ高度";
constexpr const char* kBackTimeItem = "バックステップ移動時間";
constexpr const char* kBackStiffItem = "バックステップ硬直時間";
constexpr const char* kLookItem = "雲隠れ中索敵時間";
constexpr const char* kFailItem = "行動失敗待機時間";
constexpr const char* kLandItem = "落下後待機時間";
constexpr const char* kShellSpeedItem = "シェル速度";

struct Cue {
    uint32_t label;
    uint32_t bank;
};
// standWidth is the width of the standing ice alone; the movement body is 20 wide for both
// variants while they stand. The slide fields replace ice and body together in useSlidingBody.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float standWidth;
    cHitWork::FreezeBox slideIce;
    float slideAnchorX;
    float slideWidth;
    Cue appear;
    float appearDelay;
    Cue vanish;
    float vanishDelay;
    Cue slide;
    Cue glide;
};
// Marks a sound that a variant does not have. coSliding tests for it on the glide cue alone, so
// the other cues need a real label.
constexpr uint32_t kNone = 0xffffffffu;
const Variant kVariants[2] = {
    {"Em_44_a.osb", "[EM]44a アイスチャージャー", 93, {5.0f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 32.0f,
     {16.0f, 8.0f, 64.0f, 16.0f}, -0.125f, 64.0f, {0xdab30764u, 0x8001u}, 14.0f, {0xcbce8d25u, 0x8001u}, 0.0f,
     {0x842d135bu, 0x8001u}, {0x58b9293du, 0x8001u}},
    {"Em_44_b.osb", "[EM]44b アサシン", 94, {6.0f, 350}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}, 26.0f,
     {8.0f, 8.0f, 64.0f, 16.0f}, -0.33333334f, 24.0f, {0xf4838d3eu, 0x8003u}, 0.0f, {0x38b7f352u, 0x8001u}, 3.0f,
     {0x9dfd1010u, 0x8001u}, {kNone, kNone}},
};
constexpr uint32_t kBackstepCue = 0x4910ad8bu;
constexpr uint32_t kBackstepBank = 0x8001u;
// Reaches equally far to both sides, so the search from coHiding gives the same result whichever
// way the enemy faces.
constexpr float kHidingReach = 432.0f;
// Height above the floor within which a backstep is set down on it and a fall counts as landed.
constexpr float kLandingSnap = 14.0f;
// Kept free between the end of a shortened backstep and the ledge behind.
constexpr float kBackstepMargin = 8.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const HitParam::DefenceEntry kShotDefence = EmShared::plainDefence();
constexpr HitParam::LifeRecord kShotLife{0.0f, 0};
constexpr HitParam::AttackEntry kShotAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};

// The boxes sit beside the entries because each entry is built from the address of its box array.
// A copy of the table would still hold entries made from the original's arrays, so it is used in
// place through ice().
struct IceTables {
    cHitWork::FreezeBox standBoxes[2][1];
    cHitWork::FreezeBox slideBoxes[2][1];
    cHitWork::FreezeSpriteEntry stand[2];
    cHitWork::FreezeSpriteEntry slide[2];
    IceTables() {
        for (int v = 0; v < 2; ++v) {
            standBoxes[v][0] = {0.0f, 20.0f, kVariants[v].standWidth, 40.0f};
            slideBoxes[v][0] = kVariants[v].slideIce;
            stand[v] = EmShared::solidIce(standBoxes[v], 1);
            slide[v] = EmShared::solidIceSecondLabels(slideBoxes[v], 1);
        }
    }
};
// One table for all enemies, built on first use. freezing().sprites points into it, which is why
// it is static and handed out by reference.
const IceTables& ice() {
    static const IceTables tables;
    return tables;
}

struct Labels {
    uint32_t appear = hashName("appear");
    uint32_t exit = hashName("exit");
    uint32_t stay0 = hashName("stay0");
    uint32_t stay1 = hashName("stay1");
    uint32_t dash = hashName("dash");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t back = hashName("back");
    uint32_t backEnd = hashName("back_end");
    uint32_t fall = hashName("fall");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

// Rectangles are relative to the enemy and written as if it faced right: positive x lies ahead,
// and searchPlayers has them mirrored when it faces left.
void setRect(float (&rect)[4], float left, float bottom, float right, float top) {
    rect[0] = left;
    rect[1] = bottom;
    rect[2] = right;
    rect[3] = top;
}

}  // namespace

cEm44::cEm44(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, kDefence, ice().stand[variant]);
    if (p0 == 0 || p0 == 2) toggleFacing();
    readParams();
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 20.0f, 28.0f);
    movement().body.skipMask = 0;
    // Gravity stays off until coOnCreate turns it on for the drop to the floor.
    movement().flags &= ~kMoveGravity;
}

void cEm44::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    auto item = [title](const char* name) { return EmShared::readSheetFloat(title, name); };
    const float near = item(kAppearNearItem), far = item(kAppearFarItem), up = item(kAppearUpItem);
    const int32_t option = createWord0;
    // Any other placement byte gives an empty rectangle: such an enemy stays hidden, as others
    // do for bytes they do not know.
    if (option == 0 || option == 3) setRect(appearRect, near, 0.0f, far, up);
    // Placements 0 and 3 watch a band ahead, 1 and 2 the same band behind. With near 120, far 144
    // and height 64, the band behind runs from -144 to -120 and from 0 up to 64, so a player
    // closer than 120 does not set it off.
    if (option == 1 || option == 2) setRect(appearRect, -far, 0.0f, -near, up);
    const float searchUp = item(kSearchUpItem);
    setRect(searchRect, 0.0f, 0.0f, item(kSearchItem), searchUp);
    setRect(hidingRect, -kHidingReach, 0.0f, kHidingReach, searchUp);
    (void)item(kHiddenUpItem);
    standAfterAppear = item(kStandItem);
    dashSpeed = item(kDashSpeedItem);
    dashTime = item(kDashTimeItem);
    slideTrigger = item(kSlideTriggerItem);
    slideWindUp = item(kSlideWindUpItem);
    slideTime = item(kSlideTimeItem);
    slideDistance = item(kSlideDistanceItem);
    glideTime = item(kGlideItem);
    slideStiffness = item(kSlideStiffItem);
    // Each variant reads just the retreat values its own sheet registers: a walks back, b jumps
    // back and fires. A new item must be added to the same branch and the same register function.
    if (variant == kVariantA) {
        retreatTime = item(kRetreatTimeItem);
        retreatSpeed = item(kRetreatSpeedItem);
        retreatStiffness = item(kRetreatStiffItem);
    } else {
        backstepDistance = item(kBackDistanceItem);
        backstepHeight = item(kBackHeightItem);
        backstepTime = item(kBackTimeItem);
        backstepStiffness = item(kBackStiffItem);
        shellSpeed = item(kShellSpeedItem);
    }
    lookAroundTime = item(kLookItem);
    failWait = item(kFailItem);
    landWait = item(kLandItem);
}

// Returns 0 for nobody, 1 for the player first by life (tried when the order holds two or more)
// and 2 for one found by index. target changes on a hit only, so after a miss the actions go on
// with the earlier one. coAppear alone tells 1 from 2.
int32_t cEm44::searchPlayers(const float rect[4]) {
    const bool mirror = (movement().directionFlags & 1u) != 0;
    auto qualifies = [&](uint32_t player) { return EmShared::isQualifyingPlayer(player) && isPlayerInRelativeRect(rect, mirror, player); };
    cWorkLinks::players().sortPlayersByLife(order);
    if (order.count >= 2 && qualifies(order.player[0])) {
        target = order.player[0];
        return 1;
    }
    for (uint32_t player : {0u, 1u}) {
        if (!qualifies(player)) continue;
        target = player;
        return 2;
    }
    return 0;
}

bool cEm44::isLedgeAhead() { return isMapFreeAtSide(facingSign(), -1.0f); }
bool cEm44::isLedgeBehind() { return isMapFreeAtSide(-facingSign(), -1.0f); }
// The wall flags name fixed sides of the world, so the facing bit decides which of them is ahead;
// when it is set the enemy faces left.
bool cEm44::isWallAhead() const { return (movement().flags & ((movement().directionFlags & 1u) != 0 ? kMoveWallLeft : kMoveWallRight)) != 0; }
bool cEm44::isWallBehind() const { return (movement().flags & ((movement().directionFlags & 1u) != 0 ? kMoveWallRight : kMoveWallLeft)) != 0; }

// Swaps the ice and the movement body as one, so that both fit the pose. The standing size of 20
// by 28 repeats what the constructor gives setGroundBody; change them together. Whoever switches
// to the sliding body must also see that it is switched back.
void cEm44::useSlidingBody(bool sliding) {
    const Variant& v = kVariants[variant];
    freezing().sprites = sliding ? &ice().slide[variant] : &ice().stand[variant];
    movement().body.anchorX = sliding ? v.slideAnchorX : 0.0f;
    movement().body.width = sliding ? v.slideWidth : 20.0f;
    movement().body.height = sliding ? 16.0f : 28.0f;
}

// The listed labels count as settled even while they play, so a wait ends as soon as one of them
// is current. Others, such as appear, exit and back_end, settle when their sequence stops.
bool cEm44::isMotionSettled() const {
    const uint32_t l = getObjSeqLabel(0);
    const Labels& t = labels();
    return l == t.stay0 || l == t.stay1 || l == t.dash || l == t.attack || l == t.back || !isObjSeqPlaying(0);
}

void cEm44::onStartAction() { switchAction<&cEm44::coOnCreate>(this); }

// Remembers label and time of the current motion, so that onFreezeEnd can take it up at the same
// point.
void cEm44::onFreezeStart() {
    savedLabel = getObjSeqLabel(0);
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    savedTime = player != nullptr ? player->time : 0.0f;
}

void cEm44::onFreezeEnd() {
    // On the ground the interrupted action stays in force and just its animation is restored. In
    // the air the action is dropped for coFall, since a dash or backstep cannot go on from there.
    if (isOnGround()) {
        if (QorObjSeq::QorPlayer* player = playObjSeq(savedLabel, 0)) player->seek(savedTime);
        return;
    }
    movement().flags |= kMoveGravity;
    switchAction<&cEm44::coFall>(this);
}

void cEm44::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm44::coOnDestroy>(this);
}

void cEm44::fireShell() {
    if (variant != kVariantB) return;
    const cEshStdParam param = EmShared::makeStraightShot(kVariants[kVariantB].osbName, labels().shell, labels().shellEnd,
                                                          shellSpeed, &kShotLife, &kShotAttack, &kShotDefence, 1);
    // The shot starts 12 ahead of the enemy and 20 above its position, and flies the way it faces
    // at that moment.
    fireStdShell(0, param, getPosition() + QorVec3(12.0f * facingSign(), 20.0f, 0.0f), movement().directionFlags);
}

QorCo cEm44::coOnCreate(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity;
    while (!isOnGround()) co_await qorNextFrame();
    // Taken after the drop, so home is the landing spot and not the height it was placed at.
    // coHiding puts the enemy back here.
    returnPosition = getPosition();
    switchAction<&cEm44::coAppear>(this);
    co_return;
}

// A shared step that coAppear and coStay await, not an action of its own: it returns to its caller
// once the motion has settled. The aim point set here is taken away again by coHiding. The delay
// lines the sound up with the motion, 14 for a and none for b.
QorCo cEm44::coShowItself(QorTask::QorCoArgs&) {
    hidden = false;
    playObjSeq(labels().appear, 0);
    setAimPointAtCentre();
    const Variant& v = kVariants[variant];
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), v.appearDelay);
    SePlayer se;
    playSe(se, v.appear.label, v.appear.bank, 0.0f);
    while (!isMotionSettled()) co_await qorNextFrame();
    playObjSeq(labels().stay0, 0);
    co_return;
}

QorCo cEm44::coAppear(QorTask::QorCoArgs&) {
    for (;;) {
        const int32_t found = searchPlayers(appearRect);
        if (found != 0) {
            faceTowardsPlayer(target);
            // A target found by index rather than by life shows itself a frame later.
            if (found == 2) co_await qorNextFrame();
            break;
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&cEm44::coShowItself>(this);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), standAfterAppear);
    switchAction<&cEm44::coMove>(this);
    co_return;
}

QorCo cEm44::coStay(QorTask::QorCoArgs&) {
    for (;;) {
        // At a ledge the wait ends in the first pass, whether or not a player is found. One on the
        // faced side becomes the target, the lower index first; with none there the earlier target
        // is kept.
        if (isLedgeAhead()) {
            QorVec3 c;
            getCenter(c);
            const bool left = (movement().directionFlags & 1u) != 0;
            for (uint32_t player : {0u, 1u}) {
                if (!EmShared::isQualifyingPlayer(player)) continue;
                QorVec3 p;
                cWorkLinks::players().playerCenter(p, player);
                if (left ? p.x < c.x : p.x >= c.x) {
                    faceTowardsPlayer(player);
                    target = player;
                    break;
                }
            }
            break;
        }
        const int32_t found = searchPlayers(searchRect);
        if (found != 0) {
            faceTowardsPlayer(target);
            break;
        }
        co_await qorNextFrame();
    }
    // Set when the enemy comes here from coHiding; after a failed dash it is still in view and
    // moves off without appearing again.
    if (hidden) {
        co_await qorCall<&cEm44::coShowItself>(this);
        hidden = false;
    }
    switchAction<&cEm44::coMove>(this);
    co_return;
}

QorCo cEm44::coMove(QorTask::QorCoArgs&) {
    faceTowardsPlayer(target);
    playObjSeq(labels().stay1, 0);
    QorVec3 goal;
    // The goal is read once, so the dash heads for where the target stood at the start and does
    // not follow it.
    cWorkLinks::players().playerCenter(goal, target);
    playObjSeq(labels().dash, 0);
    setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime);
    float timer = 0.0f;
    bool airborne = false;
    bool slide = false;
    for (;;) {
        co_await qorNextFrame();
        if (airborne) {
            if (!isOnGround()) continue;
            airborne = false;
            playObjSeq(labels().dash, 0);
            // The timer stands still in the air, so the dash goes on for what was left: leaving
            // the ground at 50 of 180 gives another 130 after landing.
            setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime - timer);
            continue;
        }
        if (timer >= dashTime) break;
        timer += getDeltaTime();
        if (!isOnGround()) {
            playObjSeq(labels().fall, 0);
            airborne = true;
            continue;
        }
        // A wall turns the dash round for the remaining time and does not end it.
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) {
            flipMirrorX();
            setSpeed(QorObjMotion::kPositionX, dashSpeed * facingSign(), dashTime - timer);
            continue;
        }
        if (isLedgeAhead()) {
            motion.stopPositionMoves();
            break;
        }
        const float x = getPosition().x;
        // Distance to the goal along the facing. Facing right at x 210 with the goal at 300 it is
        // 90, within a trigger of 96, so the slide starts. Once the goal is passed or lies behind
        // after a turn at a wall, the value is negative and starts the slide too.
        const float still = (movement().directionFlags & 1u) != 0 ? x - goal.x : goal.x - x;
        if (still <= slideTrigger) {
            motion.stopPositionMoves();
            slide = true;
            break;
        }
    }
    if (slide) {
        switchAction<&cEm44::coSliding>(this);
        co_return;
    }
    // Reached when the time ran out or a ledge stopped the dash.
    faceTowardsPlayer(target);
    playObjSeq(labels().stay0, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), failWait);
    // Tested after the turn towards the target, so it concerns the new facing: an enemy that has
    // turned its back on the ledge goes to coStay and not to coHiding.
    if (isLedgeAhead()) switchAction<&cEm44::coHiding>(this);
    else switchAction<&cEm44::coStay>(this);
    co_return;
}

QorCo cEm44::coSliding(QorTask::QorCoArgs&) {
    playObjSeq(labels().standby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), slideWindUp);
    // The low body comes after the wind-up, so the enemy keeps its standing body and ice until it
    // really slides.
    useSlidingBody(true);
    const Variant& v = kVariants[variant];
    SePlayer se;
    playSe(se, v.slide.label, v.slide.bank, 0.0f);
    playObjSeq(labels().attack, 0);
    const bool left = (movement().directionFlags & 1u) != 0;
    const float ledge = left ? findLedgeLeftX() : findLedgeRightX();
    const float d = std::fabs(ledge - getPosition().x);
    // Near a ledge the slide is cut to the distance left, but not below half. For a, with 96 for
    // both values, a ledge 60 away gives 60 and one 30 away gives 48; the loop below then stops
    // the move at the edge.
    const float length = d >= slideTrigger ? slideDistance : std::fmax(d, slideDistance / 2.0f);
    motion.startMove(QorObjMotion::kPositionX, 2, 0, length * facingSign(), slideTime);
    bool glided = false;
    for (float timer = 0.0f; timer < slideTime;) {
        co_await qorNextFrame();
        timer += getDeltaTime();
        // Stops the movement but not the loop, so the slide pose lasts its full time even against
        // a wall. hasSpeed keeps the stop from being repeated each frame.
        if (hasSpeed(QorObjMotion::kPositionX) && (isLedgeAhead() || isWallAhead()))
            motion.stopMove(QorObjMotion::kPositionX);
        // Switches once to the closing motion for the last part of the slide: with 24 and 12 it
        // starts at 12. A glide time as long as the slide or longer leaves this part out.
        if (!glided && glideTime < slideTime && slideTime - timer <= glideTime) {
            glided = true;
            if (v.glide.label != kNone) playSe(se, v.glide.label, v.glide.bank, 0.0f);
            playObjSeq(labels().attackEnd, 0);
        }
    }
    useSlidingBody(false);
    faceTowardsPlayer(target);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), slideStiffness);
    // Turned once more because the target may have moved during the stiffness, and both retreats
    // go backwards from the facing chosen here.
    faceTowardsPlayer(target);
    playObjSeq(labels().stay1, 0);
    if (variant == kVariantA) switchAction<&cEm44::coBack>(this);
    else switchAction<&cEm44::coBackstepB>(this);
    co_return;
}

QorCo cEm44::coBack(QorTask::QorCoArgs&) {
    playObjSeq(labels().back, 0);
    // The minus sign moves it backwards while it keeps facing the target.
    setSpeed(QorObjMotion::kPositionX, -retreatSpeed * facingSign(), retreatTime);
    for (float timer = 0.0f; timer < retreatTime;) {
        co_await qorNextFrame();
        timer += getDeltaTime();
        // A ledge or wall behind ends the movement, while the action still runs out its full time.
        if (hasSpeed(QorObjMotion::kPositionX) && (isLedgeBehind() || isWallBehind()))
            motion.stopMove(QorObjMotion::kPositionX);
    }
    motion.stopPositionMoves();
    playObjSeq(labels().backEnd, 0);
    while (!isMotionSettled()) co_await qorNextFrame();
    playObjSeq(labels().stay0, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), retreatStiffness);
    faceTowardsPlayer(target);
    switchAction<&cEm44::coHiding>(this);
    co_return;
}

QorCo cEm44::coBackstepB(QorTask::QorCoArgs&) {
    playObjSeq(labels().back, 0);
    SePlayer se;
    playSe(se, kBackstepCue, kBackstepBank, 0.0f);
    // Fired before the jump starts, so the shot leaves from the spot where the slide ended.
    fireShell();
    QorVec3 c;
    getCenter(c);
    const bool left = (movement().directionFlags & 1u) != 0;
    // Room is measured towards its back: to the right ledge when it faces left, to the left ledge
    // when it faces right.
    const float room = left ? std::fabs(findLedgeRightX() - c.x) : std::fabs(c.x - findLedgeLeftX());
    // With 128 wanted and 100 free, it jumps 92 and lands 8 short of the ledge.
    const float length = room >= backstepDistance ? backstepDistance : room - kBackstepMargin;
    if (length != 0.0f) motion.startMove(QorObjMotion::kPositionX, 2, 0, -length * facingSign(), backstepTime);
    if (backstepHeight != 0.0f) {
        const float g = getGravity();
        // Take-off speed whose peak is just backstepHeight: were g -0.25 and the height 32, the
        // root of 16 gives 4. g must be negative, or the root has no real value.
        setSpeedAccel(QorObjMotion::kPositionY, std::sqrt(-2.0f * g * backstepHeight), g, backstepTime);
    }
    for (float timer = 0.0f; timer < backstepTime;) {
        co_await qorNextFrame();
        timer += getDeltaTime();
        // Ground contact is tested once the sideways move is over. Tested earlier, the first
        // frames, when it may still touch the ground, would end the step at once.
        if (hasSpeed(QorObjMotion::kPositionX)) {
            if (isWallBehind()) motion.stopMove(QorObjMotion::kPositionX);
        } else if (isOnGround()) {
            break;
        }
    }
    if (!isOnGround()) {
        const float floor = findFloorY();
        // -1 means that no floor was found below, so the enemy has to fall.
        if (floor == -1.0f) {
            switchAction<&cEm44::coFall>(this);
            co_return;
        }
        // Time ran out just above the floor, so it is set down: with the floor at 100, a height of
        // 110 becomes 100, while 114 is left as it is.
        if (getPosition().y - floor < kLandingSnap) {
            QorVec3 p = getPosition();
            p.y = floor;
            setPosition(p);
        }
    }
    playObjSeq(labels().backEnd, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), backstepStiffness);
    playObjSeq(labels().stay0, 0);
    faceTowardsPlayer(target);
    switchAction<&cEm44::coHiding>(this);
    co_return;
}

QorCo cEm44::coHiding(QorTask::QorCoArgs&) {
    // Decided before anything moves: on the ground with a ledge ahead it skips the look around,
    // vanishes and returns to its landing spot.
    const bool goHome = isOnGround() && isLedgeAhead();
    if (!goHome) {
        bool found = false;
        for (float timer = 0.0f; timer < lookAroundTime;) {
            timer += getDeltaTime();
            // The first hit is kept and ends the searching, but not the wait, so the next dash
            // starts after the full look-around time.
            if (!found) found = searchPlayers(hidingRect) != 0;
            co_await qorNextFrame();
        }
        if (found) {
            switchAction<&cEm44::coMove>(this);
            co_return;
        }
    }
    hidden = true;
    playObjSeq(labels().exit, 0);
    const Variant& v = kVariants[variant];
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), v.vanishDelay);
    SePlayer se;
    playSe(se, v.vanish.label, v.vanish.bank, 0.0f);
    while (!isMotionSettled()) co_await qorNextFrame();
    // Takes away the aim point that coShowItself set, now that the exit motion is over.
    clearOffsetPoint();
    if (goHome) {
        // The move home comes after the exit motion, so the jump in position does not show in the
        // middle of it.
        setPosition(returnPosition);
        flipMirrorX();
    }
    switchAction<&cEm44::coStay>(this);
    co_return;
}

QorCo cEm44::coFall(QorTask::QorCoArgs&) {
    const float floor = findFloorY();
    // A thaw can bring it here out of a slide, so the standing body and ice are restored first;
    // coSliding no longer gets to do it.
    useSlidingBody(false);
    playObjSeq(labels().fall, 0);
    motion.stopPositionMoves();
    for (;;) {
        // The floor was looked up once on entry. With -1 the fall ends on ground contact alone;
        // otherwise being within 14 of the floor is enough.
        if (isOnGround() || (floor != -1.0f && getPosition().y - floor <= kLandingSnap)) break;
        co_await qorNextFrame();
    }
    playObjSeq(labels().stay0, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), landWait);
    switchAction<&cEm44::coHiding>(this);
    co_return;
}

QorCo cEm44::coOnDestroy(QorTask::QorCoArgs&) {
    dieNow();
    co_return;
}

}  // namespace Em44

void registerEm44aParamSheet() {
    using namespace Em44;
    // The list matches the items readParams reads for a, with the walking retreat and no backstep
    // or shell values. A slide of 96 from a trigger distance of 96 ends about where the target
    // stood.
    EmShared::registerFloatSheet(
        kVariants[0].sheetTitle,
        {{kAppearNearItem, 120.0f}, {kAppearFarItem, 144.0f}, {kAppearUpItem, 64.0f}, {kSearchItem, 144.0f},
         {kSearchUpItem, 64.0f}, {kHiddenUpItem, 64.0f}, {kStandItem, 20.0f}, {kDashSpeedItem, 3.75f},
         {kDashTimeItem, 180.0f}, {kSlideTriggerItem, 96.0f}, {kSlideWindUpItem, 20.0f}, {kSlideTimeItem, 24.0f},
         {kSlideDistanceItem, 96.0f}, {kGlideItem, 12.0f}, {kSlideStiffItem, 15.0f}, {kRetreatTimeItem, 60.0f},
         {kRetreatSpeedItem, 2.0f}, {kRetreatStiffItem, 20.0f}, {kLookItem, 40.0f}, {kFailItem, 180.0f},
         {kLandItem, 5.0f}});
}
void registerEm44bParamSheet() {
    using namespace Em44;
    // Backstep and shell values take the place of the retreat ones. The slide of 206 from the same
    // trigger of 96 carries b about 110 past its goal.
    EmShared::registerFloatSheet(
        kVariants[1].sheetTitle,
        {{kAppearNearItem, 144.0f}, {kAppearFarItem, 160.0f}, {kAppearUpItem, 64.0f}, {kSearchItem, 160.0f},
         {kSearchUpItem, 64.0f}, {kHiddenUpItem, 64.0f}, {kStandItem, 20.0f}, {kDashSpeedItem, 5.0f},
         {kDashTimeItem, 180.0f}, {kSlideTriggerItem, 96.0f}, {kSlideWindUpItem, 20.0f}, {kSlideTimeItem, 48.0f},
         {kSlideDistanceItem, 206.0f}, {kGlideItem, 12.0f}, {kSlideStiffItem, 15.0f}, {kBackDistanceItem, 128.0f},
         {kBackHeightItem, 32.0f}, {kBackTimeItem, 32.0f}, {kBackStiffItem, 20.0f}, {kLookItem, 30.0f},
         {kFailItem, 180.0f}, {kLandItem, 5.0f}, {kShellSpeedItem, 3.5f}});
}
