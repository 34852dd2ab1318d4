#pragma once
// Small geometry of the game objects: angles, quadratic curves and the play area.
#include <array>

#include "engine/core/QorVec3.h"

// {cos angle, sin angle, 0}, angle in radians.
QorVec3& angleToVector(QorVec3& out, float angle);

// The quadratic Bezier point at t. With throughMiddle the control point is moved so that the
// curve passes through p1 at t = 0.5.
QorVec3& bezierPoint(QorVec3& out, const QorVec3& p0, const QorVec3& p1, const QorVec3& p2, float t,
                     bool throughMiddle);

// The quadratic Bezier point with p1 as the plain control point; t is not clamped.
inline QorVec3& calcQuadBezier(QorVec3& out, const QorVec3& p0, const QorVec3& p1, const QorVec3& p2, float t) {
    return bezierPoint(out, p0, p1, p2, t, false);
}

// Pixels relative to the camera: the view's full width and 208 of its 240 rows from its lower edge.
struct cPlayAreaRect {
    float x;
    float y;
    float width;
    float height;
};
const cPlayAreaRect& getPlayAreaRect();
// A rectangle of picture pixels as a clip rectangle of the drawing, which works in target
// pixels: every value times the picture scale.
cPlayAreaRect toTargetClip(const cPlayAreaRect& rect);
// The play area as a clip rectangle of the drawing, which works in target pixels: the picture
// pixels of getPlayAreaRect times the picture scale.
cPlayAreaRect getPlayAreaClip();
// getPlayAreaClip as the four values a drawing's clip takes: x, y, width and height.
std::array<float, 4> getPlayAreaClipValues();
