#pragma once
// The lobbing warrior: it paces in short walks, backing off from a near player and stepping
// towards a far one, hops gaps (or stops at them, by p0), and after every third walk lobs shells
// in high arcs at the players: one for variant a, one to three for variant b, alternating a short
// and a long arc.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em19 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kVariantA = 0;
    static constexpr uint32_t kVariantB = 1;
    // p0: what a walk does at a ledge.
    static constexpr int32_t kJumpsGaps = 0;
    static constexpr int32_t kAvoidsLedges = 1;

    // p1 is the variant index.
    cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;

    uint32_t variant = kVariantA;
    float walkSpeed = 1.3f;
    uint32_t waitTime = 30;
    float walkDistance = 30.0f;
    float fastWalkDistance = 43.0f;
    float frontSearchRange = 80.0f;
    float backSearchRange = 48.0f;
    float jumpSpeed = 48.0f;
    // +1 walks the way it faces, -1 backs off; in an attack it picks the next arc.
    float walkSign = 0.0f;
    uint32_t walkCount = 0;

protected:
    void startFirstAction() override {}

private:
    // The nearest player's centre x ahead of it (negative behind); a fresh query each time.
    float playerDistance();
    void faceNearest();
    bool isBlockedAhead() const;
    bool isLedgeAhead();
    // Picks the next walk's sign and length and plays its label.
    float decideWalk();
    // Fires one shell under the first free key from key on; the key after the one used.
    uint32_t lob(uint32_t key);
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionJump(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em19

inline constexpr EnemyFactory createEm19a = &createEnemyWithVariantWord<Em19::cBody, Em19::cBody::kVariantA>;
inline constexpr EnemyFactory createEm19b = &createEnemyWithVariantWord<Em19::cBody, Em19::cBody::kVariantB>;
void registerEm19aParamSheet();
void registerEm19bParamSheet();
