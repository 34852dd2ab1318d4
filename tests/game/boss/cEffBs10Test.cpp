// Boss 10's room effects: the sofa and its pieces, the poison smoke's rhythm, and the energy
// shell's hover, hum and requests.
#include "game/boss/bs10/cEffBs10.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/boss/Bs10World.h"

namespace {

using EffBs10::cEffBs10;
using EffBs10::cEffBs10Poison;
using EffBs10::cEffBs10Sofa;
using EffBs10::cEffBs10SofaPiece;

template <class T>
std::vector<T*> worksOf(Bs10World& w) {
    std::vector<T*> out;
    for (QorTaskNode* t : w.h.tasksOf(EffBs10::kEffectLayer))
        if (T* work = dynamic_cast<T*>(t)) out.push_back(work);
    return out;
}

int soundsOf(Bs10World& w, uint32_t cue) {
    int n = 0;
    for (const auto& s : w.h.links.sounds)
        if (s.cue == cue) ++n;
    return n;
}

// The first javelin's landing breaks the sofa: it hides, and three pieces hop 8 up while pieces
// 0 and 2 drift 1 a frame aside.
TEST(cEffBs10, SofaBreaksIntoThreePieces) {
    Bs10World w;
    cEffBs10Sofa::SPtr sofa(new cEffBs10Sofa(QorVec3(1000.0f, 256.0f, 0.0f)));
    w.h.addToLayer(sofa.get(), EffBs10::kEffectLayer);
    EXPECT_EQ(sofa->getObjSeqLabel(0), hashName("sofa"));
    sofa->breakSofa();
    EXPECT_EQ(sofa->visible, 0);
    std::vector<cEffBs10SofaPiece*> pieces = worksOf<cEffBs10SofaPiece>(w);
    ASSERT_EQ(pieces.size(), 3u);
    std::vector<QorVec3> start;
    for (const cEffBs10SofaPiece* p : pieces) start.push_back(p->getPosition());
    w.h.step(8);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const int32_t i = pieces[k]->createWord0;
        EXPECT_EQ(start[k].x, 1000.0f - 48.0f + 48.0f * static_cast<float>(i));
        EXPECT_NEAR(pieces[k]->getPosition().x - start[k].x, 8.0f * static_cast<float>(i - 1), 0.01f) << i;
        EXPECT_NEAR(pieces[k]->getPosition().y - start[k].y, 8.0f, 0.5f) << i;
        EXPECT_EQ(pieces[k]->getObjSeqLabel(0), hashName(i == 0 ? "sofa_00" : i == 1 ? "sofa_01" : "sofa_02"));
    }
}

// The smoke sits on the floor and puffs every 31 frames; over many puffs about 9 in 100 are
// left out; after its end the poison goes once its puffs are over.
TEST(cEffBs10, PoisonPuffRhythm) {
    Bs10World w(3);
    cEffBs10Poison* poison = cEffBs10Poison::create(QorVec3(1024.0f, 320.0f, 0.0f));
    ASSERT_NE(poison, nullptr);
    QorTWeakPointer<cEffBs10Poison> watch(poison);
    int puffs = 0;
    int turns = 0;
    std::vector<float> lastTime(3, -1.0f);
    for (int frame = 0; frame < 94 * 100; ++frame) {
        w.h.step();
        if (frame == 0) { EXPECT_EQ(watch->getPosition().y, Bs10World::kFloorY); }
        if (frame % 94 == 0 || frame % 94 == 31 || frame % 94 == 62) ++turns;
        for (uint32_t i = 0; i < 3; ++i) {
            const QorObjSeq::QorPlayer* player = watch->getObjSeqPlayer(i);
            if (player != nullptr && player->time < lastTime[i]) ++puffs;
            if (player != nullptr && lastTime[i] < 0.0f && watch->getObjSeqLabel(i) == hashName("poison_smoke")) ++puffs;
            lastTime[i] = player != nullptr ? player->time : -1.0f;
        }
    }
    EXPECT_GT(puffs, turns * 80 / 100);
    EXPECT_LT(puffs, turns);
    watch->startEnd();
    w.h.step(Bs10World::kFrames + 3);
    EXPECT_FALSE(watch);
}

// The shell hovers 120 frames humming every 33 (muted, the rhythm holds), then charges; request
// 1 drops it 4 a frame to the floor and puts its wave 48 lower; request 2 ends it.
TEST(cEffBs10, EnergyShellRequests) {
    const uint32_t hum = 0x954448beu;
    {
        Bs10World w;
        cEffBs10* shell = cEffBs10::create(QorVec3(1024.0f, 480.0f, 0.0f));
        ASSERT_NE(shell, nullptr);
        w.h.step(Bs10World::kFrames + 2);
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("energy_shell_stay"));
        EXPECT_EQ(soundsOf(w, hum), 1);
        w.h.step(33);
        EXPECT_EQ(soundsOf(w, hum), 2);
        shell->loopSoundMuted = 1;
        w.h.step(33);
        EXPECT_EQ(soundsOf(w, hum), 2);
        shell->loopSoundMuted = 0;
        w.h.step(33);
        EXPECT_EQ(soundsOf(w, hum), 3);
        w.h.step(30);
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("energy_shell_charge"));
        shell->shotRequest = 1;
        w.h.step(2);
        const float y0 = shell->getPosition().y;
        w.h.step(1);
        EXPECT_NEAR(y0 - shell->getPosition().y, 4.0f, 0.01f);
        ASSERT_GT(w.stepUntilLabel(*shell, 0, "dark_energy_wide", 200), 0);
        // Its 32-high box stands on the floor around its position; the wave goes 48 lower.
        EXPECT_NEAR(shell->getPosition().y, Bs10World::kFloorY + 16.0f - 48.0f, 1.0f);
        const int hums = soundsOf(w, hum);
        w.h.step(40);
        EXPECT_EQ(soundsOf(w, hum), hums);
    }
    Bs10World w;
    QorTWeakPointer<cEffBs10> shell(cEffBs10::create(QorVec3(1024.0f, 480.0f, 0.0f)));
    w.h.step(20);
    shell->shotRequest = 2;
    w.h.step(2);
    EXPECT_FALSE(shell);
}

}  // namespace
