// What the final boss's two fights share, on a stand-in fight: the stairs chips and their debris,
// the stairs breaking cell by cell, the camera's climb in three phases, the boss's standing
// figure and the won fight.
#include "game/event/cEvBossFinal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBossFinal;

class cStandInFinalFight : public cEvBossFinal {
public:
    cStandInFinalFight() : cEvBossFinal(0) {}
};

constexpr uint32_t kStairsSound = 0x916756fdu;

class cEvBossFinalTest : public testing::Test, public eventtest::cEventFixture {
protected:
    cEvBossFinalTest() {
        h.loadSequence(cEvBossFinal::kDebrisOsb, cSceneHarness::describeLabels({{"Map11_A_01", 1000},
                                                                                 {"Map11_A_02", 1000},
                                                                                 {"Map11_B_01", 1000},
                                                                                 {"Map11_B_02", 1000}}));
        h.loadSequence("Bs_21_1.osb", cSceneHarness::describeLabels({{"base", 1000},
                                                                      {"chain", 1000},
                                                                      {"ring", 1000},
                                                                      {"body_stay", 1000},
                                                                      {"head_start0", 1000}}));
        fight = add(new cStandInFinalFight());
        step();
    }
    ~cEvBossFinalTest() override {
        if (scroll) QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
    }
    // A stage map of three layers, wide and tall enough for the boss rooms' stairs, all chip 0.
    void loadMap(int32_t columns, int32_t rows) {
        scrolltest::json map = scrolltest::baseMap();
        map["block"] = {{"width", 8}, {"height", 8}};
        const scrolltest::json layer = {{"rows", std::vector<std::string>(rows, std::string(columns, '0'))}};
        map["layers"] = scrolltest::json::array({layer, layer, layer});
        scroll = scrolltest::scrollOf(map);
        ASSERT_TRUE(scroll);
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = scroll;
    }
    std::vector<EffBrokenPiece::cManager*> debris() const {
        std::vector<EffBrokenPiece::cManager*> out;
        for (const auto& child : QorSSceneContext::instance()->getLayerRoot(16)->childList())
            if (auto* m = dynamic_cast<EffBrokenPiece::cManager*>(child.get())) out.push_back(m);
        return out;
    }
    size_t stairsSounds() const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == kStairsSound ? 1 : 0;
        return n;
    }

    cStandInFinalFight* fight = nullptr;
    QorScroll::SPtr scroll;
};

// Only the stairs chips of the two drawn layers break: 808 into its broken piece, the rest of
// 800-810 into nothing; the collision layer and other chips stay.
TEST_F(cEvBossFinalTest, StairsChipsBreakOnTheirTwoLayers) {
    loadMap(40, 16);
    const struct {
        uint16_t chip;
        uint16_t broken;
    } cases[] = {{799, 799}, {800, 0}, {805, 0}, {808, 1873}, {810, 0}, {811, 811}, {0, 0}};
    int32_t column = 1;
    for (const auto& c : cases) {
        for (uint32_t layer = 0; layer < 3; ++layer) scroll->setChip(layer, column, 5, c.chip);
        EventBoss::breakStairsChips(column, 5);
        EXPECT_EQ(scroll->getChip(0, column, 5), c.chip) << c.chip;
        EXPECT_EQ(scroll->getChip(1, column, 5), c.broken) << c.chip;
        EXPECT_EQ(scroll->getChip(2, column, 5), c.broken) << c.chip;
        ++column;
    }
    // Outside the map and without a map nothing happens.
    EventBoss::breakStairsChips(-1, 5);
    EventBoss::breakStairsChips(400, 5);
    QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
    scroll->setChip(1, 1, 5, 808);
    EventBoss::breakStairsChips(1, 5);
    EXPECT_EQ(scroll->getChip(1, 1, 5), 808);
    QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = scroll;
}

