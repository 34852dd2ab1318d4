/*
 * Runs a gravity-free enemy that waits for a player within a horizontal range, throws one bomb (a,
 * b, c) or two (d), and sends ground blasts out to both sides from where a bomb burst. The main
 * action alternates between coStay and an attack coroutine, while a coCheckShell coroutine started
 * by each throw follows that bomb and spawns its waves. The two sides meet in the flags thrown and
 * blastActive: a throw raises the first, the watcher handles both, and the attack and death
 * actions wait on them. The tuning values come from parameter sheets, which the functions at the
 * end register under the same item names that readParams looks up.
 */
#include "game/enemy/em57/cEm57.h"

#include <algorithm>
#include <cmath>

#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/common/GroundSteps.h"
#include "game/enemy/em57/cEm57Tables.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em57 {

namespace {

// These strings are lookup keys shared by readParams and the register functions at the end. An
// item read under a name must also be listed in that variant's sheet, so change both uses
// together.
constexpr const char* kShortRangeItem = "水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kLongRangeItem = "水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kRecoveryItem = "攻撃硬直時間";
constexpr const char* kDistanceItem = "シェル水平方向距離";
constexpr const char* kMinDistanceItem = "シェル水平方向最小距離";
constexpr const char* kMaxDistanceItem = "シェル水平方向最大距離";
constexpr const char* kLandingOffsetItem = "シェル着弾点水平方向オフセット";
constexpr const char* kFlightItem = "シェル着弾時間";
constexpr const char* kHeightItem = "シェル高さ";
constexpr const char* kFirstDistanceItem = "一発目シェル水平方向距離";
constexpr const char* kFirstFlightItem = "一発目シェル着弾時間";
constexpr const char* kFirstHeightItem = "一発目シェル高さ";
constexpr const char* kSecondDistanceItem = "二発目シェル水平方向距離";
constexpr const char* kSecondFlightItem = "二発目シェル着弾時間";
constexpr const char* kSecondHeightItem = "二発目シェル高さ";
constexpr const char* kShotIntervalItem = "射撃間隔時間";
constexpr const char* kWavesItem = "爆風シェル本数";
constexpr const char* kBlastOffsetItem = "爆風シェル発生座標の水平方向オフセット";
constexpr const char* kBlastDelayItem = "シェル着弾後爆風シェル遅れ生成時間";
constexpr const char* kBlastIntervalItem = "爆風シェルの生成間隔時間";
constexpr const char* kBlastSpacingItem = "爆風シェルの間隔距離";

// Fixed data of one variant. Blast shells are handed the address of blastAttack, so the records
// have to stay in static storage.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    HitParam::AttackEntry blastAttack;
};
// Indexed directly by variant and by the literal 0 to 3 in the register functions, so the order
// must stay a, b, c, d.
constexpr Variant kVariants[4] = {
    {"Em_57_a.osb", "[EM]57a 大型爆弾ザコ", 109, {17.0f, 350}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {"Em_57_b.osb", "[EM]57b ムグラボンゾンビ", 110, {17.0f, 400}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {"Em_57_c.osb", "[EM]57c 強化大型爆弾ザコ", 111, {25.0f, 450}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f},
     {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}},
    {"Em_57_d.osb", "[EM]57d ゾルトカザコ", 112, {28.0f, 450}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f},
     {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}},
};

constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kWindUpCue = 0xbcd6cbb8u;
constexpr uint32_t kThrowCue = 0x71c1e600u;
constexpr uint32_t kBloodBlastCue = 0x721f9501u;
constexpr uint32_t kBlastCue = 0x5ad9db3bu;
constexpr float kWindUpCueTime = 20.0f;
// The bomb index is added to this, which gives the two watchers separate numbers: 384 for bomb 0
// and 385 for bomb 1.
constexpr uint32_t kGroupShellWatch = 384;
// The bomb leaves the hand this far ahead and above the feet; the sheet's heights are measured
// from the feet.
constexpr float kHandAhead = 4.0f;
constexpr float kHandHeight = 80.0f;
constexpr float kThrowMarginX = 48.0f;
constexpr HitParam::LifeRecord kBlastLife{0.0f, 0};

}  // namespace

