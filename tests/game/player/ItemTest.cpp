// The pick-up items: what each kind gives and says, who collects it, when it is built at all,
// and how it appears and vanishes.
#include <gtest/gtest.h>

#include <string>

#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/ItemParamSheets.h"
#include "game/player/item/ItmStd.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

// 27 columns, floor top at y 16, one wall chip at column 10 just above the floor.
cTextMap itemMap() {
    // Chips are 16 units square, so the floor row fills y 0 to 16 and row 10, just above it, fills
    // y 16 to 32.
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.rows.assign(11, "#" + std::string(25, ' ') + "#");
    // Column 10 covers x 160 to 176, so an item placed at (168, 16) starts inside this chip.
    map.rows[10][10] = '#';
    map.rows.push_back(std::string(27, '#'));
    return map;
}

// The message kind the body shows last; -1 for none.
int lastMessage(cBody& body) {
    HudPopupMessage::cManager* manager = body.getPopupMessages();
    // A body without a manager and a manager without messages give the same -1.
    if (manager == nullptr || manager->messages.empty()) return -1;
    HudPopupMessage::cMessageBase* m = manager->messages.back().get();
    using namespace HudPopupMessage;
    if (dynamic_cast<cMessageMaxHPUp*>(m)) return 0;
    if (dynamic_cast<cMessageMaxWPUp*>(m)) return 1;
    if (dynamic_cast<cMessageAtkUp*>(m)) return 2;
    if (dynamic_cast<cMessageDefUp*>(m)) return 3;
    if (dynamic_cast<cMessageHpRecovery*>(m)) return 4;
    if (dynamic_cast<cMessageWpRecovery*>(m)) return 5;
    if (dynamic_cast<cMessageGoodFood*>(m)) return 6;
    if (dynamic_cast<cMessageGreatFood*>(m)) return 7;
    // A message outside the eight kinds above gives -2, so a wrong kind is not mistaken for no
    // message at all.
    return -2;
}

// Items are made with place() and run by stepping the harness. Results are read from the save
// slot, from the item itself and from the calls recorded in t.h.links.
class Items : public testing::Test {
public:
    Items() : manager(new sGameManager()) {
        registerItemParamSheets();
        // Weapon points start at 0 of 20, so a recovery shows as its full amount.
        t.slot.join({0, 4, 7}).setWeaponPoints(0, 20).setLives(3).setDifficulty(1);
        t.h.loadMap(itemMap());
    }
    cBody& player(uint32_t p, float x) {
        cBody& body = t.make(p, QorVec3(x, 16.0f, 0.0f));
        t.step(2);
        return body;
    }
    // The returned reference lets a test read endRequested and workFlags after the item has asked
    // to end. No frame is stepped here, so what a test reads straight after the call was decided
    // while the item was being created.
    ItmStd::cBody::SPtr place(uint32_t kind, const QorVec3& at, int32_t flagIndex = 0, int32_t floating = 1,
                              int32_t timed = 0) {
        ItmStd::cBody::SPtr item(ItmStd::createItem(&at, ItmStd::kTypeId, static_cast<uint8_t>(kind), flagIndex, floating,
                                                    timed, 0));
        t.h.addToLayer(item.get(), 18);
        return item;
    }
    bool heard(uint32_t cue) const {
        for (const auto& s : t.h.links.sounds) {
            if (s.cue == cue) return true;
        }
        return false;
    }

    // Declared before the harness, so it is constructed first and destroyed last; tests reach its
    // localParams while items are alive.
    std::unique_ptr<sGameManager> manager;
    PlayerBodyHarness t;
};

