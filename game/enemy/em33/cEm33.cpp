/*
 * Runs three variants of a ground plant that watches for players and closes up when one comes into
 * range. cPlant holds the shared part: it sets up the variant, falls to the ground and then calls
 * the virtual startStay, which enters the subclass's own loop of coStay and coAttack. cEm33a just
 * stays shut for a while, whereas cEm33arrange fires pairs of arcing shells before it reopens. The
 * closed flag selects body size and ice sprite together, so it is changed through setClosed.
 * Factories and sheet defaults for each variant stand at the end.
 */
#include "game/enemy/em33/cEm33.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em33 {

namespace {

constexpr const char* kRangeItem = "水平方向索敵範囲";
constexpr const char* kCloseItem = "花びら閉じる持続時間";
constexpr const char* kWaitItem = "待機時間";
constexpr const char* kLandingItem = "シェル水平着弾距離";
constexpr const char* kApexItem = "シェル垂直最高点高度";
constexpr const char* kWarningItem = "シェル射撃予兆時間";
constexpr const char* kIntervalItem = "シェル射撃間隔";
constexpr const char* kStepXItem = "連射水平方向オフセット座標";
constexpr const char* kStepYItem = "連射垂直方向オフセット座標";

// One row per variant, indexed by the clamped variant number. shots counts shell pairs in a
// volley, not single shells; cEm33a uses neither shots nor shellAttack, so its row holds zeros
// there.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    uint32_t shots;
    HitParam::AttackEntry shellAttack;
};
constexpr Variant kVariants[3] = {
    {"Em_33_a.osb", "[EM]33a モコプラント", 66, {1.0f, 150}, 0, {{0.0f, 0.0f, 0.0f}, 0, 0, 0.0f}},
    {"Em_33_b.osb", "[EM]33b イビルプラント", 67, {2.0f, 250}, 3, {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {"Em_33_c.osb", "[EM]33c ダークプラント", 68, {7.0f, 200}, 1, {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}},
};

constexpr HitParam::AttackEntry kBodyAttack = {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr HitParam::LifeRecord kShellLife = {0.0f, 0};
constexpr cHitWork::FreezeBox kOpenIceBoxes[1] = {{0.0f, 8.0f, 62.0f, 16.0f}};
constexpr cHitWork::FreezeBox kClosedIceBoxes[1] = {{0.0f, 16.0f, 32.0f, 32.0f}};
constexpr uint32_t kCollisionLayer = 0x00020000u;
constexpr uint32_t kCloseCue = 0x56ed762eu, kCloseBank = 0x8001u;
constexpr uint32_t kShotCue = 0xc50248dfu, kShotBank = 0x8003u;
constexpr uint32_t kShellCue = 0x8f007a8fu, kShellBank = 0x8001u;
constexpr float kBelow = 80.0f;
constexpr float kAbove = 160.0f;
constexpr float kMuzzleHeight = 40.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const HitParam::DefenceEntry kShellDefence = EmShared::plainDefence();

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t close = hashName("close");
    uint32_t closeStay = hashName("close_stay");
    uint32_t open = hashName("open");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

// Starts from the common solid ice and replaces just the two labels, so that the open and the
// closed plant each show their own frozen and blinking sprites.
cHitWork::FreezeSpriteEntry iceOf(const cHitWork::FreezeBox* boxes, const char* freeze, const char* blink) {
    cHitWork::FreezeSpriteEntry e = EmShared::solidIce(boxes, 1);
    e.freezeLabel = hashName(freeze);
    e.blinkLabel = hashName(blink);
    return e;
}
const cHitWork::FreezeSpriteEntry kOpenIce = iceOf(kOpenIceBoxes, "frozen0", "frozen1");
const cHitWork::FreezeSpriteEntry kClosedIce = iceOf(kClosedIceBoxes, "frozen2", "frozen3");

float sheet(int32_t variant, const char* item) { return EmShared::readSheetFloat(kVariants[variant].sheetTitle, item); }

}  // namespace

// The clamp keeps every later index into kVariants within the table: a variantIndex of 5 becomes 2
// and -1 becomes 0. The base class still receives the number unclamped.
cPlant::cPlant(const QorVec3& position, int32_t variantIndex, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, variantIndex, p1, p2, p3, drawLayer), variant(std::clamp(variantIndex, 0, 2)) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    setHitRecords(v.life, kBodyAttack, kDefence, kOpenIce);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 64.0f, 8.0f);
    offerCentreAsTarget();
    movement().body.skipMask = kCollisionLayer;
    // Comes after setGroundBody because it writes the body's width and height too; the skip mask
    // set above is left alone.
    setClosed(false);
    searchRange = sheet(variant, kRangeItem);
    waitTime = sheet(variant, kWaitItem);
}

