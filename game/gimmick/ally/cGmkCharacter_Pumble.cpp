/*
 * Plays an ally that slides sideways to a commanded point, braces there and is knocked back, and
 * that can change its look between a normal, an invincible and a hovering form. One flag selects
 * the body's sprite file, so each form change sets it before the sprite is rebuilt. The hover adds
 * a second sprite part and a sound loop in its own coroutine group, which runs independently of
 * the helper action.
 */
#include "game/gimmick/ally/cGmkCharacter_Pumble.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/AllySoundCues.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"
#include "game/player/PlayerSheetGetters.h"

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Pumble, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Pumble")

namespace GmkAlly {

namespace {

const char* const kInvincibleFile = "PlPumbleInv.osb";

}  // namespace

cGmkCharacter_Pumble* cGmkCharacter_Pumble::create(const cCreateParam* param, bool invincible) {
    return install(new cGmkCharacter_Pumble(*param, invincible));
}

cGmkCharacter_Pumble::cGmkCharacter_Pumble(const cCreateParam& param, bool invincible)
    : cGmkCharacter_Base(param), invincibleForm(invincible) {
    // Slot 0 holds the same record that getStandBox returns; change both together, or the solid
    // box and the reported one will differ.
    addObjAdjust(kSolidBoxC.box, kSolidBoxC.flags, 0);
    addObjAdjust(kSolidBoxB.box, kSolidBoxB.flags, 1);
    setObjAdjustActive(false, 0);
    setObjAdjustActive(false, 1);
}

cGmkCharacter_Pumble::~cGmkCharacter_Pumble() = default;

uint32_t cGmkCharacter_Pumble::getCharacterId() { return kCharacterId; }

const SolidBoxRecord& cGmkCharacter_Pumble::getStandBox() { return kSolidBoxC; }

const char* cGmkCharacter_Pumble::bodyFile() {
    // The lookup can yield null, so callers test the result before they create a sprite from it.
    return invincibleForm ? kInvincibleFile : getCharacterOsbName(kCharacterId);
}

QorCo cGmkCharacter_Pumble::coCreateObjSeq(QorTask::QorCoArgs&) {
    if (const char* file = bodyFile()) createObjSeq(file, static_cast<uint32_t>(renderPass), kBodyPart);
    // Here "hover" is a request rather than a body label: it needs the second part and the sound
    // loop, so it goes through startHover.
    if (startAnimation == hashName("hover")) {
        startHover();
    } else {
        playObjSeq(startAnimation, kBodyPart);
    }
    co_return;
}

void cGmkCharacter_Pumble::setInvincibleForm() {
    invincibleForm = true;
    createObjSeq(kInvincibleFile, static_cast<uint32_t>(renderPass), kBodyPart);
    playObjSeq(hashName("muteki"), kBodyPart);
    playSoundCueSet3D(*this);
}

void cGmkCharacter_Pumble::setNormalForm() {
    // Must precede bodyFile, which would otherwise still return the invincible file.
    invincibleForm = false;
    if (const char* file = bodyFile()) createObjSeq(file, static_cast<uint32_t>(renderPass), kBodyPart);
    playObjSeq(hashName("stay0"), kBodyPart);
}

void cGmkCharacter_Pumble::startHover() {
    playObjSeq(hashName("demo_epfinal_sclamble"), kBodyPart);
    // The hover part takes the character's ordinary file even in the invincible form, so bodyFile
    // is not used here.
    if (const char* file = getCharacterOsbName(kCharacterId)) {
        createObjSeq(file, static_cast<uint32_t>(renderPass), kHoverPart);
    }
    playObjSeq(hashName("demo_hovereff"), kHoverPart);
    // A repeated call first ends the running loop; otherwise two loops would sound their cues on
    // top of each other.
    stopCoroutines(kGroupHoverSound);
    startCo<&cGmkCharacter_Pumble::coPlaySound_GMK_PUMBLE_HOVER>(this, kGroupHoverSound);
}

QorCo cGmkCharacter_Pumble::coPlaySound_GMK_PUMBLE_HOVER(QorTask::QorCoArgs&) {
    // Repeats every 8 frames with no exit of its own; it runs until its group is stopped.
    for (;;) {
        playSoundCueSet1E(*this);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kHoverCueFrames);
    }
}

QorCo cGmkCharacter_Pumble::coAction_Bs12_Helper(QorCoArgsAction& args) {
    actionNumber = kActionBs12Helper;
    const cCommand_Bs12_Helper* command = commandOf<cCommand_Bs12_Helper>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    // Only x is moved, so the height in the command is ignored. Going from 300 to 120 gives a
    // distance of -180.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, command->position.x - getPosition().x,
                     command->frames);
    // The travel time is split so that the bracing pose starts 4 frames before arrival: 60 frames
    // become 56 and 4. The command's time should therefore not be shorter than the lead.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), command->frames - kPoseLead);
    playObjSeq(hashName("attack_stand1"), kBodyPart);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPoseLead);
    co_await qorCall<&cGmkCharacter_Base::coBraceAgainstHead>(this, args.command);
    playObjSeq(hashName("damage"), kBodyPart);
    returnToStanding();
    co_return;
}

}  // namespace GmkAlly
