#pragma once
// What the rabbit heads ask of the fifth battle's room, whose gimmicks sit above the bosses: the
// invisible footing a frozen, fallen or charging head puts under the players, and the point it
// follows. The gimmicks install the links when they register; until then a head makes no
// footing and its footing updaters skip their work.
#include <cstdint>
#include <functional>

#include "engine/core/QorVec3.h"

class cWork;

// The creation record of a head's footing: kind 1 for a frozen or dead head, anything else for
// the death assault; the index is the head's side.
struct RabbitHeadFootingParam {
    QorVec3 position;
    int32_t kind = 0;
    uint32_t index = 0;
};

struct Bs11RoomLinks {
    // A new footing in its scene layer, or null.
    std::function<cWork*(const RabbitHeadFootingParam& param)> createFooting;
    // Points the footing at the point whose x it follows; nothing for any other work.
    std::function<void(cWork& footing, const QorVec3& target)> setFootingTarget;
};

// The one set of links, owned by the boss library.
Bs11RoomLinks& bs11RoomLinks();

// The link's answers, null or nothing while no gimmick installed them.
cWork* createRabbitHeadFooting(const RabbitHeadFootingParam& param);
void setRabbitHeadFootingTarget(cWork* footing, const QorVec3& target);
