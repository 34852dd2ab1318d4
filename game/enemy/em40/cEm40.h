#pragma once
// The toads, Em40: a toad that hops across the floor in fixed arcs. Placed lurking (mode 0) it
// stays out of reach once it has been on screen until a player comes near, then drops in with a
// splash; placed hopping (mode 1, or any other mode, whose gravity waits for the first landing)
// it hops once on screen; placed dropping (mode 2) it drops as soon as the camera reaches its
// room and is gone the first frame it is off screen after being on it. The volcano toad (B)
// spits two burning blobs as it drops, picks between two arcs and shrugs off one kind of spike.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em40 {

class cEm40 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm40>;
    static constexpr const char* kSheetTitleA = "[EM]40A ネオトード";
    static constexpr const char* kSheetTitleB = "[EM]40B ネオトード 火山";
    static constexpr uint32_t kKindWordA = 131;
    static constexpr uint32_t kKindWordB = 132;
    enum Mode : uint32_t { kLurking = 0, kHopping = 1, kDropping = 2 };

    cEm40(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variant);

    void onStartAction() override;
    bool canTakeDamage(DamageInfo& info) override;

    // Variant A always hops arc 0; B picks at random but never one arc three times running.
    int32_t chooseJumpPattern();
    void fireShells();

    uint32_t variant = 0;
    uint32_t mode = 0;
    uint8_t onScreen = 0;
    uint8_t sighted = 0;
    float searchBox[4] = {};  // left, bottom, right, top, from the position
    float jumpX[2] = {};
    float jumpY[2] = {};
    float jumpFrames[2] = {};
    float jumpInterval = 0.0f;
    float searchX = 0.0f;
    float searchY = 0.0f;
    float waitAfterFall = 0.0f;
    // The blobs' settings: constant and per-cell fling range, bounce height, burn and scatter time.
    float shellValues[5] = {};
    int32_t olderPattern = -1;
    int32_t newerPattern = -1;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coActiveLoop(QorTask::QorCoArgs& args);
    QorCo coWaitLoop(QorTask::QorCoArgs& args);
    QorCo coSightOnce(QorTask::QorCoArgs& args);
    QorCo coDirCheck(QorTask::QorCoArgs& args);
    QorCo coFallDown(QorTask::QorCoArgs& args);
    QorCo coAtkLoop(QorTask::QorCoArgs& args);
    QorCo coJumpOnce(QorTask::QorCoArgs& args);
    QorCo coChkOutOfScreen(QorTask::QorCoArgs& args);
    QorCo coOnDelete(QorTask::QorCoArgs& args);
};

}  // namespace Em40

inline constexpr EnemyFactory createEm40a = &createEnemy<Em40::cEm40, 0u>;
inline constexpr EnemyFactory createEm40b = &createEnemy<Em40::cEm40, 1u>;
void registerEm40aParamSheet();
void registerEm40bParamSheet();
