/*
 * Plays the party figures of boss 10's finale. The constructor starts coMain, which runs the same
 * course for everyone: the opening act, a cue, a turn, the act for the ending, and a last cue that
 * ends the figure. Each character supplies the acts, built from the shared jump and waits. The
 * event steers them through the one flag cue, which the waits only read and coMain clears, so
 * where it is cleared decides which cue moves which step.
 */
#include "game/gimmick/bossroom/bs10/cGmkBs10CharBase.h"

#include <memory>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/cAttackRecordBlock.h"
#include "game/player/shell/cPshDrevan.h"
#include "game/player/shell/cPshOrvick.h"

namespace GmkBs10 {

namespace {

const uint32_t kStay0 = hashName("stay0");
const uint32_t kJump0 = hashName("jump0");
const uint32_t kJump1 = hashName("jump1");
const uint32_t kAttackJump0 = hashName("attack_jump0");
const uint32_t kAttackStand0 = hashName("attack_stand0");
const uint32_t kAttackStand1 = hashName("attack_stand1");
const uint32_t kPoseJump = hashName("weapon4_pose_jump");
const uint32_t kPoseDown = hashName("weapon4_pose_down");
const uint32_t kPoseStand = hashName("weapon4_pose_stand");
const uint32_t kStand0 = hashName("weapon4_stand0");
const uint32_t kStand1 = hashName("weapon4_stand1");
const uint32_t kCreep0 = hashName("creep0");
const uint32_t kStandBack = hashName("demo_stand_back");

constexpr uint32_t kStoryBad = 1;
constexpr uint32_t kShellLayer = 8;
constexpr uint32_t kOrvick = 5;
constexpr uint32_t kDrevan = 3;
constexpr uint32_t kOrvickBullet = 0x21;
constexpr uint32_t kJumpCurve = 7;
constexpr uint32_t kAnimBurningSphere = 1;
// A wait of one frame of the figure's own time, so that slow motion stretches it.
constexpr float kOneFrame = 1.0f;

// The figures' shots can hit, but with no power at any difficulty.
PlBase::AttackRecordRef powerlessRecords() {
    // Built on the first call and then shared by every shot. All entries are filled alike, so
    // index 0 is as good as another.
    static const std::shared_ptr<const PlBase::cAttackRecordBlock> block = [] {
        auto made = std::make_shared<PlBase::cAttackRecordBlock>();
        for (HitParam::AttackEntry& e : made->entries) e = {{0.0f, 0.0f, 0.0f}, 2, 0, 1.0f};
        return std::shared_ptr<const PlBase::cAttackRecordBlock>(made);
    }();
    return PlBase::AttackRecordRef{block, 0};
}

// The shell's owner stays empty: an owner is a player's body, whose pad a landing shakes and whose
// hits the combo counts and credits. A figure has neither, and an empty owner is what every reader
// already meets when a shell outlives its body.
void launch(PshStd::cPshBase* shell, const QorVec3& position, uint32_t directionFlags) {
    // Takes over the new shell at once, so one that cannot join the layer is released on return.
    // The callers are not told of that.
    QorTSharedPointer<PshStd::cPshBase> made(shell);
    made->setPosition(position);
    made->movement().directionFlags = directionFlags;
    made->layerIndex = kShellLayer;
    GmkQuery::joinSceneLayer(made.get(), kShellLayer);
}

// Time left in the part's current label: a length of 30 at time 12 gives 18. A part with no player
// gives 0.
float animRemaining(const cWork& work, uint32_t part) {
    const QorObjSeq::QorPlayer* player = work.getObjSeqPlayer(part);
    return player != nullptr ? player->length - player->time : 0.0f;
}

}  // namespace

cGmkBs10CharBase::cGmkBs10CharBase(const QorVec3& position, uint32_t flags, const char* osbName)
    : cGmkBsWork(0, 0, 0, 0, 0, 3) {
    setPosition(position);
    subKind = 45;
    movement().directionFlags = flags;
    if (osbName != nullptr) createObjSeq(osbName, 19, 0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // Unlike the room's scenery, the figures collide with the map and solid boxes; the jumps rely
    // on this to land, since coWaitGround waits for the ground and not for the end of the track.
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.5f;
    movement().body.width = 14.0f;
    movement().body.height = 24.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    visible = 1;
    // coMain calls virtual acts, so its body must not run before the derived constructor is done;
    // until then a virtual call would reach the empty acts of this class.
    switchAction<&cGmkBs10CharBase::coMain>(this);
}

// Empty acts finish at once. A character without its own bad ending therefore just turns round and
// waits for its dismissal.
QorCo cGmkBs10CharBase::coActBegin(QorTask::QorCoArgs&) { co_return; }
QorCo cGmkBs10CharBase::coActBadEnd(QorTask::QorCoArgs&) { co_return; }
QorCo cGmkBs10CharBase::coActGoodEnd(QorTask::QorCoArgs&) { co_return; }

// Leaves cue set, so two waits in a row would both pass on a single cue unless it is cleared
// between them.
QorCo cGmkBs10CharBase::coWaitCue(QorTask::QorCoArgs&) {
    while (!cue) co_await qorNextFrame();
    co_return;
}

// Measures the time left once, when called, so it must come after the label it is meant to wait
// for.
QorCo cGmkBs10CharBase::coWaitAnim(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, animRemaining(*this, 0));
    co_return;
}

QorCo cGmkBs10CharBase::coWaitGround(QorTask::QorCoArgs&) {
    while (!isOnGround()) co_await qorNextFrame();
    co_return;
}

// A y displacement of 0 does not count as falling, so the wait holds through the top of the arc.
// It needs a jump already started: a figure standing still would stay here.
QorCo cGmkBs10CharBase::coWaitFalling(QorTask::QorCoArgs&) {
    while (motion.displacement().y >= 0.0f) co_await qorNextFrame();
    co_return;
}

// dx is a distance forwards, so its sign follows the facing: 88 moves a figure with direction flag
// 1 by -88 and one with flag 0 by +88.
void cGmkBs10CharBase::startJump(float dx, float frames, float height) {
    motion.startMove(QorObjMotion::kPositionX, 0, 0, dx * facing(), frames);
    motion.startMove(QorObjMotion::kPositionY, kJumpCurve, 0, height, frames);
}

QorCo cGmkBs10CharBase::coMain(QorTask::QorCoArgs&) {
    cGmkBs10CharBase* self = this;
    // Ending is tied to the coroutine's frame, so the figure is asked to go when coMain finishes
    // and also if it is cancelled.
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    playObjSeq(kStay0, 0);
    // Named through the base but still dispatched virtually, so the character's own act runs.
    co_await qorCall<&cGmkBs10CharBase::coActBegin>(this);
    // The opening acts that loop until the cue leave it set, and this wait then passes at once. It
    // matters for an act that returns earlier.
    co_await qorCall<&cGmkBs10CharBase::coWaitCue>(this);
    // Takes the cue. Without this the endings that begin with coWaitCue would start on the same
    // cue that ended the opening act.
    cue = false;
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    flipMirrorX();
    playObjSeq(kStandBack, 0);
    if (getStoryState() == kStoryBad) co_await qorCall<&cGmkBs10CharBase::coActBadEnd>(this);
    else co_await qorCall<&cGmkBs10CharBase::coActGoodEnd>(this);
    // The ending acts leave their cue set: the dismissal always takes a fresh one.
    cue = false;
    co_await qorCall<&cGmkBs10CharBase::coWaitCue>(this);
    co_return;
}

// Returns as soon as the landing label has started, not when it has played out; a caller that
// wants to see it all follows with coWaitAnim.
QorCo cGmkBs10CharBase::coActJump(QorCoArgscoActJump& args) {
    startJump(args.dx, args.frames, args.height);
    playObjSeq(args.rise, 0);
    co_await qorCall<&cGmkBs10CharBase::coWaitFalling>(this);
    playObjSeq(args.fall, 0);
    co_await qorCall<&cGmkBs10CharBase::coWaitGround>(this);
    playObjSeq(args.landing, 0);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The gunner

cGmkBs10Orvick::cGmkBs10Orvick(const QorVec3& position, int32_t, int32_t)
    : cGmkBs10CharBase(position, 1, getCharacterOsbName(kOrvick)) {}

cGmkBs10Orvick::~cGmkBs10Orvick() { exorcist = nullptr; }

// Held weakly, so the target may vanish while the gunner still refers to it.
void cGmkBs10Orvick::setTarget(QorObject* target) { exorcist = target; }

void cGmkBs10Orvick::fireShot(const QorVec3& position, uint32_t flags) {
    // Counts shots fired, including one that then fails to join the shell layer.
    ++shots;
    launch(new PshStd::cPshOrvick(PshStd::ShellSetup{kOrvick, kOrvickBullet, powerlessRecords(), false}, position),
           position, flags);
}

QorCo cGmkBs10Orvick::coActBegin(QorTask::QorCoArgs&) {
    startJump(88.0f, 40.0f, 40.0f);
    playObjSeq(kPoseJump, 0);
    co_await qorCall<&cGmkBs10CharBase::coWaitFalling>(this);
    // The pose carries on where it stood through each change of label.
    const auto continueWith = [this](uint32_t label) {
        // The time is copied before playObjSeq puts a new label on the part. A pose at time 12
        // carries on at 12 under the next label instead of starting over.
        const QorObjSeq::QorPlayer* was = getObjSeqPlayer(0);
        const float at = was != nullptr ? was->time : 0.0f;
        if (QorObjSeq::QorPlayer* now = playObjSeq(label, 0)) now->seek(at);
    };
    continueWith(kPoseDown);
    co_await qorCall<&cGmkBs10CharBase::coWaitGround>(this);
    continueWith(kPoseStand);
    bool upper = true;
    co_await qorCall<&QorWorkBase::waitProc>(this, 20.0f);
    // The cue is looked at only between shots, so the gunner may take up to 8 frames to stop.
    // Stances alternate from the upper one: at x = 100 with facing -1 the first shot starts at 73
    // and the second at 78.
    while (!cue) {
        float ox = 22.0f, oy = 23.0f;
        if (upper) {
            playObjSeq(kStand1, 0);
            ox = 27.0f;
            oy = 25.0f;
        } else {
            playObjSeq(kStand0, 0);
        }
        upper = !upper;
        const QorVec3 p = getPosition();
        fireShot(QorVec3(p.x + ox * facing(), p.y + oy, p.z), movement().directionFlags);
        co_await qorCall<&QorWorkBase::waitProc>(this, 8.0f);
    }
    co_return;
}

QorCo cGmkBs10Orvick::coActBadEnd(QorTask::QorCoArgs&) {
    // Needs a cue of its own, as coMain has cleared the one that ended the opening act. With the
    // dismissal, this figure takes three cues in all.
    co_await qorCall<&cGmkBs10CharBase::coWaitCue>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    co_await qorCall<&cGmkBs10CharBase::coActJump>(this, 84.8f, 30.0f, 24.0f, kJump0, kJump1, kStay0);
    playObjSeq(kStandBack, 0);
    co_return;
}

QorCo cGmkBs10Orvick::coActGoodEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs10CharBase::coWaitCue>(this);
    // Looked up afresh at each use, because the target may have gone since the last frame. When it
    // is gone, or is no cGmkBs10Palvena, the act plays on without her.
    const auto her = [this] { return dynamic_cast<cGmkBs10Palvena*>(exorcist.get()); };
    // Her falling action starts before his jump, so she is already in it when he begins to carry
    // her.
    if (cGmkBs10Palvena* p = her()) p->startAction(cGmkBs10Palvena::kFallingEp2);
    startJump(144.0f, 50.0f, 32.0f);
    playObjSeq(kJump0, 0);
    // Half of the 50 frames, which is the top of the arc, so the falling label starts there. The
    // wait also keeps the loop below from taking the ground he jumps from for the landing.
    co_await qorCall<&QorWorkBase::waitProc>(this, 25.0f);
    playObjSeq(kJump1, 0);
    // She is carried 8 above him until he lands.
    while (!isOnGround()) {
        if (cGmkBs10Palvena* p = her()) p->setPosition(getPosition() + QorVec3(0.0f, 8.0f, 0.0f));
        co_await qorNextFrame();
    }
    GmkQuery::playSound(*this, 0x367e3277u, 0x8001);
    // Lowers her from 8 above him to 1 as he crouches; she goes over to her standing action 30
    // frames later, when he rises.
    if (cGmkBs10Palvena* p = her()) p->setPosition(getPosition() + QorVec3(0.0f, 1.0f, 0.0f));
    playObjSeq(kCreep0, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    playObjSeq(kStay0, 0);
    if (cGmkBs10Palvena* p = her()) p->startAction(cGmkBs10Palvena::kStay);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The mech dog

cGmkBs10Pumble::cGmkBs10Pumble(const QorVec3& position, int32_t, int32_t)
    : cGmkBs10CharBase(position, 0, getCharacterOsbName(6)) {}

QorCo cGmkBs10Pumble::coActBegin(QorTask::QorCoArgs&) {
    cGmkBs10Pumble* self = this;
    // If the act is cancelled in mid-tremble the sprite may be 1 to the side; the guard puts it
    // back.
    auto cleanup = co_await qorCleanup([self] {
        if (QorMatrix* m = self->getObjSeqParams(0)) m->setTranslation(QorVec3());
    });
    co_await qorCall<&cGmkBs10CharBase::coActJump>(this, 96.0f, 50.0f, 48.0f, kJump0, kAttackJump0, kAttackStand0);
    co_await qorCall<&cGmkBs10CharBase::coWaitAnim>(this);
    playObjSeq(kAttackStand1, 0);
    // Swaps between an offset of -1 and none every 3 frames, a full tremble in 6. Only the sprite
    // moves, and the cue is noticed at the next swap.
    for (bool shifted = true; !cue; shifted = !shifted) {
        if (QorMatrix* m = getObjSeqParams(0)) m->setTranslation(shifted ? QorVec3(-1.0f, 0.0f, 0.0f) : QorVec3());
        co_await qorCall<&QorWorkBase::waitProc>(this, 3.0f);
    }
    if (QorMatrix* m = getObjSeqParams(0)) m->setTranslation(QorVec3());
    co_return;
}

QorCo cGmkBs10Pumble::coActBadEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs10CharBase::coWaitCue>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    co_await qorCall<&cGmkBs10CharBase::coActJump>(this, 84.8f, 30.0f, 32.0f, kJump0, kJump1, kStay0);
    playObjSeq(kStandBack, 0);
    co_return;
}

// Waits for its cue like the gunner but does not jump; it only goes back to standing.
QorCo cGmkBs10Pumble::coActGoodEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs10CharBase::coWaitCue>(this);
    playObjSeq(kStay0, 0);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The whip user, the alchemist and the bat user

cGmkBs10Luvira::cGmkBs10Luvira(const QorVec3& position, int32_t, int32_t)
    : cGmkBs10CharBase(position, 0, getCharacterOsbName(1)) {}

QorCo cGmkBs10Luvira::coActBegin(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs10CharBase::coActJump>(this, 64.0f, 40.0f, 48.0f, kJump0, kAttackJump0, kAttackStand0);
    // Each label is held for 12 frames and then for whatever is left of it. The cue is tested once
    // per pair of labels, so a pair that has begun is played through.
    while (!cue) {
        co_await qorCall<&cGmkBs10CharBase::coWaitAnim>(this);
        playObjSeq(kAttackStand1, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, 12.0f);
        co_await qorCall<&cGmkBs10CharBase::coWaitAnim>(this);
        playObjSeq(kAttackStand0, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, 12.0f);
    }
    co_return;
}

// Runs on time alone and takes no cue. One set during these 90 frames is cleared by coMain
// afterwards, so the dismissal has to be given after the act.
QorCo cGmkBs10Luvira::coActGoodEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, 90.0f);
    playObjSeq(kStay0, 0);
    co_return;
}

