/*
 * Drives a relief that hangs in place and fires shells, in six variants set up from kVariants and
 * their parameter sheets. The pharaoh kinds loop between coStayB and coAttackC; the others watch
 * in coStayA, then attack in coAttackA or coAttackB through coOpenAttack. Both ways meet in
 * coShoot, which times the shots and calls whichever fire method it is given. targetPlayer is
 * chosen while watching and read when an aimed shell leaves, and repeatAttack carries the decision
 * of coOpenAttack back to the attack loops. onDead breaks this off and ends the relief through
 * coOnDestroy.
 */
#include "game/enemy/em55/cEm55.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorWorkBase.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em55 {

namespace {

constexpr const char* kShortMinItem = "最小水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kShortMaxItem = "最大水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kLongMinItem = "最小水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kLongMaxItem = "最大水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kStiffnessItem = "攻撃硬直時間";
constexpr const char* kSpeedItem = "シェル弾速";
constexpr const char* kRiseItem = "シェル上昇距離";
constexpr const char* kGravityItem = "シェル重力加速度";
constexpr const char* kIntervalItem = "シェル連射間隔";
constexpr const char* kUpItem = "上方向索敵範囲";
constexpr const char* kDownItem = "下方向索敵範囲";
constexpr const char* kFirstWaitItem = "ボス戦用再セット時索敵待ち";

// The shots field is used straight from the table, while warning, stiffness and speed are only
// defaults for the sheet: the running relief takes what readParams reads back, so a change to them
// acts through registerEm55Sheet.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    HitParam::AttackEntry shellAttack;
    uint32_t shots;
    float warning;
    float stiffness;
    float speed;
};
constexpr HitParam::AttackEntry kStrong{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr HitParam::AttackEntry kWeak{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr HitParam::AttackEntry kStrongShell{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
constexpr HitParam::AttackEntry kWeakShell{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f};
constexpr Variant kVariants[6] = {
    {"Em_55_a.osb", "[EM]55a イビルレリーフ 自機狙いタイプ", 123, {3.0f, 200}, kStrong, kStrongShell, 1, 60.0f,
     120.0f, 1.5f},
    {"Em_55_b.osb", "[EM]55b イビルレリーフ 放物線弾タイプ", 124, {3.0f, 250}, kStrong, kStrongShell, 3, 30.0f,
     80.0f, 2.5f},
    {"Em_55_a.osb", "[EM]55c イビルレリーフ 強化タイプ", 125, {3.0f, 300}, kStrong, kStrongShell, 3, 30.0f, 80.0f,
     2.0f},
    {"Em_55_d.osb", "[EM]55d イビルレリーフ ファラオタイプ", 126, {3.0f, 0}, kWeak, kWeakShell, 1, 30.0f, 120.0f,
     5.0f},
    {"Em_55_e.osb", "[EM]55e イビルレリーフ ファラオタイプ(高難易度)", 133, {3.0f, 0}, kWeak, kWeakShell, 2, 30.0f,
     120.0f, 5.0f},
    {"Em_55_c.osb", "[EM]55f 自機狙いタイプ(外見強化タイプ)", 136, {3.0f, 300}, kWeak, kWeakShell, 1, 60.0f, 120.0f,
     1.5f},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 16.0f, 32.0f}};
constexpr HitParam::DropEntry kHealDrop[2] = {{3, 100}, {}};
constexpr HitParam::DropEntry kBossDrop[2] = {{55, 100}, {}};
constexpr HitParam::LifeRecord kShellLife{0.0f, 0};
constexpr uint32_t kAppearCue = 0xf901fad6u;
constexpr uint32_t kSearchCue = 0xc7b4dbb1u;
constexpr uint32_t kAimedCue = 0x46a76fdeu;
constexpr uint32_t kArcCue = 0xb19cd1ecu;
constexpr uint32_t kStraightCue = 0x8b6f9e46u;
constexpr uint32_t kBank1 = 0x8001u;
constexpr uint32_t kBank3 = 0x8003u;
constexpr uint32_t kCollisionLayer = 0x20000;
constexpr float kHeight = 32.0f;
constexpr float kMuzzleX = 16.0f;
constexpr float kMuzzleY = 18.0f;
constexpr float kShotDelay = 5.0f;
constexpr float kOpenSeekFrame = 6.0f;
constexpr float kPi = 3.14159265358979f;

HitParam::DefenceEntry reliefEntry(uint32_t flags, float hitStop) {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.flags = flags;
    entry.freezeTime = 1.0f;
    entry.hitStopFactor = hitStop;
    return entry;
}
const HitParam::DefenceEntry kDefence[2] = {reliefEntry(0, 1.0f), reliefEntry(12, 0.0f)};
const HitParam::DefenceEntry kShellDefence = EmShared::plainDefence();
// The closed face's ice, then the open face's.
const cHitWork::FreezeSpriteEntry kIce[2] = {EmShared::solidIce(kIceBoxes, 1),
                                            EmShared::solidIceSecondLabels(kIceBoxes, 1)};

struct Labels {
    uint32_t appear = hashName("appear");
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

uint32_t getEm55SheetHash(int32_t variant) {
    return hashName(kVariants[variant >= 1 && variant <= 4 ? variant : 0].sheetTitle);
}

cEm55::cEm55(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    hits().params->lifeRecord = &v.life;
    hits().params->life = v.life.maxLife;
    hits().params->setAttackTable(&v.attack, 1);
    hits().params->setDefenceTable(kDefence, 2);
    freezing().spriteCount = 1;
    // The ice has to match the face: the pharaoh kinds show the open one from the start and never
    // close, so this and closed = 0 below go together.
    setOpenIce(isPharaoh());
    readParams();
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = kHeight,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kCollisionLayer};
    // It hangs where it is set: no map, no solid boxes, no gravity.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    clearOffsetPoint();
    // Options 0 and 2 look towards lower x, 1 and 3 towards higher x. isPlayerInRange measures to
    // the same sides, so the two must be changed together.
    if (p0 == 0 || p0 == 2) toggleFacing();
    if (isPharaoh()) closed = 0;
    // Bit 0 of p3 gives the relief a drop, and createEm55PharaohRelief sets it. With p3 = 0x1101,
    // kVariantE gets kBossDrop and also reads its first wait; kVariantD with the same word gets
    // kHealDrop and the wait.
    if ((p3 & 1) != 0) {
        if (variant == kVariantE && (p3 & 0xf000) == 0x1000) {
            hits().params->dropTable = kBossDrop;
            dropOffset.x += 9.0f;
        } else {
            hits().params->dropTable = kHealDrop;
            dropOffset.x += 2.0f;
        }
        if (isPharaoh() && (p3 & 0xf00) == 0x100)
            firstWait = EmShared::readSheetFloat(v.sheetTitle, kFirstWaitItem);
    }
}

void cEm55::setOpenIce(bool open) { freezing().sprites = &kIce[open ? 1 : 0]; }

void cEm55::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    auto item = [title](const char* name) { return EmShared::readSheetFloat(title, name); };
    shotCount = kVariants[variant].shots;
    shellSpeed = item(kSpeedItem);
    // Items are asked for only where registerEm55Sheet files them: rise and gravity for kVariantB,
    // the interval for kVariantB, kVariantC and kVariantE. The kinds with a single shot have no
    // interval to read.
    if (variant == kVariantB) {
        rapidInterval = item(kIntervalItem);
        riseDistance = item(kRiseItem);
        shellGravity = item(kGravityItem);
    }
    if (variant == kVariantC || variant == kVariantE) rapidInterval = item(kIntervalItem);
    const int32_t option = createWord0;
    if (option == 0 || option == 1) {
        minRange = item(kShortMinItem);
        maxRange = item(kShortMaxItem);
    } else if (option == 2 || option == 3) {
        minRange = item(kLongMinItem);
        maxRange = item(kLongMaxItem);
    }
    warningTime = item(kWarningItem);
    stiffnessTime = item(kStiffnessItem);
}

bool cEm55::isPlayerInRange(uint32_t player) {
    QorVec3 centre;
    getCenter(centre);
    QorVec3 target;
    cWorkLinks::players().playerCenter(target, player);
    float d = 0.0f;
    const int32_t option = createWord0;
    if (option == 0 || option == 2) d = centre.x - target.x;
    else if (option == 1 || option == 3) d = target.x - centre.x;
    else return false;
    // The distance runs ahead along x alone; height plays no part, and a player behind gives a
    // negative d. The lower bound is open and the upper closed: with the short defaults of 16 and
    // 168, a distance of 16 is out and 168 is in.
    return minRange < d && d <= maxRange;
}

bool cEm55::isAnimationDone() const { return getObjSeqLabel(0) == labels().stay || !isObjSeqPlaying(0); }

void cEm55::targetWeakerPlayer() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    if (order.count == 0) return;
    // The player at the head of the life order is passed over for the other one, so player[0] == 0
    // aims at 1. With an empty order the former target stays.
    if (order.player[0] == 0) targetPlayer = 1;
    else if (order.player[0] == 1) targetPlayer = 0;
}

