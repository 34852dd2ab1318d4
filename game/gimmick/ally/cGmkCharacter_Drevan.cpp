/*
 * Carries out the helper command for a single ally kept through install(). The action glides
 * sideways to the commanded x, waits out the same number of frames, hands over to the base's
 * bracing coroutine, then drops the body and returns to standing. Each step is awaited, so the
 * steps run strictly one after another.
 */
#include "game/gimmick/ally/cGmkCharacter_Drevan.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Drevan, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Drevan")

namespace GmkAlly {

namespace {

constexpr SolidBoxRecord kOwnBox = {{0.0f, -2.0f, 32.0f, 16.0f}, 0x10000};

}  // namespace

cGmkCharacter_Drevan* cGmkCharacter_Drevan::create(const cCreateParam* param) {
    return install(new cGmkCharacter_Drevan(*param));
}

cGmkCharacter_Drevan::cGmkCharacter_Drevan(const cCreateParam& param) : cGmkCharacter_Base(param) {
    // The box goes into slot 1 switched off; the constructor leaves it without effect until
    // something activates that slot.
    addObjAdjust(kOwnBox.box, kOwnBox.flags, 1);
    setObjAdjustActive(false, 1);
}

cGmkCharacter_Drevan::~cGmkCharacter_Drevan() = default;

uint32_t cGmkCharacter_Drevan::getCharacterId() { return kCharacterId; }

float cGmkCharacter_Drevan::getArrowMarkerHeight() { return kMarkerHeight; }

QorCo cGmkCharacter_Drevan::coAction_Bs12_Helper(QorCoArgsAction& args) {
    actionNumber = kActionBs12Helper;
    const cCommand_Bs12_Helper* command = commandOf<cCommand_Bs12_Helper>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    // Straight in x; the height stays the one it was made at.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, command->position.x - getPosition().x,
                     command->frames);
    // startMove() does not wait for the move, so the same frame count is waited here; without it
    // the bracing would begin in mid-flight.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), command->frames);
    co_await qorCall<&cGmkCharacter_Base::coBraceAgainstHead>(this, args.command);
    QorVec3 p = getPosition();
    // The drop is a single jump in height, not a move: at y 100 the body is at 84 next.
    p.y -= kThrownDrop;
    setPosition(p);
    playObjSeq(hashName("damage"), kBodyPart);
    returnToStanding();
    co_return;
}

}  // namespace GmkAlly
