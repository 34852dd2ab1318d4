#pragma once
// The records that describe one movement of a boss-05 chain: which links it has, the control
// points it receives, how its lead distance runs, which points glide meanwhile and which lava
// splashes get which features. The link kinds and their spacings live here too, since both the
// links and the tables' lengths use them.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/QorVec3.h"

namespace Bs05 {

// Link kinds; the low four bits are the family that masks select.
enum PartKind : int32_t {
    kPartHead = 0,
    kPartBodyL = 1,
    kPartBodyM = 17,
    kPartBodyS = 33,
    kPartTail = 2,
    kPartDummyFront = 3,
    kPartDummyBack = 4,
};
// Masks of setPartsActions.
enum PartMask : int32_t { kMaskHead = 0, kMaskBody = 1, kMaskTail = 2, kMaskAll = 15 };

// The length of path a link occupies; 0 for an unknown kind.
constexpr float partSpacing(int32_t kind) {
    switch (kind) {
        case kPartDummyFront:
        case kPartDummyBack: return 56.0f;
        case kPartHead: return 8.0f;
        case kPartBodyL:
        case kPartBodyM: return 24.0f;
        case kPartBodyS:
        case kPartTail: return 16.0f;
        default: return 0.0f;
    }
}

struct MoveCommand {
    enum Profile : int32_t { kConstant = 0, kFromRest = 1, kToRest = 2, kWait = 3 };
    float speed = 0.0f;     // mean units per frame of the run (a wait: its frames)
    float distance = 0.0f;  // lead distance at which the command starts
    float extra = 0.0f;     // constant speed on top
    int32_t profile = kConstant;
};

struct PointMove {
    float delay = 0.0f;     // frames; -1 glides before the spline move starts
    float duration = 0.0f;  // frames; 0 or less: no glide
    std::map<uint32_t, QorVec3> targets;  // control-point index -> unmirrored target
};

struct MoveTable {
    std::map<int32_t, uint32_t> composition;  // kind -> count
    std::vector<QorVec3> points;
    bool reversed = false;
    float turnDistance = 0.0f;
    std::vector<MoveCommand> commands;
    float restDistance = 0.0f;
    PointMove pointMove;
    std::map<int32_t, int32_t> splashFlags;  // crossing key -> features

    // Sum of count x spacing.
    static float getChainLength(const std::map<int32_t, uint32_t>& composition);
};

// Splash features of a crossing.
enum SplashFlag : int32_t {
    kSplashSign = 0x1,
    kSplashDroplets = 0x2,
    kSplashFollow = 0x4,
    kSplashKeepDirection = 0x8,
    kSplashHalfDroplets = 0x10,
};

}  // namespace Bs05
