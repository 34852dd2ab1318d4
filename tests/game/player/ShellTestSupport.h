#pragma once
// What the shell tests hit: a target work with one damage box, a life and no defence table, in
// the enemies' side of the hit pass; and the shell sprite file with the labels the shells play,
// each an attack box naming its attack index.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cActWork.h"
#include "tests/support/game/cGameHarness.h"

class cShellTarget : public cActWork {
public:
    using SPtr = QorTSharedPointer<cShellTarget>;
    explicit cShellTarget(uint32_t kind = kKindEnemy) : cActWork(0, 0, 0, 0) {
        setEnemyDefaults(kind, 0);
        hits().params->life = 100.0f;
        createObjSeq("ShellTarget.osb", 16, 0);
        attachHitParamsToObjSeq(0);
        playObjSeq(hashName("stay"), 0);
    }
    void onDamage(DamageInfo& info) override {
        damages.push_back(info.damage);
        cActWork::onDamage(info);
    }
    std::vector<float> damages;
};

// A 32 by 32 damage box centred on the target's position.
inline void loadShellTarget(cGameHarness& h) {
    h.loadSequence("ShellTarget.osb", R"({"labels": {"stay": {"length": 600, "nodes": {"body": {"cell": 0}}}},
                                          "cells": [{"size": [32, 32], "damage": [[-16, -16, 32, 32, 0]]}]})");
}

// A room 27 chips wide with walls at both sides and a floor along the bottom row (y 0 to 16).
inline cTextMap floorRoom() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows.assign(11, "#" + std::string(25, ' ') + "#");
    map.rows.push_back(std::string(27, '#'));
    return map;
}

// A target in the enemies' layer at the point.
inline cShellTarget::SPtr addShellTarget(cGameHarness& h, const QorVec3& at) {
    cShellTarget::SPtr work(new cShellTarget());
    work->setPosition(at);
    h.addToLayer(work.get(), 10);
    return work;
}

// Each label: {name, length in frames, attack index of its 8 by 8 box (-1: no box)}.
inline void loadShellSprites(cGameHarness& h, const std::vector<std::pair<std::string, std::pair<int, int>>>& labels) {
    std::string cells, list;
    int cell = 0;
    for (const auto& [name, entry] : labels) {
        if (!list.empty()) list += ", ";
        if (entry.second >= 0) {
            if (!cells.empty()) cells += ", ";
            cells += R"({"size": [8, 8], "attack": [[-4, -4, 8, 8, )" + std::to_string(entry.second) + "]]}";
            list += "\"" + name + "\": {\"length\": " + std::to_string(entry.first) +
                    R"(, "nodes": {"body": {"cell": )" + std::to_string(cell++) + "}}}";
        } else {
            list += "\"" + name + "\": " + std::to_string(entry.first);
        }
    }
    h.loadSequence("PshWeapon.osb", "{\"labels\": {" + list + "}, \"cells\": [" + cells + "]}");
}
