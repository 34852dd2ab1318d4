/*
 * Runs the swarm for the boss: creates the flies around its centre, launches them one by one,
 * flies new ones in from outside the screen and bursts them outwards. One main coroutine at a time
 * does this in kGroupAction, while a helper in kGroupAction2 holds or spreads the flies during
 * creation. shellList and stickShell refer to the flies weakly, and the offset lists are matched
 * to shellList by index, so the order of adding and popping matters. swarmState shows the phase,
 * with 0 once a phase is over, and the catchGo and deadDemoGo flags hold a phase until they are
 * set. A separate check ends the controller when the boss is gone.
 */
#include "game/boss/bs08/cBs08EshController.h"

#include <cmath>
#include <numbers>

#include "engine/core/QorMatrix.h"
#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/bs08/cBs08Esh.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs08Esh {

namespace {

using namespace Bs08Param;

// A gate of limit L: shut while L is above its timer (which then grows), open in the frame it
// is not, when the timer starts again from 0.
struct Gate {
    // With limit 3 and steps of 1, three calls stay shut while the timer goes to 1, 2 and 3, and
    // the fourth opens. Time beyond the limit is dropped, not carried over. A limit of 0 opens on
    // every call. Step a gate once a frame at most, or its time runs too fast.
    float limit;
    float timer = 0.0f;
    bool step(float dt) {
        if (limit > timer) {
            timer += dt;
            return false;
        }
        timer = 0.0f;
        return true;
    }
};

float rand01() { return randomFloatRange(0.0f, 1.0f); }
float randIn(float a, float b) { return a + rand01() * (b - a); }

QorVec3 cameraPositionController() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

void playCue(cWork& work, uint32_t label, uint32_t bank) {
    cWork::SePlayer dropped;
    work.playSe(dropped, label, bank, 0.0f);
}

// The unit vector, or zero for a zero vector.
QorVec3 unitOrZero(const QorVec3& v) {
    const float length = v.length();
    return length > 0.0f ? v * (1.0f / length) : QorVec3();
}

}  // namespace

cBs08EshController::cBs08EshController(Bs08::cBs08* boss, int32_t mode) : cEshWork(mode, 0, 0, 0, 0), ownerBoss(boss) {
    createWord0 = mode;
    setOwner(boss);
    subKind = kSubKind;
    // This place also serves as the centre that bossCentre returns once the boss is gone.
    setPosition(cameraPositionController());
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // Has a group of its own, so it runs beside whatever action is current.
    startCo<&cBs08EshController::coChk_WPtr>(this, kGroupOwnerCheck);
    switchAction<&cBs08EshController::coOnCreate>(this);
}

cBs08EshController::~cBs08EshController() {
    // These are weak references: dropping them does not end the flies.
    stickShell = nullptr;
    shellList.clear();
    ownerBoss = nullptr;
}

cBs08EshController* cBs08EshController::create(Bs08::cBs08* boss, int32_t mode) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr controller(new cBs08EshController(boss, mode));
    addToSceneLayer(controller.get(), kLayer, nullptr);
    return controller.get();
}

void cBs08EshController::startShootShells() {
    stopCoroutines(kGroupAction);
    // Ends coPostAct_Floating, which would pull the stick back to the centre after its launch and,
    // as flies are popped from the front, move the rest into their neighbours' places.
    stopCoroutines(kGroupAction2);
    if (mode() != kModeS) startCoAtFront<&cBs08EshController::coAct_ShootShells_C>(this, kGroupAction);
    else startCoAtFront<&cBs08EshController::coAct_ShootShells_S>(this, kGroupAction);
}

void cBs08EshController::startShellsReturn(const QorVec3& target) {
    switchAction<&cBs08EshController::coAct_ShellsReturn>(this, target);
}

void cBs08EshController::startCatchDiffusion() {
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    startCoAtFront<&cBs08EshController::coAct_CatchDiffusion>(this, kGroupAction);
}

void cBs08EshController::release() {
    while (!shellList.empty()) {
        // A fly that is already gone leaves an empty reference, which is just popped.
        if (cBs08Esh* shell = shellList.front().get()) shell->startOnDestroy();
        shellList.pop_front();
    }
    switchAction<&cBs08EshController::coOnDestroy>(this);
}

