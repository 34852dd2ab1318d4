// The resurrection display: the fallen party on opening, what the resurrection spends and
// restores by difficulty and in the boss rush, the infinity mark, and the faces' places.
#include "game/hud/menu/HudResurrection.h"

#include "game/app/SystemData.h"
#include "game/hud/HudParts.h"
#include "game/hud/cTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include "engine/core/QorHashName.h"

#include <gtest/gtest.h>

#include <string>

namespace hudresurrectiontest {

using GameData::cGameData;
using HudResurrection::cManager;

// Fixture for the display. Its helpers prepare a party in a slot, put a display on a layer and
// step until it is idle.
class ResurrectionTest : public testing::Test {
protected:
    ResurrectionTest() { env.useSlot(); }
    // The displays are removed before the slot data is reset. Entry 32 belongs to a global table
    // and is the slot the boss rush case fills, so it must not carry over into other tests.
    ~ResurrectionTest() override {
        env.h.clearLayers();
        env.h.step();
        GameData::gameDataTable().entries[32].reset(0);
    }

    // A slot with the party joined, every character at 40 of 100 life.
    cGameData& party(cGameData& slot, uint32_t difficulty, uint32_t lives, std::initializer_list<uint32_t> members) {
        slot.params().difficulty = difficulty;
        slot.params().player.lives = lives;
        // Points start at 1 of 8, which leaves room for the refill to be seen and a low maximum to
        // stop it.
        slot.params().player.maxWeaponPoints = 8;
        slot.params().player.weaponPoints = 1;
        for (uint32_t c = 0; c < 8; ++c) {
            slot.params().player.maxLife[c] = 100.0f;
            slot.params().player.life[c] = 40.0f;
        }
        // Flag 64 + c marks character c as joined. Life is set for all eight characters, joined or
        // not.
        for (uint32_t c : members) slot.setFlag(64 + c);
        return slot;
    }
    cManager* make() {
        auto* display = new cManager();
        env.h.addToLayer(display, 21);
        return display;
    }
    void run(cManager& display) {
        // Stops after 200 steps, so a display that stays busy shows up in the checks that follow
        // and does not hang the run.
        for (int i = 0; i < 200 && display.isBusy(); ++i) env.h.step();
    }
    std::string livesText(const cManager& display) const {
        // The lives text may be missing, and casting a null pointer gives null, so this returns a
        // marker text instead of reading through it.
        const auto* text = dynamic_cast<const cTextSprite*>(display.getTextSprite(cManager::kLivesText));
        return text != nullptr ? text->text.getCStr() : "<none>";
    }

