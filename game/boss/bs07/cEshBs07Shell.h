#pragma once
// What the flyer's shells share: the link to the boss whose shell-control word they read, the
// shells' sprite part (the boss's sheet, drawn over the boss) bound to their hit records, and
// their place in the shell layer.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs07 {

class cBs07;

class cEshBs07Shell : public cEshWork {
public:
    static constexpr int32_t kShellLayer = 14;
    static constexpr uint32_t kShellSubKind = 50;
    static constexpr uint32_t kRenderPass = 17;

    // A shell of the boss (which may be null), in the boss's work group, or the shells' default
    // one for a group label of 0.
    cEshBs07Shell(cBs07* boss, uint32_t groupLabel, int32_t word0 = 0);

    // The boss, or null once it is gone.
    cBs07* boss() const;
    // The boss is gone or has begun its fall: the shells that follow it end.
    bool isBossLost() const;

protected:
    // Sub-kind, life and attack (and defence, when given) records, and part 0 playing the label
    // with the records bound to its boxes.
    void setUpShell(const HitParam::LifeRecord& life, const HitParam::AttackEntry* attack,
                    const HitParam::DefenceEntry* defence, uint32_t label);
    // The shell joins the shell layer of the current scene; false, leaving it out, without one.
    static bool addToShellLayer(cEshBs07Shell* shell);
};

}  // namespace Bs07
