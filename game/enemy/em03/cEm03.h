#pragma once
// The pouncing mouse, Em03 and the faster, stronger Em03b: hidden until a player is within a
// band of horizontal distance, it pops out, stands until a player comes near, faces that player
// and from then on dashes a fixed length and pauses a fixed time in turn, turning back at walls
// and ledges. Any hit kills it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em03 {

class cEm03 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm03>;

    static constexpr uint32_t kVariantPlain = 0;
    static constexpr uint32_t kVariantRed = 1;

    cEm03(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variantIndex);

    void onFreezeEnd() override;
    // Sprite part 0 shows the stand or the dash, or nothing plays there.
    bool isAppearAnimationDone() const;

    // Cleared once a player has been spotted (from the start with p0 1): only the first stand
    // waits for a player.
    bool waitForPlayer = true;
    // {left, bottom, right, top} around the feet, where a standing mouse spots a player.
    float stayRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float waitTime = 0.0f;
    float dashDistance = 0.0f;
    float dashSpeed = 0.0f;
    float appearRangeMin = 0.0f;
    float appearRangeMax = 0.0f;
    float stayRangeX = 0.0f;
    uint32_t variant = 0;

protected:
    void startFirstAction() override;

private:
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coWalk(QorTask::QorCoArgs& args);
    // A qualifying player lies within the horizontal distance band.
    bool isPlayerInAppearBand();
};

}  // namespace Em03

cEmWork* createEm03(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                    uint32_t drawLayer);
cEmWork* createEm03b(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
void registerEm03ParamSheet();
void registerEm03bParamSheet();
