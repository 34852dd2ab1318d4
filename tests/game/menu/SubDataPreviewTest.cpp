// The save preview over an owner layout of its own: the values of a slot, their limits, the
// packed item rows, the empty slot and the cleared mark.
#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/SubDataPreview.h"
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using menutest::MenuEnvironment;
using SubFileSelect::cSubDataPreview;

// Distance in x between PowerUpItem01 and PowerUpItem02 in the layout below. The packing test
// expects the second icon shown to stand exactly this far from the origin, so the layout and the
// expectation must share the constant.
constexpr float kItemStep = 12.0f;

// Builds the sequence description the owner plays. The preview is constructed over that owner, so
// these node names and positions stand in for a real screen's layout.
nlohmann::json ownerLayout() {
    std::vector<hudtest::SeqNode> nodes;
    const char* names[] = {"Episode", "Style", "PlayTime", "PlayTime_Number", "RecodeDate", "RecodeDate_Number01",
                           "RecodeDate_Number02", "P", "P_Number", "PowerUpItem", "KeyItem", "KessrinType", "Stage",
                           "Face01", "Crear"};
    // y is lowered before each push, so the nodes form a column at x 40 going down in steps of 8:
    // Episode at -8, Style at -16, and Face01, the fourteenth name, at -112.
    float y = 0.0f;
    for (const char* name : names) nodes.push_back({name, 40.0f, y -= 8.0f});
    nodes.push_back({"Data", 20.0f, 10.0f});
    nodes.push_back({"PowerUpItem01", 30.0f, -100.0f});
    nodes.push_back({"PowerUpItem02", 30.0f + kItemStep, -100.0f});
    nodes.push_back({"KeyItem01", 30.0f, -120.0f});
    // Face02 has to lie on Face01's row, 20 to its right. The 14 is Face01's place in names, so
    // adding or removing a name before it means changing this factor too.
    nodes.push_back({"Face02", 60.0f, -8.0f * 14});
    return hudtest::timedSequence({{"Layout_FileSelect", 30.0f, nodes}, {"Crear", 30.0f}});
}

// Gives each test an owner, a closed preview and a filled slot 3. A test changes slot3, calls
// setData(3) and reads the preview's sprites and parts; only tests about the opened state call
// open().
struct PreviewRig {
    MenuEnvironment env;
    QorTaskNode::SPtr ownerKeep;
    cWork* owner = nullptr;
    cSubDataPreview* preview = nullptr;
    // A reference into the global table, not a copy: setData(3) sees what a test writes here, and
    // the writes would outlive the rig if the destructor did not reset the slot.
    GameData::cGameData& slot3 = GameData::gameDataTable().entries[3];

    // With saveTexts, the save table's texts ({"KEY": {"ja": "..."}}) are loaded first.
    explicit PreviewRig(const nlohmann::json& saveTexts = nullptr) {
        // The default argument makes a null json, so without texts no save table is added at all.
        if (!saveTexts.is_null()) env.tables.push_back(hudtest::makeTextTable("Save.ttb", saveTexts));
        env.h.loadSequenceDescription("Layout.osb", ownerLayout());
        owner = new cWork(0, 0, 0, 0);
        ownerKeep = owner;
        env.place(owner);
        owner->createObjSeq("Layout.osb", 1, 0);
        owner->playObjSeq(hashName("Layout_FileSelect"), 0);
        // The owner's part 21 is the cleared mark. It starts hidden, so a test that finds it
        // visible knows that the preview turned it on.
        owner->createObjSeq("Layout.osb", 1, 21);
        owner->setObjSeqVisible(false, 21);
        preview = new cSubDataPreview(*owner);
        owner->addChildWork(preview, nullptr);
        env.idle();
        // The reset drops whatever an earlier test left. A slot that is only reset counts as
        // empty, which the empty-slot test uses for slot 4, so slot 3 needs the episode and the
        // values below to count as filled.
        slot3.reset(0);
        slot3.params().episode = 1;
        slot3.params().difficulty = 1;
        slot3.params().player.lives = 3;
        // The date parts are stored without leading zeros so that the padding is tested as well:
        // "7" and "4" must come out as "07/04", and hour "9" with minute "5" as "0009:05".
        slot3.params().saveTime.year = QorKEMString("2026");
        slot3.params().saveTime.month = QorKEMString("7");
        slot3.params().saveTime.day = QorKEMString("4");
        slot3.params().saveTime.hour = QorKEMString("9");
        slot3.params().saveTime.minute = QorKEMString("5");
        slot3.params().saveTime.second = QorKEMString("30");
    }
    ~PreviewRig() { slot3.reset(0); }
    // The cast gives null when the key does not name a text sprite. text() and shown() use the
    // result directly, so their keys must be text keys of the preview.
    cTextSprite* sprite(uint32_t key) { return dynamic_cast<cTextSprite*>(preview->getTextSprite(key)); }
    std::string text(uint32_t key) { return sprite(key)->text.getCStr(); }
    // Reads the sprite's own visible word. For a text that disappears along with its panel, the
    // empty-slot test asks isVisible() instead.
    bool shown(uint32_t key) { return sprite(key)->visible != 0; }
    void open() {
        preview->startActionOpen();
        env.stepWhile([this] { return preview->isBusy(); });
    }
};

