/*
 * Carries out the helper command for a single ally kept through install(). The curved approach
 * runs as a separate coroutine while the action counts down to the landing pose, and the two are
 * joined again before the base's bracing begins. After that the damage sequence plays and the ally
 * returns to standing.
 */
#include "game/gimmick/ally/cGmkCharacter_Luvira.h"

#include "engine/core/QorHashName.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Luvira, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Luvira")

namespace GmkAlly {

namespace {

constexpr SolidBoxRecord kLuviraOwnBox = {{0.0f, 10.0f, 16.0f, 16.0f}, 0x10000};

}  // namespace

cGmkCharacter_Luvira* cGmkCharacter_Luvira::create(const cCreateParam* param) {
    return install(new cGmkCharacter_Luvira(*param));
}

cGmkCharacter_Luvira::cGmkCharacter_Luvira(const cCreateParam& param) : cGmkCharacter_Base(param) {
    addObjAdjust(kLuviraOwnBox.box, kLuviraOwnBox.flags, 1);
    setObjAdjustActive(false, 1);
}

cGmkCharacter_Luvira::~cGmkCharacter_Luvira() = default;

uint32_t cGmkCharacter_Luvira::getCharacterId() { return kCharacterId; }

QorCo cGmkCharacter_Luvira::coAction_Bs12_Helper(QorCoArgsAction& args) {
    actionNumber = kActionBs12Helper;
    const cCommand_Bs12_Helper* command = commandOf<cCommand_Bs12_Helper>(args);
    // Without a helper command there is no destination, so the action ends before anything moves.
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    const QorVec3 from = getPosition();
    // Started rather than awaited, so the pose can begin during the flight. An approach of 60
    // frames gives a wait of 48 and leaves the last 12 for the pose.
    auto approach = startCo<&cGmkCharacter_Base::coUpdate_BezierMove>(
        this, kGroupAction, from, raisedMidpoint(from, command->position, kApproachRise), command->position,
        command->frames);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), command->frames - kPoseLead);
    playObjSeq(hashName("weapon4_stand1"), kBodyPart);
    while (approach->isEnd == 0) co_await qorNextFrame();
    // The loop above holds this back until the approach has ended; otherwise the curve would still
    // be moving the ally while it braces.
    co_await qorCall<&cGmkCharacter_Base::coBraceAgainstHead>(this, args.command);
    playObjSeq(hashName("damage"), kBodyPart);
    returnToStanding();
    co_return;
}

}  // namespace GmkAlly
