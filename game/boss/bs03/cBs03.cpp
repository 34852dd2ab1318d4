/*
 * Builds boss 03 from separately animated parts, takes its hits and plays its entrance. The
 * constructor makes either the full boss or the second body of the split. The full boss waits in
 * coActMain for the battle to call it, goes through coActApp in step with the battle state, and
 * then enters the action cycle through coActStay. The soldier runs in a coroutine group of its own
 * beside the main action, so onDamage can replace his action without touching the rest. State
 * flags tell onDamage which hits count, and bits in loopSeBits keep the looping sounds alive.
 */
#include "game/boss/bs03/cBs03.h"

#include <cmath>

#include "engine/core/QorMatrix.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorSSetEng.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/bs03/cEffBs03.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs03 {

namespace {

constexpr HitParam::LifeRecord kLife{112.0f, 3500};
constexpr HitParam::LifeRecord kLifeHard{168.0f, 3500};
constexpr HitParam::AttackEntry kAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 0.0f}};

const QorVec3 kCentreOffset(-32.0f, 144.0f, 0.0f);
constexpr float kSolidBox[4] = {-54.0f, 72.0f, 128.0f, 208.0f};
constexpr uint32_t kSolidBoxFlags = 0x40000;

constexpr cLabelWord kHuman{"human"};
constexpr cLabelWord kMouth{"mouth"};
constexpr cLabelWord kParry{"parry"};
constexpr cLabelWord kDamageEffect{"Damage Effect"};
constexpr cLabelWord kArriveLabel{"Bs03Arrive0"};
constexpr cLabelWord kVibDemoRush{"Bs03 デモ突進"};

// Parts in the order of creation, with their render passes.
struct PartRow {
    uint32_t key;
    uint32_t pass;
};
constexpr PartRow kParts[] = {{2, 16}, {3, 16}, {0, 16}, {1, 17}, {6, 17}, {7, 17}, {5, 15}, {4, 15}};

using namespace Bs03Label;

}  // namespace

const HitParam::LifeRecord& cBs03::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

// The second body gets parts 3 and 4 alone, stays invisible and starts its own action here. The
// main body gets all eight parts, the hit data, the solid box and the gimmick, and its behaviour
// begins in coActMain. Both leave with their damage boxes off; for the main body coActApp turns
// them on.
cBs03::cBs03(const QorVec3* position, int32_t variant) : cBsWork(variant, 0, 0, 0, 0) {
    subKind = kTypeWord;
    const QorVec3 at = position != nullptr ? *position : QorVec3();
    setPosition(at);
    homePosition = at;
    movement().centerOffset = kCentreOffset;
    if (variant == kVariantSecondBody) {
        // The second body of the split: the rear half and the cut body, hidden until the cut.
        secondBody_ = true;
        createObjSeq(kOsbName, 4, 3);
        createObjSeq(kOsbName, 4, 4);
        playObjSeq(kBody[3], 3);
        playObjSeq(kOther[3], 4);
        setPartOffset(4, QorVec3(-176.0f, 144.0f, 0.0f));
        visible = 0;
        startCo<&cBs03::coActSlashedBody>(this, kGroupAction);
    } else {
        // Set before the life record is chosen below; getParam reads the same flag to pick its
        // sheet.
        hardMode = isHardBossDifficulty() ? 1 : 0;
        for (const PartRow& row : kParts) createObjSeq(kOsbName, row.pass, row.key);
        // The parts start in their tackle labels, with lead_leg1 for part 6, because the boss
        // enters the room in a rush. coActApp changes them once it halts.
        playObjSeq(kSubWeakPoint[13], 0);
        setObjSeqVisible(false, 7);
        playObjSeq(kSubWeakPoint[13], 7);
        playObjSeq(kLead[6], 1);
        playObjSeq(kMainWeakPoint[12], 2);
        playObjSeq(kBody[1], 3);
        playObjSeq(kLeadLeg[1], 6);
        playOtherAnim(1);
        for (uint32_t key = 0; key < 8; ++key) attachHitParamsToObjSeq(key);
        setPartOffset(4, QorVec3(-184.0f, 0.0f, 0.0f));
        setPartOffset(5, QorVec3(-328.0f, 0.0f, 0.0f));
        movement().body = {-0.4f, -0.5f, 256.0f, 200.0f, 5, 3, 0x20000};
        addObjAdjust(kSolidBox, kSolidBoxFlags, 0);
        HitParam::cHitParams& params = *getHitParams();
        params.lifeRecord = &lifeRecordFor(hardMode != 0);
        params.life = params.lifeRecord->maxLife;
        params.setAttackTable(kAttack);
        installNormalDefence();
        createGimmick();
    }
    hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitFlash));
    movement().flags &= ~0x2bu;
}

