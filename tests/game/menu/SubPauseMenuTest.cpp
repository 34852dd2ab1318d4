// The pause menu: its rows by play and the rows that refuse, the questions, leaving, the cursor,
// the party panel by size, the item rows, the counters and their unlimited marks, the extra-life
// gauge, the tip's cost line by language and its scroll, and the choice through the protocol.
#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"
#include "engine/render/QorSOSprite.h"
#include "game/app/GameData.h"
#include "game/app/GameDataLinks.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/talk/TipRecord.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/SubPauseMenu.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/PlayerSheetGetters.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/game/cFakePictureScaleLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using menutest::MenuEnvironment;
using SubPauseMenu::cSubPauseMenu;

// These four distances are planted in the test layout, and the menu has to find them as
// differences between neighbouring nodes: menu01 at y 40 and menu02 at y 20 give a row spacing of
// -20.
constexpr float kRowSpacing = -20.0f;
constexpr float kPowerUpStep = 14.0f;
constexpr float kPowerUpGap = -16.0f;
constexpr float kFaceStep = 24.0f;
// The tests compare whole sound lists with these pairs, so an extra sound fails them as much as a
// missing one.
constexpr std::pair<uint32_t, uint32_t> kRefuseSound{0xEEB6066F, 0x8003};
constexpr std::pair<uint32_t, uint32_t> kMoveSound{0x8244D607, 0x8003};
constexpr uint32_t kPauseButton = 0;

// The pattern must take exactly one int. The buffer cuts longer results at 31 characters; the
// longest name made here, "LifeGauge17", has 11.
std::string format(const char* f, int a) {
    char text[32];
    std::snprintf(text, sizeof text, f, a);
    return text;
}

// The HUD's "Sub.osb" with the pause layout and the labels the menu plays added.
nlohmann::json pauseSprites() {
    nlohmann::json d = hudtest::hudSprites();
    // Names of the labels already present. The add lambda below checks against it, so a label the
    // HUD's sprites bring along is not defined a second time.
    std::set<std::string> have;
    nlohmann::json kept = nlohmann::json::array();
    // The pause layout here replaces any the HUD's sprites carry.
    for (const auto& label : d["labels"]) {
        if (label["name"] == "Layout_Pause") continue;
        have.insert(label["name"].get<std::string>());
        kept.push_back(label);
    }
    d["labels"] = kept;
    auto anchor = [](const std::string& name, float x, float y) { return hudtest::SeqNode{name, x, y, "Sub.osb", "Hud_Anchor"}; };
    std::vector<hudtest::SeqNode> nodes;
    for (const char* name : {"Title", "Guide", "Status", "1Up_Gauge", "KeyItem01", "Menu", "Cursor_Left01",
                             "Cursor_Right01", "Cursor_Left02", "Cursor_Right02", "Hint", "Hint_Wp", "Wp1",
                             "Hint_Image", "Hint01", "Hint02", "P", "P_Number", "Time_Number", "PowerUpItem",
                             "KeyItem", "1Up", "PowerUpItem02", "PowerUpItem04"}) {
        nodes.push_back(anchor(name, 0.0f, 0.0f));
    }
    nodes.push_back(anchor("menu01", 0.0f, 40.0f));
    nodes.push_back(anchor("menu02", 0.0f, 40.0f + kRowSpacing));
    nodes.push_back(anchor("PowerUpItem01", -50.0f, -60.0f));
    nodes.push_back(anchor("PowerUpItem02", -50.0f + kPowerUpStep, -60.0f));
    nodes.push_back(anchor("PowerUpItem03", -50.0f, -60.0f + kPowerUpGap));
    nodes.push_back(anchor("KeyItem02", 12.0f, 0.0f));
    // Seventeen places each for faces, gauges and weapons, 100 apart, so a step read from the
    // wrong pair of nodes shows up as 100 instead of a small distance.
    for (int i = 1; i <= 17; ++i) {
        nodes.push_back(anchor(format("Face%02d", i), float(i) * 100.0f + (i == 3 ? kFaceStep : 0.0f), 80.0f));
        nodes.push_back(anchor(format("LifeGauge%02d", i), float(i) * 100.0f, 70.0f));
        nodes.push_back(anchor(format("Weapon%02d", i), float(i) * 100.0f, 60.0f));
    }
    // Face03 sits one step right of Face02.
    for (auto& n : nodes) {
        // Overrides the 324 the loop above gave it with 224, so Face02 to Face03 is 24 while most
        // other neighbours stand 100 apart.
        if (n.name == "Face03") n.x = 200.0f + kFaceStep;
    }
    std::vector<hudtest::SeqLabel> labels = {{"Layout_Pause", menutest::kLoopLength, nodes}};
    // The insert reports whether the name is new, so labels already kept, or added earlier in this
    // function, are passed over.
    auto add = [&](const std::string& name, float length) {
        if (have.insert(name).second) labels.push_back({name, length});
    };
    add("Cursor_Push", menutest::kInOutLength);
    // Each of these parts gets three labels: a short one for appearing, a short one for leaving
    // and a loop for the time between.
    for (const std::string& base : {std::string("Pause_Base01"), std::string("Pause_Base02"),
                                    std::string("Pause_Base03"), std::string("Wp"), std::string("Mugen"),
                                    std::string("PowerUpItem01"), std::string("PowerUpItem03"),
                                    std::string("PowerUpItem05"), std::string("PowerUpItem06")}) {
        add(base + "_In", menutest::kInOutLength);
        add(base + "_Out", menutest::kInOutLength);
        add(base, menutest::kLoopLength);
    }
    add("Cursor", menutest::kLoopLength);
    nlohmann::json extra = hudtest::timedSequence(labels);
    for (const auto& label : extra["labels"]) d["labels"].push_back(label);
    return d;
}