cGmkBs10Temrick::cGmkBs10Temrick(const QorVec3& position, int32_t, int32_t)
    : cGmkBs10CharBase(position, 0, getCharacterOsbName(2)) {
    // Parts 1 and 2 carry the burning sphere and stay hidden until coSubActBurningSphere shows
    // them.
    createObjSeq("PshWeapon.osb", 19, 1);
    createObjSeq("PshWeapon.osb", 19, 2);
    setObjSeqVisible(false, 1);
    setObjSeqVisible(false, 2);
}

QorCo cGmkBs10Temrick::coActBegin(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs10CharBase::coActJump>(this, 115.2f, 50.0f, 32.0f, kJump0, kJump1, kStay0);
    // Started beside the act, not awaited, so the figure can pose while the sphere turns and the
    // sphere can fade after the act has returned. held keeps the shared arguments alive for the
    // raw pointer used below. It must be declared before the guard: locals are destroyed in
    // reverse order, so the guard still finds the flag.
    const QorTSharedPointer<QorCoArgscoSubActBurningSphere> held =
        startCo<&cGmkBs10Temrick::coSubActBurningSphere>(this, 384);
    QorCoArgscoSubActBurningSphere* sphere = held.get();
    // However the act ends, the sphere is told to stop.
    auto cleanup = co_await qorCleanup([sphere] { sphere->stop = true; });
    playObjSeq(hashName("demo_Bs10_stop"), 0);
    while (!cue) co_await qorNextFrame();
    sphere->stop = true;
    co_return;
}

