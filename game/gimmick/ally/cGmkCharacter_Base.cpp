/*
 * Runs each ally as a small command machine built from coroutines. coMain creates the sprite,
 * finds the floor and attaches the platform, then once a frame turns queuedCommand into a running
 * action and clears the field. The action reads its arguments from the command in its record, sets
 * actionNumber, moves the ally by motion tracks or set positions, and ends through
 * returnToStanding. Callers learn that a command is finished from isIdle. Platform and aura are
 * held weakly, so each use fetches the pointer and tests it first.
 */
#include "game/gimmick/ally/cGmkCharacter_Base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorTaskNode.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/SceneLayer.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/AllySoundCues.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerRegistry.h"

namespace GmkAlly {

namespace {

constexpr float kCentreAbove = 16.0f;
constexpr float kArrowMarkerHeight = 56.0f;
// The inverse of a speed: 0.25 frame for each unit is 4 units a frame.
constexpr float kObjAdjFramesPerUnit = 0.25f;
constexpr float kAuraRise = 64.0f;
constexpr float kAuraMoveFrames = 60.0f;
constexpr float kShakeFrames = 2.0f;

const uint32_t kStay0 = hashNameConst("stay0");

}  // namespace

// ---------------------------------------------------------------------------------------------
// The carried platform

cGmkCharacter_Base::cGmkObjAdj::cGmkObjAdj() : cGmkWork(0, 0, 0, 0, 0, 3) {}

cGmkCharacter_Base::cGmkObjAdj::~cGmkObjAdj() { carrier.reset(); }

// Adding the carrier's place here lets the boxes follow the ally without the platform's own
// position being rewritten each frame. Once the carrier is gone, the platform's position is taken
// alone.
QorVec3 cGmkCharacter_Base::cGmkObjAdj::getSolidBoxOrigin() {
    const cWork* owner = carrier.get();
    return owner != nullptr ? owner->getPosition() + getPosition() : getPosition();
}

// ---------------------------------------------------------------------------------------------
// The ally

cGmkCharacter_Base::cGmkCharacter_Base(const cCreateParam& param)
    : cGmkWork(param.work[0], param.work[1], param.work[2], param.work[3], param.layerHash,
               static_cast<uint32_t>(param.hitParamWord)),
      renderPass(param.renderPass),
      startAnimation(param.startAnimation),
      snapToFloor(param.snapToFloor) {
    setPosition(param.position);
    // An ally takes part in hits only where its class says so.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.5f;
    movement().body.width = 14.0f;
    movement().body.height = 24.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().centerOffset = QorVec3(0.0f, kCentreAbove, 0.0f);
    // Allies never fall by gravity: every vertical move is a motion track or a set position.
    movement().flags &= ~kMoveGravity;
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // Main runs in group 0, apart from the action group, so switching or stopping an action leaves
    // it running.
    startCo<&cGmkCharacter_Base::coMain>(this, 0);
}

cGmkCharacter_Base::~cGmkCharacter_Base() {
    // The ally refers to its platform only weakly, so resetting objAdj would not end it. The
    // request has to come before the reference is dropped.
    if (cGmkObjAdj* platform = objAdj.get()) platform->requestEnd();
    queuedCommand = nullptr;
    objAdj.reset();
    aura.reset();
}

float cGmkCharacter_Base::getMaxSpeedX() { return kMaxSpeed; }
float cGmkCharacter_Base::getMaxSpeedY() { return kMaxSpeed; }
float cGmkCharacter_Base::getArrowMarkerHeight() { return kArrowMarkerHeight; }
uint32_t cGmkCharacter_Base::getCharacterId() { return 0; }

cGmkCharacter_Base::cGmkObjAdj* cGmkCharacter_Base::createObjAdj() {
    auto* platform = new cGmkObjAdj();
    platform->addObjAdjust(kSolidBoxA.box, kSolidBoxA.flags, 0);
    platform->addObjAdjust(kSolidBoxB.box, kSolidBoxB.flags, 1);
    // Both boxes start switched off; slot 0 becomes solid only through setObjAdjActive. An
    // overriding class may also return null, in which case main attaches no platform.
    platform->setObjAdjustActive(false, 0);
    platform->setObjAdjustActive(false, 1);
    return platform;
}

const SolidBoxRecord& cGmkCharacter_Base::getStandBox() { return kSolidBoxA; }

bool cGmkCharacter_Base::joinAllyLayer(cGmkCharacter_Base* ally) { return joinSceneLayer(ally, kAllyLayer); }

float cGmkCharacter_Base::lastDisplacementY() const { return motion.displacement().y; }

void cGmkCharacter_Base::passThroughMap() {
    // Without the map nothing tells her she has left the ground; a flag left standing would make
    // the first probe on the way down take the fall for a step off a ledge and stop her x track.
    movement().flags &= ~(kMoveMap | kMoveOnGround);
}

bool cGmkCharacter_Base::isBodyAnimationOver() const { return !isObjSeqPlaying(kBodyPart); }

// ---------------------------------------------------------------------------------------------
// Commands

void cGmkCharacter_Base::queueCommand(cCommand_Base* command) { queuedCommand = command; }

void cGmkCharacter_Base::queueMoveCommand(float targetX) { queueCommand(new cCommand_Move(targetX)); }

void cGmkCharacter_Base::queueJumpCommand(float height, float targetX, float frames, bool keepMapCollision,
                                          bool faceTarget, bool landingSound) {
    queueCommand(new cCommand_Jump(height, targetX, frames, keepMapCollision, faceTarget, landingSound));
}

void cGmkCharacter_Base::createCommandMagicalPowerHandOverPose() {
    queueCommand(new cCommand_MagicalPower_HandOverPose());
}

void cGmkCharacter_Base::createCommandBs12Helper(float frames, const QorVec3& position, cWork* target) {
    queueCommand(new cCommand_Bs12_Helper(position, frames, target));
}

void cGmkCharacter_Base::queueEndCommand() { queueCommand(new cCommand_End()); }

// Both tests are needed: right after a command is queued the ally still stands, and a caller
// looking only at actionNumber would take the new command for finished.
bool cGmkCharacter_Base::isIdle() const { return queuedCommand.get() == nullptr && actionNumber == kActionStay; }

bool cGmkCharacter_Base::startQueuedCommand() {
    // This reference keeps the command alive while it is copied into the action's record, which
    // holds it from then on; main clears queuedCommand as soon as this returns false.
    const cCommand_Base::SPtr command = queuedCommand;
    if (command.get() == nullptr) return true;
    switch (command->type) {
        case kCommandMove: return startAction<&cGmkCharacter_Base::coAction_Move>(command);
        case kCommandBezierMove: return startAction<&cGmkCharacter_Base::coAction_BezierMove>(command);
        case kCommandJump: return startAction<&cGmkCharacter_Base::coAction_Jump>(command);
        case kCommandHandOverPose: return startAction<&cGmkCharacter_Base::coAction_MagicalPower_HandOverPose>(command);
        case kCommandAuraBoot: return startAction<&cGmkCharacter_Base::coAction_MagicalPower_AuraBoot>(command);
        // A pointer to a virtual method calls the override, so a class's own assist runs even
        // though the base method is named here.
        case kCommandBs12Helper: return startAction<&cGmkCharacter_Base::coAction_Bs12_Helper>(command);
        // Only a flag is set here. Main tests it at the top of its next pass, so the ally ends one
        // frame after the command was taken.
        case kCommandEnd: endRequest = true; return false;
        // An unknown type is dropped here, or it would be looked at again every frame and isIdle
        // would never be true.
        default: queuedCommand = nullptr; return true;
    }
}

// ---------------------------------------------------------------------------------------------
// Main and actions

QorCo cGmkCharacter_Base::coMain(QorTask::QorCoArgs&) {
    // Main waits for the sprite coroutine to finish, however many frames an overriding class
    // takes. Commands queued meanwhile stay in the field, and only the latest of them survives to
    // be run.
    co_await qorCall<&cGmkCharacter_Base::coCreateObjSeq>(this);
    if (snapToFloor) {
        // With no floor in reach the ally stays where it was made.
        const float floor = findFloorY();
        if (floor != -1.0f) {
            QorVec3 p = getPosition();
            p.y = floor;
            setPosition(p);
        }
    }
    {
        // The shared pointer lasts only for this block and objAdj is weak, so the platform has to
        // be attached as a child work before the block ends. The carrier is set first, so the
        // boxes are already placed relative to the ally when it joins.
        QorTSharedPointer<cGmkObjAdj> platform(createObjAdj());
        if (platform.get() != nullptr) {
            platform->setGroupLabel(getGroupLabel());
            platform->carrier = this;
            addChildWork(platform.get(), nullptr);
            objAdj = platform.get();
        }
    }
    returnToStanding();
    for (;;) {
        // Tested before the queue, so a command that arrives after the end command was taken never
        // starts.
        if (endRequest) {
            // The action's clean-up runs before the ally goes, so a charging sword user hands
            // its player's pad back.
            stopCoroutines(kGroupAction);
            stopCoroutines(kGroupSide);
            requestEnd();
            co_return;
        }
        if (!startQueuedCommand()) queuedCommand = nullptr;
        co_await qorNextFrame();
    }
}

// When an action calls this, the action being replaced is the caller itself. It must therefore be
// the last thing an action does, followed directly by co_return.
void cGmkCharacter_Base::returnToStanding() {
    switchAction<&cGmkCharacter_Base::coAction_Stay>(this);
}

// Standing starts no animation of its own. An action that wants the standing picture back plays
// stay0 itself before it ends, as the walk and the jump do.
QorCo cGmkCharacter_Base::coAction_Stay(QorTask::QorCoArgs&) {
    actionNumber = kActionStay;
    for (;;) co_await qorNextFrame();
}

QorCo cGmkCharacter_Base::coAction_Move(QorCoArgsAction& args) {
    const cCommand_Move* command = commandOf<cCommand_Move>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    actionNumber = kActionMove;
    const float speed = getCharacterWalkSpeed(getCharacterId());
    const float target = command->targetX;
    // The direction is fixed once, from the side on which the target lies: bit 0 set means towards
    // smaller x. The loop below keeps to it and never turns round.
    movement().directionFlags = target < getPosition().x ? 1u : 0u;
    playObjSeq(hashName("walk"), kBodyPart);
    for (;;) {
        const float x = getPosition().x;
        // Walking goes on only while the target is more than one step ahead. With speed 2 and
        // target 100, x = 97 still walks because 100 > 99, but x = 99 stops because 100 is not
        // above 101. An ally that is already past the target fails the test too, so the loop
        // cannot run away.
        if ((movement().directionFlags & 1u) != 0 ? target < x - speed : target > x + speed) {
            setSpeed(QorObjMotion::kPositionX, (movement().directionFlags & 1u) != 0 ? -speed : speed, QorObjMotion::kNeverEnds);
            co_await qorNextFrame();
            continue;
        }
        break;
    }
    playObjSeq(kStay0, kBodyPart);
    // The speed was set without an end, so the track has to be stopped before the ally is put
    // exactly on the target; otherwise it would walk on while standing.
    motion.stopPositionMoves();
    QorVec3 p = getPosition();
    p.x = target;
    setPosition(p);
    returnToStanding();
    co_return;
}

QorCo cGmkCharacter_Base::coAction_BezierMove(QorCoArgsAction& args) {
    const cCommand_BezierMove* command = commandOf<cCommand_BezierMove>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    actionNumber = kActionBezierMove;
    co_await qorCall<&cGmkCharacter_Base::coUpdate_BezierMove>(this, command->p0, command->p1, command->p2,
                                                               command->frames);
    returnToStanding();
    co_return;
}

QorCo cGmkCharacter_Base::coUpdate_BezierMove(QorCoArgscoUpdate_BezierMove& args) {
    float elapsed = 0.0f;
    for (;;) {
        // Time advances before the first placement, so the curve starts a little after p0. With 60
        // frames and a delta of 1 the first point is at 1/60, and the 60th step sets p2 exactly
        // instead of computing it. The end test also comes before the division, which covers a
        // frame count of 0.
        elapsed += getDeltaTime();
        if (elapsed >= args.frames) {
            setPosition(args.p2);
            co_return;
        }
        QorVec3 at;
        setPosition(bezierPoint(at, args.p0, args.p1, args.p2, elapsed / args.frames, true));
        co_await qorNextFrame();
    }
}

QorCo cGmkCharacter_Base::coAction_Jump(QorCoArgsAction& args) {
    const cCommand_Jump* command = commandOf<cCommand_Jump>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    actionNumber = kActionJump;
    // The starting state for the landing test: an ally that begins on the ground must first be
    // seen off it before ground contact counts.
    bool wasOnGround = isOnGround();
    const float dx = command->targetX - getPosition().x;
    // Tracks take distances, not positions, hence the difference. The frame count does not end the
    // action: only a landing does, and it stops both tracks.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dx, command->frames);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kThereAndBackEndless, 0, command->height, command->frames);
    // A jump straight up has dx = 0 and sets the direction to 0, the same as a jump towards larger
    // x.
    if (command->faceTarget) movement().directionFlags = dx < 0.0f ? 1u : 0u;
    if (!command->keepMapCollision) passThroughMap();
    playObjSeq(hashName("jump0"), kBodyPart);
    const uint32_t jump1 = hashName("jump1");
    for (;;) {
        // The first downward frame marks the top of the jump. The label test lets this run once,
        // and the map flag has to return here, since an ally still passing through the map would
        // find no floor and the jump would not end.
        if (getObjSeqLabel(kBodyPart) != jump1 && lastDisplacementY() < 0.0f) {
            movement().flags |= kMoveMap;
            playObjSeq(jump1, kBodyPart);
        }
        // Only a landing after leaving the ground counts.
        const bool onGround = isOnGround();
        if (onGround && !wasOnGround) {
            if (command->landingSound) playSoundCueSet1A(*this);
            motion.stopPositionMoves();
            playObjSeq(kStay0, kBodyPart);
            returnToStanding();
            co_return;
        }
        wasOnGround = onGround;
        co_await qorNextFrame();
    }
}

QorCo cGmkCharacter_Base::coAction_MagicalPower_HandOverPose(QorCoArgsAction&) {
    actionNumber = kActionHandOverPose;
    playObjSeq(hashName("pose1"), kBodyPart);
    while (!isBodyAnimationOver()) co_await qorNextFrame();
    returnToStanding();
    co_return;
}

QorCo cGmkCharacter_Base::coAction_MagicalPower_AuraBoot(QorCoArgsAction& args) {
    const cCommand_MagicalPower_AuraBoot* command = commandOf<cCommand_MagicalPower_AuraBoot>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    actionNumber = kActionAuraBoot;
    const QorVec3 target = command->target;
    {
        FinalEffects::AuraParams p;
        getCenter(p.position);
        p.renderPass = renderPass - 1;
        aura = FinalEffects::cEff_MagicalPower_Aura::create(p);
    }
    // Counted from the aura's creation, it is sent 64 units up from the ally's centre at frame 60
    // and towards the target at frame 140, and the ally stands again at frame 260. The aura is
    // fetched anew before each move because it may have ended during a wait.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAuraMoveFrames);
    if (FinalEffects::cEff_MagicalPower_Aura* shown = aura.get()) {
        QorVec3 centre;
        getCenter(centre);
        shown->requestMove(centre + QorVec3(0.0f, kAuraRise, 0.0f), kAuraMoveFrames);
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAuraMoveFrames);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 20.0f);
    if (FinalEffects::cEff_MagicalPower_Aura* shown = aura.get()) shown->requestMove(target, kAuraMoveFrames);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAuraMoveFrames);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAuraMoveFrames);
    returnToStanding();
    co_return;
}

