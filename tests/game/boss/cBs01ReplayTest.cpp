// Whole fights with the wyvern, one per ending, the event's side scripted by frame and the game
// random seeded: each ending is reached, and two runs of one script give the same play.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "tests/game/boss/Bs01World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

enum class Ending { kCrash, kSplit, kAlly };

struct Replay {
    uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<uint32_t> states;
    std::set<uint32_t> cues;
    bool crashed = false;

    void add(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
};

// The script: the appearance cues, an attack held on the head for 2 of every 40 frames once
// the fight runs, a finishing blow in the charge for the split, and for the ally the event's 11 and
// 12 some while after the lance has struck.
Replay play(Ending ending) {
    Bs01World w;
    setNextGameDraw(0x2468aceu);
    w.loadFloor();
    w.h.links.bossEvents[0].allyAssist = ending == Ending::kAlly;
    Bs01::cBs01::SPtr boss = w.spawn();
    cBossTestAttack::SPtr attack(new cBossTestAttack(6.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    cBossTestAttack::SPtr finisher(new cBossTestAttack(1.0f, 0x80));
    finisher->setActive(false);
    w.h.addToLayer(finisher.get(), 6);
    Replay r;
    w.state() = 1;
    int struck = -1;
    int charge = 0;
    const int32_t crashId = static_cast<int32_t>(hashName("Bs01壁に激突"));
    for (int frame = 0; frame < 9000 && w.state() != 16; ++frame) {
        if (w.state() == 2) w.state() = 3;
        if (w.state() == 6) w.state() = 7;
        if (w.state() == 10 && struck < 0) struck = frame;
        if (struck >= 0 && frame == struck + 30) w.state() = 11;
        if (struck >= 0 && frame == struck + 120) w.state() = 12;
        // The head's position is its offset in the body's frame, unmirrored: the body's facing only
        // turns the sprites (and the body's own centre offset, which mirrors the head's x twice).
        if (boss->head.get() != nullptr) {
            QorVec3 head;
            boss->getHeadPosition(&head);
            attack->setPosition(boss->getPosition() + head);
            finisher->setPosition(boss->getPosition() + head);
        }
        attack->setActive(w.state() >= 7 && frame % 40 < 2);
        // For the split the script lands a finishing blow on the head in the charge's 4th frame.
        finisher->setActive(ending == Ending::kSplit && boss->splitWindow != 0 && ++charge == 4);
        w.h.step();
        const QorVec3 p = boss->getPosition();
        r.add(p.x);
        r.add(p.y);
        r.add(boss->getHitParams()->life);
        r.add(w.state());
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
        if (w.h.links.vibrations.count(crashId) != 0) r.crashed = true;
    }
    for (const auto& sound : w.h.links.sounds) r.cues.insert(sound.cue);
    w.h.clearLayers();
    return r;
}

TEST(cBs01Replay, EachEndingIsReachedTheSameWayTwice) {
    struct Case {
        Ending ending;
        std::vector<uint32_t> lastStates;
        bool crashed;
    };
    const Case cases[] = {{Ending::kCrash, {8, 15, 16}, true},
                          {Ending::kSplit, {8, 15, 16}, false},
                          // The ally's 15 and the death's 16 fall in one frame.
                          {Ending::kAlly, {8, 9, 10, 11, 12, 16}, false}};
    for (const Case& c : cases) {
        const Replay first = play(c.ending);
        const Replay second = play(c.ending);
        EXPECT_EQ(first.hash, second.hash) << static_cast<int>(c.ending);
        ASSERT_GE(first.states.size(), c.lastStates.size());
        const std::vector<uint32_t> tail(first.states.end() - static_cast<long>(c.lastStates.size()), first.states.end());
        EXPECT_EQ(tail, c.lastStates) << static_cast<int>(c.ending);
        EXPECT_EQ(first.crashed, c.crashed) << static_cast<int>(c.ending);
    }
}

// Every sound of the wyvern's own has its tone in the stage's sound group. The shared boss death
// and the common blood and burst effects play sounds of every stage, left to the common group.
TEST(cBs01Replay, EverySoundOfTheWyvernIsInTheStageGroup) {
    const std::set<uint32_t> shared = {0x1f319ad1u, 0x1f2fc968u, 0x1f305200u, 0x1f30528du,
                                       0x1f322483u, 0x8f007a8fu, 0xf77d83b3u};
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/stage01/GROUP_ST_01.json");
    const nlohmann::json group = nlohmann::json::parse(in);
    std::set<uint32_t> names;
    for (const auto& cue : group.at("data").at("cues"))
        if (cue.at("name").is_number()) names.insert(cue.at("name").get<uint32_t>());
    std::set<uint32_t> played;
    for (Ending ending : {Ending::kCrash, Ending::kSplit, Ending::kAlly}) {
        const Replay r = play(ending);
        played.insert(r.cues.begin(), r.cues.end());
    }
    EXPECT_GT(played.size(), 20u);
    for (uint32_t cue : played) {
        if (shared.count(cue) != 0) continue;
        EXPECT_EQ(names.count(cue), 1u) << std::hex << cue;
    }
}

}  // namespace
