#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorObjAdjust.h"
#include "game/gimmick/stage/Gmk43.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using Gmk43::cGmk43CreateManager;
using Gmk43::cGmk43WaterManager;
using Gmk43::cGmk43WaterParts;

// Rows from the top, 16 units each; the floor's top is at y 16. A platform (top y 96) spans
// x 64-336 under the source at (160, 200); a wall stands on it at x 320 and another on the floor
// at x 16-32.
class FallingWaterTest : public testing::Test {
protected:
    FallingWaterTest() {
        Gmk43::registerGmk43ParamSheet();
        cTextMap map;
        map.legend = {{'#', {16, 1}}};
        map.rows.assign(16, std::string(40, ' '));
        for (int r = 7; r <= 9; ++r) map.rows[r][20] = '#';
        for (int c = 4; c <= 20; ++c) map.rows[10][c] = '#';
        for (int r = 11; r <= 14; ++r) map.rows[r][1] = '#';
        map.rows[15] = std::string(40, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(320, 128, 0));
    }
    ~FallingWaterTest() override { h.clearLayers(); }
    cGmk43CreateManager* source(int32_t b = 0, int32_t c = 0, int32_t d = 0) {
        auto* g = new cGmk43CreateManager(QorVec3(160, 200, 0), 0, b, c, d, 0);
        h.addToLayer(g, 4);
        return g;
    }
    // A source that pours nothing by itself, for segments made by hand.
    cGmk43CreateManager* quietSource(int32_t c = 0, int32_t d = 0) {
        cGmk43CreateManager* g = source(0, c, d);
        g->stopCoroutines(cWork::kGroupAction);
        return g;
    }
    std::vector<cGmk43WaterManager*> segments() { return tasksBelow<cGmk43WaterManager>(h.layer(4)); }
    template <class Pred>
    bool stepUntil(Pred done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            h.step();
        }
        return done();
    }
    // The flags of the solid boxes at a point, as another work's movement reads them.
    uint32_t boxFlagsAt(float x, float y) { return probe.work().getMapCellFlags(QorVec3(x, y, 0)); }
    static bool frozen(const cGmk43WaterManager& s, uint32_t i) {
        const cGmk43WaterParts* p = s.piece(i);
        return p != nullptr && p->isFrozen();
    }
    cGameHarness h;
    cAttacker probe{kPlainAttack};
};

TEST_F(FallingWaterTest, AWideFallSplitsIntoTwoSlidesAndAThinFallLandsIntoOneInItsDirection) {
    QorTSharedPointer<cGmk43CreateManager> g(source());
    ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
    cGmk43WaterManager* fall = segments()[0];
    ASSERT_EQ(fall->mode(), Gmk43::kFallWide);
    cGmk43WaterManager* left = fall->next[0].get();
    cGmk43WaterManager* right = fall->next[1].get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->movement().directionFlags, 1u);
    EXPECT_EQ(right->movement().directionFlags, 0u);
    EXPECT_FLOAT_EQ(left->getPosition().x, 152.0f);
    EXPECT_FLOAT_EQ(right->getPosition().x, 168.0f);
    EXPECT_EQ(left->previous.get(), fall);
    EXPECT_EQ(g->liveStreams, 3);
    // The left slide pours over the platform's edge; the thin fall lands on the floor.
    ASSERT_TRUE(stepUntil([&] { return left->next[0].get() != nullptr; }));
    cGmk43WaterManager* thin = left->next[0].get();
    ASSERT_TRUE(stepUntil([&] { return thin->next[0].get() != nullptr; }));
    EXPECT_EQ(thin->next[0]->mode(), Gmk43::kSlide);
    EXPECT_EQ(thin->next[0]->movement().directionFlags, 1u);
    EXPECT_EQ(thin->next[1].get(), nullptr);
}

TEST_F(FallingWaterTest, ASlideAtAWallDrainsIntoItsHeadAndPoursNoFurther) {
    QorTSharedPointer<cGmk43CreateManager> g(source());
    ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
    QorTWeakPointer<cGmk43WaterManager> right = segments()[0]->next[1];
    ASSERT_TRUE(stepUntil([&] { return (right->movement().flags & 0x180) != 0; }));
    ASSERT_TRUE(stepUntil([&] { return right->endRequested != 0; }));
    EXPECT_EQ(right->next[0].get(), nullptr);
    for (uint32_t i = 0; i < Gmk43::kPieceCount; ++i) {
        EXPECT_FLOAT_EQ(right->piece(i)->getPosition().x, 0.0f) << i;
        EXPECT_EQ(right->piece(i)->isShown(), i == 0) << i;
    }
}

