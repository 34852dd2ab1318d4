#pragma once
// What a player sees coming at him in a boss fight: the parts and shells that strike, each where it
// is and how it moved in the last frames, so that a run can tell where it will be a few frames on.
// The shell watch follows the works of a scene layer from frame to frame.
#include "engine/core/QorVec3.h"

#include <map>
#include <vector>

namespace stagewalk {

// A striking thing: where it is, how far it moved in the last frame and how that changed, how wide
// it strikes (its attack box, square unless `tall` gives its height) and how wide it can be struck
// (its damage box; 0: it cannot).
struct Hazard {
    QorVec3 at, v;
    float strike = 0.0f, struck = 0.0f;
    QorVec3 a = QorVec3();
    float tall = 0.0f;
    // Where it will be t frames on, going on as it went.
    QorVec3 after(float t) const { return at + v * t + a * (t * (t + 1.0f) / 2.0f); }
};

// A box around a player's feet: half its width, and from how far below to how far above them.
struct Box {
    float halfWidth, bottom, top;
};

class ShellWatch {
public:
    // With `hangingFalls`, a shell hanging still above the player counts as one about to fall.
    explicit ShellWatch(bool hangingFalls = false) : hangingFalls_(hangingFalls) {}

    // The works of the layer that strike, as they stand this frame.
    void update(int layer);
    // Each one as a hazard striking over `strike` (and struck over `struck`).
    void addHazards(std::vector<Hazard>& out, float strike, float struck = 0.0f) const;
    // Each one as a hazard over its own attack boxes as they stand this frame (at least `strike`
    // wide), centred where they are.
    void addBoxHazards(std::vector<Hazard>& out, float strike) const;
    // Whether any lies within `reach` of p in x; `moving`: only those that move.
    bool near(const QorVec3& p, float reach, bool moving = true) const;
    // Whether one comes into the box around p within `frames`; `away` (when given) the x it comes
    // from, less p's.
    bool threatens(const QorVec3& p, const Box& box, unsigned frames, float* away) const;

private:
    struct Track {
        QorVec3 at, v, a;
        // The attack boxes' bounds around the position: centre, width and height.
        QorVec3 boxCentre;
        float boxWidth = 0.0f, boxHeight = 0.0f;
    };
    std::map<const void*, Track> seen_;
    bool hangingFalls_;
};

}  // namespace stagewalk
