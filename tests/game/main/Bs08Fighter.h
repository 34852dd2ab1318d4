#pragma once
// The fly boss's first form fought as one who knows it, for the general fighter (BossFighter.h):
// an aim that foresees every fly it has sent, frame by frame (a fly shot's wave, a stream's
// straight line, a band's ellipse, a returning fly's way to the body), and the flies still to come
// (the stream a warned muzzle will spray, the S stream ahead of the swarm), and keeps out of the
// body, whole or about to re-form where the player stood. It rests where the patterns leave room:
// hopping high while the S move lines the body up with him (so that its stream passes over his
// head), across the room from the C move's swarm and walking towards it as it sends its bands
// (each comes down where he was), beside the body as the swarm returns; and it goes for the body
// while it can be struck. It reads the game's state (the boss, its swarm, the flies) and writes
// none of it.
#include <cstdint>
#include <vector>

#include "engine/core/QorVec3.h"
#include "tests/game/main/BossFighter.h"

class cHitWork;
class cPlWork;
namespace Bs08 {
class cBs08;
}
namespace Bs08Esh {
class cBs08Esh;
}

namespace bs08fight {

class FlyAim {
public:
    bossfight::Goal operator()(const cPlWork& body, cHitWork& boss);

private:
    // A fly's box about its place, as its attack box stands.
    struct Shape {
        float dx = 0.0f;
        float dy = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    // The boss's moves as the aim follows them: the frame the warning of a fly-shot unit began
    // and its muzzle, and the frame its spray began; the swarm's state, the frame it took it and
    // the state before.
    struct Moves {
        int32_t warnMuzzle = -1;
        unsigned warnAt = 0;
        unsigned sprayAt = 0;
        bool spraying = false;
        int32_t swarmState = -1;
        int32_t swarmBefore = -1;
        unsigned swarmAt = 0;
        int32_t mode = -1;
        // The frame the swarm was formed (the S move lines the body up with the player from then).
        const void* swarm = nullptr;
        unsigned formedAt = 0;
    };

    void follow(Bs08::cBs08& boss);
    // Where a fly of the boss will be `t` frames on.
    QorVec3 flyAt(const Bs08Esh::cBs08Esh& fly, unsigned t) const;
    void foreseeFlies(bossfight::Goal& goal);
    void foreseeSpray(Bs08::cBs08& boss, bossfight::Goal& goal);
    void foreseeStream(Bs08::cBs08& boss, bossfight::Goal& goal);
    void foreseeBody(Bs08::cBs08& boss, bossfight::Goal& goal);
    // While the S move lines the body up with the player, the ground is kept out of: hopping, he
    // draws it up, and its stream passes over his head.
    bool lifting() const;
    void liftTheStream(Bs08::cBs08& boss, const cPlWork& body, bossfight::Goal& goal) const;
    void add(bossfight::Goal& goal, unsigned t, const QorVec3& at, const Shape& shape) const;
    // Where the player waits, from the boss's move.
    void rest(Bs08::cBs08& boss, const cPlWork& body, bossfight::Goal& goal);

    unsigned frame_ = 0;
    Moves moves_;
    Shape shape_;
    // The floor, where he last stood.
    float floor_ = 0.0f;
    // A C move's walk towards the swarm: where it began, and the frame the sending began.
    float walkFrom_ = 0.0f;
    bool walking_ = false;
    unsigned shotAt_ = 0;
};

}  // namespace bs08fight
