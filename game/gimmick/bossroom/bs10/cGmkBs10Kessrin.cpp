/*
 * Drives a sword-bearing figure through a boss finale as a set of coroutine actions, each
 * replacing the one before it through switchAction. The walk-in starts from the constructor;
 * slash, stand, stay and catch are started from outside, and a finished slash hands over to its
 * own closing pose. Callers follow progress through busy, which the walk and the slash write.
 * Travel runs on motion tracks, and an action that must wait for one names it in waitedComponent_
 * before calling coWaitMove. The catch hangs its target from this figure's parameters, and
 * onDetach undoes that.
 */
#include "game/gimmick/bossroom/bs10/cGmkBs10Kessrin.h"

#include <cmath>
#include <limits>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"
#include "game/player/PlayerSheetGetters.h"

namespace GmkBs10 {

namespace {

const uint32_t kKessrinStay0 = hashName("stay0");
const uint32_t kKessrinJump0 = hashName("jump0");
const uint32_t kKessrinJump1 = hashName("jump1");
const uint32_t kWalk = hashName("walk");
const uint32_t kStandby = hashName("demo_standby");
const uint32_t kStandNaname = hashName("demo_stand_naname");
const uint32_t kCharge1 = hashName("demo_charge1");
const uint32_t kCharge2Label = hashName("demo_charge2");
const uint32_t kCharge3Label = hashName("demo_charge3");
const uint32_t kChargeFullLabel = hashName("demo_chargefull");
const uint32_t kSlash = hashName("demo_slash");
const uint32_t kPose3 = hashName("pose3");

constexpr uint32_t kAttackButton = 2;
constexpr uint32_t kKessrinStoryBad = 1;
constexpr uint32_t kStoryGood = 2;
constexpr float kCatchFrames = 25.0f;
constexpr float kCatchRise = 36.0f;
constexpr float kSnap = 8.0f;

float cameraX() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera.x;
}

}  // namespace

cGmkBs10Kessrin::cGmkBs10Kessrin(const QorVec3& position, int32_t variant) : cGmkBsWork(variant, 0, 0, 0, 0, 3) {
    setPosition(position);
    if (const char* osb = getCharacterOsbName(character())) createObjSeq(osb, 19, 0);
    // Clears this one bit and keeps the others; the cast brings the promoted complement back to
    // eight bits.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // Gravity is left out here: coActWalk switches it on for the landing and off again before
    // walking.
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    setBox(-0.5f, 24.0f);
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    visible = 1;
    busy = kWalkingIn;
    playObjSeq(kKessrinStay0, 0);
    switchAction<&cGmkBs10Kessrin::coActWalk>(this);
}

cGmkBs10Kessrin::~cGmkBs10Kessrin() { target = nullptr; }

void cGmkBs10Kessrin::onDetach() {
    // The exorcist it carries hangs from its parameters: she goes with it, never left pointing
    // at parameters that are gone.
    auto* her = dynamic_cast<cGmkBs10Palvena*>(target.get());
    // The parent test leaves alone a target that was set but not caught, or that has since been
    // hung elsewhere.
    if (her != nullptr && her->QorObjParams::parent == this) {
        her->QorObjParams::parent = carriedFormerParent_;
        her->requestEnd();
    }
    cGmkWork::onDetach();
}

void cGmkBs10Kessrin::setBox(float anchorY, float height) {
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = anchorY;
    movement().body.width = 14.0f;
    movement().body.height = height;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
}

// Replaces whatever runs, the walk-in included, so a caller that wants the figure on its mark
// first waits for busy to read kStandingBy.
void cGmkBs10Kessrin::startActSlash() { switchAction<&cGmkBs10Kessrin::coActSlash>(this); }

// An unknown kind leaves the running action in place. None of the three actions writes busy, so it
// does not tell when a catch is over.
void cGmkBs10Kessrin::startAction(int32_t kind) {
    switch (kind) {
    case kStand: switchAction<&cGmkBs10Kessrin::coActStand>(this); break;
    case kStay: switchAction<&cGmkBs10Kessrin::coActStay>(this); break;
    case kCatch: switchAction<&cGmkBs10Kessrin::coActEx>(this); break;
    default: break;
    }
}

