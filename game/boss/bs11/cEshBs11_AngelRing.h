#pragma once
// The angel ring that hangs on the final boss for the whole battle: it idles, shows its attack
// while the shell manager holds its attack byte, and plays its return before it idles again.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/boss/bs11/cEsh_Base.h"

class cEshBs11_AngelRing : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_AngelRing>;

    explicit cEshBs11_AngelRing(const cCreateParam& param);

    // A new ring hanging from the record's master, so that it moves with the boss; null without
    // a master work.
    static cEshBs11_AngelRing* create(const cCreateParam& param);

    uint8_t attack = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActAttack(QorTask::QorCoArgs& args);
};