// Prepares a save slot, sheets and texts, but leaves building the menu to make. Tests change the
// slot first, because the menu lays out its rows, party and counters from the data it finds when
// it is made.
struct PauseRig {
    MenuEnvironment env;
    std::unique_ptr<sGameManager> manager = std::make_unique<sGameManager>();
    // Refers to entry 0 of the global table, not to a copy. Tests that play from slot 32 have to
    // change that entry themselves.
    GameData::cGameData& slot;
    // Keeps the menu alive for the raw pointer below.
    QorTaskNode::SPtr keep;
    cSubPauseMenu* menu = nullptr;

    PauseRig() : slot(GameData::gameDataTable().entries[0]) {
        // The sprite description has to be in place before a menu is made, since the menu takes
        // its spacing from the layout nodes.
        env.h.loadSequenceDescription("Sub.osb", pauseSprites());
        slotLinks.emplace();
        registerPlayerParamSheets();
        // The body of the KESSRIN tip has eight lines so that it is taller than the tip's window;
        // the scroll test depends on that.
        env.tables.push_back(hudtest::makeTextTable(
            "PauseMenu.ttb",
            {{"PAUSE", {{"ja", "PAUSE"}}},
             {"RETRY", {{"ja", "RETRY"}}},
             {"TIPS_TITLE_KESSRIN_00", {{"ja", "CHAIN"}}},
             {"TIPS_WEAPON_F", {{"ja", "USE"}}},
             {"TIPS_WEAPON_B", {{"ja", "WP"}}},
             {"TIPS_KESSRIN_00", {{"ja", "A\nB\nC\nD\nE\nF\nG\nH"}}}}));
        // An ordinary play in which no row refuses: the same values as the first case of the rows
        // test.
        slot.params().episode = 0;
        slot.params().difficulty = 1;
        slot.params().stage = 3;
        slot.params().player.lives = 3;
        // Flags from 64 on mark the party members, so by default the party has one. The party test
        // clears this flag to get an empty party.
        slot.setFlag(64);
    }
    // The current slot lives in a singleton that outlasts the rig, so a test that chose slot 32
    // would otherwise pass it on to the next one.
    ~PauseRig() { SystemData::cSystemData::instance()->params().currentSlot = 0; }
    void make(uint32_t player = 0) {
        menu = new cSubPauseMenu(int32_t(player));
        keep = menu;
        env.place(menu, 20);
    }
    void open() {
        menu->startActionOpen();
        env.stepWhile([this] { return menu->isBusy(); });
    }
    // Opens, starts the selection and drops the sounds so far, so the next takeSounds holds only
    // what the test's own input caused.
    void select() {
        open();
        menu->startActionSelect();
        env.idle();
        env.takeSounds();
    }
    // Reads the translation row of the local matrix, so the place is relative to the text's parent
    // and not to the screen.
    QorVec3 textPlace(uint32_t key) {
        const QorMatrix& m = menu->getTextSprite(key)->textParams().localMatrix;
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }
    // The cast is not checked: the key must belong to a text sprite that exists.
    float width(uint32_t key) { return dynamic_cast<cTextSprite*>(menu->getTextSprite(key))->textWidth(); }
    // The last member, so it is destroyed first, before the menu and the environment. Being
    // optional, it can be created in the constructor's body, after the sprites are loaded.
    std::optional<GameData::cCurrentSlotLinks> slotLinks;
};