void cGmkBs10Kessrin::setTarget(QorObject* object) { target = object; }

// The component comes from waitedComponent_, which is read again on every pass: changing it during
// a wait changes what is waited for. If the track is already gone, this returns without spending a
// frame.
QorCo cGmkBs10Kessrin::coWaitMove(QorTask::QorCoArgs&) {
    while (motion.hasTrack(waitedComponent_)) co_await qorNextFrame();
    co_return;
}

QorCo cGmkBs10Kessrin::coActWalk(QorTask::QorCoArgs&) {
    cGmkBs10Kessrin* self = this;
    // Runs at the normal end and also when another action cuts the walk short, so a caller waiting
    // for kStandingBy is not left hanging.
    auto cleanup = co_await qorCleanup([self] { self->busy = kStandingBy; });
    movement().flags |= kMoveGravity;
    // Gravity gets three frames before the ground test, so a figure made just above the floor
    // settles without showing the jump pose.
    co_await qorCall<&QorWorkBase::waitProc>(this, 3.0f);
    if (!isOnGround()) {
        playObjSeq(kKessrinJump1, 0);
        while (!isOnGround()) co_await qorNextFrame();
        playObjSeq(kKessrinStay0, 0);
    }
    movement().flags &= ~kMoveGravity;
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    busy = kWalkingIn;
    playObjSeq(kWalk, 0);
    // The camera is read once, so the mark stays put if the view moves during the walk. With
    // camera x 100 the figure stops at 100 when createWord0 is 0, otherwise at 76, which leaves
    // room for two side by side.
    const float targetX = cameraX() + (createWord0 == 0 ? 0.0f : -24.0f);
    const float dx = targetX - getPosition().x;
    movement().directionFlags = dx < 0.0f ? 1u : 0u;
    const float speed = getCharacterWalkSpeed(character());
    // Turns the distance into a duration: dx -90 at speed 1.5 takes 60 frames. A zero speed gives
    // 0 frames instead of a division by zero.
    const float frames = speed > 0.0f ? std::fabs(dx / speed) : 0.0f;
    // A walk of no length (or no speed to walk at) arrives at once.
    if (frames >= 1.0f) {
        motion.startMove(QorObjMotion::kPositionX, 0, 0, dx, frames);
        waitedComponent_ = QorObjMotion::kPositionX;
        co_await qorCall<&cGmkBs10Kessrin::coWaitMove>(this);
    }
    // The walk's last frame covers a whole step: it arrives exactly on its mark.
    QorVec3 p = getPosition();
    p.x = targetX;
    setPosition(p);
    movement().directionFlags = 1;
    playObjSeq(kStandby, 0);
    co_return;
}

