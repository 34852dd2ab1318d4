/*
 * Runs one thrown shell through a single coroutine: it flies diagonally until it touches the map,
 * then burns in place until its time runs out. The constructor sets up a small collision body and
 * starts that coroutine, which from then on switches the attack flag and the bound attack record.
 * powerStage and attackCycles carry the state from one step of the burn loop to the next, and
 * useRecord binds the record a stage calls for.
 */
#include "game/player/shell/cPshKessrin.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/player/body/cBody.h"

namespace PshStd {

namespace {

constexpr float kKessrinMargin = 64.0f;
constexpr float kKessrinForever = QorObjMotion::kNeverEnds;
constexpr float kThrowSpeed = 2.82f;
constexpr float kCycleLive = 14.0f;
constexpr float kCycleRest = 1.0f;
constexpr float kBlastFrames = 10.0f;
constexpr uint32_t kMapContact = 0x780;

}  // namespace

cPshKessrin::cPshKessrin(const ShellSetup& setup) : cPshBase(setup, kKessrinMargin, kKessrinMargin) {
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.5f;
    movement().body.width = 8.0f;
    movement().body.height = 8.0f;
    movement().body.probeColumns = 2;
    movement().body.probeRows = 2;
    startAction<&cPshKessrin::coActionW2>(this);
}

cPshKessrin::~cPshKessrin() = default;

void cPshKessrin::useRecord(uint32_t offset) {
    PlBase::AttackRecordRef ref = getAttackTable();
    // ref is a copy, so offsets count from the table's first record and do not add up: kRecordWeak
    // after kRecordBlast binds first + 2, not first + 3.
    ref.first += offset;
    ref.bind(*hits().params);
}

QorCo cPshKessrin::coActionW2(QorTask::QorCoArgs&) {
    const bool second = getShellKind() >= 2;
    const bool strong = isStrong();
    attackCycles = 1;
    powerStage = 0;
    float stageTime = 0.0f;
    setSpeed(QorObjMotion::kPositionX, kThrowSpeed * mirrorX(), kKessrinForever);
    setSpeed(QorObjMotion::kPositionY, -kThrowSpeed, kKessrinForever);
    playObjSeq(hashName(second ? "kessrin2_w2_shell" : "kessrin_w2_shell"), 0);
    while ((movement().flags & kMapContact) == 0) co_await qorNextFrame();

    motion.stopPositionMoves();
    SePlayer se;
    if (strong) {
        playSe(se, 0xcbe20d29u, 0x8001u, 0.0f);
        playObjSeq(hashName("kessrin_w2S_bomb"), 0);
        powerStage = 1;
        useRecord(kRecordBlast);
        // A frame without the blade, so that the blast strikes anew.
        hits().flags &= static_cast<uint8_t>(~kHitAttack);
        co_await qorNextFrame();
        hits().flags |= kHitAttack;
    } else {
        playSe(se, 0x86af0e40u, 0x8001u, 0.0f);
        playObjSeq(hashName("kessrin_w2_bomb"), 0);
    }
    float life = kBurnFrames;
    // The first live span has the rest frame added to it, so with one-frame steps the attack goes
    // off at step 15, on at 16, off at 30 and so on.
    float toggleTimer = kCycleLive + kCycleRest;
    const uint32_t falloff = PlBase::cBody::getKessrinTalismanFalloffHits();
    while (life > 0.0f) {
        const float dt = getDeltaTime();
        life -= dt;
        toggleTimer -= dt;
        if (toggleTimer <= 0.0f) {
            if ((hits().flags & kHitAttack) != 0) {
                ++attackCycles;
                hits().flags &= static_cast<uint8_t>(~kHitAttack);
                toggleTimer = kCycleRest;
            } else {
                hits().flags |= kHitAttack;
                toggleTimer = kCycleLive;
            }
        }
        // The blast lasts ten one-frame steps, and the falloff is tested from the step after it.
        // With a falloff of 3, attackCycles reaches 3 as the attack goes off at step 30, so the
        // weak record serves from the third cycle on.
        if (strong && powerStage == 1) {
            stageTime += dt;
            if (stageTime >= kBlastFrames) {
                powerStage = 0;
                useRecord(kRecordNormal);
            }
        } else if (strong && powerStage == 0 && attackCycles >= falloff) {
            powerStage = 2;
            useRecord(kRecordWeak);
        }
        co_await qorNextFrame();
    }
    playObjSeq(hashName(strong ? "kessrin_w2S_bombend" : "kessrin_w2_bombend"), 0);
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace PshStd