QorVec3 cBs08EshController::bossCentre() const {
    const Bs08::cBs08* boss = ownerBoss.get();
    return boss != nullptr ? boss->getPosition() + boss->movement().centerOffset : getPosition();
}

float cBs08EshController::facingSign() const {
    const Bs08::cBs08* boss = ownerBoss.get();
    return boss != nullptr ? boss->mirrorX() : 1.0f;
}

float cBs08EshController::param(uint32_t index) const {
    const Bs08::cBs08* boss = ownerBoss.get();
    // The fallback of 0 lets code caught without a boss run on: a gate built from it opens at its
    // first step, and a count of 0 ends the creation loops.
    return boss != nullptr ? boss->params.f(index) : 0.0f;
}

int32_t cBs08EshController::count(uint32_t index) const {
    const Bs08::cBs08* boss = ownerBoss.get();
    return boss != nullptr ? boss->params.n(index) : 0;
}

cBs08Esh* cBs08EshController::createShell(const QorVec3& at, int32_t moveMode, bool damageBox) {
    Bs08::cBs08* boss = ownerBoss.get();
    if (boss == nullptr) return nullptr;
    // The boss, not this controller, becomes the owner. The facing is taken now, so a fly launched
    // later along x keeps the side the boss faced when the fly was created.
    return cBs08Esh::create(boss, at, moveMode, cBs08Esh::kSwarm, boss->params, boss->mirrorX(), Bs08::cBs08::kOsbName,
                            damageBox);
}

void cBs08EshController::createStickShell() {
    // One unit up puts the stick on the upper side of the centre line. Exactly on the line, an arc
    // with side 1 would send it straight down instead of over the curve.
    cBs08Esh* stick = createShell(bossCentre() + QorVec3(0.0f, 1.0f, 0.0f), cBs08Esh::kManual);
    stickShell = stick;
    if (stick != nullptr) stick->becomeStick();
}

int32_t cBs08EshController::pickRow() const {
    const size_t rows = Bs08::cBs08::flyPaths.size();
    // Without rows, rows - 1 would wrap round to a huge number; row 0 then makes formationOffset
    // draw random places.
    return rows == 0 ? 0 : static_cast<int32_t>(randomRange(0, static_cast<uint32_t>(rows - 1)));
}

// ---------------------------------------------------------------------------------------------
// Coroutines

