#pragma once
// The great swarm: an invisible controller that, once on screen and sighted by a player, sends
// one huge swarm body in from just outside the screen behind the travel direction. From then on
// it rides on the camera, shakes the screen and repeats a pair of sounds while the body lives,
// and ends itself and the body when the camera leaves the stage's active area. It holds the
// tuning values of one of two sheets (the form) and the stage's stop point and break area, which
// the body reads through its link.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/stage/Gmk53Unit.h"

namespace Gmk53 {

constexpr const char* kSheetTitleA = "[GMK]53 グレイトスウォーム";
constexpr const char* kSheetTitleB = "[GMK]53 グレイトスウォーム ステージ8頭型";
constexpr uint32_t kSheetCountA = 26;
constexpr uint32_t kSheetCountB = 29;
constexpr uint32_t kSubKind = 40;
constexpr uint32_t kSoundCueA = 0x13bebb26;
constexpr uint32_t kSoundBankA = 0x8003;
constexpr uint32_t kSoundCueB = 0x13be3201;
constexpr uint32_t kSoundBankB = 0x8001;

// {x, y, width, height}; all 0 when the stage does not mark it.
struct Area {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool isEmpty() const { return x == 0.0f && y == 0.0f && width == 0.0f && height == 0.0f; }
    // Edges included.
    bool contains(float px, float py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
};

// The travel direction of a variant: 0 right, 1 left, 2 down, anything else up.
QorVec3 travelDirection(uint32_t variant);

class cGmk53Controller : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk53Controller>;

    cGmk53Controller(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e, uint32_t form);
    ~cGmk53Controller() override;

    void readParamSheet();
    void readSetLabels();
    void readBreakArea();
    void readActiveArea();
    // Creates the body just outside the screen behind the travel direction, unless one lives.
    void spawnUnit();
    void endUnit();
    // Variants 0 and 1 move along x.
    bool isHorizontal() const { return variant < 2; }

    uint32_t form = 0;
    uint32_t variant = 0;
    uint8_t activated = 0;
    uint8_t sighted = 0;
    QorVec3 spawnPoint;
    QorVec3 direction;
    QorVec3 sightSize;

    // The parameter block (distances in pixels unless marked).
    float startSpeed = 0.0f;
    float acceleration = 0.0f;
    float highestSpeed = 0.0f;
    float crossFactor = 0.0f;
    float slowDownDistance = 0.0f;
    float recoveryDistance = 0.0f;
    float slowSpeed = 0.0f;
    float knockBackSmallest = 0.0f;
    float knockBackLargest = 0.0f;
    float knockBackBase = 0.0f;  // cells
    float knockBackFactor = 0.0f;
    float knockBackStartSpeed = 0.0f;
    float recoveryFrames = 0.0f;
    float counterDistance = 0.0f;
    float counterTarget = 0.0f;
    float tremblingFrames = 0.0f;
    float counterSpeed = 0.0f;
    float backMoveDistance = 0.0f;

    float shakeAmplitude = 0.0f;
    float regionLeft = 0.0f;
    float regionTop = 0.0f;
    float regionRight = 0.0f;
    float regionBottom = 0.0f;
    QorTWeakPointer<cGmk53Unit> body;
    Area breakArea;
    // z 1.0 when the stage marks a stop.
    QorVec3 stopPoint;
    Area activeArea;
    uint32_t labelNumber = 0;

protected:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    QorCo coActiveCheck(QorTask::QorCoArgs& args);
    QorCo coChk_AlivePos(QorTask::QorCoArgs& args);
    QorCo coActiveLoop(QorTask::QorCoArgs& args);
    QorCo coWaitLoop(QorTask::QorCoArgs& args);
    QorCo coSightOnce(QorTask::QorCoArgs& args);
    QorCo coAtkOnce(QorTask::QorCoArgs& args);
    QorCo coShakeLoop(QorTask::QorCoArgs& args);

private:
    // The area between two labels' cells, "<prefix>Start_<n>" and "<prefix>End_<n>".
    Area readArea(const char* startName, const char* endName) const;
};

QorWorkBase::SPtr createForm0(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                              uint32_t e);
QorWorkBase::SPtr createForm1(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                              uint32_t e);
void registerGmk53AParamSheet();
void registerGmk53BParamSheet();

}  // namespace Gmk53
