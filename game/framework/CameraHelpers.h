#pragma once
// Where the current scene's camera is, and what is on screen around it: the view is 426 by 240
// around the camera position; the screen tests use the half-extents 216 (three pixels beyond the
// half-width) and 120. Also the scene's pad vibration requests and the labels of the loaded
// placed-object set.
#include <cstdint>

#include "engine/core/QorVec3.h"

class QorObjParams;

constexpr float kScreenRangeX = 216.0f;
constexpr float kScreenRangeY = 120.0f;

// The zero vector without a current scene.
QorVec3& getCameraPosition(QorVec3& out);
// The camera's parameters, null without a current scene.
QorObjParams* getCameraParams();
// Where the parameters' origin lies in the space works are placed in (below the camera's
// parameters, which carry the inverse of the camera position): a child work's place too.
QorVec3& getPlaceBelowCamera(QorVec3& out, const QorObjParams& params);

bool isInScreenRange(const QorVec3& position);
// rect = {centre x, centre y, width, height}.
bool isRectInScreenRange(const float rect[4]);
// rect = {left, bottom, right, top}.
bool isRectOverlappingScreen(const float rect[4]);

struct VibrationRequest {
    float power = 0.0f;
    float frames = 0.0f;
    uint32_t kind = 0;
    uint32_t id = 0;
    // Bit per player; kAlivePlayers stands for the players alive at the request.
    uint32_t playerMask = 0;
};
constexpr uint32_t kAlivePlayers = 0x80000000u;

// Hands the request to the current scene; nothing without one.
void requestVibration(const VibrationRequest& request);
void cancelVibration(uint32_t id);

// (x, y, 0) of the label of that name in the set that the set engine's current context has
// loaded; the zero vector while none is loaded or ready, or when the label is missing.
QorVec3& getSetLabelPosition(QorVec3& out, const char* name);
// The same, telling a missing label (false, out the zero vector) from one at the origin.
bool findSetLabelPosition(QorVec3& out, const char* name);
