#pragma once
// One freeze of a hit work: what it changes, so that the thaw puts each back. Frozen, the work's
// action groups are paused, its gravity and friction are off, its sprite part (when the entry
// names both animations) draws in the frozen pass, and an ice block hangs below the work.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

class QorObjSeq;

class cHitWorkFreeze {
public:
    // The last frames of a freeze blink before the thaw.
    static constexpr float kBlinkFrames = 150.0f;

    // The freeze of work by its entry, with the part's render pass as it is before the freeze.
    cHitWorkFreeze(cHitWork& work, const cHitWork::FreezeSpriteEntry& entry);

    // A freeze of time frames: frozen still, then blinking.
    static float stillFrames(float time) { return time >= kBlinkFrames ? time - kBlinkFrames : 0.0f; }
    static float blinkFrames(float time) { return time >= kBlinkFrames ? kBlinkFrames : time; }

    void freeze(cHitWork& work) const;
    // Runs in the freeze's clean-up: the ice ends, the work is told unless it has no life left.
    void thaw(cHitWork& work) const;

    // The entry names a freeze and a blink animation for its part.
    bool playsSprites() const { return sprites_; }
    uint32_t partKey() const { return entry_->partKey; }
    uint32_t freezeLabel() const { return entry_->freezeLabel; }
    uint32_t blinkLabel() const { return entry_->blinkLabel; }

private:
    const cHitWork::FreezeSpriteEntry* entry_;
    bool sprites_;
    QorObjSeq* seq_;       // the part as the freeze starts; null without sprites
    uint32_t renderPass_;  // its pass before the freeze
};
