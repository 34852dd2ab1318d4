/*
 * Runs a gunner that waits underground, comes up when a player enters its search rectangle, fires
 * and dives again. coStay hands over to coAttackA for one shot or coAttackB for a burst, and both
 * use coSurface and coDiveIn around the firing. One beam object, made with the gunner, is launched
 * again for each shot; shotOut blocks a new launch until the attack has seen the beam at rest.
 * Beside the attack, coCheckShellHit follows each launched shot to place the hit spark. The
 * surfaced flag, the ice and the stay animation have to change together.
 */
#include "game/enemy/em49/cEm49.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em49 {

namespace {

constexpr const char* kShortItem = "水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kLongItem = "水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kUpItem = "上方向索敵範囲";
constexpr const char* kDownItem = "下方向索敵範囲";
constexpr const char* kWindUpItem = "攻撃予兆時間";
constexpr const char* kRecoverItem = "攻撃硬直時間";
constexpr const char* kUndergroundItem = "攻撃後地中待機時間";
constexpr const char* kIntervalItem = "射撃間隔";
constexpr const char* kMinShotsItem = "最小連射回数";
constexpr const char* kCellsItem = "シェルセル数";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {"Em_49_a.osb", "[EM]49a ヒドゥンガンナー", 88, {5.0f, 250}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}},
    {"Em_49_b.osb", "[EM]49b バニシュガンナー", 89, {6.0f, 350}, {{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}},
};

// The ice box lies below the origin while the gunner is underground and above it once it is up;
// useIce picks between the two.
constexpr cHitWork::FreezeBox kDownIce[1] = {{0.0f, -8.0f, 16.0f, 16.0f}};
constexpr cHitWork::FreezeBox kUpIce[1] = {{0.0f, 8.0f, 16.0f, 16.0f}};
constexpr uint32_t kCollisionLayer = 2;
constexpr uint32_t kDiveCue = 0x44abf70au;
constexpr uint32_t kDiveBank = 0x8003u;
constexpr uint32_t kShotCue = 0x4f076b91u;
constexpr uint32_t kShotBank = 0x8001u;
constexpr int32_t kShellLayer = 14;
constexpr uint32_t kFlashPart = 1;
constexpr uint32_t kSparkPart = 2;
constexpr float kCell = 16.0f;
constexpr float kTopOfA = 32.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();

// The order matters: useIce takes index 0 for underground and index 1 for surfaced.
const cHitWork::FreezeSpriteEntry kIce[2] = {EmShared::solidIce(kDownIce, 1), EmShared::solidIceSecondLabels(kUpIce, 1)};

struct Labels {
    uint32_t stay0 = hashName("stay0");
    uint32_t stay1 = hashName("stay1");
    uint32_t diveOut = hashName("dive_out");
    uint32_t diveIn = hashName("dive_in");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackL = hashName("attack_L");
    uint32_t attackR = hashName("attack_R");
    uint32_t shotFire = hashName("shot_fire");
    uint32_t shotHit = hashName("shot_hit");
    uint32_t shotPos = hashName("shotpos");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cEm49::cEm49(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    createObjSeq(v.osbName, 16, kFlashPart);
    createObjSeq(v.osbName, 16, kSparkPart);
    setHitRecords(v.life, v.attack, kDefence, kIce[0]);
    // No ice until the first action has chosen the right one.
    freezing().sprites = nullptr;
    freezing().spriteCount = 0;
    Em49Esh::cEm49Esh::SPtr made(new Em49Esh::cEm49Esh(position, movement().directionFlags, variant));
    if (EmShared::hasSceneLayer(kShellLayer)) addToSceneLayer(made.get(), kShellLayer, nullptr);
    beamLink.assign(made.get());
    if (p0 == 0 || p0 == 2) toggleFacing();
    // Has to come after beamLink is assigned, because readParams also hands the beam its cell
    // count.
    readParams();
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 16.0f, 16.0f);
    offerCentreAsTarget();
    movement().body.skipMask = kCollisionLayer;
    // With map, solid boxes and gravity all off, the body stays where it is put; coOnCreate sets
    // it on the floor itself.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
}

cEm49::~cEm49() {
    // The idle beam belongs to this gunner alone: left behind, one more would pile up with every
    // placement that comes back.
    if (Em49Esh::cEm49Esh* left = beam()) left->requestEnd();
}

