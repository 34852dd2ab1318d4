/*
 * Builds the boss and runs its entrance, action loop, bobbing, buzz, freeze and death. coActApp
 * trades battle states with the event and then starts coChk_AIManager, which runs one action at a
 * time and waits on isActing between them. coChk_Floating writes bobVelocity, the attacks write
 * shotMoveVelocity, and coPost_Update turns the sum into the body's speed each frame. onDead stops
 * these coroutine groups before coActDead takes over.
 */
#include "game/boss/bs08/cBs08.h"

#include <cfloat>

#include "game/app/sApplication.h"
#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08Esh.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs08 {

namespace {

using namespace Bs08Label;

constexpr HitParam::LifeRecord kLife{192.0f, cBs08::kDefeatScore};
constexpr HitParam::LifeRecord kLifeHard{224.0f, cBs08::kDefeatScore};
constexpr HitParam::AttackEntry kAttack[] = {
    {{cBs08::kAttackPower, cBs08::kAttackPower, cBs08::kAttackPower}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 1.0f, 0.5f)};
constexpr cHitWork::FreezeBox kIce[] = {{0.0f, cBs08::kBodyHeight * 0.5f, cBs08::kBodyWidth, cBs08::kBodyHeight}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, 0, kTable[kFrosen0], kTable[kFrosen1], 0x1010010, 1};

struct Cue {
    uint32_t label;
    uint32_t bank;
};
constexpr Cue kAppearCues[] = {{0x0d2fc4b6u, 0x8002}, {0x0d2fc543u, 0x8003}, {0x0d310d87u, 0x8004}, {0x0d2f3c1eu, 0x8001}};
constexpr Cue kBuzzCues[] = {{0xd0218944u, 0x8003}, {0xe41e476bu, 0x8001}};

template <size_t N>
void playCues(cWork& work, const Cue (&cues)[N]) {
    for (const Cue& c : cues) {
        cWork::SePlayer dropped;
        work.playSe(dropped, c.label, c.bank, 0.0f);
    }
}

}  // namespace

std::vector<std::vector<QorVec3>> cBs08::flyPaths;
std::vector<QorVec3> cBs08::flyEndPoints;
std::vector<QorVec3> cBs08::flyAppearPoints;

const HitParam::LifeRecord& cBs08::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

// The order matters: the body sprite must exist before hit records are attached or poses sampled,
// and centerOffset must be set before sampleFlyPoints subtracts it. A null spawnPos puts the boss
// straight at its battle start.
cBs08::cBs08(const QorVec3* spawnPos, QorVec3 battleStart) : cBsWork(0, 0, 0, 0, 0), battleStartPos(battleStart) {
    const QorVec3 spawn = spawnPos != nullptr ? *spawnPos : battleStart;
    setPosition(spawn);
    const bool hard = isHardBossDifficulty();
    params = Bs08ParamBlock::read(hard);

    // A quarter period covers one amplitude: 1 / (45 x 0.25) is about 0.089, so the 22.5 of a half
    // period moves the body by 2, from one extreme to the other.
    bobSpeed = param(Bs08Param::kBobAmplitude) / (param(Bs08Param::kBobPeriod) * 0.25f);
    bobVelocity = QorVec3(0.0f, 1.0f, 0.0f) * bobSpeed;
    flipMirrorX();

    isHard = hard ? 1 : 0;
    movement().centerOffset = QorVec3(0.0f, kBodyHeight * 0.5f, 0.0f);
    muzzleOffsets = {QorVec3(-11.2f, 88.0f, 1.0f), QorVec3(33.6f, 48.0f, 1.0f), QorVec3(-6.4f, 8.0f, 1.0f)};

    subKind = kBossNumber;
    muzzlePartKey = kMuzzlePart;
    createObjSeq(kOsbName, kRenderPass, bodyPartKey);
    createObjSeq(kOsbName, kRenderPass, muzzlePartKey);
    setObjSeqVisible(true, bodyPartKey);
    setObjSeqVisible(false, muzzlePartKey);

    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &lifeRecordFor(hard);
    hit.life = hit.lifeRecord->maxLife;
    hit.setAttackTable(kAttack);
    hit.setDefenceTable(kDefence);
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;
    attachHitParamsToObjSeq(bodyPartKey);
    OffsetPoint& centre = getOffsetPoint(bodyPartKey);
    centre.x = movement().centerOffset.x;
    centre.y = movement().centerOffset.y;

    movement().body = {0.0f, -0.5f, kBodyWidth, kBodyHeight, 1, 1, 0};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    setObjAdjustActive(false, 0);

    sampleFlyPoints();
    startCo<&cBs08::coChk_SoundLoop>(this, kGroupWatch);
}

