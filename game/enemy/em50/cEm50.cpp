/*
 * Drives a stationary turret through a chain of coroutines: it drops to the floor, watches a
 * rectangle, attacks, waits out its stiffness and watches again, until onDead switches it to the
 * destroy coroutine. Damage feeds that chain through shared state: attacked makes the watch end at
 * once, and awayVector gives the direction of the final burst. Variants a and b create a shot for
 * each attack, while c reuses three shells made in the constructor and held by weak links. For c,
 * shellsInFlight ties attack and destruction together, since both wait on it before moving on.
 * Tuning values come from parameter sheets, filled by the register functions at the end and read
 * once in construction.
 */
#include "game/enemy/em50/cEm50.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEshStdParam.h"

namespace Em50 {

namespace {

// These texts are the lookup keys of the sheets. Registering and reading both go through the same
// constants, so a changed text stays matched only as long as neither side spells it out by hand.
constexpr const char* kShortItem = "水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kLongItem = "水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kVerticalItem = "垂直方向索敵範囲";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kStiffnessItem = "攻撃硬直時間";
constexpr const char* kShotSpeedItem = "シェル弾速";
constexpr const char* kIntervalItem = "シェル連射間隔";
constexpr const char* kBounceFirstItem = "シェル弾速(跳ね返る前)";
constexpr const char* kBounceSpeedItem = "シェル水平方向速度";
constexpr const char* kGravityItem = "シェル重力加速度";
constexpr const char* kHeightItem = "シェル跳ね返り高さ";
constexpr const char* kCountItem = "シェル跳ね返り回数";

// attack belongs to the statue's own body through setHitRecords, while shotAttack is handed to the
// shots that fireShell creates.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    HitParam::AttackEntry shotAttack;
};
// Indexed directly by variant with no range check, so the order has to follow kVariantA,
// kVariantB, kVariantC.
constexpr Variant kVariants[3] = {
    {"Em_50_a.osb", "[EM]50a スタチュータレット低級", 90, {5.0f, 250}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f},
     {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}},
    {"Em_50_b.osb", "[EM]50b スタチュータレット中級", 91, {10.0f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {"Em_50_c.osb", "[EM]50c スタチュータレット上級", 92, {12.0f, 350}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f},
     {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}},
};

// Matches the ground body set in the constructor: 16 above the position, 32 by 32.
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 32.0f, 32.0f}};
// What players stand on and are pushed out of: {x, y, width, height} from the position.
constexpr float kSolidBox[4] = {0.0f, 14.0f, 26.0f, 28.0f};
constexpr uint32_t kSolidBoxFlags = 0x00020010u;
constexpr uint32_t kSolidKey = 0;
constexpr uint32_t kShotKey = 0;
constexpr uint32_t kWarnCue = 0x75898080u;
constexpr uint32_t kWarnBank = 0x8003u;
constexpr uint32_t kShotCue = 0xb5299f42u;
constexpr uint32_t kShotBank = 0x8001u;
constexpr int32_t kPieceLayer = 14;
constexpr float kMuzzleX = 16.0f;
constexpr float kMuzzleYStraight = 16.0f;
constexpr float kMuzzleYBounce = 20.0f;

// fireShell passes the addresses of this record and of kShotDefence to the shot, so they live at
// namespace scope and not on its stack.
constexpr HitParam::LifeRecord kShotLife{0.0f, 0};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const HitParam::DefenceEntry kShotDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
    uint32_t pieces[3] = {hashName("hahen1"), hashName("hahen2"), hashName("hahen3")};
};
// The names are hashed once, on the first call, and the same table is returned afterwards.
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

// The order matters for variant c: its shells must exist before readParams runs, because that
// writes the bounce settings straight into them.
cEm50::cEm50(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    if (variant == kVariantC) {
        for (QorTWeakPointer<Em50Esh::cEm50Esh>& link : shells) {
            Em50Esh::cEm50Esh::SPtr made(new Em50Esh::cEm50Esh(position, movement().directionFlags));
            if (EmShared::hasSceneLayer(cEshLaunched::kShellLayer))
                addToSceneLayer(made.get(), cEshLaunched::kShellLayer, nullptr);
            // Only a weak link is kept, so a shell can vanish while the statue lives. Code that
            // goes through the links therefore tests for null first.
            link.assign(made.get());
        }
    }
    setHitRecords(v.life, v.attack, kDefence, kIce);
    readParams();
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 32.0f, 32.0f);
    movement().body.skipMask = 0;
    addObjAdjust(kSolidBox, kSolidBoxFlags, kSolidKey);
    // Placement words 0 and 5 start out facing the other way; the others keep the facing they were
    // built with.
    if (p0 == 0 || p0 == 5) toggleFacing();
}