// The creation option picks the range: 0, 1 and 4 short, 2, 3 and 5 long, any other a right edge
// of 0.
void cEm49::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    const int32_t option = createWord0;
    float right = 0.0f;
    if (option == 0 || option == 1 || option == 4) right = EmShared::readSheetFloat(title, kShortItem);
    if (option == 2 || option == 3 || option == 5) right = EmShared::readSheetFloat(title, kLongItem);
    searchRect[0] = 0.0f;
    searchRect[2] = right;
    // The search of a covers a fixed band from its own height up to kTopOfA. Its sheet has no up,
    // down, interval or shot count items, so they are read for b alone.
    if (variant == kVariantA) {
        searchRect[1] = 0.0f;
        searchRect[3] = kTopOfA;
    } else {
        searchRect[1] = -EmShared::readSheetFloat(title, kDownItem);
        searchRect[3] = EmShared::readSheetFloat(title, kUpItem);
        shotInterval = EmShared::readSheetFloat(title, kIntervalItem);
        minShots = EmShared::readSheetInt(title, kMinShotsItem);
    }
    windUpTime = EmShared::readSheetFloat(title, kWindUpItem);
    recoverTime = EmShared::readSheetFloat(title, kRecoverItem);
    undergroundTime = EmShared::readSheetFloat(title, kUndergroundItem);
    const auto cells = static_cast<uint32_t>(EmShared::readSheetInt(title, kCellsItem));
    // 28 cells of 16 make a length of 448. The beam gets the count and coCheckShellHit tests
    // against the length, so both come from the same sheet value.
    beamLength = static_cast<float>(cells) * kCell;
    if (Em49Esh::cEm49Esh* shell = beam()) shell->cellCount = static_cast<float>(cells);
}

bool cEm49::isPlayerInSearchRect(uint32_t player) {
    return isPlayerInRelativeRect(searchRect, (movement().directionFlags & 1u) != 0, player);
}

void cEm49::useIce(bool up) {
    freezing().sprites = &kIce[up ? 1 : 0];
    freezing().spriteCount = 1;
}

// Either stay label counts as settled, since onFreezeEnd may replace a dive animation with one of
// them and the waits in coSurface and coDiveIn must still finish.
bool cEm49::isMotionSettled() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == labels().stay0 || label == labels().stay1 || !isObjSeqPlaying(0);
}

void cEm49::onStartAction() { switchAction<&cEm49::coOnCreate>(this); }

void cEm49::onFreezeEnd() { playObjSeq(surfaced ? labels().stay1 : labels().stay0, 0); }

// A hit wakes a even with no player in its rectangle: coStay reads wasHit as a sighting. For b a
// hit changes nothing in the search.
void cEm49::onDamage(DamageInfo& info) {
    if (variant == kVariantA) wasHit = true;
    cEmStdWork::onDamage(info);
}

void cEm49::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm49::coOnDestroy>(this);
}

// Launches the beam if it is free, still exists and the muzzle is on screen. On false nothing has
// changed: shots counts launches, not tries.
bool cEm49::fireShot() {
    if (shotOut) return false;
    QorVec3 node;
    getObjSeqNodePosition(node, labels().shotPos, 0);
    // The node is given unmirrored, so x is multiplied by the facing sign for the world position:
    // 20 becomes -20 when the sign is -1. The flash part below takes the node as it is.
    const QorVec3 offset(node.x * facingSign(), node.y, node.z);
    const QorVec3 muzzle = getPosition() + offset;
    Em49Esh::cEm49Esh* shell = beam();
    if (!isInScreenRange(muzzle) || shell == nullptr) return false;
    if (QorMatrix* flash = getObjSeqParams(kFlashPart)) flash->setTranslation(node);
    shell->launch(getPosition(), offset, (movement().directionFlags & 1u) != 0);
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    shotOut = true;
    ++shots;
    startCo<&cEm49::coCheckShellHit>(this, kGroupPost);
    return true;
}

QorCo cEm49::coOnCreate(QorTask::QorCoArgs&) {
    const float floor = findFloorY();
    // -1 is the answer for no floor found. The gunner then keeps its placed height and shows the
    // surfaced pose and ice, where otherwise it is set on the floor in the underground pose.
    if (floor == -1.0f) {
        playObjSeq(labels().stay1, 0);
        useIce(true);
    } else {
        playObjSeq(labels().stay0, 0);
        useIce(false);
        QorVec3 p = getPosition();
        p.y = floor;
        setPosition(p);
    }
    if (createWord0 == 4 || createWord0 == 5) faceNearestPlayer();
    switchAction<&cEm49::coStay>(this);
    co_return;
}

QorCo cEm49::coStay(QorTask::QorCoArgs&) {
    for (;;) {
        // Starting from wasHit lets a hit end the wait without a player in range; otherwise either
        // of the two players will do.
        bool seen = wasHit;
        for (uint32_t player : {0u, 1u}) seen = seen || (EmShared::isQualifyingPlayer(player) && isPlayerInSearchRect(player));
        if (seen) break;
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    if (variant == kVariantA) switchAction<&cEm49::coAttackA>(this);
    else switchAction<&cEm49::coAttackB>(this);
    co_return;
}

QorCo cEm49::coSurface(QorTask::QorCoArgs&) {
    // Set before the animation starts, so a freeze that ends on the way up returns to the surfaced
    // stay. The shot count starts over here for each attack.
    surfaced = true;
    shots = 0;
    useIce(true);
    SePlayer se;
    playSe(se, kDiveCue, kDiveBank, 0.0f);
    playObjSeq(labels().diveOut, 0);
    while (!isMotionSettled()) co_await qorNextFrame();
    playObjSeq(labels().standby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), windUpTime);
    co_return;
}