// Keeps flag, collision body and ice sprite in agreement: 16 by 40 when closed, 64 by 8 when open.
// It starts no animation, so callers play the matching label themselves. The sprite pointers refer
// to file-scope objects, which outlive the plants.
void cPlant::setClosed(bool isClosed) {
    closed = isClosed;
    movement().body.width = closed ? 16.0f : 64.0f;
    movement().body.height = closed ? 40.0f : 8.0f;
    freezing().sprites = closed ? &kClosedIce : &kOpenIce;
    freezing().spriteCount = 1;
}

// The two resting labels count as done even while they play, so a wait cannot hang on them. This
// also releases an action waiting for close, open or attack when onFreezeEnd has put a resting
// label in its place.
bool cPlant::isAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == labels().stay || label == labels().closeStay || !isObjSeqPlaying(0);
}

// Returns 0 or 1 for the player found, or 2 for nobody, which callers test as below 2. Player 0 is
// tried first and wins when both are in range.
uint32_t cPlant::findPlayerInRange() {
    const float half = searchRange / 2.0f;
    // The rectangle is symmetric in x and never mirrored in y.
    const float rect[4] = {-half, -kBelow, half, kAbove};
    const float x = getPosition().x;
    for (uint32_t player : {0u, 1u}) {
        if (!EmShared::isQualifyingPlayer(player)) continue;
        if (!isPlayerInRelativeRect(rect, movement().directionFlags == 1u, player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        // The rectangle test alone is not enough: the player's centre must also lie within half
        // the range. With a range of 160 and the plant at x 100, a centre at 180 passes and one at
        // 181 does not.
        if (std::fabs(c.x - x) <= half) return player;
    }
    return 2;
}

void cPlant::onStartAction() { switchAction<&cPlant::coOnCreate>(this); }

// Restores the resting pose for the current closed state without switching the action, so a
// running attack is not started over.
void cPlant::onFreezeEnd() { playLabel(closed ? labels().closeStay : labels().stay); }

QorCo cPlant::coOnCreate(QorTask::QorCoArgs&) {
    playLabel(labels().stay);
    // Gravity is added here so that the plant drops to the floor; it does not look for players
    // until it has landed.
    movement().flags |= kMoveGravity;
    while (!isOnGround()) co_await qorNextFrame();
    playLabel(labels().stay);
    setClosed(false);
    // Called from the coroutine and not from the constructor, where a virtual call would not reach
    // the subclass.
    startStay();
    co_return;
}

namespace TypeA {

cEm33a::cEm33a(const QorVec3& position, int32_t variantIndex, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cPlant(position, variantIndex, p1, p2, p3, drawLayer) {
    // Read here and not in cPlant because the closing time is registered on this variant's sheet
    // alone.
    closeDuration = sheet(variant, kCloseItem);
}

void cEm33a::startStay() { switchAction<&cEm33a::coStay>(this); }

QorCo cEm33a::coStay(QorTask::QorCoArgs&) {
    while (findPlayerInRange() >= 2) co_await qorNextFrame();
    switchAction<&cEm33a::coAttack>(this);
    co_return;
}

QorCo cEm33a::coAttack(QorTask::QorCoArgs&) {
    // Whoever was seen, the plain plant turns to player 0.
    faceTowardsPlayer(0);
    SePlayer se;
    playSe(se, kCloseCue, kCloseBank, 0.0f);
    playLabel(labels().close);
    // The body shrinks as soon as closing begins, but goes back to full width only after the
    // opening animation has ended.
    setClosed(true);
    while (!isAnimationDone()) co_await qorNextFrame();
    playLabel(labels().closeStay);
    co_await qorCall<&cEm33a::waitProc>(this, closeDuration);
    playLabel(labels().open);
    while (!isAnimationDone()) co_await qorNextFrame();
    playLabel(labels().stay);
    setClosed(false);
    // The pause before coStay keeps the plant open for waitTime even if a player is still in
    // range.
    co_await qorCall<&cEm33a::waitProc>(this, waitTime);
    switchAction<&cEm33a::coStay>(this);
    co_return;
}

}  // namespace TypeA

namespace TypeBC {

cEm33arrange::cEm33arrange(const QorVec3& position, int32_t variantIndex, int32_t p1, int32_t p2, int32_t p3,
                           uint32_t drawLayer)
    : cPlant(position, variantIndex, p1, p2, p3, drawLayer) {
    // The steps are added once per pair index, so they matter only from the second pair of a
    // volley on.
    shotsPerVolley = kVariants[variant].shots;
    landingDistance = sheet(variant, kLandingItem);
    apexHeight = sheet(variant, kApexItem);
    warningTime = sheet(variant, kWarningItem);
    shotInterval = sheet(variant, kIntervalItem);
    volleyStepX = sheet(variant, kStepXItem);
    volleyStepY = sheet(variant, kStepYItem);
}

void cEm33arrange::startStay() { switchAction<&cEm33arrange::coStay>(this); }

QorCo cEm33arrange::coStay(QorTask::QorCoArgs&) {
    for (;;) {
        const uint32_t seen = findPlayerInRange();
        if (seen < 2) {
            // Kept in a member because coAttack, a separate coroutine, turns towards this player.
            target = seen;
            break;
        }
        co_await qorNextFrame();
    }
    switchAction<&cEm33arrange::coAttack>(this);
    co_return;
}

// Adds the time to cover height h and the time to cover h less the muzzle height, both under the
// plant's gravity, which has to be negative. Zero or upward gravity returns 0, which also avoids a
// division by zero.
float cEm33arrange::flightTime(float h) {
    const float g = getGravity();
    if (g >= 0.0f) return 0.0f;
    // An arc whose top lies less than 40 above its start has no fall of 40 below the top: that
    // root counts as 0 rather than giving no time at all.
    const float rise = std::sqrt(std::max(0.0f, -2.0f * h / g));
    const float fall = std::sqrt(std::max(0.0f, -2.0f * (h - kMuzzleHeight) / g));
    // Rounds to the nearest whole number. With h 48 and a gravity of -0.25, for example, the roots
    // are about 19.6 and 8, and 27.6 becomes 28.
    return std::floor(rise + fall + 0.5f);
}

void cEm33arrange::fireShellPair(uint32_t i) {
    // Off screen nothing is launched, but coAttack still counts the pair, so the volley keeps its
    // length.
    if (!isInScreenRange(getPosition())) return;
    const float index = static_cast<float>(i);
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kVariants[variant].osbName;
    p.renderPass = 16;
    p.moveAnim = labels().shell;
    p.endAnim = labels().shellEnd;
    p.action = 3;
    // Each pair gets its own arc. With variant b's defaults, pairs 0, 1 and 2 use distances 64, 40
    // and 16 and apex heights 48, 56 and 64.
    p.param[0] = landingDistance + index * volleyStepX;
    p.param[1] = flightTime(apexHeight + index * volleyStepY);
    p.lifeTime = cEshStdParam::kForever;
    // The records are passed by address, so they are file-scope constants and not locals.
    p.lifeRecord = &kShellLife;
    p.attackRecord = &kVariants[variant].shellAttack;
    p.defenceRecord = &kShellDefence;
    p.hitEffectCategory = 0;
    p.hitEffectIndex = 2;
    p.deadEffectCategory = 0;
    p.deadEffectIndex = 2;
    p.hitSe = {kShellCue, kShellBank};
    p.deadSe = {kShellCue, kShellBank};
    const QorVec3 at = getPosition();
    const QorVec3 start(at.x, at.y + kMuzzleHeight, at.z);
    // Pair i takes the indices 2i and 2i+1, so pair 0 uses 0 and 1 and pair 2 uses 4 and 5, with
    // no overlap within a volley. The two shells otherwise differ only in the last argument.
    fireStdShell(2 * i, p, start, 0);
    fireStdShell(2 * i + 1, p, start, 1);
}

QorCo cEm33arrange::coAttack(QorTask::QorCoArgs&) {
    faceTowardsPlayer(target);
    SePlayer se;
    playSe(se, kCloseCue, kCloseBank, 0.0f);
    playLabel(labels().close);
    setClosed(true);
    while (!isAnimationDone()) co_await qorNextFrame();
    // counter holds the pairs fired so far, timer the pause since the last one, and fired tells
    // whether the loop is pausing or about to shoot. With three shots it goes through warning,
    // pair and pause three times, then opens. The shot count must be at least 1, as in both
    // shooter rows, because the end is recognised by counter being equal to it.
    uint32_t counter = 0;
    float timer = 0.0f;
    bool fired = false;
    for (;;) {
        if (volleyDone) {
            playLabel(labels().open);
            // Unlike cEm33a, this plant takes its open body as the opening animation starts.
            setClosed(false);
            while (!isAnimationDone()) co_await qorNextFrame();
            playLabel(labels().stay);
            co_await qorCall<&cEm33arrange::waitProc>(this, waitTime);
            // volleyDone is a member and outlives this coroutine; left set, it would make the next
            // attack open at once without firing.
            volleyDone = false;
            switchAction<&cEm33arrange::coStay>(this);
            co_return;
        }
        if (!fired) {
            playLabel(labels().standby);
            co_await qorCall<&cEm33arrange::waitProc>(this, warningTime);
            playSe(se, kShotCue, kShotBank, 0.0f);
            playLabel(labels().attack);
            fireShellPair(counter);
            ++counter;
            while (!isAnimationDone()) co_await qorNextFrame();
            fired = true;
        } else if (counter <= shotsPerVolley) {
            // The pause begins after the attack animation has finished and the warning follows it,
            // so the gap between pairs is longer than shotInterval alone.
            if (timer < shotInterval) {
                timer += getDeltaTime();
                if (isAnimationDone()) playLabel(labels().closeStay);
            } else {
                timer = 0.0f;
                // Checked after the pause, so the plant also waits out one interval after its last
                // pair before it opens.
                if (counter == shotsPerVolley) volleyDone = true;
                else fired = false;
            }
        }
        // Yields once per pass; without it the pause would count up within a single frame.
        co_await qorNextFrame();
    }
}

}  // namespace TypeBC

}  // namespace Em33

namespace {

// Binds class and variant number at compile time, which gives each factory a fixed pairing.
// position is dereferenced, so it must not be null, and the caller receives the new object as a
// raw pointer.
template <class T, int32_t Variant>
cEmWork* createPlant(const QorVec3* position, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t drawLayer) {
    return new T(*position, Variant, static_cast<int32_t>(p1), static_cast<int32_t>(p2), static_cast<int32_t>(p3),
                 drawLayer);
}

// Apex height 48 and warning time 8 are common to both shooters; the other values come from the
// caller.
void registerShooterSheet(int32_t variant, float range, float wait, float landing, float interval, float stepX,
                          float stepY) {
    EmShared::registerFloatSheet(Em33::kVariants[variant].sheetTitle,
                                 {{Em33::kRangeItem, range},
                                  {Em33::kWaitItem, wait},
                                  {Em33::kLandingItem, landing},
                                  {Em33::kApexItem, 48.0f},
                                  {Em33::kWarningItem, 8.0f},
                                  {Em33::kIntervalItem, interval},
                                  {Em33::kStepXItem, stepX},
                                  {Em33::kStepYItem, stepY}});
}

}  // namespace

// The variant takes the place of the placement's option byte, which the plants never read.
cEmWork* createEm33a(const QorVec3* position, uint32_t, uint32_t, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createPlant<Em33::TypeA::cEm33a, Em33::kVariantA>(position, p1, p2, p3, drawLayer);
}
// Variants b and c share one class and differ by their table row and sheet.
cEmWork* createEm33b(const QorVec3* position, uint32_t, uint32_t, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createPlant<Em33::TypeBC::cEm33arrange, Em33::kVariantB>(position, p1, p2, p3, drawLayer);
}
cEmWork* createEm33c(const QorVec3* position, uint32_t, uint32_t, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer) {
    return createPlant<Em33::TypeBC::cEm33arrange, Em33::kVariantC>(position, p1, p2, p3, drawLayer);
}

// Holds the two items cPlant reads for each variant plus the closing time; the shooter items are
// absent because cEm33a does not read them.
void registerEm33aParamSheet() {
    EmShared::registerFloatSheet(Em33::kVariants[Em33::kVariantA].sheetTitle,
                                 {{Em33::kRangeItem, 160.0f}, {Em33::kCloseItem, 15.0f}, {Em33::kWaitItem, 60.0f}});
}
void registerEm33bParamSheet() { registerShooterSheet(Em33::kVariantB, 224.0f, 25.0f, 64.0f, 10.0f, -24.0f, 8.0f); }
// With one pair per volley the index stays 0, so the steps 8 and 4 have no effect unless the shot
// count is raised.
void registerEm33cParamSheet() { registerShooterSheet(Em33::kVariantC, 192.0f, 60.0f, 46.0f, 35.0f, 8.0f, 4.0f); }
