#pragma once
// The plants, Em33: rooted on the floor with open petals until a player comes within their
// horizontal range, then they close, which narrows and heightens the body and its ice, and open
// again after a while. The plain plant (a) only closes; the shooting plants (b, c) fire pairs of
// arcing shells to both sides while closed, three pairs of differing arcs (b) or one (c).
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em33 {

constexpr int32_t kVariantA = 0;
constexpr int32_t kVariantB = 1;
constexpr int32_t kVariantC = 2;

// What the plants share: the two body shapes, the watch for a player and the thaw.
class cPlant : public cEmStdWork {
public:
    cPlant(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;

    // Part 0 stands open or closed, or nothing plays there.
    bool isAnimationDone() const;
    // The first of players 0 and 1 that qualifies and stands in the search rectangle; 2 for none.
    uint32_t findPlayerInRange();
    // The body box and the ice of the open or the closed petals.
    void setClosed(bool closed);

    int32_t variant = 0;
    bool closed = false;
    float searchRange = 0.0f;
    float waitTime = 0.0f;

protected:
    void startFirstAction() override {}
    virtual void startStay() = 0;
    void playLabel(uint32_t label) { playObjSeq(label, 0); }
    QorCo coOnCreate(QorTask::QorCoArgs& args);
};


namespace TypeA {

class cEm33a : public cPlant {
public:
    using SPtr = QorTSharedPointer<cEm33a>;
    cEm33a(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    float closeDuration = 0.0f;

protected:
    void startStay() override;

private:
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
};

}  // namespace TypeA

namespace TypeBC {

class cEm33arrange : public cPlant {
public:
    using SPtr = QorTSharedPointer<cEm33arrange>;
    cEm33arrange(const QorVec3& position, int32_t variant, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    // The pair of shot index i, one shell to each side; none while the plant is off screen.
    void fireShellPair(uint32_t i);
    // The frames an arc of apex height h takes back to its start height, down 40 from its top.
    float flightTime(float apexHeight);

    bool volleyDone = false;
    uint32_t target = 0;
    uint32_t shotsPerVolley = 0;
    float landingDistance = 0.0f;
    float apexHeight = 0.0f;
    float warningTime = 0.0f;
    float shotInterval = 0.0f;
    float volleyStepX = 0.0f;
    float volleyStepY = 0.0f;

protected:
    void startStay() override;

private:
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
};

}  // namespace TypeBC

}  // namespace Em33

cEmWork* createEm33a(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
cEmWork* createEm33b(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
cEmWork* createEm33c(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
void registerEm33aParamSheet();
void registerEm33bParamSheet();
void registerEm33cParamSheet();
