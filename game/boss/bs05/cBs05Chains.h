#pragma once
// One chain of the lava dragon: its sprite sequence, its links in chain order, its curve and the
// coroutines that run one number, the lead distance, along the curve and place every link
// behind the lead at its own distance. The chain also makes the splashes where its curve crosses
// the two lava lines of the room, switches them on while the body passes through, and makes the
// boss's centre follow the head. Curve coordinates are relative to the boss's position when the
// chain was made, with y upward.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorObjSeq.h"
#include "game/boss/bs05/cBs05.h"
#include "game/boss/bs05/cEshBs05_Splash.h"
#include "game/boss/bs05/cSplinePath.h"

namespace Bs05 {

class cBs05::cChains : public QorTask {
public:
    using SPtr = QorTSharedPointer<cChains>;

    static constexpr uint32_t kGroupMove = 321;
    static constexpr uint32_t kGroupMovePoint = 322;
    static constexpr uint32_t kGroupMoveSpline = 323;
    static constexpr uint32_t kGroupUpdate = 324;

    struct SplashEntry {
        cEshBs05_Splash::SPtr splash;
        float distance = 0.0f;
        int32_t segment = 0;
        QorVec3 lineStart;
        QorVec3 lineEnd;
        bool follow = false;
    };

    class QorCoArgscoMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoMove(const std::vector<MoveCommand>* c, const PointMove* p) : commands(c), pointMove(p) {}
        const std::vector<MoveCommand>* commands;
        const PointMove* pointMove;
    };
    class QorCoArgscoMoveSpline : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoMoveSpline(const std::vector<MoveCommand>* c) : commands(c) {}
        const std::vector<MoveCommand>* commands;
    };
    class QorCoArgscoMovePoint : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoMovePoint(const PointMove* p) : pointMove(p) {}
        const PointMove* pointMove;
    };
    class QorCoArgscoUpdateSpline : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoUpdateSpline(float d) : distance(d) {}
        float distance;
    };
    class QorCoArgscoSetSeqTimeLag : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSetSeqTimeLag(int32_t s, int32_t a, float l, int32_t m) : skip(s), action(a), lag(l), mask(m) {}
        int32_t skip;
        int32_t action;
        float lag;
        int32_t mask;
    };

    // The fixed lines, in chain coordinates: 0 the lava surface, 1 the upper line.
    static const QorVec3 (&line(int32_t index))[2];

    cChains(const QorVec3* origin, int32_t isHard);
    ~cChains() override;

    void setupParts(QorObjSeq* seq, const std::map<int32_t, uint32_t>& composition, int32_t partKey);
    void setOwner(cBs05* boss);
    void setPoints(const MoveTable& table, int32_t flags);
    void applySplashFlags(const std::map<int32_t, int32_t>& splashFlags);
    void startMove(const MoveTable& table);
    void placeParts(float leadDistance);
    bool isMoveFinished() const;
    void pauseMove();
    void resumeMove();
    QorTSharedPointer<cPartsBase> getLeadPart() const;
    QorTSharedPointer<cPartsSeq> findHead() const;
    QorTSharedPointer<cPartsSeq> findTail() const;
    void setPartsActions(const std::map<int32_t, int32_t>& actions);
    void setPartsAction(int32_t mask, int32_t action) { setPartsActions({{mask, action}}); }
    void coSetSeqTimeLag(int32_t action, float lag);
    float getChainLength() const;
    float getFrameStep() const;
    QorVec3 toWorld(const QorVec3& p) const { return p + origin; }
    void createSplashes();
    void updateSplashes(bool moved);
    void endAllSplashes();
    void updateOwnerFromHead();
    // The lead distance the chain stands at.
    float leadDistance() const { return updateArgs ? updateArgs->distance : 0.0f; }

    QorTSharedPointer<QorCoArgscoUpdateSpline> updateArgs;
    QorTSharedPointer<QorCoArgscoMove> moveArgs;
    cSplinePath path;
    QorObjSeq* seq = nullptr;  // the boss's sprite part partKey
    std::list<QorTSharedPointer<cPartsBase>> parts;
    bool reversed = false;
    int32_t flags = 0;
    float turnDistance = 0.0f;
    int32_t partKey = 0;
    QorVec3 origin;
    std::multimap<int32_t, SplashEntry> splashes;
    int32_t isHard = 0;
    QorTWeakPointer<cBs05> owner;
    bool moving = false;
    // The user data of the chain's own animation.
    QorKEMString userData{"main"};

private:
    QorCo coMove(QorCoArgscoMove& args);
    QorCo coMoveSpline(QorCoArgscoMoveSpline& args);
    QorCo coMovePoint(QorCoArgscoMovePoint& args);
    QorCo coUpdateSpline(QorCoArgscoUpdateSpline& args);
    QorCo coSetSeqTimeLagBody(QorCoArgscoSetSeqTimeLag& args);
    static bool kindMatches(int32_t kind, int32_t mask);
};

}  // namespace Bs05
