/*
 * Flies a single ally to its post and keeps it shooting in pairs while it watches the state of the
 * boss head. The helper action owns the timing: it starts an attack coroutine through fire(),
 * keeps the handle and starts another when that one has ended. Each attack calls shoot() twice,
 * which builds a shot from separate effects. Attack, gun removal and shaking run in coroutine
 * groups beside the action, so the attack can be stopped without touching the others.
 */
#include "game/gimmick/ally/cGmkCharacter_Orvick.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Orvick, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Orvick")

namespace GmkAlly {

namespace {

constexpr SolidBoxRecord kOrvickOwnBox = {{0.0f, 22.0f, 16.0f, 16.0f}, 0x10000};
constexpr float kCrouchFrames = 6.0f;
constexpr float kGunAbove = 16.0f;
const char* const kWeaponFile = "PshWeapon.osb";

}  // namespace

cGmkCharacter_Orvick* cGmkCharacter_Orvick::create(const cCreateParam* param) {
    return install(new cGmkCharacter_Orvick(*param));
}

cGmkCharacter_Orvick::cGmkCharacter_Orvick(const cCreateParam& param) : cGmkCharacter_Base(param) {
    addObjAdjust(kOrvickOwnBox.box, kOrvickOwnBox.flags, 1);
    setObjAdjustActive(false, 1);
}

cGmkCharacter_Orvick::~cGmkCharacter_Orvick() = default;

uint32_t cGmkCharacter_Orvick::getCharacterId() { return kCharacterId; }

// A target of 0 or less means there is none. From x 100 facing right, a target at 160 gives 60,
// while one at 40 lies behind and gives the full length, as does one at exactly 100.
float cGmkCharacter_Orvick::lineLength(float fromX, float targetX) const {
    if (targetX <= 0.0f) return kLineLength;
    const float diff = targetX - fromX;
    const bool left = (movement().directionFlags & 1u) != 0;
    if (diff > 0.0f && !left) return diff;
    if (diff < 0.0f && left) return -diff;
    return kLineLength;
}

// The aim is taken once for each pair, so both shots go to the same x even if the head moves
// between them. With no head found it stays 0, which lineLength() and shoot() read as no target.
QorTSharedPointer<cGmkCharacter_Orvick::QorCoArgscoAttackAction> cGmkCharacter_Orvick::fire(
    const cCommand_Bs12_Helper& command) {
    float targetX = 0.0f;
    if (const cEmBs11* head = assistHead(command)) {
        QorVec3 lead;
        // mirrorX() turns the gap towards the shooter: for a lead part at 200, a factor of 1 aims
        // at 184 and a factor of -1 at 216.
        targetX = head->getLeadPartPos(lead).x - kAimShort * mirrorX();
    }
    return startCo<&cGmkCharacter_Orvick::coAttackAction>(this, kGroupAttack, targetX);
}

QorCo cGmkCharacter_Orvick::coAction_Bs12_Helper(QorCoArgsAction& args) {
    actionNumber = kActionBs12Helper;
    const cCommand_Bs12_Helper* command = commandOf<cCommand_Bs12_Helper>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    QorTSharedPointer<QorCoArgscoAttackAction> held;
    createObjSeq(kWeaponFile, static_cast<uint32_t>(renderPass - 1), kGunPart);
    playObjSeq(hashName("Orvick_W4_creep"), kGunPart);
    // The gun is a part of its own, raised 16 from the body's origin; the lookup can give null,
    // and the offset is then skipped.
    if (QorMatrix* m = getObjSeqParams(kGunPart)) m->setTranslation(QorVec3(0.0f, kGunAbove, 0.0f));
    const QorVec3 from = getPosition();
    co_await qorCall<&cGmkCharacter_Base::coUpdate_BezierMove>(
        this, from, raisedMidpoint(from, command->position, kApproachRise), command->position, command->frames);
    playObjSeq(hashName("creep0"), kBodyPart);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kCrouchFrames);
    while (!isHeadHeldBack(*command)) {
        // A new pair waits for the last one to finish, since two at once would compete for the
        // body's sequence.
        if (held.get() == nullptr || held->isEnd != 0) held = fire(*command);
        co_await qorNextFrame();
    }
    // The running pair goes on; the next one starts beside it.
    held = nullptr;
    // These have groups other than the attack's, so stopping the attack later does not cut off the
    // gun's closing sequence or its removal.
    startCo<&cGmkCharacter_Orvick::coEffectW4CreepEnd>(this, kGroupGunAway);
    startCo<&cGmkCharacter_Base::coUpdate_ObjSeqShaking>(this, kGroupAction);
    shakeAmplitude = kResistAmplitude;
    while (!isHeadCharging(*command)) {
        if (held.get() == nullptr || held->isEnd != 0) held = fire(*command);
        co_await qorNextFrame();
    }
    // Ends whatever pairs are still running, including one let go of earlier. Otherwise the second
    // shot could put its pose over the damage sequence.
    stopCoroutines(kGroupAttack);
    playObjSeq(hashName("damage"), kBodyPart);
    returnToStanding();
    co_return;
}