TEST(PauseMenu, TheRowsFollowThePlayAndRefuseWhereTheyCannotApply) {
    struct Case {
        bool bossRush;
        uint32_t episode, stage, lives, difficulty;
        std::vector<uint32_t> actions;
        std::vector<bool> enabled;
    };
    // Episode 3 has action 4 where episode 0 has 3, and boss rush keeps only 5. Row 1, retry,
    // refuses without lives, except at difficulty 2, and at stage 12 of episode 0. In episode 3,
    // row 2 applies at stage 9 but refuses at stage 10.
    const std::vector<Case> cases = {
        {false, 0, 3, 3, 1, {1, 2, 3, 5}, {true, true, true, true}},
        {false, 0, 3, 0, 1, {1, 2, 3, 5}, {true, false, true, true}},
        {false, 0, 3, 0, 2, {1, 2, 3, 5}, {true, true, true, true}},
        {false, 0, 12, 3, 1, {1, 2, 3, 5}, {true, false, true, true}},
        {false, 3, 9, 3, 1, {1, 2, 4, 5}, {true, true, true, true}},
        {false, 3, 10, 3, 1, {1, 2, 4, 5}, {true, true, false, true}},
        {true, 0, 3, 3, 2, {5}, {true}},
    };
    for (const Case& c : cases) {
        PauseRig rig;
        GameData::cGameData& data = GameData::gameDataTable().entries[c.bossRush ? 32 : 0];
        // The row functions take no slot and no menu; they look at the current slot, so it has to
        // be chosen before they are called.
        SystemData::cSystemData::instance()->params().currentSlot = c.bossRush ? 32 : 0;
        data.params().episode = c.episode;
        data.params().stage = c.stage;
        data.params().difficulty = c.difficulty;
        data.params().player.lives = c.lives;
        // Checked first and fatally, because the loop below indexes by the expected number of
        // rows.
        ASSERT_EQ(SubPauseMenu::getPauseItemCount(), c.actions.size());
        for (uint32_t row = 0; row < c.actions.size(); ++row) {
            EXPECT_EQ(SubPauseMenu::getPauseItemAction(int32_t(row)), c.actions[row]) << row;
            EXPECT_EQ(SubPauseMenu::isPauseItemEnabled(int32_t(row)), c.enabled[row])
                << "episode " << c.episode << " stage " << c.stage << " row " << row;
        }
        // The rig prepares only entry 0 afresh, so the values written to entry 32 would stay in
        // the global table for later tests.
        if (c.bossRush) data.reset(0);
    }
}

TEST(PauseMenu, BossRushHasOneStillRowAtOneAndAHalfSpacingsAndAsksBeforeLeaving) {
    PauseRig rig;
    SystemData::cSystemData::instance()->params().currentSlot = 32;
    GameData::gameDataTable().entries[32].params().difficulty = 1;
    rig.make();
    EXPECT_FLOAT_EQ(rig.menu->rowSpacing, kRowSpacing);
    // Four rows would stand at 0, -20, -40 and -60. The single row sits in their middle, 1.5 * -20
    // = -30.
    EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kFirstRowText).y, 1.5f * kRowSpacing);
    EXPECT_EQ(rig.menu->getTextSprite(cSubPauseMenu::kFirstRowText + 1), nullptr);
    rig.select();
    // With one row the wrap leads back to the same row, which must not count as a move: the cursor
    // stays and no move sound plays.
    rig.env.hold(0, 0.0f, 1.0f, 1);
    rig.env.idle();
    EXPECT_EQ(rig.menu->cursor, 0);
    EXPECT_TRUE(rig.env.takeSounds().empty());
    rig.env.press(menutest::kDecide);
    EXPECT_STREQ(rig.menu->questionKey, "POPUP_EXIT_GAME");
    GameData::gameDataTable().entries[32].reset(0);
}

