/*
 * Reads the frame step afresh at each call, through a pointer that may be null.
 */
#include "game/hud/cTaskComponent.h"

#include "engine/core/QorWorkBase.h"

cTaskComponent::cTaskComponent() = default;

cTaskComponent::~cTaskComponent() = default;

float cTaskComponent::frameStep() {
    return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
}
