// The main-game HUD over a prepared slot: join notices, life gauges, the face row, the numbers,
// the extra-life gauge and the flash of fallen faces.
#include "game/hud/HudMainGame.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/hud/cTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using HudFaceIcon::cHudFaceIcon;
using HudMainGame::cHudMainGame;

// The score for one extra life. The tests below derive both their scores and the expected
// remainders from it.
constexpr uint32_t kOneUpScore = 50000;  // difficulty 0

// Prepares a slot where player 1 plays character 0 with 6 of 10 life and the second place is
// empty. Tests change the slot or the links and then step, because the HUD reads them again each
// frame. The slot reference needs env to be declared before it, and the game manager exists before
// the first HUD is made.
class HudMainGameTest : public testing::Test {
protected:
    HudMainGameTest() : slot(env.useSlot()) {
        env.tables.push_back(hudtest::makeTextTable(
            "MainGame.ttb", {{"P1", {{"ja", "A"}}}, {"P2", {{"ja", "B"}}}, {"P", {{"ja", "C"}}},
                             {"P2_JOIN", {{"ja", "ABCDEFABCD"}}}, {"P2_WAIT", {{"ja", "FED"}}}}));
        slot.params().difficulty = 0;
        slot.params().episode = 1;
        slot.params().player.character[0] = 0;
        // 255 means that no character is chosen, which leaves the second place open for the join
        // or wait notice.
        slot.params().player.character[1] = 255;
        join(0, 6.0f);
        body = cHitWork::SPtr(new cHitWork(0, 0, 0, 0));
        env.h.links.player[0].registered = true;
        // The link holds a plain pointer, so the fixture keeps the body alive through its own
        // smart pointer.
        env.h.links.player[0].body = body.get();
    }
    // The HUD has to be gone before the body and the game manager it reads, so the layers are
    // cleared and stepped first.
    ~HudMainGameTest() override {
        env.h.clearLayers();
        env.h.step();
        body = nullptr;
        manager.reset();
    }

    // A character counts as joined by its flag, 64 plus its number, not by its life. This lets a
    // test have a joined character with no life left.
    void join(uint32_t character, float life, float maxLife = 10.0f) {
        slot.setFlag(64 + character);
        slot.params().player.life[character] = life;
        slot.params().player.maxLife[character] = maxLife;
    }
    // One step lets the HUD build its parts and read the slot. It stays hidden until fadeIn(), but
    // its texts and widgets can already be checked.
    cHudMainGame* make() {
        hud = new cHudMainGame();
        env.h.addToLayer(hud, 20);
        env.h.step();
        return hud;
    }
    cTextSprite* text(uint32_t key) { return dynamic_cast<cTextSprite*>(hud->getTextSprite(key)); }
    std::string shown(uint32_t key) { return text(key)->text.getCStr(); }
    bool textVisible(uint32_t key) { return text(key)->visible != 0; }
    HudLifeGauge::cHudLifeGauge& gauge(int i) { return *hud->lifeGauges[i].get(); }
    cHudFaceIcon& face(int i) { return *hud->faceIcons[i].get(); }

    hudtest::HudEnvironment env;
    std::unique_ptr<sGameManager> manager = std::make_unique<sGameManager>();
    GameData::cGameData& slot;
    cHitWork::SPtr body;
    cHudMainGame* hud = nullptr;
};

TEST_F(HudMainGameTest, AnEmptySlotShowsTheJoinOrWaitNotice) {
    // A reference into the links, so assigning to it later changes what the HUD reads in the next
    // step.
    bool& canJoin = env.h.links.secondPlayerMayJoin;
    canJoin = true;
    make();
    EXPECT_EQ(hud->visible, 0) << "made hidden";
    EXPECT_EQ(shown(0), "A");
    EXPECT_EQ(shown(6), "C");
    EXPECT_TRUE(textVisible(3));
    EXPECT_EQ(shown(3), "ABCDEFABCD");
    EXPECT_FALSE(textVisible(2)) << "player 1 plays";
    // The gauges keep a visible flag of their own, so this holds while the HUD itself is hidden.
    EXPECT_EQ(gauge(0).visible, 1);
    EXPECT_EQ(gauge(1).visible, 0);
    canJoin = false;
    env.h.step();
    EXPECT_EQ(shown(3), "FED");
    // The short wait text stands still, where its scroller may have been moving the ten-letter
    // join text; the clip width is 64.
    EXPECT_EQ(hud->joinScrolls[1]->scrollState, 0);
    EXPECT_FLOAT_EQ(text(3)->textSprite->sprite->clipRect[2], 64.0f);
}

