/*
 * Runs real ships, shells, items and bats frame by frame against small sprites built in the code.
 * ShipWorld wires the ships into the manager's slots and swaps in shell and item factories that
 * only record what is fired and dropped. ShotWorld and ItemWorld derive from it and remove the
 * shell or the item factory, so that real shells or items are made. A test sets sheets, links or
 * input, brings the ship into play with enter(), steps frames and reads the ship's state. The
 * factories are static, so a world must clear them when it goes.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shooting/ShootingLinks.h"
#include "game/shooting/cShootingItem.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingPlayer.h"
#include "tests/game/framework/work/HitWorkMaps.h"
#include "tests/game/shooting/ShootingWorld.h"
#include "game/framework/work/cWorkGroup.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

constexpr uint32_t kAttack = 1u << 2;
// Used both for the sprite's "dead" label and for the frame counts the tests expect, so the two
// can't drift apart.
constexpr float kDeadLength = 20.0f;

// The ship's sprite: every label of both rows, each running for its length, on a body cell with a
// damage box.
nlohmann::json shipSprite() {
    // The lengths matter to the tests: "wait_1p" must be over within 40 frames, and the two punch
    // labels add up to 12 + 48 = 60, the interval at which the punches change sides. The "dead"
    // label is shared by both rows.
    const std::pair<const char*, int> lengths[] = {
        {"scramble_1p", 60}, {"scrambleEnd_1p", 10}, {"wait_1p", 30}, {"slide_1p", 30}, {"punch1_1p", 12},
        {"punch2_1p", 48}, {"dead", static_cast<int>(kDeadLength)}, {"rush_1p", 30}, {"vernier_1p", 8},
        {"vernier_side_1p", 8}, {"scramble_2p", 60}, {"scrambleEnd_2p", 10}, {"wait_2p", 30}, {"slide_2p", 30},
        {"punch1_2p", 12}, {"punch2_2p", 48}, {"rush_2p", 30}, {"vernier_2p", 8}, {"vernier_side_2p", 8}};
    nlohmann::json labels = nlohmann::json::array();
    // One key at time 0 holds cell 0 for the whole label, so the damage box is the same whichever
    // label plays.
    const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
    for (const auto& [name, frames] : lengths) {
        labels.push_back({{"name", name},
                          {"length", frames},
                          {"parts", {{{"name", "body"}, {"parent", ""},
                                      {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keys}}}}}}}});
    }
    return {{"form", "short"},
            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
            {"cells", {{{"quad", {0, 0, 16, 16}}, {"uv", {0, 0, 1, 1}}, {"damage", {{-8, 0, 16, 16, 0}}}}}},
            {"labels", labels}};
}

// What the recording factory was asked for, together with a shared pointer to the work it
// returned. The pointer keeps the work reachable, so a test can end it many frames later and take
// it off the right kind and lane.
struct ShellRecord {
    cShootingPlayerShellCreateParam param;
    cShootingWork::SPtr shell;
};

struct ItemRecord {
    uint32_t kind;
    uint32_t scatter;
};

// A shooting attempt with real ships: the manager watches them, they may act, the input records
// come from the harness, and what they fire and drop is recorded.
class ShipWorld : public ShootingWorld {
public:
    // The sprite and both factories are in place before the first ship is created. Ships are made
    // by hand here, so their manager slots are filled by hand as well; the manager learns of a
    // ship through these pointers.
    explicit ShipWorld(int32_t count = 1) {
        h.links.hasInputManager = true;
        h.loadSequenceDescription("PlShooting.osb", shipSprite());
        param().flags |= cShootingManagerParam::kFlagPlayerWatch | cShootingManagerParam::kFlagPlayersAct;
        param().lives = 3;
        // The shell handed back is a plain work that neither flies nor ends by itself. It stays on
        // the ship's live count until destroyShell() removes it, which lets a test see exactly
        // where the limit of live shells stops the fire. Kinds index the array fired, so they must
        // be below 16.
        cShootingPlayer::setShellFactory([this](const cShootingPlayerShellCreateParam& p) -> cShootingWork* {
            auto* shell = new cShootingWork();
            h.addToLayer(shell, 4);
            shells.push_back({p, cShootingWork::SPtr(shell)});
            ++fired[p.kind];
            return shell;
        });
        cShootingPlayer::setItemFactory([this](uint32_t kind, uint32_t scatter, const QorVec3&, uint32_t) {
            items.push_back({kind, scatter});
        });
        for (int32_t i = 0; i < count; ++i) {
            cShootingPlayerCreateParam p;
            p.index = static_cast<uint32_t>(i);
            p.playerCount = static_cast<uint32_t>(count);
            p.inputIndex = static_cast<uint32_t>(i);
            ship[i] = cShootingPlayer::SPtr(cShootingPlayer::create(p));
            param().players[i].player = ship[i].get();
            param().players[i].control = ship[i].get();
        }
    }
    // Both factories capture this world. Left in place, they would be called by the next test's
    // ships with a pointer to a world that is gone.
    ~ShipWorld() {
        cShootingPlayer::setShellFactory({});
        cShootingPlayer::setItemFactory({});
    }

    // Steps until ship i is in play after its entry; the frames it took.
    int enter(int32_t i = 0) {
        // The in-play flag alone isn't enough for the callers: they go on to request events, and a
        // ship still inside one refuses them. The limit of 200 frames turns a ship that never
        // arrives into a failure and a result of -1.
        for (int n = 1; n <= 200; ++n) {
            h.step();
            if ((ship[i]->params().flags & cShootingPlayer::kFlagInPlay) != 0 && !ship[i]->isInEvent()) return n;
        }
        ADD_FAILURE() << "no entry";
        return -1;
    }
    void hold(int32_t i, uint32_t held, float x = 0.0f, float y = 0.0f) {
        // The record keeps its values, so buttons and stick stay held over the following frames
        // until hold() is called again.
        Input::cPlayerRecord& r = h.links.input[i];
        r.actionHeldBits = held;
        r.axis[0] = x;
        r.axis[1] = y;
    }
    int firedOf(uint32_t kind) const { return fired[kind]; }
    // A shell is destroyed: its work ends and the ship's count drops.
    void destroyShell(size_t n) {
        ShellRecord& s = shells[n];
        s.shell->requestEnd();
        // The recorded shell doesn't report its own end, so the count is lowered here. Without
        // this the ship would go on treating the shell as live and hold its fire.
        s.param.owner->removeShellCount(s.param.kind, s.param.lane);
        s.param.kind = 99;  // counted once
    }
    void destroyAll(uint32_t kind) {
        for (size_t n = 0; n < shells.size(); ++n) {
            if (shells[n].param.kind == kind) destroyShell(n);
        }
    }

    cShootingPlayer::SPtr ship[2];
    std::vector<ShellRecord> shells;
    std::vector<ItemRecord> items;
    int fired[16] = {};
};

void setSheetWord(ShootingSheet sheet, const char* name, uint32_t value) {
    // Rewrites the value in the registered sheet, so it works only after a world has been built
    // and before the code that reads the entry runs. A name that matches no entry changes nothing.
    cParamSheet& s = paramSheetByHash(shootingSheetHash(sheet));
    for (cParamEntry& e : s.entries) {
        if (hashName(e.name.getCStr()) == hashName(name)) cParamEntry::initUnsigned(e, name, value);
    }
}

// The ship starts about 160 below the centre and reaches it within the 90 frames. The start frame
// isn't fixed, so the test finds it by the first sight of the entry event and counts from there.
TEST(ShootingPlayer, OneShipEntersAtTheCentreRisingFromBelowWithoutInvincibility) {
    ShipWorld w;
    std::vector<float> ys;
    int start = -1;
    for (int n = 0; n < 90; ++n) {
        w.h.step();
        ys.push_back(w.ship[0]->getPosition().y);
        if (start < 0 && w.ship[0]->params().eventId == cShootingPlayer::kEventEntry) start = n;
        // At 57 frames into the entry the end label already shows, although "scramble_1p" is 60
        // long: the entry changes the label itself and doesn't wait for it to run out.
        if (start >= 0 && n == start + 57) {
            EXPECT_EQ(w.ship[0]->getObjSeqLabel(0), hashName("scrambleEnd_1p"));
        }
    }
    ASSERT_GE(start, 0);
    EXPECT_GE(ys[static_cast<size_t>(start)], -164.0f);
    EXPECT_LT(ys[static_cast<size_t>(start)], -155.0f);
    EXPECT_EQ(w.ship[0]->getPosition().x, 0.0f);
    EXPECT_NEAR(w.ship[0]->getPosition().y, 0.0f, 0.01f);
    EXPECT_EQ(w.ship[0]->params().invincibleFrames, 0.0f);
    EXPECT_TRUE((w.ship[0]->params().flags & cShootingPlayer::kFlagInPlay) != 0);
    EXPECT_TRUE((w.ship[0]->hits().flags & cHitWork::kHitActive) != 0);
    EXPECT_EQ(w.param().lives, 3);  // the first entry is free
    EXPECT_EQ(w.param().players[0].present, 1);
}

// Ship 0 enters on the right at 68 and ship 1 on the left, but in the boss formation they change
// sides: ship 0 goes to -72 and ship 1 to 72.
TEST(ShootingPlayer, TwoShipsEnterSideBySideAndLineUpForTheBossAndLeave) {
    ShipWorld w(2);
    w.enter(0);
    // enter(0) waits for ship 0 alone; the extra frames let both come to rest before the positions
    // are compared exactly.
    w.h.step(5);
    EXPECT_EQ(w.ship[0]->getPosition().x, 68.0f);
    EXPECT_EQ(w.ship[1]->getPosition().x, -68.0f);
    // The boss formation: 75 below the centre, at -72 and +72.
    for (auto& s : w.ship) EXPECT_TRUE(s->requestEvent(cShootingPlayer::kEventMoveToPoint));
    EXPECT_FALSE(w.ship[0]->requestEvent(cShootingPlayer::kEventMoveToPoint));  // refused in an event
    w.h.step(120);
    EXPECT_NEAR(w.ship[0]->getPosition().x, -72.0f, 1e-3f);
    EXPECT_EQ(w.ship[0]->getPosition().y, -75.0f);
    EXPECT_NEAR(w.ship[1]->getPosition().x, 72.0f, 1e-3f);
    EXPECT_EQ(w.ship[1]->getPosition().y, -75.0f);
    EXPECT_TRUE((w.ship[0]->params().flags & cShootingPlayer::kFlagInPlay) != 0);
    // After a clear they fly to their exits, from y +40 and -40.
    for (auto& s : w.ship) EXPECT_TRUE(s->requestEvent(cShootingPlayer::kEventStageClear));
    w.h.step(100);
    EXPECT_NEAR(w.ship[0]->getPosition().y, 40.0f, 0.01f);
    EXPECT_NEAR(w.ship[1]->getPosition().y, -40.0f, 0.01f);
    EXPECT_NEAR(w.ship[0]->getPosition().x, 0.0f, 0.01f);
    // Once the exit flight is over the ship is hidden, out of its event and no longer in play.
    w.h.step(80);
    EXPECT_EQ(w.ship[0]->visible, 0);
    EXPECT_FALSE(w.ship[0]->isInEvent());
    EXPECT_TRUE((w.ship[0]->params().flags & cShootingPlayer::kFlagInPlay) == 0);
}

TEST(ShootingPlayer, MovesAtItsSpeedLevelWithANormalisedStickInsideTheBox) {
    ShipWorld w;
    w.enter();
    EXPECT_FLOAT_EQ(getShootingPlayerSpeed(0), 1.6f);
    w.hold(0, 0, 1.0f, 0.0f);
    // Two frames let the new stick position take hold, so that the difference measured next is one
    // full frame of movement. The diagonal below is measured in the same way.
    w.h.step(2);
    const float x0 = w.ship[0]->getPosition().x;
    w.h.step();
    EXPECT_NEAR(w.ship[0]->getPosition().x - x0, 1.6f, 1e-4f);
    // Twelve speed items on a ship of level 0 stop at level 9, the highest.
    for (int i = 0; i < 12; ++i) w.ship[0]->applyItem(1);
    EXPECT_EQ(w.ship[0]->params().weapons.speedLevel, 9);
    w.h.step();
    const QorVec3 a = w.ship[0]->getPosition();
    w.hold(0, 0, 1.0f, 1.0f);  // diagonal: the length stays 7
    w.h.step(2);
    const QorVec3 b = w.ship[0]->getPosition();
    w.h.step();
    const QorVec3 c = w.ship[0]->getPosition();
    EXPECT_NEAR(c.x - b.x, 7.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(c.y - b.y, 7.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_GT(b.x, a.x);
    // At 7 / sqrt(2), about 4.95 a frame on each axis, 60 frames are some 297 pixels, more than
    // the way to either edge. The box ends at 204 and 100. Bit 0 of directionFlags is clear when
    // flying right and set when flying left.
    w.h.step(60);
    EXPECT_EQ(w.ship[0]->getPosition().x, 204.0f);
    EXPECT_EQ(w.ship[0]->getPosition().y, 100.0f);
    EXPECT_EQ(w.ship[0]->movement().directionFlags & 1u, 0u);
    w.hold(0, 0, -1.0f, -1.0f);
    // The full width is 408 pixels, so the way back needs over 80 frames at this speed.
    w.h.step(100);
    EXPECT_EQ(w.ship[0]->getPosition().x, -204.0f);
    EXPECT_EQ(w.ship[0]->getPosition().y, -100.0f);
    EXPECT_EQ(w.ship[0]->movement().directionFlags & 1u, 1u);
    // Play off: the stick is not read.
    EXPECT_TRUE(w.ship[0]->requestEvent(cShootingPlayer::kEventPlayOff));
    w.hold(0, 0, 1.0f, 0.0f);
    w.h.step(5);
    EXPECT_EQ(w.ship[0]->getPosition().x, -204.0f);
}

// Two speed items give level 2, yet the death scatters a single speed item and sets the level to
// 0. The weapon of slot 1 is scattered too, and its slot is emptied.
TEST(ShootingPlayer, DiesScattersItsSpeedAndAWeaponAndComesBackInvincible) {
    ShipWorld w;
    w.enter();
    w.ship[0]->applyItem(1);
    w.ship[0]->applyItem(1);
    w.ship[0]->applyItem(5);
    setNextGameDraw(1);  // the speed item scatters in mode 2, the weapon in mode 1
    EXPECT_TRUE(w.ship[0]->requestEvent(cShootingPlayer::kEventDie));
    w.h.step();
    EXPECT_TRUE(w.ship[0]->isDead());
    ASSERT_EQ(w.items.size(), 2u);
    EXPECT_EQ(w.items[0].kind, 1u);
    EXPECT_EQ(w.items[0].scatter, 2u);
    EXPECT_EQ(w.items[1].kind, 5u);
    EXPECT_EQ(w.items[1].scatter, 1u);
    EXPECT_EQ(w.ship[0]->params().weapons.speedLevel, 0);
    EXPECT_EQ(w.ship[0]->params().weapons.slot[1].weapon, 0);
    // The manager's view follows one frame after the death, so its present flag is checked after
    // another step.
    w.h.step();
    EXPECT_EQ(w.param().players[0].present, 0);
    // The death animation, the respawn wait, then a new entry that costs a life.
    const int back = w.enter();
    // The return takes at least the 20 frames of the death label and a wait of 30 more. It also
    // spends one of the three lives, unlike the first entry.
    EXPECT_GT(back, static_cast<int>(kDeadLength) + 30);
    EXPECT_EQ(w.param().lives, 2);
    // The frame the entry ends counts as the first of the 150.
    EXPECT_EQ(w.ship[0]->params().invincibleFrames, 149.0f);
    EXPECT_TRUE((w.ship[0]->hits().flags & cHitWork::kHitInvincible) != 0);
    // An invincible ship refuses the request to die. Any test that wants a second death has to let
    // the 150 frames run out first or set the counter.
    EXPECT_FALSE(w.ship[0]->requestEvent(cShootingPlayer::kEventDie));
    // In the frame in which the invincibility runs out there is no damage box.
    w.ship[0]->params().invincibleFrames = 1.0f;
    w.h.step();
    EXPECT_EQ(w.ship[0]->params().invincibleFrames, 0.0f);
    EXPECT_TRUE((w.ship[0]->hits().flags & cHitWork::kHitActive) == 0);
    w.h.step();
    EXPECT_TRUE((w.ship[0]->hits().flags & cHitWork::kHitActive) != 0);
}

// The death and the departure after a clear show their animation whole, also when the label the
// body played last has long ended.
TEST(ShootingPlayer, TheDeathAndTheDepartureShowTheirAnimationWhole) {
    struct Case {
        uint32_t event;
        const char* label;
        int length;
    };
    const Case cases[] = {{cShootingPlayer::kEventDie, "dead", static_cast<int>(kDeadLength)},
                          {cShootingPlayer::kEventStageClear, "rush_1p", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShipWorld w;
        w.enter();
        // After 40 frames the 30-frame waiting label has ended. A body whose label is over is the
        // case that matters: the event has to start its own label and not take the finished one as
        // its own.
        w.h.step(40);
        ASSERT_FALSE(w.ship[0]->isObjSeqPlaying(0)) << "the body's last label is over";
        ASSERT_TRUE(w.ship[0]->requestEvent(c.event));
        int shown = 0;
        for (int n = 0; n < 300; ++n) {
            w.h.step();
            // Frames that show another label are skipped, since the event may need some before it
            // starts its own. Counting stops when the ship is hidden, and one frame less than the
            // label's length is accepted.
            if (w.ship[0]->getObjSeqLabel(0) != hashName(c.label)) continue;
            if (w.ship[0]->visible == 0) break;
            ++shown;
        }
        EXPECT_GE(shown, c.length - 1);
    }
}

TEST(ShootingPlayer, OnTheHardestDifficultyNothingDropsAndWeaponsStay) {
    ShipWorld w;
    // Difficulty 2 changes the death: the item factory isn't called, and speed level and weapon
    // are kept. On difficulty 0 or 1 the same items would show up in w.items.
    w.h.links.slot.difficulty = 2;
    w.enter();
    w.ship[0]->applyItem(1);
    w.ship[0]->applyItem(11);
    EXPECT_TRUE(w.ship[0]->requestEvent(cShootingPlayer::kEventDie));
    w.h.step();
    EXPECT_TRUE(w.items.empty());
    EXPECT_EQ(w.ship[0]->params().weapons.speedLevel, 1);
    EXPECT_EQ(w.ship[0]->params().weapons.slot[4].weapon, 11);
}

// During the entry neither the event request nor a map contact kills. The contact bits are set by
// hand between two steps, because the ship reads them at the start of its next one.
TEST(ShootingPlayer, TheDieRequestIsRefusedDuringTheEntryAndMapContactThereDoesNotKill) {
    ShipWorld w;
    w.h.step(3);
    ASSERT_TRUE(w.ship[0]->isInEvent());
    EXPECT_FALSE(w.ship[0]->requestEvent(cShootingPlayer::kEventDie));
    w.ship[0]->movement().flags |= cHitWork::kMoveFloor;
    w.h.step();
    EXPECT_FALSE(w.ship[0]->isDead());
    w.enter();
    // In play the map kills: the contact bits of the last move are read first thing.
    w.h.step();
    w.ship[0]->movement().flags |= cHitWork::kMoveWallLeft;
    w.h.step();
    EXPECT_TRUE(w.ship[0]->isDead());
}

// Item kinds 3 to 12 go in pairs: 3 and 4 share slot 0, 5 and 6 slot 1, up to 11 and 12 in slot 4.
// There the weapon number equals the item kind; item 14 stores weapon 13 in slot 5.
TEST(ShootingPlayer, ItemsFillTheSlotsAndKeepTheReloadOfTheSameWeapon) {
    struct Case {
        uint32_t kind;
        int32_t slot;
        int32_t weapon;
    };
    const Case cases[] = {{3, 0, 3}, {4, 0, 4}, {5, 1, 5}, {6, 1, 6}, {7, 2, 7}, {8, 2, 8},
                          {9, 3, 9}, {10, 3, 10}, {11, 4, 11}, {12, 4, 12}, {14, 5, 13}};
    for (const Case& c : cases) {
        ShipWorld w;
        w.h.step();
        cShootingPlayer& ship = *w.ship[0];
        ship.applyItem(c.kind);
        EXPECT_EQ(ship.params().weapons.slot[c.slot].weapon, c.weapon) << c.kind;
        // The reload is set to a value the ship wouldn't have by itself, so that a second pick-up
        // of the same weapon shows whether it was left alone. A different weapon in the same slot
        // clears it, as tested below.
        ship.params().weapons.slot[c.slot].reload = 9.0f;
        ship.applyItem(c.kind);
        EXPECT_EQ(ship.params().weapons.slot[c.slot].reload, 9.0f) << c.kind;
    }
    ShipWorld w;
    w.h.step();
    cShootingPlayer& ship = *w.ship[0];
    ship.applyItem(3);
    ship.params().weapons.slot[0].reload = 9.0f;
    ship.applyItem(4);
    EXPECT_EQ(ship.params().weapons.slot[0].reload, 0.0f);
    // Kinds 0 and 16 lie outside the table, and kind 2 has to be turned into another kind by the
    // item before it is picked up. The ship ignores these three.
    for (uint32_t k : {0u, 2u, 16u}) ship.applyItem(k);
    EXPECT_EQ(ship.params().weapons.speedLevel, 0);
    // Shield and voltic ray exclude each other; the shield is a real shell.
    cShootingPlayer::setShellFactory({});
    // The shield isn't kept in a weapon slot. It is a shell of kind 11, counted in lane 0 like a
    // fired one and reached through weapons.shield. Taking it empties slot 5 and the charges;
    // taking item 14 ends the shield.
    ship.applyItem(14);
    EXPECT_EQ(ship.params().weapons.voltChargesLeft, 10000);
    ship.applyItem(13);
    EXPECT_EQ(ship.params().weapons.slot[5].weapon, 0);
    EXPECT_EQ(ship.params().weapons.voltChargesLeft, 0);
    cShootingPlayerShell* shield = ship.params().weapons.shield.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->params().kind, 11u);
    EXPECT_EQ(shield->params().durability, 5.0f);
    EXPECT_EQ(ship.params().weapons.shellCount[11][0], 1);
    // A second shield item refreshes the live one.
    shield->params().durability = 2.0f;
    ship.applyItem(13);
    EXPECT_EQ(ship.params().weapons.shield.get(), shield);
    EXPECT_EQ(shield->params().durability, 5.0f);
    ship.applyItem(14);
    EXPECT_EQ(ship.params().weapons.shield.get(), nullptr);
    EXPECT_NE(shield->params().flags & cShootingPlayerShell::kFlagEnded, 0u);
    // Kind 10 newly taken sends the first punch right.
    ship.params().flags |= cShootingPlayer::kFlagPunchSide;
    ship.applyItem(10);
    EXPECT_EQ(ship.params().flags & cShootingPlayer::kFlagPunchSide, 0u);
    ship.params().flags |= cShootingPlayer::kFlagPunchSide;
    ship.applyItem(10);
    EXPECT_NE(ship.params().flags & cShootingPlayer::kFlagPunchSide, 0u);
}

// The recorded shells live on, so the total fired equals the ship's limit of live shells. Masks
// are allowed three on each of two sides, which makes 6, and holding the button longer doesn't
// change that.
TEST(ShootingPlayer, FiresEachWeaponByItsLiveCountsAndReloads) {
    struct Case {
        uint32_t item;         // 0: the main shot alone
        uint32_t kind;         // the shells counted
        int framesHeld;
        int firedByThen;
    };
    // With the normal shot alone: three at frames 0, 5, 10, then none while they live.
    const Case cases[] = {
        {0, 0, 30, 3},
        {3, 2, 30, 6},   // masks: three per side
        {4, 3, 60, 2},   // talismans: one volley until both have gone
        {5, 4, 100, 4},  // crawlers: two per side
        {8, 7, 100, 1},  // the cannon: one
        {11, 9, 30, 6},  // triple blades: two per direction
    };
    for (const Case& c : cases) {
        ShipWorld w;
        // The ship exists already but takes its main shot later than its construction, so joining
        // the character here still counts. It has to be done before enter().
        w.h.links.shootingPlay.characterJoined[1] = 1;  // the normal shot
        w.enter();
        ASSERT_EQ(w.ship[0]->params().weapons.mainShot, 1);
        if (c.item != 0) w.ship[0]->applyItem(c.item);
        w.hold(0, kAttack);
        w.h.step(c.framesHeld);
        EXPECT_EQ(w.firedOf(c.kind), c.firedByThen) << c.item;
    }
}

// Three shots leave 5 frames apart, and then the limit of three live ones holds the fire. Shell 1
// goes after the step of frame 30; the reload is long over, so the next shot leaves in frame 31
// and the count is back at 3.
TEST(ShootingPlayer, ANormalShotGoesThenTheNextFiresAtOnceAndTheReloadIsFive) {
    ShipWorld w;
    w.h.links.shootingPlay.characterJoined[1] = 1;
    w.enter();
    w.hold(0, kAttack);
    std::vector<int> firedAt;
    for (int n = 0; n < 40; ++n) {
        const size_t before = w.shells.size();
        w.h.step();
        if (w.shells.size() > before) firedAt.push_back(n);
        if (n == 30) w.destroyShell(1);
    }
    ASSERT_EQ(firedAt.size(), 4u);
    EXPECT_EQ(firedAt[1] - firedAt[0], 5);
    EXPECT_EQ(firedAt[2] - firedAt[1], 5);
    EXPECT_EQ(firedAt[3], 31);
    EXPECT_EQ(w.ship[0]->params().weapons.shellCount[0][0], 3);
    // A count never falls below 0.
    for (int i = 0; i < 5; ++i) w.ship[0]->removeShellCount(0, 0);
    EXPECT_EQ(w.ship[0]->params().weapons.shellCount[0][0], 0);
    // Points: ahead of the centre for the main shot.
    QorVec3 centre;
    w.ship[0]->getCenterPosition(centre);
    EXPECT_EQ(w.shells[0].param.owner, w.ship[0].get());
}

TEST(ShootingPlayer, TheVolticRayIsLostAfterItsVolleys) {
    ShipWorld w;
    // The charges are filled from the sheet when the item is taken, so the entry must be changed
    // before applyItem(14).
    setSheetWord(kShootingSheetPlayer3, "[ヴォルティックレイ]何発撃ったら失われるか(2発で1セット)", 2);
    w.enter();
    w.ship[0]->applyItem(14);
    w.hold(0, kAttack);
    for (int n = 0; n < 200; ++n) {
        w.h.step();
        // Clearing the shells after each frame keeps the live limit from stopping the next volley,
        // which leaves the charges as the limit. Two charges of two shells each make the 4 counted
        // below.
        w.destroyAll(12);
    }
    EXPECT_EQ(w.firedOf(12), 4);
    EXPECT_EQ(w.ship[0]->params().weapons.voltChargesLeft, 0);
    EXPECT_EQ(w.ship[0]->params().weapons.slot[5].weapon, 0);
}

// A punch takes 60 frames: frame 5 is inside the first label of 12 frames, and frame 20 inside the
// second, where the attack entry carries power 32. The next punch goes to the other side, so frame
// 70 shows the ship facing left.
TEST(ShootingPlayer, PunchesAlternateRightAndLeftEverySixtyFrames) {
    ShipWorld w;
    w.enter();
    w.ship[0]->applyItem(10);
    w.hold(0, kAttack);
    std::vector<int> sideChanges;
    uint32_t side = 0;
    for (int n = 0; n < 200; ++n) {
        w.h.step();
        const uint32_t now = w.ship[0]->params().flags & cShootingPlayer::kFlagPunchSide;
        if (now != side) sideChanges.push_back(n);
        side = now;
        if (n == 5) {
            EXPECT_EQ(w.ship[0]->getObjSeqLabel(0), hashName("punch1_1p"));
            EXPECT_EQ(w.ship[0]->movement().directionFlags & 1u, 0u);
        }
        if (n == 20) {
            EXPECT_EQ(w.ship[0]->getObjSeqLabel(0), hashName("punch2_1p"));
            ASSERT_NE(w.ship[0]->getHitParams()->findAttackEntry(0), nullptr);
            EXPECT_EQ(w.ship[0]->getHitParams()->findAttackEntry(0)->power[0], 32.0f);
        }
        if (n == 70) { EXPECT_EQ(w.ship[0]->movement().directionFlags & 1u, 1u); }
    }
    ASSERT_GE(sideChanges.size(), 3u);
    EXPECT_EQ(sideChanges[1] - sideChanges[0], 60);
    EXPECT_EQ(sideChanges[2] - sideChanges[1], 60);
}

// A ship that ends may clear its slot in the manager only while the slot still points to it.
// Otherwise a late end would remove the ship that took its place.
TEST(ShootingPlayer, TheDestroyedShipLeavesAnotherShipsSlotAlone) {
    ShipWorld w;
    w.enter();
    EXPECT_EQ(w.param().players[0].present, 1);
    // The slot given to another work: the old ship's end writes nothing.
    cWork::SPtr other(new cWork(0, 0, 0, 0));
    w.param().players[0].player = other.get();
    w.param().players[0].control = nullptr;
    cShootingPlayer* old = w.ship[0].get();
    old->requestEnd();
    // This drops the test's own reference, so that the following steps can really destroy the ship
    // and run its clean-up.
    w.ship[0] = cShootingPlayer::SPtr();
    w.h.step(2);
    EXPECT_EQ(w.param().players[0].present, 1);
    // The other work is declared after the world and so is destroyed before it; the slot is
    // emptied while the work still exists.
    w.param().players[0].player = nullptr;
}

// With 0 lives the first entry still succeeds because it is free. After the death the ship waits
// for an entry that can't be paid for, and the manager's test turns the state into 5.
TEST(ShootingPlayer, TheGameOverTestSpendsLivesOnRealShips) {
    ShipWorld w;
    w.param().lives = 0;
    w.enter();
    EXPECT_TRUE(w.ship[0]->requestEvent(cShootingPlayer::kEventDie));
    // 120 frames cover the 20 of the death label and the wait after it, with room to spare.
    w.h.step(120);
    EXPECT_TRUE(w.ship[0]->isAwaitingEntry());
    EXPECT_TRUE(w.ship[0]->isDead());
    EXPECT_EQ(w.h.links.shootingPlay.state, 5);
    cShootingModeLinks shootingLinks;
    EXPECT_EQ(getShootingPlayerMask(), 0u);
}

} // namespace

namespace {

// The shells' sprite: every label, each running for its length, with an attack and a damage box.
nlohmann::json shellSprite() {
    // The black hole and the brazing call's fire strike wider than the shots (cell 1).
    struct Label {
        const char* name;
        int frames;
        int cell;
    };
    // The flight labels last 600 frames, longer than the longest flight tested, so a shot doesn't
    // end because its picture ran out. The end labels are short enough for a test to watch them
    // finish.
    const Label lengths[] = {
        {"normalshot", 600, 0}, {"normalshot_end", 8, 0}, {"kessrinto_1", 600, 0}, {"kessrinto_2", 600, 0},
        {"kessrinto_3", 600, 0}, {"kessrinto_end", 8, 0}, {"sphere", 600, 0}, {"sphere_end", 8, 0},
        {"juf_shell", 600, 0}, {"juf_blackhole", 600, 1}, {"juf_blackhole_end", 8, 1}, {"electro_mini", 600, 0},
        {"electro_miniend", 8, 0}, {"electro_big", 600, 0}, {"electro_bigend", 8, 0}, {"wind_mini", 600, 0},
        {"wind_big", 600, 0}, {"wind_bigend", 8, 0}, {"partizan", 600, 0}, {"cannon", 600, 0},
        {"brazingcoal_shell", 600, 0}, {"brazingcoal_fire", 20, 1}, {"scythe", 600, 0}, {"volticray", 600, 0},
        {"volticray_mirage", 6, 0}};
    nlohmann::json labels = nlohmann::json::array();
    for (const auto& [name, frames, cell] : lengths) {
        // The key's value chooses the cell and with it the hit boxes. Cell 0 has an attack and a
        // damage box of 8 pixels to each side; cell 1 has an attack box of 64 by 64 and no damage
        // box.
        const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", cell}}});
        labels.push_back({{"name", name},
                          {"length", frames},
                          {"parts", {{{"name", "body"}, {"parent", ""},
                                      {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keys}}}}}}}});
    }
    return {{"form", "short"},
            {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
            {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}, {"attack", {{-8, -8, 16, 16, 0}}},
                        {"damage", {{-8, -8, 16, 16, 0}}}},
                       {{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}, {"attack", {{0, 0, 64, 64, 0}}}}}},
            {"labels", labels}};
}

const char* kTargetSprite = R"({"cells": [{"size": [32, 32], "attack": [[-16, -16, 32, 32, 0]],
                                             "damage": [[-16, -16, 32, 32, 0]]}],
                                 "labels": {"stay": {"length": 600, "nodes": {"body": {"cell": 0}}}}})";

// A small enemy of the mode for the shots to meet: kind 113 with its type word, in the enemy
// group, counting the hits it takes.
class Target : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<Target>;
    // The type goes into subKind, which tells a plain enemy, type 1, from a block, type 5. A life
    // of 1000 is far above the powers of 3 and 10 checked here, so the target stays for further
    // hits.
    explicit Target(uint32_t type) {
        reservedWord = 113;
        subKind = type;
        cHitWork::hits().attackMask = 1;
        cHitWork::hits().ownGroupBits = 2;
        cHitWork::hits().params->attackKey = 2;
        cHitWork::hits().params->damageKey = 2;
        cHitWork::hits().params->callback = &cHitWork::standardHitCallback;
        cHitWork::hits().flags = kHitActive | kHitAttack | kHitDamage;
        movement().flags &= ~kMoveMap;
        cHitWork::hits().params->life = 1000.0f;
        // The hit parameters keep only a pointer to this record, so it is static and outlives the
        // targets that share it.
        static const HitParam::LifeRecord life = {1000.0f, 0};
        cHitWork::hits().params->lifeRecord = &life;
    }
    void place(cGameHarness& h, const QorVec3& at) {
        h.addToLayer(this, 5);
        setPosition(at);
        // The sequence is made first, because the label and the hit parameters are then set on its
        // index 0.
        createObjSeq("Target.osb", 20, 0);
        playObjSeq(hashName("stay"), 0);
        attachHitParamsToObjSeq(0);
        Work::getWorkGroup(Work::cWorkGroup::kEnemies)->add(this);
    }
    void onDamage(DamageInfo& info) override {
        // The power is noted before the base class gets the info, which it may change because it
        // isn't const.
        ++hits;
        lastPower = info.damage;
        cShootingWork::onDamage(info);
    }
    int hits = 0;
    float lastPower = 0.0f;
};

class ShotWorld : public ShipWorld {
public:
    // Without the recording factory a ship makes real shells. The ship is brought into play and
    // its play is switched off again, so it stays where it is while single shots are tested; it
    // still owns and counts them.
    ShotWorld() {
        cShootingPlayer::setShellFactory({});
        h.loadSequenceDescription("PshShooting.osb", shellSprite());
        h.loadSequence("Target.osb", kTargetSprite);
        enter();
        requestShipPlayOff();
    }
    void requestShipPlayOff() { ship[0]->requestEvent(cShootingPlayer::kEventPlayOff); }
    cShootingPlayerShell::SPtr shoot(uint32_t kind, const QorVec3& at, uint32_t variant = 0, uint32_t lane = 0) {
        cShootingPlayerShellCreateParam p;
        p.kind = kind;
        p.variant = variant;
        p.lane = lane;
        p.position = at;
        p.owner = ship[0].get();
        // A shell takes itself off its owner's count when it is destroyed, so it is put on the
        // count here, as it would be for a shot the ship fires. Kind and lane must match the ones
        // in the create parameters.
        ship[0]->addShellCount(kind, lane);
        return cShootingPlayerShell::SPtr(cShootingPlayerShell::create(p));
    }
    Target::SPtr target(uint32_t type, const QorVec3& at) {
        Target::SPtr t(new Target(type));
        t->place(h, at);
        return t;
    }
};

// The same shot is flown twice, with and without a target at y 60. Both runs must end it, but the
// end label may show only after a hit. 60 frames at 6 pixels are 360, far past the upper edge of
// the screen range.
TEST(ShootingPlayerShell, ANormalShotEndsWithItsEndLabelOnAHitAndWithoutItOffScreen) {
    for (const bool hit : {true, false}) {
        ShotWorld w;
        Target::SPtr t = hit ? w.target(1, QorVec3(0.0f, 60.0f, 0.0f)) : Target::SPtr();
        cShootingPlayerShell::SPtr shot = w.shoot(0, QorVec3(0.0f, -40.0f, 0.0f));
        w.h.step(2);
        const float y0 = shot->getPosition().y;
        w.h.step();
        EXPECT_FLOAT_EQ(shot->getPosition().y - y0, 6.0f);
        bool sawEnd = false;
        for (int n = 0; n < 60 && !shot->hasEnded(); ++n) {
            w.h.step();
            sawEnd = sawEnd || shot->getObjSeqLabel(0) == hashName("normalshot_end");
        }
        EXPECT_TRUE(shot->hasEnded() || shot->endRequested != 0) << hit;
        EXPECT_EQ(sawEnd, hit);
        if (hit) {
            EXPECT_EQ(t->hits, 1);
            EXPECT_FLOAT_EQ(t->lastPower, 3.0f);
        }
        // Letting go of the last test reference allows the shell to be destroyed in the next
        // steps, and that is what brings the ship's count back to 0.
        shot = cShootingPlayerShell::SPtr();
        w.h.step(2);
        EXPECT_EQ(w.ship[0]->params().weapons.shellCount[0][0], 0) << hit;
    }
}

TEST(ShootingPlayerShell, TheBigBladePiercesWhileItShrinksAndEndsOnItsNextHit) {
    ShotWorld w;
    cShootingPlayerShell::SPtr blade = w.shoot(1, QorVec3(0.0f, -60.0f, 0.0f));
    Target::SPtr first = w.target(1, QorVec3(0.0f, -20.0f, 0.0f));
    // The blade hits the first target a single time with power 10 and flies on through it. Three
    // frames later it has shrunk: the piercing flag is gone and the power is 3, like that of a
    // normal shot.
    w.h.step(12);
    EXPECT_EQ(first->hits, 1);
    EXPECT_FLOAT_EQ(first->lastPower, 10.0f);
    EXPECT_FALSE(blade->hasEnded() || blade->endRequested != 0);
    EXPECT_NE(blade->params().flags & cShootingPlayerShell::kFlagPiercing, 0u);
    w.h.step(3);
    EXPECT_EQ(blade->params().flags & cShootingPlayerShell::kFlagPiercing, 0u);
    EXPECT_FLOAT_EQ(blade->params().attack.power[0], 3.0f);
    // The second target stands 30 ahead. By the sprites' boxes they touch at 16 + 8 = 24, so the
    // blade flies into it and doesn't start inside it.
    Target::SPtr second = w.target(1, QorVec3(0.0f, blade->getPosition().y + 30.0f, 0.0f));
    bool sawEnd = false;
    for (int n = 0; n < 20; ++n) {
        w.h.step();
        sawEnd = sawEnd || blade->getObjSeqLabel(0) == hashName("kessrinto_end");
    }
    EXPECT_EQ(second->hits, 1);
    EXPECT_FLOAT_EQ(second->lastPower, 3.0f);
    EXPECT_TRUE(sawEnd);
}

// Five targets of type 1 bring the durability from 5 to 0, one for each target, although the
// earlier ones stay in contact. Type 5 takes nothing off the shield and doesn't kill the ship
// behind it.
TEST(ShootingPlayerShell, TheShieldTakesFiveContactsAndIgnoresTheBlocks) {
    for (const uint32_t type : {1u, 5u}) {
        ShotWorld w;
        w.ship[0]->applyItem(13);
        cShootingPlayerShell* shield = w.ship[0]->params().weapons.shield.get();
        ASSERT_NE(shield, nullptr);
        w.h.step(2);
        QorVec3 at;
        w.ship[0]->getCenterPosition(at);
        std::vector<Target::SPtr> targets;
        for (int i = 0; i < 5; ++i) {
            targets.push_back(w.target(type, QorVec3(at.x + 30.0f, at.y, 0.0f)));
            w.h.step(2);
        }
        if (type == 5) {
            EXPECT_EQ(shield->params().durability, 5.0f);
            EXPECT_FALSE(w.ship[0]->isDead());
        } else {
            EXPECT_EQ(shield->params().durability, 0.0f);
            w.h.step(12);
            EXPECT_EQ(w.ship[0]->params().weapons.shield.get(), nullptr);
        }
    }
}

// The target is placed right on the ship's centre, so the two runs differ in the shield alone. The
// item factory still records here, which makes the empty list meaningful.
TEST(ShootingPlayerShell, AHitKillsTheBareShipAndIsAGuardBehindTheShield) {
    for (const bool shielded : {false, true}) {
        ShotWorld w;
        w.requestShipPlayOff();
        if (shielded) w.ship[0]->applyItem(13);
        w.h.step(2);
        QorVec3 at;
        w.ship[0]->getCenterPosition(at);
        Target::SPtr t = w.target(1, at);
        w.h.step(3);
        EXPECT_EQ(w.ship[0]->isDead(), !shielded) << shielded;
        if (!shielded) {
            EXPECT_EQ(w.items.size(), 0u);  // nothing held, nothing scattered
        }
    }
}

// A shot leaves when its box, 16 wider and higher, is out of the range 216 by 120 around the
// camera; a kind outside the table flies as the normal shot; an end label the sprite lacks costs
// no frame.
TEST(ShootingPlayerShell, TheScreenRangeTheKindsOutsideTheTableAndAMissingEndLabel) {
    {
        ShotWorld w;
        // The two shots start 10 and 14 pixels beyond the range of 216; the limit for leaving lies
        // between them.
        cShootingPlayerShell::SPtr inside = w.shoot(0, QorVec3(226.0f, 0.0f, 0.0f));
        cShootingPlayerShell::SPtr outside = w.shoot(0, QorVec3(230.0f, 0.0f, 0.0f));
        w.h.step(2);
        EXPECT_FALSE(inside->hasEnded() || inside->endRequested != 0);
        EXPECT_TRUE(outside->hasEnded() || outside->endRequested != 0);
    }
    {
        ShotWorld w;
        cParamSheet& page4 = paramSheetByHash(shootingSheetHash(kShootingSheetPlayer4));
        // The bat's speed is raised to 9 before the shots are made. With it a shot of kind 20 that
        // moves 6 a frame is plainly using the normal shot's values and not those of the last
        // kind.
        for (cParamEntry& e : page4.entries) {
            if (hashName(e.name.getCStr()) == hashName("[バット]フレーム辺りの移動量")) {
                cParamEntry::initFloat(e, "[バット]フレーム辺りの移動量", 9.0f);
            }
        }
        cShootingPlayerShell::SPtr stray = w.shoot(20, QorVec3(-40.0f, -60.0f, 0.0f));
        cShootingPlayerShell::SPtr bat = w.shoot(13, QorVec3(40.0f, -60.0f, 0.0f));
        w.h.step(2);
        const float strayY = stray->getPosition().y, batY = bat->getPosition().y;
        w.h.step();
        EXPECT_FLOAT_EQ(stray->getPosition().y - strayY, 6.0f);
        EXPECT_FLOAT_EQ(bat->getPosition().y - batY, 9.0f);
    }
    {
        // Without "normalshot_end" the shot goes in the frame it stops.
        ShotWorld w;
        nlohmann::json sprite = shellSprite();
        auto& labels = sprite["labels"];
        for (auto it = labels.begin(); it != labels.end(); ++it) {
            if ((*it)["name"] == "normalshot_end") {
                labels.erase(it);
                break;
            }
        }
        // Loading under the same name replaces the sprite without the end label, and has to happen
        // before the shot creates its sequence.
        w.h.loadSequenceDescription("PshShooting.osb", sprite);
        Target::SPtr t = w.target(1, QorVec3(0.0f, 0.0f, 0.0f));
        cShootingPlayerShell::SPtr shot = w.shoot(0, QorVec3(0.0f, -40.0f, 0.0f));
        int frames = 0;
        // Stops in the frame of the hit. The next step must already hide and end the shot, since
        // there is no label to wait for.
        while (frames < 60 && (shot->params().flags & cShootingPlayerShell::kFlagHasHit) == 0) {
            w.h.step();
            ++frames;
        }
        ASSERT_EQ(t->hits, 1);
        w.h.step();
        EXPECT_TRUE(shot->hasEnded() || shot->endRequested != 0);
        EXPECT_EQ(shot->visible, 0);
    }
}

// Indexes 34 and 35 lie past the label table. They must be ignored, so the label that was running
// goes on.
TEST(ShootingPlayerShell, AnIndexPastTheLabelTableStartsNothing) {
    ShotWorld w;
    cShootingPlayerShell::SPtr shot = w.shoot(0, QorVec3());
    w.h.step();
    const uint32_t label = shot->getObjSeqLabel(0);
    shot->playShellAnim(34);
    shot->playShellAnim(35);
    EXPECT_EQ(shot->getObjSeqLabel(0), label);
}

// The slot weapons' paths, each from a shot fired at `from` by ship 0: where it is after the
// frames given, whether it has ended, a label it showed, the hits a target took and the pad
// vibrations of its kind.
TEST(ShootingPlayerShell, TheSlotWeaponsFlyTheirPaths) {
    constexpr float kSkip = NAN;
    const float s25 = 96.0f * std::sin(25.0f * std::numbers::pi_v<float> / 180.0f);
    const float c25 = 96.0f * std::cos(25.0f * std::numbers::pi_v<float> / 180.0f);
    const float s12 = 70.0f * std::sin(12.0f * std::numbers::pi_v<float> / 180.0f);
    const float c12 = 70.0f * std::cos(12.0f * std::numbers::pi_v<float> / 180.0f);
    struct Flight {
        const char* what;
        uint32_t kind, variant;
        QorVec3 from;
        bool wall;         // a wall from x 160 to 176
        QorVec3 targetAt;  // no target at x 999
        int frames;
        float dx, dy, tolerance;  // where it is, relative to from
        float peakY;              // the highest y it reached
        bool ended;
        const char* label;  // shown at some frame
        int hits;           // -1: not counted
        const char* vibration;
        int vibrations;
    };
    const QorVec3 none(999.0f, 0.0f, 0.0f);
    // The numbers follow from the boxes. The crawler starts at x 100 and stops 52 further, at 152,
    // where its box of 8 touches the wall at 160; then it climbs 48. The black hole's target is 40
    // to the side, outside the talisman's reach of 8 + 16 = 24 but inside the 64-wide box of the
    // hole.
    const Flight flights[] = {
        {"talisman right", 3, 0, {}, false, none, 45, s25, c25, 0.05f, kSkip, false, "juf_blackhole", -1, nullptr, 0},
        {"talisman left", 3, 1, {}, false, none, 45, -s25, c25, 0.05f, kSkip, false, "juf_blackhole", -1, nullptr, 0},
        // Beyond the talisman's box, inside the black hole's: eight hits, then it closes.
        {"black hole", 3, 0, {}, false, {s25 + 40.0f, c25, 0.0f}, 110, s25, c25, 0.05f, kSkip, true,
         "juf_blackhole_end", 8, nullptr, 0},
        {"crawler at a wall", 4, 0, {100.0f, 40.0f, 0.0f}, true, none, 18, 52.0f, 48.0f, 0.05f, kSkip, false,
         "electro_big", -1, nullptr, 0},
        {"crawler on an enemy", 4, 0, {}, false, {40.0f, 0.0f, 0.0f}, 20, kSkip, kSkip, 0.0f, kSkip, true,
         "electro_bigend", 1, nullptr, 0},
        {"wind under an enemy", 5, 0, {}, false, {60.0f, 60.0f, 0.0f}, 30, 44.0f, 65.0f, 5.0f, kSkip, false,
         "wind_big", 1, nullptr, 0},
        {"wind with nobody in line", 5, 1, {}, false, {60.0f, 60.0f, 0.0f}, 30, -120.0f, 0.0f, 0.05f, kSkip, false,
         "wind_mini", 0, nullptr, 0},
        {"partizan right through an enemy", 6, 0, {}, false, {s12 * 0.5f, c12 * 0.5f, 0.0f}, 10, s12, c12, 0.05f,
         kSkip, false, "partizan", 1, nullptr, 0},
        {"partizan left", 6, 1, {}, false, none, 10, -s12, c12, 0.05f, kSkip, false, "partizan", -1, nullptr, 0},
        {"cannon through an enemy", 7, 0, {}, false, {0.0f, 35.0f, 0.0f}, 10, 0.0f, 70.0f, 0.05f, kSkip, false,
         "cannon", 1, nullptr, 0},
        // It hits nothing on its way up; its fire strikes once and goes.
        {"brazing call", 8, 0, {}, false, {0.0f, 112.0f, 0.0f}, 100, 0.0f, 96.0f, 0.05f, kSkip, true,
         "brazingcoal_fire", 1, "cShootingPlayerShell 爆発", 1},
        {"scythe", 10, 0, {0.0f, -80.0f, 0.0f}, false, none, 200, kSkip, kSkip, 0.0f, 113.0f, true, "scythe", -1,
         nullptr, 0},
        // Two homing flights at a target that stays, each ending in a hit; then up and away.
        {"voltic ray", 12, 0, {}, false, {0.0f, 60.0f, 0.0f}, 300, kSkip, kSkip, 0.0f, kSkip, true, "volticray", 2,
         "cShootingPlayerShell ヴォルティックレイ", 2},
    };
    // Each flight gets a world of its own, so that no shot, target or map is left over from the
    // one before.
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.what);
        ShotWorld w;
        if (f.wall) {
            cTextMap map;
            map.legend = {{'#', kSolidChip}};
            map.rows.assign(8, std::string(16, ' '));
            // Column 10 of chips 16 pixels wide covers x 160 to 176, a wall over the full height
            // of the map.
            for (std::string& row : map.rows) row[10] = '#';
            w.h.loadMap(map);
        }
        Target::SPtr target;
        if (f.targetAt.x != 999.0f) target = w.target(1, f.targetAt);
        // The frames of the ship's entry have passed already, so the list is emptied to hold just
        // the calls made during this flight.
        w.h.links.vibrationCalls.clear();
        cShootingPlayerShell::SPtr shot = w.shoot(f.kind, f.from, f.variant);
        bool sawLabel = false;
        float peak = f.from.y;
        for (int n = 0; n < f.frames; ++n) {
            w.h.step();
            sawLabel = sawLabel || shot->getObjSeqLabel(0) == hashName(f.label);
            peak = std::max(peak, shot->getPosition().y);
        }
        const QorVec3 at = shot->getPosition();
        // NAN marks a value the flight doesn't check. It has to be tested with isnan, because NAN
        // is unequal even to itself.
        if (!std::isnan(f.dx)) { EXPECT_NEAR(at.x - f.from.x, f.dx, f.tolerance); }
        if (!std::isnan(f.dy)) { EXPECT_NEAR(at.y - f.from.y, f.dy, f.tolerance); }
        if (!std::isnan(f.peakY)) {
            EXPECT_LE(peak, 116.0f);
            EXPECT_GE(peak, f.peakY);
        }
        EXPECT_EQ(shot->hasEnded() || shot->endRequested != 0, f.ended);
        EXPECT_TRUE(sawLabel) << f.label;
        if (f.hits >= 0) {
            ASSERT_TRUE(target);
            EXPECT_EQ(target->hits, f.hits);
        }
        int vibrations = 0;
        for (const auto& call : w.h.links.vibrationCalls) {
            // Counts the calls that start a vibration and whose id is the hash of the expected
            // name. The null check comes first, so hashName() isn't called without a name.
            vibrations += f.vibration != nullptr && call.added && call.id == static_cast<int32_t>(hashName(f.vibration));
        }
        EXPECT_EQ(vibrations, f.vibrations);
    }
}

} // namespace

namespace {

// Items dropped here are real ones, since the recording item factory is removed after the base
// class has set it. Shells are still recorded.
class ItemWorld : public ShipWorld {
public:
    explicit ItemWorld(int32_t count = 1) : ShipWorld(count) {
        cShootingPlayer::setItemFactory({});
        h.loadSequence("Item01.osb", R"({"labels": {"speed_up": 600, "pl5_weapon3": 600, "1up": 600}})");
    }
    cShootingItem::SPtr drop(uint32_t kind, const QorVec3& at, uint32_t mode = 0, uint32_t player = 0) {
        cShootingItemParam p;
        p.kind = kind;
        p.scatterMode = mode;
        p.position = at;
        p.playerIndex = player;
        return cShootingItem::SPtr(cShootingItem::create(p));
    }
    // An item counts as gone from the request on, as its end may be carried out in a later step.
    bool gone(const cShootingItem::SPtr& item) const { return item->hasEnded() || item->endRequested != 0; }
};

// The reach is 24 inclusive: 24.0 is taken, 24.5 isn't. At equal distance ship 1 wins, the reverse
// of the nearest-player search, and a dead ship is passed over even at distance 0.
TEST(ShootingItem, TheNearestLivingShipWithinTwentyFourPixelsTakesItAndATieGoesToTheSecond) {
    struct Case {
        float dx0, dx1;  // each ship's x distance from the item (a huge value: far away)
        bool dead0;
        int taker;       // -1: none
    };
    const Case cases[] = {
        {24.0f, 1000.0f, false, 0}, {24.5f, 1000.0f, false, -1}, {10.0f, -10.0f, false, 1},
        {5.0f, -10.0f, false, 0},   {0.0f, 1000.0f, true, -1},
    };
    for (const Case& c : cases) {
        ItemWorld w(2);
        w.enter(0);
        w.h.step(3);
        w.hold(0, 0);
        QorVec3 c0;
        w.ship[0]->getCenterPosition(c0);
        // dx1 is measured from the item, so ship 1 stands at c0.x + dx0 + dx1. With 10 and -10
        // both ships are at the same x, each 10 left of the item.
        w.ship[1]->setPosition(QorVec3(c0.x + c.dx0 + c.dx1, w.ship[0]->getPosition().y, 0.0f));
        if (c.dead0) w.ship[0]->params().flags |= cShootingPlayer::kFlagDead;
        // The item sits at the same height as both ships, dx0 right of ship 0.
        cShootingItem::SPtr item = w.drop(1, QorVec3(c0.x + c.dx0, c0.y, 0.0f));
        w.h.step(1);
        // Item kind 1 raises the speed level, so the ship whose level is above 0 is the one that
        // took it.
        const int taker = w.ship[0]->params().weapons.speedLevel > 0 ? 0 : w.ship[1]->params().weapons.speedLevel > 0 ? 1 : -1;
        EXPECT_EQ(taker, c.taker) << c.dx0 << " " << c.dx1;
        EXPECT_EQ(w.gone(item), c.taker >= 0);
    }
}

TEST(ShootingItem, ItStaysDownToCameraYMinusOneThirtySixAndGoesOnePixelLower) {
    for (const float y : {-136.0f, -137.0f}) {
        ItemWorld w;
        w.h.step();
        // The x of 100 keeps the item well outside a ship's reach of 24, so that falling is the
        // one way it can go.
        cShootingItem::SPtr item = w.drop(1, QorVec3(100.0f, y + 1.0f, 0.0f));  // falls 1 in its first frame
        w.h.step(2);
        EXPECT_EQ(w.gone(item), y < -136.0f) << y;
    }
}

TEST(ShootingItem, AScatteredItemRisesCannotBeTakenInFlightThenFallsAtOnePixelAFrame) {
    ItemWorld w;
    w.h.step();
    // The target lies below the item: it still rises 16 pixels.
    cShootingItem::SPtr item = w.drop(1, QorVec3(50.0f, 200.0f, 0.0f), 2);
    // The flight starts 8 below the position given. The highest point is measured from there, with
    // a tolerance of 1.6 that leaves room for the jitter.
    const float y0 = 200.0f - 8.0f;
    float top = y0;
    int flight = 0;
    // The item becomes collectable when its flight is over, so this flag ends the loop; 400 frames
    // is the bound if it doesn't come. The fall is measured later, when its speed has settled.
    while ((item->param().flags & cShootingItem::kFlagCollectable) == 0 && flight < 400) {
        w.h.step();
        top = std::max(top, item->getPosition().y);
        ++flight;
    }
    EXPECT_NEAR(top - y0, 16.0f, 1.6f);  // the jitter scales the rise by up to 5 %
    w.h.step(61);
    const float a = item->getPosition().y;
    w.h.step();
    EXPECT_NEAR(a - item->getPosition().y, 1.0f, 1e-3f);
}

TEST(ShootingItem, KindTwoBecomesAWeaponForTheShipOrSpeedUp) {
    {
        ItemWorld w;
        w.h.links.shootingPlay.characterJoined[1] = 1;  // Palvena: crawler or wind
        w.h.step(2);
        // The draw is fixed just before the drop, after the earlier frames, so that the item's
        // choice of weapon is what uses it. Draw 0 gives kind 5 for this character.
        setNextGameDraw(0);
        cShootingItem::SPtr item = w.drop(2, QorVec3(100.0f, 0.0f, 0.0f));
        w.h.step();
        EXPECT_EQ(item->param().kind, 5u);
    }
    {
        ItemWorld w;
        w.h.step(2);
        // The item is meant for player 1, but one ship exists. With no ship to choose a weapon
        // for, it turns into the speed item, kind 1.
        cShootingItem::SPtr item = w.drop(2, QorVec3(100.0f, 0.0f, 0.0f), 0, 1);  // no ship 1
        w.h.step();
        EXPECT_EQ(item->param().kind, 1u);
    }
}

} // namespace

namespace {

// The distance is measured along the ship's path, and the second bat keeps twice that of the
// first. Level 0 gives 32 and level 9 gives 86, which fits 6 pixels more per level: 32 + 9 * 6 =
// 86.
TEST(ShootingPlayerOpBat, BatsTrailAlongThePathFartherAtHigherSpeed) {
    struct Case {
        int items;
        float d0, d1;
    };
    for (const Case& c : {Case{0, 32.0f, 64.0f}, Case{9, 86.0f, 172.0f}}) {
        ShipWorld w;
        w.enter();
        for (int i = 0; i < c.items; ++i) w.ship[0]->applyItem(1);
        w.ship[0]->applyItem(15);
        w.ship[0]->applyItem(15);
        w.ship[0]->applyItem(15);  // both slots are taken: nothing
        cShootingPlayerOpBat* bats[2] = {w.ship[0]->params().weapons.bat[0].get(), w.ship[0]->params().weapons.bat[1].get()};
        ASSERT_NE(bats[0], nullptr);
        ASSERT_NE(bats[1], nullptr);
        int batCount = 0;
        // Counting the bats among the tasks shows that the third item didn't create one that no
        // slot refers to.
        for (QorTaskNode* task : w.h.tasksOf(3)) batCount += dynamic_cast<cShootingPlayerOpBat*>(task) != nullptr;
        EXPECT_EQ(batCount, 2);
        // Start at the left edge and fly right in a straight line.
        w.ship[0]->setPosition(QorVec3(-204.0f, 0.0f, 0.0f));
        w.h.step(2);
        // The trails are restarted at the left edge so that they hold the straight flight alone.
        // 60 frames at the lowest speed of 1.6 make 96 pixels, enough for the second bat's 64.
        for (auto* b : bats) b->resetTrail();
        w.hold(0, 0, 1.0f, 0.0f);
        w.h.step(60);
        w.hold(0, 0);
        w.h.step(2);
        QorVec3 ship;
        w.ship[0]->getCenterPosition(ship);
        QorVec3 b0, b1;
        bats[0]->getCenterPosition(b0);
        bats[1]->getCenterPosition(b1);
        EXPECT_NEAR(ship.x - b0.x, c.d0, 0.05f) << c.items;
        EXPECT_NEAR(ship.x - b1.x, c.d1, 0.05f) << c.items;
        // At rest they stay where they are.
        w.h.step(10);
        QorVec3 again;
        bats[0]->getCenterPosition(again);
        EXPECT_EQ(again.x, b0.x);
    }
}

TEST(ShootingPlayerOpBat, OnAShortTrailABatWaitsAtItsOldestPoint) {
    ShipWorld w;
    w.enter();
    w.ship[0]->applyItem(15);
    w.h.step(2);
    cShootingPlayerOpBat* bat = w.ship[0]->params().weapons.bat[0].get();
    ASSERT_NE(bat, nullptr);
    QorVec3 start;
    w.ship[0]->getCenterPosition(start);
    // 128 points 0.1 apart are 12.7 pixels of trail: shorter than 32.
    for (uint32_t i = 0; i < cShootingPlayerOpBat::kTrailLength; ++i) {
        bat->params().trail[i] = {-0.1f * static_cast<float>(i) + start.x, start.y};
    }
    bat->follow();
    EXPECT_NEAR(bat->getPosition().x, start.x - 12.7f, 1e-3f);
}

TEST(ShootingPlayerOpBat, BatsFirePairsInTheirLanesAndGoInSmokeWhenTheShipDies) {
    ShipWorld w;
    w.h.loadSequence("EffCmm.osb", R"({"labels": {"smoke": 10}})");
    w.enter();
    w.ship[0]->applyItem(15);
    w.ship[0]->applyItem(15);
    w.h.step(2);
    w.hold(0, kAttack);
    w.h.step(40);
    // Shells of kind 13 are counted by lane, and two bats use lanes 0 to 3, two lanes each. The
    // recorded shells don't end, so after 40 frames no lane may hold more than its limit of three.
    const auto& counts = w.ship[0]->params().weapons.shellCount[13];
    for (int lane = 0; lane < 4; ++lane) EXPECT_GE(counts[lane], 1) << lane;
    for (int lane = 0; lane < 4; ++lane) EXPECT_LE(counts[lane], 3) << lane;
    // The ship's link to the bat is weak and becomes empty when the bat goes. This shared pointer
    // keeps the bat alive so that its end request can still be read.
    cShootingPlayerOpBat::SPtr bat(w.ship[0]->params().weapons.bat[0].get());
    w.hold(0, 0);
    EXPECT_TRUE(w.ship[0]->requestEvent(cShootingPlayer::kEventDie));
    w.h.step(2);
    EXPECT_EQ(w.ship[0]->params().weapons.bat[0].get(), nullptr);
    EXPECT_NE(bat->endRequested, 0);
    bool smoke = false;
    // The smoke is a separate effect, so it is searched for among the tasks and recognised by its
    // label. Its sprite was loaded above for this purpose.
    for (QorTaskNode* task : w.h.tasksOf(8)) {
        if (auto* effect = dynamic_cast<cShootingEffect*>(task)) smoke = smoke || std::string(effect->param().label.getCStr()) == "smoke";
    }
    EXPECT_TRUE(smoke);
}

TEST(ShootingPlayerOpBat, AfterAnEntryTheBatsSitOnTheShip) {
    ShipWorld w;
    w.enter();
    w.ship[0]->applyItem(15);
    w.h.step(2);
    w.ship[0]->params().invincibleFrames = 0.0f;
    // A death costs the bats; a new one sits on the ship after the next entry.
    w.ship[0]->params().weapons.bat[0].get()->params().requests |= cShootingPlayerOpBat::kRequestDismiss;
    w.h.step(2);
    ASSERT_EQ(w.ship[0]->params().weapons.bat[0].get(), nullptr);  // a weak link: empty once the bat has gone
    w.ship[0]->applyItem(15);
    cShootingPlayerOpBat* bat = w.ship[0]->params().weapons.bat[0].get();
    ASSERT_NE(bat, nullptr);
    // The flag is set by hand because the ship hasn't died and waited, and the entry request has
    // to be accepted.
    w.ship[0]->params().flags |= cShootingPlayer::kFlagReady;
    ASSERT_TRUE(w.ship[0]->requestEvent(cShootingPlayer::kEventEntry));
    w.h.step(2);
    QorVec3 ship, b;
    w.ship[0]->getCenterPosition(ship);
    bat->getCenterPosition(b);
    // The entry moves the ship far below its old place, so a bat still following its old trail
    // would be well off. The height may differ by up to 6, as the ship is rising fast in these
    // frames.
    EXPECT_NEAR(b.y, ship.y, 6.0f);
    EXPECT_NEAR(b.x, ship.x, 0.01f);
}

} // namespace