// On false the former target is kept. coOpenAttack leans on this when it repeats for a player who
// is in the band but does not qualify.
bool cEm55::chooseTarget() {
    bool qualifies[2];
    for (uint32_t player : {0u, 1u}) qualifies[player] = EmShared::isQualifyingPlayer(player) && isPlayerInRange(player);
    if (qualifies[0] && qualifies[1]) {
        targetWeakerPlayer();
        return true;
    }
    for (uint32_t player : {0u, 1u}) {
        if (!qualifies[player]) continue;
        targetPlayer = player;
        return true;
    }
    return false;
}

QorVec3 cEm55::muzzle() const { return getPosition() + QorVec3(kMuzzleX * facingSign(), kMuzzleY, 0.0f); }

// The angle is measured from straight up, positive towards higher x, which is why the sine gives x
// and the cosine y. It is held between 30 and 150 degrees on the target's side, so no shot is
// steeper than 60 degrees from level: a target right above the muzzle gives 0, raised to 30, and
// the direction (0.5, 0.87).
void cEm55::getAimDirection(QorVec3& out, uint32_t player) {
    QorVec3 target;
    cWorkLinks::players().playerCenter(target, player);
    const QorVec3 from = muzzle();
    const float vx = target.x - from.x;
    const float vy = target.y - from.y;
    const float length = std::sqrt(vx * vx + vy * vy);
    float m = 0.0f;
    // With the target exactly on the muzzle, dividing by the length would fail, so the facing
    // picks the side and the target's height against the centre picks the steepest shot up or
    // down.
    if (length == 0.0f) {
        QorVec3 centre;
        getCenter(centre);
        const bool above = target.y > centre.y;
        if (movement().directionFlags == 0u) m = above ? kPi / 6.0f : 5.0f * kPi / 6.0f;
        else if (movement().directionFlags == 1u) m = above ? -kPi / 6.0f : -5.0f * kPi / 6.0f;
        else {
            out = QorVec3();
            return;
        }
    } else {
        m = std::atan2(vx / length, vy / length);
        if (target.x >= from.x) {
            if (m <= kPi / 6.0f) m = kPi / 6.0f;
            else if (m > 5.0f * kPi / 6.0f) m = 5.0f * kPi / 6.0f;
        } else {
            if (m > -kPi / 6.0f) m = -kPi / 6.0f;
            else if (m <= -5.0f * kPi / 6.0f) m = -5.0f * kPi / 6.0f;
        }
    }
    out = QorVec3(std::sin(m), std::cos(m), 0.0f);
}