TEST(PauseMenu, RefusedRowsBuzzQuestionsStartOnNoAndLeavingGivesZero) {
    PauseRig rig;
    rig.slot.params().player.lives = 0;
    rig.make();
    rig.select();
    // The only difference from the boss rush case is the number of rows: with four, the wrap is a
    // real move and makes exactly one sound.
    rig.env.hold(0, 0.0f, 1.0f, 1);  // up from the first row wraps to the last
    EXPECT_EQ(rig.menu->cursor, 3);
    EXPECT_EQ(rig.env.takeSounds(), (std::vector<std::pair<uint32_t, uint32_t>>{kMoveSound}));
    rig.env.idle();
    rig.env.hold(0, 0.0f, -1.0f, 1);
    rig.env.idle();
    // Second push down: the first went from 3 to 0, this one goes from 0 to 1, the retry row that
    // has no lives to spend.
    rig.env.hold(0, 0.0f, -1.0f, 1);
    rig.env.idle();
    EXPECT_EQ(rig.menu->cursor, 1) << "the refused row takes the cursor";
    rig.env.takeSounds();
    rig.env.press(menutest::kDecide);
    EXPECT_EQ(rig.env.takeSounds(), (std::vector<std::pair<uint32_t, uint32_t>>{kRefuseSound}));
    // A refusal does not end the selection, so the menu is still busy and takes the next press.
    EXPECT_TRUE(rig.menu->isBusy());

    // The lives change while the menu is open and the same row now asks its question, so whether a
    // row applies is decided at the press and not when the menu is made.
    rig.slot.params().player.lives = 2;
    rig.env.press(menutest::kDecide);
    EXPECT_STREQ(rig.menu->questionKey, "POPUP_RETRY_TEXT");
    rig.env.idle(20);
    rig.env.press(menutest::kDecide);  // "No", where the question starts
    rig.env.idle(20);
    EXPECT_TRUE(rig.menu->isBusy());
    // Answering "No" returns to the rows: the menu is still busy and no choice has been stored.
    EXPECT_EQ(rig.menu->choice, 0u);

    for (uint32_t button : {uint32_t(menutest::kCancel), kPauseButton}) {
        // Cancel and the pause button each end the selection, so each pass has to start it again.
        rig.menu->startActionSelect();
        rig.env.idle();
        rig.env.press(button);
        rig.env.stepWhile([&] { return rig.menu->isBusy(); }, 60);
        EXPECT_FALSE(rig.menu->isBusy()) << button;
        EXPECT_EQ(rig.menu->choice, 0u) << button;
        // The push animation must hand back to the looping label, or the cursor would stand still
        // when the menu is used again.
        EXPECT_EQ(rig.menu->getObjSeqLabel(cSubPauseMenu::kCursorLeftPart), hashName("Cursor")) << "after the push";
    }
}

TEST(PauseMenu, CasualRetryAsksItsOwnQuestionAndYesDecides) {
    PauseRig rig;
    rig.slot.params().difficulty = 2;
    rig.make();
    // Lives to the end of the test, whose last check reads the choice through SubScreen::word
    // instead of the menu's own field.
    cMenuSubScreens menus;
    rig.select();
    rig.env.hold(0, 0.0f, -1.0f, 1);
    rig.env.idle();
    rig.env.press(menutest::kDecide);
    EXPECT_STREQ(rig.menu->questionKey, "POPUP_RETRY_TEXT_CASUAL");
    rig.env.idle(20);
    // The question starts on "No", so one push left is needed to reach "Yes" before deciding.
    rig.env.hold(0, -1.0f, 0.0f, 1);
    rig.env.idle();
    rig.env.press(menutest::kDecide);
    rig.env.stepWhile([&] { return rig.menu->isBusy(); }, 120);
    EXPECT_EQ(SubScreen::word(rig.menu, SubScreen::kPauseChoice), int32_t(SubPauseMenu::kRetry));
}

