#pragma once
// The swarm: an invisible controller that, once on screen and sighted by a player, launches
// swarm clouds from its start point along a straight line or along an arc that leaves a ground,
// ceiling or wall surface and comes back to it further on. Launch periods alternate with rest
// intervals, the start marker warns before each new launch, and the camera and pads tremble
// while clouds are out. Its operations stay virtual: a boss room derives its own columns from it.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk52 {

constexpr const char* kSheetTitle = "[GMK]52 スウォーム";
constexpr uint32_t kSubKind = 38;
constexpr float kUnitSize = 48.0f;
constexpr uint32_t kSoundCueA = 0x171e0862;
constexpr uint32_t kSoundBankA = 0x8003;
constexpr uint32_t kSoundCueB = 0x171d7f3d;
constexpr uint32_t kSoundBankB = 0x8001;

// Variant flags.
constexpr uint32_t kStraight = 0x100;
constexpr uint32_t kArc = 0x200;
constexpr uint32_t kGround = 0x10000;
constexpr uint32_t kCeiling = 0x20000;
constexpr uint32_t kLeftWall = 0x40000;
constexpr uint32_t kRightWall = 0x80000;
constexpr uint32_t kDown = 0x1000000;
constexpr uint32_t kUp = 0x2000000;
constexpr uint32_t kLeft = 0x4000000;
constexpr uint32_t kRight = 0x8000000;
constexpr uint32_t kTimed = 0x10000000;
constexpr uint32_t kEndless = 0x20000000;

// The flags word of a variant; 0 for a variant outside 0-13.
uint32_t variantFlags(uint32_t variant);
// A signed cell count of a region word's half (12 bits of cells, 4 sign bits), in pixels.
float regionX(uint32_t word);
float regionY(uint32_t word);

class cGmk52Controller;

// A cloud (variant 0) or a marker standing on a start or end point (variant 1).
class cGmk52Unit : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk52Unit>;

    cGmk52Unit(const QorVec3& position, uint32_t variant, cGmk52Controller* controller, uint32_t label);
    ~cGmk52Unit() override;

    bool isClipToPlayArea() override;
    float getMaxSpeedX() override { return getMaxSpeed(); }
    float getMaxSpeedY() override { return getMaxSpeed(); }
    float getMaxSpeed() const { return 100.0f; }

    void setupUnit();
    void setupMove(uint32_t half);
    bool isMoveFinished() const;
    bool isArcTimeUp() const;
    bool isMovingAway() const;
    bool isOffScreen(float margin) const;

    uint32_t variant = 0;
    QorTWeakPointer<cGmk52Controller> controller;
    float elapsed = 0.0f;

protected:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coReferenceCheck(QorTask::QorCoArgs& args);
    QorCo coMoveLoop(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);

private:

    // Where the arc left its surface, along it.
    float launchAlong_ = 0.0f;
};

class cGmk52Controller : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk52Controller>;

    cGmk52Controller(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk52Controller() override;

    // Creates one cloud at the controller's position.
    virtual void spawnUnit();
    virtual QorCo coOnCreate(QorTask::QorCoArgs& args);
    virtual QorCo coOnDestroy(QorTask::QorCoArgs& args);
    virtual QorCo coActiveLoop(QorTask::QorCoArgs& args);
    virtual QorCo coWaitLoop(QorTask::QorCoArgs& args);
    virtual QorCo coSightOnce(QorTask::QorCoArgs& args);
    virtual QorCo coAtkLoop(QorTask::QorCoArgs& args);
    virtual QorCo coIntervalLoop(QorTask::QorCoArgs& args);
    virtual QorCo coShakeLoop(QorTask::QorCoArgs& args);

    void setupVariantFlags(uint32_t variant);
    void readParamSheet();
    void createMarkers();
    void endUnitsAndMarkers();
    // True when no listed cloud lives any more.
    bool purgeUnitList();
    bool isAllOffScreen();
    bool isLaunchPointClear() const;
    bool isArcType() const { return (flags & kArc) != 0; }

    uint32_t flags = 0;
    uint8_t activated = 0;
    uint8_t sighted = 0;
    uint8_t resting = 0;
    QorVec3 startPoint;
    QorVec3 endPoint;
    float launchTime = 0.0f;
    float restInterval = 0.0f;
    QorVec3 regionOffset;
    QorVec3 regionSize;
    float arcTime = 0.0f;
    float straightSpeed = 0.0f;
    float distance = 0.0f;
    float height = 0.0f;
    float overshoot = 0.0f;
    float warning = 0.0f;
    float shakeAmplitude = 0.0f;
    QorVec3 direction;
    QorVec3 normal;
    float travelSpeed = 0.0f;
    float restTimer = 0.0f;
    float regionLeft = 0.0f;
    float regionTop = 0.0f;
    float regionRight = 0.0f;
    float regionBottom = 0.0f;
    QorTWeakPointer<cGmk52Unit> startMarker;
    QorTWeakPointer<cGmk52Unit> endMarker;
    std::list<QorTWeakPointer<cGmk52Unit>> units;
    QorTWeakPointer<cGmk52Unit> currentUnit;

protected:
    // A unit of that variant at a point, joined to the gimmicks' layer; null without the layer.
    cGmk52Unit* makeUnit(const QorVec3& at, uint32_t variant);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk52ParamSheet();

}  // namespace Gmk52