TEST_F(Items, EachKindGivesItsEffectSoundAndMessage) {
    struct Case {
        const char* what;
        uint32_t kind;
        uint32_t character;
        uint32_t difficulty;
        float life;         // before
        float lifeAfter;
        uint32_t weaponAfter;
        uint32_t livesAfter;
        uint32_t sound;
        int message;
    };
    // Expected values count from 0 of 20 weapon points and 3 lives. The large life stops at the
    // maximum of 10, and on difficulty 2 the lives read 100 although 3 were set.
    const Case cases[] = {
        {"small life", 0, 4, 1, 5.0f, 7.0f, 0, 3, 0x727d5cf5u, -1},
        {"large life up to the maximum", 1, 4, 1, 5.0f, 10.0f, 0, 3, 0xcd93a9feu, -1},
        {"small weapon points", 3, 4, 1, 5.0f, 5.0f, 1, 3, 0xd9a52b35u, -1},
        {"large weapon points, casual", 4, 4, 2, 5.0f, 5.0f, 10, 100, 0x34bb783eu, -1},
        {"an extra life", 25, 4, 1, 5.0f, 5.0f, 0, 4, 0xcbd1292eu, -1},
        {"the attack up", 6, 4, 1, 5.0f, 5.0f, 0, 3, 0x0b7d0f31u, 2},
        {"the favourite food", 50, 4, 1, 1.0f, 9.0f, 0, 3, 0x7d408bb6u, 7},
        {"other food", 47, 0, 1, 1.0f, 5.0f, 0, 3, 0xe522c38fu, 6},
    };
    // One body serves all the cases; only the character in its slot changes.
    cBody& body = player(0, 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Points and lives are put back for each case, otherwise the gains of earlier rows would
        // add up.
        t.slot.setPlayer(0, c.character).setDifficulty(c.difficulty).setWeaponPoints(0, 20).setLives(3);
        t.slot.setLife(c.character, c.life);
        // heard() searches everything recorded since this clear, so a sound from an earlier row
        // cannot satisfy a later one.
        t.h.links.sounds.clear();
        ItmStd::cBody::SPtr item = place(c.kind, QorVec3(100.0f, 20.0f, 0.0f));
        t.step(2);
        EXPECT_TRUE(item->hasEnded() || item->endRequested != 0);
        EXPECT_FLOAT_EQ(t.slot.slot().getCharacterLife(c.character), c.lifeAfter);
        EXPECT_EQ(t.slot.slot().params().player.weaponPoints, c.weaponAfter);
        EXPECT_EQ(t.slot.slot().getLives(), c.livesAfter);
        EXPECT_TRUE(heard(c.sound));
        // A message of -1 in the table means the message is not checked. Messages of earlier rows
        // may still be in the body's list, so lastMessage() is asked only where a row names one.
        if (c.message >= 0) { EXPECT_EQ(lastMessage(body), c.message); }
    }
    EXPECT_TRUE(t.slot.slot().isFlagSet(94)) << "the attack-up flag";
}

TEST_F(Items, AnotherCharactersWeaponStaysAndTheOwnIsTaken) {
    player(0, 100.0f);
    // The spear is still lying here when the chain is placed on the same spot, so the two differ
    // only in whose weapon they are.
    ItmStd::cBody::SPtr spear = place(26, QorVec3(100.0f, 20.0f, 0.0f));  // Palvena's
    t.step(3);
    EXPECT_FALSE(spear->endRequested != 0);
    ItmStd::cBody::SPtr chain = place(13, QorVec3(100.0f, 20.0f, 0.0f));  // Kessrin's first
    t.step(3);
    EXPECT_TRUE(chain->endRequested != 0);
    EXPECT_EQ(t.slot.slot().params().player.level[0], 1u);
}

