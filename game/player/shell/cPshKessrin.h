#pragma once
// Kessrin's talisman: thrown 45 degrees downward, it burns where it lands for 90 frames and
// strikes again each 15-frame cycle. The strong one (kinds 1 and 3) opens with a blast record
// for 10 frames and weakens after a number of cycles; kinds 2 and 3 are the second form's.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/player/shell/cPshBase.h"

namespace PshStd {

class cPshKessrin : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshKessrin>;

    // Records from the talisman's first one: normal, first blast, weakened.
    static constexpr uint32_t kRecordNormal = 0;
    static constexpr uint32_t kRecordBlast = 1;
    static constexpr uint32_t kRecordWeak = 2;
    static constexpr float kBurnFrames = 90.0f;

    explicit cPshKessrin(const ShellSetup& setup);
    ~cPshKessrin() override;

    bool isStrong() const { return (getShellKind() & 1u) != 0; }
    // 0 normal, 1 first blast, 2 weakened.
    uint32_t powerStage = 0;
    uint32_t attackCycles = 1;

private:
    QorCo coActionW2(QorTask::QorCoArgs& args);
    // The records from the talisman's first one on, shifted to the stage's.
    void useRecord(uint32_t offset);
};

}  // namespace PshStd
