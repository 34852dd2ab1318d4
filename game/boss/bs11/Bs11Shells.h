#pragma once
// What the final boss's effect shells share: their sprite file and render pass, their layer, and
// the way they are put there and play their cues.
#include <cstdint>

#include "engine/core/QorWorkBase.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cWork.h"

namespace Bs11Shells {

inline constexpr const char* kEffectOsb = "bs21_ef.osb";
inline constexpr uint32_t kRenderPass = 16;
inline constexpr int32_t kShellLayer = 14;

// A new shell in the shell layer of the current scene; null without that layer.
template <class Shell, class Param>
Shell* addToShellLayer(const Param& param) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    typename Shell::SPtr shell(new Shell(param));
    QorWorkBase::addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

// One cue now, its handle let go.
inline void playCue(cWork* work, uint32_t cue, uint32_t bank) {
    if (work == nullptr) return;
    cWork::SePlayer dropped;
    work->playSe(dropped, cue, bank, 0.0f);
}

}  // namespace Bs11Shells