// The end test runs before the frame's motion, so it sees where the tail was after the last
// frame: the piece goes in the frame after the tail has passed it, never earlier.
TEST_F(FallingWaterTest, EndPiecesGoOnceTheTailHasPassedThem) {
    QorTSharedPointer<cGmk43CreateManager> g(source());
    ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
    QorTWeakPointer<cGmk43WaterManager> left = segments()[0]->next[0];
    QorTWeakPointer<cGmk43WaterParts> landing = left->endPiece;
    ASSERT_NE(landing.get(), nullptr);
    const float landingX = landing->getPosition().x;
    std::vector<float> tails;
    ASSERT_TRUE(stepUntil([&] {
        if (landing.get() == nullptr || landing->endRequested != 0) return true;
        tails.push_back(left->getPosition().x + left->piece(6)->getPosition().x);
        return false;
    }));
    ASSERT_GE(tails.size(), 2u);
    EXPECT_LE(tails.back() - 3.0f, landingX);  // flowing left at 3 a frame
    EXPECT_GT(tails[tails.size() - 2] - 3.0f, landingX);

    ASSERT_TRUE(stepUntil([&] { return left->next[0].get() != nullptr; }));
    QorTWeakPointer<cGmk43WaterManager> thin = left->next[0];
    EXPECT_EQ(thin->mode(), Gmk43::kFallThin);
    EXPECT_EQ(thin->movement().directionFlags, 1u);
    QorTWeakPointer<cGmk43WaterParts> corner = thin->endPiece;
    ASSERT_NE(corner.get(), nullptr);
    const float cornerY = corner->getPosition().y;
    EXPECT_FLOAT_EQ(cornerY, left->getPosition().y);
    // 4 lower, and it has fallen one frame already.
    EXPECT_FLOAT_EQ(thin->getPosition().y, cornerY - 4.0f - 3.0f);
    tails.clear();
    ASSERT_TRUE(stepUntil([&] {
        if (corner.get() == nullptr || corner->endRequested != 0) return true;
        tails.push_back(thin->getPosition().y + thin->piece(6)->getPosition().y);
        return false;
    }));
    ASSERT_GE(tails.size(), 2u);
    EXPECT_GT(cornerY - 8.0f, tails.back() - 3.0f);
    EXPECT_LE(cornerY - 8.0f, tails[tails.size() - 2] - 3.0f);
}

// The source sees the count drop in its next step, then waits the interval plus b.
TEST_F(FallingWaterTest, TheNextStreamFollows60PlusBFramesAfterTheLastSegment) {
    QorTSharedPointer<cGmk43CreateManager> g(source(5));
    h.step();
    ASSERT_TRUE(stepUntil([&] { return g->liveStreams == 0; }));
    int frames = 0;
    ASSERT_TRUE(stepUntil([&] {
        if (g->liveStreams != 0) return true;
        ++frames;
        return false;
    }));
    EXPECT_EQ(frames, 1 + 60 + 5);
}

TEST_F(FallingWaterTest, RemovingTheSourceOrLeavingTheCameraEndsTheSegments) {
    {
        QorTWeakPointer<cGmk43CreateManager> g(source());
        ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
        EXPECT_EQ(tasksBelow<cGmk43WaterParts>(h.layer(4)).size(), 3 * 7 + 2u);
        g->requestEnd();
        h.step();
        ASSERT_EQ(g.get(), nullptr);
        h.step();
        for (cGmk43WaterManager* s : segments()) EXPECT_TRUE(gone(*s));
        h.step();
        EXPECT_TRUE(segments().empty());
        EXPECT_TRUE(tasksBelow<cGmk43WaterParts>(h.layer(4)).empty());
    }
    QorTSharedPointer<cGmk43CreateManager> g(source());
    h.step(3);
    ASSERT_EQ(g->liveStreams, 1);
    // The fall at x 160 lies 216 + 128 + 1 from the camera.
    h.setCamera(QorVec3(160 + 345, 128, 0));
    h.step(2);
    EXPECT_EQ(g->liveStreams, 0);
    EXPECT_TRUE(segments().empty());
}

TEST_F(FallingWaterTest, FallsCarryTheLiquidWordAndSlidesTheirFlowBits) {
    QorTSharedPointer<cGmk43CreateManager> g(source(0, 1, 2));
    ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
    h.step(12);
    cGmk43WaterManager* fall = segments()[0];
    const QorVec3 f = fall->getPosition() + fall->piece(0)->getPosition();
    EXPECT_EQ(boxFlagsAt(f.x + 8, f.y + 8), 0x200000u);
    for (cGmk43WaterManager* slide : {fall->next[0].get(), fall->next[1].get()}) {
        const QorVec3 s = slide->getPosition() + slide->piece(1)->getPosition();
        const uint32_t bits = slide->movement().directionFlags == 0 ? 1u : 2u;
        EXPECT_EQ(boxFlagsAt(s.x + 8, s.y + 8), 0x12000000u | bits << 26) << slide->movement().directionFlags;
    }
}