cBs03::~cBs03() {
    stateFlags = 0;
    // The gimmick sits in a scene layer of its own, so it is asked to end together with the boss.
    if (cWork* g = gimmick.get()) g->requestEnd();
    partner = nullptr;
    gimmick = nullptr;
}

void cBs03::createGimmick() {
    // The room gimmick lives above the bosses; it is reached through its row of the object-type
    // table, and a room without that row has none.
    const QorSSetEng* sets = QorSSetEng::instance();
    const ObjectTypeRecord* row = sets != nullptr ? sets->findType(kGimmickTypeId) : nullptr;
    if (row == nullptr || row->factory == nullptr) return;
    QorWorkBase::SPtr made = row->factory(getPosition(), kGimmickTypeId, 0, 0, 0, 0, 0);
    // The factory returns a general work object. One that is not a cWork cannot go into the layer
    // or the gimmick field and is given up here.
    cWork* work = dynamic_cast<cWork*>(made.get());
    if (work == nullptr) return;
    addToSceneLayer(work, kGimmickLayer, nullptr);
    gimmick = work;
}

// ---------------------------------------------------------------------------------------------
// Helpers

void cBs03::playSoldierAnim(uint8_t index) {
    playObjSeq(labelAt(kSubWeakPoint, index), 0);
    // In this range a label and its _human twin stand next to each other in the table: index 7
    // plays subweak_damagedown on part 0 and subweak_damagedown_human on part 7, and 9 and 11 pair
    // up the same way. Part 7 is shown for these; otherwise it is hidden and follows part 0's
    // label.
    if (index >= 7 && index <= 11) {
        setObjSeqVisible(true, 7);
        playObjSeq(labelAt(kSubWeakPoint, index + 1u), 7);
    } else {
        setObjSeqVisible(false, 7);
        playObjSeq(labelAt(kSubWeakPoint, index), 7);
    }
}

void cBs03::playOtherAnim(uint8_t index) {
    playObjSeq(labelAt(kOther, index), 4);
    playObjSeq(labelAt(kOther, index), 5);
}

float cBs03::getParam(uint8_t id) const { return getBs03Param(hardMode != 0, id); }

// A bit that is already set means its loop is running, so a repeated call does not stack a second
// one. The loop ends when its bit is cleared.
void cBs03::startLoopSe(uint32_t label, uint32_t bank, uint8_t bit, float period) {
    if ((loopSeBits & (1u << bit)) != 0) return;
    startCo<&cBs03::coSubLoopSE>(this, kGroupLoops, label, bank, period, bit);
}

float cBs03::arrivalX() {
    QorVec3 label;
    if (findSetLabelPosition(label, kArriveLabel.text)) return label.x - kArrivalOffset;
    // Without the label the position at the first call is kept. The boss moves later on, and
    // reading its position anew would give a different arrival point each time.
    if (!arrivalFallbackSet) {
        arrivalFallback = getPosition().x;
        arrivalFallbackSet = true;
    }
    return arrivalFallback;
}

void cBs03::spawnWaveRow(int32_t variant, float yOffset) {
    QorVec3 camera;
    getCameraPosition(camera);
    const float x = getPosition().x + 12.0f;
    // Ten effects, 48 apart, run left from the boss. With the boss at 300 they stand at 312, 264
    // and so on to -120, and their last argument grows from 0 to 27 in steps of 3. The height
    // follows the camera, not the boss.
    for (int32_t i = 0; i < 10; ++i)
        cEffBs03::create(QorVec3(x - 48.0f * float(i), camera.y - (yOffset + kScreenRangeY), camera.z), variant,
                         3.0f * float(i));
}