TEST(PauseMenu, ThePartyPanelLaysOutOneToEightAndNoneForAnEmptyParty) {
    // In switch order 0, 7, 4, 1, 5, 2, 3, 6; rows of the 5-member layout: 2 then 3.
    for (uint32_t size = 0; size <= 8; ++size) {
        PauseRig rig;
        // The rig has already set this flag. Without clearing it, size 0 would be a party of one.
        rig.slot.clearFlag(64);
        static constexpr uint32_t kOrder[8] = {0, 7, 4, 1, 5, 2, 3, 6};
        // Setting the flags in display order makes the first size entries of kOrder the party:
        // size 3 sets flags 64, 71 and 68.
        for (uint32_t k = 0; k < size; ++k) rig.slot.setFlag(64 + kOrder[k]);
        rig.make();
        EXPECT_EQ(rig.menu->statusCount, size);
        for (uint32_t k = 0; k < 8; ++k) {
            EXPECT_EQ(rig.menu->faceIcons[k].get() != nullptr, k < size) << size << " " << k;
            EXPECT_EQ(rig.menu->getTextSprite(cSubPauseMenu::kFirstNameText + k) != nullptr, k < size);
        }
        if (size == 5) {
            // Five members stand as 2 and 3, so index 2 is the first of the second row and is back
            // at x 0. It shows character 4, the third entry of kOrder, not the third flag.
            HudFaceIcon::cHudFaceIcon* third = rig.menu->faceIcons[2].get();
            EXPECT_FLOAT_EQ(third->localMatrix.m[3][0], 0.0f) << "the third starts the second row";
            EXPECT_FLOAT_EQ(rig.menu->faceIcons[1].get()->localMatrix.m[3][0], kFaceStep);
            EXPECT_EQ(third->characterId, 4);
            // The places hold once the faces and gauges have run and faded in.
            rig.open();
            EXPECT_FLOAT_EQ(rig.menu->faceIcons[1].get()->localMatrix.m[3][0], kFaceStep);
            // The layout's gauge nodes are 100 apart, yet the second gauge stands at 24: gauges
            // take the faces' step, not their own.
            EXPECT_FLOAT_EQ(rig.menu->lifeGauges[1].get()->localMatrix.m[3][0], kFaceStep);
        }
    }
}

TEST(PauseMenu, PowerUpItemsSplitSevenAndOneOrSitCentredInOneRow) {
    struct Case {
        uint32_t flags;
        float y;
    };
    // Eight items need a second row. Three fit in one, which is then moved half the row distance,
    // -16 * 0.5 = -8, to sit centred.
    for (const Case& c : {Case{8, 0.0f}, Case{3, kPowerUpGap * 0.5f}}) {
        PauseRig rig;
        // Flags 80-91 give items 0-11.
        for (uint32_t i = 0; i < c.flags; ++i) rig.slot.setFlag(80 + i);
        rig.make();
        for (uint32_t i = 0; i < c.flags; ++i) {
            const QorMatrix* m = rig.menu->getObjSeqParams(cSubPauseMenu::kFirstPowerUpPart + i);
            ASSERT_NE(m, nullptr) << i;
            // A row holds seven, so item 6 is at 6 * 14 = 84 and item 7 starts again at 0.
            EXPECT_FLOAT_EQ(m->m[3][0], float(i < 7 ? i : i - 7) * kPowerUpStep) << i;
            EXPECT_FLOAT_EQ(m->m[3][1], c.y) << i;
        }
    }
}

TEST(PauseMenu, CountersShowUnlimitedMarksByDifficultyAndTheOneUpGauge) {
    struct Case {
        uint32_t difficulty;
        bool livesMugen, timeMugen;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
        PauseRig rig;
        rig.slot.params().difficulty = c.difficulty;
        // 7530 frames at 60 a second are 125.5 seconds; the counter drops the half and shows 125.
        rig.manager->localParams->stageTimer = 125 * 60 + 30;
        rig.make();
        // The number and the unlimited mark replace each other: where the mark exists the text
        // does not. Lives become unlimited at difficulty 2, time already at 1.
        EXPECT_EQ(rig.menu->getObjSeq(cSubPauseMenu::kLivesMugenPart) != nullptr, c.livesMugen) << c.difficulty;
        EXPECT_EQ(rig.menu->getTextSprite(cSubPauseMenu::kLivesText) != nullptr, !c.livesMugen);
        EXPECT_EQ(rig.menu->getObjSeq(cSubPauseMenu::kTimeMugenPart) != nullptr, c.timeMugen);
        if (!c.timeMugen) {
            auto* time = dynamic_cast<cTextSprite*>(rig.menu->getTextSprite(cSubPauseMenu::kTimeText));
            EXPECT_STREQ(time->text.getCStr(), "125");
        }
    }
    PauseRig rig;
    rig.manager->localParams->flags |= 0x1;
    rig.slot.params().score = 12345;
    rig.make();
    const uint32_t n = getOneUpScore(1);
    // A step of 0 means there is no score to fill towards. The gauge is hidden, and the remainder
    // below is never taken by 0.
    if (n == 0) {
        EXPECT_FALSE(rig.menu->isObjSeqVisible(cSubPauseMenu::kOneUpPart));
    } else {
        // The gauge has 32 units and rounds up, so any progress shows. If n were 10000, 12345
        // would leave 2345, and 2345 * 32 / 10000 = 7.5 becomes 8.
        EXPECT_FLOAT_EQ(rig.menu->oneUpScale, std::min(32.0f, std::ceil(float(12345 % n) * 32.0f / float(n))));
    }
    auto* points = dynamic_cast<cTextSprite*>(rig.menu->getTextSprite(cSubPauseMenu::kWpText));
    EXPECT_EQ(std::string(points->text.getCStr()).front(), '/');
    EXPECT_NE(rig.menu->getObjSeq(cSubPauseMenu::kWpMugenPart), nullptr);
}

