// Boss 07's legion: the shake, the march of 28 shells along the cycle's route, its route table
// and the marching sound while any legion shell is out.
#include <cstdint>

#include "engine/core/QorDTI.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs07 {

namespace {

// One corner of a route. The row with end set closes the route, and its coordinates are not a
// place to march to.
struct PathEntry {
    float x, y, z;
    uint8_t end;
};

// Offsets from the screen's lower-left corner; the last entry of each route marks its end.
constexpr PathEntry kLegionPath[4][11] = {
    {{-16, 80, 0, 0}, {64, 80, 0, 0}, {64, 48, 0, 0}, {128, 48, 0, 0}, {128, 80, 0, 0}, {304, 80, 0, 0},
     {304, 48, 0, 0}, {368, 48, 0, 0}, {368, 80, 0, 0}, {448, 80, 0, 0}, {0, 0, 0, 1}},
    {{-16, 192, 0, 0}, {160, 192, 0, 0}, {160, 80, 0, 0}, {304, 80, 0, 0}, {304, 48, 0, 0}, {368, 48, 0, 0},
     {368, 112, 0, 0}, {336, 112, 0, 0}, {336, 160, 0, 0}, {448, 160, 0, 0}, {0, 0, 0, 1}},
    {{448, 144, 0, 0}, {368, 144, 0, 0}, {368, 48, 0, 0}, {304, 48, 0, 0}, {304, 160, 0, 0}, {128, 160, 0, 0},
     {128, 48, 0, 0}, {64, 48, 0, 0}, {64, 144, 0, 0}, {-16, 144, 0, 0}, {0, 0, 0, 1}},
    {{448, 192, 0, 0}, {272, 192, 0, 0}, {272, 80, 0, 0}, {128, 80, 0, 0}, {128, 48, 0, 0}, {64, 48, 0, 0},
     {64, 112, 0, 0}, {96, 112, 0, 0}, {96, 160, 0, 0}, {-16, 160, 0, 0}, {0, 0, 0, 1}},
};

constexpr uint32_t kLegionShells = 28;

}  // namespace

// Adds a table offset to the lower-left corner of the current view. The camera is read on each
// call, so the same index gives another point once the view has moved. With the corner at (100,
// 20), direction 0 and index 2 give (164, 68). A direction or index outside the table gives a
// default vector, and a negative direction converted to uint32_t is outside it too.
QorVec3& cBs07::getLegionPathPoint(QorVec3& out, uint32_t direction, uint32_t index) {
    if (direction >= 4 || index > 10) {
        out = QorVec3();
        return out;
    }
    QorVec3 camera;
    getCameraPosition(camera);
    const PathEntry& e = kLegionPath[direction][index];
    out = QorVec3(camera.x - kScreenRangeX + e.x, camera.y - kScreenRangeY + e.y, e.z);
    return out;
}

// Input outside the table counts as the end, so a caller that tests this before each leg stops
// without reading past a route.
bool cBs07::isLegionEntryEnd(uint32_t direction, uint32_t index) {
    return direction >= 4 || index >= 10 || kLegionPath[direction][index].end != 0;
}

void cBs07::playSeLegionStart() {
    SePlayer dropped;
    playSe(dropped, 0x889c31ddu, 0x8001, 0.0f);
}

void cBs07::playSeLegion(bool hard) {
    SePlayer dropped;
    if (hard) {
        playSe(dropped, 0x13a78555u, 0x8003, 0.0f);
        playSe(dropped, 0x13a6fc30u, 0x8001, 0.0f);
    } else {
        playSe(dropped, 0x26849dbbu, 0x8003, 0.0f);
        playSe(dropped, 0x26841496u, 0x8001, 0.0f);
    }
}

// Runs in order: shake, cue and vibration, a pause of 60, then the launches one by one. The shells
// walk on by themselves, so this returns after the last launch and its wait, not when the march is
// over.
QorCo cBs07::degionMove(QorCoArgsdegionMove& args) {
    const int32_t legionDirection = args.direction;
    // No route, no legion.
    if (legionDirection < 0 || legionDirection >= 4) co_return;
    shakeCamera(1.0f, 60.0f);
    playSeLegionStart();
    requestVibration({0.5f, 30.0f, 1, Bs07Label::kVibLegion, kAlivePlayers});
    for (float e = 0.0f; e < 60.0f;) {
        e += getDeltaTime();
        co_await qorNextFrame();
    }
    // Whole shells are counted, so slow motion stretches the march instead of adding to it.
    const int32_t hard = isHardBossDifficulty() ? 1 : 0;
    for (uint32_t sent = 0; sent < kLegionShells; ++sent) {
        // The hard value was read once before the loop, so one march never mixes the two looks.
        cEshBs07Region::create(this, {5.0f, legionDirection, hard});
        co_await qorCall<&cBsWork::coWaitProc>(this, 5.0f);
        co_await qorNextFrame();
    }
    co_return;
}

// Polls the shell layer each frame instead of being told of launches, and does not return by
// itself.
QorCo cBs07::regionSound(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    for (;;) {
        bool found = false;
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        // Without a scene context or a layer root, the frame counts as one with no shell out.
        if (const QorSceneTaskRoot* root =
                contexts != nullptr ? contexts->getLayerRoot(cEshBs07Region::kShellLayer) : nullptr) {
            for (const auto& child : root->childList()) {
                if (QorDTI::isKindOf(child.get(), cEshBs07Region::MyDTI()) != nullptr) {
                    found = true;
                    break;
                }
            }
        }
        if (found) {
            timer += getDeltaTime();
            // At a delta time of 1, the 20th frame with a shell out is the first to pass 19, so
            // the cue sounds every 20 frames. A frame without shells starts the count again.
            if (timer > 19.0f) {
                playSeLegion(isHardBossDifficulty());
                timer = 0.0f;
            }
        } else {
            timer = 0.0f;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs07