void cBs03::placeDeadRearPart() { setPartOffset(4, QorVec3(-176.0f, 144.0f, 0.0f)); }

void cBs03::playCues(std::span<const Cue> cues) {
    for (const Cue& cue : cues) {
        SePlayer handle;
        playSe(handle, cue.label, cue.bank, 0.0f);
    }
}

void cBs03::vibrate(float power, float frames, uint32_t id) { requestVibration({power, frames, 1, id, kAlivePlayers}); }

// Used as a waiting time: a part at 15 of 40 gives 25. A missing or ended part gives 0, so a
// sequence that waits on it moves on instead of hanging.
float cBs03::animRemaining(uint32_t partKey) const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(partKey);
    if (player == nullptr || player->ended != 0) return 0.0f;
    const float left = player->length - player->time;
    return left > 0.0f ? left : 0.0f;
}

// Moves the home position along with the boss, so that both agree on the new x; y and z stay as
// they are.
void cBs03::setCurrentAndInitialX(float x) {
    const QorVec3 p = getPosition();
    setPosition(QorVec3(x, p.y, p.z));
    homePosition.x = x;
}

void cBs03::setPartOffset(uint32_t partKey, const QorVec3& offset) {
    if (QorMatrix* m = getObjSeqParams(partKey)) m->setTranslation(offset);
}

void cBs03::installNormalDefence() { getHitParams()->setDefenceTable(Bs03Record::kDefenceA); }

void cBs03::installRushDefence() { getHitParams()->setDefenceTable(Bs03Record::kDefenceB); }

void cBs03::clearCameraShakes() {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    if (scene != nullptr && scene->params().camera != nullptr) scene->params().camera->params().shakes.clear();
}

// ---------------------------------------------------------------------------------------------
// Hits

void cBs03::onDamage(DamageInfo& info) {
    const QorVec3 contact(info.contactX, info.contactY, info.contactZ);
    // The hit is handled in two stages. This first one picks the effect and the soldier's
    // reaction; whether the hit reaches the base handler is decided separately further down.
    const bool parried = (info.attackKind & 4u) != 0;
    if (parried) {
        createCommonEffect(kParry, contact, movement().directionFlags, 0, 17, 20);
    } else if (info.boxSubId == kBoxSoldier) {
        if (hasFlag(kSoldierStunnable)) {
            // Cleared at once, so one opening gives one stun. Both soldier groups are stopped
            // before the new action starts, or the old one would go on animating the same parts.
            clearFlag(kSoldierStunnable);
            stopCoroutines(kGroupSoldier);
            stopCoroutines(kGroupSoldierLag);
            startCo<&cBs03::coActStunSoldier>(this, kGroupSoldier);
        } else if (!hasFlag(kSoldierStunned) && !hasFlag(kSoldierDownFlag)) {
            // A soldier already stunned or down is not knocked down again; he flashes, and the
            // action he is in runs on.
            clearFlag(kSoldierDefending);
            stopCoroutines(kGroupSoldier);
            startCo<&cBs03::coActDownSoldier>(this, kGroupSoldier);
        }
        // The soldier is drawn by parts 0 and 7, so the flash goes to both; a part without the
        // node is passed over in coDamageEff.
        startCo<&cBs03::coDamageEff>(this, kGroupEffects, 7u, kHuman.word);
        startCo<&cBs03::coDamageEff>(this, kGroupEffects, 0u, kHuman.word);
    } else if (info.boxSubId == kBoxMouth) {
        if (hasFlag(kMouthOpen)) startCo<&cBs03::coDamageEff>(this, kGroupEffects, 2u, kMouth.word);
        else createCommonEffect(kParry, contact, movement().directionFlags, 0, 17, 20);
    }

    // In this state life does not matter: a hit without attackFlag80 is dropped, and the first one
    // with it turns the damage boxes off, so no second cut can follow, and marks both bodies as
    // slashed. The partner may be missing.
    if (hasFlag(kLastAttackBody)) {
        if (info.attackFlag80 == 0) return;
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        setFlag(kSlashed);
        if (cBs03* other = partner.get()) other->setFlag(kSlashed);
        cEmWork::onDamage(info);
        return;
    }
    // Soldier hits count unless he is immune, and mouth hits count while the mouth is open. A hit
    // on another box ends here without reaching the base handler.
    if (info.boxSubId == kBoxSoldier) {
        if (!soldierImmune) cEmWork::onDamage(info);
    } else if (info.boxSubId == kBoxMouth) {
        if (hasFlag(kMouthOpen)) cEmWork::onDamage(info);
    }
}

