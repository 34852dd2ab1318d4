/*
 * Drives four spells as coroutines, one picked in the constructor from the shell kind: a pulsing
 * aura, a sword flying straight, bolts that hop between targets, and a copy that mimics the
 * player. The hit callbacks raise hasStruck, which the bolt's loop reads and clears to reset the
 * length of its leg. The copy runs two coroutines side by side: coActionW4 slides it by an offset
 * from the body, while coW4UpdateSeq matches the animation and turns that offset into a stage
 * position once the body stops being Temrick. Speeds and distances of bolts and copies come from
 * the player's sheet.
 */
#include "game/player/shell/cPshTemrick.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/CharacterIds.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/body/cBody.h"

namespace PshStd {

namespace {

constexpr float kTemrickMargin = 32.0f;
constexpr float kTemrickForever = QorObjMotion::kNeverEnds;
constexpr uint32_t kDismissShells = 0x400;
constexpr float kBatFormDrop = -12.0f;
constexpr float kTrailStep = 16.0f;
constexpr float kLastFlightFrames = 10800.0f;
constexpr int32_t kStageLayer = 8;
constexpr const char* kCopyOsb = "PlTemrickcopy.osb";

bool isCopy(uint32_t kind) { return kind >= cPshTemrick::kCopyFirst && kind <= cPshTemrick::kCopyLast; }

// An offset point with both coordinates at FLT_MAX is an unused slot; taken as a real position it
// would spoil the distance comparison in findLightningTarget.
bool isDisabledPoint(const cHitWork::OffsetPoint& p) { return p.x == FLT_MAX && p.y == FLT_MAX; }

float lengthOf(const QorVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// Index 0 is the bolt's speed, 1 the length of a leg, 2 the length left after a hit; 3 to 5 are
// the copy's near, middle and far distances. The strings are lookup keys and must match the sheet
// exactly. An index past the end gives 0, so callers that divide by a value test it first.
float getTemrickSpellParam(uint32_t index) {
    static const char* const kItems[] = {"ヴォルティック:移動速度",          "ヴォルティック:移動距離",
                                         "ヴォルティック:ヒット後移動距離", "ソウルビジョン:近距離",
                                         "ソウルビジョン:中距離",           "ソウルビジョン:遠距離"};
    if (index >= std::size(kItems)) return 0.0f;
    return getParamValue(getPlayerSheetHash(PlBase::kTemrick), hashName(kItems[index]));
}

// Copies load their own animation file, the other kinds the common shell one. A kind outside the
// four groups starts no action here, so nothing in this class would end it.
cPshTemrick::cPshTemrick(const ShellSetup& setup)
    : cPshBase(setup, kTemrickMargin, kTemrickMargin, isCopy(setup.shellKind) ? kCopyOsb : kShellOsb) {
    subKind = PlBase::kTemrick;
    const uint32_t kind = getShellKind();
    if (kind == kAura) startAction<&cPshTemrick::coActionW1>(this);
    else if (kind == kIceSword) startAction<&cPshTemrick::coActionW2>(this);
    else if (kind >= kBoltFirst && kind <= kBoltLast) startAction<&cPshTemrick::coActionW3>(this);
    else if (isCopy(kind)) startAction<&cPshTemrick::coActionW4>(this);
}

cPshTemrick::~cPshTemrick() { target = nullptr; }

void cPshTemrick::onHitTarget(AttackInfo& info) {
    cPshWork::onHitTarget(info);
    hasStruck = true;
}
// An invincible target skips the base handling but still counts as a strike for the bolt, while
// guarded and frozen targets go through the full onHitTarget.
void cPshTemrick::onHitInvincible(AttackInfo&) { hasStruck = true; }
void cPshTemrick::onHitGuard(AttackInfo& info) { onHitTarget(info); }
void cPshTemrick::onHitFrozen(AttackInfo& info) { onHitTarget(info); }

// A bolt's cap is the very sheet value coActionW3 flies at, so raising the speed in the sheet
// raises the cap with it. The vertical cap is the same, which lets a bolt aimed straight up keep
// its full speed.
float cPshTemrick::getMaxSpeedX() {
    const uint32_t kind = getShellKind();
    if (kind >= kBoltFirst && kind <= kBoltLast) return getTemrickSpellParam(0);
    return isCopy(kind) ? 32.0f : 8.0f;
}
float cPshTemrick::getMaxSpeedY() { return getMaxSpeedX(); }

// The flag is false for the aura and the copy, and for a bolt until its last flight, so those may
// leave the range without being ended.
void cPshTemrick::onOutOfRange() {
    if (endWhenOutOfRange) requestEnd();
}

// While the copy follows the body its position is only an offset: with the player at x 300 and the
// copy at 48, the box stands at 348. After coW4UpdateSeq has detached it, the position is already
// a stage position and must not be added again.
QorVec3 cPshTemrick::getSolidBoxOrigin() {
    const cPlWork* player = owner.get();
    if (!followsBody_ || player == nullptr) return getPosition();
    return player->getPosition() + getPosition();
}

PlBase::cBody* cPshTemrick::ownerBody() const {
    return PlBase::cBody::asValidBody(dynamic_cast<PlBase::cBody*>(owner.get()));
}

bool cPshTemrick::isOwnerInDemo() const {
    cPlWork* player = owner.get();
    return player != nullptr && player->isDemoMode();
}

// The mask has one bit per player: index 1 gives 1 << 1 = 2. With no owner, 0x3 sets the bits of
// indices 0 and 1.
void cPshTemrick::shake(float power, float frames) const {
    if (vibrateOnHit == 0) return;
    const cPlWork* player = owner.get();
    const uint32_t mask = player != nullptr ? 1u << player->getPlayerIndex() : 0x3u;
    requestVibration(VibrationRequest{power, frames, 1, 0, mask});
}

// Picks the nearest on-screen point of the enemies, except that the first on-screen boss point
// wins at once and ends the search. With points at 80 and then 50 the second replaces the first; a
// boss at 200 would still beat both. The target stays null when nothing is on screen, which the
// bolt takes as the sign to fly off.
void cPshTemrick::findLightningTarget() {
    target = nullptr;
    targetOffset = QorVec3();
    Work::cWorkGroup* enemies = Work::getWorkGroup(Work::cWorkGroup::kEnemies);
    if (enemies == nullptr) return;
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 here = getPosition();
    enemies->forEach(
        [&](cWork& work, void*) {
            auto* e = dynamic_cast<cHitWork*>(&work);
            if (e == nullptr) return true;
            // Returns false only for a boss, and that result is passed up to stop the walk over
            // the enemies as well as over the points.
            auto offer = [&](const QorVec3& point) {
                if (!isInScreenRangeOf(camera, point)) return true;
                const QorVec3 offset(point.x - here.x, point.y - here.y, point.z - here.z);
                if (e->getWorkKind() == kKindBoss) {
                    target = &work;
                    targetOffset = offset;
                    return false;
                }
                if (target.get() == nullptr || lengthOf(offset) < lengthOf(targetOffset)) {
                    target = &work;
                    targetOffset = offset;
                }
                return true;
            };
            if (e->movement().offsetPoints.empty()) {
                QorVec3 centre;
                return offer(e->getCenter(centre));
            }
            uint32_t index = 0;
            for (const auto& [id, point] : e->movement().offsetPoints) {
                if (!isDisabledPoint(point)) {
                    QorVec3 p;
                    e->getTargetPoint(p, index);
                    if (!offer(p)) return false;
                }
                // Counts unused points too, because getTargetPoint takes the place in the whole
                // list; skipping them here would aim at the wrong point.
                ++index;
            }
            return true;
        },
        nullptr);
}

// The table is indexed by form, then by start or end, then by part: 0 the circle, 1 the shell.
void cPshTemrick::setAuraLabels(bool pumble, bool ending) {
    static const uint32_t kLabels[2][2][2] = {
        {{hashName("temrick_w1_circle"), hashName("temrick_w1_shell")},
         {hashName("temrick_w1_circleend"), hashName("temrick_w1_shellend")}},
        {{hashName("temrick_w1_circle_pumble"), hashName("temrick_w1_shell_pumble")},
         {hashName("temrick_w1_circleend_pumble"), hashName("temrick_w1_shellend_pumble")}},
    };
    playObjSeq(kLabels[pumble][ending][0], 0);
    playObjSeq(kLabels[pumble][ending][1], 1);
}

QorCo cPshTemrick::coActionW1(QorTask::QorCoArgs&) {
    setGroupLabel(defaultGroupLabel());
    endWhenOutOfRange = false;
    // The ring strikes; the flames on part 1 are only drawn.
    createObjSeq(kShellOsb, kShellRenderPass, 1);
    setAuraLabels(false, false);
    shake(0.25f, 60.0f);
    blinking_ = false;
    pumbleForm_ = false;
    float life = kAuraFrames;
    float toggle = 20.0f;
    while (life > 0.0f) {
        if (PlBase::cBody* body = ownerBody()) {
            // Leaving the loop, rather than ending at once, lets the closing animation play when
            // the body dismisses its shells or dies.
            if ((body->stateFlags & kDismissShells) != 0 || body->getHitParams()->life <= 0.0f) break;
            QorVec3 p = getPosition();
            // The height is set outright each frame instead of added to, so the drop for the bat
            // form cannot build up and is undone when the form ends.
            p.y = (body->stateFlags & PlBase::cBody::kStateBatForm) != 0 ? kBatFormDrop : 0.0f;
            setPosition(p);
            const bool pumble = body->getCharacter() == PlBase::kPumble;
            if (pumble != pumbleForm_) {
                setAuraLabels(pumble, false);
                pumbleForm_ = pumble;
            }
            if (!blinking_ && life < 60.0f) {
                startCo<&cPshTemrick::coBlink>(this, kGroupBlink, 0, false);
                blinking_ = true;
            }
            // A demo stops the aura's clock, so a cutscene does not use up its time. The pulse
            // below keeps running regardless.
            if (!body->isDemoMode()) life -= getDeltaTime();
        }
        // The aura strikes in pulses: it rests one frame in twenty, so that what stays in it is
        // struck again.
        toggle -= getDeltaTime();
        if (toggle <= 0.0f) {
            if ((hits().flags & kHitAttack) != 0) {
                hits().flags &= static_cast<uint8_t>(~kHitAttack);
                toggle = 1.0f;
            } else {
                hits().flags |= kHitAttack;
                toggle = 19.0f;
            }
        }
        co_await qorNextFrame();
    }
    setAuraLabels(pumbleForm_, true);
    while (isObjSeqPlaying(1)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Flies at 3 a frame, under the cap of 8 from getMaxSpeedX, for 300 frames, or about 900 units.
// The speed never expires and is not cleared, so the sword still drifts during its end animation.
QorCo cPshTemrick::coActionW2(QorTask::QorCoArgs&) {
    shake(0.25f, 15.0f);
    playObjSeq(hashName("temrick_w2_sword"), 0);
    setSpeed(QorObjMotion::kPositionX, 3.0f * mirrorX(), kTemrickForever);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 300.0f);
    playObjSeq(hashName("temrick_w2_swordend"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

void cPshTemrick::trailStep(QorVec3& trail) {
    const QorVec3 p = getPosition();
    const QorVec3 d(p.x - trail.x, p.y - trail.y, 0.0f);
    const float distance = lengthOf(d);
    if (distance < kTrailStep) return;
    trail = QorVec3(trail.x + d.x / distance * kTrailStep, trail.y + d.y / distance * kTrailStep, trail.z);
    createCommonEffect(0, trail, movement().directionFlags, 4, 3, 20);
}

QorCo cPshTemrick::coActionW3(QorTask::QorCoArgs&) {
    endWhenOutOfRange = false;
    // Staggers the bolts of one cast by 5 frames each: the first waits 0, the second 5, the third
    // 10.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                             static_cast<float>(getShellKind() - kBoltFirst) * 5.0f);
    playObjSeq(hashName("temrick_w3_shell"), 0);
    {
        const QorVec3 p = getPosition();
        createCommonEffect(0, QorVec3(p.x - 8.0f * mirrorX(), p.y, 0.0f), movement().directionFlags, 4, 2, 20);
    }
    shake(0.25f, 55.0f);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 40.0f);
    const float speed = getTemrickSpellParam(0);
    QorVec3 velocity(mirrorX() * speed, 0.0f, 0.0f);
    legs = 0;
    QorVec3 trail = getPosition();
    for (;;) {
        SePlayer se;
        playSe(se, 0xfebe57aeu, 0x8001, 0.0f);
        playSe(se, 0xfec02917u, 0x8004, 0.0f);
        findLightningTarget();
        // Without a target the last velocity is kept, which on the first pass is straight ahead in
        // the facing direction.
        if (target.get() == nullptr) break;
        // A target point on the shell itself gives no direction: the bolt keeps its own.
        const float distance = lengthOf(targetOffset);
        if (distance > 0.0f && std::isfinite(distance)) {
            velocity = QorVec3(targetOffset.x / distance * speed, targetOffset.y / distance * speed, 0.0f);
        }
        setSpeed(QorObjMotion::kPositionX, velocity.x, kTemrickForever);
        setSpeed(QorObjMotion::kPositionY, velocity.y, kTemrickForever);
        // Tested after the new velocity is set, so the final unlimited flight is aimed at the
        // latest target too.
        if (++legs > kAimedLegs) break;
        // Turns a distance into frames: 160 units at speed 8 last 20 frames. A speed of 0 gives no
        // leg at all instead of a division by zero.
        float remaining = speed > 0.0f ? getTemrickSpellParam(1) / speed : 0.0f;
        while (remaining > 0.0f) {
            remaining -= getDeltaTime();
            if (hasStruck) {
                hasStruck = false;
                // A strike replaces the time left rather than adding to it, so the leg may become
                // shorter or longer.
                remaining = speed > 0.0f ? getTemrickSpellParam(2) / speed : 0.0f;
            }
            trailStep(trail);
            shake(0.25f, 15.0f);
            co_await qorNextFrame();
        }
        motion.stopPositionMoves();
        for (float paused = 0.0f; paused < 20.0f; paused += getDeltaTime()) {
            shake(0.125f, 6.0f);
            co_await qorNextFrame();
        }
        // The attack is off for one frame between legs so that an enemy already struck can be
        // struck again, as with the aura's pulse.
        hits().flags &= static_cast<uint8_t>(~kHitAttack);
        co_await qorNextFrame();
        hits().flags |= kHitAttack;
    }
    endWhenOutOfRange = true;
    setSpeed(QorObjMotion::kPositionX, velocity.x, kTemrickForever);
    setSpeed(QorObjMotion::kPositionY, velocity.y, kTemrickForever);
    // The frame limit is a backstop: with endWhenOutOfRange now set, leaving the range normally
    // ends the bolt first.
    for (float flown = 0.0f; flown < kLastFlightFrames; flown += getDeltaTime()) {
        trailStep(trail);
        shake(0.125f, 6.0f);
        co_await qorNextFrame();
    }
    playObjSeq(hashName("temrick_w3_shellend"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Changes x alone. The value is an offset from the body, so it must not be called once
// followsBody_ is false, or the copy would jump to a small stage x.
void cPshTemrick::setCopyX(float x) {
    QorVec3 p = getPosition();
    p.x = x;
    setPosition(p);
}

QorCo cPshTemrick::coActionW4(QorTask::QorCoArgs&) {
    hitRule = 1;
    endWhenOutOfRange = false;
    followsBody_ = true;
    blinking_ = false;
    demoHidden_ = false;
    // Read once, so the copy keeps to the side it was cast on even when the body turns round
    // later.
    const float side = mirrorX();
    if (PlBase::cBody* body = ownerBody()) {
        // The player can stand on the copy.
        auto* floor = new PlBase::c2ndFloorObj(body);
        // Kept so that vanish can remove the platform at once, while the copy itself blinks on for
        // 20 more frames.
        floor_ = floor;
        floor->mount = this;
        floor->setGroupLabel(defaultGroupLabel());
        addChildWork(floor, this);
    }
    setGroupLabel(defaultGroupLabel());
    shake(0.25f, 60.0f);
    const uint32_t kind = getShellKind();
    // Kind 17 takes the near distance, 18 the far one and the remaining copy kind or kinds the
    // middle one.
    const float distance = getTemrickSpellParam(kind == 17 ? 3 : kind == 18 ? 5 : 4);
    startCo<&cPshTemrick::coW4UpdateSeq>(this, kGroupUpdateSeq);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 3.0f);
    for (float elapsed = 0.0f; elapsed < 10.0f; elapsed += getDeltaTime()) {
        setCopyX(elapsed / 10.0f * distance * side);
        co_await qorNextFrame();
    }
    // The loop stops short of the full distance, at nine tenths with steps of one frame, so the
    // end position is set exactly here.
    setCopyX(distance * side);
    float life = kCopyFrames;
    auto vanish = [this]() {
        if (PlBase::c2ndFloorObj* floor = floor_.get()) floor->requestEnd();
        startCo<&cPshTemrick::coBlink>(this, kGroupBlink, 0, false);
        hits().flags &= static_cast<uint8_t>(~kHitAttack);
    };
    while (life > 0.0f) {
        PlBase::cBody* body = ownerBody();
        if (body == nullptr) break;
        // These conditions also make coW4UpdateSeq detach the copy, so the action returns here
        // without another setCopyX.
        if (body->getCharacter() != PlBase::kTemrick || (body->stateFlags & kDismissShells) != 0) {
            vanish();
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 20.0f);
            requestEnd();
            co_return;
        }
        // In a demo the copy blinks out once, or is hidden directly if its final blinking has
        // begun, and blinks back in afterwards. demoHidden_ keeps each blink from being started
        // again every frame.
        if (body->isDemoMode()) {
            if (blinking_) {
                setObjSeqVisible(false, 0);
            } else if (!demoHidden_) {
                startCo<&cPshTemrick::coBlink>(this, kGroupBlink, 4, true);
                demoHidden_ = true;
            }
        } else {
            setObjSeqVisible(true, 0);
            if (demoHidden_) {
                startCo<&cPshTemrick::coBlink>(this, kGroupBlink, 4, false);
                demoHidden_ = false;
            }
        }
        if (!blinking_ && life < 60.0f) {
            startCo<&cPshTemrick::coBlink>(this, kGroupBlink, 0, false);
            blinking_ = true;
        }
        if (!body->isDemoMode()) life -= getDeltaTime();
        co_await qorNextFrame();
    }
    SePlayer se;
    playSe(se, 0x7b180516u, 0x8003, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    // Slides back to the body over 20 frames without attacking: with 10 left it is at half the
    // distance. The clamp to 0 keeps a long last frame from carrying it past the body.
    for (float back = 20.0f; back > 0.0f;) {
        PlBase::cBody* body = ownerBody();
        if (body != nullptr && (body->getCharacter() != PlBase::kTemrick || (body->stateFlags & kDismissShells) != 0)) {
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 20.0f);
            requestEnd();
            co_return;
        }
        back -= getDeltaTime();
        setCopyX(std::fmax(back, 0.0f) / 20.0f * distance * side);
        co_await qorNextFrame();
    }
    setCopyX(0.0f);
    requestEnd();
    co_return;
}

// Runs beside coActionW4 and copies the body's facing, label and animation time each frame. It
// pauses during demos and finishes for good once it has detached the copy.
QorCo cPshTemrick::coW4UpdateSeq(QorTask::QorCoArgs&) {
    for (;;) {
        PlBase::cBody* body = ownerBody();
        if (body != nullptr && !body->isDemoMode()) {
            movement().directionFlags = body->movement().directionFlags;
            QorObjSeq::QorPlayer* theirs = body->getObjSeqPlayer(PlBase::kTemrick);
            if (theirs == nullptr || body->getCharacter() != PlBase::kTemrick ||
                (body->stateFlags & kDismissShells) != 0) {
                // The copy stays where it stood when the body stopped being Temrick.
                playObjSeq(hashName("stay0"), 0);
                const QorSSceneContext* contexts = QorSSceneContext::instance();
                // The parent changes from the body to the stage layer, so the offset must become a
                // stage position in the same step: offset 48 plus the stored 300 gives 348. The
                // stored values are from the last frame the body was still Temrick.
                QorObjParams::parent = contexts != nullptr ? contexts->getLayerParams(kStageLayer) : nullptr;
                const QorVec3 relative = getPosition();
                setPosition(QorVec3(relative.x + storedPosition_.x, relative.y + storedPosition_.y,
                                    relative.z + storedPosition_.z));
                movement().directionFlags = storedDirection_;
                followsBody_ = false;
                co_return;
            }
            const uint32_t theirLabel = body->getObjSeqLabel(PlBase::kTemrick);
            // A new label is started at the body's own time; the same label is only moved to that
            // time, so the two stay in step without a restart.
            if (getObjSeqLabel(0) != theirLabel) playObjSeqEx(theirLabel, true, 0, theirs->time);
            else if (QorObjSeq::QorPlayer* mine = getObjSeqPlayer(0)) mine->seek(theirs->time);
            storedPosition_ = body->getPosition();
            storedDirection_ = body->movement().directionFlags;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// One cycle is 2 frames faint and 2 full, so a count of 4 lasts 16 frames and ends at full
// opacity. A count of 0 never finishes by itself and suits a shell about to end.
QorCo cPshTemrick::coBlink(QorCoArgscoBlink& args) {
    for (;;) {
        modColor.a = 0.3f;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 2.0f);
        modColor.a = 1.0f;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 2.0f);
        if (args.count != 0 && --args.count == 0) {
            if (args.hideAtEnd != 0) setObjSeqVisible(false, 0);
            break;
        }
    }
    co_return;
}

}  // namespace PshStd
