// The picture widgets: the stage title card's frame and name by character, costume, stage,
// episode and language (and for a damaged slot), the map image's labels and the game-over
// lettering's fades.
#include "game/hud/menu/HudGraphicText.h"
#include "game/hud/menu/HudMapImage.h"
#include "game/hud/menu/HudStageStartDemo.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GameData::cGameData;

// Fixture for the picture widgets. It gives each test a usable slot, language 0 and a small stage
// frame description holding just the labels that the cases expect to find.
class PictureWidgetsTest : public testing::Test {
protected:
    // The slot reference is taken from env in the initialiser list, so env has to stay declared
    // before slot: members are built in declaration order.
    PictureWidgetsTest() : slot(env.useSlot()) {
        // The settings object is a singleton that lives outside the fixture, so the language is
        // set here and not assumed.
        SystemData::cSystemData::instance()->params().option.language = 0;
        std::vector<hudtest::SeqLabel> frames;
        // Each frame label carries a StageName node, the place where the card hangs the name
        // picture.
        for (const char* name : {"StageFrame01_01", "StageFrame01_02", "StageFrame05_01", "StageFrame05_02"}) {
            frames.push_back({name, 30.0f, {{"StageName", 0, -20}}});
        }
        // The one name label in the description. A card for stage 3 of episode 0 in language 0
        // finds its name here; a card for stage 4 does not.
        frames.push_back({"StageName03_Ep01_Jp", 30.0f, {}});
        env.h.loadSequenceDescription("StageFrame.osb", hudtest::timedSequence(frames));
    }
    // Writes the three slot values that the cases vary. Only player zero's character is set, as
    // that is the one the frame follows.
    void place(uint32_t episode, uint32_t stage, uint32_t character = 0) {
        slot.params().episode = episode;
        slot.params().stage = stage;
        slot.params().player.character[0] = character;
    }

    hudtest::HudEnvironment env;
    cGameData& slot;
};

TEST_F(PictureWidgetsTest, TheStageNameFollowsTheStageTableTheEpisodeTheLanguageAndTheStory) {
    struct Case {
        uint32_t episode;
        uint32_t stage;
        uint32_t language;
        bool itemFlag;
        const char* name;
    };
    // Episodes count from 0 in the slot and from 1 in the label, so episode 1, stage 3, language 1
    // gives StageName03_Ep02_En. Stages 0, 1, 10, 12 and 13 share the name of stage 1, language 7
    // reads as English, and an episode or stage outside the table gives an empty label.
    const Case cases[] = {
        {0, 0, 0, false, "StageName01_Ep01_Jp"},  {0, 1, 0, false, "StageName01_Ep01_Jp"},
        {0, 10, 0, false, "StageName01_Ep01_Jp"}, {0, 12, 0, false, "StageName01_Ep01_Jp"},
        {0, 13, 0, false, "StageName01_Ep01_Jp"}, {2, 11, 0, false, "StageName11_EpEX_Jp"},
        {1, 3, 1, false, "StageName03_Ep02_En"},  {4, 5, 7, false, "StageName05_Ep01_En"},
        {1, 9, 0, false, "StageName09_Ep02_Jp_NoItem"}, {1, 9, 0, true, "StageName09_Ep02_Jp"},
        {3, 11, 0, false, "StageName11_EpFinal_Jp_Only"},
        {5, 3, 0, false, ""},  {0, 14, 0, false, ""},  {9, 200, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.episode, c.stage);
        // The story state is the framework's reading of the same slot.
        env.h.links.slot.episode = c.episode;
        SystemData::cSystemData::instance()->params().option.language = c.language;
        // The slot is shared by the whole loop, so the flag is written both ways for each case.
        // With episode 1 and stage 9 a clear flag adds _NoItem to the label.
        if (c.itemFlag) slot.setFlag(97);
        else slot.clearFlag(97);
        // The label is worked out by a static function from the slot and the settings, so no card
        // has to be built.
        EXPECT_EQ(HudStageStartDemo::cBody::stageNameLabel(), c.name);
    }
}