void cBs03::onGuard(DamageInfo& info) {
    const QorVec3 contact(info.contactX, info.contactY, info.contactZ);
    // The same parry spark as in onDamage, for the same attack kind and for a closed mouth; other
    // guarded hits spark toward the side they came from.
    if ((info.attackKind & 4u) != 0 || (info.boxSubId == kBoxMouth && !hasFlag(kMouthOpen)))
        createCommonEffect(kParry, contact, movement().directionFlags, 0, 17, 20);
    else
        createCommonEffect(kDamageEffect, contact, info.side, 0, 17, 20);
}

// ---------------------------------------------------------------------------------------------
// Appearance and the action cycle

QorCo cBs03::coActIdle(QorTask::QorCoArgs&) {
    for (;;) co_await qorNextFrame();
    co_return;
}

QorCo cBs03::coActMain(QorTask::QorCoArgs& args) {
    // The second body's own behaviour started with it; this one has nothing to do.
    if (secondBody_) {
        while (args.isEnd == 0) co_await qorNextFrame();
        co_return;
    }
    while (!isBattleStateAppear()) co_await qorNextFrame();
    switchAction<&cBs03::coActApp>(this);
    co_return;
}

// The entrance goes hand in hand with the battle state. The boss rushes in and reports its
// arrival, waits for kStateAdvance, shows off, then sets state 6 and waits for 7 before it fights.
// Until the other side answers, the boss stands in its stay labels.
QorCo cBs03::coActApp(QorTask::QorCoArgs&) {
    // The damage boxes come on when the appearance is over, however it ends.
    auto cleanup = co_await qorCleanup([this] { hits().flags |= kHitActive; });
    shakeCamera(1.0f, 240.0f);
    startLoopSe(Bs03Cue::kRumble[0].label, Bs03Cue::kRumble[0].bank, 0, 28.0f);
    vibrate(1.0f, 160.0f, kVibDemoRush);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);

    const float arrival = arrivalX();
    const float distance = arrival - getPosition().x;
    // The rush covers 14 units a frame: a distance of 560 takes 40 frames. When the boss is
    // already at or past the arrival point no move is started, and the x is simply set below.
    if (distance > 0.0f) motion.startMove(0, QorObjMotion::kLinear, 0, distance, distance / 14.0f);
    startCo<&cBs03::coSubFollowWall>(this, kGroupLoops);
    startCo<&cBs03::coSubBreakCell>(this, kGroupLoops);
    co_await qorCall<&cBsWork::coWaitProc>(this, 12.0f);

    bool heard = false;
    while (hasSpeed(0)) {
        // heard lets the arrival cues play once, as the boss comes near the screen, and the rumble
        // loop stops with them. The second clearLoopBit after the loop covers a rush that never
        // came into range.
        if (!heard && isInScreenRange(getPosition(), kArriveCueMarginX, kArriveCueMarginY)) {
            heard = true;
            playCues(Bs03Cue::kArrive);
            clearLoopBit(0);
        }
        co_await qorNextFrame();
    }
    clearLoopBit(0);
    // Puts the boss exactly on the arrival point, whatever the frame steps of the move left over,
    // and makes that its home.
    setCurrentAndInitialX(arrival);
    clearLavaChips(getPosition());
    playCues(Bs03Cue::kHalt);
    clearFlag(kBreakCellsActive | kFollowWallActive);
    startCo<&cBs03::coSubScatteringPiece>(this, kGroupEffects);
    playSoldierAnim(2);
    playObjSeq(kLead[1], 1);
    playObjSeq(kMainWeakPoint[13], 2);
    playObjSeq(kBody[0], 3);
    playObjSeq(kLeadLeg[0], 6);
    playOtherAnim(0);
    // The long shake of the rush is dropped first, so that the short, hard one of the halt stands
    // alone.
    clearCameraShakes();
    shakeCamera(6.0f, 30.0f);
    setBattleState(kStateArrived);
    co_await qorNextFrame();

    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));
    playObjSeq(kLead[0], 1);
    playObjSeq(kMainWeakPoint[2], 2);

    while (!isBattleState(kStateAdvance)) co_await qorNextFrame();
    playSoldierAnim(0);
    playObjSeq(kMainWeakPoint[0], 2);
    playObjSeq(kLead[3], 1);
    setBattleState(kStateArrived);
    playCues(Bs03Cue::kShowOff);
    co_await qorNextFrame();

    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(1));
    playObjSeq(kLead[2], 1);
    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);
    playSoldierAnim(1);
    playObjSeq(kMainWeakPoint[1], 2);
    playObjSeq(kLead[1], 1);
    // The soldier and the mouth play their closing labels at the same time. The soldier's is
    // waited out first, and the second wait takes just what the mouth still has left: with 30 and
    // 50 frames they are 30 and then 20.
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(0));
    playSoldierAnim(2);
    co_await qorCall<&cBsWork::coWaitProc>(this, animRemaining(2));
    playObjSeq(kMainWeakPoint[2], 2);
    playObjSeq(kLead[0], 1);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);

    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();
    soldierRequest = kSoldierIdle;
    // Soldier and boss act side by side from here on. The first main action is number 1, the
    // flamethrower, after a pause of 30 frames.
    startCo<&cBs03::coActStaySoldier>(this, kGroupSoldier);
    switchAction<&cBs03::coActStay>(this, uint8_t(1), 30.0f);
    co_return;
}