// Boss 11's stairs: twelve cells from (980, 106), a column right then a row down, one every six
// frames with a frame more after each pair; two falling, blinking pieces of the cell's labels
// each; the stairs sound once while a boss stands there.
TEST_F(cEvBossFinalTest, TheStairsBreakCellByCell) {
    loadMap(1000, 112);
    // The pieces live while they are near the camera.
    camera().params().position = QorVec3(15768, 1700, 0);
    h.links.setCamera(QorVec3(15768, 1700, 0));
    struct Cell {
        int32_t column, row;
    };
    std::vector<Cell> cells;
    for (int32_t i = 0; i < 6; ++i) {
        cells.push_back({980 + i, 106 - i});
        cells.push_back({981 + i, 106 - i});
    }
    for (const Cell& c : cells)
        for (uint32_t layer : {1u, 2u}) scroll->setChip(layer, c.column, c.row, c.row == 106 ? 808 : 803);
    QorTSharedPointer<eventtest::cBossStandIn> standIn(new eventtest::cBossStandIn(QorVec3(15768, 1496, 0)));
    QorWorkBase::addToSceneLayer(standIn.get(), 12, nullptr);
    fight->boss = standIn;
    const size_t soundsBefore = stairsSounds();
    const QorTSharedPointer<cEvBossFinal::QorCoArgscoScrollStairsBreak> run(
        new cEvBossFinal::QorCoArgscoScrollStairsBreak(980, 106, 1));
    fight->startCoWith<&cEvBossFinal::coScrollStairsBreak>(run, cEvBossFinal::kStairsGroup);

    std::vector<int> brokenAt(cells.size(), -1);
    // Each burst as it is first seen: its frame, its pieces' labels and places.
    struct Burst {
        QorTWeakPointer<EffBrokenPiece::cManager> manager;
        int frame;
        std::vector<uint32_t> labels;
        std::vector<QorVec3> places;
        std::vector<uint8_t> blinks;
    };
    std::vector<Burst> bursts;
    for (int frame = 1; frame <= 120 && run->isEnd == 0; ++frame) {
        step();
        for (size_t i = 0; i < cells.size(); ++i)
            if (brokenAt[i] < 0 && scroll->getChip(1, cells[i].column, cells[i].row) != 808 &&
                scroll->getChip(1, cells[i].column, cells[i].row) != 803)
                brokenAt[i] = frame;
        for (EffBrokenPiece::cManager* m : debris()) {
            if (std::any_of(bursts.begin(), bursts.end(), [m](const Burst& b) { return b.manager.get() == m; })) continue;
            Burst b{QorTWeakPointer<EffBrokenPiece::cManager>(m), frame, {}, {}, {}};
            for (const auto& piece : m->pieces) {
                b.labels.push_back(piece.get()->getObjSeqLabel(0));
                b.places.push_back(piece.get()->getPosition());
                b.blinks.push_back(piece.get()->blink);
            }
            std::sort(b.labels.begin(), b.labels.end());
            bursts.push_back(b);
        }
    }
    EXPECT_NE(run->isEnd, 0);
    EXPECT_EQ(stairsSounds(), soundsBefore + 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(brokenAt[i], 0);
        EXPECT_EQ(scroll->getChip(1, cells[i].column, cells[i].row), cells[i].row == 106 ? 1873 : 0);
        EXPECT_EQ(scroll->getChip(2, cells[i].column, cells[i].row), cells[i].row == 106 ? 1873 : 0);
        if (i > 0) {
            EXPECT_EQ(brokenAt[i] - brokenAt[i - 1], i % 2 == 1 ? 6 : 7);
        }
    }
    std::vector<uint32_t> a = {hashName("Map11_A_01"), hashName("Map11_A_02")};
    std::vector<uint32_t> b = {hashName("Map11_B_01"), hashName("Map11_B_02")};
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(bursts.size(), cells.size());
    for (size_t i = 0; i < bursts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bursts[i].frame, brokenAt[i]);
        EXPECT_EQ(bursts[i].labels, i % 2 == 0 ? a : b);
        ASSERT_EQ(bursts[i].places.size(), 2u);
        for (const QorVec3& p : bursts[i].places) {
            EXPECT_NEAR(p.x, cells[i].column * 16.0f, 2.0f);
            EXPECT_NEAR(p.y, cells[i].row * 16.0f, 2.0f);
        }
        EXPECT_EQ(bursts[i].blinks, (std::vector<uint8_t>{1, 1}));
    }

    // Boss 12's stairs run to the left, and without a boss there is no sound.
    fight->boss = nullptr;
    for (uint32_t layer : {1u, 2u}) scroll->setChip(layer, 60, 76, 801);
    for (uint32_t layer : {1u, 2u}) scroll->setChip(layer, 59, 76, 801);
    const QorTSharedPointer<cEvBossFinal::QorCoArgscoScrollStairsBreak> left(
        new cEvBossFinal::QorCoArgscoScrollStairsBreak(60, 76, -1));
    fight->startCoWith<&cEvBossFinal::coScrollStairsBreak>(left, cEvBossFinal::kStairsGroup);
    step(7);
    EXPECT_EQ(scroll->getChip(1, 60, 76), 0);
    EXPECT_EQ(scroll->getChip(1, 59, 76), 0);
    EXPECT_EQ(stairsSounds(), soundsBefore + 1);
    step(80);
    standIn->requestEnd();
}

