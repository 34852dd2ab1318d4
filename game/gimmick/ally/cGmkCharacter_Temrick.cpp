/*
 * Arcs an ally to a commanded point, where it shakes behind a spell until the head is held back,
 * then shakes differently until the head charges and throws it off. The spell's sprites run in a
 * separate coroutine, and a single flag links the two: the action raises it to show the spell and
 * lowers it to let the spell play its ending.
 */
#include "game/gimmick/ally/cGmkCharacter_Temrick.h"

#include "engine/core/QorHashName.h"
#include "game/gimmick/ally/AllyAssist.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"

namespace GmkAlly {

namespace {

constexpr SolidBoxRecord kOwnBox = {{0.0f, 22.0f, 16.0f, 16.0f}, 0x10000};

}  // namespace

cGmkCharacter_Temrick* cGmkCharacter_Temrick::create(const cCreateParam* param) {
    auto* made = install(new cGmkCharacter_Temrick(*param));
    // The result of install can be null, so it is tested before use.
    if (made != nullptr) made->w1 = false;
    return made;
}

cGmkCharacter_Temrick::cGmkCharacter_Temrick(const cCreateParam& param) : cGmkCharacter_Base(param) {
    addObjAdjust(kOwnBox.box, kOwnBox.flags, 1);
    setObjAdjustActive(false, 1);
}

cGmkCharacter_Temrick::~cGmkCharacter_Temrick() = default;

uint32_t cGmkCharacter_Temrick::getCharacterId() { return kCharacterId; }

QorCo cGmkCharacter_Temrick::coAction_Bs12_Helper(QorCoArgsAction& args) {
    actionNumber = kActionBs12Helper;
    const cCommand_Bs12_Helper* command = commandOf<cCommand_Bs12_Helper>(args);
    if (command == nullptr) {
        returnToStanding();
        co_return;
    }
    const QorVec3 from = getPosition();
    co_await qorCall<&cGmkCharacter_Base::coUpdate_BezierMove>(
        this, from, raisedMidpoint(from, command->position, kApproachRise), command->position, command->frames);
    playObjSeq(hashName("demo_Bs10_stop"), kBodyPart);
    // Has to be set before the spell starts, or its waiting loop would fall straight through to
    // the end pictures.
    w1 = true;
    startCo<&cGmkCharacter_Temrick::coUpdate_W1>(this, kGroupSpell);
    startCo<&cGmkCharacter_Base::coUpdate_ObjSeqShaking>(this, kGroupAction);
    while (!isHeadHeldBack(*command)) co_await qorNextFrame();
    // Lowering the flag does not cut the spell off: its coroutine plays the closing pictures while
    // this action goes on.
    w1 = false;
    // The shake started above is still running and takes on the new strength.
    shakeAmplitude = kResistAmplitude;
    while (!isHeadCharging(*command)) co_await qorNextFrame();
    playObjSeq(hashName("damage"), kBodyPart);
    returnToStanding();
    co_return;
}

QorCo cGmkCharacter_Temrick::coUpdate_W1(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { w1 = false; });
    createObjSeq("PshWeapon.osb", static_cast<uint32_t>(renderPass), kCirclePart);
    createObjSeq("PshWeapon.osb", static_cast<uint32_t>(renderPass), kShellPart);
    playObjSeq(hashName("temrick_w1_circle"), kCirclePart);
    playObjSeq(hashName("temrick_w1_shell"), kShellPart);
    while (w1) co_await qorNextFrame();
    playObjSeq(hashName("temrick_w1_circleend"), kCirclePart);
    playObjSeq(hashName("temrick_w1_shellend"), kShellPart);
    while (isObjSeqPlaying(kCirclePart)) co_await qorNextFrame();
    // Only the circle's ending is waited for. Both parts go together, so a shell ending that lasts
    // longer is cut short.
    removeObjSeq(kCirclePart);
    removeObjSeq(kShellPart);
    co_return;
}

}  // namespace GmkAlly

QOR_DEFINE_ABSTRACT_DTI(GmkAlly::cGmkCharacter_Temrick, GmkAlly::cGmkCharacter_Base, "cGmkCharacter_Temrick")