QorCo cGmkBs10Temrick::coSubActBurningSphere(QorCoArgscoSubActBurningSphere& args) {
    setObjSeqVisible(true, 1);
    setObjSeqVisible(true, 2);
    playObjSeq(hashName("temrick_w1_circle"), 1);
    playObjSeq(hashName("temrick_w1_shell"), 2);
    while (!args.stop) co_await qorNextFrame();
    playObjSeq(hashName("temrick_w1_circleend"), 1);
    playObjSeq(hashName("temrick_w1_shellend"), 2);
    co_await qorCall<&QorWorkBase::waitProc>(this, animRemaining(*this, 1));
    // Measured after the first wait, so the two waits together last as long as the longer ending:
    // with 20 and 30 frames left they take 20 and then 10, not 50.
    co_await qorCall<&QorWorkBase::waitProc>(this, animRemaining(*this, 2));
    setObjSeqVisible(false, 1);
    setObjSeqVisible(false, 2);
    co_return;
}

QorCo cGmkBs10Temrick::coActGoodEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, 90.0f);
    playObjSeq(kStay0, 0);
    co_return;
}

cGmkBs10Drevan::cGmkBs10Drevan(const QorVec3& position, int32_t, int32_t)
    : cGmkBs10CharBase(position, 1, getCharacterOsbName(kDrevan)) {}