    hudtest::HudEnvironment env;
};

TEST_F(ResurrectionTest, OpeningFellsThePartyAndTheResurrectionSpendsALifeAndRestoresIt) {
    struct Case {
        uint32_t difficulty;
        bool bossRush;
        uint32_t lives;
        uint32_t livesAfter;
        uint32_t weaponPoints;  // the maximum is 40, or 8 on difficulty 2
    };
    // Difficulty 0 spends one life, 3 to 2, and a count of 0 stays 0 instead of wrapping round.
    // Difficulty 2 spends none and ends at its maximum of 8 weapon points. The boss rush ends at
    // 30 points where the normal game ends at 5.
    const Case cases[] = {
        {0, false, 3, 2, 5}, {1, false, 0, 0, 5}, {2, false, 7, 7, 8}, {0, true, 1, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << (c.bossRush ? " boss rush" : ""));
        // Has to come before the slot is fetched, because the current slot number decides which
        // data getCurrentGameData() returns.
        if (c.bossRush) SystemData::cSystemData::instance()->params().currentSlot = 32;
        cGameData& slot = party(*GameData::getCurrentGameData(), c.difficulty, c.lives, {0, 4});
        // party() sets a maximum of 8. It is raised here so that the expected 5 and 30 points are
        // not cut off.
        if (c.difficulty != 2) slot.params().player.maxWeaponPoints = 40;
        cManager* display = make();
        if (c.difficulty != 2) { EXPECT_EQ(livesText(*display), std::to_string(c.lives)); }
        display->open();
        run(*display);
        // Opening takes the life of all eight characters, although only 0 and 4 have joined.
        for (uint32_t ch = 0; ch < 8; ++ch) EXPECT_EQ(slot.getCharacterLife(ch), 0.0f) << ch;
        // Faces are indexed by switch order, not by character: character 4 is third in that order,
        // so its face is at index 2.
        EXPECT_FALSE(display->faceIcons[2]->alive) << "the spear user's face has fallen";

        // Cleared so that the 1 found below can only come from the resurrection.
        slot.params().changed = 0;
        display->resurrect();
        run(*display);
        EXPECT_EQ(slot.params().player.lives, c.livesAfter);
        if (c.difficulty != 2) { EXPECT_EQ(livesText(*display), std::to_string(c.livesAfter)); }
        for (uint32_t ch = 0; ch < 8; ++ch) {
            // Life returns to the maximum of 100 and not to the 40 held before the display opened.
            EXPECT_EQ(slot.getCharacterLife(ch), 100.0f) << ch;
            EXPECT_EQ(slot.getSubWeapon(ch), ch == 4 ? 2u : 1u) << ch;
        }
        EXPECT_EQ(slot.params().player.weaponPoints, c.weaponPoints) << "never above the maximum";
        EXPECT_EQ(slot.params().changed, 1);
        // The faces are read one step after the resurrection has finished.
        env.h.step();
        EXPECT_TRUE(display->faceIcons[2]->alive);

        display->close();
        run(*display);
        EXPECT_EQ(display->visible, 0);
        env.h.clearLayers();
        env.h.step();
        // Undoes the case for the next one. The reference still names the slot used here, and slot
        // 0 becomes current again so that a boss rush setting does not stay behind.
        slot.reset(0);
        SystemData::cSystemData::instance()->params().currentSlot = 0;
    }
}

TEST_F(ResurrectionTest, UnlimitedLivesShowTheInfinityMarkFourAboveTheNumbersNode) {
    party(*GameData::getCurrentGameData(), 2, 5, {0});
    cManager* display = make();
    // On difficulty 2 the lives text is not created at all; the infinity mark takes its place.
    EXPECT_EQ(display->getTextSprite(cManager::kLivesText), nullptr);
    QorObjSeq* mark = display->getObjSeq(cManager::kInfinityPart);
    ASSERT_NE(mark, nullptr);
    // The mark hangs from the display's own transform, which shares its parent with the P_Number
    // node. Its position therefore repeats the node's -10 and -40 with 4 added to the height,
    // giving -36.
    EXPECT_EQ(mark->QorObjParams::parent, &display->infinityTransform);
    const QorObjParams* node = HudParts::nodeParams(*display, cManager::kLayoutPart, hashName("P_Number"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(display->infinityTransform.parent, node->parent);
    EXPECT_FLOAT_EQ(display->infinityTransform.localMatrix.m[3][0], -10.0f);
    EXPECT_FLOAT_EQ(display->infinityTransform.localMatrix.m[3][1], -40.0f + 4.0f);
}

TEST_F(ResurrectionTest, TheFacesSitInSwitchOrderFromTheirPartysAnchor) {
    // The members are listed out of order on purpose of the check: the places must follow the
    // switch order, whatever order they joined in.
    party(*GameData::getCurrentGameData(), 0, 1, {6, 0, 4});
    cManager* three = make();
    EXPECT_EQ(three->memberCount, 3);
    EXPECT_FLOAT_EQ(three->faceSpacing, hudtest::kFaceSpacing);
    // Switch order 0, 7, 4, 1, 5, 2, 3, 6: positions 0, 2 and 7.
    const QorObjParams* anchor = HudParts::nodeParams(*three, cManager::kLayoutPart, hashName("Face03_01"));
    const int positions[3] = {0, 2, 7};
    for (int i = 0; i < 3; ++i) {
        HudFaceIcon::cHudFaceIcon* icon = three->faceIcons[positions[i]].get();
        ASSERT_NE(icon, nullptr) << positions[i];
        EXPECT_EQ(icon->QorObjParams::parent, anchor);
        // The distance counts joined members, not switch positions. Character 6 at position 7 is
        // the third face and sits at two spacings, so absent characters leave no gap.
        EXPECT_FLOAT_EQ(icon->getPosition().x, float(i) * hudtest::kFaceSpacing);
        EXPECT_EQ(icon->subWeapon, 0);
        EXPECT_EQ(icon->cursor, 0);
    }
    // Position 1 belongs to character 7, who has not joined, so no face is created there.
    EXPECT_EQ(three->faceIcons[1].get(), nullptr);
    env.h.clearLayers();
    env.h.step();

    // Without the reset the join flags of characters 0, 4 and 6 would remain, and the second party
    // would have four members.
    GameData::getCurrentGameData()->reset(0);
    party(*GameData::getCurrentGameData(), 0, 1, {5});
    cManager* one = make();
    EXPECT_FLOAT_EQ(one->faceSpacing, 0.0f);
    // Character 5 is fifth in switch order, hence index 4. A party of one uses the anchor
    // Face01_01 and a spacing of 0.
    HudFaceIcon::cHudFaceIcon* icon = one->faceIcons[4].get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->QorObjParams::parent, HudParts::nodeParams(*one, cManager::kLayoutPart, hashName("Face01_01")));
    EXPECT_FLOAT_EQ(icon->getPosition().x, 0.0f);
}

} // namespace
