#pragma once
// The current scene's audio listener, which positional sounds ask. The listener's link installs
// itself for the application; without a listener a positional sound is not heard.
#include "engine/core/QorVec3.h"

class cListenerLinks {
public:
    // The volume factor the listener gives a sound at the position: false, and 0.0, without a
    // listener.
    virtual bool listenerAttenuation(const QorVec3& position, float& attenuation) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cListenerLinks() = default;
};

class cNullListenerLinks : public cListenerLinks {
public:
    bool listenerAttenuation(const QorVec3&, float& attenuation) const override {
        attenuation = 0.0f;
        return false;
    }
};
