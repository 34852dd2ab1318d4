/*
 * Answers questions about the camera, the screen and placed labels, and passes vibration requests
 * on, without keeping state of its own. Camera data comes from the scene that cWorkLinks gives at
 * the time of the call, so a result holds for that moment only. The screen tests all measure
 * against the camera position with the same two ranges. Functions with an out parameter fill it,
 * and those returning a reference return that same object.
 */
#include "game/framework/CameraHelpers.h"

#include <cmath>

#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSetEng.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cSceneLinks.h"
#include "game/framework/cVibrationLinks.h"
#include "game/framework/cWorkLinks.h"

QorVec3& getCameraPosition(QorVec3& out) {
    cWorkLinks::scene().cameraPosition(out);
    return out;
}

QorObjParams* getCameraParams() { return cWorkLinks::scene().cameraParams(); }

QorObjParams* getScreenFixedParams() { return cWorkLinks::scene().screenParams(); }

QorVec3& getPlaceBelowCamera(QorVec3& out, const QorObjParams& params) {
    QorMatrix m;
    m.setIdentity();
    // The chain of local matrices is joined only up to the camera's parameters, so the camera's
    // own transform stays out of the result; the origin sent through it is the place wanted.
    params.concatLocalMatrices(getCameraParams(), m);
    out = m.transformCoord(QorVec3(0.0f, 0.0f, 0.0f));
    return out;
}

bool isInScreenRange(const QorVec3& centre, float reachX, float reachY) {
    QorVec3 c;
    getCameraPosition(c);
    return isInScreenRangeOf(c, centre, reachX, reachY);
}

bool isInScreenRangeOf(const QorVec3& camera, const QorVec3& centre, float reachX, float reachY) {
    // With the camera at x 100, a centre at 330 is 230 away: a reach of 20 leaves 210 and passes,
    // a reach of 10 leaves 220 and fails. Exactly 216 is already off screen.
    return std::fabs(centre.x - camera.x) - reachX < kScreenRangeX &&
           std::fabs(centre.y - camera.y) - reachY < kScreenRangeY;
}

bool isRectInScreenRange(const float rect[4]) {
    return isInScreenRange(QorVec3(rect[0], rect[1], 0.0f), rect[2] * 0.5f, rect[3] * 0.5f);
}

bool isRectOverlappingScreen(const float rect[4]) {
    QorVec3 c;
    getCameraPosition(c);
    // The comparisons are strict, so a rectangle that only touches the edge of the range does not
    // overlap it. Index 1 is the bottom and 3 the top, with y growing upwards.
    return rect[0] < c.x + kScreenRangeX && rect[2] > c.x - kScreenRangeX && rect[3] > c.y - kScreenRangeY &&
           rect[1] < c.y + kScreenRangeY;
}

void requestVibration(const VibrationRequest& request) {
    const uint32_t mask = request.playerMask == kAlivePlayers ? getAlivePlayerMask() : request.playerMask;
    cWorkLinks::vibrations().addVibration(static_cast<int32_t>(request.id), mask, request.power, request.frames);
}

void cancelVibration(uint32_t id) { cWorkLinks::vibrations().removeVibration(static_cast<int32_t>(id)); }

QorVec3& getSetLabelPosition(QorVec3& out, const char* name) {
    findSetLabelPosition(out, name);
    return out;
}

bool findSetLabelPosition(QorVec3& out, const char* name) {
    // Cleared first, so each early return below leaves the zero vector that getSetLabelPosition
    // relies on.
    out = QorVec3();
    const QorSSetEng* sets = QorSSetEng::instance();
    if (sets == nullptr || sets->setState == nullptr || name == nullptr) return false;
    const auto* owner = dynamic_cast<const QorResUpdaterLoadSTB::QorSetOwner*>(sets->setState->setDataOwner.get());
    // A set still loading gives false just as a missing label does, so false does not prove that
    // the label is absent.
    if (owner == nullptr || !owner->loader || !owner->loader->resource || owner->loader->resource->ready == 0) return false;
    std::optional<QorResSetData::Label> label = owner->loader->resource->findLabel(name);
    if (!label) return false;
    out = {label->x, label->y, 0.0f};
    return true;
}
