// The links holder: the null answers while nothing is installed, and installs that stack.
#include "game/framework/links/cWorkLinks.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/QorVec3.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cStageTitleLinks.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/work/cWork.h"

namespace {

// A game manager of a fixed player count, installed while it lives.
class cCountLinks final : public cGameManagerLinks {
public:
    explicit cCountLinks(uint32_t count) : count_(count) {}
    uint32_t playerCount() const override { return count_; }
    uint32_t* playFlags() override { return nullptr; }

private:
    uint32_t count_;
    cLinkInstall<cGameManagerLinks> install_{*this};
};

TEST(cWorkLinks, WithNothingInstalledEveryInterfaceGivesTheNothingThereAnswer) {
    EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 1u);
    EXPECT_EQ(cWorkLinks::gameManager().playFlags(), nullptr);
    for (uint32_t player : {0u, 1u, 2u}) {
        SCOPED_TRACE(player);
        EXPECT_TRUE(cWorkLinks::players().isPlayerAbsent(player));
        EXPECT_TRUE(cWorkLinks::players().isPlayerNotAlive(player));
        QorVec3 at(1, 2, 3);
        EXPECT_EQ(cWorkLinks::players().playerCenter(at, player), QorVec3());
    }
    cPlayerOrder order{{1, 1}, 2};
    cWorkLinks::players().sortPlayersByLife(order);
    EXPECT_EQ(order.count, 0u);

    QorVec3 camera(1, 2, 3);
    EXPECT_FALSE(cWorkLinks::scene().cameraPosition(camera));
    EXPECT_EQ(camera, QorVec3());
    EXPECT_EQ(cWorkLinks::scene().pictureScale(), 1.0f);
    float attenuation = -1.0f;
    EXPECT_FALSE(cWorkLinks::listener().listenerAttenuation(QorVec3(), attenuation));
    EXPECT_EQ(attenuation, 0.0f);
    cShootingPlayerLink records[2] = {{true, 1}, {true, 1}};
    EXPECT_FALSE(cWorkLinks::shooting().shootingPlayers(records));
    EXPECT_FALSE(records[0].playerAlive || records[1].playerAlive);
    // Without the shooting mode its play record is a fresh one, and keeps no write.
    cWorkLinks::shooting().setShootingPlayState(kShootingCleared);
    EXPECT_EQ(cWorkLinks::shooting().shootingPlayState(), kShootingPlaying);
    EXPECT_EQ(cWorkLinks::shooting().shootingPlayInfo().playerCount, 1);
    // Without the events no talk window counts as open, whatever a window marks.
    cWorkLinks::talk().markTalkWindowOpen(true);
    EXPECT_FALSE(cWorkLinks::talk().isTalkWindowOpen());

    // What waits on an owner that is not there does not wait: a conversation ends at once, a
    // title card is done, and the stage-4 item counts as taken.
    cWork work(0, 0, 0, 0);
    int32_t line = 7, answer = 7;
    EXPECT_TRUE(cWorkLinks::talk().talkWindowState(work, line, answer));
    EXPECT_EQ(line, 7);
    EXPECT_TRUE(cWorkLinks::stageTitle().isStageStartTitleDone(work));
    bool talkable = false, taken = false;
    cWorkLinks::gimmicks().eventTalkerState(work, talkable, taken);
    EXPECT_TRUE(talkable && taken);
}

TEST(cWorkLinks, AnInstallAnswersWhileItLivesAndGivesBackWhatWasThereBefore) {
    {
        cCountLinks outer(2);
        EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 2u);
        {
            cCountLinks inner(3);
            EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 3u) << "the newest install answers";
        }
        EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 2u);
    }
    EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 1u);
}

TEST(cWorkLinks, AnInstallThatEndsOutOfOrderLeavesTheNewerOneAnswering) {
    std::optional<cCountLinks> first(std::in_place, 2);
    std::optional<cCountLinks> second(std::in_place, 3);
    first.reset();
    EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 3u);
    second.reset();
    EXPECT_EQ(cWorkLinks::gameManager().playerCount(), 1u) << "nothing of the first is left behind";
}

} // namespace