namespace {

// Fills in what the shells of each kind have in common; the fire methods add the action, the
// speeds and, for the pharaohs, the body. The records it points to are static, so they stay good
// for as long as a shell lives.
cEshStdParam shellParam(const Variant& v) {
    cEshStdParam param;
    cEshStdParam::init(param);
    param.osbName = v.osbName;
    param.renderPass = 16;
    param.startAnim = 0;
    param.moveAnim = labels().shell;
    param.endAnim = labels().shellEnd;
    param.lifeTime = cEshStdParam::kForever;
    param.lifeRecord = &kShellLife;
    param.defenceRecord = &kShellDefence;
    param.attackRecord = &v.shellAttack;
    param.hitEffectCategory = 0;
    param.hitEffectIndex = 1;
    param.deadEffectCategory = 0;
    param.deadEffectIndex = 3;
    return param;
}

bool isOffScreen(const QorVec3& p) { return !isInScreenRange(p); }

}  // namespace

bool cEm55::fireAimedShell(uint32_t key) {
    // Off screen nothing is fired and no sound plays. coShoot does not look at the result, so the
    // shot still counts towards the burst.
    if (isOffScreen(getPosition())) return false;
    QorVec3 direction;
    getAimDirection(direction, targetPlayer);
    cEshStdParam param = shellParam(kVariants[variant]);
    param.action = 2;
    // Only the size of x goes in, since the side comes from the facing passed to fireStdShell. At
    // the steepest angle a speed of 1.5 gives 0.75 across and about 1.3 up or down.
    param.param[0] = shellSpeed * std::fabs(direction.x);
    param.param[1] = shellSpeed * direction.y;
    SePlayer se;
    playSe(se, kAimedCue, kBank1, 0.0f);
    fireStdShell(key, param, muzzle(), movement().directionFlags);
    return true;
}

