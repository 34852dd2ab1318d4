#pragma once
// The toad-carrying crows, Em12a with a poison toad and the bigger Em12b with a big one. A crow
// flies straight across the screen, through walls, and lets its toad fall with a cry when the
// nearest player comes within its search range sideways; it leaves past the screen edge ahead.
// Shot down while carrying, it lets the toad go as it dies. Once gone, its task lingers hidden
// and harmless until the toad it dropped is gone too.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em12 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kVariantSmall = 0;
    static constexpr uint32_t kVariantBig = 1;

    // p1 is the variant index.
    cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer);
    ~cBody() override;

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;

    float moveSpeed = 1.3f;
    float searchRange = 80.0f;
    // The toad has been let go in flight.
    bool released = false;
    QorTWeakPointer<cEmWork> droppedToad;
    // The toad is made this far below the crow.
    float toadOffsetY = -16.0f;
    uint32_t variant = kVariantSmall;

protected:
    void startFirstAction() override {}

private:
    // Without a scene to put it in, no toad is made: the crow goes on as if it had gone.
    void releaseToad();
    bool isToadAlive() const;
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
    QorCo coActionDelete(QorTask::QorCoArgs& args);
};

}  // namespace Em12

inline constexpr EnemyFactory createEm12a = &createEnemyWithVariantWord<Em12::cBody, Em12::cBody::kVariantSmall>;
inline constexpr EnemyFactory createEm12b = &createEnemyWithVariantWord<Em12::cBody, Em12::cBody::kVariantBig>;
void registerEm12aParamSheet();
void registerEm12bParamSheet();