QorCo cBs08EshController::coChk_WPtr(QorTask::QorCoArgs&) {
    for (;;) {
        // Polled once a frame; the switch to coOnDestroy replaces whatever action is running.
        if (ownerBoss.get() == nullptr) {
            switchAction<&cBs08EshController::coOnDestroy>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBs08EshController::coOnCreate(QorTask::QorCoArgs&) {
    if (mode() == kModeS) switchAction<&cBs08EshController::coAct_CreateShells_S>(this);
    else if (mode() == kModeC) switchAction<&cBs08EshController::coAct_CreateShells_C>(this);
    else if (mode() == kModeDeadDemo) switchAction<&cBs08EshController::coAct_DeadDemo>(this);
    co_return;
}

QorCo cBs08EshController::coOnDestroy(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

QorVec3 cBs08EshController::formationOffset(int32_t row, int32_t n, float yLow, float yHigh) const {
    const auto& paths = Bs08::cBs08::flyPaths;
    const Bs08::cBs08* boss = ownerBoss.get();
    const QorVec3 centreOffset = boss != nullptr ? boss->movement().centerOffset : QorVec3();
    // n counts from 1. Path points are measured from the boss position and the result from its
    // centre, hence the subtraction: with the boss at y 100, a centre offset of 20 and a point at
    // 50, the result is 30, and 120 + 30 is again 100 + 50. A row too short for n falls through to
    // a random place.
    if (static_cast<size_t>(row) < paths.size() && paths[row].size() >= static_cast<size_t>(n))
        return paths[row][n - 1] - centreOffset;
    const float x = randIn(-32.0f, 32.0f);
    return QorVec3(x, randIn(yLow, yHigh), 0.0f);
}

void cBs08EshController::createShell_S(int32_t row, int32_t n) {
    const QorVec3 offset = formationOffset(row, n, -32.0f, 32.0f);
    formationOffsets.push_back(offset);
    if (cBs08Esh* shell = createShell(bossCentre() + offset, cBs08Esh::kManual)) shellList.emplace_back(shell);
}

QorCo cBs08EshController::coAct_CreateShells_S(QorTask::QorCoArgs&) {
    // Started before there are flies, so that a new one is held in formation as soon as it joins
    // the list.
    startCo<&cBs08EshController::coPostAct_Floating>(this, kGroupAction2);
    co_await qorCall<&cBs08EshController::coSub_CreateShells>(this, kModeS);
    co_return;
}

QorCo cBs08EshController::coSub_CreateShells(QorCoArgscoSub_CreateShells& args) {
    const bool bands = args.mode == kModeC;
    swarmState = 1;
    Gate gate{param(kCreateInterval)};
    while (!gate.step(getDeltaTime())) co_await qorNextFrame();
    createStickShell();
    // Picked once, so the whole swarm takes its places from the same row.
    const int32_t row = pickRow();
    for (int32_t n = 1;; ++n) {
        // The count is read again for each fly, so losing the boss, which makes it 0, ends the
        // loop.
        if (n > count(bands ? kCCount : kSCount)) break;
        // Waiting before stepping keeps the gate from being stepped twice in the frame in which it
        // last opened.
        do co_await qorNextFrame();
        while (!gate.step(getDeltaTime()));
        if (bands) createShell_C(row, n);
        else createShell_S(row, n);
    }
    if (bands) {
        // The bands stop where their spreading has brought them.
        stopCoroutines(kGroupAction2);
        for (const QorTWeakPointer<cBs08Esh>& ref : shellList)
            if (cBs08Esh* shell = ref.get()) shell->motion.stopPositionMoves();
    }
    swarmState = 0;
    co_return;
}

QorCo cBs08EshController::coPostAct_Floating(QorTask::QorCoArgs&) {
    for (;;) {
        const QorVec3 c = bossCentre();
        size_t k = 0;
        for (const QorTWeakPointer<cBs08Esh>& ref : shellList) {
            // Positions are set from the boss centre on each frame, so the swarm follows the boss
            // without lag building up.
            if (cBs08Esh* shell = ref.get(); shell != nullptr && k < formationOffsets.size())
                shell->setPosition(c + formationOffsets[k]);
            // Counted for dead references too, so a lost fly leaves a gap and the others keep
            // their places.
            ++k;
        }
        if (cBs08Esh* stick = stickShell.get()) stick->setPosition(c);
        co_await qorNextFrame();
    }
}

void cBs08EshController::createShell_C(int32_t row, int32_t n) {
    const bool odd = (n % 2) != 0;
    // In this mode the fly does not start at this offset. Just the sign of its y is used later:
    // for the way the fly spreads and for the side of its arc at launch.
    const QorVec3 offset = formationOffset(row, n, odd ? 0.0f : -32.0f, odd ? 32.0f : 0.0f);
    formationOffsets.push_back(offset);
    // On the line through the centre. The draws are made one by one, x first: in an argument
    // list their order would be the compiler's.
    const float x = randIn(-24.0f, 24.0f);
    const float y = odd ? randIn(0.0f, 1.0f) : randIn(-1.0f, 0.0f);
    if (cBs08Esh* shell = createShell(bossCentre() + QorVec3(x, y, 0.0f), cBs08Esh::kManual))
        shellList.emplace_back(shell);
}

QorCo cBs08EshController::coAct_CreateShells_C(QorTask::QorCoArgs&) {
    startCo<&cBs08EshController::coPostAct_StartDiffusion_C>(this, kGroupAction2);
    co_await qorCall<&cBs08EshController::coSub_CreateShells>(this, kModeC);
    co_return;
}

QorCo cBs08EshController::coPostAct_StartDiffusion_C(QorTask::QorCoArgs&) {
    for (;;) {
        const float speed = param(kCSpreadSpeed);
        size_t k = 0;
        for (const QorTWeakPointer<cBs08Esh>& ref : shellList) {
            const float s = k < formationOffsets.size() && formationOffsets[k].y > 0.0f ? 1.0f : -1.0f;
            // Set anew on each frame so that flies added since the last one start moving as well.
            // Earlier flies travel longer, which gives the band its depth: at speed 2, a fly
            // created 8 frames before another of its band ends 16 further out. An offset of
            // exactly 0 goes down.
            if (cBs08Esh* shell = ref.get()) shell->setSpeed(QorObjMotion::kPositionY, speed * s, QorObjMotion::kNeverEnds);
            ++k;
        }
        co_await qorNextFrame();
    }
}

void cBs08EshController::fireShell_S() {
    // These shots fly off by themselves and are not put in shellList, so the swarm itself stays
    // whole until the shooting time is over.
    createShell(bossCentre() + QorVec3(16.0f * facingSign(), randIn(-32.0f, 32.0f), 0.0f), cBs08Esh::kLinear);
}

QorCo cBs08EshController::coAct_ShootShells_S(QorTask::QorCoArgs&) {
    swarmState = 2;
    Gate duration{param(kSShotDuration)};
    Gate interval{param(kSShotInterval)};
    for (;;) {
        // Leaving here skips the interval step below, so the loop that follows can step that gate
        // in the same frame without doubling its time.
        if (duration.step(getDeltaTime())) break;
        if (interval.step(getDeltaTime())) fireShell_S();
        co_await qorNextFrame();
    }
    while (!interval.step(getDeltaTime())) co_await qorNextFrame();
    // The stick leads and the flies follow at the same interval, oldest first. A zero direction
    // sends them along x.
    if (cBs08Esh* stick = stickShell.get()) stick->startLinnerMove(QorVec3());
    for (;;) {
        if (shellList.empty()) {
            swarmState = 0;
            co_return;
        }
        do co_await qorNextFrame();
        while (!interval.step(getDeltaTime()));
        if (cBs08Esh* shell = shellList.front().get()) shell->startLinnerMove(QorVec3());
        // Popped even when the fly is gone, so a lost fly still takes up its turn in the rhythm.
        shellList.pop_front();
    }
}

void cBs08EshController::sendOnArc(cBs08Esh& shell, float side) {
    const QorVec3 base = bossCentre();
    QorVec3 player;
    const Bs08::cBs08* boss = ownerBoss.get();
    cWorkLinks::players().playerCenter(player, boss != nullptr ? boss->targetPlayer : 0);
    const float sign = facingSign();
    // Just the player's x is used; the arc ends at the boss's own height. With the boss centre at
    // x 0, the player at 100, sign 1 and a draw of 20, the target is x 120, so the ellipse is
    // centred at 60 with radius 60. Both the range and radiusY are given in units of 16.
    const QorVec3 target(player.x + sign * randIn(0.0f, param(kCRandomRange) * 16.0f), base.y, base.z);
    EllipseMoveParams arc;
    arc.centre = (base + target) * 0.5f;
    arc.radiusX = (target - base).length() * 0.5f;
    arc.radiusY = param(kCRadiusY) * 16.0f;
    arc.direction = sign;
    arc.ySide = side;
    arc.spare = 0.0f;
    arc.speed = param(kShellEllipseSpeed);
    shell.startManualEllipseMove(arc);
}

void cBs08EshController::fireShell_C(int32_t k) {
    // x first, then y, as the band shells draw theirs.
    const float x = randIn(-24.0f, 24.0f);
    // Even shots start in the upper half and odd ones in the lower, and the side of the arc
    // follows from the y actually drawn.
    const float y = k % 2 == 0 ? randIn(0.0f, 48.0f) : randIn(-48.0f, 0.0f);
    if (cBs08Esh* shell = createShell(bossCentre() + QorVec3(x, y, 0.0f), cBs08Esh::kManual))
        sendOnArc(*shell, y > 0.0f ? 1.0f : -1.0f);
}

QorCo cBs08EshController::coAct_ShootShells_C(QorTask::QorCoArgs&) {
    swarmState = 2;
    int32_t k = 0;
    Gate duration{param(kCShotDuration)};
    Gate interval{param(kCShotInterval)};
    for (;;) {
        if (duration.step(getDeltaTime())) break;
        if (interval.step(getDeltaTime())) fireShell_C(k++);
        co_await qorNextFrame();
    }
    // So far k numbered the shots; from here it indexes formationOffsets along with the pops from
    // shellList, so both have to start at the front.
    k = 0;
    while (!interval.step(getDeltaTime())) co_await qorNextFrame();
    if (cBs08Esh* stick = stickShell.get()) sendOnArc(*stick, 1.0f);
    for (;;) {
        if (shellList.empty()) {
            swarmState = 0;
            co_return;
        }
        do co_await qorNextFrame();
        while (!interval.step(getDeltaTime()));
        const float side =
            static_cast<size_t>(k) < formationOffsets.size() && formationOffsets[k].y > 0.0f ? 1.0f : -1.0f;
        if (cBs08Esh* shell = shellList.front().get()) sendOnArc(*shell, side);
        shellList.pop_front();
        ++k;
    }
}

cBs08Esh* cBs08EshController::createReturnShell(int32_t i, const QorVec3& target) {
    // The first two flies mark the two limiting angles, and later ones come from somewhere between
    // them.
    const float degrees = i == 0   ? param(kReturnAngleFirst)
                          : i == 1 ? param(kReturnAngleSecond)
                                   : randomFloatRange(param(kReturnAngleFirst), param(kReturnAngleSecond));
    const float sign = facingSign();
    QorMatrix rotation;
    rotation.setRotationZ(sign * degrees * std::numbers::pi_v<float> / 180.0f);
    // Both the start vector and the angle carry the sign, so the directions mirror with the
    // facing: 30 degrees gives (0.87, 0.5) facing right and (-0.87, 0.5) facing left.
    const QorVec3 u = rotation.transformCoord(QorVec3(sign, 0.0f, 0.0f));
    const QorVec3 corner = cameraPositionController() + QorVec3(kScreenRangeX * sign, kScreenRangeY, 0.0f);
    // The distance to the upper corner on the faced side, plus a margin of 16, is used for every
    // angle.
    const float L = (corner - target).length() + 16.0f;
    cBs08Esh* shell = createShell(target + u * L, cBs08Esh::kManual);
    if (i == 0) playCue(*this, 0x8c36702au, 0x8001);
    if (shell == nullptr) return nullptr;
    const float speed = param(kShellReturnSpeed);
    // Frames for the distance L: 216 at speed 12 takes 18. Flies bound for an end point get the
    // same time although their path is a little longer or shorter. Speed 0 gives 0 frames instead
    // of a division by zero.
    const float flight = speed != 0.0f ? L / speed : 0.0f;
    const auto& ends = Bs08::cBs08::flyEndPoints;
    const Bs08::cBs08* boss = ownerBoss.get();
    if (static_cast<size_t>(i) < ends.size() && boss != nullptr) {
        QorVec3 offset = ends[i] - boss->movement().centerOffset;
        // The end points are laid out for a set direction bit; with the bit clear they are
        // mirrored about the centre.
        if ((boss->movement().directionFlags & 1u) == 0) offset.x = -offset.x;
        // Added together with the entry in shellList, because coAct_CatchDiffusion pairs the two
        // by index.
        returnOffsets.push_back(offset);
        shell->startManualTargetMove(target + offset, false, flight);
        shellList.emplace_back(shell);
    } else {
        // Flies beyond the table of end points have no place to hold: they end at the target and
        // are not listed.
        shell->startManualTargetMove(target, true, flight);
    }
    return shell;
}

void cBs08EshController::createReturnStickShell(const QorVec3& target) {
    // Starts 16 above the top of the screen, straight over the target, and ends itself on arrival,
    // which is what coAct_ShellsReturn waits for.
    cBs08Esh* stick =
        createShell(QorVec3(target.x, cameraPositionController().y + kScreenRangeY + 16.0f, target.z), cBs08Esh::kManual);
    stickShell = stick;
    if (stick == nullptr) return;
    stick->becomeStick();
    stick->startManualTargetMove(target, true, 18.0f);
}

QorCo cBs08EshController::coAct_ShellsReturn(QorCoArgscoAct_ShellsReturn& args) {
    swarmState = 3;
    // Cleared at the start, so a go-ahead left from before cannot skip the wait further down.
    catchGo = false;
    float interval = param(kReturnInterval);
    // Large enough that the first fly leaves at once for an interval up to 999.
    float shot = 999.0f;
    int32_t i = 0;
    QorTWeakPointer<cBs08Esh> last;
    Gate duration{param(kReturnDuration)};
    for (;;) {
        if (duration.step(getDeltaTime())) break;
        if (interval > shot) {
            shot += getDeltaTime();
        } else {
            shot = 0.0f;
            last = createReturnShell(i, args.target);
            ++i;
            // The interval is scaled after each fly, the first included. From 8 with factor 0.5,
            // the second fly waits for 4: shot grows to 4 over four frames and the fly leaves on
            // the fifth.
            interval *= param(kReturnIntervalFactor);
        }
        co_await qorNextFrame();
    }
    // A shorter list means that some flies had no end point and finish at the target, so the last
    // one is waited for. If all of them had one, the last stays alive in its place and waiting for
    // it would not end.
    if (shellList.size() < static_cast<size_t>(i))
        while (last.get() != nullptr) co_await qorNextFrame();
    // Tells whoever reads the state that the flies are in and catchGo is awaited.
    swarmState = 4;
    while (!catchGo) co_await qorNextFrame();
    createReturnStickShell(args.target);
    while (stickShell.get() != nullptr) co_await qorNextFrame();
    swarmState = 0;
    co_return;
}

QorCo cBs08EshController::coAct_CatchDiffusion(QorTask::QorCoArgs&) {
    swarmState = 5;
    // A flier whose place is the centre itself bursts where it is.
    for (size_t k = 0; !shellList.empty(); ++k) {
        // Pushes a fly 24 units out from the centre through its place: offset (30, 40) has length
        // 50 and gives (14.4, 19.2).
        const QorVec3 v = unitOrZero(k < returnOffsets.size() ? returnOffsets[k] : QorVec3()) * 24.0f;
        if (cBs08Esh* shell = shellList.front().get()) shell->startManualDeceleMove(v, 15.0f);
        shellList.pop_front();
    }
    // As long as the flies' own move, so the state returns to 0 when they have come to rest. They
    // end by themselves.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 15.0f);
    swarmState = 0;
    co_return;
}

QorCo cBs08EshController::coAct_DeadDemo(QorTask::QorCoArgs&) {
    swarmState = 7;
    deadDemoGo = false;
    Gate create{param(kCreateInterval)};
    for (int32_t n = 1; n <= count(kSCount); ++n) {
        // The gate is stepped once a frame, from the frame the demo starts.
        if (n > 1) co_await qorNextFrame();
        while (!create.step(getDeltaTime())) co_await qorNextFrame();
        const float x = randIn(-32.0f, 32.0f);
        const QorVec3 at = bossCentre() + QorVec3(x, randIn(-32.0f, 32.0f), 0.0f);
        // Created without an active damage box, so these flies do not hurt the players. They get
        // no stick and no stored offsets.
        if (cBs08Esh* shell = createShell(at, cBs08Esh::kManual, false)) shellList.emplace_back(shell);
    }
    while (!deadDemoGo) co_await qorNextFrame();
    playCue(*this, 0x5404d3b5u, 0x8002);
    playCue(*this, 0x5404d442u, 0x8003);
    playCue(*this, 0x54061c86u, 0x8004);
    playCue(*this, 0x54044b1du, 0x8001);
    Gate scatter{param(kSShotInterval)};
    while (!shellList.empty()) {
        if (!scatter.step(getDeltaTime())) {
            co_await qorNextFrame();
            continue;
        }
        // A full turn of angles, so the flies scatter to all sides at linearSpeed; the rotated
        // vector keeps length 1.
        const float angle = randomFloatRange(-std::numbers::pi_v<float>, std::numbers::pi_v<float>);
        QorMatrix rotation;
        rotation.setRotationZ(angle);
        if (cBs08Esh* shell = shellList.front().get())
            shell->startLinnerMove(rotation.transformCoord(QorVec3(1.0f, 0.0f, 0.0f)));
        shellList.pop_front();
        // The gate is stepped once a frame; after the last fly the closing wait starts at once.
        if (!shellList.empty()) co_await qorNextFrame();
    }
    // Holds the state at 7 for a while after the last launch, so that readers see the demo as over
    // only then.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 30.0f);
    swarmState = 0;
    co_return;
}

}  // namespace Bs08Esh
