#pragma once
// Boss 07, the flyer. Its silhouette rises past the screen while the camera looks at it, then it
// descends into the room and shows off. Every cycle of its fight is a majesty pose of the cycle's
// colour and legion direction, a moon step or a moon dive (alternating) down to the target
// player, a ring of camel shells of the colour, and the way back to its hovering height.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs07/cEshBs07Camel.h"
#include "game/boss/bs07/cEshBs07_PillarOfFire.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs07 {

struct Bs07CreateRecord {
    QorVec3 position;
    int32_t words[5] = {0, 0, 0, 0, 0};
};

class cBs07 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs07>;

    static constexpr float kStartX = 5400.0f;
    static constexpr float kStartY = 1098.0f;
    static constexpr int32_t kSceneLayer = 12;
    static constexpr uint32_t kSubKind = 7;
    static constexpr const char* kOsbName = "Bs_17.osb";

    static constexpr uint32_t kGroupWatch = 96;
    static constexpr uint32_t kGroupRumble = 129;
    static constexpr uint32_t kGroupLegion = 257;
    static constexpr uint32_t kGroupShells = 258;

    enum Flag : uint32_t {
        kFlagDead = 1u << 0,
        kFlagDying = 1u << 1,
        kFlagDive = 1u << 2,
        kFlagCamelStop = 1u << 3,
        kFlagCamelShoot = 1u << 4,
        kFlagRumble = 1u << 5,
    };
    // Battle states beyond the common ones, shared with the fight's event: the camera is on the
    // boss, the boss has shown itself; in the fall, the lights come in as the pillar of fire
    // stands, it bursts, and the lights go out once it is over.
    enum BattleState : int32_t {
        kStateCameraOnBoss = 2, kStateBossShown = 3, kStateLightsIn = 10, kStatePillarBurst = 11, kStateLightsOut = 12,
    };
    // The colours of the cycle, each with its camel attack (A, B, C); none before the first pick.
    enum Colour : int32_t { kColourRed = 0, kColourBlue = 1, kColourYellow = 2, kColourNone = 3 };

    class QorCoArgsbezier2CurveC : public QorTask::QorCoArgs {
    public:
        QorCoArgsbezier2CurveC(const QorVec3& a, const QorVec3& b, const QorVec3& c, float duration, float t0,
                               float t1)
            : p0(a), p1(b), p2(c), T(duration), m0(t0), m1(t1) {}
        QorVec3 p0, p1, p2;
        float T;
        float m0, m1;
    };

    class QorCoArgsdegionMove : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsdegionMove(int32_t legionDirection) : direction(legionDirection) {}
        int32_t direction;
    };

    class QorCoArgscoPointMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoPointMove(const QorVec3& to, float duration) : target(to), T(duration) {}
        QorVec3 target;
        float T;
    };

    explicit cBs07(const Bs07CreateRecord& record = {{kStartX, kStartY, 0.0f}, {0, 0, 0, 0, 0}});
    ~cBs07() override;

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    float getMaxSpeedX() override { return 16.0f; }
    float getMaxSpeedY() override { return 16.0f; }
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    void playLabel(uint32_t index);
    void chooseNextColour();
    void startAfterCamel();

    QorCo check(QorTask::QorCoArgs& args);
    QorCo stay(QorTask::QorCoArgs& args);
    QorCo majestyOfBaal(QorTask::QorCoArgs& args);
    QorCo majestyOfBaalSound(QorTask::QorCoArgs& args);
    QorCo moonStep(QorTask::QorCoArgs& args);
    QorCo moonDive(QorTask::QorCoArgs& args);
    QorCo backMove(QorTask::QorCoArgs& args);
    QorCo bezier2CurveC(QorCoArgsbezier2CurveC& args);
    QorCo camelVaemitA(QorTask::QorCoArgs& args);
    QorCo camelVaemitB(QorTask::QorCoArgs& args);
    QorCo camelVaemitC(QorTask::QorCoArgs& args);
    QorCo shellMonitoring(QorTask::QorCoArgs& args);
    QorCo degionMove(QorCoArgsdegionMove& args);
    QorCo regionSound(QorTask::QorCoArgs& args);
    QorCo death(QorTask::QorCoArgs& args);
    // The death's steps: the knock-back and the take-off; the silhouette at the screen's centre
    // charging the moon; the rise over the column the fall will take; the moon's fall into the
    // ground; the pillar of fire, the defeat and the end.
    QorCo coDeathTakeOff(QorTask::QorCoArgs& args);
    QorCo coDeathMoonCharge(QorTask::QorCoArgs& args);
    QorCo coDeathRise(QorTask::QorCoArgs& args);
    QorCo coDeathMoonFall(QorTask::QorCoArgs& args);
    QorCo coDeathPillar(QorTask::QorCoArgs& args);
    QorCo coPlaySound_BS07_TREMBLE(QorTask::QorCoArgs& args);
    QorCo coPointMove(QorCoArgscoPointMove& args);
    // The band of the screen, 0 to 4 from the left, that the target player stands in.
    int32_t chooseMoonFallBand() const;

    // A point of a legion route, from the camera's screen; the zero vector past the four routes.
    static QorVec3& getLegionPathPoint(QorVec3& out, uint32_t direction, uint32_t index);
    // Whether the route's entry is its end marker (every entry past the routes is).
    static bool isLegionEntryEnd(uint32_t direction, uint32_t index);

    // The first player by life, or player 0; and where it stands.
    uint32_t targetPlayer() const;
    QorVec3 targetPosition() const;
    // -1 with the target left of the boss, +1 otherwise.
    float targetSign() const;

    void playSeRise();
    void playSeDescend();
    void playSeShowoff();
    void playSeMajesty(SePlayer& first, SePlayer& second);
    void playSeCamelShell();
    void playSeLegionStart();
    void playSeLegion(bool hard);
    // The death's cues.
    void playSeTremble();
    void playSeDeathFlyUp();
    void playSeWingOpen();
    void playSeMoonCharge();
    void playSeMoonChargeLost();
    void playSeMoonSlam();
    void playSeDeadIn();
    void playSeDeadTrans();

    uint32_t flags = 0;
    float appearTargetY = 0.0f;
    float homeY = 0.0f;
    uint32_t labelIndex = 8;
    int32_t direction = 4;
    int32_t directionCursor = 0;
    float targetX = 0.0f;
    int32_t colour = kColourNone;
    int32_t prevColour = kColourNone;
    uint32_t colourRepeats = 0;
    int32_t redCooldown = 0;
    int32_t picksBeforeRed = 4;
    CamelShellParams camelParams;
    std::vector<QorTWeakPointer<cEshBs07Camel>> camelShells;
    QorVec3 damageDir;
    // The column, 0 to 2 from the left, that the moon fell into; -1 before.
    int32_t fallColumn = -1;
    QorTWeakPointer<cEshBs07_PillarOfFire> pillar;

private:
    class QorCoArgscamelVaemit : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscamelVaemit(int32_t attack) : kind(attack) {}
        int32_t kind;
    };
    // The camel attack of a colour.
    QorCo camelVaemit(QorCoArgscamelVaemit& args);
    // The camel attack of the cycle's colour, as the new action.
    void startCamelAttack();
    // The fall starts once a life, however often the empty life is hit again.
    BossShared::cOncePerLife death_;
};

}  // namespace Bs07
