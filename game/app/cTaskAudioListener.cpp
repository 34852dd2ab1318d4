/*
 * Works out how loud a sound is from two boxes around centre: full volume inside the inner one,
 * fading to nothing at the outer one. cLink asks current_ for the listener at each query and
 * passes its answer on.
 */
#include "game/app/cTaskAudioListener.h"


#include <algorithm>
#include <cmath>
#include <utility>

cTaskAudioListener::cTaskAudioListener() = default;

cTaskAudioListener::~cTaskAudioListener() = default;

const QorKEMTypeInfo* cTaskAudioListener::getKEMTypeInfo() const { return &QorTask::MyKEMTypeInfo(); }

bool cTaskAudioListener::main(QorContext& context, Stack&) {
    context.popStack();
    return true;
}

namespace {
// The share of full volume left at distance d along one axis.
float axisFactor(float d, float inner, float outer) { return std::clamp(1.0f - (d - inner) / (outer - inner), 0.0f, 1.0f); }
} // namespace

float cTaskAudioListener::getAttenuation(const QorVec3& position) const {
    const float dx = std::fabs(position.x - centre.x);
    const float dy = std::fabs(position.y - centre.y);
    const float dz = std::fabs(position.z - centre.z);
    if (dx < innerExtents.x && dy < innerExtents.y && dz < innerExtents.z) return 1.0f;
    // Keeps axisFactor from dividing by zero. If any axis has no band between the boxes,
    // everything outside the inner box is silent.
    if (outerExtents.x - innerExtents.x <= 0.0f) return 0.0f;
    if (outerExtents.y - innerExtents.y <= 0.0f) return 0.0f;
    if (outerExtents.z - innerExtents.z <= 0.0f) return 0.0f;
    // The axes multiply: with inner 10 and outer 20, a distance of 15 on one axis gives 0.5, and
    // on two axes 0.25. Reaching the outer extent on a single axis gives 0.
    return axisFactor(dx, innerExtents.x, outerExtents.x) * axisFactor(dy, innerExtents.y, outerExtents.y) *
           axisFactor(dz, innerExtents.z, outerExtents.z);
}

void cTaskAudioListener::attach(QorTask& root, QorObjParams& sceneParams) {
    QorObjParams::parent = &sceneParams;
    root.addChild(this);
}

bool cTaskAudioListener::cLink::listenerAttenuation(const QorVec3& position, float& attenuation) const {
    const cTaskAudioListener* listener = current_ ? current_() : nullptr;
    // An unset current_ and one that returns null end alike: silence, and false to tell the caller
    // that no listener answered.
    if (listener == nullptr) {
        attenuation = 0.0f;
        return false;
    }
    attenuation = listener->getAttenuation(position);
    return true;
}
