/*
 * Turns queued commands into scripted coroutine actions for the last boss's battle, and runs a
 * separate watcher that can break into any of them. A cursing hit only sets a flag; the watcher
 * sees it, ends itself and switches to the curse action, which waits for the flag to be cleared
 * and then starts a new watcher. The entrance opens the hit flags when it is done, so it has to
 * run before she can be hurt. The assist toggles which side of the camera she stands on, carries
 * the players on her solid boxes, and uses the action number to tell whether she is still waiting
 * for them.
 */
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/boss/bs11/cEsh_Base.h"
#include "game/event/effects/cEff_AllySupportc_Palvena.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/AllySoundCues.h"

namespace GmkAlly {

namespace {

const HitParam::LifeRecord kLife = {cGmkCharacter_Palvena::kMaxLife, 9999};
const HitParam::AttackEntry kAttack = {{1.0f, 1.0f, 1.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = {100.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 0.0f, 0.0f};

// The entrance and the curse recovery set these three bits together, and a cursing hit clears them
// together.
constexpr uint8_t kHitsOn = cHitWork::kHitActive | cHitWork::kHitAttack | cHitWork::kHitDamage;
constexpr uint32_t kPlantCue = 0x2910c66b;
constexpr uint32_t kPlantBank = 0x8003;
constexpr float kLandingBelowCamera = 88.0f;
constexpr float kAppearRise = 128.0f;
constexpr float kPostRise = 64.0f;
constexpr float kHopHeight = 48.0f;
constexpr float kPlatformLift = 26.0f;
constexpr float kCellSize = 16.0f;
constexpr float kCurseHop = 32.0f;
constexpr float kCurseHopHeight = 16.0f;
constexpr float kCurseHopFrames = 30.0f;
constexpr float kFallingStep = -2.0f;
constexpr float kPlantAhead = 16.0f;
constexpr float kPlantAbove = 20.0f;

}  // namespace

bool isSatelliteForceOver(cWork& boss) {
    // The force keeps its record in the boss's shell manager; a boss without one (or another
    // kind of boss) has no force for the exorcist to wait for.
    const auto* finalBoss = dynamic_cast<const cBs11_Base*>(&boss);
    const cEshBs11_ShellManager* manager = finalBoss != nullptr ? finalBoss->shellManager.get() : nullptr;
    if (manager == nullptr || !manager->satelliteForceInfo) return true;
    return manager->isSatelliteForceFinished();
}

uint32_t cGmkCharacter_Palvena::helperSheet() {
    return hashName("BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h");
}

// Entries are found by the hash of their title, so the strings passed by the leaps must match the
// sheet's titles exactly. Changing one character asks for a different entry.
float cGmkCharacter_Palvena::helperValue(const char* entry) { return getParamValue(helperSheet(), hashName(entry)); }

cGmkCharacter_Palvena* cGmkCharacter_Palvena::create(const cCreateParam* param) {
    return install(new cGmkCharacter_Palvena(*param));
}

bool cGmkCharacter_Palvena::isIdle() {
    const cGmkCharacter_Palvena* exorcist = getInstance();
    // The base call has to be qualified: the static isIdle hides the inherited one, so a plain
    // call would come back here and recurse without end.
    return exorcist == nullptr || exorcist->cGmkCharacter_Base::isIdle();
}

cGmkCharacter_Palvena::cGmkCharacter_Palvena(const cCreateParam& param) : cGmkCharacter_Base(param) {
    hits().params->lifeRecord = &kLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    hits().params->life = kMaxLife;
    // Hit like a player body.
    hits().attackMask = 0xe;
    hits().ownGroupBits = 1;
    hits().flags |= kHitActive;
    // She starts active but neither dealing nor taking hits. Those bits stay off through the
    // entrance, which sets them in its last steps.
    hits().flags &= static_cast<uint8_t>(~(kHitAttack | kHitDamage | kHitFlash));
    addObjAdjust(kSolidBoxA.box, kSolidBoxA.flags, 0);
    addObjAdjust(kSolidBoxB.box, kSolidBoxB.flags, 1);
    // Both solid boxes are registered here but kept off, so nobody can stand on her until the
    // assist switches them on.
    setObjAdjustActive(false, 0);
    setObjAdjustActive(false, 1);
    // The watcher has a group of its own, apart from the actions, because it must keep running
    // while one action replaces another.
    startCo<&cGmkCharacter_Palvena::coCheck>(this, kGroupCheck);
}

cGmkCharacter_Palvena::~cGmkCharacter_Palvena() = default;

uint32_t cGmkCharacter_Palvena::getCharacterId() { return kCharacterId; }

QorCo cGmkCharacter_Palvena::coCreateObjSeq(QorTask::QorCoArgs&) {
    createBodySprite();
    // The body's damage boxes belong to the exorcist.
    attachHitParamsToObjSeq(kBodyPart);
    co_return;
}

bool cGmkCharacter_Palvena::startQueuedCommand() {
    const cCommand_Base::SPtr command = queuedCommand;
    if (command.get() == nullptr) return true;
    // Only the two types of this class are handled here and the rest go to the base, so a new type
    // must not reuse a number the base already handles.
    switch (command->type) {
        case kCommandAppear: return startAction<&cGmkCharacter_Palvena::coAction_Bs12_App>(command);
        case kCommandSatelliteForce:
            return startAction<&cGmkCharacter_Palvena::coAction_Bs12_SatelliteForce_Attack>(command);
        default: return cGmkCharacter_Base::startQueuedCommand();
    }
}

void cGmkCharacter_Palvena::onDamage(DamageInfo& info) {
    // The base handles every hit first; the filters below decide only whether the hit also curses
    // her.
    cGmkCharacter_Base::onDamage(info);
    cHitWork* attacker = info.other;
    if (attacker == nullptr || attacker->getWorkKind() != kKindEnemyShell ||
        attacker->subKind != cEshBs11_Base::kSubKind) {
        return;
    }
    auto* shell = dynamic_cast<cEshBs11_Base*>(attacker);
    if (shell == nullptr || !shell->checkVariant()) return;
    // With all three bits off she takes no further part in hits while cursed. The action is not
    // switched here: setting the flag is enough, and coCheck reacts when it next runs.
    hits().flags &= static_cast<uint8_t>(~kHitsOn);
    cursed = true;
    playSoundCueSet1B(*this);
}

void cGmkCharacter_Palvena::queueBs12AppCommand(cWork* boss) {
    queueCommand(new cCommand_Palvena_Bs12Common(kCommandAppear, boss, false));
}

void cGmkCharacter_Palvena::queueBs12SatelliteForceAttackCommand(cWork* boss, bool move) {
    queueCommand(new cCommand_Palvena_Bs12Common(kCommandSatelliteForce, boss, move));
}

void cGmkCharacter_Palvena::createImpactLanceEffect() {
    FinalEffects::createUtilityEffectAt(getPosition(), "PshWeapon.osb", hashName("palvena_impactlance_eff"));
}

QorCo cGmkCharacter_Palvena::coCheck(QorTask::QorCoArgs&) {
    while (!cursed) co_await qorNextFrame();
    // The curse can strike while she waits as a launch pad. The assist's cleanup closes only the
    // solid boxes, so without this line the arrow would stay above her.
    removeObjSeq(kMarkerPart);
    setObjAdjActive(false);
    switchAction<&cGmkCharacter_Palvena::coAction_CurseWait>(this);
    co_return;
}

QorCo cGmkCharacter_Palvena::coLeap(QorCoArgscoUpdate_BezierMove& args) {
    const uint32_t jump1 = hashName("jump1");
    // The curve runs as a second coroutine, which leaves this one free to watch the height and
    // change the picture. The loop below ends when the curve reports its end.
    auto move = startCo<&cGmkCharacter_Base::coUpdate_BezierMove>(this, kGroupAction, args.p0, args.p1, args.p2,
                                                                  args.frames);
    playObjSeq(hashName("jump0"), kBodyPart);
    // The curve sets the position outright, so the way down is seen from frame to frame.
    float lastY = getPosition().y;
    while (move->isEnd == 0) {
        co_await qorNextFrame();
        const float y = getPosition().y;
        // The label test makes the change happen once. With heights 100, 110, 108 the third frame
        // is the first lower one and starts jump1; later frames find that label already playing
        // and do not restart it. Map collision is turned on at the same moment, so she can land on
        // what she rose through.
        if (getObjSeqLabel(kBodyPart) != jump1 && y < lastY) {
            movement().flags |= kMoveMap;
            playObjSeq(jump1, kBodyPart);
        }
        lastY = y;
    }
    co_return;
}

QorCo cGmkCharacter_Palvena::coAction_Bs12_App(QorCoArgsAction& args) {
    const cCommand_Palvena_Bs12Common* command = commandOf<cCommand_Palvena_Bs12Common>(args);
    const QorTWeakPointer<cWork> boss = command != nullptr ? command->boss : QorTWeakPointer<cWork>();
    // Without a living boss the entrance is dropped before she moves, and her hit bits stay as
    // they were.
    if (boss.get() == nullptr) {
        returnToStanding();
        co_return;
    }
    actionNumber = kActionAppear;
    QorVec3 camera;
    getCameraPosition(camera);
    // The landing point is measured from the camera, not from the boss or the map: a camera height
    // of 200 gives a landing height of 112.
    const QorVec3 landing(camera.x + helperValue("サテライトフォース：登場00_移動オフセット位置X"),
                          camera.y - kLandingBelowCamera, camera.z);
    QorVec3 from = getPosition();
    movement().directionFlags = 1;
    // This must come before the leap, since the way up may cross solid map. coLeap turns collision
    // on again once she descends.
    passThroughMap();
    co_await qorCall<&cGmkCharacter_Palvena::coLeap>(this, from, raisedMidpoint(from, landing, kAppearRise), landing,
                                                     helperValue("サテライトフォース：登場00_ジャンプ移動時間"));
    playObjSeq(hashName("stay0"), kBodyPart);
    movement().directionFlags = 0;
    movement().flags |= kMoveMap;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 10.0f);
    playObjSeq(hashName("weapon_stand0"), kBodyPart);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 8.0f);

