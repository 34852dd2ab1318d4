#pragma once
// The pharaoh's room for the tests: its sprite file with every label of its table (short poses,
// a flying saucer that stays), the wall reliefs' sheets, the camera over the boss point with the boss at the bottom of the
// view, and the body in layer 12 at the boss point.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/enemy/em55/cEm55.h"
#include "tests/game/boss/BossWorld.h"

class Bs06World : public BossWorld {
public:
    static constexpr int kPoseFrames = 10;

    // Labels named in omit are left out of the sprite file.
    explicit Bs06World(uint32_t hard = 0, const std::vector<std::string>& omit = {}) {
        h.links.slot.bossDifficulty = hard;
        registerEm55dParamSheet();
        registerEm55eParamSheet();
        std::vector<std::pair<const char*, int>> labels;
        for (const cLabelWord& l : Bs06Label::kTable) {
            if (std::find(omit.begin(), omit.end(), l.text) != omit.end()) continue;
            const std::string name = l.text;
            // Poses that last: the flying saucer and the standing missile head.
            const bool lasting = name == "saucer" || name == "missilehead_stay" || name == "headshell";
            labels.emplace_back(l.text, lasting ? 100000 : kPoseFrames);
        }
        loadBossSequence(Bs06::cBs06::kOsbName, labels, 32, 193);
        h.setCamera(QorVec3(Bs06::cBs06::kRoomX, Bs06::cBs06::kRoomY + 120.0f, 0.0f));
    }
    ~Bs06World() { h.clearLayers(); }

    // The room's floor at the boss point's height, from x 8000 to 8900, one-way over the pit
    // the missiles rise from, as in the sample room; nothing else.
    void loadFloor() {
        cTextMap map;
        map.legend = {{'#', {16, 257}}};
        map.blockChips = 64;
        const int rows = 160;
        const int floorRow = static_cast<int>(Bs06::cBs06::kRoomY) / 16 - 1;  // counted from the bottom
        map.rows.assign(rows, std::string(560, ' '));
        std::string& floor = map.rows[rows - 1 - floorRow];
        for (int c = 8000 / 16; c < 8900 / 16; ++c) floor[c] = '#';
        h.loadMap(map);
    }

    Bs06::cBs06::SPtr spawn() {
        Bs06::cBs06::CreateArgs args;
        args.pos = QorVec3(Bs06::cBs06::kRoomX, Bs06::cBs06::kRoomY, 0.0f);
        Bs06::cBs06::SPtr boss(new Bs06::cBs06(args));
        h.addToLayer(boss.get(), Bs06::cBs06::kSceneLayer);
        return boss;
    }

    // Runs the appearance into the battle; the frames the appearance took, or -1.
    int toBattle() {
        state() = cBsWork::kStateAppear;
        const int frames = stepUntilState(cBsWork::kStateAppeared, 3000);
        if (frames < 0) return -1;
        state() = cBsWork::kStateBattle;
        h.step();
        return frames;
    }

    // The works of type T now in the layer and not ending.
    template <class T>
    std::vector<T*> inLayer(int32_t layer) {
        std::vector<T*> out;
        for (QorTaskNode* task : h.tasksOf(layer))
            if (auto* t = dynamic_cast<T*>(task); t != nullptr && !t->endRequested) out.push_back(t);
        return out;
    }

    size_t soundCount(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
};