// The pause between two actions. The action that enters it names the one to follow: 0 shoots, 1
// breathes fire, and any other number rushes.
QorCo cBs03::coActStay(QorCoArgscoActStay& args) {
    playObjSeq(kLead[0], 1);
    playObjSeq(kMainWeakPoint[2], 2);
    co_await qorCall<&cBsWork::coWaitProc>(this, args.waitFrames);
    const uint8_t next = args.nextAction;
    if (next == 0) switchAction<&cBs03::coActBulletShoot>(this);
    else if (next == 1) switchAction<&cBs03::coActFlamethrower>(this);
    else switchAction<&cBs03::coActRush>(this);
    co_return;
}

QorCo cBs03::coSubLoopSE(QorCoArgscoSubLoopSE& args) {
    const uint32_t bit = 1u << args.bit;
    // The bit doubles as the running mark for startLoopSe and as the stop signal, checked once a
    // frame.
    loopSeBits |= bit;
    float elapsed = 0.0f;
    SePlayer handle;
    playSe(handle, args.label, args.bank, 0.0f);
    while ((loopSeBits & bit) != 0) {
        // The sound plays at the start and again whenever the period is reached: with 28 and steps
        // of 1, every 28 frames. Time beyond the period is dropped, not carried over.
        if (elapsed >= args.period) {
            SePlayer again;
            playSe(again, args.label, args.bank, 0.0f);
            elapsed = 0.0f;
        }
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs03::coDamageEff(QorCoArgscoDamageEff& args) {
    QorObjSeq* seq = getObjSeq(args.partKey);
    QorObjSeq::QorNode* node = seq != nullptr ? seq->findNode(args.nodeLabel) : nullptr;
    if (node == nullptr) co_return;
    // Held by the sequence, which lives as long as the part; the part may go while this runs.
    QorTSharedPointer<QorObjSeq::QorNode> held(node);
    node->addColor = {1.0f, 1.0f, 1.0f, node->addColor.a};
    // The node is white for two frames; the third pass sets the added colour back to black. Both
    // writes keep the alpha, which belongs to the animation and not to the flash.
    for (int counter = 3; counter > 0;) {
        --counter;
        if (counter == 0) held->addColor = {0.0f, 0.0f, 0.0f, held->addColor.a};
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace Bs03