TEST_F(HudMainGameTest, TheFinalEpisodeHidesTheSecondSlot) {
    slot.params().episode = 4;
    make();
    env.h.step(3);
    // Both the second player's label and the notice are gone, so an empty place in this episode
    // does not invite anyone.
    EXPECT_FALSE(textVisible(1));
    EXPECT_FALSE(textVisible(3));
    EXPECT_EQ(gauge(1).visible, 0);
}

TEST_F(HudMainGameTest, TheGaugeFollowsTheLifeWithAnyLifeLeftShowingACell) {
    // Life is cut down to whole cells, except that a remainder below one still shows a cell: 0.4
    // gives 1, 7.9 gives 7 and only 0 gives 0. The cells are limited to 18, even with a maximum of
    // 30.
    slot.params().player.life[0] = 0.4f;
    make();
    EXPECT_EQ(gauge(0).value, 1u);
    EXPECT_EQ(gauge(0).cellCount, 10u);
    slot.params().player.life[0] = 0.0f;
    env.h.step();
    EXPECT_EQ(gauge(0).value, 0u);
    slot.params().player.life[0] = 7.9f;
    slot.params().player.maxLife[0] = 30.0f;
    env.h.step();
    EXPECT_EQ(gauge(0).value, 7u);
    EXPECT_EQ(gauge(0).cellCount, 18u);

    // The two places swap roles using the same body. Gauge visibility depends on the registered
    // player, not on the life, which is still 7.9 for character 0.
    env.h.links.player[0].registered = false;
    env.h.links.player[1].registered = true;
    env.h.links.player[1].body = body.get();
    slot.params().player.character[1] = 4;
    join(4, 2.0f);
    env.h.step();
    EXPECT_EQ(gauge(0).visible, 0) << "player 1's body has gone";
    EXPECT_TRUE(textVisible(2));
    EXPECT_EQ(gauge(1).value, 2u);
}

TEST_F(HudMainGameTest, AnOccupiedGaugeKeepsItsRestingAnimationsRunning) {
    make();
    QorObjSeq* cell = gauge(0).getObjSeq(HudLifeGauge::cHudLifeGauge::kFirstCellPart);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->player.get(), nullptr);
    // A fade-in started anew would set the animation's time back, so growing time shows that the
    // loop is left alone.
    const float start = cell->player->time;
    env.h.step(5);
    EXPECT_GT(cell->player->time, start) << "an idle gauge is not faded in again every frame";
}

TEST_F(HudMainGameTest, FacesFillFromTheLeftInSwitchOrderWithThePlayersCursors) {
    // Characters are joined in neither numeric nor row order, so the row 0, 4, 1, 6 can only come
    // from the HUD's own order. Unused places hold 255.
    join(4, 3.0f);
    join(6, 3.0f);
    join(1, 3.0f);
    slot.params().player.character[1] = 6;
    env.h.links.player[1].registered = true;
    env.h.links.player[1].body = body.get();
    // level is indexed by character, so this is the sub-weapon of character 1, found at place 2 in
    // the row.
    slot.params().player.level[1] = 2;
    make();
    const int32_t row[] = {0, 4, 1, 6, 255, 255, 255, 255};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(face(i).characterId, row[i]) << i;
    // The cursor number is the player's: 1 marks player 1's character 0 at place 0, and 2 marks
    // player 2's character 6 at place 3.
    EXPECT_EQ(face(0).cursor, 1);
    EXPECT_EQ(face(3).cursor, 2);
    EXPECT_EQ(face(1).cursor, 0);
    EXPECT_EQ(face(2).subWeapon, 2);
    EXPECT_FLOAT_EQ(face(1).getPosition().x, hudtest::kFaceSpacing);

    env.h.links.player[1].alive = false;
    env.h.step();
    EXPECT_EQ(face(3).cursor, 0) << "a dead player's character loses its cursor";
    EXPECT_EQ(face(0).cursor, 1);

    // The k-th joined character flashes only when it has no life.
    slot.params().player.life[4] = 0.0f;
    hud->flashFallenFaces();
    // Checked without a step in between, so the timer still has its full 15 frames. Place 1 holds
    // character 4, the only one without life.
    EXPECT_FLOAT_EQ(face(1).flashTimer, 15.0f);
    EXPECT_FLOAT_EQ(face(0).flashTimer, 0.0f);
    EXPECT_FLOAT_EQ(face(2).flashTimer, 0.0f);
}

