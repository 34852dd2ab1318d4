#pragma once
// The rail lift line: an invisible creator owns a rail of points laid out with set labels and
// sends a lift along it at a fixed interval; the lifts ride cell by cell at a fixed speed, leave
// at the last point and break off where they run into the ground. Every line of a scene takes
// its timing from one shared timer, so a line that comes into range shows its lifts where they
// would be had it been running all along.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk07Creator {

constexpr uint32_t kSubKind = 11;
constexpr const char* kSheetTitle = "[Gmk]07_生成 汎用リフト（レール型）";
constexpr const char* kSyncTimer = "Gmk07Creator";

// The set label of point n of rail d: "Gmk07_" d "_" n, each in lower-case hexadecimal of at
// least two digits.
std::string railLabel(uint32_t rail, uint32_t point);
// The length of a rail of horizontal and vertical segments.
float railLength(const std::vector<QorVec3>& points);

class cGmk07Creator : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk07Creator>;

    cGmk07Creator(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk07Creator() override;

    // One lift that left the first point `start` frames ago.
    void spawnLift(float start);
    float interval() const { return interval_; }

    std::vector<QorVec3> rail;
    float totalTime = 0.0f;  // frames a lift needs for the whole rail
    float spawnTimer = 0.0f;
    uint8_t active = 0;
    float framesPerCell = 36.0f;

private:
    QorCo syncCycleTime(QorTask::QorCoArgs& args);
    QorCo move(QorTask::QorCoArgs& args);

    float sheetInterval_ = 220.0f;
    float interval_ = 220.0f;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk07ParamSheet();

}  // namespace Gmk07Creator

namespace Gmk07 {

class cGmk07 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk07>;

    cGmk07(const QorTWeakPointer<Gmk07Creator::cGmk07Creator>& creator, uint32_t groupLabel, const QorVec3& position,
           float start);
    ~cGmk07() override;

    // Puts the lift where a lift that left point 0 `time` frames ago is; at or past the rail's
    // end, on the last point with the last point as its target, and then answers true.
    bool placeOnRail();

    uint32_t target = 0;
    QorTWeakPointer<Gmk07Creator::cGmk07Creator> creator;
    QorVec3 direction;
    float time = 0.0f;

private:
    QorCo actionIn(QorTask::QorCoArgs& args);
    QorCo actionMove(QorTask::QorCoArgs& args);
    QorCo actPostProc(QorTask::QorCoArgs& args);
    QorCo actionOut(QorTask::QorCoArgs& args);
    QorCo actBound(QorTask::QorCoArgs& args);
    void setRailSpeed();
    // Whether the creator is gone or ending.
    bool creatorGone() const;
    // The frames the label plays on part 0.
    float play(const char* label);
};

}  // namespace Gmk07
