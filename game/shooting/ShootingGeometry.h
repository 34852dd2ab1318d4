#pragma once
// Small geometry and feedback helpers the shooting objects share. Angles are radians turned
// clockwise from straight up; points named in half screens have +-1 at the screen edges.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"

#include "engine/core/QorVec3.h"

// Camera position + (fx x 216, fy x 120), pushed outwards by the margins at the edges. Needs a
// current manager.
QorVec3& getShootingScreenEdgePoint(QorVec3& out, float fx, float fy, float mx, float my);
// In [0, 2 pi): from +y towards +x.
float getDirectionAngle(const QorVec3& v);
// v turned by angle, its length kept, z lost (an angle of 0 keeps v whole). A non-finite angle
// leaves v as it is.
QorVec3& rotateVector(QorVec3& out, const QorVec3& v, float angle);
float getEllipsePerimeter(float a, float b);
// Whether the rectangle {centre, size} reaches into the 432 by 240 range around the manager's
// camera: |x - camera x| - w / 2 < 216 and |y - camera y| - h / 2 < 120. False without a manager.
bool isShootingRectInScreenRange(float cx, float cy, float w, float h);

struct cShootingQuakeRequest {
    int32_t shakeLevel = 0;
    float shakeFrames = 0.0f;
    int32_t vibrationLevel = 0;
    float vibrationFrames = 0.0f;
};

// Level 1-4: amplitude, power and default frames; false for any other level.
struct ShootingQuakeLevel {
    float amplitude;
    float power;
    float shakeFrames;
    float vibrationFrames;
};
bool getShootingQuakeLevel(int32_t level, ShootingQuakeLevel& out);
void applyShootingQuake(const cShootingQuakeRequest& request);

// The effects' sprite file for the resident list.
void addShootingEffectResources(std::vector<QorKEMString>& sequences);
