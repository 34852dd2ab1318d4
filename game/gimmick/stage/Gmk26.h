#pragma once
// The legion: once a player enters its trigger rectangle, a column of runners pours out of the
// first point of its path and runs along the path's named points, the first of them tearing a
// hole through every map layer it passes. The driver has no picture: it follows the camera and
// ends when the camera leaves its live rectangle. A controller placement makes one standard
// driver at a time.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk26 {

constexpr uint32_t kSubKind = 28;
constexpr uint32_t kControllerForm = 2;
constexpr float kRunSpeed = 8.0f;
constexpr float kMemberInterval = 5.0f;
constexpr int32_t kColumnMembers = 24;

// The point of the stage's set named prefix + number; the zero vector when it is missing.
QorVec3 findGmk26Point(const char* prefix, uint32_t number);
// Clears the cell on map layers 0, 1 and 2; a cleared cell shakes the camera and the pads.
void breakCellsAt(int32_t column, int32_t row);

class cGmk26 : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk26>;

    cGmk26(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk26() override;

    // {left, top, right, bottom}: left-top has the smaller x and the larger y.
    float trigger[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float live[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<QorVec3> path;
    float rumbleBudget = 120.0f;
    QorVec3 home;
    int32_t emitted = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coStayState(QorTask::QorCoArgs& args);
    QorCo coAppearState(QorTask::QorCoArgs& args);
    QorCo coPostProc(QorTask::QorCoArgs& args);
};

class cLegion : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cLegion>;

    cLegion(cGmk26* driver, const QorVec3& start, int32_t memberIndex, uint32_t label);
    ~cLegion() override;

    // Heads for the next point of the path, or ends after the last.
    void stateMoveBegin();

    cGmk26::SPtr driver;
    int32_t memberIndex = 0;
    uint32_t nextPoint = 1;
    QorVec3 target;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo stateMoveTrack(QorTask::QorCoArgs& args);
    QorCo coPostProc(QorTask::QorCoArgs& args);
};

class cController : public cGmkWork {
public:
    cController(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cController() override;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

// Points the registered-driver link at a driver; null empties it.
void registerGmk26Driver(cGmk26* driver);
cGmk26* registeredGmk26Driver();

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk26
