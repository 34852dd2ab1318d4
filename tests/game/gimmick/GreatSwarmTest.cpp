/*
 * Checks the great swarm's controller and the single body it sends out, from spawning through
 * knock-back, charge, retreat and stopping to the chips it eats. A test loads its labels first,
 * then places the controller, which reads labels and sheet values in its constructor, and steps
 * until the body exists. From there the test steers it by moving the player, the body or the
 * camera, and reads state and position as it steps on. Tests that run several cases clear the
 * layers after each, and the next spawn replaces the controller and body pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorScroll.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/stage/Gmk53.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using Gmk53::cGmk53Controller;
using Gmk53::cGmk53Unit;
using json = nlohmann::json;

// A sight region of 16 by 16 cells from the controller's position.
constexpr int32_t kSixteenCells = 0x00100010;
const QorVec3 kCamera(1000, 500, 0);

json label(const std::string& name, float x, float y) { return {{"name", name}, {"x", x}, {"y", y}, {"flags", 0}}; }

// Active everywhere the tests go.
json activeLabels(int n = 1) {
    return json::array({label("cGmk53_Active_Start_" + std::to_string(n), -10000, -10000),
                        label("cGmk53_Active_End_" + std::to_string(n), 10000, 10000)});
}

class GreatSwarmTest : public testing::Test {
protected:
    GreatSwarmTest() {
        // Sheets first: the controller takes its speeds and distances from them while it is being
        // constructed.
        Gmk53::registerGmk53AParamSheet();
        Gmk53::registerGmk53BParamSheet();
        h.loadSequence("Set53_01.osb", R"({"labels": {"Greatsworm1": 24, "Greatsworm2": 24}})");
        h.loadSequence("Set02_01.osb", R"({"labels": {"Map08_A_01": 30, "Map08_A_02": 30}})");
        h.setCamera(kCamera);
        h.links.player[0].registered = true;
        // 200 units to the right lies inside the default sight region, whose right edge is 16 * 16
        // - 8 = 248 units from the controller.
        h.links.player[0].center = kCamera + QorVec3(200, 0, 0);
    }
    ~GreatSwarmTest() override { h.clearLayers(); }

    void loadLabels(const json& labels) {
        h.loadSet({{"labels", labels}, {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}}})}});
    }
    cGmk53Controller* place(uint32_t variant, uint32_t form, int32_t b = kSixteenCells, int32_t c = 1) {
        controller = new cGmk53Controller(h.links.camera, variant, b, c, 0, 0, form);
        h.addToLayer(controller, 4);
        return controller;
    }
    // Places the controller on the camera with the player in sight and steps until the body lives.
    cGmk53Unit* spawn(uint32_t variant, uint32_t form, const json& labels = activeLabels()) {
        loadLabels(labels);
        place(variant, form);
        // The body appears only some frames after the controller. After five frames without one
        // the result is null, which is why callers assert it.
        for (int f = 0; f < 5 && controller->body.get() == nullptr; ++f) h.step();
        body = controller->body.get();
        return body;
    }
    std::vector<cGmk53Unit*> bodies() {
        std::vector<cGmk53Unit*> out;
        for (cGmk53Unit* u : tasksBelow<cGmk53Unit>(h.layer(4))) {
            if (!gone(*u)) out.push_back(u);
        }
        return out;
    }
    size_t played(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    void hit(float power) {
        const HitParam::AttackEntry attack = {{power, power, power}, 0, 0, 0.0f};
        cAttacker(attack, body->getPosition() + QorVec3(100, 0, 0)).hit(*body);
    }
    float speed() const { return body->getSpeed(QorObjMotion::kPositionX); }
    // The position along the body's main axis.
    float along() const {
        return body->controller.get()->isHorizontal() ? body->getPosition().x : body->getPosition().y;
    }
    // Steps until the body is in the state (false after the frames).
    bool stepUntilState(uint32_t state, int frames) {
        // The state is tested before each step, so a state already reached costs no frame, and
        // once more after the last.
        for (int f = 0; f < frames; ++f) {
            if (body->state == state) return true;
            h.step();
        }
        return body->state == state;
    }

    cGameHarness h;
    cGmk53Controller* controller = nullptr;
    cGmk53Unit* body = nullptr;
};

TEST_F(GreatSwarmTest, TheControllerReadsItsRegionLabelsAndSheetAndSpawnsOneBodyBehindTheScreen) {
    // Label number 300 is read by its low byte, 44.
    json labels = activeLabels(44);
    labels.push_back(label("cGmk53_Stop_44", 1600, 512));
    labels.push_back(label("cGmk53_Break_Start_44", 1200, 16));
    labels.push_back(label("cGmk53_Break_End_44", 1296, 80));
    loadLabels(labels);
    // The third argument holds the region's width in cells in its high half and the height in its
    // low half. 0x00030002 gives 3 by 2 cells, shifted by half a cell: -8 to 3 * 16 - 8 = 40 in x
    // and -8 to 2 * 16 - 8 = 24 in y.
    place(0, 0, 0x00030002, 300);
    EXPECT_EQ(controller->labelNumber, 44u);
    EXPECT_FLOAT_EQ(controller->regionLeft, -8.0f);
    EXPECT_FLOAT_EQ(controller->regionRight, 40.0f);
    EXPECT_FLOAT_EQ(controller->regionTop, -8.0f);
    EXPECT_FLOAT_EQ(controller->regionBottom, 24.0f);
    EXPECT_FLOAT_EQ(controller->stopPoint.x, 1600.0f);
    // z is a flag here: 1 when the stop label was found and 0 when it is missing.
    EXPECT_FLOAT_EQ(controller->stopPoint.z, 1.0f);
    // The area reaches 8 units beyond the labels on each side: 1200 - 8 = 1192, and a width of
    // 1296 - 1200 + 16 = 112.
    EXPECT_FLOAT_EQ(controller->breakArea.x, 1192.0f);
    EXPECT_FLOAT_EQ(controller->breakArea.y, 8.0f);
    EXPECT_FLOAT_EQ(controller->breakArea.width, 112.0f);
    EXPECT_FLOAT_EQ(controller->breakArea.height, 80.0f);
    EXPECT_FLOAT_EQ(controller->highestSpeed, 1.5f);
    EXPECT_FLOAT_EQ(controller->counterDistance, 560.0f);
    EXPECT_FLOAT_EQ(controller->knockBackBase, 1.0f);

    // The player outside the region: nothing comes.
    h.step(5);
    EXPECT_EQ(controller->activated, 1);
    EXPECT_TRUE(bodies().empty());
    // Exactly on the region's far corner, which still counts as inside.
    h.links.player[0].center = kCamera + QorVec3(40, 24, 0);
    h.step(2);
    ASSERT_EQ(bodies().size(), 1u);
    // This is 312 units left of the camera; with half a body of 96 the front edge starts at 784.
    EXPECT_FLOAT_EQ(controller->spawnPoint.x, 688.0f);
    EXPECT_FLOAT_EQ(controller->spawnPoint.y, 500.0f);
    EXPECT_NEAR(bodies()[0]->getPosition().x, 688.0f, 0.1f);
    controller->spawnUnit();
    h.step();
    EXPECT_EQ(bodies().size(), 1u);

    // Missing labels: no stop, no break area.
    loadLabels(json::array());
    cGmk53Controller bare(QorVec3(), 3, 0, 1, 0, 0, 1);
    EXPECT_EQ(bare.stopPoint.z, 0.0f);
    EXPECT_TRUE(bare.breakArea.isEmpty());
    // Rising from below reads its own movement entries; the slow-down entries only in form 1.
    EXPECT_FLOAT_EQ(bare.highestSpeed, 1.5f);
    EXPECT_FLOAT_EQ(bare.slowDownDistance, 32.0f);
    EXPECT_FLOAT_EQ(bare.tremblingFrames, 30.0f);
}

TEST_F(GreatSwarmTest, AnEmptyActiveAreaEndsTheControllerAndTheBodyAtOnce) {
    ASSERT_NE(spawn(0, 0, json::array()), nullptr);
    // The controller may be destroyed during the steps, so the raw member can't be relied on
    // afterwards; the weak pointer turns null instead.
    QorTWeakPointer<cGmk53Controller> kept(controller);
    h.step(2);
    EXPECT_TRUE(bodies().empty());
    EXPECT_TRUE(kept.get() == nullptr || gone(*kept.get()));
}

TEST_F(GreatSwarmTest, TheControllerRidesOnTheCameraAndRepeatsItsSoundsWhileTheBodyLives) {
    ASSERT_NE(spawn(0, 0), nullptr);
    std::vector<uint32_t> plays;
    for (uint32_t f = 0; f < 40; ++f) {
        const size_t before = played(Gmk53::kSoundCueA);
        h.step();
        if (played(Gmk53::kSoundCueA) > before) plays.push_back(f);
    }
    ASSERT_GE(plays.size(), 2u);
    EXPECT_EQ(plays[1] - plays[0], 17u);
    EXPECT_EQ(played(Gmk53::kSoundCueB), played(Gmk53::kSoundCueA));
    h.setCamera(QorVec3(1500, 400, 0));
    h.step(2);
    EXPECT_FLOAT_EQ(controller->getPosition().x, 1500.0f);
    // The body ends once its controller has gone.
    controller->requestEnd();
    h.step(3);
    EXPECT_TRUE(bodies().empty());
}

TEST_F(GreatSwarmTest, AHitPushesTheBodyBackByADistanceThatGrowsWithThePower) {
    // For variant 0 the numbers follow 16 + 8 * power up to a limit of 160: power 2 gives 32, 18
    // just reaches the limit and 40 gains nothing more. It moves 2 units a frame, variant 3 one
    // unit.
    const struct {
        uint32_t variant;
        float power;
        float distance;
        int frames;
    } cases[] = {{0, 2, 32, 16}, {0, 0, 16, 8}, {0, 18, 160, 80}, {0, 40, 160, 80}, {3, 0, 48, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.power);
        ASSERT_NE(spawn(c.variant, 0), nullptr);
        const float before = along();
        const size_t sounds = played(Gmk53::kHitCue);
        hit(c.power);
        EXPECT_EQ(played(Gmk53::kHitCue), sounds + 1);
        // One frame before the end the body must still be on its way, so the last step pins down
        // the exact duration.
        h.step(c.frames - 1);
        EXPECT_EQ(body->state, cGmk53Unit::kKnockedBack);
        EXPECT_GT(along(), before - c.distance + 0.01f);
        h.step();
        EXPECT_NEAR(along(), before - c.distance, 0.01f);
        h.clearLayers();
        h.step();
    }
}

TEST_F(GreatSwarmTest, RecoveryTakesItsFramesAndAHitInAnotherStateOnlySounds) {
    for (uint32_t variant : {0u, 3u}) {
        SCOPED_TRACE(variant);
        ASSERT_NE(spawn(variant, 0), nullptr);
        const float before = along();
        hit(2);
        h.step(3);
        // A second hit while knocked back changes nothing but plays the sound.
        const size_t sounds = played(Gmk53::kHitCue);
        // Power 40 would push variant 0 by 160 units, so the 32 checked below shows that the first
        // hit stays in force.
        hit(40);
        EXPECT_EQ(played(Gmk53::kHitCue), sounds + 1);
        ASSERT_TRUE(stepUntilState(cGmk53Unit::kRecovering, 60));
        EXPECT_NEAR(along(), before - (variant == 0 ? 32.0f : 48.0f), 0.01f);
        int recovering = 0;
        while (body->state == cGmk53Unit::kRecovering && recovering < 200) {
            h.step();
            ++recovering;
        }
        EXPECT_EQ(recovering, variant == 0 ? 30 : 90);
        EXPECT_EQ(body->state, cGmk53Unit::kAdvancing);
        h.clearLayers();
        h.step();
    }
}

// The charge ends along the main axis once the body is within the counter target of its front
// line; a positive target no longer ends it in its first frame.
TEST_F(GreatSwarmTest, PushedFarBehindItsFrontLineItTremblesAndChargesBackToIt) {
    for (float target : {0.0f, 64.0f}) {
        SCOPED_TRACE(target);
        ASSERT_NE(spawn(0, 0), nullptr);
        controller->counterTarget = target;
        h.step(30);
        const QorVec3 front = body->frontLine;
        // 560 units is the counterDistance from the sheet, the gap behind the front line at which
        // the body answers with trembling.
        body->setPosition(front - QorVec3(560, 0, 0));
        h.step();
        ASSERT_EQ(body->state, cGmk53Unit::kTrembling);
        const size_t rumbles = h.links.vibrationCalls.size();
        const size_t sounds = played(Gmk53::kHitCue);
        // Trembling is not interrupted by a hit: the full 90 frames and the nearly unchanged
        // position below depend on that.
        hit(40);
        EXPECT_EQ(played(Gmk53::kHitCue), sounds + 1);
        int trembling = 0;
        while (body->state == cGmk53Unit::kTrembling && trembling < 200) {
            ++trembling;
            h.step();
        }
        EXPECT_EQ(trembling, 90);
        EXPECT_GE(h.links.vibrationCalls.size(), rumbles + 89);
        // Back where it began to tremble, one frame's travel on.
        EXPECT_NEAR(body->getPosition().x, front.x - 560.0f, 1.0f);
        h.step(2);
        EXPECT_EQ(body->state, cGmk53Unit::kCounter);
        EXPECT_FLOAT_EQ(speed(), 5.0f);
        ASSERT_TRUE(stepUntilState(cGmk53Unit::kAdvancing, 200));
        // The charge moves 5 units a frame and ends in the first frame past its goal. With a
        // target of 64 that is between front.x - 64 and front.x - 59.
        EXPECT_GT(body->getPosition().x, front.x - target);
        EXPECT_LE(body->getPosition().x, front.x - target + 5.0f + 0.05f);
        h.clearLayers();
        h.step();
    }
}

TEST_F(GreatSwarmTest, WithBothPlayersBehindItBacksUpPastTheFartherOne) {
    for (bool both : {false, true}) {
        SCOPED_TRACE(both);
        ASSERT_NE(spawn(0, 0), nullptr);
        h.step(10);
        h.links.player[0].center = QorVec3(600, 500, 0);
        h.links.player[1].registered = both;
        h.links.player[1].center = QorVec3(450, 520, 0);
        // Backing up begins with its trembling, in the same frame.
        ASSERT_TRUE(stepUntilState(cGmk53Unit::kTrembling, 3));
        // Back past the farther player, the back-move distance and half the body.
        const float target = (both ? 450.0f : 600.0f) - 32.0f - 96.0f;
        // The goal is 600 - 32 - 96 = 472 with one player and 450 - 32 - 96 = 322 with both.
        ASSERT_TRUE(stepUntilState(cGmk53Unit::kAdvancing, 300));
        EXPECT_LT(body->getPosition().x, target);
        EXPECT_GE(body->getPosition().x, target - 5.0f);
        // The front line moves back with the body, so the retreat leaves no gap that would count
        // towards a charge.
        EXPECT_NEAR(body->frontLine.x, body->getPosition().x, 0.05f);
        // At 600 the player would be left of the sight region, which starts at 992, and the next
        // round would spawn nothing.
        h.links.player[0].center = kCamera + QorVec3(200, 0, 0);
        h.clearLayers();
        h.step();
    }
}

TEST_F(GreatSwarmTest, TheBodyStopsItsFrontEdgeLessThanAFramesTravelShortOfTheStopLabel) {
    json labels = activeLabels();
    labels.push_back(label("cGmk53_Stop_1", 688 + 400, 500));
    ASSERT_NE(spawn(0, 0, labels), nullptr);
    h.step(400);
    const float front = body->getPosition().x + Gmk53::kHalfSize;
    EXPECT_LE(front, 1088.0f);
    // 1.5 is the highest speed in form 0: the body halts rather than take a step that would cross
    // the label.
    EXPECT_GT(front, 1088.0f - 1.5f);
    h.step(30);
    EXPECT_FLOAT_EQ(body->getPosition().x + Gmk53::kHalfSize, front);
}

TEST_F(GreatSwarmTest, TheBodyDriftsTowardsItsTargetButNotPastTheTopOfTheScreen) {
    ASSERT_NE(spawn(0, 0), nullptr);
    // The top edge on the screen's top; the target far above.
    body->setPosition(QorVec3(body->getPosition().x, kCamera.y + 120.0f - 96.0f, 0));
    h.links.player[0].center = QorVec3(1200, 5000, 0);
    // The centre stays at 524, since 524 + 96 = 620 is the top of the screen, 120 units above the
    // camera.
    h.step(60);
    EXPECT_FLOAT_EQ(body->getPosition().y, kCamera.y + 24.0f);
    // Below, it follows.
    h.links.player[0].center = QorVec3(1200, 300, 0);
    h.step(10);
    EXPECT_LT(body->getPosition().y, kCamera.y + 24.0f - 1.0f);
}

TEST_F(GreatSwarmTest, FormOneSlowsDownWithAPlayerCloseAheadAndSpeedsUpAgainOnceFarAway) {
    ASSERT_NE(spawn(0, 1), nullptr);
    h.step(120);
    EXPECT_FLOAT_EQ(speed(), 2.5f);
    // The distance is taken from the body's front edge, 96 units ahead of its centre, and anew on
    // each call because the body keeps moving.
    const auto putAhead = [&](float cells) {
        h.links.player[0].center = QorVec3(body->getPosition().x + 96.0f + cells * 16.0f, 500, 0);
        h.step();
    };
    putAhead(1.5f);
    // 24 units ahead is close enough: the speed drops from 2.5 to 2.0 within a single frame.
    EXPECT_FLOAT_EQ(speed(), 2.0f);
    EXPECT_EQ(body->getAccel(QorObjMotion::kPositionX), 0.0f);
    // Between the two distances nothing changes.
    putAhead(4.0f);
    EXPECT_FLOAT_EQ(speed(), 2.0f);
    putAhead(8.0f);
    h.step(5);
    EXPECT_GT(speed(), 2.05f);
    EXPECT_LE(speed(), 2.5f);
}

TEST_F(GreatSwarmTest, TheBodyEatsTheChipsOfTheBreakAreaWithDebris) {
    cTextMap map;
    map.rows.assign(16, std::string(30, ' '));
    // Columns 4-5 of rows 2-9 in the area, column 20 outside it.
    for (int row = 2; row <= 9; ++row) {
        map.rows[15 - row][4] = map.rows[15 - row][5] = '#';
        map.rows[15 - row][20] = '#';
    }
    map.legend['#'] = cMapChip{0x10, 0x8000};
    h.loadMap(map);
    // The controller is placed on the camera, so the camera has to move to the small map before
    // spawn.
    h.setCamera(QorVec3(200, 120, 0));
    h.links.player[0].center = QorVec3(250, 120, 0);
    json labels = activeLabels();
    // (72, 40) is the centre of cell (4, 2) and (88, 152) that of cell (5, 9); with half a cell
    // added on each side the area covers just the 2 * 8 = 16 chips.
    labels.push_back(label("cGmk53_Break_Start_1", 72, 40));
    labels.push_back(label("cGmk53_Break_End_1", 88, 152));
    ASSERT_NE(spawn(0, 0, labels), nullptr);
    const auto chipsLeft = [&] {
        int n = 0;
        for (int row = 2; row <= 9; ++row) {
            n += (h.scroll()->getChip(0, 4, row) != 0) + (h.scroll()->getChip(0, 5, row) != 0);
        }
        return n;
    };
    ASSERT_EQ(chipsLeft(), 16);
    // Each eaten chip bursts into debris in the frame it goes.
    const auto bursts = [&] { return tasksBelow<EffBrokenPiece::cManager>(h.layer(16)).size(); };
    size_t burst = 0;
    for (int f = 0; f < 400 && chipsLeft() > 0; ++f) {
        const int chips = chipsLeft();
        const size_t before = bursts();
        h.step();
        // Bursts are counted only in frames that lose chips, so the total of 16 matches one for
        // each chip.
        if (chipsLeft() != chips) burst += bursts() - before;
    }
    EXPECT_EQ(chipsLeft(), 0);
    EXPECT_EQ(burst, 16u);
    h.step(100);
    for (int row = 2; row <= 9; ++row) {
        EXPECT_NE(h.scroll()->getChip(0, 20, row), 0) << row;
    }
}

TEST(GreatSwarmSheets, BothSheetsAreRegisteredInTheirPlacesWithTheirEntries) {
    installGimmicks();
    const GimmickSheetRow* rows = getGimmickSheetRows();
    EXPECT_EQ(std::string(rows[16].title), Gmk53::kSheetTitleA);
    EXPECT_EQ(std::string(rows[17].title), Gmk53::kSheetTitleB);
    clearParamSheets();
    registerGimmickParamSheets();
    EXPECT_EQ(paramSheetByHash(hashName(Gmk53::kSheetTitleA)).entries.size(), 26u);
    EXPECT_EQ(paramSheetByHash(hashName(Gmk53::kSheetTitleB)).entries.size(), 29u);
    // The slowed-down top speed, the 2.0 that form 1 drops to with a player close ahead.
    EXPECT_EQ(getParamValue(hashName(Gmk53::kSheetTitleB), hashName("[通常移動]減速時最大速度")), 2.0f);
    // The key names the restart time after a knock-back for the type from below; its 90 is the
    // recovery length measured for variant 3.
    const uint32_t recovery = hashName("[下からタイプ][ノックバック]再稼働時間");
    EXPECT_EQ(getParamValue(hashName(Gmk53::kSheetTitleA), recovery), 90.0f);
    // Sheets are shared state that outlives a test, so none are left behind.
    clearParamSheets();
    EXPECT_NE(findGimmickRow(0x60028)->factory, nullptr);
    EXPECT_NE(findGimmickRow(0x60029)->factory, nullptr);
}

}  // namespace
