#pragma once
// How a player on foot steps aside from what strikes at him: each of his moves (standing, a walk
// either way, a jump straight up or either way) played some frames ahead within a span of floor
// against the hazards going on as they went, and the move that meets one last (or never) taken.
// The player's own motion is the sword user's as the sample game moves him: his walk, the height
// of his jump frame by frame, his body and his sword's reach around his feet.
#include "tests/game/main/ShellWatch.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace stagewalk {

// The walk, pixels a frame.
inline constexpr float kWalkSpeed = 1.4f;
// The jump's height over its frames, the key held for its first kJumpHeldFrames.
inline constexpr float kJumpRise[] = {0,  4,  7,  10, 14, 16, 19, 22, 24, 26, 28, 30, 31, 32, 34, 34, 35, 36, 36,
                                      36, 36, 35, 34, 34, 32, 31, 30, 28, 26, 24, 22, 19, 16, 14, 10, 7,  4,  0};
inline constexpr unsigned kJumpFramesTotal = sizeof(kJumpRise) / sizeof(kJumpRise[0]);
inline constexpr unsigned kJumpHeldFrames = 16;
// How many frames a move is played ahead.
inline constexpr unsigned kPlanFrames = 40;
// The body around the feet, with a margin; the sword's reach in front of it; a blow strikes this
// many frames after the press, and the next one can follow this many frames after it.
inline constexpr float kBodyHalf = 8.0f, kBodyTop = 25.0f, kBodyBottom = 0.0f;
inline constexpr float kSwordNear = 5.0f, kSwordFar = 27.0f, kSwordLow = 7.0f, kSwordHigh = 21.0f;
inline constexpr unsigned kBlowOut = 8, kBlowEnd = 30;

class Dodger {
public:
    enum Move : int { kStay = 0, kLeft, kRight, kJump, kJumpLeft, kJumpRight, kMoves };

    // Walks stop at the span's ends; without `sidewaysJumps` a jump goes straight up, and without
    // `jumps` there is none.
    Dodger(float left, float right, bool sidewaysJumps = true, bool jumps = true)
        : left_(left), right_(right), sidewaysJumps_(sidewaysJumps), jumps_(jumps) {}
    float left() const { return left_; }
    float right() const { return right_; }

    // The move that meets the hazards last from p, and the frame it first meets one
    // (kPlanFrames + 1: never). Between moves that meet them equally late: standing, then a walk
    // back towards the span's middle, then the other walk, then the jumps.
    std::pair<int, unsigned> bestMove(const QorVec3& p, const std::vector<Hazard>& hazards) const;
    // The frame at which move m from p first meets a hazard (kPlanFrames + 1: never).
    unsigned contact(const QorVec3& p, int m, const std::vector<Hazard>& hazards) const;

    static float direction(int m) { return (m == kLeft || m == kJumpLeft) ? -1.0f : (m == kRight || m == kJumpRight) ? 1.0f : 0.0f; }
    static bool jumps(int m) { return m == kJump || m == kJumpLeft || m == kJumpRight; }

private:
    QorVec3 at(const QorVec3& p, int m, unsigned t) const;
    int rank(const QorVec3& p, int m) const;

    float left_, right_;
    bool sidewaysJumps_, jumps_;
};

}  // namespace stagewalk
