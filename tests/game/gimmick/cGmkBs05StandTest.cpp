// The lava dragon's stand: it trembles only while told, bursts into its pieces when broken
// (at once when broken while shaking, or before its first frame), and is what the boss's links
// make and steer.
#include "game/gimmick/bossroom/bs05/cGmkBs05_Stand.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/cBs05StandLinks.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

class cGmkBs05StandTest : public testing::Test, public gimmicktest::cGimmickFixture {
protected:
    cGmkBs05StandTest() {
        h.loadSequence("Set56_01.osb", cSceneHarness::describeLabels({{"Ashiba", 1000},
                                                                       {"Hahen01", 100},
                                                                       {"Hahen02", 100},
                                                                       {"Hahen03", 100}}));
    }
    int bursts() {
        int n = 0;
        QorSceneTaskRoot* root = scene->root(EffBrokenPiece::cManager::kPieceLayer);
        for (QorTaskNode* t = root->nextNode(); t != nullptr && t != root->lastNode()->nextNode(); t = t->nextNode())
            n += dynamic_cast<EffBrokenPiece::cManager*>(t) != nullptr ? 1 : 0;
        return n;
    }
    static QorVec3 shift(const QorMatrix* m) { return QorVec3(m->m[3][0], m->m[3][1], m->m[3][2]); }
};

TEST_F(cGmkBs05StandTest, TremblesWhileToldAndBreaksIntoPieces) {
    cGmkBs05_Stand* stand = place(new cGmkBs05_Stand(QorVec3(9288, 280, 0)));
    step();
    EXPECT_EQ(stand->getObjSeqLabel(0), hashName("Ashiba"));
    EXPECT_EQ(shift(stand->getObjSeqParams(0)), QorVec3());
    stand->shaking = true;
    step();
    const QorVec3 t = shift(stand->getObjSeqParams(0));
    EXPECT_NEAR(t.x * t.x + t.y * t.y / 4.0f, 1.0f, 1e-4f);
    stand->shaking = false;
    step();
    EXPECT_EQ(shift(stand->getObjSeqParams(0)), QorVec3());
    stand->shaking = true;
    stand->broken = true;
    step();
    EXPECT_TRUE(stand->hasEnded() || stand->endRequested != 0);
    EXPECT_EQ(bursts(), 1);
}

TEST_F(cGmkBs05StandTest, BrokenBeforeItsFirstFrameStillShowsAndBreaks) {
    cGmkBs05_Stand* stand = place(new cGmkBs05_Stand(QorVec3(9288, 280, 0)));
    stand->broken = true;
    step();
    EXPECT_EQ(stand->getObjSeqLabel(0), hashName("Ashiba"));
    EXPECT_TRUE(stand->hasEnded() || stand->endRequested != 0);
}

TEST_F(cGmkBs05StandTest, TheBossLinksMakeAndSteerIt) {
    // The fixture's catalogue installs the stand behind the boss's links.
    Bs05::cBs05StandLinks& links = Bs05::standLinks();
    cWork* made = links.createStand(QorVec3(9288, 280, 0));
    ASSERT_NE(made, nullptr);
    // Held so that it can still be asked after it has ended.
    const QorTSharedPointer<cWork> keep(made);
    auto* stand = dynamic_cast<cGmkBs05_Stand*>(made);
    ASSERT_NE(stand, nullptr);
    links.setShaking(*made, true);
    EXPECT_TRUE(stand->shaking);
    links.requestBreak(*made);
    step(2);
    EXPECT_TRUE(stand->hasEnded() || stand->endRequested != 0);
    links.spawnDebris(QorVec3(9096, 280, 0));
    EXPECT_GE(bursts(), 1);
}

}  // namespace