bool cEm55::fireArcShell(uint32_t key) {
    if (isOffScreen(getPosition())) return false;
    cEshStdParam param = shellParam(kVariants[variant]);
    param.action = 5;
    param.param[0] = shellSpeed;
    // This is the start speed that just reaches riseDistance under the gravity: 2 * 32 * 0.35 is
    // 22.4, whose root is about 4.73. Gravity goes in negative because up is positive.
    param.param[1] = std::sqrt(2.0f * riseDistance * shellGravity);
    param.param[2] = -shellGravity;
    SePlayer se;
    playSe(se, kArcCue, kBank1, 0.0f);
    fireStdShell(key, param, muzzle(), movement().directionFlags);
    return true;
}

// Unlike the other two fire methods it makes no screen test, and it goes by the facing alone, not
// by targetPlayer.
bool cEm55::fireStraightShell(uint32_t key) {
    cEshStdParam param = shellParam(kVariants[variant]);
    param.action = 2;
    param.param[0] = shellSpeed;
    param.param[1] = 0.0f;
    if (isPharaoh()) {
        // The pharaohs' shots stop at walls and floors.
        param.bodyAnchorX = 0.0f;
        param.bodyAnchorY = 0.0f;
        param.bodyWidth = 32.0f;
        param.bodyHeight = 16.0f;
        param.probeCountX = 2;
        param.probeCountY = 2;
        param.probeMask = kCollisionLayer;
    }
    SePlayer se;
    playSe(se, kStraightCue, kBank1, 0.0f);
    fireStdShell(key, param, muzzle(), movement().directionFlags);
    return true;
}

void cEm55::onStartAction() { switchAction<&cEm55::coOnCreate>(this); }

void cEm55::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm55::coOnDestroy>(this);
}

void cEm55::onFreezeEnd() {
    // A thaw while the face is open takes up the stand-by animation part way in, not from its
    // start. Otherwise stay is shown, which isAnimationDone takes as finished, so a coroutine
    // waiting on the broken-off animation can go on.
    if (!isPharaoh() && closed == 0) {
        if (QorObjSeq::QorPlayer* player = playObjSeq(labels().standby, 0)) player->seek(kOpenSeekFrame);
        return;
    }
    playObjSeq(labels().stay, 0);
}

