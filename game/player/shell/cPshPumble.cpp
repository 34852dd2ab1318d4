/*
 * Runs a shock wave that lasts as long as one animation: the constructor starts the action for
 * kStompKind alone, and the action requests the end once part 0 stops playing.
 */
#include "game/player/shell/cPshPumble.h"

#include "engine/core/QorHashName.h"

namespace PshStd {

namespace {

constexpr float kPumbleMargin = 32.0f;

}  // namespace

cPshPumble::cPshPumble(const ShellSetup& setup) : cPshBase(setup, kPumbleMargin, kPumbleMargin) {
    hitRule = 1;
    if (getShellKind() == kStompKind) startAction<&cPshPumble::coActionStomp>(this);
}

QorCo cPshPumble::coActionStomp(QorTask::QorCoArgs&) {
    playObjSeq(hashName("Pumble_stompeff"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace PshStd
