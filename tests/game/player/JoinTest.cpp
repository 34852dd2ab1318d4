// The second player's join through player 1's body, and the catch-up of a partner left behind
// off the screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/QorHashName.h"
#include "game/app/sGameManager.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/StageEventsStub.h"
#include "tests/support/game/cFakePlayerSheetLinks.h"

using PlBase::cBody;

namespace {

constexpr uint32_t kMenu = cScriptedPad::bit(cBody::kMenu);

// 60 columns; the last block column (x 768 and beyond) is area 15.
cTextMap wideMap() {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows.assign(12, "#" + std::string(58, ' ') + "#");
    map.rows.back() = std::string(60, '#');
    map.areas = {{0, 0, 0, 15}};
    return map;
}

class Join : public testing::Test {
public:
    Join() : manager(new sGameManager()) {
        t.slot.join({0});
        t.h.loadMap(wideMap());
        // As the main game makes them: player 2's body first, asleep.
        cBody& two = t.make(1, QorVec3(300.0f, 16.0f, 0.0f));
        two.sleeping = 1;
        t.make(0, QorVec3(120.0f, 16.0f, 0.0f));
        t.step(2);
    }
    ~Join() override { cBody::setJoinCandidate(nullptr); }
    void join() {
        t.pad[1].hold(kMenu);
        t.step();
        t.pad[1].release();
    }
    size_t count(uint32_t cue, uint16_t bank) const {
        size_t n = 0;
        for (const auto& s : t.h.links.sounds) n += s.cue == cue && s.bank == bank;
        return n;
    }

    std::unique_ptr<sGameManager> manager;
    PlayerBodyHarness t;
    // The game manager's player count, over the harness's play flags.
    struct cManagerPlayerCount final : cGameManagerLinks {
        uint32_t playerCount() const override { return sGameManager::instance()->localParams->playerCount; }
        uint32_t* playFlags() override { return below.playFlags(); }
        cGameManagerLinks& below = cWorkLinks::gameManager();
        cLinkInstall<cGameManagerLinks> install{*this};
    } playerCount;
};

TEST_F(Join, MenuOnTheSecondPadJoinsAsTheSecondFormAtPlayerOnesPlace) {
    EXPECT_TRUE(canSecondPlayerJoin());
    EXPECT_EQ(getPlayerBody(1), nullptr);
    join();
    cBody& two = t[1];
    EXPECT_EQ(manager->localParams->playerCount, 2u);
    EXPECT_TRUE(t.slot.slot().isFlagSet(71));
    EXPECT_EQ(t.slot.slot().getPlayerCharacter(1), 7u);
    EXPECT_EQ(two.subKind, 7u);
    EXPECT_EQ(getPlayerBody(1), &two);
    EXPECT_EQ(two.sleeping, 0u);
    EXPECT_TRUE(two.isInvincible());
    EXPECT_EQ(two.changeInvincibleTimer, 180.0f);
    EXPECT_EQ(two.getPosition().x, 120.0f);
    EXPECT_EQ(two.actionId, 0u);
    EXPECT_EQ(count(0xf69cb549u, 0x8003), 1u);
    EXPECT_EQ(count(0xf69c2c24u, 0x8001), 1u);
    EXPECT_FALSE(canSecondPlayerJoin()) << "two players now";
    EXPECT_FALSE(isPlayerAbsent(1));
    ASSERT_FALSE(t.h.links.cameraFollows.empty());
    EXPECT_EQ(t.h.links.cameraFollows.back().id, hashName("player1"));
    EXPECT_TRUE(t.h.links.cameraFollows.back().enabled);
}

TEST_F(Join, TheSecondFormJoinsWithTheLifeThePlayStartGaveIt) {
    // The start of play gives every character its full life, the second form too.
    const cFakePlayerSheetLinks sheets(&getCharacterInitialMaxLife);
    t.slot.slot().prepareForPlay();
    join();
    EXPECT_FLOAT_EQ(t.slot.slot().getCharacterLife(7), 12.0f);
    EXPECT_FALSE(t[1].isCharacterOut());
    EXPECT_FALSE(t[1].isInactive());
}

TEST_F(Join, OnlyPlayerOnesBodyLetsTheSecondPlayerIn) {
    t[0].setDemoMode(true);
    join();
    EXPECT_EQ(manager->localParams->playerCount, 1u) << "not while player 1 is in a demo";
    t[0].setDemoMode(false);
    t.slot.setLife(0, 0.0f);
    join();
    EXPECT_EQ(manager->localParams->playerCount, 1u) << "not while player 1 has no life";
}

TEST_F(Join, APartnerOffTheScreenComesBackButNotDuringEventsNorInAreaFifteen) {
    cStageEventsStub events;
    t.slot.setLife(7, 10.0f);
    join();
    cBody& two = t[1];
    t.step(200);
    EXPECT_FALSE(two.isInvincible());
    // The camera keeps a body on the screen sideways; these tests put it beyond at once.
    two.movement().flags &= ~cHitWork::kMoveCameraClamp;
    struct Case {
        const char* what;
        float x;
        bool manager;
        bool event;  // any event of the manager: a stage event, a stairs warp, a door
        bool back;
    };
    for (const Case& c : {Case{"area 15", 800.0f, true, false, false}, Case{"an event runs", 600.0f, true, true, false},
                          Case{"no stage event manager", 600.0f, false, false, false},
                          Case{"off the screen", 600.0f, true, false, true}}) {
        SCOPED_TRACE(c.what);
        events.anyEventRunning = c.event;
        t.h.links.events = c.manager ? &events : nullptr;
        two.setPosition(QorVec3(c.x, 16.0f, 0.0f));
        t.step();
        EXPECT_EQ(two.getPosition().x == 120.0f, c.back);
        EXPECT_EQ(two.isInvincible(), c.back);
        if (c.back) {
            EXPECT_EQ(two.changeInvincibleTimer, 180.0f);
        }
    }
    t.h.links.events = nullptr;
}

} // namespace
