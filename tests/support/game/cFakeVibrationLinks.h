#pragma once
// Pad vibration requests, recorded while the scene the fake is given exists, for as long as it
// lives.
#include <cstdint>
#include <map>
#include <vector>

#include "game/framework/links/cVibrationLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeVibrationLinks : public cVibrationLinks {
public:
    // Requests count while sceneExists is true.
    explicit cFakeVibrationLinks(const bool& sceneExists) : sceneExists_(sceneExists) {}

    struct Vibration {
        uint32_t playerMask = 0;
        float power = 0.0f;
        float frames = 0.0f;
    };
    std::map<int32_t, Vibration> vibrations;
    // Every add and remove request, in order.
    struct VibrationCall {
        bool added = true;
        int32_t id = 0;
        Vibration request;
    };
    std::vector<VibrationCall> vibrationCalls;

    void addVibration(int32_t id, uint32_t mask, float power, float frames) override {
        if (!sceneExists_) return;
        vibrations[id] = Vibration{mask, power, frames};
        vibrationCalls.push_back(VibrationCall{true, id, Vibration{mask, power, frames}});
    }
    void removeVibration(int32_t id) override {
        if (!sceneExists_) return;
        vibrations.erase(id);
        vibrationCalls.push_back(VibrationCall{false, id, Vibration{}});
    }

private:
    const bool& sceneExists_;
    cLinkInstall<cVibrationLinks> install_{*this};
};