TEST_F(Items, WhatBecomesOfAnItemBeforeItIsBuilt) {
    struct Case {
        const char* what;
        uint32_t kind;
        uint32_t difficulty;
        uint32_t becomes;
    };
    for (const Case& c : {Case{"an extra life is a score item on the hardest difficulty", 25, 0, 11},
                          Case{"and a large life on the casual one", 25, 2, 1},
                          Case{"and stays an extra life otherwise", 25, 1, 25}}) {
        SCOPED_TRACE(c.what);
        t.slot.setDifficulty(c.difficulty);
        ItmStd::cBody::SPtr item = place(c.kind, QorVec3(300.0f, 100.0f, 0.0f));
        // Read without a step in between: the kind has already been replaced when place() returns.
        EXPECT_EQ(item->getKind(), c.becomes);
        item->requestEnd();
    }
    ItmStd::cBody::SPtr first = place(25, QorVec3(300.0f, 100.0f, 0.0f));
    // The key of this position is recorded as used up, so a second extra life at the same
    // coordinates turns into kind 1 even on difficulty 1.
    manager->localParams->playSet.insert(first->positionKey);
    EXPECT_EQ(place(25, QorVec3(300.0f, 100.0f, 0.0f))->getKind(), 1u) << "its place's extra life was taken";

    // Kind 2 placed with flag index 1 is tied to flag 81; with the flag set, the item asks to end
    // as soon as it is created.
    t.slot.slot().setFlag(81);
    ItmStd::cBody::SPtr taken = place(2, QorVec3(300.0f, 100.0f, 0.0f), 1);
    EXPECT_TRUE(taken->endRequested != 0) << "a maximum-up already taken";
    EXPECT_NE(taken->workFlags & 1u, 0u) << "its placement counts as killed";
    EXPECT_TRUE(place(40, QorVec3(300.0f, 100.0f, 0.0f))->endRequested != 0) << "the second player's weapon alone";
    EXPECT_TRUE(place(56, QorVec3(300.0f, 100.0f, 0.0f))->endRequested != 0) << "no kind past the table";

    // Kind 55 never stays as an item itself: it asks to end and leaves three items of kind 3 in
    // the links' record.
    ItmStd::cBody::SPtr drops = place(55, QorVec3(300.0f, 100.0f, 0.0f));
    EXPECT_TRUE(drops->endRequested != 0);
    ASSERT_EQ(t.h.links.items.size(), 3u);
    for (const auto& item : t.h.links.items) EXPECT_EQ(item.kind, 3u);
}

TEST_F(Items, OfTwoPlayersTouchingTheOneWithLessLifeCollects) {
    t.h.links.hasGameManager = true;
    t.h.links.players = 2;
    t.slot.setPlayer(1, 7);
    player(1, 104.0f);
    player(0, 100.0f);
    // Against player 1's life of 10, the first value is less and the second equal. Expected
    // results are 4 + 2 = 6, and 10 + 2 = 12 held at 10.
    for (float life1 : {4.0f, 10.0f}) {
        SCOPED_TRACE(life1);
        t.slot.setLife(0, 10.0f).setLife(7, life1).setWeaponPoints(0, 20);
        // x 102 lies midway between the bodies at 100 and 104, so both touch the item in the same
        // frame.
        ItmStd::cBody::SPtr item = place(0, QorVec3(102.0f, 20.0f, 0.0f));
        t.step(2);
        EXPECT_FLOAT_EQ(t.slot.slot().getCharacterLife(7), life1 + 2.0f > 10.0f ? 10.0f : life1 + 2.0f)
            << "player 2 has less life, or the same";
    }
}

TEST_F(Items, AnItemInAWallStaysHiddenAndATimedOneVanishes) {
    ItmStd::cBody::SPtr hidden = place(0, QorVec3(168.0f, 16.0f, 0.0f));
    t.step(5);
    EXPECT_EQ(hidden->visible, 0u);
    // Hiding is not final: once moved out of the chip into open space, the same item shows again.
    hidden->setPosition(QorVec3(200.0f, 40.0f, 0.0f));
    t.step(2);
    EXPECT_EQ(hidden->visible, 1u);

    // The last argument turns the timer on. No player body exists in this test, so the item can
    // only go by its own time.
    ItmStd::cBody::SPtr timed = place(3, QorVec3(300.0f, 40.0f, 0.0f), 0, 0, 1);
    // The checks fall at 179, 182 and 303 steps, just around the limits of 180 and 300.
    t.step(179);
    EXPECT_TRUE(timed->colorCycle.entries().empty());
    t.step(3);
    EXPECT_TRUE(!timed->colorCycle.entries().empty()) << "flickers after 180 frames";
    t.step(121);
    EXPECT_TRUE(timed->endRequested != 0 || timed->hasEnded()) << "gone at 300";
}

