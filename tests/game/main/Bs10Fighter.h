#pragma once
// Boss 10's eyes and heart fought at their full life, on the keyboard. Every frame the fighter
// plays each of a handful of moves some frames ahead (a walk either way for a while or all the
// way, standing, a jump, a slash now or at the top of the jump) against the homing shells as they
// go: a flying shell keeps its step to the end of its leg; a shell standing still turns on the
// player at the end of its stop and flies at where he will be then, and a slash whose sword
// meets a shell cuts it down. It takes the move that is touched last (or never), and of those the
// one that strikes the most eyes (or the heart) and ends nearest the place it strikes from. It
// reads the game's state (the player, the shells, the eyes) and writes none of it.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/QorVec3.h"

class cPlWork;
namespace Bs10 {
class cBs10Body;
}

namespace bs10route {

class EyeFighter {
public:
    // The keys of the next frame for the player's body against the boss as they stand.
    std::vector<uint32_t> keys(const cPlWork& body, Bs10::cBs10Body& boss);

private:
    // A box in the world's space: its centre and half sizes, y up.
    struct Box {
        float x = 0.0f;
        float y = 0.0f;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
    };
    // A homing shell as the fighter follows it: where it is, its step a frame, the frame its
    // stop or its leg began, and the stops it has made (after the third it flies straight on).
    struct Shell {
        QorVec3 at;
        float stepX = 0.0f;
        float stepY = 0.0f;
        bool still = false;
        unsigned since = 0;
        unsigned stops = 0;
        unsigned seen = 0;
    };
    // Anything else of the boss that strikes: a box and its step a frame (a pillar still to
    // rise is its whole column, standing).
    struct Hazard {
        Box box;
        float stepX = 0.0f;
        float stepY = 0.0f;
        // The frame (from now) it starts to strike.
        unsigned from = 0;
    };
    // One way to play the next frames: the walk's direction and for how many frames, whether a
    // jump starts now, and whether a slash starts now or at the top of the jump.
    struct Plan {
        int direction = 0;
        unsigned walkFrames = 0;
        bool jump = false;
        bool slashNow = false;
        bool slashAtTop = false;
    };
    // How a plan fared: the first frame a shell touches the player (0: none), the eyes its
    // sword meets, the shells it cuts, and where the player ends.
    struct Outcome {
        unsigned touchedAt = 0;
        unsigned struck = 0;
        unsigned cut = 0;
        float endX = 0.0f;
    };

    void followShells();
    void lookAtTargets(const cPlWork& body, Bs10::cBs10Body& boss);
    Outcome play(const Plan& plan, const QorVec3& feet) const;
    float score(const Outcome& outcome, const Plan& plan) const;
    // The player's feet `t` frames into the plan, and whether his sword is out then (its box).
    QorVec3 feetAt(const Plan& plan, const QorVec3& feet, unsigned t) const;
    bool swordAt(const Plan& plan, const QorVec3& feetThen, unsigned t, Box& sword) const;
    // The shell's centre `t` frames on, it turning on `aim` once its stop ends.
    QorVec3 shellAt(const Shell& shell, unsigned t, const QorVec3& aim) const;

    std::map<const void*, Shell> shells_;
    std::vector<Hazard> hazards_;
    std::map<const void*, QorVec3> hazardsBefore_;
    std::map<const void*, unsigned> pillarsSeen_;
    std::vector<Box> targets_;
    float standX_ = 0.0f;
    float restX_ = 0.0f;
    unsigned frame_ = 0;
    // The current slash and jump: the frame each began (the slash holds a grounded player
    // still), whether the jump's top slash is still to come, and the way the player faces.
    unsigned slashAt_ = 0;
    bool slashing_ = false;
    bool slashOnGround_ = false;
    unsigned jumpAt_ = 0;
    bool jumping_ = false;
    bool topSlashDue_ = false;
    int jumpDirection_ = 0;
    // The jump key was held the last frame: a new jump needs it let go first.
    bool jumpHeld_ = false;
    float facing_ = 1.0f;
    // Where the shells aim, from his feet.
    QorVec3 centre_;
    // The blink after a hit, which nothing hurts through, and the life it was last seen at.
    unsigned blinkUntil_ = 0;
    float lastLife_ = -1.0f;
};

}  // namespace bs10route