TEST(SubDataPreview, TheSlotsValuesAndTheirLimits) {
    struct Case {
        const char* name;
        // Counted in sixtieths of a second: 60 * 3725 is 3725 seconds, shown as 0001:02:05.
        uint32_t playTime;
        uint32_t lives;
        uint32_t style;
        uint32_t currentSlot;
        uint32_t episode;
        uint32_t systemFlags;
        const char* time;
        const char* livesText;  // null: the endless mark instead
        const char* typeText;   // null: hidden
    };
    // The limits sit on both sides of their edges. 2160000000 / 60 is 36000000 seconds, exactly
    // 10000 hours, one second more than the display can hold, so it stops at 9999:59:59. 99 lives
    // still show a number while 100 show the endless mark. Style 2 shows the mark too, except with
    // current slot 32. Flag 0x800 uncovers the type line, but episode 4 uses that line for the
    // boss difficulty with or without the flag.
    const Case cases[] = {
        {"plain", 60u * 3725u, 7, 1, 0, 0, 0, "0001:02:05", "07", nullptr},
        {"the longest time", 2160000000u, 3, 1, 0, 1, 0, "9999:59:59", "03", nullptr},
        {"beyond it", 4000000000u, 3, 1, 0, 1, 0, "9999:59:59", "03", nullptr},
        {"a hundred lives", 0, 100, 1, 0, 2, 0, "0000:00:00", nullptr, nullptr},
        {"ninety-nine lives", 0, 99, 0, 0, 2, 0, "0000:00:00", "99", nullptr},
        {"casual style", 0, 2, 2, 0, 0, 0, "0000:00:00", nullptr, nullptr},
        {"casual style in the boss rush", 0, 2, 2, 32, 0, 0, "0000:00:00", "02", nullptr},
        {"the type unlocked", 0, 1, 1, 0, 3, 0x800, "0000:00:00", "01", "KESSRIN TYPE:STATIC"},
        {"single mode", 0, 1, 1, 0, 4, 0x800, "0000:00:00", "01", "BOSS DIFFICULTY:HARD"},
        {"single mode, type locked", 0, 1, 1, 0, 4, 0, "0000:00:00", "01", "BOSS DIFFICULTY:HARD"},
    };
    for (const Case& c : cases) {
        PreviewRig rig;
        auto& p = rig.slot3.params();
        p.playTime = c.playTime;
        p.player.lives = c.lives;
        p.difficulty = c.style;
        p.episode = c.episode;
        // Both words are 1 in every case, so whether the type line shows, and which text it holds,
        // depends only on the episode and the system flags.
        p.optionWord = 1;
        p.bossDifficulty = 1;
        // The system data is shared by the cases, so each one writes both words rather than
        // inheriting those of the case before.
        SystemData::cSystemData::instance()->params().currentSlot = c.currentSlot;
        SystemData::cSystemData::instance()->params().flags = c.systemFlags;
        rig.preview->setData(3);
        EXPECT_EQ(rig.text(cSubDataPreview::kTimeNumberText), c.time) << c.name;
        EXPECT_EQ(rig.text(cSubDataPreview::kDateNumberText), "2026/07/04") << c.name;
        EXPECT_EQ(rig.text(cSubDataPreview::kClockNumberText), "0009:05:30") << c.name;
        // The endless mark and the number exclude each other: exactly one of them is visible.
        EXPECT_EQ(rig.preview->isObjSeqVisible(cSubDataPreview::kMugenPart), c.livesText == nullptr) << c.name;
        EXPECT_EQ(rig.shown(cSubDataPreview::kLivesNumberText), c.livesText != nullptr) << c.name;
        if (c.livesText != nullptr) { EXPECT_EQ(rig.text(cSubDataPreview::kLivesNumberText), c.livesText) << c.name; }
        EXPECT_EQ(rig.shown(cSubDataPreview::kTypeText), c.typeText != nullptr) << c.name;
        if (c.typeText != nullptr) { EXPECT_EQ(rig.text(cSubDataPreview::kTypeText), c.typeText) << c.name; }
    }
}