TEST_F(PictureWidgetsTest, TheFrameFollowsPlayerZerosCharacterAndTheNameIsAttachedWhenItExists) {
    struct Case {
        uint32_t character;
        uint32_t costume;
        uint32_t stage;
        const char* frame;  // null: nothing is played
        bool named;
    };
    // Character 4 takes its frame suffix from the costume: 0 gives 05_01 and 1 gives 05_02.
    // Character 7 gets 01_02 although costume entry 4 is 0 in that row.
    const Case cases[] = {
        {0, 0, 3, "StageFrame01_01", true},
        {4, 0, 3, "StageFrame05_01", true},
        {4, 1, 3, "StageFrame05_02", true},
        {7, 0, 3, "StageFrame01_02", true},
        {0, 0, 4, "StageFrame01_01", false},
        {0xff, 0, 3, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame != nullptr ? c.frame : "no character");
        place(0, c.stage, c.character);
        // Just entry 4 is written, since character 4 is the one whose costume varies in the table.
        SystemData::cSystemData::instance()->params().costume[4] = c.costume;
        auto* card = new HudStageStartDemo::cBody();
        env.h.addToLayer(card, 20);
        card->start();
        if (c.frame == nullptr) {
            EXPECT_FALSE(card->player);
            // With character 0xff start() leaves the card without a player and the frame sequence
            // without a label, instead of falling back to some default frame.
            EXPECT_EQ(card->frameSeq->currentLabel, 0u);
        } else {
            ASSERT_TRUE(card->player);
            EXPECT_EQ(card->frameSeq->currentLabel, hashName(c.frame));
            QorObjSeq::QorNode* node = card->frameSeq->findNode(hashName("StageName"));
            ASSERT_NE(node, nullptr);
            // For stage 4 the description has no matching name label, so the node keeps a null
            // child while the frame itself still plays.
            EXPECT_EQ(node->child != nullptr, c.named);
            if (c.named) { EXPECT_EQ(node->child->currentLabel, hashName("StageName03_Ep01_Jp")); }
        }
        // Clears the card away before the next case builds its own. The raw card pointer must not
        // be used after this.
        env.h.clearLayers();
        env.h.step();
    }
}

TEST_F(PictureWidgetsTest, TheMapImageShowsStageOneForStageZeroAndTheLetteringFadesWithItsMenu) {
    // The middle label is far longer than the 20 steps the loops below allow, so the picture
    // cannot run out of it while it is being checked.
    env.h.loadSequenceDescription("MapImage.osb", hudtest::timedSequence({{"Episode01_Map01_In", 4.0f},
                                                                          {"Episode01_Map01", 600.0f},
                                                                          {"Episode01_Map01_Out", 4.0f}}));
    env.h.loadSequenceDescription("GraphicText.osb", hudtest::timedSequence({{"GameOver_In", 4.0f},
                                                                             {"GameOver", 600.0f},
                                                                             {"GameOver_Out", 4.0f}}));
    auto* map = new HudMapImage::cBody();
    env.h.addToLayer(map, 20);
    // Stage 0 shows the picture of stage 1, and episode 3 still gives an Episode01 label. The
    // three labels are chosen here, but nothing is shown until fadeIn().
    map->setImage(3, 0);
    EXPECT_EQ(map->loopLabel, hashName("Episode01_Map01"));
    EXPECT_EQ(map->inLabel, hashName("Episode01_Map01_In"));
    EXPECT_EQ(map->outLabel, hashName("Episode01_Map01_Out"));
    EXPECT_FALSE(map->isObjSeqVisible(0));
    map->fadeIn();
    // The step limit makes a fade that never ends fail the checks below instead of hanging the
    // test. The four-frame labels fit well inside it.
    for (int i = 0; i < 20 && map->isBusy(); ++i) env.h.step();
    EXPECT_TRUE(map->isObjSeqVisible(0));
    EXPECT_EQ(map->getObjSeq(0)->currentLabel, hashName("Episode01_Map01"));
    map->fadeOut();
    for (int i = 0; i < 20 && map->isBusy(); ++i) env.h.step();
    EXPECT_FALSE(map->isBusy());
    EXPECT_FALSE(map->isObjSeqVisible(0));
    // Map12 is not in the loaded description; the check is on the label hash alone, which
    // setImage() computes from the stage number.
    map->setImage(0, 12);
    EXPECT_EQ(map->loopLabel, hashName("Episode01_Map12"));

    auto* lettering = new HudGraphicText::cHudGraphicText();
    env.h.addToLayer(lettering, 20);
    EXPECT_EQ(lettering->visible, 0);
    lettering->fadeIn();
    // Declared outside the loop because the count is checked afterwards: the fade must keep the
    // lettering busy for at least the four frames of GameOver_In.
    int frames = 0;
    for (; frames < 20 && lettering->isBusy(); ++frames) env.h.step();
    EXPECT_GE(frames, 4);
    EXPECT_EQ(lettering->visible, 1);
    EXPECT_EQ(lettering->getObjSeq(0)->currentLabel, hashName("GameOver"));
    lettering->fadeOut();
    for (int i = 0; i < 20 && lettering->isBusy(); ++i) env.h.step();
    EXPECT_EQ(lettering->visible, 0);
}

} // namespace
