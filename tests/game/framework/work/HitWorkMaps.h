#pragma once
// Small text maps and bodies for the hit work's movement tests.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/work/cHitWork.h"
#include "tests/support/game/cGameHarness.h"

// Chip flags are the attribute's bits above the shape byte (flags 0x100 is attribute 0x10000).
inline const cMapChip kSolidChip{16, 0};
inline const cMapChip kOneWayChip{16, 0x100};

// A 16 by 16 body whose position is its bottom centre.
inline cHitWork::SPtr makeBody(cGameHarness& h, QorVec3 at, uint32_t moveFlags) {
    cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
    work->movement().body.width = 16.0f;
    work->movement().body.height = 16.0f;
    work->movement().body.anchorY = -0.5f;
    work->movement().flags = moveFlags;
    work->setPosition(at);
    h.addToLayer(work.get(), 10);
    return work;
}

// Eight rows, 8 columns; the map's bottom rows given, the rest empty.
inline cTextMap mapOf(std::vector<std::string> bottomRows, std::map<char, cMapChip> legend) {
    cTextMap map;
    map.legend = std::move(legend);
    map.rows.assign(8 - bottomRows.size(), std::string(8, ' '));
    for (auto& r : bottomRows) map.rows.push_back(r);
    return map;
}
