#pragma once
// The configurable standard shell: everything it is comes from the description the firing enemy
// fills (sprite, labels, movement, life time, range, hit records, body box, and the effect or
// sound of a hit and of its destruction). A hit ends it unless it pierces; time, the map or its
// life running out end it too, after its end animation.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/shell/cEshStdBase.h"

class cWork;

namespace EshStd {

class cEshStd : public cEshStdBase {
public:
    using SPtr = QorTSharedPointer<cEshStd>;

    // The shell keeps what it needs of the description, which the caller may reuse at once.
    cEshStd(cWork& owner, const cEshStdParam& param, const QorVec3& position, uint32_t dirFlags);

    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    const char* getOsbName() override { return osbName; }
    int32_t getRenderPass() override { return renderPass; }
    uint32_t getStartAnim() override { return startAnim; }
    uint32_t getMoveAnim() override { return moveAnim; }
    uint32_t getEndAnim() override { return endAnim; }
    void onTimeUp() override { active = false; }
    void onMapContact() override { active = false; }

    const char* osbName = nullptr;
    int32_t renderPass = 16;
    uint32_t startAnim = 0;
    uint32_t moveAnim = 0;
    uint32_t endAnim = 0;
    int32_t hitEffectCategory = cEshStdParam::kNoEffect;
    int32_t hitEffectIndex = 0;
    int32_t deadEffectCategory = cEshStdParam::kNoEffect;
    int32_t deadEffectIndex = 0;
    bool pierce = false;
    cEshStdParam::Sound hitSe;
    cEshStdParam::Sound deadSe;

private:
    // The common effect of the category in pass 20, or for "no effect" the sound unless it is
    // the all-ones none.
    void react(int32_t category, int32_t index, const cEshStdParam::Sound& sound);
};

// A new shell of the owner, not yet in the task tree (the caller adds it to layer 14).
cEshStd* create(cWork& owner, const cEshStdParam& param, const QorVec3& position, uint32_t dirFlags);

}  // namespace EshStd