// A variant outside a to d gets no main part and no hit records here, and readParams returns early
// for it as well.
cEm57::cEm57(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const cEm57Tables& t = tables();
    if (variant >= kVariantA && variant <= kVariantD) {
        const Variant& v = kVariants[variant];
        subKind = v.kindWord;
        createMainPart(v.osbName);
        setHitRecords(v.life, v.attack, t.defence, t.freeze);
    }
    // Values 0 and 1 turn the carrier round once from the facing it was constructed with; other
    // values keep that facing.
    if (p0 == 0 || p0 == 1) toggleFacing();
    setGroundBody(QorVec3(0.0f, 32.0f, 0.0f), 64.0f, 80.0f);
    setAimPointAtCentre();
    facesPlayerOnLanding = false;
    readParams();
}

// The links are weak, so a bomb that has already gone yields null and is skipped.
cEm57::~cEm57() {
    // The bombs belong to this carrier alone: left behind idle in the scene, more would pile up
    // with every placement that comes back.
    for (const QorTWeakPointer<Em57Esh::cEm57Esh>& link : bombs) {
        if (Em57Esh::cEm57Esh* b = link.get()) b->requestEnd();
    }
}

// Fills the tuning fields from the variant's sheet. Heights are converted at the end because
// throwBomb launches from the hand: a sheet height of 96 becomes 96 - 80 = 16, and anything below
// 80 becomes 0.
void cEm57::readParams() {
    if (variant < kVariantA || variant > kVariantD) return;
    const char* title = kVariants[variant].sheetTitle;
    // Values 0 and 2 select the short range, 1 and 3 the long one; with any other value
    // searchRange is left untouched.
    if (createWord0 == 0 || createWord0 == 2) searchRange = EmShared::readSheetFloat(title, kShortRangeItem);
    if (createWord0 == 1 || createWord0 == 3) searchRange = EmShared::readSheetFloat(title, kLongRangeItem);
    warningTime = EmShared::readSheetFloat(title, kWarningItem);
    recoveryTime = EmShared::readSheetFloat(title, kRecoveryItem);
    switch (variant) {
    case kVariantC:
        // The two distance fields change meaning with the variant: for c they are the minimum and
        // maximum of a clamped throw, for d the fixed distances of the second and first bomb.
        throwDistance2 = EmShared::readSheetFloat(title, kMinDistanceItem);
        throwDistance = EmShared::readSheetFloat(title, kMaxDistanceItem);
        landingOffset = EmShared::readSheetFloat(title, kLandingOffsetItem);
        [[fallthrough]];
    case kVariantA:
    case kVariantB:
        // Variant c arrives here by falling through with its maximum already in throwDistance, so
        // the single distance item must not be read for it.
        if (variant != kVariantC) throwDistance = EmShared::readSheetFloat(title, kDistanceItem);
        flightTime[0] = EmShared::readSheetFloat(title, kFlightItem);
        flightHeight[0] = EmShared::readSheetFloat(title, kHeightItem);
        bombCount = 1;
        break;
    // The range check at the top leaves only d for this branch. bombCount 2 also switches
    // coCheckShell and coOnDestroy to their two-bomb rules.
    default:
        throwDistance = EmShared::readSheetFloat(title, kFirstDistanceItem);
        flightTime[0] = EmShared::readSheetFloat(title, kFirstFlightItem);
        flightHeight[0] = EmShared::readSheetFloat(title, kFirstHeightItem);
        throwDistance2 = EmShared::readSheetFloat(title, kSecondDistanceItem);
        flightTime[1] = EmShared::readSheetFloat(title, kSecondFlightItem);
        flightHeight[1] = EmShared::readSheetFloat(title, kSecondHeightItem);
        shotInterval = EmShared::readSheetFloat(title, kShotIntervalItem);
        bombCount = 2;
        break;
    }
    blastWaves = EmShared::readSheetInt(title, kWavesItem);
    blastOffset = EmShared::readSheetFloat(title, kBlastOffsetItem);
    blastDelay = EmShared::readSheetFloat(title, kBlastDelayItem);
    blastInterval = EmShared::readSheetFloat(title, kBlastIntervalItem);
    blastSpacing = EmShared::readSheetFloat(title, kBlastSpacingItem);
    // The sheet measures heights from the feet; the throw from the hand.
    for (float& h : flightHeight) h = std::max(0.0f, h - kHandHeight);
}