QorCo cGmkBs10Kessrin::coActSlash(QorTask::QorCoArgs&) {
    cGmkBs10Kessrin* self = this;
    const uint32_t p = player();
    // The focus goes back however the slash ends: released, stopped from outside or the work gone.
    auto cleanup = co_await qorCleanup([self, p] {
        self->motion.stopPositionMoves();
        removeWorkFromList(self, p);
    });
    addWorkToList(this, p);
    busy = kCharging;
    charge = 0.0f;
    const float speed = getCharacterWalkSpeed(character());
    for (;;) {
        const uint32_t noted = getObjSeqLabel(0);
        movement().directionFlags = 1;
        uint32_t chosenLabel = 0;
        if (isInputReadyForWork(this, p)) {
            // Every frame spent in this branch resets the charge, so the stages measure one
            // unbroken stretch in the other branch.
            charge = 0.0f;
            chosenLabel = kWalk;
            float v = getStickAxisForWork(this, 0, p) * speed;
            const float x = getPosition().x, half = movement().body.width * 0.5f, camera = cameraX();
            if (v > 0.0f) {
                movement().directionFlags = 0;
                const float beyond = x + half - (camera + kReach);
                if (beyond > 0.0f) v -= beyond;
            } else if (v < 0.0f) {
                movement().directionFlags = 1;
                const float beyond = (camera - kReach) - (x - half);
                if (beyond > 0.0f) v += beyond;
            }
            setSpeed(QorObjMotion::kPositionX, v, std::numeric_limits<float>::max());
        } else {
            charge += getDeltaTime();
            // Tested from the highest stage down, as a full charge also passes the lower limits.
            // With a delta of 1 per frame, the first stage shows for 59 frames, the second from
            // the 60th, the third from the 120th and the full one from the 180th.
            chosenLabel = charge >= kChargeFull ? kChargeFullLabel
                          : charge >= kCharge3 ? kCharge3Label
                          : charge >= kCharge2 ? kCharge2Label
                                               : kCharge1;
            motion.stopMove(QorObjMotion::kPositionX);
        }
        // Tests the label just chosen, not the one playing, so a button already held releases in
        // the very frame the charge fills, before the full-charge sequence and sound start.
        if (isButtonHeldForWork(this, kAttackButton, p) && chosenLabel == kChargeFullLabel) {
            // The frame that follows lets the caller see kReleased and set chosen before chosen is
            // tested below.
            busy = kReleased;
            co_await qorNextFrame();
            break;
        }
        // Starting a sequence only on a change lets each stage play on, and sounds the full charge
        // once per charge.
        if (chosenLabel != noted) {
            if (chosenLabel == kChargeFullLabel) GmkQuery::playSound(*this, 0x8fdfb743u, 0x8001);
            playObjSeq(chosenLabel, 0);
        }
        if (const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0)) {
            // Read again because playObjSeq may just have changed the label. The sound falls where
            // the whole part of the sequence time is 0, 28, 56 and so on.
            const uint32_t on = getObjSeqLabel(0);
            if (static_cast<int32_t>(player->time) % 28 == 0) {
                if (on == kCharge1 || on == kCharge2Label) GmkQuery::playSound(*this, 0x981df478u, 0x8004);
                else if (on == kCharge3Label) GmkQuery::playSound(*this, 0xb41a1e1bu, 0x8003);
            }
        }
        co_await qorNextFrame();
    }
    // On the bad route the event holds the slash while this figure is the chosen one.
    if (getStoryState() == kKessrinStoryBad)
        while (chosen) co_await qorNextFrame();
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(19);
    playObjSeq(kSlash, 0);
    // Leaving this action runs its cleanup, which gives back the input focus while the slash
    // sequence plays on into coActEnd.
    switchAction<&cGmkBs10Kessrin::coActEnd>(this);
    co_return;
}

// Holds the slash for 180 frames before the route's closing pose; in any other story state the
// slash sequence is simply left as it is. busy stays kReleased, since nothing here writes it.
QorCo cGmkBs10Kessrin::coActEnd(QorTask::QorCoArgs&) {
    const uint32_t story = getStoryState();
    if (story == kKessrinStoryBad) {
        co_await qorCall<&QorWorkBase::waitProc>(this, 180.0f);
        movement().directionFlags = 1;
        playObjSeq(kStandby, 0);
    } else if (story == kStoryGood) {
        co_await qorCall<&QorWorkBase::waitProc>(this, 180.0f);
        playObjSeq(kPose3, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, 25.0f);
        GmkQuery::playSound(*this, 0xa34154bau, 0x8001);
    }
    co_return;
}

QorCo cGmkBs10Kessrin::coActStand(QorTask::QorCoArgs&) {
    movement().directionFlags = 1;
    playObjSeq(getStoryState() == kKessrinStoryBad ? kStandby : kStandNaname, 0);
    co_return;
}

QorCo cGmkBs10Kessrin::coActStay(QorTask::QorCoArgs&) {
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(18);
    // Turns towards the camera: flag 1 faces lower x, and a figure exactly at camera x gets 0.
    movement().directionFlags = cameraX() < getPosition().x ? 1u : 0u;
    playObjSeq(kKessrinStay0, 0);
    co_return;
}