// The climb: from rest up to 2 a frame over 32, cruising, braking over 32 to the target; the
// focus is fixed and the limits are off while it moves. A climb shorter than 32 speeds up the
// whole way and stops at full speed.
TEST_F(cEvBossFinalTest, TheCameraClimbsInThreePhases) {
    struct Case {
        float fromY;
        int frames;        // frames that move the focus before it lands on the target
        float firstStep;   // the focus's first move
        float lastStep;    // its last move before it lands
        float fastest;
    } cases[] = {
        {1700.0f, 81, 1.0f / 16.0f, 1.0f / 16.0f, 2.0f},
        {1780.0f, 20, 0.1f, 1.0f, 1.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromY);
        camera().params().position = QorVec3(15768, c.fromY, 0);
        camera().params().focusMode = cTaskCamera::kFocusFollow;
        camera().params().limitsEnabled = true;
        const QorTSharedPointer<cEvBossFinal::QorCoArgscoMoveCamera> move(
            new cEvBossFinal::QorCoArgscoMoveCamera(QorVec3(15768, 1800, 0), 32.0f, 2.0f, 32.0f));
        fight->startCoWith<&cEvBossFinal::coMoveCamera>(move, 128);
        std::vector<float> ys;
        for (int frame = 0; frame < 200 && move->isEnd == 0; ++frame) {
            step();
            ys.push_back(camera().getFocus().y);
            EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFixed);
            EXPECT_FALSE(camera().params().limitsEnabled);
        }
        ASSERT_NE(move->isEnd, 0);
        EXPECT_EQ(camera().getFocus(), QorVec3(15768, 1800, 0));
        // The moving frames, then the frame that finishes on the target.
        ASSERT_EQ(static_cast<int>(ys.size()), c.frames + 1);
        EXPECT_NEAR(ys[0] - c.fromY, c.firstStep, 1e-4f);
        EXPECT_NEAR(ys[c.frames - 1] - ys[c.frames - 2], c.lastStep, 1e-3f);
        float fastest = 0.0f;
        for (size_t i = 1; i < ys.size(); ++i) {
            EXPECT_GE(ys[i], ys[i - 1]);
            fastest = std::max(fastest, ys[i] - ys[i - 1]);
        }
        EXPECT_NEAR(fastest, c.fastest, 1e-3f);
    }
}

TEST_F(cEvBossFinalTest, TheStandingFigureAndTheWonFight) {
    fight->createBossStandEffect(QorVec3(15768, 1496, 0));
    step();
    FinalEffects::cEff_Utility* figure = fight->getBossStandEffect();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->params.type, FinalEffects::cEff_Utility::kBs11Stay);
    EXPECT_EQ(figure->getPosition(), QorVec3(15768, 1496, 0));
    EXPECT_EQ(figure->params.renderPass, 7);
    EXPECT_EQ(figure->getGroupLabel(), 1u);
    EXPECT_TRUE(figure->isClipToPlayArea());
    fight->setBossStandEffectVisible(false);
    EXPECT_EQ(figure->visible, 0);
    fight->setBossStandEffectVisible(true);
    EXPECT_EQ(figure->visible, 1);
    // A new figure ends the one before.
    QorTWeakPointer<FinalEffects::cEff_Utility> first(figure);
    fight->createBossStandEffect(QorVec3(17064, 1440, 0));
    step(2);
    EXPECT_FALSE(first);
    ASSERT_NE(fight->getBossStandEffect(), nullptr);
    fight->endBossStandEffect();
    EXPECT_EQ(fight->getBossStandEffect(), nullptr);
    fight->setBossStandEffectVisible(true);

    uint32_t* flags = cWorkLinks::gameManager().playFlags();
    ASSERT_NE(flags, nullptr);
    *flags |= 4u | 8u;
    const uint32_t others = *flags & ~4u;
    const QorTSharedPointer<QorTask::QorCoArgs> demo(new QorTask::QorCoArgs());
    fight->startCoWith<&cEvBossFinal::coDeadDemo>(demo, 0);
    step();
    EXPECT_NE(demo->isEnd, 0);
    EXPECT_TRUE(fight->concluded);
    EXPECT_EQ(*flags, others);
}

}  // namespace
