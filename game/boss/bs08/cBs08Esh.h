#pragma once
// One fly of boss 08: a fly shot sprayed from a muzzle (a wave move), a member of the swarm that
// its controller holds, launches and calls back, or the stick at the swarm's centre. It hurts
// the players and can be hit, but damage never ends it: only its own moves and its controller do.
// Each move is one coroutine of the action group; starting a move replaces the running one.
#include <cstdint>
#include <string>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs08/Bs08ParamBlock.h"
#include "game/framework/work/cEshWork.h"

namespace Bs08Esh {

struct EllipseMoveParams {
    QorVec3 centre;
    float radiusX = 0.0f;
    float radiusY = 0.0f;
    float direction = 1.0f;
    float ySide = 1.0f;
    float spare = 0.0f;
    float speed = 0.0f;
};

class cBs08Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs08Esh>;

    static constexpr int32_t kShellLayer = 14;
    static constexpr uint32_t kSubKind = 51;
    static constexpr uint32_t kRenderPass = 16;
    static constexpr uint32_t kStickRenderPass = 17;
    enum MoveMode : int32_t { kLinear = 0, kWave = 1, kManual = 2 };
    enum AttackType : int32_t { kFlyShot = 0, kSwarm = 1 };

    class QorCoArgscoAct_LinnerMove : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAct_LinnerMove(const QorVec3& d) : direction(d) {}
        QorVec3 direction;
    };
    class QorCoArgscoAct_ManualTargetMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoAct_ManualTargetMove(const QorVec3& t, bool end, float f) : target(t), endAtTarget(end), frames(f) {}
        QorVec3 target;
        bool endAtTarget;
        float frames;
    };
    class QorCoArgscoAct_ManualDeceleMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoAct_ManualDeceleMove(const QorVec3& o, float f) : offset(o), frames(f) {}
        QorVec3 offset;
        float frames;
    };

    cBs08Esh(const QorVec3& pos, int32_t moveMode, int32_t attackType, const Bs08ParamBlock& params, float direction,
             const char* spriteName, bool damageBox);
    ~cBs08Esh() override;

    // The shell in the shell layer, owned by owner (may be null); null without that layer.
    static cBs08Esh* create(cWork* owner, const QorVec3& pos, int32_t moveMode, int32_t attackType,
                            const Bs08ParamBlock& params, float direction, const char* spriteName, bool damageBox);

    void becomeStick();
    // Movement starters.
    void startLinnerMove(const QorVec3& direction);
    void startManualTargetMove(const QorVec3& target, bool endAtTarget, float frames);
    void startManualEllipseMove(const EllipseMoveParams& params);
    void startManualDeceleMove(const QorVec3& offset, float frames);
    void startOnDestroy();

    // Whether the 16 by 16 box standing on the position is within the screen.
    bool isOnScreen() const;
    // The velocity of the ellipse move at the current place; of the move `ellipse` at `at`.
    QorVec3 calcEllipseVelocity() const;
    static QorVec3 ellipseVelocity(const EllipseMoveParams& ellipse, const QorVec3& at);

    int32_t moveMode() const { return createWord0; }
    int32_t attackType = 0;
    float linearSpeed = 0.0f;
    float waveSpeed = 0.0f;
    float wavePeriod = 0.0f;
    float waveApex = 0.0f;
    EllipseMoveParams ellipse;
    float shellDirection = 1.0f;
    bool isStick = false;
    std::string spriteName;

    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    QorCo coAct_LinnerMove(QorCoArgscoAct_LinnerMove& args);
    QorCo coAct_WaveMove(QorTask::QorCoArgs& args);
    QorCo coAct_ManualMove(QorTask::QorCoArgs& args);
    QorCo coAct_ManualTargetMove(QorCoArgscoAct_ManualTargetMove& args);
    QorCo coAct_ManualEllipseMove(QorTask::QorCoArgs& args);
    QorCo coAct_ManualDeceleMove(QorCoArgscoAct_ManualDeceleMove& args);

private:
    void rumble(float frames);
    bool isMoving(int32_t component) const;
};

}  // namespace Bs08Esh
