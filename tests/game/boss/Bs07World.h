#pragma once
// Boss 07's room for the tests: its sprite file with every label of its table, the camera on the
// boss's start, player 0 on the floor below it, and the body in layer 12.
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "tests/game/boss/BossWorld.h"

class Bs07World : public BossWorld {
public:
    static constexpr int kPoseFrames = 10;
    static constexpr float kCameraX = 5400.0f;
    static constexpr float kCameraY = 1098.0f;

    explicit Bs07World(uint32_t hard = 0, uint32_t seed = 7) {
        h.links.slot.bossDifficulty = hard;
        QorRand::game().setState(seed, 362436069u, 521288629u, 88675123u);
        std::vector<std::pair<const char*, int>> labels;
        for (const cLabelWord& l : Bs07Label::kTable) labels.emplace_back(l.text, kPoseFrames);
        loadBossSequence("Bs_17.osb", labels, 96, 96);
        h.setCamera(QorVec3(kCameraX, kCameraY, 0.0f));
        placePlayer(QorVec3(kCameraX - 100.0f, kCameraY - 104.0f, 0.0f));
    }
    ~Bs07World() { h.clearLayers(); }

    void placePlayer(const QorVec3& at) {
        h.links.player[0].registered = true;
        h.links.player[0].alive = true;
        h.links.player[0].position = at;
        h.links.player[0].center = at;
    }

    Bs07::cBs07::SPtr spawn() {
        Bs07::cBs07::SPtr boss(new Bs07::cBs07);
        h.addToLayer(boss.get(), Bs07::cBs07::kSceneLayer);
        return boss;
    }

    // Plays the event's side of the appearance up to the fight; the frames it took, or -1.
    int toBattle() {
        int total = 0;
        state() = cBsWork::kStateAppear;
        h.step();
        state() = 2;
        for (uint32_t answer : {1u, 1u}) {
            const int n = stepUntilState(3, 2000);
            if (n < 0) return -1;
            total += n;
            state() = answer;
        }
        const int n = stepUntilState(cBsWork::kStateAppeared, 2000);
        if (n < 0) return -1;
        state() = cBsWork::kStateBattle;
        h.step();
        return total + n + 2;
    }
};
