#pragma once
// Boss 04's room for the tests: its sprite files with every label it and its shells play, a deck
// whose top is the arena's floor line, the camera on the boss's start, and the body in layer 12.
#include <string>
#include <utility>
#include <vector>

#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/enemy/em60/cEm60.h"
#include "tests/game/boss/BossWorld.h"

class Bs04World : public BossWorld {
public:
    static constexpr int kPoseFrames = 10;
    static constexpr float kCameraY = 2520.0f;
    // The arena's floor line: the camera's y less half the view.
    static constexpr float kFloorTop = kCameraY - 120.0f;

    explicit Bs04World(uint32_t hard = 0) {
        h.links.slot.bossDifficulty = hard;
        registerEm60ParamSheet();
        std::vector<std::pair<const char*, int>> poses;
        for (const char* name :
             {"demo_up", "demo_down", "demo_start", "demo_end", "stay1_body", "howling_body_start",
              "howling_body_end", "breath_body_charge", "breath_body_start", "breath_body_end", "frozen1_0",
              "frozen1_1", "frozen2_0", "frozen2_1", "frozen2_0_b", "frozen2_1_b", "dead1_body_wobble",
              "dead1_body_shake", "dead1_tsunami_body_start", "dead1_tsunami_body_end", "dead1_tsunami_body_up",
              "dead1_tsunami_change", "dead1_body_neck_fall"})
            poses.emplace_back(name, kPoseFrames);
        // The second-form poses: body, front head and back head.
        for (const std::string name :
             {"stay2_body", "filth_body_charge", "filth_body_start", "filth_body_stay", "tsunami2_body_start",
              "tsunami2_body_end", "tsunami2_body_return", "dead1_tsunami_howl_start", "dead1_tsunami_howl_end",
              "dead2_body", "dead2_body_sink", "move2_body_L_start", "move2_body_R_start", "move2_body_Rreturn",
              "move2_body_Lreturn", "move2_body_R_loop", "move2_body_L_loop", "move2_body_return_L",
              "move2_body_return_R"})
            for (const char* suffix : {"", "_f", "_b"}) names_.push_back(name + suffix);
        for (const std::string& name : names_) poses.emplace_back(name.c_str(), kPoseFrames);
        for (const char* name : {"tsunami1_body_start", "tsunami1_body_end", "tsunami1_body_return",
                                 "move1_body_L_start", "move1_body_R_start", "move1_body_Rreturn",
                                 "move1_body_Lreturn", "move1_body_R_loop", "move1_body_L_loop",
                                 "move1_body_return_L", "move1_body_return_R"})
            poses.emplace_back(name, kPoseFrames);
        // The shells' labels; the tsunami and the splashes stay until they are counted.
        for (const char* name :
             {"demo_wave1", "demo_wave2", "demo_wave3", "demo_wave4", "demo_start_wave", "howling_beat",
              "breath_charge_eff", "dead1_splash", "breath_shell1", "breath_shell2", "breath_shell3",
              "breath_normal_wave", "breath_hard_wave", "tsunami_icicle_appear", "tsunami_icicle_stay",
              "howling_fall_icicle", "howling_landing_icicle", "filth_shell_shot", "filth_shell_fall",
              "filth_shell_end", "filth_shell_PLend", "tentacles_start", "tentacles_stay", "tentacles_dead",
              "tentacles_dead_return", "tentacles_end", "howling_icicle_fragment1", "howling_icicle_fragment2",
              "howling_icicle_fragment3"})
            poses.emplace_back(name, kPoseFrames);
        for (const char* name : {"normal_tsunami_f", "normal_tsunami_b", "hard_tsunami_f", "hard_tsunami_b"})
            poses.emplace_back(name, 100000);
        loadBossSequence("Bs_14.osb", poses, 32, 32, {{"Root", 0.0f, 0.0f}});
        loadBossSequence("Bs_14_Head.osb", poses, 32, 32, {{"Root", 0.0f, 0.0f}});
        loadBossSequence("EffCmm.osb", {{"deadeff_blood", kPoseFrames}}, 8, 8);
        loadBossSequence("Item01.osb", {{"sword02_fall", 100000}}, 8, 8);
        loadBossSequence("Set41_01.osb", {{"Map04_A_Hahen01", 30}, {"Map04_A_Hahen02", 30}, {"Map04_A_Hahen03", 30}},
                         8, 8);
        h.setCamera(QorVec3(Bs04::cBs04::kStartX, kCameraY, 0.0f));
    }
    ~Bs04World() { h.clearLayers(); }

    // A solid deck row whose top is the arena's floor line, under the whole room.
    void loadDeck() {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 170;
        map.rows.assign(rows, std::string(640, ' '));
        map.rows[rows - static_cast<int>(kFloorTop / 16.0f)] = std::string(640, '#');
        h.loadMap(map);
    }

    Bs04::cBs04::SPtr spawn() {
        Bs04::cBs04::SPtr boss(new Bs04::cBs04);
        h.addToLayer(boss.get(), Bs04::cBs04::kSceneLayer);
        return boss;
    }

    // The boss's shells of a kind now in the shell layer.
    std::vector<cEshBs04*> shells(uint32_t kind) {
        std::vector<cEshBs04*> out;
        for (QorTaskNode* task : h.tasksOf(cEshBs04::kShellLayer))
            if (auto* s = dynamic_cast<cEshBs04*>(task); s != nullptr && s->kind() == kind && !s->endRequested)
                out.push_back(s);
        return out;
    }

    // Runs the appearance to the fight; the frames it took, or -1.
    int toBattle(Bs04::cBs04& boss) {
        state() = cBsWork::kStateAppear;
        const int appeared = stepUntilState(cBsWork::kStateAppeared, 3000);
        if (appeared < 0) return -1;
        state() = cBsWork::kStateBattle;
        h.step();
        return boss.nextAction == Bs04::cBs04::kActionMove ? appeared : -1;
    }

private:
    std::vector<std::string> names_;
};
