/*
 * The constructor loads the files and seeds the random numbers, so a test only calls spawn and
 * then toBattle. From there the test and the boss talk through one shared word, event(): toBattle
 * writes a state, steps the world and waits in stepUntilEvent for the boss's answer. live and
 * soundsOf then read back what is left in the layers and in the sound list.
 */
#pragma once
// Boss 09's room for the tests: its sprite file with every label it plays, the sky's file, the
// camera on the boss's home, and the boss event under key 1 (the stage's second boss). The test
// plays the event: it writes the states the event would.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cBs09.h"
#include "tests/game/boss/BossWorld.h"

class Bs09World : public BossWorld {
public:
    static constexpr int kLabelFrames = 10;
    // The shells' labels.
    static constexpr const char* kShellLabels[] = {
        "ef_Deathscythe1", "ef_Deathscythe2", "ef_Deathscythe3", "ef_thunder_ball", "ef_thunder_standby",
        "ef_thunder",      "ef_Magic",        "ef_Magic_atc",    "ef_Magic_end",    "ef_rubble0",
        "ef_rubble1",      "ef_rubble2",      "ef_fry_shell",    "ef_fry",          "ef_fry_end",
        "ef_wide",         "ef_wide_end"};

    explicit Bs09World(uint32_t hard = 0, uint32_t seed = 9) {
        h.links.slot.bossDifficulty = hard;
        // The bare subscript is there for its side effect: on a map it creates the entry, the same
        // one event() reads and writes later.
        h.links.bossEvents[1];
        QorRand::game().setState(seed, 362436069u, 521288629u, 88675123u);
        // A set, because the tables below may name a label more than once and each should be
        // loaded once.
        std::set<std::string> texts;
        // Unused cells are null and must be skipped, as a string cannot be built from null.
        for (const auto& row : Bs09Label::kPoseTexts)
            for (const char* cell : row)
                if (cell != nullptr) texts.insert(cell);
        for (const auto& pair : Bs09Label::kHeadFrozen) {
            texts.insert(pair.label.text);
            texts.insert(pair.frozen.text);
        }
        for (const cLabelWord& l : Bs09Label::kProcession) texts.insert(l.text);
        for (const cLabelWord& l : Bs09Label::kSmoke) texts.insert(l.text);
        for (const cLabelWord& l : Bs09Label::kRubble) texts.insert(l.text);
        for (const cLabelWord& l : {Bs09Label::kHeadDeath2, Bs09Label::kNeckStay, Bs09Label::kNeckStayFrozen,
                                    Bs09Label::kBlood, Bs09Label::kSpear})
            texts.insert(l.text);
        for (const char* shell : kShellLabels) texts.insert(shell);
        std::vector<std::pair<const char*, int>> labels;
        // The pairs only point into the strings of texts, so the set must stay unchanged until the
        // load below has run.
        for (const std::string& t : texts) labels.emplace_back(t.c_str(), kLabelFrames);
        loadBossSequence(Bs09Label::kOsb, labels, 64, 96);
        std::vector<std::pair<const char*, int>> sky;
        for (const cLabelWord& l : Bs09Label::kClouds) sky.emplace_back(l.text, 100);
        for (const cLabelWord& l : Bs09Label::kThunders) sky.emplace_back(l.text, 30);
        sky.emplace_back(Bs09Label::kCloudFront.text, 100);
        for (const char* block : {"block_1cellA", "block_1cellB", "block_1cellC", "block_2cellA", "block_2cellB",
                                  "block_2cellC"})
            sky.emplace_back(block, 100);
        loadBossSequence(Bs09Label::kSkyOsb, sky);
        // The member's initializer at the end of the class has already run when this body starts,
        // so camera is ready here.
        h.setCamera(camera);
    }
    ~Bs09World() { h.clearLayers(); }

    BS09::cBs09::SPtr spawn() {
        BS09::cBs09::SPtr boss(new BS09::cBs09());
        h.addToLayer(boss.get(), BS09::cBs09::kSceneLayer);
        return boss;
    }

    uint32_t& event() { return h.links.bossEvents[1].state; }
    // Steps before it looks, so a value already there still costs one frame: the result runs from
    // 1 to frames, or is -1 when the value never came.
    int stepUntilEvent(uint32_t value, int frames) {
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (event() == value) return i;
        }
        return -1;
    }

    template <class T>
    std::vector<T*> live(int32_t layer) const {
        std::vector<T*> out;
        // Skips tasks of other types and those that have asked to end but still stand in the
        // layer.
        for (QorTaskNode* task : h.tasksOf(layer))
            if (auto* w = dynamic_cast<T*>(task); w != nullptr && !w->endRequested) out.push_back(w);
        return out;
    }
    int soundsOf(uint32_t cue) const {
        int n = 0;
        for (const auto& s : h.links.sounds)
            if (s.cue == cue) ++n;
        return n;
    }

    // Plays the event's side of the appearance up to the fight; false when the boss did not answer.
    bool toBattle(BS09::cBs09& boss) {
        (void)boss;
        event() = cBsWork::kStateAppear;
        h.step(130);
        event() = 2;
        if (stepUntilEvent(cBsWork::kStateAppeared, 900) < 0) return false;
        event() = cBsWork::kStateBattle;
        // One frame more, so the fight has begun when the test goes on.
        h.step();
        return true;
    }

    QorVec3 camera = BS09::cBs09::kStartPoint + QorVec3(0.0f, 40.0f, 0.0f);
};
