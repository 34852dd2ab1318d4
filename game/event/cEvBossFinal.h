#pragma once
// What the final boss's two fights on stage 11 share: the boss's standing figure in its room
// before the fight, the stairs behind the players that crumble cell by cell into debris, the
// camera's climb to the battle position in three phases (speeding up, cruising, braking), and the
// end of the fight that only marks it won.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/event/EventBossManager.h"

namespace FinalEffects {
class cEff_Utility;
}

namespace EventBoss {

// Stairs chips that break: 808 leaves its broken piece, the others of 800-810 go.
inline constexpr uint16_t kStairsChipFirst = 800;
inline constexpr uint16_t kStairsChipLast = 810;
inline constexpr uint16_t kStairsChipKept = 808;
inline constexpr uint16_t kStairsChipBroken = 1873;
// The drawn layers of the stage map that hold the stairs.
inline constexpr uint32_t kStairsLayers[2] = {1, 2};

// Breaks the stairs chip of the cell on both stairs layers of the current stage map; a chip
// outside the stairs range stays. Nothing without a scroll map.
void breakStairsChips(int32_t column, int32_t row);
// Two pieces of the cell's debris at the position, in the effects' layer: the two labels of
// "Set02_01.osb" in turn, falling and blinking. Nothing without that layer.
void spawnStairsDebris(const QorVec3& position, const uint32_t labelPair[2]);

class cEvBossFinal : public cManager {
public:
    static constexpr const char* kDebrisOsb = "Set02_01.osb";
    static constexpr uint32_t kStairsGroup = 384;
    static constexpr int32_t kStairsSteps = 6;
    static constexpr float kStairsCellWait = 6.0f;

    class QorCoArgscoMoveCamera : public QorCoArgs {
    public:
        QorCoArgscoMoveCamera() = default;
        QorCoArgscoMoveCamera(const QorVec3& to, float acceleration, float speed, float deceleration)
            : target(to), accelerationDistance(acceleration), maxSpeed(speed), decelerationDistance(deceleration) {}
        QorVec3 target;
        float accelerationDistance = 0.0f;
        float maxSpeed = 0.0f;  // units a frame
        float decelerationDistance = 0.0f;
    };
    // The first cell of the stairs and the way the column runs (+1 or -1); the row runs down.
    class QorCoArgscoScrollStairsBreak : public QorCoArgs {
    public:
        QorCoArgscoScrollStairsBreak(int32_t firstColumn, int32_t firstRow, int32_t step)
            : column(firstColumn), row(firstRow), columnStep(step) {}
        int32_t column;
        int32_t row;
        int32_t columnStep;
    };

    explicit cEvBossFinal(int32_t slot);
    ~cEvBossFinal() override;

    // The dead demo only marks the fight won: its closing step clears the bosses' per-play bit
    // and sets the defeated flag, also when it is cut short.
    QorCo coDeadDemo(QorCoArgs& args) override;
    // Moves the scene camera's fixed focus from where the camera is to the target: speeding up
    // over the acceleration distance to the maximum speed, cruising, braking over the
    // deceleration distance; the focus ends exactly on the target. A move shorter than the
    // acceleration distance speeds up the whole way. The camera's limits stay off.
    QorCo coMoveCamera(QorCoArgscoMoveCamera& args);
    // Six steps of two cells one after another, a cell every 6 frames: the stairs sound once
    // while the boss lives, then each cell broken with its debris ("Map11_A_01"/"_02" for the
    // first of a step, "Map11_B_01"/"_02" for the second).
    QorCo coScrollStairsBreak(QorCoArgscoScrollStairsBreak& args);

    // The boss's standing figure at the position, replacing the one before; its visibility;
    // its end.
    void createBossStandEffect(const QorVec3& position);
    void setBossStandEffectVisible(bool visible);
    void endBossStandEffect();
    FinalEffects::cEff_Utility* getBossStandEffect() const;

    // The boss while it is in play; null without one or once it has ended.
    cHitWork* liveBoss() const;

    QorTWeakPointer<FinalEffects::cEff_Utility> bossStandEffect;
};

}  // namespace EventBoss
