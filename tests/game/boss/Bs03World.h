/*
 * Builds a stage on which a boss can be run frame by frame: the constructor loads sprite data and
 * sets the camera, loadRoom adds the label set and the map, and spawn puts a boss in its layer.
 * toBattle then trades values with that boss through the shared state(), so it needs a spawned
 * boss. The remaining helpers read the outcome back from the scroll, the layers and the recorded
 * sounds.
 */
#pragma once
// Boss 03's room for the tests: its sprite file with every label it plays and the nodes it
// flashes, the debris file, a map of eight layers whose cells a test sets, and the body added to
// layer 12 at the room's start.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/QorScroll.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/bs03/cEffBs03.h"
#include "game/boss/bs03/cEshBs03.h"
#include "tests/game/boss/BossWorld.h"

class Bs03World : public BossWorld {
public:
    static constexpr int kAnimFrames = 20;
    static constexpr float kStartX = 400.0f;
    static constexpr float kStartY = 160.0f;
    // 600 to the right of kStartX; loadRoom puts the arrival label here, at the floor's height.
    static constexpr float kArriveX = 1000.0f;

    explicit Bs03World(uint32_t hard = 0) {
        h.links.slot.bossDifficulty = hard;
        std::vector<std::pair<const char*, int>> labels;
        for (const char* name :
             {"demo_subweak_showoff", "demo_subweak_showoff_end", "subweak_stay", "subweak_standby", "subweak_attack",
              "subweak_attack_end", "subweak_damage", "subweak_damagedown", "subweak_damagedown_human",
              "subweak_damagereturn", "subweak_damagereturn_human", "subweak_tackle", "lead_stay", "lead_down",
              "lead_flame", "lead_up", "lead_shot_charge", "lead_shot", "lead_tackle", "lead_leg", "lead_leg1",
              "demo_mainweak_showoff", "demo_mainweak_showoff_end", "mainweak_stay", "mainweak_flame_charge",
              "mainweak_flame", "mainweak_flame_interval", "mainweak_flame_end", "mainweak_shot_charge",
              "mainweak_shot", "mainweak_shot_end", "mainweak_tackle_standby", "mainweak_tackle",
              "mainweak_tackle_end", "body_stay", "body_tackle", "body_dead_a", "body_dead_b", "other_stay",
              "other_tackle", "other_dead_a", "other_dead_b", "shell_a", "shell_b", "shell_c", "flame", "flame_end",
              "fallfire", "fallfire_end", "fallfire_Break", "groundfire", "groundfire_end", "wave", "YuusenHahen"})
            labels.emplace_back(name, kAnimFrames);
        // Every label gets the same 20 frames, stays and loops included, so a test that counts
        // frames can rely on kAnimFrames for any of them.
        loadBossSequence("Bs_13.osb", labels, 32, 64, {{"human", 0.0f, 150.0f}, {"mouth", 20.0f, 50.0f}, {"Root", 0.0f, 0.0f}});
        std::vector<std::pair<const char*, int>> debris;
        for (const char* name : {"Map03_A_01", "Map03_A_02", "Map03_A_03", "Map03_A_04", "Map03_A_05", "Map03_A_06"})
            debris.emplace_back(name, 30);
        loadBossSequence("Set02_01.osb", debris, 8, 8);
        h.setCamera(QorVec3(kStartX, kStartY + 60.0f, 0.0f));
    }
    // Runs before the base class is destroyed, so the works leave their layers while h still
    // exists.
    ~Bs03World() { h.clearLayers(); }

    // The arrival label, and a floor row whose top is y 160 under the whole room.
    void loadRoom(bool withArrival = true) {
        nlohmann::json labels = nlohmann::json::array();
        // Without the arrival the set is still loaded, only with an empty label list.
        if (withArrival) labels.push_back({{"name", "Bs03Arrive0"}, {"x", kArriveX}, {"y", kStartY}, {"flags", 0}});
        h.loadSet({{"labels", labels}, {"layers", nlohmann::json::array()}});
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 64;
        map.rows.assign(rows, std::string(512, ' '));
        // Text rows run from the top down, so this is row 9 from the bottom: with 16-unit chips it
        // spans y 144 to 160, and its top meets kStartY.
        map.rows[rows - 1 - 9] = std::string(512, '#');
        // Seven blank layers besides the one in rows make the eight.
        map.moreLayers.assign(7, std::vector<std::string>(rows, std::string(512, ' ')));
        h.loadMap(map);
    }
    QorScroll& scroll() { return *h.scroll(); }

    Bs03::cBs03::SPtr spawn(float x = kStartX) {
        const QorVec3 at(x, kStartY, 0.0f);
        Bs03::cBs03::SPtr boss(new Bs03::cBs03(&at, 0));
        h.addToLayer(boss.get(), Bs03::cBs03::kSceneLayer);
        return boss;
    }

    // Answers the appearance as the event does, up to the battle; false when it stalls.
    bool toBattle() {
        state() = cBsWork::kStateAppear;
        if (stepUntilState(2, 400) < 0) return false;
        // Overwriting the 2 matters: the next wait also looks for 2, and would otherwise match the
        // old value instead of the boss's second request.
        state() = 3;
        if (stepUntilState(2, 50) < 0) return false;
        if (stepUntilState(cBsWork::kStateAppeared, 800) < 0) return false;
        // No frame is stepped after this, so the boss first sees the battle state on the caller's
        // next step.
        state() = cBsWork::kStateBattle;
        return true;
    }

    template <class T>
    std::vector<T*> objectsOf(int32_t layer) {
        std::vector<T*> out;
        // The cast drops tasks of other types; works that have ended but are still in the layer
        // are kept, which is why shells filters again. The pointers own nothing.
        for (QorTaskNode* task : h.tasksOf(layer))
            if (T* t = dynamic_cast<T*>(task)) out.push_back(t);
        return out;
    }
    std::vector<Bs03::cEshBs03*> shells(int32_t kind) {
        std::vector<Bs03::cEshBs03*> out;
        for (Bs03::cEshBs03* s : objectsOf<Bs03::cEshBs03>(Bs03::cEshBs03::kShellLayer))
            if (s->kind() == kind && s->hasEnded() == false) out.push_back(s);
        return out;
    }
    int sounds(uint32_t cue) {
        int n = 0;
        // Counts over the whole recorded list, so for the sounds of one action compare the counts
        // before and after it.
        for (const auto& s : h.links.sounds) n += s.cue == cue;
        return n;
    }
};
