#pragma once
// A boss fought as a player fights it, on the keyboard: each frame the fighter looks at what can
// hurt the first player (the attack boxes of every work whose attacks reach him, each with the step
// it took since the last frame, and the places such boxes have just passed, where a column of
// shells marches on), follows each a little way ahead, and takes the keys whose next frames stay
// clear of them and of the spans it is told to keep out of: a walk either way (turning once on the
// way), a stand, a jump, a blow. Where it is safe it goes for the boxes it is told to strike, with
// the sword user's slash (standing, or at the top of a jump), and else waits where it is told. It
// knows the sword user's walk, the one height of his jump and the frames his slash keeps him
// standing, and of a boss only what its aim tells it.
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <vector>

class QorObjMotion;
class QorTaskNode;
class cHitWork;
class cPlWork;
namespace EventBoss {
class cManager;
}
namespace programrun {
class ProgramRun;
}

namespace bossfight {

// The sword user as the sample game moves him: his walk a frame, his jump (the height above the
// take-off, frame by frame from the press, the one height every jump has), and his slash: its box
// from the frames after the press until it ends, in front of his feet, and the frames a slash on
// the ground holds him. The fighters plan with it.
namespace swordUser {
inline constexpr float kWalkStep = 4.0f / 3.0f;
inline constexpr float kJumpArc[] = {0,  4,  7,  10, 14, 16, 19, 22, 24, 26, 28, 30, 31, 32, 34, 34, 35, 36, 36, 36,
                                     36, 36, 35, 34, 34, 32, 31, 30, 28, 26, 24, 22, 19, 16, 14, 10, 7,  4,  0};
inline constexpr unsigned kJumpFrames = std::size(kJumpArc) - 1;
inline constexpr unsigned kBlowFirst = 8;
inline constexpr unsigned kBlowLast = 20;
inline constexpr unsigned kBlowHolds = 21;
inline constexpr unsigned kComboAt = 10;
inline constexpr float kSwordAhead = 16.0f;
inline constexpr float kSwordUp = 14.0f;
inline constexpr float kSwordWidth = 22.0f;
inline constexpr float kSwordHeight = 14.0f;
} // namespace swordUser

// A box in the world's space: its centre and size, y up.
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The boxes of a work that take blows, while it takes them; none else.
void appendHurtBoxes(cHitWork& work, std::vector<Box>& out);
// The boxes a work strikes with, while it strikes; none else.
void appendAttackBoxes(cHitWork& work, std::vector<Box>& out);

// The box moved by (dx, dy).
Box moved(const Box& box, float dx, float dy);

// Where a component moved by its motion's track will be `t` frames on: along its curve, or by its
// speed and acceleration while the track lasts; `now` when it has no track.
float along(const QorObjMotion& motion, int32_t component, float now, float t);

// Every task placed directly under the scene's layer root `layer`; every one of them that is a
// `Work` (a boss's shells, where the fighter foresees them itself).
void eachTaskInLayer(int32_t layer, const std::function<void(QorTaskNode&)>& visit);
template <class Work>
void eachInLayer(int32_t layer, const std::function<void(Work&)>& visit) {
    eachTaskInLayer(layer, [&visit](QorTaskNode& task) {
        if (auto* work = dynamic_cast<Work*>(&task)) visit(*work);
    });
}

// What the fighter goes for this frame.
struct Goal {
    // The boxes a blow should land in; none: nothing to strike now.
    std::vector<Box> targets;
    // Where to stand while nothing can be struck (or while striking is not safe).
    float restX = 0.0f;
    // How far the player may stray from restX before it counts against a plan.
    float restSlack = 8.0f;
    // Places the player must keep out of (what is coming there, the fighter cannot see yet),
    // from a frame ahead until another: spans of x where his feet must not be, and boxes his own
    // box must not touch; each counts as a touch.
    struct KeepOut {
        float left = 0.0f;
        float right = 0.0f;
        unsigned from = 0;
        unsigned until = ~0u;
        // With a height, a box from bottom to top rather than a span of the feet.
        float bottom = 0.0f;
        float top = 0.0f;
    };
    std::vector<KeepOut> keepOut;
    // What the aim foresees of its own, frame by frame ahead (entry t, t frames on; entry 0 is
    // unused): boxes that strike then, each weighed as a followed threat's box is. The works it
    // foresees so are left to it: the fighter follows none of their boxes itself.
    std::vector<std::vector<Box>> foreseen;
    std::vector<const cHitWork*> foreseenWorks;
    // Whether a jump is planned to keep the way it took off to its landing (the walk keys steer
    // it no more), rather than to follow the walk.
    bool jumpKeepsItsWay = false;
    // Whether every jump is jumped again at its top (the sword user's second jump in the air),
    // to stay high for long.
    bool jumpAgain = false;
    // Whether no blow is to start now: a slash holds the player where he stands, and what is about
    // to strike there must be stepped out of first.
    bool holdBlows = false;
};

class Fighter {
public:
    // The keys for the next frame, from what the world shows now.
    std::vector<uint32_t> keys(const cPlWork& body, const Goal& goal);