    playObjSeq(hashName("weapon_stand1"), kBodyPart);
    {
        // The inner block ends the handle's life at once; otherwise it would stay in the
        // coroutine's frame through all the waits below.
        SePlayer handle;
        playSe(handle, kPlantCue, kPlantBank, 0.0f);
    }
    const float d = mirrorX();
    createObjSeq("PshWeapon.osb", static_cast<uint32_t>(renderPass), kCirclePart);
    playObjSeq(hashName("palvena_hearingplant_circle"), kCirclePart);
    if (QorMatrix* m = getObjSeqParams(kCirclePart)) m->setTranslation(QorVec3(kPlantAhead * d, kPlantAbove, 0.0f));
    const QorVec3 p = getPosition();
    // The circle is placed relative to her, but this effect takes a world position, so the same
    // offset is added to where she stands. At (100, 50) with d = -1 it appears at (84, 70).
    FinalEffects::cEff_AllySupportc_Palvena::create({0, 16, QorVec3(p.x + kPlantAhead * d, p.y + kPlantAbove, p.z)});
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 20.0f);
    removeObjSeq(kCirclePart);
    playObjSeq(hashName("stay0"), kBodyPart);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 10.0f);

    // The camera is read again because it may have moved during the waits since the landing. The
    // post keeps her present height and takes only its x from the camera.
    getCameraPosition(camera);
    from = getPosition();
    const QorVec3 post(camera.x + helperValue("サテライトフォース：協力_定位置X"), from.y, from.z);
    co_await qorCall<&cGmkCharacter_Palvena::coLeap>(this, from, raisedMidpoint(from, post, kPostRise), post,
                                                     helperValue("サテライトフォース：登場01_定位置Xジャンプ移動時間"));
    playObjSeq(hashName("stay0"), kBodyPart);
    movement().directionFlags = 1;
    // From here on she can be hit, and therefore cursed. Setting the bits earlier would let a
    // shell break into the entrance.
    hits().flags |= kHitsOn;
    returnToStanding();
    co_return;
}

