#pragma once
// What boss 10 and its event ask of the room's figures and gimmicks, which sit above the
// bosses and the events: the exorcist, the scaffolds, the stand-by figure and the falling arm,
// the two hands of the last attack. The gimmicks install the links when they register; until
// then nothing is made and every wait on a figure passes at once.
#include <cstdint>
#include <functional>

#include "engine/core/QorVec3.h"

class cWork;

namespace Bs10 {

enum class HandAction : uint8_t { kAttack, kDamage, kReactive, kFall };

struct Bs10RoomLinks {
    // The exorcist seated in the room (on its layer; null without it), one of her actions, and
    // whether the last one still runs.
    std::function<cWork*(const QorVec3& position)> createAlly;
    std::function<void(cWork& ally, int32_t kind)> startAllyAction;
    std::function<bool(cWork& ally)> isAllyBusy;
    // A room gimmick of a variant (0 scaffold, 1 stand-by figure, 2 falling arm) on its layer.
    std::function<cWork*(const QorVec3& position, int32_t variant)> createRoomGimmick;
    std::function<void(cWork& scaffold)> breakScaffold;
    // A hand of the last attack, not yet in any layer (the caller adopts it).
    std::function<cWork*(const QorVec3& position, uint32_t directionFlags, uint32_t layer)> createHand;
    std::function<void(cWork& hand, HandAction action)> startHandAction;
};

// The one set of links, owned by the boss library.
Bs10RoomLinks& roomLinks();

}  // namespace Bs10
