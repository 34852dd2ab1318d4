#pragma once
// One or two player bodies in the object harness with the player sheets, a slot, scripted pads
// and a map: what every body test starts from.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/support/game/cGameSlotFixture.h"
#include "tests/support/game/cScriptedPad.h"

// A sequence description whose labels play for their lengths in frames (the short form's
// tracks end on their first frame).
inline nlohmann::json timedLabels(const std::vector<std::pair<std::string, double>>& labels) {
    nlohmann::json d;
    d["form"] = "short";
    d["image"] = {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}};
    d["cells"] = nlohmann::json::array({{{"quad", {0, 0, 16, 32}}, {"uv", {0, 0, 1, 1}}}});
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, length] : labels) {
        // A track ends at its last key but one.
        nlohmann::json keys = nlohmann::json::array();
        for (double time : {0.0, length, length}) keys.push_back({{"time", time}, {"interp", 0}, {"value", 0}});
        list.push_back({{"name", name},
                        {"length", length},
                        {"parts", nlohmann::json::array({{{"name", "body"}, {"parent", ""},
                                                          {"tracks", nlohmann::json::array({{{"target", 7}, {"keys", keys}}})}}})}});
    }
    d["labels"] = list;
    return d;
}

// 27 columns: a floor on the bottom row (top at y 16) between walls at columns 0 and 26.
inline cTextMap walledFloorMap() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows = std::vector<std::string>(11, "#                         #");
    map.rows.push_back("###########################");
    return map;
}

// A body whose character actions are recorded and refused instead of run.
class cAskingBody : public PlBase::cBody {
public:
    explicit cAskingBody(int32_t player = 0) : cBody(player) {}
    std::vector<uint32_t> asked;

protected:
    bool dispatchCharacterAction(uint32_t id, uint32_t) override {
        asked.push_back(id);
        return false;
    }
};

class PlayerBodyHarness {
public:
    PlayerBodyHarness() : pad{cScriptedPad(h.links.input[0]), cScriptedPad(h.links.input[1])} {
        registerPlayerParamSheets();
        h.links.hasInputManager = true;
        h.setCamera(QorVec3(216.0f, 120.0f, 0.0f));
    }
    ~PlayerBodyHarness() {
        setPlayerBody(nullptr, 0);
        setPlayerBody(nullptr, 1);
        body[0] = body[1] = nullptr;
        h.clearLayers();
    }

    // Player p's body at the position, in layer 6 as the main game hangs it.
    PlBase::cBody& make(uint32_t p, const QorVec3& position) {
        body[p] = new PlBase::cBody(static_cast<int32_t>(p));
        body[p]->setPosition(position);
        h.addToLayer(body[p].get(), 6);
        return *body[p];
    }
    // One frame with the pads' scripted state.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            pad[0].apply();
            pad[1].apply();
            h.step();
        }
    }
    PlBase::cBody& operator[](uint32_t p) { return *body[p]; }
    // Frames stepped until the body is back in its stay action (at most limit).
    int stepUntilStay(PlBase::cBody& b, int limit = 200) {
        int n = 0;
        for (; b.actionId != PlBase::cBody::kActionStay && n < limit; ++n) step();
        return n;
    }

    cGameHarness h;
    cGameSlotFixture slot;
    cScriptedPad pad[2];
    PlBase::cBody::SPtr body[2];
};