QorCo cGmkCharacter_Palvena::coAction_Bs12_SatelliteForce_Attack(QorCoArgsAction& args) {
    // Registered before the first early return and before the boxes go on, so the platform is
    // closed however this action ends, including when the curse replaces it.
    auto cleanup = co_await qorCleanup([this] { setObjAdjActive(false); });
    const cCommand_Palvena_Bs12Common* command = commandOf<cCommand_Palvena_Bs12Common>(args);
    const QorTWeakPointer<cWork> boss = command != nullptr ? command->boss : QorTWeakPointer<cWork>();
    if (boss.get() == nullptr) {
        returnToStanding();
        co_return;
    }
    actionNumber = kActionAssist;
    const uint32_t jump1 = hashName("jump1");
    if (command->move) {
        side = !side;
        const float d = side ? -1.0f : 1.0f;
        QorVec3 camera;
        getCameraPosition(camera);
        // The distance is taken from where she really is, so an earlier drift is corrected. With
        // the camera at 200, an offset of 80 and her at 280, changing to the left post gives 200 -
        // 80 - 280 = -160.
        const float dx = camera.x + helperValue("サテライトフォース：協力_定位置X") * d - getPosition().x;
        const float frames = helperValue("サテライトフォース：協力_定位置ジャンプ移動時間");
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dx, frames);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kThereAndBackEndless, 0, kHopHeight, frames);
        movement().directionFlags = side ? 1u : 0u;
        playObjSeq(hashName("jump0"), kBodyPart);
        // Both moves get the same frame count, but the sideways track decides when the hop is
        // over.
        while (motion.hasTrack(QorObjMotion::kPositionX)) {
            if (getObjSeqLabel(kBodyPart) != jump1 && lastDisplacementY() < 0.0f) playObjSeq(jump1, kBodyPart);
            co_await qorNextFrame();
        }
        playObjSeq(hashName("stay0"), kBodyPart);
        // Flips the direction she had during the hop, so that she turns back towards the middle
        // from her new post.
        movement().directionFlags ^= 1u;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 20.0f);
    }
    // The offset is cleared before the boxes become solid, so that a lift left by an interrupted
    // leap cannot carry over.
    moveObjAdjTo(QorVec3());
    setObjAdjActive(true);
    createObjSeq("bs21_ef.osb", static_cast<uint32_t>(renderPass), kMarkerPart);
    playObjSeq(hashName("arrow"), kMarkerPart);
    if (QorMatrix* m = getObjSeqParams(kMarkerPart)) m->setTranslation(QorVec3(0.0f, getArrowMarkerHeight(), 0.0f));
    playObjSeq(hashName("Impact0"), kBodyPart);
    playSoundCueSet2B(*this);
    bool givenUp = false;
    for (;;) {
        // The players are tested first: if they are all on her in the very frame the force ends,
        // she still leaps.
        if (arePlayersStandingOn()) break;
        // A boss that is gone leaves her waiting for the players.
        if (cWork* orderedBy = boss.get(); orderedBy != nullptr && isSatelliteForceOver(*orderedBy)) {
            givenUp = true;
            break;
        }
        co_await qorNextFrame();
    }
    removeObjSeq(kMarkerPart);
    // The waiting boss goes on while the leap runs.
    actionNumber = kActionStay;
    if (givenUp) {
        setObjAdjActive(false);
        playObjSeq(hashName("stay0"), kBodyPart);
        returnToStanding();
        co_return;
    }
    // She cannot be damaged in the air, so no shell can curse her while she carries the players.
    // The bit returns only after she has landed.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    // The sheet gives the height in cells of 16 units, so 13 cells make a rise of 208.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kThereAndBackEndless, 0,
                     helperValue("サテライトフォース：協力_ジャンプの高さ（セル数）") * kCellSize,
                     helperValue("サテライトフォース：協力_ジャンプ時間"));
    moveObjAdjTo(QorVec3(0.0f, kPlatformLift, 0.0f));
    playObjSeq(hashName("Impact1"), kBodyPart);
    playSoundCueSet2C(*this);
    createImpactLanceEffect();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 10.0f);
    while (lastDisplacementY() > kFallingStep) co_await qorNextFrame();
    // Reached once she drops by 2 or more units in a frame: -1.5 keeps her waiting, -2 does not.
    // The boxes then lose the lift they had on the way up.
    moveObjAdjTo(QorVec3());
    playObjSeq(hashName("Impact2"), kBodyPart);
    while (isObjSeqPlaying(kBodyPart)) co_await qorNextFrame();
    playObjSeq(jump1, kBodyPart);
    while (!isOnGround()) co_await qorNextFrame();
    playObjSeq(hashName("demo_Bs011_down"), kBodyPart);
    hits().flags |= kHitDamage;
    returnToStanding();
    co_return;
}