QorCo cEm55::coOnCreate(QorTask::QorCoArgs&) {
    if (!isPharaoh()) {
        playObjSeq(labels().stay, 0);
        switchAction<&cEm55::coStayA>(this);
        co_return;
    }
    closed = 0;
    SePlayer se;
    playSe(se, kAppearCue, kBank3, 0.0f);
    playObjSeq(labels().appear, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    switchAction<&cEm55::coStayB>(this);
    co_return;
}

QorCo cEm55::coStayA(QorTask::QorCoArgs&) {
    while (!chooseTarget()) co_await qorNextFrame();
    co_await qorNextFrame();
    playObjSeq(labels().standby, 0);
    if (variant == kVariantB) switchAction<&cEm55::coAttackB>(this);
    else switchAction<&cEm55::coAttackA>(this);
    co_return;
}

QorCo cEm55::coShoot(QorCoArgscoShoot& args) {
    const FireMethod fire = args.method;
    if (shotCount == 1) {
        playObjSeq(labels().attack, 0);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShotDelay);
        // With single shots the key flips between 0 and 1, so two shots in a row never share one;
        // a burst counts its keys up from 0.
        shotIndex = shotIndex == 0 ? 1 : 0;
        (this->*fire)(shotIndex);
        while (!isAnimationDone()) co_await qorNextFrame();
        co_return;
    }
    if (shotCount == 0) co_return;
    // The first shot leaves at once; after the last a full interval passes before the burst is over.
    shotIndex = 0;
    // The timer runs only between shots, not during the attack animation and its delay. For an
    // interval of 15, the next animation starts 15 after the last one has ended, and its shell
    // leaves 5 later.
    float timer = rapidInterval;
    for (;;) {
        if (timer < rapidInterval) {
            timer += getDeltaTime();
            co_await qorNextFrame();
            continue;
        }
        timer = 0.0f;
        if (shotIndex >= shotCount) break;
        playObjSeq(labels().attack, 0);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShotDelay);
        (this->*fire)(shotIndex);
        ++shotIndex;
        while (!isAnimationDone()) co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm55::coOpenAttack(QorCoArgscoShoot& args) {
    closed = 0;
    setOpenIce(true);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), warningTime);
    co_await qorCall<&cEm55::coShoot>(this, args.method);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), stiffnessTime);
    // A player still in the band, alive or not, keeps it firing; an absent one has no place.
    repeatAttack = false;
    for (uint32_t player : {0u, 1u}) {
        if (!cWorkLinks::players().isPlayerAbsent(player) && isPlayerInRange(player)) repeatAttack = true;
    }
    if (repeatAttack) {
        chooseTarget();
        co_return;
    }
    playObjSeq(labels().attackEnd, 0);
    // Marked closed before the closing animation is over, so that a freeze in the middle of it
    // ends on stay and the wait below can finish.
    closed = 1;
    setOpenIce(false);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    co_return;
}

QorCo cEm55::coAttackA(QorTask::QorCoArgs&) {
    // Each repeat starts the attack over at once, without the warning pose.
    do {
        // coStayA sends each kind but kVariantB here, so kVariantC aims each of its three shots
        // anew. warningTime is waited out again on each repeat.
        co_await qorCall<&cEm55::coOpenAttack>(this, &cEm55::fireAimedShell);
    } while (repeatAttack);
    switchAction<&cEm55::coStayA>(this);
    co_return;
}

QorCo cEm55::coAttackB(QorTask::QorCoArgs&) {
    do {
        co_await qorCall<&cEm55::coOpenAttack>(this, &cEm55::fireArcShell);
    } while (repeatAttack);
    switchAction<&cEm55::coStayA>(this);
    co_return;
}

QorCo cEm55::coStayB(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), firstWait);
    // The first wait holds once only; later returns from coAttackC find it at 0.
    firstWait = 0.0f;
    float rect[4] = {minRange, 0.0f, maxRange, kHeight};
    // With bit 0 of createWord3 set, the height of the watched band comes from the sheet, measured
    // from half the relief's height: down 28 and up 16 around 16 give -12 to 32 instead of 0 to
    // 32.
    if ((createWord3 & 1) != 0) {
        const uint32_t title = getEm55SheetHash(variant);
        rect[1] = kHeight / 2.0f - getParamValue(title, hashName(kDownItem));
        rect[3] = kHeight / 2.0f + getParamValue(title, hashName(kUpItem));
    }
    const bool mirror = movement().directionFlags == 1u;
    for (;;) {
        const bool in0 = isPlayerInRelativeRect(rect, mirror, 0);
        const bool in1 = isPlayerInRelativeRect(rect, mirror, 1);
        if (in0 && in1) targetWeakerPlayer();
        else if (in0) targetPlayer = 0;
        else if (in1) targetPlayer = 1;
        if (in0 || in1) break;
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    SePlayer se;
    playSe(se, kSearchCue, kBank1, 0.0f);
    playObjSeq(labels().standby, 0);
    switchAction<&cEm55::coAttackC>(this);
    co_return;
}