void cGmkBs10Drevan::fireShot(const QorVec3& position, uint32_t flags, int32_t number) {
    ++bats;
    // The number is added to the first kind, so the volley's 0, 1 and 2 give three consecutive
    // kinds of bat.
    launch(new PshStd::cPshDrevan(PshStd::ShellSetup{kDrevan, PshStd::cPshDrevan::kFirstKind + static_cast<uint32_t>(number),
                                                     powerlessRecords(), false}),
           position, flags);
}

QorCo cGmkBs10Drevan::coActBegin(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs10CharBase::coActJump>(this, 104.0f, 40.0f, 48.0f, kJump0, kAttackJump0, kAttackStand0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 12.0f);
    // One round plays the wind-up in full, releases three bats from the same point, lets the throw
    // finish and rests twice for 8 frames. The cue is tested only at the top, so a round once
    // begun still throws its bats.
    while (!cue) {
        playObjSeq(kAttackStand0, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, kOneFrame);
        co_await qorCall<&cGmkBs10CharBase::coWaitAnim>(this);
        playObjSeq(kAttackStand1, 0);
        const QorVec3 p = getPosition();
        // The start point is 8 ahead and 24 up: at x = 100 with facing -1 the bats appear at 92.
        for (int32_t n = 0; n < 3; ++n) fireShot(QorVec3(p.x + 8.0f * facing(), p.y + 24.0f, p.z), movement().directionFlags, n);
        co_await qorCall<&QorWorkBase::waitProc>(this, kOneFrame);
        co_await qorCall<&cGmkBs10CharBase::coWaitAnim>(this);
        co_await qorCall<&QorWorkBase::waitProc>(this, 8.0f);
        playObjSeq(kStay0, 0);
        co_await qorCall<&QorWorkBase::waitProc>(this, 8.0f);
    }
    co_return;
}

