/*
 * The tests hang Gmk45 bodies over a flat floor, move the registered players' centers and step the
 * harness to see when an icicle warns, falls and breaks. Nothing is asked of the icicle directly:
 * a warning is read from the sounds recorded in the harness links, and the debris from the
 * managers under layer 16. Both records build up across steps, so a test that runs several rounds
 * clears the sounds or the layers between them. Icicles are held by shared pointers, which keeps
 * an ended one readable for the checks that follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/gimmick/stage/Gmk45.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;

// A warning counts as given once this cue is among the recorded sounds.
constexpr uint32_t kWarningCue = 0x01f97d2f;

// Icicles hang at y 100 over a floor whose top is at y 16; the camera looks at them.
class IcicleTest : public testing::Test {
protected:
    IcicleTest() {
        Gmk45::registerGmk45ParamSheet();
        cTextMap map;
        map.legend = {{'#', {16, 1}}};
        map.rows.assign(11, std::string(40, ' '));
        // The solid row comes last and so lies at the bottom, below eleven empty ones; its cells
        // reach from y 0 to y 16.
        map.rows.push_back(std::string(40, '#'));
        h.loadMap(map);
        h.setCamera(QorVec3(200, 100, 0));
        // Both players start 400 to the right of the icicles, out of warning range, so nothing
        // happens until a test moves one.
        for (uint32_t k = 0; k < 2; ++k) {
            h.links.player[k].registered = true;
            h.links.player[k].center = QorVec3(600, 30, 0);
        }
        h.links.lifeOrder = cPlayerOrder{{0, 1}, 1};
    }
    // The layers are emptied while the harness still exists, since members are destroyed only
    // after this body has run.
    ~IcicleTest() override { h.clearLayers(); }
    Gmk45::cBody* icicle(uint32_t a) {
        auto* g = new Gmk45::cBody(QorVec3(200, 100, 0), a, 0, 0, 0, 0);
        h.addToLayer(g, 4);
        return g;
    }
    // Looks through all sounds recorded so far, so an earlier icicle's warning still counts until
    // the list is cleared.
    bool warned() const {
        for (const auto& s : h.links.sounds) {
            if (s.cue == kWarningCue) return true;
        }
        return false;
    }
    size_t pieces() const {
        size_t n = 0;
        for (QorTaskNode* t : h.tasksOf(16)) {
            if (auto* m = dynamic_cast<EffBrokenPiece::cManager*>(t)) n += m->pieces.size();
        }
        return n;
    }
    cGameHarness h;
};

TEST_F(IcicleTest, ALookOneIcicleWarnsTheHealthiestPlayerWithin111AndKeepsHangingAt112) {
    for (float dx : {111.0f, 112.0f}) {
        // Without this the warning given at 111 would still be found in the round at 112.
        h.links.sounds.clear();
        QorTSharedPointer<Gmk45::cBody> g(icicle(1));
        h.links.player[0].center = QorVec3(200 + dx, 30, 0);
        h.step(3);
        EXPECT_EQ(warned(), dx < 112.0f) << dx;
        g->requestEnd();
        h.step();
    }
}

TEST_F(IcicleTest, TheDistanceIsMeasuredToThePlayerWithMoreLife) {
    h.links.players = 2;
    h.links.player[0].center = QorVec3(210, 30, 0);  // near, but with less life
    h.links.player[1].center = QorVec3(500, 30, 0);
    // Player 1 now leads the order. Player 0 is only 10 away and would set the icicle off, but the
    // measured distance is 300, and later 50.
    h.links.lifeOrder = cPlayerOrder{{1, 0}, 2};
    QorTSharedPointer<Gmk45::cBody> g(icicle(1));
    h.step(3);
    EXPECT_FALSE(warned());
    h.links.player[1].center = QorVec3(250, 30, 0);
    h.step(2);
    EXPECT_TRUE(warned());
}

TEST_F(IcicleTest, AWarnedIcicleFallsLandsAndShattersForGood) {
    cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData());
    QorTSharedPointer<Gmk45::cBody> g(icicle(1));
    g->setSetLayerCtrl(record);
    h.links.player[0].center = QorVec3(200, 30, 0);
    h.step(2);
    ASSERT_TRUE(warned());
    const float hanging = g->getPosition().y;
    // With the 2 steps above this makes 59, still inside the warning, so the icicle must not have
    // moved yet.
    h.step(57);
    EXPECT_FLOAT_EQ(g->getPosition().y, hanging);  // the warning lasts 60 frames
    // The limit of 200 steps turns an icicle that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && !gone(*g); ++i) h.step();
    EXPECT_TRUE(gone(*g));
    EXPECT_EQ(pieces(), 3u);
    g = nullptr;
    h.step();
    EXPECT_EQ(record->defeated, 1);
    QorTSharedPointer<Gmk45::cBody> again(icicle(1));
    // The second icicle shares the first one's record, whose defeated mark makes it refuse to
    // spawn and end without a step.
    again->setSetLayerCtrl(record);
    EXPECT_FALSE(again->onSpawnFromSet(false, 0));
    EXPECT_TRUE(gone(*again));
}

TEST_F(IcicleTest, AHitWhileWarningOrFallingShattersItAndTheOtherLooksNeverFall) {
    // Ten frames fall within the 60 of the warning; 70 are past it, when the icicle is already
    // dropping but has not landed.
    for (int frames : {10, 70}) {
        QorTSharedPointer<Gmk45::cBody> g(icicle(1));
        h.links.player[0].center = QorVec3(200, 30, 0);
        h.step(frames);
        ASSERT_FALSE(gone(*g));
        cAttacker(kPlainAttack, QorVec3(190, 100, 0)).hit(*g);
        h.step();
        EXPECT_TRUE(gone(*g)) << frames;
        h.clearLayers();
        h.step();
    }
    for (uint32_t a : {0u, 2u, 3u}) {
        QorTSharedPointer<Gmk45::cBody> g(icicle(a));
        h.links.player[0].center = QorVec3(200, 30, 0);
        // Twice the length of a warning with a player straight below, so a look that could fall
        // would have left y 100 by now.
        h.step(120);
        EXPECT_FLOAT_EQ(g->getPosition().y, 100.0f) << a;
        cAttacker(kPlainAttack, QorVec3(190, 100, 0)).hit(*g);
        h.step();
        EXPECT_TRUE(gone(*g)) << a;
        h.clearLayers();
        h.step();
    }
}

}  // namespace