// The first hit provokes the enemy for good, which lets coStay attack without a range check. Later
// hits leave the target alone and go straight to the base handler.
void cEm57::onDamage(DamageInfo& info) {
    if (provoked == 0) {
        provoked = 1;
        // Without a source object the enemy is still provoked but keeps its current target.
        if (info.other != nullptr) {
            QorVec3 centre, p0, p1;
            getCenter(centre);
            cWorkLinks::players().playerCenter(p1, 1);
            cWorkLinks::players().playerCenter(p0, 0);
            // A centre at the zero vector is taken to mean there is no player 1. Otherwise the
            // horizontally nearer player wins and a tie goes to player 0: with the enemy at 100,
            // player 1 at 150 and player 0 at 60, 50 < 40 fails and player 0 is chosen.
            if (p1 == QorVec3()) targetPlayer = 0;
            else targetPlayer = std::fabs(centre.x - p1.x) < std::fabs(centre.x - p0.x) ? 1u : 0u;
        }
    }
    cEmWork::onDamage(info);
}

// Going back to the stay sequence also releases an attack coroutine that is waiting for its
// animation, since isAnimationDone accepts that label.
void cEm57::onFreezeEnd() { playObjSeq(tables().stay, 0); }

int32_t cEm57::getHitEffectIndex() { return variant == kVariantB ? kHitBlood : kHitSpark; }
int32_t cEm57::getDeathEffectIndex() { return variant == kVariantB ? kDeadBlood : kDeadSpark; }

void cEm57::onStartAction() {
    playObjSeq(tables().stay, 0);
    cEmStdWork::onStartAction();
}

void cEm57::startFirstAction() {
    movement().flags &= ~kMoveGravity;
    switchAction<&cEm57::coStay>(this);
}

// The stay label counts as done even while it plays. An attack sequence replaced by stay would
// otherwise keep its coroutine waiting on an animation that is no longer shown.
bool cEm57::isAnimationDone() const { return getObjSeqLabel(0) == tables().stay || !isObjSeqPlaying(0); }

// Only the horizontal distance counts, with the limit included: at a range of 176 a player exactly
// 176 away is found at whatever height.
bool cEm57::isPlayerInSearchRange(uint32_t player) {
    QorVec3 centre, p;
    getCenter(centre);
    cWorkLinks::players().playerCenter(p, player);
    return std::fabs(centre.x - p.x) <= searchRange;
}

void cEm57::startAttack() {
    if (variant == kVariantD) switchAction<&cEm57::coAttackB>(this);
    else switchAction<&cEm57::coAttackA>(this);
}

QorCo cEm57::coStay(QorTask::QorCoArgs&) {
    // Taken once on entry, to tell a hit received during this stay from an earlier one. A fresh
    // hit keeps the target onDamage picked; on later rounds the life order may replace it.
    const bool provokedBefore = provoked != 0;
    for (;;) {
        cWorkLinks::players().sortPlayersByLife(playerOrder);
        // The life order only matters with more than one player; otherwise the plain scan below
        // finds the target.
        const bool firstQualifies = playerOrder.count > 1 && EmShared::isQualifyingPlayer(playerOrder.player[0]);
        if (provoked != 0) {
            if (provokedBefore && firstQualifies) targetPlayer = playerOrder.player[0];
            startAttack();
            co_return;
        }
        // With two players, the one sorted first by life is preferred when in range, even if the
        // other is in range too.
        if (firstQualifies && isPlayerInSearchRange(playerOrder.player[0])) {
            targetPlayer = playerOrder.player[0];
            startAttack();
            co_return;
        }
        // Fallback when the preferred player is missing or too far away: player 0 is tried before
        // player 1, so 0 wins when both are in range.
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player) || !isPlayerInSearchRange(player)) continue;
            targetPlayer = player;
            startAttack();
            co_return;
        }
        co_await qorNextFrame();
    }
}

