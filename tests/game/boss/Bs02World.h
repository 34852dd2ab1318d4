#pragma once
// Boss 02's room for the tests: its sprite file with every label it plays, a floor below its
// start, and the body added to layer 12.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/boss/bs02/cBs02.h"
#include "tests/game/boss/BossWorld.h"
#include "tools/QordataPack.h"
#include "tests/support/game/SampleTree.h"

class Bs02World : public BossWorld {
public:
    static constexpr int kShortFrames = 20;
    // With sampleSprites the boss wears the built sample tree's own sprite file instead of the
    // short one below.
    explicit Bs02World(uint32_t hard = 0, bool sampleSprites = false) {
        h.links.slot.bossDifficulty = hard;
        h.setCamera(QorVec3(Bs02::cBs02::kStartX, kFloorTop + 120.0f, 0.0f));
        if (sampleSprites) {
            loadSampleSprite("Bs_12.osb");
            return;
        }
        std::vector<std::pair<const char*, int>> labels;
        for (const char* name : {"start_shaking", "spore_charge", "spore_shot", "mushfooting_charge",
                                 "mushfooting_return", "press_landing", "mushbody_change", "beauty_change",
                                 "dead_reaction", "dead_reaction2", "dead_reaction_changeL", "dead_reaction_changeR",
                                 "finaljump_charge", "finalexplosion", "explosion_effect", "dead_OrvickDemo",
                                 "mushroom_start", "mushroom_end", "mushsoldier_start", "mushsoldier_start2",
                                 "mushsoldier_end", "spore_stay", "spore_shellend",
                                 "bigpoison_end", "land_poisongasend", "poison_end"})
            labels.emplace_back(name, kShortFrames);
        for (const char* name : {"start", "start_float", "move", "mushfooting_shot", "press_charge", "press_base",
                                 "press_fall", "finaljump", "finalattack_body", "final_inhale1", "final_inhale2",
                                 "final_inhale3", "final_inhale4", "final_inhale5", "finalexplosion_charge",
                                 "frozen0", "frozen1", "frozen_a0", "frozen_a1", "mushroom_spray", "mushroom",
                                 "mushsoldier", "mushsoldier_hard", "spore_shell",
                                 "bigpoison_shell", "bigpoison_gas", "land_poisongas", "poison_mushbody",
                                 "poison_shell", "inhalepoison_shell"})
            labels.emplace_back(name, 100000);
        loadBossSequence("Bs_12.osb", labels, 64, 64);
    }
    ~Bs02World() { h.clearLayers(); }

    // A sprite file of the built sample tree, loaded under its own name.
    void loadSampleSprite(const char* file) {
        std::string error;
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        h.loadSequenceBlock(file, *block);
        h.runUntilLoaded();
    }

    // One solid row whose top is y 384, under the whole room.
    static constexpr float kFloorTop = 384.0f;
    // Walls are solid columns standing on the floor, at the given chip columns.
    void loadFloor(const std::vector<int>& wallColumns = {}) {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 60;
        map.rows.assign(rows, std::string(1408, ' '));
        const int floorRow = rows - 1 - static_cast<int>(kFloorTop / 16.0f - 1.0f);
        map.rows[floorRow] = std::string(1408, '#');
        for (int column : wallColumns)
            for (int r = 0; r < floorRow; ++r) map.rows[r][column] = '#';
        h.loadMap(map);
    }

    Bs02::cBs02::SPtr spawn() {
        Bs02::cBs02::SPtr boss(new Bs02::cBs02);
        h.addToLayer(boss.get(), Bs02::cBs02::kSceneLayer);
        return boss;
    }

    // Runs the appearance through to the patrol; the frames it took, or -1.
    int toBattle(Bs02::cBs02& boss) {
        state() = cBsWork::kStateAppear;
        const int appeared = stepUntilState(cBsWork::kStateAppeared, 2000);
        if (appeared < 0) return -1;
        state() = cBsWork::kStateBattle;
        h.step();
        return boss.actionState == Bs02::cBs02::kActionMove ? appeared : -1;
    }
};