    // What can hurt the player, as the fighter saw it this frame.
    struct Threat {
        Box box;
        float stepX = 0.0f;
        float stepY = 0.0f;
        // The box's place the frame before the last, and the circle through the three places
        // when it turns on one (a ring of shells): its centre, radius, the angle of the box now
        // and its turn a frame.
        float beforeX = 0.0f;
        float beforeY = 0.0f;
        bool circling = false;
        float centreX = 0.0f;
        float centreY = 0.0f;
        float radius = 0.0f;
        float angle = 0.0f;
        float turn = 0.0f;
        // A shell the sword can cut down (it takes the player's blows).
        bool breakable = false;
    };

private:
    // One way to play the next frames: the walk's direction, turned to a second one after some
    // frames, and whether a jump and a blow start now.
    struct Plan {
        int direction = 0;
        unsigned turnAt = 0;
        int turnTo = 0;
        bool jump = false;
        bool blow = false;
    };
    struct Key {
        const void* block;
        uint32_t entry;
        uint32_t box;
        bool operator<(const Key& other) const;
    };

    void lookAtThreats(const cPlWork& body, const Goal& goal);
    float danger(const Plan& plan, const Box& self, const Goal& goal) const;
    float strikes(const Plan& plan, const Box& self, const Goal& goal) const;
    float offset(const Plan& plan, unsigned frame, float& dy) const;
    // The walk's direction at `frame` of a plan.
    int directionAt(const Plan& plan, unsigned frame) const;
    // The sword's box at `frame` of a plan with a blow, or false when the slash is not out then.
    bool swordAt(const Plan& plan, const Box& self, unsigned frame, Box& sword) const;
    // Whether the plan's slash cuts the shell down by `frame`.
    bool cutDown(const Plan& plan, const Box& self, const Threat& threat, unsigned frame) const;
    bool onTrail(const Box& box) const;

    std::vector<Threat> threats_;
    std::map<Key, Threat> last_;
    // The cells of the world (a coarse grid) that threats have passed in the last frames, with
    // the frame each was last passed.
    std::map<std::pair<int32_t, int32_t>, unsigned> trail_;
    // The frame count of this fight, the frame the current jump and blow began (for the arc and
    // the standing slash), and whether this jump's slash has been given.
    unsigned frame_ = 0;
    unsigned jumpAt_ = 0;
    bool jumping_ = false;
    unsigned blowAt_ = 0;
    bool blowing_ = false;
    bool airBlowGiven_ = false;
    // The way the current jump took off, and whether jumps keep it (from the goal of the frame).
    int jumpDirection_ = 0;
    bool jumpKeepsItsWay_ = false;
    bool jumpedAgain_ = false;
    // The way the player faces this frame: 1 right, -1 left; and the frames he has left of the
    // invincibility a hit gives him (he blinks), which nothing can hurt him through.
    float facing_ = 1.0f;
    float invincible_ = 0.0f;
};

// What a fight's fighter goes for, from the first player's body and the fight's boss as they stand.
using Aim = std::function<Goal(const cPlWork& body, cHitWork& boss)>;
// The boss's own hurt boxes and those of its parts, and a place a little way from it on the
// player's side.
Goal aimAtTheBoss(const cPlWork& body, cHitWork& boss);

// The fight played by a fighter until `done` holds (at most `limit` frames; false when it never
// held): each frame the first player's body and the fight's boss as they are then (a player out
// hands over to the next character, whose body is another), the keys the fighter gives for what
// `aim` gives. Without a boss or a body the keys are let go. `done` is asked once a frame, before
// its keys, so that it may take notes and pictures of the frame just run.
bool fightUntil(programrun::ProgramRun& run, EventBoss::cManager& fight, const std::function<bool()>& done,
                unsigned limit, const Aim& aim = aimAtTheBoss);

}  // namespace bossfight
