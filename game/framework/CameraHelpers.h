#pragma once
// Where the current scene's camera is, and what is on screen around it. Also the scene's pad
// vibration requests and the labels of the loaded placed-object set.
#include <cstdint>

#include "engine/core/QorVec3.h"

class QorObjParams;

// The picture the game draws: 426 by 240 pixels, centred on the camera position.
constexpr float kPictureWidth = 426.0f;
constexpr float kPictureHeight = 240.0f;
// Half the picture: from the camera position to the picture's left or right edge (213) and to
// its top or bottom edge (120).
constexpr float kPictureHalfWidth = kPictureWidth / 2.0f;
constexpr float kPictureHalfHeight = kPictureHeight / 2.0f;
// The screen range: how far from the camera position, to each side and above and below, a work
// counts as on screen, and where the works take the screen's edges to be. Across it reaches
// three pixels beyond the picture's half width (216, half the scene view's 432); up and down it
// is the picture's half height (120).
constexpr float kScreenRangeX = 216.0f;
constexpr float kScreenRangeY = kPictureHalfHeight;

// The zero vector without a current scene.
QorVec3& getCameraPosition(QorVec3& out);
// The camera's parameters, null without a current scene.
QorObjParams* getCameraParams();
// What stays on the screen hangs from this: the camera's screen-fixed transform (its own moves
// the world against the camera); null without a camera.
QorObjParams* getScreenFixedParams();
// Where the parameters' origin lies in the space works are placed in (below the camera's
// parameters, which carry the inverse of the camera position): a child work's place too.
QorVec3& getPlaceBelowCamera(QorVec3& out, const QorObjParams& params);

// The screen test: whether a thing around centre is on screen, that is whether on both axes its
// distance from the camera position, less how far the thing reaches from its centre (half its
// width or height, a margin of its own, 0 for a point), is within the screen range.
bool isInScreenRange(const QorVec3& centre, float reachX = 0.0f, float reachY = 0.0f);
// The same test seen from a camera position of the caller's own.
bool isInScreenRangeOf(const QorVec3& camera, const QorVec3& centre, float reachX = 0.0f, float reachY = 0.0f);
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
