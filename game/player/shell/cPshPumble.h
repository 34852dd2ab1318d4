#pragma once
// The mech dog's shell: the shock wave of his stomp (kind 41), left where he landed; its boxes
// are those of its one animation, and it is gone when that has played. It may hit the gimmicks
// that only some player shells reach.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/player/shell/cPshBase.h"

namespace PshStd {

class cPshPumble : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshPumble>;

    static constexpr uint32_t kStompKind = 41;

    explicit cPshPumble(const ShellSetup& setup);

private:
    QorCo coActionStomp(QorTask::QorCoArgs& args);
};

}  // namespace PshStd
