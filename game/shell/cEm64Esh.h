#pragma once
// The patrolling eye's drop: it falls straight down from the eye and ends where it touches the
// map or once it leaves the screen. The evil eye's drop bursts on the map instead and sets a
// burning piece on the floor to each side; each piece, a few frames on, sets the next one a step
// further out while floor lies under the new spot and the spread distance lasts, so a short line
// of fire runs outwards along the floor. Any damage ends a drop or a piece. It plays from the
// eye's own sprite file and keeps no link to the eye.
#include <cstdint>
#include <string>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em64Esh {

class cEm64Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm64Esh>;
    static constexpr int32_t kModeDrop = 0;
    static constexpr int32_t kModeSpreading = 1;
    static constexpr int32_t kModePiece = 3;
    static constexpr int32_t kLayer = 14;
    static constexpr uint32_t kSubKind = 35;

    // The shell's five values: fall speed, spread step frames, spread distance, spread unit and
    // burn frames.
    struct Params {
        float value[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    };

    // A drop; attackIndex is the eye's variant.
    cEm64Esh(const QorVec3& pos, int32_t mode, const Params& params, const char* osbName, int32_t attackIndex);
    // A burning piece.
    cEm64Esh(const QorVec3& pos, const Params& params, const char* osbName, float spreadDir, float spreadLeft);

    // Makes a drop or a piece in the shells' scene layer; nothing without the layer.
    static void launch(const QorVec3& pos, int32_t mode, const Params& params, const char* osbName,
                       int32_t attackIndex);

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    // There is floor one pixel below the point and distance left to spread.
    bool canSpreadTo(const QorVec3& p);

    int32_t mode = kModeDrop;
    Params params;
    std::string osbName;
    uint8_t spreading = 0;
    float spreadDir = 0.0f;
    float spreadLeft = 0.0f;

private:
    void setupBody(const char* osb, int32_t attackIndex);
    void spawnPiece(const QorVec3& at, float dir, float left);
    void endWith(bool withSound);

    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coDiffusion(QorTask::QorCoArgs& args);
    QorCo coBurning(QorTask::QorCoArgs& args);
    QorCo coBurningDiffusion(QorTask::QorCoArgs& args);
    class QorCoArgscoOnDestroy : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoOnDestroy(bool sound) : withSound(sound) {}
        bool withSound;
    };
    QorCo coOnDestroy(QorCoArgscoOnDestroy& args);
};

}  // namespace Em64Esh
