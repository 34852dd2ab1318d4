#pragma once
// The fourth battle with the final boss on stage 11. Before the fight the boss's standing figure
// waits in its room. The players walk up to it while the stairs behind them crumble, the camera
// climbs to the battle position and the boss comes out with its two rabbit heads. When its body
// is down the whole party that has joined appears around the sword users, hands them its power,
// and the players' charged slashes split the boss in white flashes that fade to black.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/cEvBossFinal.h"

namespace EventBoss {

class cEvBoss11 : public cEvBossFinal {
public:
    static constexpr int32_t kSlot = 0;
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kEntranceMusic = 3;
    static constexpr int32_t kBattleMusic = 8;
    static constexpr float kBossX = 15768.0f;
    static constexpr float kBossY = 1496.0f;
    static constexpr Rect kStartLimit{15552.0f, 1920.0f, 15984.0f, 1200.0f};
    static constexpr Rect kBattleLimit{15552.0f, 1920.0f, 15984.0f, 1680.0f};
    static constexpr float kWalkTargetX = 15768.0f;
    static constexpr float kCameraTargetY = 1800.0f;
    static constexpr float kCameraRamp = 32.0f;
    static constexpr float kCameraSpeed = 2.0f;
    static constexpr int32_t kStairsColumn = 980;
    static constexpr int32_t kStairsRow = 106;
    // Battle states beyond the common ones.
    static constexpr int32_t kStateHeadsOut = 3;
    static constexpr int32_t kStateRushOver = 10;
    static constexpr float kSwordUserLife = 100.0f;
    static constexpr int32_t kHudReason = 1;
    // The sword user's actions as the finish reads and forces them.
    static constexpr int32_t kActionCharging = 7;
    static constexpr int32_t kActionFullCharge = 8;
    static constexpr int32_t kActionChargeOver = 9;

    cEvBoss11();
    ~cEvBoss11() override;

    void onPlayStart() override;
    void onPlayRestart() override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;

    // Every member of the party is absent or idle.
    bool areAlliesIdle();
    // The member of the character while it is in play, else null.
    cHitWork* ally(uint32_t character) const;

    QorTSharedPointer<cHitWork> allies[kPartyCharacterCount];

private:
    // The party that has joined comes out at player 1's place, the second sword user at player
    // 2's, the first sword user last.
    void createParty(bool twoPlayers);
    // The members jump into their line around the camera's x.
    void lineUpParty();
    bool isSwordUserDone(uint32_t character) const;
    bool isAllyIdleOrGone(uint32_t character) const;
    // The default last attack's steps: the party called and lined up; the supporters' auras
    // handed to the first sword user; the players' charge and its release; the rush and the last
    // slash in slow motion; the white and the greys down to black.
    QorCo coLastAttackGather(QorCoArgs& args);
    QorCo coLastAttackAuras(QorCoArgs& args);
    QorCo coLastAttackCharge(QorCoArgs& args);
    QorCo coLastAttackRush(QorCoArgs& args);
    QorCo coLastAttackFade(QorCoArgs& args);
};

// The event of stage 11's first boss, not yet in the task tree.
cManager* createEvBoss11();

}  // namespace EventBoss