// A slide on the floor flowing right, with its source quiet.
class FallingWaterFreezeTest : public FallingWaterTest {
protected:
    cGmk43WaterManager* slide(int shownPieces) {
        g = quietSource();
        cGmk43WaterManager* s = g->createWaterManager(QorVec3(60, 30, 0), Gmk43::kSlide, 0, nullptr);
        h.step();
        // Until it lands its pieces all stand shown on its head; sliding, they show one by one.
        EXPECT_TRUE(stepUntil([&] {
            return s->getPosition().x > 60.0f && s->shownPieceCount() >= static_cast<uint32_t>(shownPieces);
        }));
        return s;
    }
    // The frame, counted from the hit, at which each piece froze (-1: never).
    std::vector<int> freezeFrames(const cGmk43WaterManager& s, int frames) {
        std::vector<int> at(Gmk43::kPieceCount, -1);
        for (int f = 1; f <= frames; ++f) {
            h.step();
            for (uint32_t i = 0; i < Gmk43::kPieceCount; ++i) {
                if (at[i] < 0 && frozen(s, i)) at[i] = f;
            }
        }
        return at;
    }
    QorTSharedPointer<cGmk43CreateManager> g;
};

TEST_F(FallingWaterFreezeTest, TheFreezeSpreadsOnePiecePerFrameFromTheHitPiecePassingHiddenOnes) {
    cGmk43WaterManager* s = slide(4);
    ASSERT_EQ(s->shownPieceCount(), 4u);
    QorTWeakPointer<cGmk43WaterParts> landing = s->endPiece;
    ASSERT_NE(landing.get(), nullptr);
    cAttacker(kFreezingAttack).hit(*s->piece(3));
    EXPECT_FALSE(s->piece(3)->isFrozen());  // the freeze is the stream's, not the hit's
    h.step();
    EXPECT_TRUE(frozen(*s, 3));
    EXPECT_TRUE(landing->isFrozen());  // with the last shown piece
    const std::vector<int> at = freezeFrames(*s, 8);
    // Piece 2 one frame after 3, and so on; hidden pieces 4 to 6 never freeze.
    EXPECT_EQ(at[2], 1);
    EXPECT_EQ(at[1], 2);
    EXPECT_EQ(at[0], 3);
    for (uint32_t i = 4; i < Gmk43::kPieceCount; ++i) EXPECT_EQ(at[i], -1) << i;
    EXPECT_EQ(s->freezing, 0);
}

TEST_F(FallingWaterFreezeTest, APieceGoneDuringTheSpreadIsPassedAtOnce) {
    cGmk43WaterManager* s = slide(7);
    cAttacker(kFreezingAttack).hit(*s->piece(0));
    s->piece(2)->requestEnd();
    const std::vector<int> at = freezeFrames(*s, 10);
    EXPECT_EQ(at[0], 1);
    EXPECT_EQ(s->piece(2), nullptr);
    EXPECT_EQ(at[1], 2);
    EXPECT_EQ(at[3], 3);
    EXPECT_EQ(at[4], 4);
}

TEST_F(FallingWaterFreezeTest, TheIceSpansTheShownPiecesAndRefreezingRestartsEveryPieceAtOnce) {
    cGmk43WaterManager* s = slide(7);
    const float x = s->getPosition().x;
    cAttacker(kFreezingAttack).hit(*s->piece(0));
    h.step(3);
    // While the staged freeze runs, and for 10 frames after the request, more hits do nothing.
    ASSERT_FALSE(frozen(*s, 6));
    cAttacker(kFreezingAttack).hit(*s->piece(6));
    h.step();
    EXPECT_FALSE(frozen(*s, 6));
    h.step(10);
    for (uint32_t i = 0; i < Gmk43::kPieceCount; ++i) EXPECT_TRUE(frozen(*s, i)) << i;
    EXPECT_FLOAT_EQ(s->getPosition().x, x);
    // Floor and ice from the head back over the tail: 7 pieces, 112 wide.
    const QorObjAdjust& ice = *s->solids().boxes.at(0).box;
    EXPECT_EQ(ice.kind, 0x1000010u);
    EXPECT_FLOAT_EQ(ice.localBox[2], 112.0f);
    EXPECT_FLOAT_EQ(ice.localBox[0], -48.0f);
    // A freezing hit now restarts every piece's freeze at once, so they thaw together.
    cAttacker(kFreezingAttack).hit(*s->piece(3));
    std::vector<int> thawed(Gmk43::kPieceCount, -1);
    for (int f = 1; f <= 620; ++f) {
        h.step();
        for (uint32_t i = 0; i < Gmk43::kPieceCount; ++i) {
            if (thawed[i] < 0 && !frozen(*s, i)) thawed[i] = f;
        }
    }
    for (uint32_t i = 0; i < Gmk43::kPieceCount; ++i) EXPECT_EQ(thawed[i], thawed[0]) << i;
    EXPECT_GT(thawed[0], 590);
    // Thawed, the stream flows on and the ice platform is gone.
    EXPECT_GT(s->getPosition().x, x);
    EXPECT_EQ(s->solids().boxes.count(0), 0u);
}