TEST_F(HudMainGameTest, NumbersShowWeaponPointsTimeAndLives) {
    slot.params().player.weaponPoints = 5;
    slot.params().player.maxWeaponPoints = 16;
    slot.params().player.lives = 150;
    // At 60 frames a second 35999 is one frame short of 600 seconds, and the fraction is dropped,
    // giving "599".
    sGameManager::instance()->localParams->stageTimer = 35999;
    sGameManager::instance()->localParams->flags = 0;
    make();
    EXPECT_EQ(shown(4), "05/16");
    EXPECT_FALSE(hud->isObjSeqVisible(cHudMainGame::kWeaponMugenPart));
    EXPECT_EQ(shown(5), "599");
    EXPECT_TRUE(textVisible(5));
    EXPECT_FALSE(hud->isObjSeqVisible(cHudMainGame::kTimePart));
    // The 150 lives in the slot are untouched; the display stops at 99.
    EXPECT_EQ(shown(7), "99");

    // The flag replaces the current weapon points by the "Mugen" part: the text keeps only "/16",
    // placed at x 16, and the part takes the room of the number. The time is replaced in the same
    // way, but by the difficulty.
    sGameManager::instance()->localParams->flags = 1;
    slot.params().difficulty = 1;
    env.h.step();
    EXPECT_EQ(shown(4), "/16");
    EXPECT_FLOAT_EQ(text(4)->localMatrix.m[3][0], 16.0f);
    EXPECT_TRUE(hud->isObjSeqVisible(cHudMainGame::kWeaponMugenPart));
    EXPECT_FALSE(textVisible(5)) << "no time limit off difficulty 0";
    EXPECT_TRUE(hud->isObjSeqVisible(cHudMainGame::kTimePart));

    slot.params().difficulty = 2;
    env.h.step();
    EXPECT_FALSE(textVisible(7));
    // At difficulty 2 the number of lives gives way to its own "Mugen" part.
    EXPECT_TRUE(hud->isObjSeqVisible(cHudMainGame::kLivesMugenPart));
}

TEST_F(HudMainGameTest, ScoreTurnsIntoLivesAndTheBarShowsTheRemainder) {
    slot.params().player.lives = 3;
    make();
    // Taken after the HUD is made, so that only sounds from the score conversion are counted.
    const size_t soundsBefore = env.h.links.sounds.size();
    // 125000 points pay for two lives and leave 25000. The bar is 32 wide when full, so half a
    // threshold gives 16.
    slot.params().score = kOneUpScore * 5 / 2;
    env.h.step();
    EXPECT_EQ(slot.getLives(), 5u);
    EXPECT_EQ(slot.params().score, kOneUpScore / 2);
    EXPECT_FLOAT_EQ(hud->getObjSeqParams(cHudMainGame::kOneUpGaugePart)->m[0][0], 16.0f);
    env.h.step();  // the animation starts in the frame after the update
    EXPECT_EQ(slot.getLives(), 5u) << "the reduced score converts nothing more";
    EXPECT_EQ(hud->getObjSeqLabel(cHudMainGame::kOneUpPart), hashName("1Up_Flash"));
    // Two lives are earned in one step, yet the two sounds belong to a single animation; a second
    // one would add more.
    EXPECT_EQ(env.h.links.sounds.size(), soundsBefore + 2) << "one extra-life animation";
    // Long enough for the flash to end and the resting label to return.
    env.h.step(180);
    EXPECT_EQ(hud->getObjSeqLabel(cHudMainGame::kOneUpPart), hashName("1Up"));

    // Difficulty 2 has no extra-life score: nothing converts and nothing divides by it.
    slot.params().difficulty = 2;
    slot.params().score = 123456;
    env.h.step();
    EXPECT_EQ(slot.params().score, 123456u);
    EXPECT_FLOAT_EQ(hud->getObjSeqParams(cHudMainGame::kOneUpGaugePart)->m[0][0], 0.0f);
}

// The score that reaches the threshold exactly earns the life; the lives stop at 100.
TEST_F(HudMainGameTest, ScoreAtTheThresholdEarnsALifeAndTheLivesStopAtAHundred) {
    struct Case {
        uint32_t score;
        uint32_t lives;
        uint32_t livesAfter;
        uint32_t scoreAfter;
        float width;
    };
    // The width is rounded up to a whole unit: 49999 gives 32 * 49999 / 50000 = 31.999, shown as
    // 32, and a remainder of 1 gives 0.0006, shown as 1. Only a remainder of 0 leaves the bar
    // empty. With 100 lives the score is still used up, though no life is added.
    const Case cases[] = {
        {kOneUpScore - 1, 3, 3, kOneUpScore - 1, 32.0f},
        {kOneUpScore, 3, 4, 0, 0.0f},
        {kOneUpScore + 1, 3, 4, 1, 1.0f},
        {2 * kOneUpScore, 3, 5, 0, 0.0f},
        {kOneUpScore, 99, 100, 0, 0.0f},
        {kOneUpScore, 100, 100, 0, 0.0f},
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " with " << c.lives << " lives");
        // The same HUD serves all cases, so both lives and score are written each time and nothing
        // carries over.
        slot.params().player.lives = c.lives;
        slot.params().score = c.score;
        env.h.step();
        EXPECT_EQ(slot.getLives(), c.livesAfter);
        EXPECT_EQ(slot.params().score, c.scoreAfter);
        EXPECT_FLOAT_EQ(hud->getObjSeqParams(cHudMainGame::kOneUpGaugePart)->m[0][0], c.width);
        // The next frame reads the remainder and converts nothing more.
        env.h.step();
        EXPECT_EQ(slot.getLives(), c.livesAfter);
    }
}

