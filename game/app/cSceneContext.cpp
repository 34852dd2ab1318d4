/*
 * Clones the value template on construction and reset, and empties the layer roots on destruction.
 */
#include "game/app/cSceneContext.h"

cSceneContext::cSceneContext() { resetValues(); }

cSceneContext::~cSceneContext() {
    for (QorSceneTaskRoot::SPtr& root : layerRoots) {
        if (root) root->removeAllChildren();
    }
}

void cSceneContext::resetValues() {
    // With no template, the current values stay.
    if (valueTemplate) values = valueTemplate->clone();
}