QorCo cGmkCharacter_Palvena::coAction_CurseWait(QorTask::QorCoArgs&) {
    // This is the number she also shows while waiting as a launch pad; returnToStanding follows
    // only after the curse is lifted.
    actionNumber = kActionAssist;
    playObjSeq(hashName("damage"), kBodyPart);
    QorVec3 camera;
    getCameraPosition(camera);
    // The hop goes towards the camera's centre, which keeps her on screen. With the camera at 200
    // and her at 280 she moves -32; exactly at the centre she moves +32.
    const float dx = camera.x >= getPosition().x ? kCurseHop : -kCurseHop;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dx, kCurseHopFrames);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kThereAndBackEndless, 0, kCurseHopHeight, kCurseHopFrames);
    while (motion.hasTrack(QorObjMotion::kPositionX)) co_await qorNextFrame();
    playObjSeq(hashName("demo_Bs011_down_curse"), kBodyPart);
    createObjSeq("bs21_ef.osb", static_cast<uint32_t>(renderPass), kCursePart);
    playObjSeq(hashName("palvena_curseeff"), kCursePart);
    playSoundCueSet3C(*this);
    while (cursed) co_await qorNextFrame();
    // No method here clears the flag, so she lies there until it is cleared from outside.
    removeObjSeq(kCursePart);
    playObjSeq(hashName("demo_Bs011_standup"), kBodyPart);
    while (isObjSeqPlaying(kBodyPart)) co_await qorNextFrame();
    playObjSeq(hashName("stay0"), kBodyPart);
    hits().flags |= kHitsOn;
    // The old watcher ended when it switched to this action. Without a new one, the next curse
    // would turn her hits off and nothing would lay her down or restore them. The flag is already
    // false here, so the new watcher does not fire at once.
    startCo<&cGmkCharacter_Palvena::coCheck>(this, kGroupCheck);
    returnToStanding();
    co_return;
}

}  // namespace GmkAlly

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Palvena, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Palvena")
QOR_DEFINE_DTI(GmkAlly::cCommand_Palvena_Bs12Common, GmkAlly::cCommand_Base, "cCommand_Palvena_Bs12Common")
