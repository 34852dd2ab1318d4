#pragma once
// The invisible gimmick that the stage events of stages 3 and 5 set over their water: fixed
// damage boxes over the water and ice areas, and a rewrite object at the struck cell when a
// player's attack hits one. A freezing attack freezes the water there, any other attack breaks
// the ice; the manager itself never loses life.
#include <cstdint>
#include <span>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSHitEng.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkFreezeCell {

class cManager : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cManager>;

    static constexpr uint32_t kSubKind = cGmkWork::kSubKindFreezeCells;
    static constexpr uint32_t kVariants = 3;

    // Variant 0 covers stage 3, variants 1 and 2 stage 5; the label is the draw-layer label.
    cManager(uint32_t variant, uint32_t label);
    ~cManager() override;

    uint32_t variant() const { return static_cast<uint32_t>(createWord0); }
    // The variant's boxes, in world coordinates (the manager stands at the origin); none for a
    // variant past the three.
    std::span<const QorSHitEng::QorHitBox> boxes() const;

    // A hit makes at most one rewrite object, at the first probe point around the hit whose cell
    // the attack can change.
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo&) override {}

private:
    // After the base's update has emptied the block for the frame: the boxes go back in.
    QorCo postProc(QorTask::QorCoArgs& args);
};

}  // namespace GmkFreezeCell