// A hit on a slide: the fall upstream starts at its head after as many frames as the slide
// shows pieces; the other slide starts from its tail after that, plus the wide fall's spread 0.
TEST_F(FallingWaterTest, TheFreezeCrossesTheChainWithDelaysFromTheShownPieces) {
    QorTSharedPointer<cGmk43CreateManager> g(source());
    ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
    h.step(10);
    cGmk43WaterManager* fall = segments()[0];
    cGmk43WaterManager* left = fall->next[0].get();
    cGmk43WaterManager* right = fall->next[1].get();
    const int shown = static_cast<int>(right->shownPieceCount());
    ASSERT_GE(shown, 2);
    ASSERT_LT(left->shownPieceCount(), 7u);
    const int leftLast = static_cast<int>(left->shownPieceCount()) - 1;
    cAttacker(kFreezingAttack).hit(*right->piece(0));
    struct First {
        int frame = -1;
        int index = -1;
    } firsts[3];
    cGmk43WaterManager* chain[3] = {right, fall, left};
    for (int f = 1; f <= 20; ++f) {
        h.step();
        for (int k = 0; k < 3; ++k) {
            for (uint32_t i = 0; i < Gmk43::kPieceCount && firsts[k].frame < 0; ++i) {
                if (frozen(*chain[k], i)) firsts[k] = {f, static_cast<int>(i)};
            }
        }
    }
    EXPECT_EQ(firsts[0].frame, 1);
    EXPECT_EQ(firsts[0].index, 0);
    EXPECT_EQ(firsts[1].frame, 1 + shown);
    EXPECT_EQ(firsts[1].index, 0);
    EXPECT_EQ(firsts[2].frame, 1 + shown + 1);  // a pass from the hidden tail costs no frame
    EXPECT_EQ(firsts[2].index, leftLast);
}

TEST_F(FallingWaterTest, OrdinaryHitsMissFlowingWaterAndAHitOnTheIceShattersTheChain) {
    QorTSharedPointer<cGmk43CreateManager> src(source(0));
    ASSERT_TRUE(stepUntil([&] { return segments().size() == 3; }));
    h.step(6);
    cGmk43WaterManager* fall = segments()[0];
    cAttacker(kPlainAttack).hit(*fall->piece(0));
    h.step();
    EXPECT_EQ(fall->piece(0)->getHitParams()->life, 1.0f);
    cAttacker(kFreezingAttack).hit(*fall->piece(0));
    ASSERT_TRUE(stepUntil([&] { return fall->freezing == 0 && frozen(*fall, 0); }));
    h.step(12);
    std::vector<QorTWeakPointer<cGmk43WaterManager>> chain;
    for (cGmk43WaterManager* s : segments()) chain.emplace_back(s);
    ASSERT_EQ(chain.size(), 3u);
    auto goneAt = [&](uint32_t i) { return fall->piece(i) == nullptr || gone(*fall->piece(i)); };
    cAttacker(kPlainAttack).hit(*fall->piece(3));
    h.step();
    EXPECT_TRUE(goneAt(3));
    EXPECT_FALSE(goneAt(2));
    EXPECT_FALSE(goneAt(4));
    h.step();
    EXPECT_TRUE(goneAt(2));
    EXPECT_TRUE(goneAt(4));
    ASSERT_TRUE(stepUntil([&] {
        for (auto& c : chain) {
            if (c.get() != nullptr) return false;
        }
        return true;
    }, 60));
    EXPECT_EQ(src->liveStreams, 0);
    int frames = 0;
    ASSERT_TRUE(stepUntil([&] {
        if (src->liveStreams != 0) return true;
        ++frames;
        return false;
    }));
    EXPECT_EQ(frames, 1 + 60);
}

}  // namespace