// The base ally has no assist of its own: it records the action number and goes straight back to
// standing. Classes that help override this.
QorCo cGmkCharacter_Base::coAction_Bs12_Helper(QorCoArgsAction&) {
    actionNumber = kActionBs12Helper;
    returnToStanding();
    co_return;
}

void cGmkCharacter_Base::createBodySprite() {
    if (const char* file = getCharacterOsbName(getCharacterId())) {
        createObjSeq(file, static_cast<uint32_t>(renderPass), kBodyPart);
    }
    playObjSeq(startAnimation, kBodyPart);
}

QorCo cGmkCharacter_Base::coCreateObjSeq(QorTask::QorCoArgs&) {
    createBodySprite();
    co_return;
}

QorCo cGmkCharacter_Base::coBraceAgainstHead(QorCoArgsAction& args) {
    const cCommand_Bs12_Helper* command = commandOf<cCommand_Bs12_Helper>(args);
    if (command == nullptr) co_return;
    // The shake runs in the action's group, so it goes on after this coroutine returns and stops
    // when the action is switched.
    startCo<&cGmkCharacter_Base::coUpdate_ObjSeqShaking>(this, kGroupAction);
    while (!isHeadHeldBack(*command)) co_await qorNextFrame();
    // The shake reads the amplitude afresh at each outward swing, so the new value takes hold
    // without a restart.
    shakeAmplitude = kResistAmplitude;
    while (!isHeadCharging(*command)) co_await qorNextFrame();
}