// There is no repeat check here: after the stiffness time control goes back to coStayB, which must
// sight a player again before another burst.
QorCo cEm55::coAttackC(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), warningTime);
    co_await qorCall<&cEm55::coShoot>(this, &cEm55::fireStraightShell);
    while (!isAnimationDone()) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), stiffnessTime);
    switchAction<&cEm55::coStayB>(this);
    co_return;
}

QorCo cEm55::coOnDestroy(QorTask::QorCoArgs&) {
    addDefeatScore();
    markDefeated();
    dropItem(dropOffset.x, dropOffset.y);
    // Shells already fired are neither cancelled nor waited for.
    requestEnd();
    co_return;
}

}  // namespace Em55

cEmWork* createEm55PharaohRelief(cWork*, const QorVec3& position, uint32_t optionByte, uint32_t optionWord) {
    const int32_t variant = (optionWord & 0xffu) != 0 ? Em55::cEm55::kVariantE : Em55::cEm55::kVariantD;
    // Each non-zero byte of optionWord sets one switch: the lowest picks kVariantE, the second the
    // first wait, the third the boss drop. 0x010101 gives kVariantE with wordC 0x1101; 0x010100
    // gives the same word on kVariantD, whose constructor does not heed the 0x1000 part.
    uint32_t wordC = 1;
    if ((optionWord & 0xff00u) != 0) wordC += 0x100;
    if ((optionWord & 0xff0000u) != 0) wordC += 0x1000;
    // Tested before the relief is made, because the layer has to take it over: the raw pointer
    // returned is used after the local shared one has gone.
    if (!EmShared::hasSceneLayer(10)) return nullptr;
    Em55::cEm55::SPtr made(new Em55::cEm55(position, static_cast<int32_t>(optionByte), 0, 0,
                                           static_cast<int32_t>(wordC), 0, variant));
    QorWorkBase::addToSceneLayer(made.get(), 10, nullptr);
    return made.get();
}

namespace {
// The optional items have to match what the constructor, readParams and coStayB ask for from each
// variant: a new read there needs its default here.
void registerEm55Sheet(int32_t index) {
    using namespace Em55;
    const Variant& v = kVariants[index];
    std::vector<EmShared::SheetItem> items = {{kShortMinItem, 16.0f}, {kShortMaxItem, 168.0f},
                                              {kLongMinItem, 16.0f},  {kLongMaxItem, 392.0f},
                                              {kWarningItem, v.warning}, {kStiffnessItem, v.stiffness},
                                              {kSpeedItem, v.speed}};
    if (index == cEm55::kVariantB) {
        items.push_back({kRiseItem, 32.0f});
        items.push_back({kGravityItem, 0.35f});
        items.push_back({kIntervalItem, 15.0f});
    }
    if (index == cEm55::kVariantC) items.push_back({kIntervalItem, 40.0f});
    if (index == cEm55::kVariantE) items.push_back({kIntervalItem, 10.0f});
    if (index == cEm55::kVariantD || index == cEm55::kVariantE) {
        items.push_back({kUpItem, 16.0f});
        items.push_back({kDownItem, 28.0f});
        items.push_back({kFirstWaitItem, 120.0f});
    }
    EmShared::registerSheet(v.sheetTitle, items);
}
}  // namespace

void registerEm55aParamSheet() { registerEm55Sheet(0); }
void registerEm55bParamSheet() { registerEm55Sheet(1); }
void registerEm55cParamSheet() { registerEm55Sheet(2); }
void registerEm55dParamSheet() { registerEm55Sheet(3); }
void registerEm55eParamSheet() { registerEm55Sheet(4); }
void registerEm55fParamSheet() { registerEm55Sheet(5); }