TEST(SubDataPreview, ItemsTakenOutOfOrderArePackedToTheLeft) {
    PreviewRig rig;
    // Together the three flags light power-up icons 3 and 13 and key item icon 1. The flags differ
    // by 12, 4 and 16, never by the ten between the two icons, so an icon's index is not its flag
    // minus one common base.
    for (uint32_t flag : {83u, 95u, 99u}) rig.slot3.setFlag(flag);
    rig.preview->setData(3);
    const uint32_t first = cSubDataPreview::kFirstPowerUpPart;
    for (uint32_t i = 0; i < 14; ++i) {
        EXPECT_EQ(rig.preview->isObjSeqVisible(first + i), i == 3 || i == 13) << i;
    }
    const QorVec3 origin = rig.preview->powerUpOrigin;
    EXPECT_EQ(rig.preview->getObjSeqParams(first + 3)->m[3][0], origin.x);
    // Icon 13 takes the second place, one step from the origin, and not a place worked out from
    // its index. Icons that are not held leave no gap.
    EXPECT_EQ(rig.preview->getObjSeqParams(first + 13)->m[3][0], origin.x + kItemStep);
    EXPECT_TRUE(rig.preview->isObjSeqVisible(cSubDataPreview::kFirstKeyItemPart + 1));
    // The key items are packed from an origin of their own, so the two power-ups do not push this
    // icon along.
    EXPECT_EQ(rig.preview->getObjSeqParams(cSubDataPreview::kFirstKeyItemPart + 1)->m[3][0],
              rig.preview->keyItemOrigin.x);
}

TEST(SubDataPreview, AnEmptySlotShowsOnlyNoDataAndTheClearedMarkOnlyWhileOpen) {
    PreviewRig rig;
    // Flag 0 is what gives slot 3 its cleared mark; slot 4 is reset and so has neither data nor
    // mark.
    rig.slot3.setFlag(0);
    GameData::gameDataTable().entries[4].reset(0);
    rig.preview->setData(3);
    EXPECT_FALSE(rig.owner->isObjSeqVisible(21)) << "closed: no cleared mark";
    rig.open();
    EXPECT_TRUE(rig.preview->isOpen());
    // The slot is set again after opening because the mark is expected only from a setData call
    // made while the preview is open.
    rig.preview->setData(3);
    EXPECT_TRUE(rig.owner->isObjSeqVisible(21));
    EXPECT_EQ(rig.preview->panel.visible, 1);
    EXPECT_FALSE(rig.shown(cSubDataPreview::kNoDataText));

    rig.preview->setData(4);
    EXPECT_EQ(rig.preview->panel.visible, 0);
    EXPECT_EQ(rig.sprite(cSubDataPreview::kEpisodeText)->isVisible(), 0) << "hidden with the panel";
    EXPECT_TRUE(rig.shown(cSubDataPreview::kNoDataText));
    EXPECT_FALSE(rig.owner->isObjSeqVisible(21));

    // Going back from the empty slot must bring the panel back, and the new episode must replace
    // the old text.
    rig.slot3.params().episode = 2;
    rig.preview->setData(3);
    EXPECT_EQ(rig.preview->panel.visible, 1);
    EXPECT_EQ(rig.text(cSubDataPreview::kEpisodeText), "EPISODE:EX");
    rig.preview->startActionClose();
    rig.env.stepWhile([&] { return rig.preview->isBusy(); });
    EXPECT_FALSE(rig.preview->isOpen());
    EXPECT_FALSE(rig.owner->isObjSeqVisible(21));
}