QorCo cEm49::coDiveIn(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay1, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoverTime);
    playObjSeq(labels().diveIn, 0);
    while (!isMotionSettled()) co_await qorNextFrame();
    // Cleared after the dive has ended, the reverse of coSurface: a freeze during the dive still
    // returns to the surfaced stay, which counts as settled, and the dive then completes here.
    surfaced = false;
    playObjSeq(labels().stay0, 0);
    useIce(false);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), undergroundTime);
    co_return;
}

QorCo cEm49::coAttackA(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm49::coSurface>(this);
    playObjSeq(labels().attack, 0);
    playObjSeq(labels().shotFire, kFlashPart);
    // A refused shot skips the wait, and the gunner dives after its recovery without having fired.
    if (fireShot()) {
        for (;;) {
            // The beam starts its shot when its own turn in the frame comes.
            co_await qorNextFrame();
            Em49Esh::cEm49Esh* shell = beam();
            if (shell == nullptr) break;
            if (!shell->isActive()) {
                shotOut = false;
                break;
            }
        }
    }
    co_await qorCall<&cEm49::coDiveIn>(this);
    // Cleared after the dive and the wait below ground, so hits taken during the attack do not set
    // off another one.
    wasHit = false;
    switchAction<&cEm49::coStay>(this);
    co_return;
}

QorCo cEm49::coAttackB(QorTask::QorCoArgs&) {
    co_await qorCall<&cEm49::coSurface>(this);
    // A full timer makes the first try come at once.
    float timer = shotInterval;
    bool leftGun = true;
    for (;;) {
        if (timer >= shotInterval) {
            timer = 0.0f;
            // Leaving the rectangle does not end the burst until minShots launches have been made;
            // refused tries do not count towards it.
            if (!isPlayerInSearchRect(0) && shots >= minShots) break;
            playObjSeq(leftGun ? labels().attackL : labels().attackR, 0);
            leftGun = !leftGun;
            playObjSeq(labels().shotFire, kFlashPart);
            // A try while the last shot is still out is refused, though the gun animation plays
            // and the side changes. With an interval of 1 and a delta of 1 a try comes every
            // second frame, so the beam's flight sets the real pace.
            fireShot();
        } else {
            timer += getDeltaTime();
            Em49Esh::cEm49Esh* shell = beam();
            if (shell == nullptr) break;
            if (!shell->isActive()) shotOut = false;
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&cEm49::coDiveIn>(this);
    switchAction<&cEm49::coStay>(this);
    co_return;
}

// Runs beside the attack in two stages: it first waits for the beam to become active, since launch
// does not make it so at once, then watches for a hit point until the beam rests.
QorCo cEm49::coCheckShellHit(QorTask::QorCoArgs&) {
    for (;;) {
        Em49Esh::cEm49Esh* shell = beam();
        if (shell == nullptr) co_return;
        if (shell->isActive()) break;
        co_await qorNextFrame();
    }
    for (;;) {
        Em49Esh::cEm49Esh* shell = beam();
        // A shot that ran its full length leaves no point: its check ends with it, or checks
        // would pile up, one more with every shot.
        if (shell == nullptr || !shell->isActive()) co_return;
        const QorVec3 p = shell->getHitPoint();
        // An x of 0 means no hit yet. The distance test takes the absolute value, so it holds for
        // points on either side, up to 448 with 28 cells.
        if (p.x != 0.0f && std::fabs(p.x) <= beamLength) {
            if (QorMatrix* spark = getObjSeqParams(kSparkPart)) spark->setTranslation(p);
            co_await qorNextFrame();
            playObjSeq(labels().shotHit, kSparkPart);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cEm49::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // The gunner disappears at once but may have to live on unseen: its destructor ends the beam,
    // so going earlier would cut off a shot still in flight.
    visible = 0;
    while (!EmShared::endOnceShellRests(*this, beam(), shotOut)) co_await qorNextFrame();
    co_return;
}

}  // namespace Em49

// Leaves out the items that readParams reads for b alone. The cell count is marked true, as it is
// read back as an integer.
void registerEm49aParamSheet() {
    using namespace Em49;
    EmShared::registerSheet(kVariants[0].sheetTitle,
                            {{kShortItem, 164.0f}, {kLongItem, 416.0f}, {kWindUpItem, 23.0f}, {kRecoverItem, 70.0f},
                             {kUndergroundItem, 60.0f}, {kCellsItem, 28.0f, true}});
}
void registerEm49bParamSheet() {
    using namespace Em49;
    EmShared::registerSheet(kVariants[1].sheetTitle,
                            {{kShortItem, 226.0f}, {kLongItem, 416.0f}, {kUpItem, 72.0f}, {kDownItem, 72.0f},
                             {kWindUpItem, 15.0f}, {kRecoverItem, 30.0f}, {kUndergroundItem, 30.0f},
                             {kIntervalItem, 1.0f}, {kMinShotsItem, 4.0f, true}, {kCellsItem, 28.0f, true}});
}
