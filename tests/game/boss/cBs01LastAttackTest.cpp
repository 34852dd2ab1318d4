// Boss 01's last attacks: the rows of bolts, the charge and its crash into the wall, and the
// split by a finishing blow during the charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EffFlashLine.h"
#include "game/boss/bs01/cBs01EffOneShot.h"
#include "game/boss/bs01/cBs01EffSpritBody.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/bs01/cBs01EshThunder.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs01World.h"

namespace {

using Bs01::cBs01;

template <class T>
std::vector<T*> tasksOfType(cGameHarness& h, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* task : h.tasksOf(layer))
        if (T* t = dynamic_cast<T*>(task)) out.push_back(t);
    return out;
}

struct Bolt {
    int frame;
    float x;
    float y;
};

class LastAttackWorld : public Bs01World {
public:
    LastAttackWorld() {
        loadFloor();
        boss = spawn();
        boss->movement().directionFlags = 1;
        h.step();
        boss->setHeadOffset(QorVec3(-106.0f, 120.0f, 0.0f));
    }
    ~LastAttackWorld() { h.clearLayers(); }
    void start() { boss->switchAction<&cBs01::coActLastAttackDefault>(boss.get()); }
    // One step; the bolts that appeared in it are noted with the frame.
    void step() {
        std::set<const void*> before(alive.begin(), alive.end());
        h.step();
        ++frame;
        alive.clear();
        for (auto* bolt : tasksOfType<Bs01Esh::cBs01EshThunder>(h, Bs01Esh::kShellLayer)) {
            alive.push_back(bolt);
            if (before.count(bolt) == 0) bolts.push_back({frame, bolt->getPosition().x, bolt->getPosition().y});
        }
    }
    int roars(uint32_t cue = 0x6a6ee8d4u) {
        int n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue;
        return n;
    }
    cBs01::SPtr boss;
    std::vector<const void*> alive;
    std::vector<Bolt> bolts;
    int frame = 0;
};

void registerDyingTimes(float warning, float strike, float interval) {
    std::vector<cParamEntry> e(11);
    const char* names[] = {"死に際落雷予兆[通常]", "死に際落雷予兆[高難度]", "死に際落雷[通常]", "死に際落雷[高難度]",
                           "死に際落雷インターバル[通常]", "死に際落雷インターバル[高難度]", "死に際落雷後待機",
                           "死に際突進待ち", "死に際突進待ち[高難度]", "死に際突進加速度", "死に際突進加速度[高難度]"};
    const float values[] = {warning, warning, strike, strike, interval, interval, 10.0f, 10.0f, 10.0f, 0.1f, 0.3f};
    for (size_t i = 0; i < e.size(); ++i) cParamEntry::initFloat(e[i], names[i], values[i]);
    registerParamSheet(e, "[BS]01 ワイバーン02");
}

TEST(cBs01LastAttack, ThreeRowsOfBoltsAtTheirPeriodEachSearchingDownFromTheLast) {
    struct Case {
        float warning, strike, interval;
        std::vector<int> rowFrames;
    };
    // P = 270: rows at 0, P and 2P. P = 10: the second row 18 after the first, the third right
    // after the backing away (F 2 + charge wait 10).
    const Case cases[] = {{120.0f, 90.0f, 60.0f, {0, 270, 540}}, {5.0f, 5.0f, 0.0f, {0, 18, 30}}};
    for (const Case& c : cases) {
        LastAttackWorld w;
        registerDyingTimes(c.warning, c.strike, c.interval);
        w.start();
        for (int i = 0; i < 700 && w.bolts.size() < 7; ++i) w.step();
        ASSERT_EQ(w.bolts.size(), 7u);
        const float xs[] = {11824, 11760, 11856, 11792, 11728, 11824, 11760};
        const int rowOf[] = {0, 0, 1, 1, 1, 2, 2};
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(w.bolts[i].x, xs[i]) << i;
            EXPECT_EQ(w.bolts[i].y, Bs01World::kFloorTop) << i;
            EXPECT_EQ(w.bolts[i].frame - w.bolts[0].frame, c.rowFrames[rowOf[i]]) << i << " P " << c.warning;
        }
    }
}