TEST_F(HudMainGameTest, WithoutASlotTheHudWaits) {
    make();
    // Slot 40 gives the HUD no slot data, so the steps and flashFallenFaces() have to cope without
    // it. Once slot 0 is current again, the waiting 150000 points are converted in one step, three
    // thresholds with no remainder.
    SystemData::cSystemData::instance()->params().currentSlot = 40;
    slot.params().score = kOneUpScore * 3;
    env.h.step(3);
    hud->flashFallenFaces();
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    env.h.step();
    EXPECT_EQ(slot.params().score, 0u);
}

TEST_F(HudMainGameTest, AFadeInShowsTheHudAtOnceSoAHideBeforeItsFirstStepHolds) {
    make();
    hud->fadeIn();
    // Visible at once, before a step. If the step set the flag instead, it would undo the hide
    // made below in the same frame.
    EXPECT_EQ(hud->visible, 1);
    hud->visible = 0;  // a scene hides the HUD in the same frame
    env.h.step();
    EXPECT_EQ(hud->visible, 0);
    EXPECT_TRUE(gauge(0).busy) << "the widgets still fade in";
}

TEST_F(HudMainGameTest, FadingTheHudFadesItsWidgets) {
    make();
    hud->fadeIn();
    env.h.step();
    EXPECT_EQ(hud->visible, 1);
    EXPECT_EQ(face(0).fadeState, cHudFaceIcon::kFadingIn);
    EXPECT_TRUE(gauge(0).busy);
    EXPECT_FALSE(gauge(1).busy) << "an empty slot's gauge stays as it is";
    // The fades of 4 frames are over well within 40 steps. White is the texts' fully faded-in
    // colour, black the faded-out one.
    env.h.step(40);
    EXPECT_EQ(face(0).fadeState, cHudFaceIcon::kShown);
    EXPECT_EQ(text(0)->modColor, (QorColor4{1, 1, 1, 1}));
    // The boss gauge belongs to the HUD and exists although no boss has been set up.
    ASSERT_NE(hud->getBossGauge(), nullptr);
    hud->fadeOut();
    env.h.step();
    // The HUD is hidden one step after fadeOut(), while its texts still need further steps to
    // reach black.
    EXPECT_EQ(hud->visible, 0);
    env.h.step(40);
    EXPECT_EQ(text(0)->modColor, (QorColor4{0, 0, 0, 1}));
}

TEST_F(HudMainGameTest, TheHudIsDrawnOnlyFadedInAndShownAndASecondFadeInDoesNotStartItOver) {
    make();
    // isShown() needs two things at once: the visible byte set and the HUD faded in. The steps
    // below take away one at a time.
    EXPECT_FALSE(hud->isShown()) << "built hidden";
    hud->fadeIn();
    env.h.step(40);
    EXPECT_TRUE(hud->isShown());
    // A stage's play restarts right after its intro has faded the HUD in: the HUD stays as it is
    // and is not blanked for a fade's first frame.
    hud->fadeIn();
    env.h.step();
    EXPECT_EQ(face(0).fadeState, cHudFaceIcon::kShown);
    EXPECT_TRUE(hud->isShown());
    // Clears the byte without a fade, so the HUD is still faded in but no longer shown.
    hud->visible = 0;  // an event's hide reason
    EXPECT_FALSE(hud->isShown());
    hud->fadeOut();
    env.h.step(40);
    // The hide reason cleared after the fade-out sets the visible byte, but nothing is drawn.
    hud->visible = 1;
    EXPECT_FALSE(hud->isShown());
    // After a real fade-out the call does start again, in contrast to the second fadeIn() above,
    // which left the face at kShown.
    hud->fadeIn();
    env.h.step();
    EXPECT_TRUE(hud->isShown());
    EXPECT_EQ(face(0).fadeState, cHudFaceIcon::kFadingIn) << "faded out, it fades in again";
}

} // namespace