QorCo cGmkCharacter_Base::coUpdate_ObjSeqShaking(QorTask::QorCoArgs&) {
    // The loop below never finishes by itself; it ends by being stopped. The clean-up then puts
    // the sprite back in place, which would otherwise stay shifted if the stop came during an
    // outward swing.
    auto cleanup = co_await qorCleanup([this] {
        if (QorMatrix* m = getObjSeqParams(kBodyPart)) m->setTranslation(QorVec3());
    });
    float countdown = 0.0f;
    bool out = false;
    for (;;) {
        // The countdown starts at 0, so the first pass swings out at once. With a delta of 1 the
        // sprite then spends 2 frames out and 2 frames back, a cycle of 4.
        countdown -= getDeltaTime();
        if (countdown <= 0.0f) {
            countdown = kShakeFrames;
            out = !out;
            const float s = out ? shakeAmplitude * mirrorX() : 0.0f;
            if (QorMatrix* m = getObjSeqParams(kBodyPart)) m->setTranslation(QorVec3(s, 0.0f, 0.0f));
        }
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Services

void cGmkCharacter_Base::setArrowMarker(bool on) {
    // This switches slot 1 of the ally's own boxes, not of the carried platform, together with the
    // marker sprite.
    setObjAdjustActive(on, 1);
    if (!on) {
        removeObjSeq(kMarkerPart);
        return;
    }
    createObjSeq("bs21_ef.osb", static_cast<uint32_t>(renderPass), kMarkerPart);
    playObjSeq(hashName("arrow"), kMarkerPart);
    if (QorMatrix* m = getObjSeqParams(kMarkerPart)) m->setTranslation(QorVec3(0.0f, getArrowMarkerHeight(), 0.0f));
}

void cGmkCharacter_Base::setObjAdjActive(bool on) {
    if (cGmkObjAdj* platform = objAdj.get()) platform->setObjAdjustActive(on, 0);
}

void cGmkCharacter_Base::moveObjAdjTo(const QorVec3& target) {
    cGmkObjAdj* platform = objAdj.get();
    if (platform == nullptr) return;
    // Whole frames: a track runs on past a fractional duration, and the platform would stop
    // beyond its point.
    const QorVec3 d = target - platform->getPosition();
    // Each axis gets its own duration, so the shorter one arrives first. A distance of 10 gives
    // 2.5, rounded up to 3 frames; a distance of 0 is raised to 1 frame, so the duration is never
    // 0.
    platform->motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, d.x,
                               std::max(1.0f, std::ceil(std::fabs(d.x) * kObjAdjFramesPerUnit)));
    platform->motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, d.y,
                               std::max(1.0f, std::ceil(std::fabs(d.y) * kObjAdjFramesPerUnit)));
}