cBs08::~cBs08() {
    if (cController* c = swarmController.get()) c->release();
    swarmController = nullptr;
}

void cBs08::playBody(uint32_t index) { playObjSeq(getBs08Label(index), bodyPartKey); }

// The keys are reapplied and the nodes written at once so that sampleFlyPoints can read node
// positions in the same call, without waiting for a frame.
void cBs08::showPose(uint32_t label) {
    QorObjSeq::QorPlayer* player = playObjSeqEx(label, true, bodyPartKey, 0.0f);
    if (player == nullptr) return;
    for (QorObjSeq::QorKeyPlayer& key : player->keyPlayers) key.reapply();
    if (QorObjSeq* seq = getObjSeq(bodyPartKey))
        for (const QorObjSeq::QorNode::SPtr& node : seq->activeNodes) node->writeValues();
}

void cBs08::sampleFlyPoints() {
    // Refilled at every construction: the readers always see seven points per list.
    const auto readNodes = [this](uint32_t pose) {
        showPose(pose);
        std::vector<QorVec3> points;
        for (const cLabelWord& node : kPoseNodes) {
            QorVec3 p;
            getObjSeqNodePosition(p, node, bodyPartKey);
            points.push_back(p);
        }
        return points;
    };
    flyPaths.clear();
    for (const cLabelWord& pose : kFlyPathPoses) flyPaths.push_back(readNodes(pose));
    flyEndPoints = readNodes(kFlyEndPose);
    flyAppearPoints.clear();
    // x is mirrored and y drops by 36 (half the body height) plus 12, so a node at (10, 100)
    // becomes (-10, 52).
    for (const QorVec3& node : readNodes(kFlyAppearPose))
        flyAppearPoints.emplace_back(-node.x, node.y - movement().centerOffset.y - 12.0f, node.z);
}

// Gives the time left at this moment and does not wait itself: callers read it right after
// playBody and hand it to coWaitProc. Without a player it is 0.
float cBs08::bodyRemaining() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(bodyPartKey);
    return player != nullptr ? player->length - player->time : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Appearance and the action loop

QorCo cBs08::coActApp(QorTask::QorCoArgs&) {
    while (!isBattleState(kStateCue)) co_await qorNextFrame();
    playBody(kAppear);
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    // The event and the boss take turns on one state: 2 lets the boss appear, 3 answers, 4 sends
    // it to its place, 5 answers again, a second 2 leads to setBattleState6, and state 7 starts
    // the action loop.
    setBattleState(kStateShown);
    playCues(*this, kAppearCues);
    playBody(kAppearEnd);
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    while (!isBattleState(kStateTakePlace)) co_await qorNextFrame();
    playBody(kStay);
    {
        const QorVec3 p = getPosition();
        const float T = param(Bs08Param::kAppearMoveTime);
        motion.startMove(QorObjMotion::kPositionX, 0, 0, battleStartPos.x - p.x, T);
        motion.startMove(QorObjMotion::kPositionY, 0, 0, battleStartPos.y - p.y, T);
    }
    // Reported as soon as the moves start, not when they finish; coPost_Update later waits out
    // whatever is left of them.
    setBattleState(kStateInPlace);
    while (!isBattleState(kStateCue)) co_await qorNextFrame();
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();
    startCo<&cBs08::coChk_AIManager>(this, kGroupWatch);
    co_return;
}

// Each action must have isActing raised by the frame after it starts: the do loops yield once
// before testing, and a flag still down there would let the next action start over it. The two
// select actions leave this to the attack they switch to.
QorCo cBs08::coChk_AIManager(QorTask::QorCoArgs&) {
    playBody(kStay);
    startCo<&cBs08::coChk_Floating>(this, kGroupWatch);
    startCo<&cBs08::coPost_Update>(this, kGroupPost);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    for (;;) {
        startAction<&cBs08::coAct_SelectFlyShot>();
        do co_await qorNextFrame();
        while (isActing);
        startAction<&cBs08::coAct_Wait>(param(Bs08Param::kWaitAfterShot));
        do co_await qorNextFrame();
        while (isActing);
        startAction<&cBs08::coAct_SelectFlyMove>();
        do co_await qorNextFrame();
        while (isActing);
        startAction<&cBs08::coAct_Wait>(param(Bs08Param::kWaitAfterMove));
        do co_await qorNextFrame();
        while (isActing);
    }
}

QorCo cBs08::coAct_Wait(QorCoArgscoAct_Wait& args) {
    isActing = true;
    playBody(kStay);
    for (float timer = 0.0f; timer < args.time;) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    isActing = false;
    co_return;
}

