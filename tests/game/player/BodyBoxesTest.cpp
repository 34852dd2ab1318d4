// The body's terrain box by character and posture, and the second-floor box on its head.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "game/player/body/c2ndFloorObj.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

cTextMap floorMap() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows.assign(12, "#" + std::string(25, ' ') + "#");
    map.rows.back() = std::string(27, '#');
    return map;
}

TEST(BodyBoxes, TerrainBoxAndMaskByCaseAndPlayer) {
    PlayerBodyHarness t;
    t.slot.join({0, 3, 5, 6});
    t.h.loadMap(floorMap());
    cBody& one = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    cBody& two = t.make(1, QorVec3(200.0f, 16.0f, 0.0f));
    struct Case {
        const char* what;
        uint32_t character, state;
        float height;
        uint32_t probe, mask1, mask2;
    };
    const Case cases[] = {
        {"sword user", 0, 0, 24, 0x30003, 0x80000, 0x100000},
        {"Pumble standing", 6, 0, 40, 0x50003, 0x180000, 0x180000},
        {"Pumble squatting", 6, cBody::kStateSquat, 24, 0x30003, 0x180000, 0x180000},
        {"Drevan as a bat", 3, cBody::kStateBatForm, 12, 0x30003, 0x180000, 0x180000},
        {"Drevan on foot", 3, 0, 24, 0x30003, 0x80000, 0x100000},
        {"Orvick squatting", 5, cBody::kStateSquat, 12, 0x30003, 0x80000, 0x100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.slot.setPlayer(0, c.character).setPlayer(1, c.character);
        for (cBody* body : {&one, &two}) {
            body->stateFlags = c.state;
            body->updateBodyBoxes(false);
            EXPECT_EQ(body->movement().body.width, 14.0f);
            EXPECT_EQ(body->movement().body.anchorY, -0.5f);
            EXPECT_EQ(body->movement().body.height, c.height);
            EXPECT_EQ(body->boxProbeWord, c.probe);
        }
        EXPECT_EQ(one.movement().body.skipMask, c.mask1);
        EXPECT_EQ(two.movement().body.skipMask, c.mask2);
    }
}

// Each character is drawn as wide as the box that touches the map: the sample sprites' figures
// span the width their description gives, which must be the body's. A figure drawn inside a wider
// box died at a hazard it stood clear of.
TEST(BodyBoxes, EveryCharactersFigureIsAsWideAsItsTerrainBox) {
    PlayerBodyHarness t;
    t.slot.join({0});
    t.h.loadMap(floorMap());
    cBody& body = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    const char* const files[] = {"PlKessrin", "PlLuvira", "PlTemrick", "PlDrevan", "PlPalvena", "PlOrvick", "PlPumble", "PlKessrin2"};
    for (uint32_t character = 0; character < std::size(files); ++character) {
        SCOPED_TRACE(files[character]);
        t.slot.setPlayer(0, character);
        body.stateFlags = 0;
        body.updateBodyBoxes(false);
        std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/player/" + files[character] + ".json");
        const nlohmann::json figure = nlohmann::json::parse(in).at("data").at("figure");
        EXPECT_EQ(figure.value("terrainWidth", 0.0f), body.movement().body.width);
    }
}

TEST(BodyBoxes, TheSecondFloorFollowsThePostureAndCarriesThePartner) {
    PlayerBodyHarness t;
    t.slot.join({0, 5});
    t.h.loadMap(floorMap());
    cBody& one = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    t.step(2);
    PlBase::c2ndFloorObj* floor = one.secondFloor.get();
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->solids().boxes.size(), 2u);
    EXPECT_EQ(floor->solids().boxes.at(0).box->kind, 0x00090000u);
    EXPECT_EQ(floor->getPosition().y, 16.0f);

    // Squatting lowers it at 2.5 a frame to 8 (a step past it is put back the next frame),
    // standing raises it at 2.0 back to 16.
    std::vector<float> heights;
    t.pad[0].hold(0, 0.0f, -1.0f);
    for (int i = 0; i < 5; ++i) {
        t.step();
        heights.push_back(floor->getPosition().y);
    }
    t.pad[0].release();
    for (int i = 0; i < 5; ++i) {
        t.step();
        heights.push_back(floor->getPosition().y);
    }
    EXPECT_EQ(heights, (std::vector<float>{13.5f, 11.0f, 8.5f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 16.0f}));

    // Targets by character and posture.
    struct Case {
        uint32_t character, state, action;
        float target;
    };
    for (const Case& c : {Case{5, cBody::kStateSquat, 0, -4.0f}, Case{0, cBody::kStateSquat, 17, -4.0f},
                          Case{6, 0, 0, 27.0f}, Case{6, cBody::kStateSquat, 0, 19.0f}, Case{0, 0, 0, 16.0f}}) {
        cBody probe(0);
        probe.subKind = c.character;
        probe.stateFlags = c.state;
        probe.actionId = c.action;
        EXPECT_EQ(PlBase::c2ndFloorObj::targetHeight(probe), c.target) << c.character;
    }

    // The second player lands on the first one's head.
    t.h.links.players = 2;
    t.slot.setPlayer(1, 5);
    cBody& two = t.make(1, QorVec3(100.0f, 60.0f, 0.0f));
    EXPECT_EQ(two.secondFloor.get()->solids().boxes.at(0).box->kind, 0x00110000u);
    t.step(40);
    EXPECT_TRUE(two.isOnGround());
    EXPECT_GT(two.getPosition().y, 16.0f + 16.0f);
    one.setPosition(QorVec3(110.0f, 16.0f, 0.0f));
    t.step(2);
    EXPECT_GT(two.getPosition().x, 100.0f) << "the rider moves with the body below";
}

} // namespace