TEST(cBs01LastAttack, TheChargeRoarsSettlesTheHeadAndCrashesAtItsStartingLeftEdge) {
    LastAttackWorld w;
    w.start();
    int chargeFrame = -1;
    for (int i = 0; i < 1200 && chargeFrame < 0; ++i) {
        w.step();
        if (w.boss->splitWindow != 0) chargeFrame = w.frame;
    }
    ASSERT_GT(chargeFrame, 0);
    const int roarsAtStart = w.roars();
    EXPECT_EQ(roarsAtStart, 1);
    // A camera that moves now does not move the crash line.
    w.h.setCamera(QorVec3(11000.0f, 2540.0f, 0.0f));
    // The body's place as each frame's check sees it.
    std::vector<float> xs;
    int crashFrame = -1;
    for (int i = 0; i < 400 && crashFrame < 0; ++i) {
        xs.push_back(w.boss->getPosition().x);
        w.step();
        if (w.frame - chargeFrame == 11) {
            // Set at t = 1.1 last, 0.98 of the way from (-122, 8) to (-178, 40).
            EXPECT_NEAR(w.boss->head->offset.x, -122.0f - 0.98f * 56.0f, 1e-3f);
            EXPECT_NEAR(w.boss->head->offset.y, 8.0f + 0.98f * 32.0f, 1e-3f);
        }
        if (w.state() == 15) crashFrame = w.frame;
    }
    ASSERT_GT(crashFrame, chargeFrame + 11);
    ASSERT_GE(xs.size(), 2u);
    EXPECT_GT(xs[xs.size() - 2], 11445.0f - 96.0f);
    EXPECT_LE(xs.back(), 11445.0f - 96.0f);
    EXPECT_EQ(w.boss->head->offset.x, -178.0f);
    EXPECT_EQ(w.boss->head->offset.y, 40.0f);
    EXPECT_EQ(w.boss->splitWindow, 0u);
    // The roar at once and every 18 frames of the charge.
    EXPECT_EQ(w.roars(), 1 + (crashFrame - 1 - chargeFrame) / 18);
    const auto bursts = tasksOfType<EffBrokenPiece::cManager>(w.h, 16);
    EXPECT_EQ(bursts.size(), 6u);
    const int32_t id = static_cast<int32_t>(hashName("Bs01壁に激突"));
    ASSERT_EQ(w.h.links.vibrations.count(id), 1u);
    EXPECT_EQ(w.h.links.vibrations[id].frames, kCrashFrames + 20.0f);
    EXPECT_EQ(w.boss->head->visible, 0u);
    // The crash ends in the death.
    for (int i = 0; i < 200 && w.state() != 16; ++i) w.step();
    EXPECT_EQ(w.state(), 16u);
}

// The settled head lies left of the screen at the crash, where the head itself is held inside
// the edge: the fragments burst from the head as it is shown.
TEST(cBs01LastAttack, TheHeadFragmentsBurstOnTheScreen) {
    LastAttackWorld w;
    w.start();
    for (int i = 0; i < 1600 && w.state() != 15; ++i) w.step();
    ASSERT_EQ(w.state(), 15u);
    const float left = Bs01::cBs01::kStartX - 216.0f;
    // The settled offset of the crash, (-178, 40), would put the head left of the screen.
    ASSERT_LT(w.boss->getPosition().x - 178.0f, left);
    const auto pieces = tasksOfType<EffBrokenPiece::cPiece>(w.h, EffBrokenPiece::cManager::kPieceLayer);
    ASSERT_EQ(pieces.size(), 12u);
    for (const auto* piece : pieces) {
        // Two pieces a burst, at most 16 from its point in the first frame's move.
        EXPECT_GE(piece->getPosition().x, left + 16.0f - 24.0f);
        EXPECT_LE(piece->getPosition().x, left + 16.0f + 32.0f + 24.0f);
    }
}

