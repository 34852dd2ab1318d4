#pragma once
// The evil reliefs, Em55: carved faces set in a wall. The plain faces open when a player comes
// within a distance band in front of them, fire aimed shots (a, f), arcs (b) or bursts of aimed
// shots (c), and close again once nobody is left in the band. The pharaoh faces (d, e) watch a
// rectangle in front of them and fire straight shots that stop at walls; the sixth boss's room
// sets them into its walls too.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;
class cWork;

namespace Em55 {

class cEm55 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm55>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    static constexpr int32_t kVariantD = 3;
    static constexpr int32_t kVariantE = 4;
    static constexpr int32_t kVariantF = 5;

    cEm55(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onDead() override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

    bool isPharaoh() const { return variant == kVariantD || variant == kVariantE; }
    bool isPlayerInRange(uint32_t player);
    bool isAnimationDone() const;
    void targetWeakerPlayer();
    // The unit direction from the muzzle to the player's centre, never within 30 degrees of the
    // vertical.
    void getAimDirection(QorVec3& out, uint32_t player);
    bool fireAimedShell(uint32_t key);
    bool fireArcShell(uint32_t key);
    bool fireStraightShell(uint32_t key);
    QorVec3 muzzle() const;

    uint8_t closed = 1;
    int32_t variant = 0;
    float minRange = 0.0f;
    float maxRange = 0.0f;
    uint32_t shotCount = 0;
    float rapidInterval = 0.0f;
    float shellSpeed = 0.0f;
    float riseDistance = 0.0f;
    float shellGravity = 0.0f;
    float warningTime = 0.0f;
    float stiffnessTime = 0.0f;
    uint32_t shotIndex = 0;
    uint32_t targetPlayer = 0;
    float firstWait = 0.0f;
    QorVec3 dropOffset;

protected:
    void startFirstAction() override {}

private:
    using FireMethod = bool (cEm55::*)(uint32_t);

    void readParams();
    void setOpenIce(bool open);
    // The target among the qualifying players: the weaker of two, else the one; false with none
    // (the target stays).
    bool chooseTarget();
    class QorCoArgscoShoot : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoShoot(FireMethod m) : method(m) {}
        FireMethod method;
    };
    // One shot with the toggled key, or a burst of the shot count at the rapid-fire interval.
    QorCo coShoot(QorCoArgscoShoot& args);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStayA(QorTask::QorCoArgs& args);
    QorCo coStayB(QorTask::QorCoArgs& args);
    QorCo coAttackA(QorTask::QorCoArgs& args);
    QorCo coAttackB(QorTask::QorCoArgs& args);
    QorCo coAttackC(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    // The plain faces' attack (a, b, c, f): open, warn, fire, stiffen; then repeatAttack says
    // whether a player stays in the band, else the face has closed again.
    QorCo coOpenAttack(QorCoArgscoShoot& args);

    bool repeatAttack = false;
};

// The title hash of the sheet of variants 1 to 4, and that of a for any other value.
uint32_t getEm55SheetHash(int32_t variant);

}  // namespace Em55

inline constexpr EnemyFactory createEm55a = &createEnemy<Em55::cEm55, Em55::cEm55::kVariantA>;
inline constexpr EnemyFactory createEm55b = &createEnemy<Em55::cEm55, Em55::cEm55::kVariantB>;
inline constexpr EnemyFactory createEm55c = &createEnemy<Em55::cEm55, Em55::cEm55::kVariantC>;
inline constexpr EnemyFactory createEm55d = &createEnemy<Em55::cEm55, Em55::cEm55::kVariantD>;
inline constexpr EnemyFactory createEm55e = &createEnemy<Em55::cEm55, Em55::cEm55::kVariantE>;
inline constexpr EnemyFactory createEm55f = &createEnemy<Em55::cEm55, Em55::cEm55::kVariantF>;
// A pharaoh relief for the sixth boss's room, in scene layer 10: e when the option word's low
// byte is set, else d; null without that layer. The owner is not used; the caller keeps a weak
// link to it.
cEmWork* createEm55PharaohRelief(cWork* owner, const QorVec3& position, uint32_t optionByte, uint32_t optionWord);
void registerEm55aParamSheet();
void registerEm55bParamSheet();
void registerEm55cParamSheet();
void registerEm55dParamSheet();
void registerEm55eParamSheet();
void registerEm55fParamSheet();
