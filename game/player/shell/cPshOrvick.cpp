/*
 * Implements seven shell kinds that share one class and are told apart by getShellKind(). The
 * constructor fits out the grenades for collision and freezing, then starts the coroutine for the
 * kind. The hit callbacks run beside it and talk to it through flags: hasHit sets off a grenade,
 * and hitFrozen makes a bullet leave a ricochet, which is a second cPshOrvick using the next
 * attack record. Speeds and times come from the character sheet through getOrvickShellParam.
 * endWhenOutOfRange decides whether leaving the view ends a shell, and some kinds hold it off for
 * a while.
 */
#include "game/player/shell/cPshOrvick.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorWorkBase.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/PlayerSheetGetters.h"

namespace PshStd {

namespace {

constexpr uint32_t kOrvick = 5;
constexpr float kOrvickMargin = 32.0f;
constexpr float kOrvickForever = QorObjMotion::kNeverEnds;
constexpr float kLineScale = 15.0f;
// Length that one unit of horizontal scale covers: a line of 96 units is drawn at scale 3.
constexpr float kLineTexels = 32.0f;
constexpr float kRicochetScale = 20.0f;
constexpr int32_t kOrvickShellLayer = 8;
constexpr int32_t kOrvickEffectPass = 20;
// Spike kinds are a two-bit field, so they are compared under this mask and not tested as single
// bits.
constexpr uint32_t kSpikeKindBits = 0x60000000u;
constexpr uint32_t kSpikeKind2 = 0x40000000u;

uint32_t hitLayerOf(uint32_t kind) {
    switch (kind) {
        case cPshOrvick::kBullet: return cHitWork::kLineAttackKey;
        case cPshOrvick::kGrenadeThrown:
        case cPshOrvick::kGrenadeRolled: return 5;
        default: return 1;
    }
}

// The grenade's one life and its freeze: 600 frames in a 16 by 16 block of ice.
const HitParam::LifeRecord kGrenadeLife{1.0f, 0};
const HitParam::DefenceEntry kGrenadeDefence{100.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 12, 1.0f, 0.0f};
const cHitWork::FreezeBox kGrenadeIce{0.0f, 3.0f, 16.0f, 16.0f};

}  // namespace

float getOrvickShellParam(int index) {
    // Callers pass positions in this list as plain numbers, so its order is part of the interface.
    static const uint32_t kItems[] = {
        hashName("銃口からの攻撃判定開始位置オフセット"), hashName("手投げ弾:跳躍速度"), hashName("手投げ弾:横初速度"),
        hashName("手投げ弾:横減速度"), hashName("手投げ弾:横最低速度"), hashName("手投げ弾:生存時間"),
        hashName("パルチザン:上:移動速度"), hashName("パルチザン:下:移動速度"), hashName("キャノン:シェル移動速度"),
        hashName("キャノン:シェル生存時間")};
    // An index outside the list yields zero and does not fail, so a wrong index shows up as a
    // shell without speed or lifetime.
    if (index < 0 || index >= static_cast<int>(std::size(kItems))) return 0.0f;
    return getCharacterSheetValue(kOrvick, kItems[index]);
}

cPshOrvick::cPshOrvick(const ShellSetup& setup, const QorVec3& position)
    : cPshBase(setup, kOrvickMargin, kOrvickMargin, kShellOsb, hitLayerOf(setup.shellKind)) {
    const uint32_t kind = getShellKind();
    setPosition(position);
    // Both ends start at the spawn point, so the line has zero length until coActionShot has
    // measured it.
    lineStart = lineStop = position;
    if (kind == kBullet) hits().attackMask = 12;
    if (kind == kRicochet) hits().attackMask = 4;
    if (isGrenade()) {
        static const FreezeSpriteEntry ice{&kGrenadeIce,  1, 0, hashName("Orvick_W1_frozen00"), hashName("Orvick_W1_frozen01"),
                                           0x01010010u, 1};
        // Thrown above the view it lives on until it has come down into it.
        endWhenOutOfRange = false;
        hits().attackMask = 12;
        hits().ownGroupBits = 2;
        // Clearing and setting are done in one assignment; kHitDamage is what lets attacks, and
        // with them a freeze, reach the grenade.
        hits().flags = static_cast<uint8_t>((hits().flags & ~kHitFlash) | kHitDamage);
        movement().flags = (movement().flags & ~kMoveWallColumns) | kMoveMap | kMoveSolidBoxes;
        movement().body.anchorX = 0.0f;
        movement().body.anchorY = 0.0f;
        movement().body.width = 9.0f;
        movement().body.height = 10.0f;
        movement().body.probeColumns = 2;
        movement().body.probeRows = 2;
        hits().params->lifeRecord = &kGrenadeLife;
        hits().params->life = 1.0f;
        hits().params->setDefenceTable(&kGrenadeDefence, 1);
        freezing().sprites = &ice;
        freezing().spriteCount = 1;
    }
    switch (kind) {
        case kBullet: startAction<&cPshOrvick::coActionShot>(this); break;
        case kRicochet: startAction<&cPshOrvick::coActionShotReflect>(this); break;
        case kGrenadeThrown:
        case kGrenadeRolled: startAction<&cPshOrvick::coActionW1>(this); break;
        case kPartisanUpper:
        case kPartisanLower: startAction<&cPshOrvick::coActionW2>(this); break;
        case kCannon: startAction<&cPshOrvick::coActionW3>(this); break;
        default: break;
    }
}

cPshOrvick::~cPshOrvick() = default;

bool cPshOrvick::isHurtBySpike(uint32_t) { return false; }
void cPshOrvick::onDamage(DamageInfo&) {}
void cPshOrvick::onDamageFrozen(DamageInfo&) {}

void cPshOrvick::onOutOfRange() {
    // Grenades and ricochets clear this flag. A grenade sets it again in coActionW1 once it has
    // come down into view.
    if (endWhenOutOfRange) requestEnd();
}

void cPshOrvick::stopBullet() {
    // The kind is tested here so that the hit callbacks can call this for any shell; the partisans
    // and the cannon shell keep their attack and go on through the target.
    if (getShellKind() == kBullet) hits().flags &= static_cast<uint8_t>(~kHitAttack);
}

void cPshOrvick::onHitTarget(AttackInfo& info) {
    cPshWork::onHitTarget(info);
    const uint32_t kind = getShellKind();
    if (kind == kBullet) {
        stopBullet();
        hasHit = true;
        return;
    }
    if (kind == kRicochet) {
        // hasHit is still false on the first target, so the sound plays once however many targets
        // the ricochet strikes, while the effect below is made for each of them. hasHit must
        // therefore be set after this test.
        if (!hasHit) {
            SePlayer se;
            playSe(se, 0x0D295243u, 0x8003u, 0.0f);
        }
        const uint32_t look = randomInt(0);
        const uint32_t mirror = randomInt(0);
        const uint32_t flip = randomInt(0);
        // Bit 0 comes from mirror, and bit 1 is set when flip is even: mirror 3 and flip 4 give 1
        // | 2 = 3. The last bit of look picks effect 21 or 22.
        const uint32_t direction = (mirror & 1u) | ((flip & 1u) == 0 ? 2u : 0u);
        createCommonEffect(0, QorVec3(info.contactX, info.contactY, info.contactZ), direction, 0,
                           21 + static_cast<int32_t>(look & 1u), kOrvickEffectPass);
    }
    hasHit = true;
}

void cPshOrvick::onHitInvincible(AttackInfo&) {
    hasHit = true;
    stopBullet();
}

void cPshOrvick::onHitGuard(AttackInfo& info) {
    vibrateAndMarkHit(info);
    stopBullet();
}

void cPshOrvick::onHitFrozen(AttackInfo& info) {
    vibrateAndMarkHit(info);
    // Read by coActionShot after its second wait, where it decides on the ricochet.
    hitFrozen = true;
    stopBullet();
}

void cPshOrvick::onFreezeStart() {
    // Mirrored by onFreezeEnd, which goes back to the constructor's 2.
    if (isGrenade()) hits().ownGroupBits = 4;
}

void cPshOrvick::onFreezeEnd() {
    if (!isGrenade()) return;
    hits().ownGroupBits = 2;
    playObjSeq(hashName("Orvick_W1_roll"), 0);
}

// Places the shell at the muzzle, lets the hit pass run for one frame with a long invisible line,
// then asks for the first thing struck and shrinks the visible line to that distance. The attack
// lasts through one more frame before it is switched off. The shell itself stays until its line
// animation has played out.
QorCo cPshOrvick::coActionShot(QorTask::QorCoArgs&) {
    const float s = mirrorX();
    lineStart = getPosition();
    QorVec3 from = lineStart;
    from.x += getOrvickShellParam(0) * s;
    // The motion and the shell each take a position, so the two are set together to agree.
    motion.setPosition(from);
    setPosition(from);
    playObjSeq(hashName("Orvick_shotline"), 0);
    motion.setComponent(QorObjMotion::kScaleX, kLineScale);
    setObjSeqVisible(false, 0);
    // A frame for the hit pass to gather what the line crosses.
    co_await qorNextFrame();

    float wall = s > 0.0f ? findWallRightX() : findWallLeftX();
    // -1 is the wall search's answer for no wall; the line then runs to 220 units from the camera
    // in the firing direction.
    if (wall == -1.0f) {
        QorVec3 camera;
        getCameraPosition(camera);
        wall = camera.x + kBulletReach * s;
    }
    const QorVec3 here = getPosition();
    QorVec3 stop;
    // The line ends one unit beyond the wall, so that the wall itself lies within it.
    hitFirstAlongLine(stop, here, here.z, QorVec3(wall + s, here.y, here.z), here.z);
    // Multiplying by s makes the distance positive ahead of the start for both facings. Firing
    // left from x 200 to a stop at 104 gives (104 - 200) * -1 = 96.
    if ((stop.x - lineStart.x) * s >= 0.0f) {
        setObjSeqVisible(true, 0);
        motion.setComponent(QorObjMotion::kScaleX, std::fabs(stop.x - lineStart.x) / kLineTexels);
    } else {
        // The muzzle is inside a wall: nothing is drawn.
        stop = lineStart;
    }
    lineStop = stop;
    motion.setPosition(lineStart);
    setPosition(lineStart);
    createCommonEffect(0, stop, movement().directionFlags, 4, 0, kOrvickEffectPass);
    // Callbacks that arrive during this frame can still set hitFrozen, so the flag is read after
    // it.
    co_await qorNextFrame();

    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    if (hitFrozen) {
        PlBase::AttackRecordRef next = getAttackTable();
        next.first += 1;
        ShellSetup setup{kOrvick, kRicochet, next, true};
        SPtr made(new cPshOrvick(setup, stop));
        // The constructor takes no direction, so the facing is copied before the ricochet joins
        // the scene.
        made->movement().directionFlags = movement().directionFlags;
        made->layerIndex = kOrvickShellLayer;
        QorWorkBase::addToSceneLayer(made.get(), kOrvickShellLayer, nullptr);
        ricochet = made;
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cPshOrvick::coActionShotReflect(QorTask::QorCoArgs&) {
    // The stop point may lie beyond the view, and the ricochet has to last the one frame in which
    // it strikes.
    endWhenOutOfRange = false;
    playObjSeq(hashName("Orvick_W3_shell"), 0);
    motion.setComponent(QorObjMotion::kScaleX, kRicochetScale);
    motion.setComponent(QorObjMotion::kScaleY, kRicochetScale);
    setObjSeqVisible(false, 0);
    co_await qorNextFrame();
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    requestEnd();
    co_return;
}

bool cPshOrvick::touchesBlastSpikes() {
    const QorVec3 p = getPosition();
    // The probes sit 1/256 outside the body, so cells it merely touches count. For the 9 by 10
    // grenade that is 4.5 + 1/256 to either side and 5 + 1/256 below.
    const float w = movement().body.width / 2.0f + 1.0f / 256.0f;
    const float h = movement().body.height;
    uint32_t flags = getFootCellFlags() | getAdjustFlagsAt(p);
    for (float dx : {-movement().body.width / 2.0f, 0.0f, movement().body.width / 2.0f}) {
        flags |= chipFlagsAt(p.x + dx, p.y - h / 2.0f - 1.0f / 256.0f);
    }
    for (float side : {-w, w}) {
        for (float dy : {-0.5f, 0.0f, 0.5f}) flags |= chipFlagsAt(p.x + side, p.y + dy * h);
    }
    return (flags & kCellSpike) != 0 && (flags & kSpikeKindBits) == kSpikeKind2;
}

QorCo cPshOrvick::coActionW1(QorTask::QorCoArgs&) {
    lifetime = getOrvickShellParam(5);
    rollSpeed = getOrvickShellParam(2);
    playObjSeq(hashName("Orvick_W1_roll"), 0);
    // A rolled grenade skips the jump and has just gravity acting on its height.
    if (getShellKind() == kGrenadeThrown) setSpeedAccel(QorObjMotion::kPositionY, getOrvickShellParam(1), 0.0f, kOrvickForever);
    movement().flags |= kMoveGravity;
    for (;;) {
        // The facing flips before the speed is set from mirrorX() below, so the grenade leaves the
        // wall in the same pass.
        if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) movement().directionFlags ^= 1u;
        setSpeed(QorObjMotion::kPositionX, rollSpeed * mirrorX(), kOrvickForever);
        // Ground contact costs speed once per pass, down to a floor: from 3 with a loss of 0.5 and
        // a least speed of 1 it goes 2.5, 2, 1.5, 1, 1. In the air the speed is kept.
        if (isOnGround()) rollSpeed = std::max(rollSpeed - getOrvickShellParam(3), getOrvickShellParam(4));
        if (!endWhenOutOfRange) {
            QorVec3 camera;
            getCameraPosition(camera);
            if (getPosition().y <= camera.y + kScreenRangeY && getSpeed(QorObjMotion::kPositionY) < 0.0f)
                endWhenOutOfRange = true;
        }
        if (hasHit || lifetime <= 0.0f || touchesBlastSpikes()) break;
        lifetime -= getDeltaTime();
        co_await qorNextFrame();
    }
    // Gravity goes first, so that it cannot start a new fall while the explosion plays in place.
    movement().flags &= ~kMoveGravity;
    motion.stopPositionMoves();
    SePlayer se;
    playSe(se, 0x1A03921Cu, 0x8001u, 0.0f);
    playObjSeq(hashName("Orvick_W1_bomb"), 0);
    if (vibrateOnHit != 0) {
        VibrationRequest request{0.5f, 30.0f, 1, 0, kAlivePlayers};
        // With an owner, just that player's pad shakes: index 2 gives the mask 4. Without one the
        // request keeps kAlivePlayers.
        if (cPlWork* player = owner.get()) request.playerMask = 1u << player->getPlayerIndex();
        requestVibration(request);
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Both partisans climb at a fixed angle. A speed of 6 at 40 degrees gives about 4.60 across and
// 3.86 up. The coroutine returns at once and the speeds carry the shell on; its end comes from
// outside this action, as in onOutOfRange.
QorCo cPshOrvick::coActionW2(QorTask::QorCoArgs&) {
    const bool upper = getShellKind() == kPartisanUpper;
    const float speed = getOrvickShellParam(upper ? 6 : 7);
    const float angle = (upper ? 40.0f : 20.0f) * 3.14159265f / 180.0f;
    setSpeed(QorObjMotion::kPositionX, speed * std::cos(angle) * mirrorX(), kOrvickForever);
    setSpeed(QorObjMotion::kPositionY, speed * std::sin(angle), kOrvickForever);
    playObjSeq(hashName(upper ? "Orvick_W2_upper_40" : "Orvick_W2_under_20"), 0);
    co_return;
}

QorCo cPshOrvick::coActionW3(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionX, getOrvickShellParam(8) * mirrorX(), kOrvickForever);
    playObjSeq(hashName("Orvick_W3_shell"), 0);
    lifetime = getOrvickShellParam(9);
    while (lifetime > 0.0f) {
        lifetime -= getDeltaTime();
        co_await qorNextFrame();
    }
    // The speed is not stopped, so the shell keeps drifting while its end animation plays.
    playObjSeq(hashName("Orvick_W3_shell_end"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace PshStd
