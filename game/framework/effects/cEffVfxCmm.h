#pragma once
// The common effects: sparks, fire, bombs, souls, splashes, smoke and flashes of the common
// effect file (category 0, and 5 for the same pictures without sounds), and the few effects
// kept in the players' and player shells' sprite files (categories 1-4).
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/effects/cEffVfxBase.h"

namespace EffVFX {

class cEffVfxCmm : public cEffVfxBase {
public:
    using SPtr = QorTSharedPointer<cEffVfxCmm>;

    // The number of animations of the common effect file.
    static constexpr int32_t kCommonCount = 37;

    // The caller puts the effect into a layer or under a parent.
    static SPtr create(const QorVec3& position, uint32_t direction, int32_t category, int32_t index,
                       int32_t renderPass);

    const char* getOsbName(int32_t category) override;
    uint32_t getAnimLabel(int32_t index) override;
    SoundId getSoundId(int32_t index) override;

    // The label names of a category's animations, in index order; count 0 for none.
    static const char* const* animNames(int32_t category, int32_t& count);

private:
    using cEffVfxBase::cEffVfxBase;
};

} // namespace EffVFX