cEm50::~cEm50() {
    // The idle shells belong to this statue alone: one that leaves the range without dying would
    // otherwise leave three more in the scene each time its placement comes back.
    for (const QorTWeakPointer<Em50Esh::cEm50Esh>& link : shells) {
        if (Em50Esh::cEm50Esh* left = link.get()) left->requestEnd();
    }
}

// The placement word picks the horizontal range: 0 to 4 read the short item, 5 and up the long
// one. With the registered values, word 3 watches 176 and word 8 watches 392.
void cEm50::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    rangeX = EmShared::readSheetFloat(title, createWord0 < 5 ? kShortItem : kLongItem);
    rangeY = EmShared::readSheetFloat(title, kVerticalItem);
    warningTime = EmShared::readSheetFloat(title, kWarningItem);
    stiffnessTime = EmShared::readSheetFloat(title, kStiffnessItem);
    // The sheets of a and b hold one plain shot speed and none of the bounce items, so reading
    // stops here for them.
    if (variant != kVariantC) {
        shellSpeed = EmShared::readSheetFloat(title, kShotSpeedItem);
        return;
    }
    rapidInterval = EmShared::readSheetFloat(title, kIntervalItem);
    shellSpeed = EmShared::readSheetFloat(title, kBounceFirstItem);
    for (uint32_t i = 0; i < kShellCount; ++i) {
        Em50Esh::cEm50Esh* s = shell(i);
        if (s == nullptr) continue;
        // The settings are copied into each shell now, so a later change to shellSpeed would not
        // reach shells that already exist.
        s->speed = shellSpeed;
        s->bounceSpeed = EmShared::readSheetFloat(title, kBounceSpeedItem);
        s->bounceGravity = EmShared::readSheetFloat(title, kGravityItem);
        s->bounceHeight = EmShared::readSheetFloat(title, kHeightItem);
        s->bounceCount = static_cast<uint32_t>(EmShared::readSheetInt(title, kCountItem));
    }
}

// Words five apart share a side and differ only in range: 2 and 7 look behind, 4 and 9 look both
// ways, and the rest look ahead.
int32_t cEm50::watchedSide() const {
    switch (createWord0) {
    case 2:
    case 7: return 1;
    case 4:
    case 9: return 2;
    default: return 0;
    }
}

// Words 0, 1, 5 and 6 never turn. Words 3 and 8 watch only the front but do turn, which matters
// when the first hit comes from behind.
bool cEm50::turns() const {
    switch (createWord0) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9: return true;
    default: return false;
    }
}

// "stay" counts as done even while it plays. onFreezeEnd puts "stay" in place of whatever was
// running, and an attack waiting for its animation would otherwise not see it finish.
bool cEm50::isAnimationDone() const {
    return getObjSeqLabel(0) == labels().stay || !isObjSeqPlaying(0);
}

bool cEm50::isAnyShellActive() const {
    for (uint32_t i = 0; i < kShellCount; ++i) {
        const Em50Esh::cEm50Esh* s = shell(i);
        if (s != nullptr && s->isActive()) return true;
    }
    return false;
}

void cEm50::onStartAction() { switchAction<&cEm50::coOnCreate>(this); }

// Records who hit first and which way the latest hit pushes, before the base class handles the
// damage, so that the values are ready should this hit be the one that kills.
void cEm50::onDamage(DamageInfo& info) {
    QorVec3 centre;
    getCenter(centre);
    QorVec3 attacker;
    if (info.other != nullptr) info.other->getCenter(attacker);
    // Only the first hit sets the centre that coStay turns towards; later attackers do not replace
    // it.
    if (!attacked) {
        attacked = true;
        if (info.other != nullptr) firstAttackerCentre = attacker;
    }
    // Straight up is the default, kept when the damage names no attacker. Otherwise the vector is
    // the unit direction from attacker to statue: an attacker 30 to the left at the same height
    // gives (1, 0, 0).
    awayVector = QorVec3(0.0f, 1.0f, 0.0f);
    if (info.other != nullptr) {
        const QorVec3 d = centre - attacker;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // An attacker at the very centre gives no direction: the pieces fly up.
        if (length > 0.0f) awayVector = QorVec3(d.x / length, d.y / length, d.z / length);
    }
    cEmStdWork::onDamage(info);
}

void cEm50::onFreezeEnd() { playObjSeq(labels().stay, 0); }

void cEm50::onDead() {
    // Decided here, while the frozen state can still be read; coOnDestroy then looks only at
    // breakOnDeath.
    if (isFrozen()) breakOnDeath = false;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm50::coOnDestroy>(this);
}

