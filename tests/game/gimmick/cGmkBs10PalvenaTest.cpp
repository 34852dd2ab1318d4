// The exorcist of boss 10's room: seated at first, then each action from outside: the float to
// just below the boss's label, the blink as she is taken, the held pose, the falls of the
// endings and the pose that keeps her busy.
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/QorHashName.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using GmkBs10::cGmkBs10Palvena;

constexpr float kLabelY = 320.0f;
constexpr float kSeatY = kLabelY - 56.0f;

struct PalvenaRoom {
    cGameHarness h;
    cGmkBs10Palvena::SPtr figure;
    PalvenaRoom() {
        h.loadSequence("PlPalvena.osb", R"({"cells": [{"size": [16, 16]}],
            "labels": {"demo_Bs010_start_sit": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "demo_Bs010_start_float": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "demo_Bs010_end_hold": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "demo_Bs010_end_fall": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "demo_Bs010_end_catch": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "stay1": {"length": 10, "nodes": {"body": {"cell": 0}}}}})");
        h.loadSet({{"labels", {{{"name", "Bs10Appear0"}, {"x", 512}, {"y", kLabelY}, {"flags", 0}}}},
                   {"layers", nlohmann::json::array({{{"name", "COMMON"}, {"objects", nlohmann::json::array()}}})}});
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows.assign(64, std::string(64, ' '));
        map.rows[63 - 11] = std::string(64, '#');  // floor top at y 192
        h.loadMap(map);
        h.step();
        figure = GmkBs10::createBs10Palvena(QorVec3(512.0f, kSeatY, 0.0f));
    }
    ~PalvenaRoom() {
        figure = nullptr;
        h.clearLayers();
    }
    uint32_t label() const { return figure->getObjSeqLabel(0); }
};

TEST(cGmkBs10Palvena, SeatedOnHerLayerOutOfHits) {
    PalvenaRoom r;
    ASSERT_TRUE(r.figure);
    EXPECT_EQ(r.figure->layerIndex, 5);
    EXPECT_EQ(r.figure->subKind, 45u);
    EXPECT_EQ(r.figure->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(r.figure->movement().flags & cHitWork::kMoveMap, 0u);
    EXPECT_EQ(r.figure->visible, 1);
    EXPECT_FALSE(r.figure->busy);
    EXPECT_EQ(r.label(), hashName("demo_Bs010_start_sit"));
    EXPECT_TRUE(r.figure->isClipToPlayArea());
    r.h.step(30);
    EXPECT_EQ(r.figure->getPosition().y, kSeatY);
}

// Half the way speeding up, half slowing down, 100 frames each: 14 below the label.
TEST(cGmkBs10Palvena, FloatsToJustBelowTheLabel) {
    PalvenaRoom r;
    r.figure->startAction(cGmkBs10Palvena::kFloat);
    EXPECT_TRUE(r.figure->busy);
    r.h.step(8);
    EXPECT_EQ(r.label(), hashName("demo_Bs010_start_float"));
    r.h.step(92);
    EXPECT_NEAR(r.figure->getPosition().y, kSeatY + 21.0f, 0.5f);
    int frames = 100;
    while (r.figure->busy && frames < 400) {
        r.h.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 200, 3);
    EXPECT_NEAR(r.figure->getPosition().y, kLabelY - 14.0f, 0.01f);
}

// Hidden every third frame for 60 frames, then hidden until the next action shows her.
TEST(cGmkBs10Palvena, BlinksOutWhenTaken) {
    PalvenaRoom r;
    r.figure->startAction(cGmkBs10Palvena::kCaptured);
    std::string pattern;
    int frames = 0;
    while (r.figure->busy && frames < 100) {
        r.h.step();
        pattern += r.figure->visible != 0 ? 'o' : '.';
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 1);
    EXPECT_EQ(pattern.substr(0, 9), "oo.oo.oo.");
    EXPECT_EQ(r.figure->visible, 0);
    r.figure->startAction(cGmkBs10Palvena::kHeld);
    EXPECT_EQ(r.figure->visible, 1);
    r.h.step(2);
    EXPECT_FALSE(r.figure->busy);
    EXPECT_EQ(r.label(), hashName("demo_Bs010_end_hold"));
    EXPECT_EQ(r.figure->getObjSeq(0)->renderPass, 6u);
    EXPECT_NE(r.figure->movement().flags & cHitWork::kMoveMap, 0u);
    EXPECT_EQ(r.figure->movement().body.anchorY, -0.6f);
}

// The endings' falls end 32 above the floor in 25 frames; the first sits down, the second
// stops where it is cut off; kind 6 poses her and leaves her busy.
TEST(cGmkBs10Palvena, FallsAndPoses) {
    {
        PalvenaRoom r;
        r.figure->startAction(cGmkBs10Palvena::kFallingEp2);
        r.h.step(28);
        EXPECT_FALSE(r.figure->busy);
        EXPECT_NEAR(r.figure->getPosition().y, 192.0f + 32.0f, 0.01f);
        EXPECT_EQ(r.label(), hashName("demo_Bs010_start_sit"));
        EXPECT_EQ(r.figure->getObjSeq(0)->renderPass, 20u);
    }
    {
        PalvenaRoom r;
        r.figure->startAction(cGmkBs10Palvena::kFallingEpEx);
        r.h.step(10);
        const float y = r.figure->getPosition().y;
        EXPECT_LT(y, kSeatY);
        r.figure->startAction(cGmkBs10Palvena::kCaughtEpEx);
        r.h.step(5);
        EXPECT_EQ(r.figure->getPosition().y, y);
        EXPECT_FALSE(r.figure->busy);
        EXPECT_EQ(r.label(), hashName("demo_Bs010_end_catch"));
        r.figure->startAction(cGmkBs10Palvena::kStay);
        r.h.step(30);
        EXPECT_TRUE(r.figure->busy);
        EXPECT_EQ(r.label(), hashName("stay1"));
    }
}

}  // namespace