// What the picture shows: rows placed below the first row's node stay apart once the node's own
// transform is applied, and the tip's window is a scissor of the enlarged picture.
TEST(PauseMenu, TheRowsStandApartOnScreenAndTheTipWindowIsCutInPicturePixels) {
    PauseRig rig;
    const cFakePictureScaleLinks picture(3.0f);
    rig.make();
    rig.env.idle();
    // Uses the world matrix, so the transforms of the parents count too; textPlace would see only
    // the local offset.
    auto worldY = [&](uint32_t key) { return rig.menu->getTextSprite(key)->textParams().getWorldMatrix().m[3][1]; };
    const float first = worldY(cSubPauseMenu::kFirstRowText);
    for (uint32_t row = 1; row < 4; ++row) {
        // Measured from the first row, so the menu's own position drops out: row 3 must be 3 * -20
        // = -60 away.
        EXPECT_FLOAT_EQ(worldY(cSubPauseMenu::kFirstRowText + row) - first, float(row) * kRowSpacing) << row;
    }
    // Without a drawn tip there is no body text, and only the rows are checked.
    if (cTextPart* body = rig.menu->getTextSprite(cSubPauseMenu::kTipBodyText)) {
        const float* clip = dynamic_cast<cTextSprite*>(body)->textSprite->sprite->clipRect;
        // Already multiplied by the picture scale of 3: in unscaled pixels these are 40, -88, 160
        // and 46, the last being the window height the scroll test uses.
        const float expected[4] = {120.0f, -264.0f, 480.0f, 138.0f};
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(clip[i], expected[i]) << i;
    }
}

TEST(PauseMenu, TheCostLineIsLaidOutForJapaneseAndForOtherLanguages) {
    for (uint32_t language : {0u, 1u}) {
        PauseRig rig;
        rig.make();
        if (rig.menu->getTextSprite(cSubPauseMenu::kTipTitleText) == nullptr) GTEST_SKIP() << "no tip drawn";
        // The language changes after the menu is made, so refreshTipTexts has to choose the texts
        // and their places anew.
        SystemData::cSystemData::instance()->params().option.language = language;
        // Replaces whichever tip was drawn by one that has a cost.
        rig.menu->tipIndex = 0;
        rig.menu->refreshTipTexts();
        ASSERT_GE(rig.menu->tipCost, 0);
        // The widths are measured after the refresh, so the expected places follow from the texts
        // really shown.
        const float title = rig.width(cSubPauseMenu::kTipTitleText);
        const float front = rig.width(cSubPauseMenu::kCostFrontText);
        const float cost = rig.width(cSubPauseMenu::kCostNumberText);
        ASSERT_GT(title, 0.0f);
        // Japanese runs title, front, gap of 8, number, back; other languages run title, gap,
        // number, front, back. With widths 50, 20 and 10 for title, front and number, Japanese
        // puts them at 50, 78 and 88, the others put number, front and back at 58, 68 and 88.
        if (language == 0) {
            EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kCostFrontText).x, title);
            EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kCostNumberText).x, title + front + 8.0f);
            EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kCostBackText).x, title + front + 8.0f + cost);
        } else {
            EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kCostNumberText).x, title + 8.0f);
            EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kCostFrontText).x, title + 8.0f + cost);
            EXPECT_FLOAT_EQ(rig.textPlace(cSubPauseMenu::kCostBackText).x, title + 8.0f + cost + front);
        }
        EXPECT_TRUE(rig.menu->isObjSeqVisible(cSubPauseMenu::kHintWpPart));
        // A tip without a cost hides the mark and the cost texts.
        rig.menu->tipIndex = 6;
        rig.menu->refreshTipTexts();
        EXPECT_FALSE(rig.menu->isObjSeqVisible(cSubPauseMenu::kHintWpPart));
        EXPECT_EQ(rig.menu->getTextSprite(cSubPauseMenu::kCostNumberText)->textParams().visible, 0);
        // The language belongs to the singleton and would carry over into later tests.
        SystemData::cSystemData::instance()->params().option.language = 0;
    }
}

