#pragma once
// Boss 01's room for the tests: its sprite file with every label it plays and the nodes it
// reads, the stage debris file, and the body added to layer 12.
#include <vector>

#include "game/boss/bs01/cBs01.h"
#include "tests/game/boss/BossWorld.h"

constexpr int kLandingFrames = 50;
constexpr int kHowlFrames = 70;

class Bs01World : public BossWorld {
public:
    Bs01World() {
        std::vector<std::pair<const char*, int>> labels;
        for (const char* name :
             {"demo_fly", "demo_diving_body", "demo_howl_body", "stay_body", "killertail_body_backwing",
              "demo_landing_head", "demo_howl_end_head", "stay_head", "neck_f", "neck_f_up", "neck_f_down",
              "neck_b", "neck_b_up", "neck_b_down", "killertail_standby_tail", "killertail_tail",
              "killertail_end_tail", "frozen_head0", "frozen_head1"})
            labels.emplace_back(name, 40);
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

    Bs01::cBs01::SPtr spawn() {
        Bs01::cBs01::SPtr boss(new Bs01::cBs01);
        h.addToLayer(boss.get(), Bs01::cBs01::kSceneLayer);
        return boss;
    }
};