// Fires the single shot of a and b. The shot is drawn from the statue's own sprite file, which is
// why osbName comes from the variant and the animations from the same label table.
void cEm50::fireShell(uint32_t key, const QorVec3& muzzle) {
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    const Variant& v = kVariants[variant];
    cEshStdParam param;
    cEshStdParam::init(param);
    param.osbName = v.osbName;
    param.renderPass = 16;
    param.startAnim = 0;
    param.moveAnim = labels().shell;
    param.endAnim = labels().shellEnd;
    param.action = 2;
    param.param[0] = shellSpeed;
    param.param[1] = 0.0f;
    // The shot has no time limit of its own.
    param.lifeTime = cEshStdParam::kForever;
    param.lifeRecord = &kShotLife;
    param.attackRecord = &v.shotAttack;
    param.defenceRecord = &kShotDefence;
    param.hitEffectCategory = 0;
    param.hitEffectIndex = 1;
    param.deadEffectCategory = 0;
    param.deadEffectIndex = 3;
    fireStdShell(key, param, muzzle, movement().directionFlags);
}

// Returns false, without a sound, for an index out of range, an empty link or a shell that refuses
// to launch. coAttackC relies on this to keep its place and try the same shell again.
bool cEm50::launchShell(uint32_t index, const QorVec3& muzzle) {
    Em50Esh::cEm50Esh* s = index < kShellCount ? shell(index) : nullptr;
    if (s == nullptr || !s->launch(muzzle, movement().directionFlags)) return false;
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    return true;
}

// The cast of away.x drops the fraction: (-0.7, 0.7, 0) gives flags 0, while (-1, 0, 0) gives all
// bits set. Without the piece layer nothing is created.
void cEm50::breakIntoPieces(const QorVec3& away) {
    if (!EmShared::hasSceneLayer(kPieceLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = kVariants[variant].osbName;
    set.labels = labels().pieces;
    set.labelCount = 3;
    set.blink = 1;
    EffBrokenPiece::BurstParam param = EmShared::fallingBurst(6, 8.0f, 16.0f, 16.0f, 2.0f, 4.0f);
    EffBrokenPiece::Origin origin;
    getCenter(origin.position);
    // Only a vector that points exactly sideways has a whole x: -1 mirrors the burst.
    origin.flags = static_cast<uint32_t>(static_cast<int32_t>(away.x));
    origin.velocity = away;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    addToSceneLayer(burst.get(), kPieceLayer, nullptr);
}

// Watching begins only after landing. A hit taken during the drop is not lost, because attacked
// stays set and coStay acts on it at once.
QorCo cEm50::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    movement().flags |= kMoveGravity;
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    switchAction<&cEm50::coStay>(this);
    co_return;
}

QorCo cEm50::coStay(QorTask::QorCoArgs&) {
    const float h = rangeX;
    const float v = rangeY;
    // Left, bottom, right, top, relative to the statue and its facing. With ranges 176 and 48 the
    // front is {0, -48, 176, 48}, behind is {-176, -48, 0, 48} and both sides is {-176, -48, 176,
    // 48}.
    float rect[4] = {0.0f, -v, h, v};
    if (watchedSide() == 1) {
        rect[0] = -h;
        rect[2] = 0.0f;
    } else if (watchedSide() == 2) {
        rect[0] = -h;
    }
    // Taken once, which is enough because this coroutine changes the facing only as it stops
    // searching.
    const bool mirror = movement().directionFlags == 1u;
    for (bool found = false; !found;) {
        if (!attacked) {
            uint32_t player = 0;
            if (findQualifyingPlayerIn(rect, mirror, player)) {
                if (turns()) faceTowardsPlayer(player);
                found = true;
            }
        } else {
            found = true;
            // An x of zero stands for no known attacker and leaves the facing alone. Otherwise an
            // attacker at 100 with the statue at 150 sets the flag to 1, and one at 200 clears it.
            if (turns() && firstAttackerCentre.x != 0.0f) {
                QorVec3 centre;
                getCenter(centre);
                movement().directionFlags = firstAttackerCentre.x <= centre.x ? 1u : 0u;
            }
        }
        co_await qorNextFrame();
    }
    if (variant == kVariantC) switchAction<&cEm50::coAttackC>(this);
    else switchAction<&cEm50::coAttackAB>(this);
    co_return;
}

QorCo cEm50::coAttackAB(QorTask::QorCoArgs&) {
    // Fixed for the whole attack, which holds because the statue turns only in coStay. Facing
    // left, the shot starts 16 to the left and 16 up. While that point is off screen the attack
    // waits, before any warning sound.
    const QorVec3 muzzle = getPosition() + QorVec3(kMuzzleX * facingSign(), kMuzzleYStraight, 0.0f);
    while (!isInScreenRange(muzzle)) co_await qorNextFrame();
    SePlayer se;
    playSe(se, kWarnCue, kWarnBank, 0.0f);
    playObjSeq(labels().standby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), warningTime);
    playObjSeq(labels().attack, 0);
    // The shot leaves as the attack animation starts, not when it ends.
    fireShell(kShotKey, muzzle);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), stiffnessTime);
    switchAction<&cEm50::coStay>(this);
    co_return;
}