// One-bomb attack of a, b and c: warn, throw, recover, then return to coStay only after
// coCheckShell has cleared thrown. Blast waves may still be spreading at that point.
QorCo cEm57::coAttackA(QorTask::QorCoArgs&) {
    const cEm57Tables& t = tables();
    playObjSeq(t.attackStandby, 0);
    const bool windUpCue = variant == kVariantA || variant == kVariantC;
    // The warning is counted here instead of through waitProc because the wind-up cue has to sound
    // partway through: at 20 of the sheets' 40.
    for (float timer = 0.0f; warningTime > timer;) {
        timer += getDeltaTime();
        if (windUpCue && timer == kWindUpCueTime) {
            SePlayer se;
            playSe(se, kWindUpCue, kCueBank, 0.0f);
        }
        co_await qorNextFrame();
    }
    QorVec3 player;
    cWorkLinks::players().playerCenter(player, targetPlayer);
    // Measured once, after the warning. The retries below reuse it even if the player moves while
    // the throw is held back, and throwBomb uses it for variant c only.
    const float targetDistance = std::fabs(getPosition().x - player.x);
    while (!throwBomb(0, targetDistance)) co_await qorNextFrame();
    playObjSeq(t.attack, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(t.attackEnd, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(t.stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoveryTime);
    while (thrown != 0) co_await qorNextFrame();
    switchAction<&cEm57::coStay>(this);
    co_return;
}

// Two-bomb attack of d. The second throw follows shotInterval after the first throw's animation
// ends and does not wait for the first bomb to land.
QorCo cEm57::coAttackB(QorTask::QorCoArgs&) {
    const cEm57Tables& t = tables();
    playObjSeq(t.attackStandby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), warningTime);
    QorVec3 player;
    cWorkLinks::players().playerCenter(player, targetPlayer);
    const float targetDistance = std::fabs(getPosition().x - player.x);
    while (!throwBomb(0, targetDistance)) co_await qorNextFrame();
    playObjSeq(t.attack, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), shotInterval);
    while (!throwBomb(1, targetDistance)) co_await qorNextFrame();
    playObjSeq(t.attack, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(t.attackEnd, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(t.stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoveryTime);
    while (thrown != 0 && !areBombsDown()) co_await qorNextFrame();
    // The wait above can also end through areBombsDown with the flag still raised, so it is
    // lowered here before the next round.
    thrown = 0;
    switchAction<&cEm57::coStay>(this);
    co_return;
}

// One empty link is enough for true; with both bombs present, neither may still be launched.
bool cEm57::areBombsDown() const {
    const Em57Esh::cEm57Esh* b0 = bomb(0);
    const Em57Esh::cEm57Esh* b1 = bomb(1);
    if (b0 == nullptr || b1 == nullptr) return true;
    return !b0->isLaunched() && !b1->isLaunched();
}

// Tries one throw and returns false, with thrown unchanged, when it can't happen yet; the attack
// coroutines call again every frame until it succeeds.
bool cEm57::throwBomb(int32_t index, float targetDistance) {
    // The one-bomb variants wait until their bomb is finished. Variant d has to pass, because its
    // second throw comes while thrown may still be set by the first.
    if (variant != kVariantD && thrown != 0) return false;
    const QorVec3 p = getPosition();
    // A box up to the hands, standing on the position and widened by the margin.
    const float halfHeight = kHandHeight / 2.0f;
    if (!isInScreenRange(QorVec3(p.x, p.y + halfHeight, p.z), kThrowMarginX, halfHeight)) return false;
    // A bomb is kept and thrown again as long as its link is alive. Height and flight time are
    // therefore set only when a new one is made.
    if (bomb(index) == nullptr) {
        QorVec3 centre;
        getCenter(centre);
        createBomb(index, centre);
        setBombFlight(index);
    }
    Em57Esh::cEm57Esh* b = bomb(index);
    // createBomb makes nothing while the shell layer is absent, so this becomes another try on the
    // next frame.
    if (b == nullptr) return false;
    const QorVec3 launchPoint = p + QorVec3(kHandAhead * facingSign(), kHandHeight, 0.0f);
    float distance = 0.0f;
    if (variant == kVariantC) {
        const float v = landingOffset + targetDistance;
        // Clamps the throw between the minimum and maximum, and never below 1. With the sheet's
        // 48, 120 and offset 0, a target 30 away gives 48, one 90 away gives 90 and one 200 away
        // gives 120.
        distance = v > throwDistance ? std::max(throwDistance, 1.0f) : std::max(std::max(throwDistance2, v), 1.0f);
    } else {
        distance = std::max(index == 1 ? throwDistance2 : throwDistance, 1.0f);
    }
    // The cue, the watcher and the flag come only after a successful launch, so a refused one
    // leaves no watcher behind to wait for it.
    if (!b->launch(launchPoint, distance)) return false;
    SePlayer se;
    playSe(se, kThrowCue, kCueBank, 0.0f);
    startCo<&cEm57::coCheckShell>(this, kGroupShellWatch + static_cast<uint32_t>(index), index);
    thrown = 1;
    return true;
}

void cEm57::createBomb(int32_t index, const QorVec3& pos) {
    if (bomb(index) != nullptr || !EmShared::hasSceneLayer(kShellLayer)) return;
    Em57Esh::cEm57Esh::SPtr made(new Em57Esh::cEm57Esh(pos, movement().directionFlags, variant));
    // The bomb must enter the layer before the local strong pointer goes out of scope, since this
    // object keeps just a weak link to it.
    addToSceneLayer(made.get(), kShellLayer, nullptr);
    bombs[index].assign(made.get());
}

void cEm57::setBombFlight(int32_t index) {
    if (Em57Esh::cEm57Esh* b = bomb(index)) {
        b->height = flightHeight[index];
        b->flightTime = flightTime[index];
    }
}

// Follows one thrown bomb in two stages, launch and then burst or end, and afterwards spawns the
// blast waves. It runs beside the main action, and coOnDestroy relies on it to lower the flags
// after the carrier has died.
QorCo cEm57::coCheckShell(QorCoArgscoCheckShell& args) {
    const int32_t index = args.index;
    for (;;) {
        const Em57Esh::cEm57Esh* b = bomb(index);
        if (b == nullptr) {
            // A bomb lost before its launch was seen must release thrown here, or coAttackA would
            // wait for it forever.
            if (bombCount == 1) thrown = 0;
            co_return;
        }
        if (b->isLaunched()) break;
        co_await qorNextFrame();
    }
    bool burst = false;
    for (;;) {
        const Em57Esh::cEm57Esh* b = bomb(index);
        if (b == nullptr) break;
        // Burst is tested before the launch state: a bomb that has burst and is no longer launched
        // must still send its waves. One that ends without bursting sends none.
        if (b->burst != 0) {
            burst = true;
            blastActive = 1;
            break;
        }
        if (!b->isLaunched()) break;
        co_await qorNextFrame();
    }
    if (bombCount == 1) {
        thrown = 0;
    } else {
        // With two bombs, 1 - index is the other one, and thrown stays up while that one is still
        // in flight. Whichever watcher finishes last lowers it.
        const Em57Esh::cEm57Esh* other = bomb(1 - index);
        if (other == nullptr || !other->isLaunched()) thrown = 0;
    }
    if (!burst) co_return;
    // The link is still valid because no frame has passed since the burst was seen. The position
    // is copied so that the waves keep their origin even if the bomb moves or disappears during
    // the delay.
    const QorVec3 origin = bomb(index)->getHoldPosition();
    if (blastDelay != 0.0f) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), blastDelay);
    // Starting with a full timer is what makes the first wave due at once.
    float timer = blastInterval;
    int32_t wave = 0;
    // The first wave goes in the frame the delay ends; after each wave the timer counts the
    // interval up from 0, and the frame that finds it full sends the next one.
    for (;;) {
        // With an interval of 8 and a delta of 1, the eight frames after a wave fill the timer and
        // the ninth sends the next wave.
        if (blastInterval > timer) {
            timer += getDeltaTime();
        } else {
            timer = 0.0f;
            // The count is tested first, so a sheet value of 0 waves spawns nothing. A wave with
            // no floor on either side ends the series early.
            const bool spawned = wave < blastWaves && spawnBlastWave(index, wave, origin);
            if (spawned) ++wave;
            if (!spawned || wave >= blastWaves) break;
        }
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    // Until this falls, coOnDestroy keeps the hidden carrier in the scene, because the waves are
    // spawned from this object.
    blastActive = 0;
    co_return;
}

// Spawns one blast on each side that is still open, at the given wave's distance from the burst.
// Returns false when both sides are closed, which stops the caller's loop.
bool cEm57::spawnBlastWave(int32_t bombIndex, int32_t wave, const QorVec3& origin) {
    const cEm57Tables& t = tables();
    cEshStdParam d;
    cEshStdParam::init(d);
    d.osbName = kVariants[variant].osbName;
    d.renderPass = 16;
    d.moveAnim = t.groundShell;
    d.action = 0;
    d.lifeTime = 20.0f;
    d.lifeRecord = &kBlastLife;
    d.attackRecord = &kVariants[variant].blastAttack;
    d.defenceRecord = &t.groundShellDefence;
    d.hitSe = {0xffffffffu, 0xffffffffu};
    d.deadSe = {0xffffffffu, 0xffffffffu};
    const QorVec3 left(origin.x - blastOffset, origin.y, origin.z);
    const QorVec3 right(origin.x + blastOffset, origin.y, origin.z);
    bool leftOpen = true, rightOpen = true;
    // Every step from the start to this wave is probed again, as no state is kept between waves. A
    // gap at step 2 therefore also blocks waves 3 and later on that side, so blasts don't jump
    // over holes.
    for (int32_t j = 0; j <= wave; ++j) {
        const float step = static_cast<float>(j) * blastSpacing;
        leftOpen = leftOpen && hasFloorAhead(*this, left, -step);
        rightOpen = rightOpen && hasFloorAhead(*this, right, step);
    }
    if (!leftOpen && !rightOpen) return false;
    const float step = static_cast<float>(wave) * blastSpacing;
    // Each wave takes an even key for the left and the next odd one for the right. With 10 waves,
    // bomb 0 uses 0 to 19, and wave 3 of bomb 1 gets (3 + 10) * 2 = 26 and 27.
    const uint32_t key = static_cast<uint32_t>((wave + bombIndex * blastWaves) * 2);
    // With offset 8 and spacing 24, wave 2 appears 8 + 48 = 56 to either side of the burst.
    if (leftOpen) fireStdShell(key, d, QorVec3(left.x - step, left.y, left.z), 1);
    if (rightOpen) fireStdShell(key + 1, d, QorVec3(right.x + step, right.y, right.z), 0);
    // The test is on the carrier, not on the blast: waves spreading from an off-screen carrier
    // make no sound.
    if (isOnScreen()) {
        SePlayer se;
        playSe(se, variant == kVariantB ? kBloodBlastCue : kBlastCue, kCueBank, 0.0f);
    }
    return true;
}

void cEm57::spawnDebris() {
    const cEm57Tables& t = tables();
    // Iterates by reference because the piece set stores the label's address, which then points
    // into the table and not at a loop copy. Each label gets its own burst.
    for (const uint32_t& label : t.debris) {
        EffBrokenPiece::PieceSet set;
        set.osbName = kVariants[variant].osbName;
        set.labels = &label;
        set.labelCount = 1;
        set.blink = 1;
        EmShared::burstFromCentre(*this, set, EmShared::fallingBurst(1, 40.0f, 64.0f, 80.0f, 2.0f, 4.0f),
                                  QorVec3(0.7f, 1.0f, 0.0f), kShellLayer);
    }
}

// Dying while frozen clears diesNormally, which makes coOnDestroy skip both the debris and the
// death animation.
void cEm57::onDead() {
    if (isFrozen()) diesNormally = 0;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm57::coOnDestroy>(this);
}

QorCo cEm57::coOnDestroy(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    if (diesNormally != 0) {
        // Variants a and c break into pieces at once; b and d play their death sequence first,
        // which delays the defeat, score and item below.
        if (variant == kVariantA || variant == kVariantC) {
            spawnDebris();
        } else {
            playObjSeq(tables().dead, 0);
            while (!isAnimationDone()) co_await qorNextFrame();
        }
    }
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    // The carrier is only hidden at this point. It has to outlive its bombs in flight and their
    // waves, as coCheckShell still runs on it.
    visible = 0;
    for (;;) {
        if (thrown == 0) break;
        const Em57Esh::cEm57Esh* b0 = bomb(0);
        const Em57Esh::cEm57Esh* b1 = bomb(1);
        const bool noneLaunched = (b0 == nullptr || !b0->isLaunched()) && (b1 == nullptr || !b1->isLaunched());
        // For d this is a second way out, in case thrown is still raised although neither bomb is
        // in flight.
        if (bombCount == 2 && noneLaunched) break;
        co_await qorNextFrame();
    }
    while (blastActive != 0) co_await qorNextFrame();
    // Bombs remain in the scene between throws, so the idle ones have to be ended along with the
    // carrier.
    for (const QorTWeakPointer<Em57Esh::cEm57Esh>& link : bombs) {
        if (Em57Esh::cEm57Esh* b = link.get()) b->requestEnd();
    }
    requestEnd();
    co_return;
}

}  // namespace Em57