// Each effect is checked by itself, so failing to create one does not lose the others. All of them
// copy the ally's facing flags, to be mirrored along with it.
void cGmkCharacter_Orvick::shoot(const QorVec3& at, float targetX) {
    if (FinalEffects::cEff_Utility* muzzle =
            FinalEffects::createUtilityEffectAt(at, kWeaponFile, hashName("Orvick_shotfire"))) {
        muzzle->movement().directionFlags = movement().directionFlags;
    }
    if (FinalEffects::cEff_Utility* line =
            FinalEffects::createUtilityEffectAt(at, kWeaponFile, hashName("Orvick_shotline"))) {
        line->movement().directionFlags = movement().directionFlags;
        // The scale is the wanted length over the picture's 32: a distance of 64 gives 2, and the
        // full 512 gives 16.
        line->motion.setComponent(QorObjMotion::kScaleX, lineLength(at.x, targetX) / kLinePictureLength);
    }
    if (targetX > 0.0f) {
        if (FinalEffects::cEff_Utility* spark = FinalEffects::createUtilityEffectAt(
                QorVec3(targetX, at.y, at.z), kWeaponFile, hashName("Orvick_shot_hit"))) {
            spark->movement().directionFlags = movement().directionFlags;
        }
    }
}

// The facing is read once for the pair, but the position again before the second shot, in case the
// ally has moved. At x 100 with d = 1 the shots start at 123 and 126; with d = -1, at 77 and 74.
QorCo cGmkCharacter_Orvick::coAttackAction(QorCoArgscoAttackAction& args) {
    const float d = mirrorX();
    playObjSeq(hashName("weapon4_stand0"), kBodyPart);
    QorVec3 p = getPosition();
    shoot(QorVec3(p.x + 23.0f * d, p.y + 22.0f, p.z), args.targetX);
    while (isObjSeqPlaying(kBodyPart)) co_await qorNextFrame();
    playObjSeq(hashName("weapon4_stand1"), kBodyPart);
    p = getPosition();
    shoot(QorVec3(p.x + 26.0f * d, p.y + 26.0f, p.z), args.targetX);
    while (isObjSeqPlaying(kBodyPart)) co_await qorNextFrame();
    co_return;
}

QorCo cGmkCharacter_Orvick::coEffectW4CreepEnd(QorTask::QorCoArgs&) {
    playObjSeq(hashName("Orvick_W4_creepend"), kGunPart);
    while (isObjSeqPlaying(kGunPart)) co_await qorNextFrame();
    // The part is removed only after its closing sequence has played out, or the gun would vanish
    // at once.
    removeObjSeq(kGunPart);
    co_return;
}

}  // namespace GmkAlly