// Starts her fall and its own leap together, both 25 frames long, so the two meet in the air; then
// it hangs her from itself and drops to the floor. Without a target the leap heads for x 0 and
// nothing is carried.
QorCo cGmkBs10Kessrin::coActEx(QorTask::QorCoArgs&) {
    const uint32_t catchJump = hashName("demo_Bs10_catchjump");
    float tx = 0.0f;
    if (auto* her = dynamic_cast<cGmkBs10Palvena*>(target.get())) {
        her->startAction(cGmkBs10Palvena::kFallingEpEx);
        // Reading x once is enough, because her fall moves only y.
        tx = her->getPosition().x;
    }
    const float dx = tx - getPosition().x;
    // Under 8 units it is put straight below her and shows the catch pose at once; with dx -30 it
    // faces left, shows the jump pose and covers the distance during the leap.
    if (std::fabs(dx) >= kSnap) {
        movement().directionFlags = dx < 0.0f ? 1u : 0u;
        playObjSeq(kKessrinJump0, 0);
        motion.startMove(QorObjMotion::kPositionX, 0, 0, dx, kCatchFrames);
    } else {
        QorVec3 p = getPosition();
        p.x = tx;
        setPosition(p);
        movement().directionFlags = 1;
        playObjSeq(catchJump, 0);
    }
    motion.startMove(QorObjMotion::kPositionY, 2, 0, kCatchRise, kCatchFrames);
    // 0.8 of 25 is 20 frames, so a figure that leapt sideways changes to the catch pose for the
    // last 5. The label test keeps the near case from starting it twice.
    co_await qorCall<&QorWorkBase::waitProc>(this, 0.8f * kCatchFrames);
    if (getObjSeqLabel(0) != catchJump) {
        movement().directionFlags = 1;
        playObjSeq(catchJump, 0);
    }
    waitedComponent_ = QorObjMotion::kPositionY;
    co_await qorCall<&cGmkBs10Kessrin::coWaitMove>(this);
    // Looked up afresh, since she may have ended during the leap.
    if (auto* her = dynamic_cast<cGmkBs10Palvena*>(target.get())) {
        // Must come before her position is zeroed: it replaces her fall, whose cleanup stops the y
        // track that would otherwise keep moving her.
        her->startAction(cGmkBs10Palvena::kCaughtEpEx);
        // Hung from this figure's parameters she is carried along and ends with it (onDetach).
        carriedFormerParent_ = her->QorObjParams::parent;
        // Once this figure is her parent, her position counts from it, so zero puts her on it.
        her->setPosition(QorVec3());
        her->QorObjParams::parent = this;
    }
    movement().flags |= kMoveGravity;
    setBox(-0.25f, 32.0f);
    while (!isOnGround()) co_await qorNextFrame();
    setBox(-0.5f, 24.0f);
    // Vertical motion is stopped before y is set to the floor, so nothing left of the fall carries
    // the figure past it.
    motion.stopMove(QorObjMotion::kPositionY);
    QorVec3 p = getPosition();
    p.y = findFloorY();
    setPosition(p);
    playObjSeq(hashName("demo_Bs10_catchlanding"), 0);
    GmkQuery::playSound(*this, 0x367e3277u, 0x8001);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    co_return;
}

cGmkBs10Kessrin* createBs10Kessrin(int32_t variant, const QorVec3& position, uint32_t directionFlags) {
    cGmkBs10Kessrin::SPtr made(new cGmkBs10Kessrin(position, variant));
    made->movement().directionFlags = directionFlags;
    made->layerIndex = cGmkBs10Kessrin::kLayer;
    // The layer keeps the figure alive after the local pointer goes. If joining fails, that
    // pointer is the last holder and the figure is destroyed on return. Callers get a plain
    // pointer that owns nothing.
    if (!GmkQuery::joinSceneLayer(made.get(), cGmkBs10Kessrin::kLayer)) return nullptr;
    return made.get();
}

}  // namespace GmkBs10
