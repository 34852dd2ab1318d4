#pragma once
// The sea creature fought as one who knows it, for the general fighter (BossFighter.h): an aim
// that foresees its head along the head's own motion, and along the whole path of the second
// form's swing out and back across its resting point (kept out of with a little room, so that the
// sword reaches it from beside), each falling icicle along its fall, every drop of a filth rain from the moment
// its spawner appears (where and when each pair will fall, and the drops falling as they fall),
// and its wave from the slam it rears up for (each crest where and while it strikes, on either
// side of the spot it slams into). It goes for the head (the first form's with jumping slashes,
// the second form's front head on the deck) and the larvae that come up, rests beside the head,
// and keeps within the arena the creature took from the view. It reads the game's state and
// writes none of it.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/QorVec3.h"

#include "tests/game/main/BossFighter.h"

class cHitWork;
class cPlWork;
class cEshBs04;
namespace Bs04 {
class cBs04;
}

namespace bs04fight {

class CreatureAim {
public:
    bossfight::Goal operator()(const cPlWork& body, cHitWork& boss);

private:
    // A wave on its way: the frame its spawner sends its first two crests, where it slams, and
    // whether it is the hard wave (higher crests that strike longer).
    struct Wave {
        bool coming = false;
        float from = 0.0f;
        float x = 0.0f;
        bool hard = false;
        const void* spawner = nullptr;
    };
    // A filth rain's spawner as first seen: the frame, where it stands, the frames between its
    // pairs and before the first.
    struct Rain {
        float seenAt = 0.0f;
        float x = 0.0f;
        float interval = 0.0f;
        float delay = 0.0f;
    };

    void follow(Bs04::cBs04& creature);
    // Where the second form's head will have moved `t` frames on (entry t; entry 0 is unused)
    // while it swings out and back across its resting point: along its motion's tracks for the
    // rest of the swing's current stretch, and along the stretches the swing goes on with.
    std::vector<QorVec3> swingPath(Bs04::cBs04& creature) const;
    void foreseeHead(Bs04::cBs04& creature, bossfight::Goal& goal) const;
    void foreseeShells(Bs04::cBs04& creature, bossfight::Goal& goal);
    void foreseeWave(const cPlWork& body, Bs04::cBs04& creature, bossfight::Goal& goal) const;
    void foreseeRain(const cEshBs04& spawner, Bs04::cBs04& creature, bossfight::Goal& goal);
    void addLarvae(bossfight::Goal& goal) const;
    void keepToTheArena(Bs04::cBs04& creature, bossfight::Goal& goal) const;

    unsigned frame_ = 0;
    uint32_t pose_ = 0;
    // The second form's swing: the stretch its pose began (-1 while it does not swing), the
    // frame it began, the way the swing goes out (1 or -1) and the loops it has turned.
    int swingStretch_ = -1;
    unsigned swingAt_ = 0;
    float swingDir_ = 1.0f;
    int swingLoops_ = 0;
    Wave wave_;
    std::map<const void*, Rain> rains_;
    // The deck, where the player last stood.
    float floor_ = 0.0f;
};

}  // namespace bs04fight
