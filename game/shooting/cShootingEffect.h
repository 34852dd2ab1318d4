#pragma once
// The mode's short-lived sprite effect: one animation at a point, with an optional sound, ending
// with its animation (at the latest after 300 frames, so a looping one cannot stay for ever).
#include <cstdint>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/shooting/cShootingWork.h"

struct cShootingEffectParam {
    // Defaults: "bomb_S" of "EffCmm.osb" at the manager's camera position, tracking, pass 20.
    cShootingEffectParam();
    QorKEMString spriteFile;
    QorKEMString label;
    QorVec3 position;
    int32_t alwaysTrack = 1;
    float rotation = 0.0f;  // radians about z
    int32_t renderPass = 20;
    uint32_t seLabel = 0xffffffffu;
    uint32_t seBank = 0xffffffffu;
};

class cShootingEffect : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<cShootingEffect>;

    explicit cShootingEffect(const cShootingEffectParam& param);
    ~cShootingEffect() override;

    void start();
    QorCo co_upadteFrame(QorTask::QorCoArgs& args);

    const cShootingEffectParam& param() const { return param_; }

private:
    cShootingEffectParam param_;
};

// Under root 8 of the current scene context, started.
cShootingEffect* spawnShootingEffect(const cShootingEffectParam& param);
cShootingEffect* createShootingEffect(const char* label, const QorVec3& pos);
cShootingEffect* createShootingEffectWithSe(const char* label, const QorVec3& pos, uint32_t seLabel, uint16_t seBank);
