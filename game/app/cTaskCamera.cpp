#include "game/app/cTaskCamera.h"

cTaskCamera::cTaskCamera() { setFocus(QorVec3()); }

cTaskCamera::~cTaskCamera() = default;

void cTaskCamera::setFocus(const QorVec3& point) {
    focus_ = point;
    localMatrix.setTranslation({-point.x, -point.y, -point.z});
}
