#pragma once
// Boss 09's footing-breaking lance: it sinks into view carrying two lanterns, chases the leading
// player above the row of footings a fixed number of turns, settles over that player's stretch
// of the row and falls into it; landed, it carries the players until the boss sends it away.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs09/cBs09RoomLinks.h"
#include "game/framework/work/cGmkWork.h"

namespace BS09 {
class cBs09;
}

namespace GmkBs09 {

class cGmkBs09Lance : public cGmkWork, public BS09::Bs09LanceState {
public:
    using SPtr = QorTSharedPointer<cGmkBs09Lance>;
    static constexpr int32_t kLayer = 4;
    static constexpr uint32_t kGroupWatch = 96;

    cGmkBs09Lance(const QorVec3& position, cHitWork* boss);

    // The zone of the row under x (0-5 left of home, 6-11 from home on), its footings and its centre.
    static uint32_t zoneOf(float x, float home);
    static uint16_t zoneMask(uint32_t zone);
    static float zoneCentre(uint32_t zone, float home);

    // The footing under the lance: 0 over the centre's zones, else the zone's one footing.
    uint8_t getFootingIndexBelow() const;
    // Sends an unlanded lance away; a landed one stays a platform.
    void startActOut();

    float homeX = 0.0f;
    QorTWeakPointer<cHitWork> boss;

    class QorCoArgscoActAiming : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActAiming(int32_t c) : turns(c) {}
        int32_t turns;
    };
    QorCo coCheckMaster(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coActAiming(QorCoArgscoActAiming& args);
    QorCo coActFall(QorTask::QorCoArgs& args);
    QorCo coActOut(QorTask::QorCoArgs& args);

private:
    float targetX() const;
};

// Made at the position, linked to the boss, on scene layer 4; null without that layer.
cGmkBs09Lance* createBs09Lance(const QorVec3& position, cHitWork* boss);

}  // namespace GmkBs09
