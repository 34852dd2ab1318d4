#pragma once
// The stationary launchers that wake once they have been on screen: from then on they look, each
// frame, for a player in their search rectangle (a hit counts as a sighting too) and on a
// sighting hand over to their attack. A freeze stops their animation where it stands and the
// thaw plays it on from there. The swaying-faller and hammer-head generators stand on it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmSightWork : public cEmStdWork {
public:
    cEmSightWork(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onDamage(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onStartAction() override;

    // Set once it has been on screen.
    uint8_t activated = 0;
    // Set by a sighting or a hit; the attack clears it when it is over.
    uint8_t sighted = 0;
    // {left, bottom, right, top} around the position, where a player is seen.
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t frozenLabel = 0;
    float frozenTime = 0.0f;
    uint32_t targetPlayer = 0;

protected:
    void startFirstAction() override {}
    // What a sighting starts: the enemy's attack, or nothing, so that the next frame looks again.
    virtual void onSighted() = 0;
    // The strongest player in the search rectangle; false with none there.
    bool findStrongestPlayerInSight(uint32_t& player) const;

    // Plays the stand and waits to have been on screen, then watches.
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coActiveLoop(QorTask::QorCoArgs& args);
    // One look a frame, for as long as no attack has taken over.
    QorCo coWaitLoop(QorTask::QorCoArgs& args);
    QorCo coSightOnce(QorTask::QorCoArgs& args);
};
