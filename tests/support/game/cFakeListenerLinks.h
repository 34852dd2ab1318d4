#pragma once
// The scene's audio listener as one attenuation for every position, answering the framework's
// links while the scene the fake is given exists, for as long as it lives.
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeListenerLinks : public cListenerLinks {
public:
    explicit cFakeListenerLinks(const bool& sceneExists) : sceneExists_(sceneExists) {}

    // No listener from the start.
    bool hasListener = false;
    float attenuation = 1.0f;

    bool listenerAttenuation(const QorVec3&, float& out) const override {
        out = sceneExists_ && hasListener ? attenuation : 0.0f;
        return sceneExists_ && hasListener;
    }

private:
    const bool& sceneExists_;
    cLinkInstall<cListenerLinks> install_{*this};
};