TEST(PauseMenu, TheTipScrollsAPixelEverySixFramesBetweenOneSecondHolds) {
    PauseRig rig;
    rig.make();
    if (rig.menu->getTextSprite(cSubPauseMenu::kTipBodyText) == nullptr) GTEST_SKIP() << "no tip drawn";
    rig.menu->tipIndex = 0;
    rig.menu->refreshTipTexts();
    rig.open();
    auto* body = dynamic_cast<cTextSprite*>(rig.menu->getTextSprite(cSubPauseMenu::kTipBodyText));
    // The body has to be more than 2 pixels taller than the 46-pixel window to leave room for the
    // two scroll steps below.
    ASSERT_GT(body->textHeight(), 46.0f + 2.0f);
    // The hold lasts a second: nothing moves by frame 59, the first pixel has come by frame 61,
    // and the next follows 6 frames later.
    rig.env.idle(59);
    EXPECT_FLOAT_EQ(rig.menu->tipScroll, 0.0f);
    rig.env.idle(2);
    EXPECT_FLOAT_EQ(rig.menu->tipScroll, 1.0f);
    rig.env.idle(6);
    EXPECT_FLOAT_EQ(rig.menu->tipScroll, 2.0f);
    rig.menu->startActionClose();
    rig.env.stepWhile([&] { return rig.menu->isBusy(); });
    const float stopped = rig.menu->tipScroll;
    // Twelve frames would be two more pixels if the scroll were still running.
    rig.env.idle(12);
    EXPECT_FLOAT_EQ(rig.menu->tipScroll, stopped) << "closing stops the scroll";
}

} // namespace

namespace {

TEST(PauseMenu, TipCostsComeFromTheRightWeaponAndPackedIndex) {
    MenuEnvironment env;
    registerPlayerParamSheets();
    const float interval = getWpConsumeInterval(3);
    // The interval is in frames per point, so 60 / interval is the number of points a second, cut
    // to a whole number: 25 frames give 2.4 and show 2.
    EXPECT_EQ(SubPauseMenu::getTipCost(24, 3), interval > 0.0f ? int32_t(60.0f / interval) : 0) << "per second";
    EXPECT_EQ(SubPauseMenu::getTipCost(25, 3), int32_t(getSubWeaponCost(3, 1, 1)));
    EXPECT_EQ(SubPauseMenu::getTipCost(26, 3), int32_t(getSubWeaponCost(3, 1, 2)));
    EXPECT_EQ(SubPauseMenu::getTipCost(1, 0), int32_t(getSubWeaponCost(0, 2, 0)));
    // Rows without a cost give -1, which is not the same as a cost of 0: the menu hides the cost
    // line for such a tip.
    for (uint32_t row : {6u, 27u, 51u, 52u}) EXPECT_EQ(SubPauseMenu::getTipCost(row, 0), -1) << row;
    // A sheet that gives the bat no time per point: 60 / 0 has no count to show.
    cParamEntry noTime;
    cParamEntry::initFloat(noTime, "ドレヴァン[蝙蝠中に1WP消費にかかる時間]", 0.0f);
    registerParamSheet({noTime}, "PL:MP消費量");
    // The zero interval has to be caught before dividing, as turning an infinite float into an
    // integer is undefined in C++.
    EXPECT_EQ(SubPauseMenu::getTipCost(24, 3), 0);
    // The replaced sheet is shared by the whole program, so the usual ones are registered again
    // for the tests that follow.
    registerPlayerParamSheets();
}

} // namespace
