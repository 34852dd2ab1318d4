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

    // The finale's sword users (variant 0 drives player 1's, any other player 2's) on their
    // layer, with their facing; null without it.
    std::function<cWork*(int32_t variant, const QorVec3& position, uint32_t directionFlags)> createSwordUser;
    // 0 standing by, 1 walking in, 2 charging, 3 released.
    std::function<uint8_t(cWork& figure)> swordUserBusy;
    std::function<void(cWork& figure, bool chosen)> setSwordUserChosen;
    std::function<void(cWork& figure)> startSwordUserSlash;
    // 0 stand, 1 stay, 2 the catch of the extra ending.
    std::function<void(cWork& figure, int32_t kind)> startSwordUserAction;
    std::function<void(cWork& figure, cWork* target)> setSwordUserTarget;

    // The party of the episode at a place (three entries, the unused ones null), their cue
    // flag, and the gunner's exorcist.
    std::function<void(uint32_t episode, const QorVec3& position, cWork* out[3])> createParty;
    std::function<void(cWork& figure, bool cue)> setPartyCue;
    std::function<bool(cWork& figure)> isPartyCued;
    std::function<void(cWork& gunner, cWork* target)> setGunnerTarget;
};

// The one set of links, owned by the boss library.
Bs10RoomLinks& roomLinks();

}  // namespace Bs10