TEST_F(Items, AKilledPlacementIsNotSpawnedAgain) {
    ItmStd::cBody::SPtr item = place(0, QorVec3(300.0f, 100.0f, 0.0f));
    item->placement = new cSetLayerCtrlData();
    item->placement->defeated = 1;
    // A refused spawn does two things: it returns false and also requests the item's end.
    EXPECT_FALSE(item->onSpawnFromSet(false, 0));
    EXPECT_TRUE(item->endRequested != 0);
}

// Bits are a base plus an offset, and -1 stands for no bit. Flags start at 80: 80 + 3 = 83 is
// kept, while 80 + 48 = 128 and 80 - 100 + 2 = -18 are refused.
TEST_F(Items, FlagAndRunBitsOutsideTheirWordsRecordNothing) {
    using ItmStd::ItemEffect;
    EXPECT_EQ(ItmStd::getItemFlagBit(ItemEffect{ItmStd::kEffectFlag, 3, 0}), 83);
    EXPECT_EQ(ItmStd::getItemFlagBit(ItemEffect{ItmStd::kEffectFlag, 48, 0}), -1);
    EXPECT_EQ(ItmStd::getItemFlagBit(ItemEffect{ItmStd::kEffectFlag, -100, 2}), -1);
    EXPECT_EQ(ItmStd::getItemFlagBit(ItemEffect{ItmStd::kEffectKey, 0, 2}), 100);
    EXPECT_EQ(ItmStd::getRunItemBit(1, 6), 32) << "past the old 32-bit word";
    // For kind 1 the bit is 26 plus the index: 37 gives 63, the last bit of a 64-bit word, and 38
    // would give 64.
    EXPECT_EQ(ItmStd::getRunItemBit(1, 37), 63);
    EXPECT_EQ(ItmStd::getRunItemBit(1, 38), -1);
    // A negative index is refused by itself; 26 - 1 = 25 would otherwise be the bit of kind 42 two
    // lines below.
    EXPECT_EQ(ItmStd::getRunItemBit(1, -1), -1);
    EXPECT_EQ(ItmStd::getRunItemBit(42, 0), 25);
    // An index with no bit reads as not taken, so such an item can still appear.
    EXPECT_FALSE(ItmStd::isItemAlreadyTaken(2, 1000));
}

// In the boss rush a sub-weapon taken earlier in the run stays gone while the menu's item mode is
// "limited", and comes again while it is "unlimited"; the player type beside it decides nothing.
TEST_F(Items, InTheBossRushTheItemModeDecidesWhetherATakenSubWeaponComesAgain) {
    constexpr uint32_t kRushSlot = 32;
    constexpr uint32_t kLimited = 0, kUnlimited = 1;
    constexpr uint32_t kSwordUsersFirst = 13;
    struct Case {
        const char* name;
        uint32_t itemMode;
        uint32_t playerType;
        bool takenBefore;
        bool comesAgain;
    };
    // In the first two rows the player type holds the opposite value of the item mode, so reading
    // the wrong option would turn both results around.
    const Case cases[] = {
        {"limited, taken: gone", kLimited, kUnlimited, true, false},
        {"unlimited, taken: there", kUnlimited, kLimited, true, true},
        {"limited, not yet taken: there", kLimited, kLimited, false, true},
    };
    SystemData::cSystemData::LocalParams& system = SystemData::cSystemData::instance()->params();
    system.currentSlot = kRushSlot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The item mode is the option whose name ends in 2; the player type is the one without a
        // number.
        system.bossRushOption2 = c.itemMode;
        system.bossRushOption = c.playerType;
        const int32_t bit = ItmStd::getRunItemBit(kSwordUsersFirst, 0);
        // The shift is done on a 64-bit one because run bits go up to 63. Assigning the whole word
        // also drops the bit of the row before.
        manager->localParams->collectedItems = c.takenBefore ? uint64_t{1} << bit : 0;
        ItmStd::cBody::SPtr item = place(kSwordUsersFirst, QorVec3(300.0f, 40.0f, 0.0f));
        EXPECT_EQ(item->endRequested == 0, c.comesAgain);
    }
}

} // namespace