QorCo cEm50::coAttackC(QorTask::QorCoArgs&) {
    const QorVec3 muzzle = getPosition() + QorVec3(kMuzzleX * facingSign(), kMuzzleYBounce, 0.0f);
    while (!isInScreenRange(muzzle)) co_await qorNextFrame();
    SePlayer se;
    playSe(se, kWarnCue, kWarnBank, 0.0f);
    playObjSeq(labels().standby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), warningTime);
    playObjSeq(labels().attack, 0);
    // Starting at the full interval lets the first shell go at once.
    float timer = rapidInterval;
    for (uint32_t next = 0; next < kShellCount;) {
        // The launch frame resets the timer and does not add to it. With an interval of 8 and a
        // delta of 1, a launch on frame 0 is followed by the next on frame 9.
        if (timer >= rapidInterval) {
            timer = 0.0f;
            shellsInFlight = true;
            // A shell still out from an earlier attack is tried again at the next interval.
            if (launchShell(next, muzzle)) ++next;
        } else {
            timer += getDeltaTime();
        }
        co_await qorNextFrame();
    }
    // The attack pose is held until the last shell is done. If the statue dies first, the flag
    // stays set and coOnDestroy takes over the wait.
    while (shellsInFlight) {
        if (!isAnyShellActive()) shellsInFlight = false;
        else co_await qorNextFrame();
    }
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), stiffnessTime);
    switchAction<&cEm50::coStay>(this);
    co_return;
}

// Score, drop and pieces come first, so the player gets them at once even when variant c has to
// linger for its shells.
QorCo cEm50::coOnDestroy(QorTask::QorCoArgs&) {
    if (breakOnDeath) breakIntoPieces(awayVector);
    movement().flags &= ~kMoveSolidBoxes;
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 6.0f);
    // The shots of a and b are not linked to the statue, so it can go immediately.
    if (variant != kVariantC) {
        requestEnd();
        co_return;
    }
    // Hidden and out of the hits, but still a block to stand on until its shells are done.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // Skipped when no volley was started, since the flag is then still false.
    while (shellsInFlight) {
        if (!isAnyShellActive()) shellsInFlight = false;
        else co_await qorNextFrame();
    }
    for (const QorTWeakPointer<Em50Esh::cEm50Esh>& link : shells) {
        if (Em50Esh::cEm50Esh* s = link.get()) s->requestEnd();
    }
    requestEnd();
    co_return;
}

}  // namespace Em50

namespace {
// Both range items are registered although one placement reads just one of them, because all
// placements of a variant share the sheet.
void registerStraightSheet(const Em50::Variant& v, float vertical, float warning, float stiffness, float speed) {
    using namespace Em50;
    EmShared::registerFloatSheet(v.sheetTitle, {{kShortItem, 176.0f}, {kLongItem, 392.0f}, {kVerticalItem, vertical},
                                                {kWarningItem, warning}, {kStiffnessItem, stiffness},
                                                {kShotSpeedItem, speed}});
}
}  // namespace

void registerEm50aParamSheet() { registerStraightSheet(Em50::kVariants[0], 48.0f, 45.0f, 150.0f, 3.0f); }
void registerEm50bParamSheet() { registerStraightSheet(Em50::kVariants[1], 64.0f, 30.0f, 180.0f, 5.0f); }
void registerEm50cParamSheet() {
    using namespace Em50;
    // The bounce count is the one item read with readSheetInt, and its entry is the one that
    // carries the extra true.
    EmShared::registerSheet(kVariants[2].sheetTitle,
                            {{kShortItem, 176.0f}, {kLongItem, 392.0f}, {kVerticalItem, 64.0f}, {kWarningItem, 30.0f},
                             {kStiffnessItem, 150.0f}, {kIntervalItem, 8.0f}, {kBounceFirstItem, 4.5f},
                             {kBounceSpeedItem, 3.5f}, {kGravityItem, 0.33333334f}, {kHeightItem, 96.0f},
                             {kCountItem, 3.0f, true}});
}
