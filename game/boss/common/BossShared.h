#pragma once
// What every boss shares beyond the boss base: the once-per-life answer to an empty life, the
// reads of a sprite part that tolerate a missing player or label, and the test for the scene
// layer a boss puts its effects and shells under.
#include <cstdint>

#include "game/framework/work/cWork.h"

namespace BossShared {

// Boss events run their fight scripts here.
inline constexpr uint32_t kFightScriptGroup = 0;

// The hit path tells a work of an empty life after every hit that lands while the life is 0;
// a boss answers only the first of them, until its life is given back.
class cOncePerLife {
public:
    // True the first time since construction or the last rearm.
    bool take() {
        if (spent_) return false;
        spent_ = true;
        return true;
    }
    void rearm() { spent_ = false; }
    bool isSpent() const { return spent_; }

private:
    bool spent_ = false;
};

// Time of the part's player; 0 without a part or a player.
float partTime(const cWork& work, uint32_t partKey);
// Length of the label in the part's sequence; 0 without the part or the label.
float labelLength(const cWork& work, uint32_t partKey, uint32_t label);
// Plays the label on the part from the time (the player sought there); nothing without the part.
void playFromTime(cWork& work, uint32_t partKey, uint32_t label, float time);
// Sets the playback rate of the part's sequence; nothing without the part.
void setPartRate(cWork& work, uint32_t partKey, float rate);
// Whether the current scene context has the layer.
bool hasSceneLayer(int32_t index);

}  // namespace BossShared