TEST(cBs01LastAttack, AFinishingBlowInTheChargeSplitsTheBodyWithoutASceneAtOnce) {
    LastAttackWorld w;
    w.start();
    for (int i = 0; i < 1200 && w.boss->splitWindow == 0; ++i) w.step();
    ASSERT_EQ(w.boss->splitWindow, 1u);
    w.step();
    w.step();
    DamageInfo blow;
    blow.damage = 1.0f;
    blow.attackFlag80 = 1;
    w.boss->head->onDamage(blow);
    const float speedX = w.boss->getSpeed(0);
    EXPECT_LT(speedX, 0.0f);
    w.step();
    // No scene, no slow motion to wait for: the split goes on in the same frame.
    EXPECT_EQ(w.state(), 15u);
    EXPECT_TRUE(tasksOfType<EffBrokenPiece::cManager>(w.h, 16).empty());
    auto halves = tasksOfType<EffBs01::cBs01EffSpritBody>(w.h, 16);
    ASSERT_EQ(halves.size(), 1u);
    EXPECT_EQ(tasksOfType<EffBs01::cBs01EffOneShot>(w.h, 16).size(), 1u);
    EXPECT_EQ(w.boss->head->visible, 0u);
    EXPECT_EQ(w.boss->getObjSeqLabel(0), Bs01Label::kSplitBody1.word);
    // The body falls and keeps the charge's x track; the half leaves to the left.
    const QorVec3 at = w.boss->getPosition();
    const float halfX = halves[0]->getPosition().x;
    w.step();
    w.step();
    EXPECT_LT(w.boss->getPosition().y, at.y);
    EXPECT_LT(w.boss->getPosition().x, at.x);
    EXPECT_LT(w.boss->getSpeed(0), speedX);
    EXPECT_LT(halves[0]->getPosition().x, halfX);
    // It is gone once 432 left of the camera it saw; then the body falls out of sight and dies.
    std::vector<float> halfXs;
    for (int i = 0; i < 600 && !tasksOfType<EffBs01::cBs01EffSpritBody>(w.h, 16).empty(); ++i) {
        halfXs.push_back(tasksOfType<EffBs01::cBs01EffSpritBody>(w.h, 16)[0]->getPosition().x);
        w.step();
    }
    EXPECT_TRUE(tasksOfType<EffBs01::cBs01EffSpritBody>(w.h, 16).empty());
    // It asks to end at the first check that finds it past the line, and is gone the next frame.
    const auto past = std::find_if(halfXs.begin(), halfXs.end(), [](float x) { return x <= 11445.0f - 432.0f; });
    ASSERT_NE(past, halfXs.end());
    EXPECT_LE(std::distance(past, halfXs.end()), 2);
    for (int i = 0; i < 600 && w.state() != 16; ++i) w.step();
    EXPECT_EQ(w.state(), 16u);
    EXPECT_LE(w.boss->getPosition().y + 120.0f, 2540.0f - 120.0f);
}

TEST(cBs01LastAttack, TheAllysLanceStrikesWithoutBoltsAndTheBodyWaitsForTheEvent) {
    LastAttackWorld w;
    w.h.links.bossEvents[0].allyAssist = true;
    w.boss->switchAction<&cBs01::coActLastAttackAllyAssist>(w.boss.get());
    EffBs01::cBs01EffFlashLine* line = nullptr;
    int lineFrame = 0;
    for (int i = 0; i < 300 && line == nullptr; ++i) {
        w.step();
        auto lines = tasksOfType<EffBs01::cBs01EffFlashLine>(w.h, 16);
        if (!lines.empty()) {
            line = lines[0];
            lineFrame = w.frame;
        }
    }
    ASSERT_NE(line, nullptr);
    // 18 + 132 frames of the call-thunder pose.
    EXPECT_EQ(lineFrame, 151);
    QorVec3 lance;
    w.boss->getLancePos(&lance);
    EXPECT_EQ(line->oneShotParam.pos.x, lance.x);
    EXPECT_EQ(line->oneShotParam.pos.y, 2540.0f - 120.0f);
    // The flash flag rises after the line's 10 frames of black; the body, which steps before
    // the effects, answers with 9 in the next frame.
    int flagFrame = 0;
    for (int i = 0; i < 30 && !line->flashing; ++i) w.step();
    flagFrame = w.frame;
    EXPECT_NE(w.state(), 9u);
    EXPECT_EQ(flagFrame - lineFrame, 10);
    w.step();
    EXPECT_EQ(w.state(), 9u);
    for (int i = 0; i < 400 && w.state() != 10; ++i) w.step();
    EXPECT_EQ(w.state(), 10u);
    EXPECT_TRUE(w.bolts.empty());
    // However long the event takes, the body waits for 11 and 12.
    w.step();
    for (int i = 0; i < 500; ++i) w.step();
    EXPECT_EQ(w.state(), 10u);
    w.state() = 11;
    w.step();
    EXPECT_EQ(w.boss->getObjSeqLabel(0), Bs01Label::kDeadPalvenaDemoShock.word);
    for (int i = 0; i < 500; ++i) w.step();
    EXPECT_EQ(w.state(), 11u);
    w.state() = 12;
    for (int i = 0; i < 200 && w.state() != 16; ++i) w.step();
    EXPECT_EQ(w.state(), 16u);
}

}  // namespace