QorCo cGmkBs10Drevan::coActGoodEnd(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, 90.0f);
    playObjSeq(kStay0, 0);
    co_return;
}

namespace {

template <class T>
cGmkBs10CharBase* joinParty(const QorVec3& position) {
    // Held here until the layer has taken the figure; if it does not, the figure is freed on
    // return and the caller gets null. The raw pointer returned does not keep the figure alive.
    QorTSharedPointer<T> made(new T(position, 0, 0));
    made->layerIndex = cGmkBs10CharBase::kLayer;
    if (!GmkQuery::joinSceneLayer(made.get(), cGmkBs10CharBase::kLayer)) return nullptr;
    return made.get();
}

}  // namespace

// Writes all three slots in either case, so the array needs no clearing beforehand, but any slot
// may be null. Everyone starts at the same place and the opening jumps spread them out: from x =
// 200, with nothing in the way, the gunner heads for 112 and the dog for 296, or the others for
// 315.2, 264 and 96.
void createBs10Party(uint32_t episode, const QorVec3& position, cGmkBs10CharBase* out[3]) {
    if (episode == 1) {
        out[0] = joinParty<cGmkBs10Orvick>(position);
        out[1] = joinParty<cGmkBs10Pumble>(position);
        out[2] = nullptr;
    } else {
        out[0] = joinParty<cGmkBs10Temrick>(position);
        out[1] = joinParty<cGmkBs10Luvira>(position);
        out[2] = joinParty<cGmkBs10Drevan>(position);
    }
}

}  // namespace GmkBs10
