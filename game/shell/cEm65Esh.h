#pragma once
// The running dogs' shell. An ember, laid by the hellhound as it runs, drops to the floor, burns
// there for a set time and goes out; the shell the third dog throws from the air flies straight
// at its target's centre, through walls, until it leaves the screen. Any damage ends either. It
// plays from the dog's own sprite file and keeps no link to the dog.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em65Esh {

class cEm65Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm65Esh>;
    static constexpr int32_t kModeEmber = 0;
    static constexpr int32_t kModeThrown = 1;
    static constexpr int32_t kLayer = 14;
    static constexpr uint32_t kSubKind = 40;

    // The ember's life in frames and the thrown shell's speed.
    struct Params {
        float value[2] = {0.0f, 0.0f};
    };

    // variantNumber is the dog's (1 for the ember's, 2 for the thrower); player the target.
    cEm65Esh(const QorVec3& pos, int32_t mode, const Params& params, const char* osbName, int32_t variantNumber,
             uint32_t player);

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    int32_t mode = kModeEmber;
    Params params;
    QorVec3 aimDir;

private:
    void setupBody(const char* osbName);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coBurning(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em65Esh

// Makes the shell in the shells' scene layer and returns it; without the layer it lives only as
// long as the pointer returned.
Em65Esh::cEm65Esh::SPtr createEm65Esh(const QorVec3& pos, int32_t mode, const Em65Esh::cEm65Esh::Params& params,
                                      const char* osbName, int32_t variantNumber, uint32_t player);
