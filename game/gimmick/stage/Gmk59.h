#pragma once
// The tsunami: while a player is inside its area the controller waits, announces the wave (the
// camera trembles, the pads rumble, a warning repeats while a column is on screen) and raises
// the wave column by column from the area's left edge; after a pause the cycle repeats. Leaving
// the area by 32 units ends the columns and the cycle.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk59 {

constexpr const char* kSheetTitle = "[Gmk]59 津波";
constexpr uint32_t kSubKind = 49;
constexpr float kColumnStep = 24.0f;
constexpr uint32_t kWarningCue = 0xf6f64f27;
constexpr uint32_t kWaveCue = 0xe1aef219;
constexpr uint32_t kWaveSecondCue = 0xf93e0baa;

// One wave column: idle until started, then visible and damaging while its two animations play.
class cTsunami : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cTsunami>;

    cTsunami(const QorVec3& position, uint32_t label);
    ~cTsunami() override;

    void startTsunami();

private:
    QorCo coActionTsunami(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
};

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    void createTsunamis();
    void clearTsunamis();
    bool isPlayerInArea() const;
    bool isPlayerNearArea() const;
    bool isNoTsunamiOnScreen() const;

    uint8_t running = 0;
    QorVec3 areaLeftBottom;
    QorVec3 areaRightTop;
    std::vector<QorTWeakPointer<cTsunami>> columns;
    uint8_t signPending = 0;
    float waitTime = 0.0f;

private:
    QorCo coAreaCheck(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionTsunami(QorTask::QorCoArgs& args);
    QorCo coSoundTsunamiSign(QorTask::QorCoArgs& args);
    bool isPlayerWithin(float margin) const;
    void switchTo(bool wave);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk59ParamSheet();

}  // namespace Gmk59
