/*
 * Reads the state of the rabbit head an assist command targets, and works out the arc's control
 * point.
 */
#include "game/gimmick/ally/AllyAssist.h"

#include "game/boss/bs11/cEmBs11.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"

namespace GmkAlly {

namespace {

constexpr int32_t kStateHeldBack = 9;
constexpr int32_t kStateLastCharge = 10;

}  // namespace

// The cast gives null both for a lost target and for one of another class.
cEmBs11* assistHead(const cCommand_Bs12_Helper& command) { return dynamic_cast<cEmBs11*>(command.target.get()); }

bool isHeadHeldBack(const cCommand_Bs12_Helper& command) {
    const cEmBs11* head = assistHead(command);
    return head == nullptr || head->isState(kStateHeldBack) || head->isState(kStateLastCharge);
}

bool isHeadCharging(const cCommand_Bs12_Helper& command) {
    const cEmBs11* head = assistHead(command);
    return head == nullptr || head->isState(kStateLastCharge);
}

QorVec3 raisedMidpoint(const QorVec3& from, const QorVec3& to, float rise) {
    // Heights 0 and 40 with rise 96 give 20 + 96 = 116.
    return QorVec3((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f + rise, (from.z + to.z) * 0.5f);
}

}  // namespace GmkAlly