QorCo cBs08::coChk_Floating(QorTask::QorCoArgs&) {
    for (;;) {
        // The timer holds during a freeze, so the bob resumes with the same part of its half
        // period left.
        if (!isFrozen()) {
            if (param(Bs08Param::kBobPeriod) * 0.5f > bobTimer) {
                bobTimer += getDeltaTime();
            } else {
                bobTimer = 0.0f;
                bobVelocity = bobVelocity * -1.0f;
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cBs08::coPost_Update(QorTask::QorCoArgs&) {
    // A component holds one track: the speeds would cut short a settling move still under way.
    while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY))
        co_await qorNextFrame();
    for (;;) {
        const QorVec3 v = shotMoveVelocity + bobVelocity;
        // FLT_MAX keeps a speed running until the next write, so whoever sets shotMoveVelocity
        // must also zero it; nothing here fades it out.
        setSpeed(QorObjMotion::kPositionX, v.x, FLT_MAX);
        setSpeed(QorObjMotion::kPositionY, v.y, FLT_MAX);
        co_await qorNextFrame();
    }
}

QorCo cBs08::coChk_SoundLoop(QorTask::QorCoArgs&) {
    const float period = 19.0f;
    // Starting full lets flies that are already out buzz on the first pass. With none out the
    // timer drops to 0, and a later swarm is first heard once 19 has been counted. At a delta of 1
    // the buzz repeats every 20 passes: 19 to count and one to play.
    float timer = 19.0f;
    for (;;) {
        if (liveSwarmShellCount != 0) {
            if (period > timer) {
                timer += getDeltaTime();
            } else {
                timer = 0.0f;
                playCues(*this, kBuzzCues);
            }
        } else if (timer != 0.0f) {
            if (period > timer) timer += getDeltaTime();
            else timer = 0.0f;
        }
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// The freeze

void cBs08::onFreezeStart() {
    frozenLabel = getObjSeqLabel(bodyPartKey);
    frozenTime = BossShared::partTime(*this, bodyPartKey);
    // isMuzzleOpen is already up during the warning, when the muzzle part is still hidden, so its
    // visibility is recorded separately. coSub_CloseMuzzle leaves isMuzzleOpen up, which lets
    // onFreezeEnd open the muzzle again.
    if (!isMuzzleOpen) return;
    muzzleShownAtFreeze = isObjSeqVisible(muzzlePartKey);
    // The freeze holds the action and the units; the muzzle closes beside them.
    if (muzzleShownAtFreeze) startCo<&cBs08::coSub_CloseMuzzle>(this, kGroupPost, muzzleIndex);
}

void cBs08::onFreezeEnd() {
    // At zero life the death animation owns the body, and resuming the frozen label would replace
    // it.
    if (isLifeZero()) return;
    BossShared::playFromTime(*this, bodyPartKey, frozenLabel, frozenTime);
    if (isMuzzleOpen && muzzleShownAtFreeze) startCo<&cBs08::coSub_OpenMuzzle>(this, kGroupPost, muzzleIndex);
}

// ---------------------------------------------------------------------------------------------
// Death

void cBs08::onDead() {
    if (!death_.take()) return;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // Stopped first, or the action loop would start another move and coPost_Update would keep
    // setting speeds while the death plays.
    for (uint32_t group : {kGroupAction, kGroupUnits, kGroupWatch, kGroupAction2, kGroupPost}) stopCoroutines(group);
    setObjSeqVisible(false, muzzlePartKey);
    startAction<&cBs08::coActDead>();
}

QorCo cBs08::coActDead(QorTask::QorCoArgs&) {
    cController::SPtr demo;
    bool finished = false;
    // If this coroutine is destroyed before its end, the cleanup releases the demo; after a full
    // run finished is set and the demo is left alone.
    auto cleanup = co_await qorCleanup([&demo, &finished] {
        if (!finished && demo) demo->release();
    });
    if (sApplication* app = sApplication::instance()) app->stopBGM(0.0f);
    // The qualified name reaches the base handler; a plain onDead would come back to the override.
    cBsWork::onDead();
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
    playBody(kDead);
    demo = cController::SPtr(cController::create(this, cController::kModeDeadDemo));
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    playBody(kDeadEnd);
    while (isObjSeqPlaying(bodyPartKey)) co_await qorNextFrame();
    if (demo) demo->deadDemoGo = true;
    // Without a controller (no scene to hold it) there is no demo to wait for.
    while (demo && demo->swarmState == 7 && !demo->endRequested) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    finished = true;
    requestEnd();
    co_return;
}

}  // namespace Bs08
