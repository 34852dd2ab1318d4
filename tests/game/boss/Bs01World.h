#pragma once
// Boss 01's room for the tests: its sprite file with every label it plays and the nodes it
// reads, the stage debris file, and the body added to layer 12.
#include <string>
#include <vector>

#include "game/boss/bs01/cBs01.h"
#include "tests/game/boss/BossWorld.h"

constexpr int kLandingFrames = 50;
constexpr int kHowlFrames = 70;
constexpr int kCrashFrames = 50;

class Bs01World : public BossWorld {
public:
    Bs01World() {
        std::vector<std::pair<const char*, int>> labels;
        for (const char* name :
             {"demo_fly", "demo_diving_body", "demo_howl_body", "stay_body", "killertail_body_backwing",
              "demo_landing_head", "demo_howl_end_head", "stay_head", "neck_f", "neck_f_up", "neck_f_down",
              "neck_b", "neck_b_up", "neck_b_down", "killertail_standby_tail", "killertail_tail",
              "killertail_end_tail", "frozen_head0", "frozen_head1", "breathdown_end_body", "breathup_end_body",
              "flame_end", "groundfire_end", "thunder_standby", "thunder_end", "killer_end", "dead_body",
              "tackle_standby_body", "tackle_standby_backbody", "killertail_end_body", "callthunder_end_body"})
            labels.emplace_back(name, 40);
        // Labels that hold for as long as their attack lasts.
        for (const char* name : {"breathdown_charge_body", "breathup_charge_body", "breathdown_body", "breathup_body",
                                  "breath_charge_head1", "breath_charge_head2", "breath_charge_head3",
                                  "breath_charge_head4", "breath_head", "flame", "groundfire", "thunder", "killer",
                                  "killer_standby", "callthunder_body", "callthunder_head", "tackle_body",
                                  "tackle_head", "split_body1", "split_body2", "killertail_body", "killertail_head"})
            labels.emplace_back(name, 1000);
        labels.emplace_back("tackle_dead_body", kCrashFrames);
        labels.emplace_back("bloodeff", 30);
        labels.emplace_back("demo_landing_body", kLandingFrames);
        labels.emplace_back("demo_howl_head", kHowlFrames);
        loadBossSequence("Bs_11.osb", labels, 32, 64,
                         {{"neckpos", -40.0f, 60.0f}, {"shotpos", 10.0f, 5.0f}, {"lancepos", 20.0f, 30.0f}});
        std::vector<std::pair<const char*, int>> debris;
        for (const char* name : {"Map01_A_01", "Map01_A_02", "Map01_A_03", "Map01_A_04", "Map01_A_05", "Map01_A_06",
                                 "Map01_A_07"})
            debris.emplace_back(name, 30);
        loadBossSequence("Set02_01.osb", debris, 8, 8);
    }

    // The boss room's floor: one solid row whose top is y 2448, from x 0 to 12800, with the
    // camera on the boss's start.
    static constexpr float kFloorTop = 2448.0f;
    void loadFloor() {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 170;
        map.rows.assign(rows, std::string(800, ' '));
        map.rows[rows - 1 - static_cast<int>(kFloorTop / 16.0f - 1.0f)] = std::string(800, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(Bs01::cBs01::kStartX, 2540.0f, 0.0f));
    }

    Bs01::cBs01::SPtr spawn() {
        Bs01::cBs01::SPtr boss(new Bs01::cBs01);
        h.addToLayer(boss.get(), Bs01::cBs01::kSceneLayer);
        return boss;
    }
};