namespace {

using Item = EmShared::SheetItem;

// Variants a and b share this sheet layout and differ in three values. The wave count is passed as
// a float like the other items, but it carries the extra flag and readParams fetches it as an
// integer.
void registerPlainSheet(const char* title, float recovery, float distance, float waves) {
    EmShared::registerSheet(title, {{Em57::kShortRangeItem, 176.0f}, {Em57::kLongRangeItem, 368.0f},
                                    {Em57::kWarningItem, 40.0f}, {Em57::kRecoveryItem, recovery},
                                    {Em57::kDistanceItem, distance}, {Em57::kFlightItem, 24.0f},
                                    {Em57::kHeightItem, 96.0f}, Item{Em57::kWavesItem, waves, true},
                                    {Em57::kBlastOffsetItem, 8.0f}, {Em57::kBlastDelayItem, 8.0f},
                                    {Em57::kBlastIntervalItem, 8.0f}, {Em57::kBlastSpacingItem, 24.0f}});
}

}  // namespace

// Five waves reach 8 + 4 * 24 = 104 from the burst; the ten of b below reach 8 + 9 * 24 = 224.
void registerEm57aParamSheet() { registerPlainSheet(Em57::kVariants[0].sheetTitle, 200.0f, 110.0f, 5.0f); }
void registerEm57bParamSheet() { registerPlainSheet(Em57::kVariants[1].sheetTitle, 150.0f, 100.0f, 10.0f); }
// Lists a minimum, a maximum and a landing offset in place of the single distance, matching the
// items readParams asks for in its c branch.
void registerEm57cParamSheet() {
    EmShared::registerSheet(Em57::kVariants[2].sheetTitle,
                            {{Em57::kShortRangeItem, 176.0f}, {Em57::kLongRangeItem, 368.0f},
                             {Em57::kWarningItem, 40.0f}, {Em57::kRecoveryItem, 120.0f},
                             {Em57::kMinDistanceItem, 48.0f}, {Em57::kMaxDistanceItem, 120.0f},
                             {Em57::kLandingOffsetItem, 0.0f}, {Em57::kFlightItem, 24.0f},
                             {Em57::kHeightItem, 96.0f}, Item{Em57::kWavesItem, 8.0f, true},
                             {Em57::kBlastOffsetItem, 8.0f}, {Em57::kBlastDelayItem, 8.0f},
                             {Em57::kBlastIntervalItem, 6.0f}, {Em57::kBlastSpacingItem, 24.0f}});
}
// Holds separate distance, flight time and height items for each bomb. The first is thrown 128
// ahead and the second only 32, so the pair covers both far and near ground.
void registerEm57dParamSheet() {
    EmShared::registerSheet(Em57::kVariants[3].sheetTitle,
                            {{Em57::kShortRangeItem, 176.0f}, {Em57::kLongRangeItem, 368.0f},
                             {Em57::kWarningItem, 40.0f}, {Em57::kRecoveryItem, 150.0f},
                             {Em57::kFirstDistanceItem, 128.0f}, {Em57::kFirstFlightItem, 24.0f},
                             {Em57::kFirstHeightItem, 96.0f}, {Em57::kSecondDistanceItem, 32.0f},
                             {Em57::kSecondFlightItem, 22.0f}, {Em57::kSecondHeightItem, 96.0f},
                             {Em57::kShotIntervalItem, 10.0f}, Item{Em57::kWavesItem, 10.0f, true},
                             {Em57::kBlastOffsetItem, 8.0f}, {Em57::kBlastDelayItem, 8.0f},
                             {Em57::kBlastIntervalItem, 6.0f}, {Em57::kBlastSpacingItem, 24.0f}});
}