// The panel's labels are keys of the save table, shown in the table's words; a key the table
// lacks shows nothing rather than the key.
TEST(SubDataPreview, TheLabelsAreTheSaveTablesTextsOfTheirKeys) {
    PreviewRig rig({{"TIME", {{"ja", "PLAY TIME"}}},
                    {"RECODE DATE", {{"ja", "RECORD DATE"}}},
                    {"POWER UP ITEM", {{"ja", "POWER-UPS"}}},
                    {"SINGLE MODE", {{"ja", "ONE CHARACTER"}}}});
    // No setData call comes before these checks: the labels already hold their texts when the rig
    // is ready.
    EXPECT_EQ(rig.text(cSubDataPreview::kTimeText), "PLAY TIME");
    EXPECT_EQ(rig.text(cSubDataPreview::kDateText), "RECORD DATE");
    EXPECT_EQ(rig.text(cSubDataPreview::kPowerUpText), "POWER-UPS");
    EXPECT_EQ(rig.text(cSubDataPreview::kKeyItemText), "") << "a key the table lacks";
    EXPECT_EQ(rig.text(cSubDataPreview::kLivesText), "P:") << "a literal";
    rig.slot3.params().episode = 4;
    rig.preview->setData(3);
    EXPECT_EQ(rig.text(cSubDataPreview::kEpisodeText), "ONE CHARACTER");
    rig.slot3.params().episode = 3;
    rig.preview->setData(3);
    // This text is not in the table above and still shows, so the episode names are literals,
    // while episode 4 goes through the key SINGLE MODE.
    EXPECT_EQ(rig.text(cSubDataPreview::kEpisodeText), "EPISODE:FINAL");
}

TEST(SubDataPreview, ThePartyFillsTheFacesInItsOrder) {
    PreviewRig rig;
    // A member's flag is 64 plus its id. The ids are set as 6, 1, 4 and expected as 4, 1, 6, which
    // is neither the order of setting nor numeric order. Faces without a member hold 255.
    for (uint32_t id : {6u, 1u, 4u}) rig.slot3.setFlag(64 + id);
    rig.preview->setData(3);
    const int32_t expected[7] = {4, 1, 6, 255, 255, 255, 255};
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(rig.preview->faceIcons[i]->characterId, expected[i]) << i;
}

} // namespace

namespace {

TEST(SubDataPreview, TheMapImageShowsTheSlotsStageAtOnceOnlyWhileOpen) {
    PreviewRig rig;
    HudMapImage::cBody* map = rig.preview->mapImage.get();
    ASSERT_NE(map, nullptr);
    rig.slot3.params().stage = 4;
    rig.preview->setData(3);
    // The label follows the slot even while the preview is closed; only the part's visibility
    // waits for the opening.
    EXPECT_EQ(map->loopLabel, hashName("Episode01_Map04"));
    EXPECT_FALSE(map->getObjSeq(HudMapImage::cBody::kPart)->visible) << "closed: nothing shown yet";
    rig.open();
    EXPECT_FALSE(map->isBusy()) << "the preview opens once its map image has";
    EXPECT_TRUE(map->getObjSeq(HudMapImage::cBody::kPart)->visible);
    rig.slot3.params().stage = 0;  // no stage yet reads as the first
    rig.preview->setData(3);
    // Read without stepping a frame, so an open preview must switch the map inside setData.
    EXPECT_EQ(map->loopLabel, hashName("Episode01_Map01"));
    rig.preview->startActionClose();
    rig.env.stepWhile([&] { return rig.preview->isBusy(); });
    EXPECT_FALSE(map->isBusy());
}

} // namespace
