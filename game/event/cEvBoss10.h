#pragma once
// The fight against boss 10 on stage 9. The room is furnished at every play start: the boss's
// stand-by figure, the exorcist on her sofa below it and two floor scaffolds. The boss floats
// her up and takes her; when its heart breaks the players become sword users that they walk,
// charge and release, the party of the episode jumps in, and the story chooses one of three
// ending acts.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs10/cBs10.h"
#include "game/event/EventBossManager.h"

namespace EffBs10 {
class cEffBs10;
class cEffBs10Sofa;
}  // namespace EffBs10

namespace EventBoss {

class cEvBoss10 : public cManager {
public:
    // States beyond the common ones: the boss's.
    using enum Bs10::cBs10Body::BattleState;
    static constexpr int32_t kSlot = 0;
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kEntranceMusic = 6;
    static constexpr int32_t kBattleMusic = 14;
    static constexpr float kWalkFrames = 82.0f;
    // Readiness: a player on the ground strictly within this of the camera's x; two players all
    // alive inside camera +- (x, y).
    static constexpr float kReadyX = 136.0f;
    static constexpr float kReadyY = 120.0f;
    static constexpr uint8_t kNone = 0xff;

    using QorCoArgscoMovePl = QorCoArgs;
    using QorCoArgscoLastAttackGood = QorCoArgs;
    using QorCoArgscoLastAttackBad = QorCoArgs;
    using QorCoArgscoLastAttackEx = QorCoArgs;

    cEvBoss10();
    ~cEvBoss10() override;

    void onPlayStart() override;
    void onPlayRestart() override;
    void onPlayEnd() override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coActionBossEvent(QorCoArgs& args) override;
    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coMovePl(QorCoArgs& args);
    QorCo coLastAttackGood(QorCoArgs& args);
    QorCo coLastAttackBad(QorCoArgs& args);
    QorCo coLastAttackEx(QorCoArgs& args);

    // The stand-by figure, the exorcist, the sofa and both scaffolds around the room's label,
    // each replacing the one before.
    void setupRoom();
    void endRoomObjects();
    // Whether the players may turn into sword users (the finale's first step).
    static bool arePlayersReady();

    QorTWeakPointer<cWork> party[3];
    QorTWeakPointer<cWork> swordUsers[2];
    QorTWeakPointer<cWork> exorcist;
    QorTWeakPointer<cWork> scaffolds[2];  // the right one first
    QorTWeakPointer<cWork> standby;
    QorTWeakPointer<EffBs10::cEffBs10Sofa> sofa;
    QorTWeakPointer<EffBs10::cEffBs10> energy;
    uint8_t chosenIndex = kNone;
    uint8_t otherIndex = kNone;

private:
    void cueParty(uint32_t count);
    cWork* chosenFigure() const { return chosenIndex < 2 ? swordUsers[chosenIndex].get() : nullptr; }
    cWork* otherFigure() const { return otherIndex < 2 ? swordUsers[otherIndex].get() : nullptr; }
    void startOtherAction(int32_t kind);
    static void playMapSequence(const char* name);
};

// The event of stage 9's boss, not yet in the task tree.
cManager* createEvBoss10();

}  // namespace EventBoss
