#pragma once
// The veiled mages, Em54: a caster that stands where it lands behind its veil, and blows of the
// kind the veil stops do not hurt it while the veil is up. When a player comes in front of it,
// it turns, opens the veil and calls up a row of magic circles at growing distances ahead, each
// turning into a wall; once the walls are gone it closes the veil and watches again.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/enemy/em54/cEm54Veli.h"
#include "game/shell/cEm54Esh.h"

class cEmWork;

namespace Em54 {

class cEm54 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm54>;

    struct Variant {
        const char* osbName;
        const char* sheetTitle;
        uint32_t kindWord;
        HitParam::LifeRecord life;
        HitParam::AttackEntry attack;
    };
    // Null for a variant number other than 0 or 1.
    static const Variant* findVariant(int32_t variant);

    cEm54(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm54() override;

    void onStartAction() override;
    void onDead() override;
    void onFreezeEnd() override;
    bool canTakeDamage(DamageInfo& info) override;

    bool castShell(int32_t index);
    bool isAnimationDone() const;
    cEm54Veli* veil() const { return veilLink.get(); }
    // The shell at that place of the list, null once it has gone.
    Em54Esh::cEm54Esh* shell(size_t index) const;

    int32_t variant = 0;
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float warningTime = 0.0f;
    float stiffnessTime = 0.0f;
    float shellOffsetX = 0.0f;
    float shellSpacing = 0.0f;
    int32_t shellCount = 1;
    float shellInterval = 0.0f;
    float shellWarningTime = 0.0f;
    float shellLifeTime = 0.0f;
    float rescanWait = 0.0f;
    QorTWeakPointer<cEm54Veli> veilLink;
    uint8_t shellsActive = 0;
    std::vector<QorTWeakPointer<Em54Esh::cEm54Esh>> shells;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    bool isAnyShellActive() const;
    bool hasAnyShell() const;
    // The first qualifying player (0, then 1) in the watched rectangle: the mage and its veil
    // turn to it.
    bool findPlayerInFront(bool mirror);
    void faceWithVeil(uint32_t player);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coCheckShell(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em54

inline constexpr EnemyFactory createEm54a = &createEnemy<Em54::cEm54, 0>;
inline constexpr EnemyFactory createEm54b = &createEnemy<Em54::cEm54, 1>;
void registerEm54aParamSheet();
void registerEm54bParamSheet();
