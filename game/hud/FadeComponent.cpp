/*
 * Walks lists of weak references to fade components or to ask whether one is still busy. Each walk
 * also prunes entries whose component has gone, so the lists need no separate upkeep.
 */
#include "game/hud/FadeComponent.h"

namespace FadeComponent {

cBase::~cBase() = default;

void appendToList(List& list, cBase* component) { list.emplace_back(component); }

namespace {

template <class Fade>
void fadeAll(List& list, Fade fade) {
    for (auto it = list.begin(); it != list.end();) {
        cBase* component = it->get();
        if (component == nullptr) {
            // Erasing yields the next entry, so only the live branch advances the iterator.
            it = list.erase(it);
            continue;
        }
        fade(*component);
        ++it;
    }
}

} // namespace

void fadeInAll(List& list, bool instant) {
    fadeAll(list, [instant](cBase& c) { c.fadeIn(instant); });
}

void fadeOutAll(List& list, bool instant) {
    fadeAll(list, [instant](cBase& c) { c.fadeOut(instant); });
}

bool isAnyBusy(List& list) {
    for (auto it = list.begin(); it != list.end();) {
        cBase* component = it->get();
        if (component == nullptr) {
            it = list.erase(it);
            continue;
        }
        // Stopping here leaves later dead entries for another walk.
        if (component->isBusy()) return true;
        ++it;
    }
    return false;
}

} // namespace FadeComponent
