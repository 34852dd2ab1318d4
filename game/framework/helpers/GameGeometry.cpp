/*
 * Vector and rectangle helpers: the vector functions fill out and return it so that calls can be
 * nested, and the clip functions scale the play area into target pixels.
 */
#include "game/framework/helpers/GameGeometry.h"

#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <cmath>

QorVec3& angleToVector(QorVec3& out, float angle) {
    out = QorVec3(std::cos(angle), std::sin(angle), 0.0f);
    return out;
}

QorVec3& bezierPoint(QorVec3& out, const QorVec3& p0, const QorVec3& p1, const QorVec3& p2, float t,
                     bool throughMiddle) {
    // At t = 0.5 the curve is a quarter of each end plus half the control, solved here for p1.
    // Heights 0, 10, 0 move the control to 20, and half of that is 10 again.
    const QorVec3 control = throughMiddle ? (p1 * 4.0f - p0 - p2) / 2.0f : p1;
    const float u = 1.0f - t;
    out = p0 * (u * u) + control * (2.0f * t * u) + p2 * (t * t);
    return out;
}

const cPlayAreaRect& getPlayAreaRect() {
    // The rows above it are the HUD's.
    constexpr float kPlayAreaHeight = 208.0f;
    static const cPlayAreaRect rect{-kPictureHalfWidth, -kPictureHalfHeight, kPictureWidth, kPlayAreaHeight};
    return rect;
}

cPlayAreaRect toTargetClip(const cPlayAreaRect& rect) {
    // Read on every call, so a clip follows a change of the picture scale.
    const float scale = cWorkLinks::scene().pictureScale();
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

cPlayAreaRect getPlayAreaClip() { return toTargetClip(getPlayAreaRect()); }

std::array<float, 4> getPlayAreaClipValues() {
    const cPlayAreaRect area = getPlayAreaClip();
    return {area.x, area.y, area.width, area.height};
}
