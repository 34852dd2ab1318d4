#pragma once
// The swarm of one episode of boss 08: a fly move's S stream or C bands, or the flies its death
// scatters. It has no sprite and takes no hits; it creates the shells, holds the formation it has
// not yet launched, fires the extra shells of the pattern, launches the formation one shell at a
// time, calls the swarm back to the boss and lets the caught flies burst. The boss reads
// swarmState and answers through catchGo and deadDemoGo.
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs08 {
class cBs08;
}

namespace Bs08Esh {

class cBs08Esh;

class cBs08EshController : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs08EshController>;

    static constexpr int32_t kLayer = 14;
    static constexpr uint32_t kSubKind = 51;
    enum Mode : int32_t { kModeS = 0, kModeC = 1, kModeDeadDemo = 2 };

    class QorCoArgscoAct_ShellsReturn : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAct_ShellsReturn(const QorVec3& t) : target(t) {}
        QorVec3 target;
    };

    class QorCoArgscoSub_CreateShells : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSub_CreateShells(int32_t m) : mode(m) {}
        int32_t mode;
    };

    cBs08EshController(Bs08::cBs08* owner, int32_t mode);
    ~cBs08EshController() override;

    // The controller in its layer; null without that layer.
    static cBs08EshController* create(Bs08::cBs08* owner, int32_t mode);

    int32_t mode() const { return createWord0; }

    void startShootShells();
    void startShellsReturn(const QorVec3& target);
    void startCatchDiffusion();
    // Every listed shell is told to end, then the controller ends.
    void release();

    QorTWeakPointer<Bs08::cBs08> ownerBoss;
    std::list<QorTWeakPointer<cBs08Esh>> shellList;
    QorTWeakPointer<cBs08Esh> stickShell;
    int32_t swarmState = 1;
    std::vector<QorVec3> formationOffsets;
    std::vector<QorVec3> returnOffsets;
    bool deadDemoGo = false;
    bool catchGo = false;

    QorCo coChk_WPtr(QorTask::QorCoArgs& args);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    QorCo coAct_CreateShells_S(QorTask::QorCoArgs& args);
    QorCo coAct_CreateShells_C(QorTask::QorCoArgs& args);
    QorCo coAct_DeadDemo(QorTask::QorCoArgs& args);
    QorCo coAct_ShootShells_S(QorTask::QorCoArgs& args);
    QorCo coAct_ShootShells_C(QorTask::QorCoArgs& args);
    QorCo coAct_ShellsReturn(QorCoArgscoAct_ShellsReturn& args);
    QorCo coAct_CatchDiffusion(QorTask::QorCoArgs& args);
    QorCo coPostAct_Floating(QorTask::QorCoArgs& args);
    QorCo coPostAct_StartDiffusion_C(QorTask::QorCoArgs& args);
    // The formation of either pattern: the stick, then one shell a creation interval.
    QorCo coSub_CreateShells(QorCoArgscoSub_CreateShells& args);

    // The boss centre; the camera without the boss.
    QorVec3 bossCentre() const;
    float facingSign() const;

private:
    cBs08Esh* createShell(const QorVec3& at, int32_t moveMode, bool damageBox = true);
    void createStickShell();
    int32_t pickRow() const;
    // The n-th place of the row, or a random one within 32 (y within yLow to yHigh).
    QorVec3 formationOffset(int32_t row, int32_t n, float yLow, float yHigh) const;
    void createShell_S(int32_t row, int32_t n);
    void createShell_C(int32_t row, int32_t n);
    void fireShell_S();
    void fireShell_C(int32_t k);
    void sendOnArc(cBs08Esh& shell, float side);
    cBs08Esh* createReturnShell(int32_t i, const QorVec3& target);
    void createReturnStickShell(const QorVec3& target);
    float param(uint32_t index) const;
    int32_t count(uint32_t index) const;
};

}  // namespace Bs08Esh
