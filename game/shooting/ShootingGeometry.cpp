/*
 * Places points at the screen's edges, tests rectangles against the camera's range, measures and
 * turns vectors, and turns quake requests into camera shake and pad vibration. The screen helpers
 * read the camera position from the current manager on each call, so their results move with the
 * camera. The vector and ellipse helpers keep no state. A quake request looks up the level table
 * once for the shake and once for the vibration, and does nothing without a shooting scene.
 */
#include "game/shooting/ShootingGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Row level - 1 belongs to the level: level 2 shakes with amplitude 8 for 16 frames and vibrates
// with power 0.24 for 8.
constexpr ShootingQuakeLevel kLevels[4] = {
    {4.0f, 0.24f, 8.0f, 4.0f},
    {8.0f, 0.24f, 16.0f, 8.0f},
    {16.0f, 0.24f, 24.0f, 16.0f},
    {24.0f, 0.24f, 32.0f, 24.0f},
};

} // namespace

QorVec3& getShootingScreenEdgePoint(QorVec3& out, float fx, float fy, float mx, float my) {
    const QorVec3 camera = getShootingManagerParam()->cameraPos;
    out = QorVec3(camera.x + fx * kScreenRangeX, camera.y + fy * kScreenRangeY, camera.z);
    // The margins count only at or past an edge: fx = 1 with mx = 10 lands 226 right of the
    // camera, fx = 0.5 lands at 108.
    if (fx >= 1.0f) out.x += mx;
    if (fx <= -1.0f) out.x -= mx;
    if (fy >= 1.0f) out.y += my;
    if (fy <= -1.0f) out.y -= my;
    return out;
}

bool isShootingRectInScreenRange(float cx, float cy, float w, float h) {
    const cShootingManagerParam* p = getShootingManagerParam();
    if (p == nullptr) return false;
    return isInScreenRangeOf(p->cameraPos, QorVec3(cx, cy, 0.0f), w * 0.5f, h * 0.5f);
}

float getDirectionAngle(const QorVec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector counts as pointing straight up (angle 0). The clamp keeps a rounded quotient
    // inside the domain of acos.
    const float y = length > 0.0f ? std::clamp(v.y / length, -1.0f, 1.0f) : 1.0f;
    const float a = std::acos(y);
    // acos covers only half a turn, so the sign of x picks the side: (1, 0) gives pi / 2, (-1, 0)
    // gives 3 pi / 2.
    return v.x >= 0.0f ? a : kTwoPi - a;
}

QorVec3& rotateVector(QorVec3& out, const QorVec3& v, float angle) {
    if (angle == 0.0f || !std::isfinite(angle)) {
        out = v;
        return out;
    }
    // One reduction, however large the angle: a loop of 2 pi steps would never end for angles
    // whose step is below their precision.
    float c = std::fmod(getDirectionAngle(v) + angle, kTwoPi);
    if (c < 0.0f) c += kTwoPi;
    // A tiny negative angle plus 2 pi can round to 2 pi itself, which is outside the range.
    if (c >= kTwoPi) c = 0.0f;
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    out = QorVec3(std::sin(c) * length, std::cos(c) * length, 0.0f);
    return out;
}

float getEllipsePerimeter(float a, float b) {
    const float x = std::fabs(a);
    const float y = std::fabs(b);
    const float p = x + y;
    // Also catches two zero axes, which would divide 0 by 0 below.
    if (x == y) return std::numbers::pi_v<float> * p;
    const float h = ((x - y) / p) * ((x - y) / p);
    return std::numbers::pi_v<float> * p * (1.0f + 3.0f * h / (10.0f + std::sqrt(4.0f - 3.0f * h)));
}

bool getShootingQuakeLevel(int32_t level, ShootingQuakeLevel& out) {
    if (level < 1 || level > 4) return false;
    out = kLevels[level - 1];
    return true;
}

void applyShootingQuake(const cShootingQuakeRequest& request) {
    cScene* scene = getShootingScene();
    if (scene == nullptr) return;
    ShootingQuakeLevel level{};
    // An unknown level, such as the default 0, skips just this half of the request.
    if (getShootingQuakeLevel(request.shakeLevel, level)) {
        if (cTaskCamera* camera = scene->params().camera) {
            const float frames = request.shakeFrames > 0.0f ? request.shakeFrames : level.shakeFrames;
            camera->queueShake(frames, QorVec3(level.amplitude, level.amplitude, level.amplitude));
        }
    }
    if (getShootingQuakeLevel(request.vibrationLevel, level)) {
        const float frames = request.vibrationFrames > 0.0f ? request.vibrationFrames : level.vibrationFrames;
        scene->addVibration(0, getShootingPlayerMask(), level.power, frames);
    }
}

void addShootingEffectResources(std::vector<QorKEMString>& sequences) { sequences.emplace_back("EffCmm.osb"); }