// Tests at most the first two players in the life order and fails on the first who is off the
// ground or too low. With no player listed the answer is true. Only height and ground contact
// count, not the x position.
bool cGmkCharacter_Base::arePlayersStandingOn() {
    const SolidBoxRecord& box = getStandBox();
    // The top edge of the stand box less 1 unit of tolerance. For kSolidBoxA that is 18 + 8 - 1 =
    // 25 above the ally's position, and it is compared with the player's centre, not the feet.
    const float top = getPosition().y + box.box[1] + box.box[3] * 0.5f - 1.0f;
    PlayerOrder order;
    sortPlayersByLife(&order);
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        QorVec3 centre;
        getPlayerCenter(&centre, player);
        if (!isPlayerOnGround(player) || centre.y < top) return false;
    }
    return true;
}

void cGmkCharacter_Base::startMagicalPowerAura(int32_t mode) {
    // Ending the earlier aura first keeps the ally to one; the weak reference is about to be
    // overwritten, and the old effect could no longer be reached through it.
    stopMagicalPowerAura();
    FinalEffects::AuraParams p;
    p.work[0] = mode;
    p.master = this;
    getCenter(p.position);
    p.renderPass = renderPass - 1;
    aura = FinalEffects::cEff_MagicalPower_Aura::create(p);
    requestVibration({0.5f, 30.0f, 1, 0, kAlivePlayers});
}

void cGmkCharacter_Base::stopMagicalPowerAura() {
    // The effect is only told to end, while the reference is dropped at once, so getAura gives
    // null from here on whatever the effect still does.
    if (FinalEffects::cEff_MagicalPower_Aura* shown = aura.get()) shown->end = 1;
    aura.reset();
}

}  // namespace GmkAlly

// The ally is registered as abstract, as it cannot be constructed without a create record; the
// command base and the platform both have constructors that need no arguments.
QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Base, QorTaskNode, "cGmkCharacter_Base")
QOR_DEFINE_DTI(GmkAlly::cGmkCharacter_Base::cCommand_Base, QorObject, "cGmkCharacter_Base::cCommand_Base")
QOR_DEFINE_DTI(GmkAlly::cGmkCharacter_Base::cGmkObjAdj, QorTaskNode, "cGmkCharacter_Base::cGmkObjAdj")
