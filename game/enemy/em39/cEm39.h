#pragma once
// The ceiling juggler, Em39: it hangs from the ceiling and watches a box below itself; when a
// player walks in it lets its ball down on a web, catches it on its way back and rests. Frozen or
// dead it lets the ball fall away; dead, it stays hidden until the ball has burst, then both end.
// Released by its set layer it ends the idle ball with itself.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm39Esh.h"

class cEmWork;

namespace Em39 {

class cEm39 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm39>;
    static constexpr const char* kSheetTitle = "[EM]39 天井お手玉ザコ";
    static constexpr uint32_t kKindWord = 80;
    // A freed ball is let go once it is this far beyond the screen.
    static constexpr float kReleasedMargin = 32.0f;

    cEm39(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    ~cEm39() override;

    void onStartAction() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;

    // Makes the ball when there is none (under the shell layer, when the scene has it).
    void createShell(const QorVec3& position);
    // Hands the ball its hold point, travel time and distance (upwards when the juggler is
    // mirrored in y).
    void setupShell();
    bool isAnimationDone() const;
    Em39Esh::cEm39Esh* ball() const { return ball_.get(); }

    float searchBox[4] = {};  // left, bottom, right, top, from the position
    float omenTime = 0.0f;
    float recoverTime = 0.0f;
    float travelTime = 0.0f;
    float travelDistance = 0.0f;
    QorVec3 holdPoint;

protected:
    void startFirstAction() override {}

private:
    void releaseBall();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);

    QorTWeakPointer<Em39Esh::cEm39Esh> ball_;
};

}  // namespace Em39

inline constexpr EnemyFactory createEm39 = &createEnemy<Em39::cEm39>;
void registerEm39ParamSheet();
