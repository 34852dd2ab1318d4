// The spear user's dispatcher, stomp, song and impact lance on a small map.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cPshWork.h"
#include "game/framework/links/cEventLinks.h"
#include "game/player/ItemParamSheets.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/StageEventsStub.h"

using PlBase::cBody;

namespace {

// Drives character 4's body through real frames on a walled floor map and checks what its actions
// change. Each test equips a sub weapon in the slot, makes a body, asks for an action by number
// with changeAction and steps the harness. The fixture's shell factory notes the kind of each
// shell asked for, so a throw shows up both as weapon points spent and as an entry in that list.
// Action numbers follow the equipped selection: selection 1 is asked for as 12 and selection 5 as
// 16.
constexpr uint32_t kPalvenaAttack = cScriptedPad::bit(cBody::kAttack);

// A stage event manager that only counts the main HUD's face refreshes it is asked for, and
// what the first character's life was then.
class cFaceWatch : public cStageEventsStub {
public:
    // Reads the life at the moment of the call, so a test can tell whether the refresh came before
    // or after a change of life.
    void flashFallenFaces() override {
        ++refreshes;
        lifeAtRefresh = getCurrentCharacterLife(0);
    }
    int refreshes = 0;
    // Starts below zero, so a watch that was never called cannot pass for one that saw a real life
    // value.
    float lifeAtRefresh = -1.0f;
};

class Palvena : public testing::Test {
public:
    Palvena() {
        t.slot.join({4, 0, 1}).setWeaponPoints(50, 50);
        t.h.loadMap(walledFloorMap());
        // Puts plain shell works in the place of the real classes: they live under the body's keys
        // like real shells, but the test sees just the kinds and their order. The lambda captures
        // the fixture, whose list must stay alive as long as the factory is in use.
        t.h.links.playerShellFactory = [this](cPlWork&, const QorVec3&, uint32_t, uint32_t, int32_t kind, int32_t,
                                              int32_t) -> cPshWork* {
            kinds.push_back(kind);
            return new cPshWork(4, kind, 0, 0, true, 1);
        };
    }
    // The settling frames let a body placed on the floor at y 16 land before the test acts. A test
    // that wants it falling starts high and settles for a single frame, so it is still in the air.
    cBody& make(const QorVec3& at = QorVec3(200.0f, 16.0f, 0.0f), int settle = 2) {
        cBody& body = t.make(0, at);
        t.step(settle);
        return body;
    }
    // An axis without a speed reads as 0, so the tests can compare speeds without first asking
    // whether the body has one.
    float vx(const cBody& b) const { return b.hasSpeed(0) ? b.getSpeed(0) : 0.0f; }
    float vy(const cBody& b) const { return b.hasSpeed(1) ? b.getSpeed(1) : 0.0f; }

    PlayerBodyHarness t;
    std::vector<int32_t> kinds;
};

TEST_F(Palvena, TheDispatcherRefusesWithoutPayingAndPaysWhereTheThrowTakesPlace) {
    struct Case {
        uint32_t selection;
        bool inAir;
        bool accepted;
        bool pays;
    };
    const Case cases[] = {
        {1, false, true, false},  // the song pays when it takes effect
        {1, true, false, false},  {2, false, true, true}, {3, true, true, true},
        {4, true, true, true},    {5, false, true, true}, {5, true, false, false},
    };
    // Weapon points are not refilled between the cases, so each one compares with the total it
    // read itself just before asking.
    for (const Case& c : cases) {
        t.slot.setSubWeapon(4, c.selection);
        cBody& body = make(c.inAir ? QorVec3(200.0f, 120.0f, 0.0f) : QorVec3(200.0f, 16.0f, 0.0f), c.inAir ? 1 : 2);
        const uint32_t before = getCurrentWeaponPoints();
        // The cost is read before the action is asked for, and the points are compared with no
        // frame in between: a throw that pays does so inside changeAction.
        const uint32_t cost = body.getSelectedSubWeaponCost();
        EXPECT_EQ(body.changeAction(11 + c.selection), c.accepted) << c.selection << c.inAir;
        EXPECT_EQ(getCurrentWeaponPoints(), c.pays ? before - cost : before) << c.selection;
        t.h.clearLayers();
        // The harness still holds a counted pointer to the body after the layers are cleared, so
        // the reference stays good here. The next make replaces that pointer.
        body.shells.clear();
    }
}

// Her records from the default sheet; the mask and the attack-up item raise only the spear's
// own three, never the lance's shock wave or the shells' records.
TEST_F(Palvena, HerAttackRecordsAndWhatTheMaskAndTheAttackUpItemAdd) {
    struct Case {
        uint32_t record;
        float power;
        uint32_t bits;
        uint32_t flags;
        float interval;
        bool raised;
    };
    const Case cases[] = {
        {0, 4.0f, 1, 0x80, 6.0f, true},   {1, 4.0f, 1, 0x80, 6.0f, true},  {2, 1.0f, 1, 0x88, 6.0f, true},
        {3, 6.0f, 1, 0, 6.0f, false},     {17, 0.0f, 1, 0x60, 0.0f, false}, {18, 1.0f, 1, 0x10, 6.0f, false},
        {19, 6.0f, 2, 0, 6.0f, false},    {20, 9.0f, 1, 0, 6.0f, false},    {21, 4.0f, 2, 0, 6.0f, false},
        {22, 5.0f, 1, 0, 6.0f, false},
    };
    // The harness registers the player sheets alone; the attack-up item's amount comes from the
    // item sheets, so they must be there before the table is applied.
    registerItemParamSheets();
    cBody& body = make();
    // The plain pass has to come first: the mask time and the item flag are set on the same body
    // and slot and are not taken back.
    for (bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "mask and attack-up item" : "plain");
        if (raised) {
            body.maskTime = 100.0f;
            t.slot.slot().setFlag(94);
        }
        // The table is computed anew on each pass. With both bonuses record 2 goes from 1 to 3,
        // while record 20 stays at 9.
        body.applyAttackTable();
        // The item's amount on the default sheet is one; the mask adds one more.
        const float plus = raised ? 2.0f : 0.0f;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.record);
            const cBody::AttackRecord& r = body.attackTable[c.record];
            const float power = c.power + (c.raised ? plus : 0.0f);
            EXPECT_EQ(r.power[0], power);
            EXPECT_EQ(r.power[1], power);
            EXPECT_EQ(r.power[2], power);
            EXPECT_EQ(r.hitBits, c.bits);
            EXPECT_EQ(r.flags, c.flags);
            EXPECT_EQ(r.interval, c.interval);
            // The hit parameters must show the same power as the body's table, since a box finds
            // its record by this lookup.
            EXPECT_EQ(body.getHitParams()->findAttackEntry(c.record)->power[0], power);
        }
    }
}

// The posture her part's label stands for: squatting (1), in the air (2) or standing (0).
TEST_F(Palvena, PostureKindsByTheLabelOnHerPart) {
    // The match is by the exact label and not by its beginning: attack_jump0 and attack_jump1
    // count as in the air, yet attack_jump2 gives 0, and so does Impact0 beside Impact1.
    const std::pair<const char*, int> labels[] = {
        {"attack_squat0", 1},     {"attack_squat1", 1},     {"attack_squat2", 1}, {"attack_jump0", 2},
        {"attack_jump1", 2},      {"upperattack_jump0", 2}, {"upperattack_jump1", 2}, {"weapon_jump0", 2},
        {"weapon_jump1", 2},      {"stompattack0", 2},      {"stompattack1", 2},  {"Impact1", 2},
        {"Impact2", 2},           {"stay0", 0},             {"attack_stand1", 0}, {"attack_jump2", 0},
        {"upperattack_stand0", 0}, {"Impact0", 0},
    };
    std::vector<std::pair<std::string, double>> described;
    for (const auto& [label, kind] : labels) described.emplace_back(label, 30.0);
    t.h.loadSequenceDescription("PlPalvena.osb", timedLabels(described));
    cBody& body = make();
    for (const auto& [label, kind] : labels) {
        SCOPED_TRACE(label);
        body.playObjSeq(hashName(label), PlBase::kPalvena);
        // Confirms that the label really plays; otherwise a kind of 0 could come from a missing
        // label instead of from the rule.
        ASSERT_EQ(body.getObjSeqLabel(PlBase::kPalvena), hashName(label));
        EXPECT_EQ(body.getPostureKind(), kind);
    }
}

// Two shards fill keys 20 and 21, so a third throw has no key to take until one of them ends.
TEST_F(Palvena, AShardIsRefusedWhileItsKeysLiveAndTheNextThrowTakesTheFreedKey) {
    t.slot.setSubWeapon(4, 3);
    cBody& body = make();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(body.changeAction(14));
        // Thirty frames are enough for the shard to leave her hand and for the next action to be
        // accepted.
        t.step(30);
    }
    ASSERT_TRUE(body.isShellAlive(20) && body.isShellAlive(21));
    const uint32_t before = getCurrentWeaponPoints();
    EXPECT_FALSE(body.changeAction(14));
    EXPECT_EQ(getCurrentWeaponPoints(), before);

    // A weak link, not the address: the new shell may well take the ended one's memory.
    QorTWeakPointer<cWork> first(body.getShell(20));
    first->requestEnd();
    // The request alone does not free the key; the shell goes away in the next frame.
    t.step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(body.changeAction(14));
    t.step(30);
    EXPECT_TRUE(body.isShellAlive(20));

    t.slot.setSubWeapon(4, 2);
    EXPECT_TRUE(body.changeAction(13));
    t.step(30);
    EXPECT_FALSE(body.changeAction(13));  // one plant at a time
    // Three shards and one plant: neither of the two refused requests reached the factory.
    EXPECT_EQ(kinds, (std::vector<int32_t>{28, 28, 28, 24}));
}

TEST_F(Palvena, AStompHitWhileFallingBouncesAndALateSidewaysInputStillSteersOnce) {
    for (bool late : {false, true}) {
        cBody& body = make(QorVec3(200.0f, 150.0f, 0.0f), 1);
        // Down is held in both passes. The early pass also holds sideways before the hit, the late
        // one adds it a frame after the bounce.
        t.pad[0].hold(0, late ? 0.0f : 1.0f, -1.0f);
        t.step(3);
        ASSERT_EQ(body.actionId, 19u);
        ASSERT_LT(vy(body), 0.0f);
        EXPECT_NE(body.hits().flags & cHitWork::kHitAttack, 0);  // the spear hurts on the way down
        // Setting the bit by hand stands for the contact, so no target is needed and the bounce
        // starts on a known frame.
        body.actionFlags |= 0x2u;  // what a landed hit sets
        t.step();
        EXPECT_NEAR(vy(body), 3.6f, 0.3f) << late;
        EXPECT_EQ(body.hits().flags & cHitWork::kHitAttack, 0) << late;  // ...and not on the way up
        // She never jumped before this fall: the bounce takes the place's gravity all the same.
        EXPECT_LT(body.jumpGravity, 0.0f) << late;
        if (!late) {
            EXPECT_FLOAT_EQ(vx(body), 1.2f);
        } else {
            EXPECT_FLOAT_EQ(vx(body), 0.0f);
            t.pad[0].hold(0, 1.0f, 0.0f);
            t.step();
            // The late input gives the same 1.2 as one held from the start.
            EXPECT_FLOAT_EQ(vx(body), 1.2f);
        }
        t.h.clearLayers();
    }
}

// The window is short: sideways input on the first frame after the bounce steers, as the test
// above shows, but here six neutral frames pass first and the input on the seventh leaves the
// speed at 0.
TEST_F(Palvena, ALateInputAfterTheWindowDoesNotSteer) {
    cBody& body = make(QorVec3(200.0f, 150.0f, 0.0f), 1);
    t.pad[0].hold(0, 0.0f, -1.0f);
    t.step(3);
    body.actionFlags |= 0x2u;
    t.step();
    t.pad[0].hold(0, 0.0f, 0.0f);
    t.step(6);
    t.pad[0].hold(0, 1.0f, 0.0f);
    t.step();
    EXPECT_FLOAT_EQ(vx(body), 0.0f);
}

TEST_F(Palvena, TheSongHealsTheWholePartyAfterItsOpeningAndIsThenUnequipped) {
    t.slot.setLife(0, 1.0f).setLife(1, 5.0f).setSubWeapon(4, 1);
    cFaceWatch events;
    t.h.links.events = &events;
    cBody& body = make();
    const uint32_t before = getCurrentWeaponPoints();
    const uint32_t cost = body.getSelectedSubWeaponCost();
    ASSERT_TRUE(body.changeAction(12));
    // The effect must fall within frames 299 to 302. Until then life, points and the HUD are
    // untouched.
    t.step(298);
    EXPECT_FLOAT_EQ(getCurrentCharacterLife(0), 1.0f);
    EXPECT_EQ(getCurrentWeaponPoints(), before);
    EXPECT_EQ(events.refreshes, 0);
    t.step(4);
    // The HUD marks the faces once, as the song takes effect and before the party is healed.
    EXPECT_EQ(events.refreshes, 1);
    EXPECT_FLOAT_EQ(events.lifeAtRefresh, 1.0f);
    // The song gives 8: 1 becomes 9, while 5 would become 13 and stops at 10.
    EXPECT_FLOAT_EQ(getCurrentCharacterLife(0), 9.0f);
    EXPECT_FLOAT_EQ(getCurrentCharacterLife(1), 10.0f);  // capped at the maximum
    EXPECT_EQ(getCurrentWeaponPoints(), before - cost);
    EXPECT_EQ(getCharacterSubWeapon(4), 0u);
    t.step(70);
    // The action outlasts its effect, so more frames pass before she stands again, and the faces
    // must not be refreshed a second time meanwhile.
    EXPECT_EQ(body.actionId, cBody::kActionStay);
    EXPECT_EQ(events.refreshes, 1);
    // The watch is a local object, while the harness lives on until the fixture is torn down, so
    // the link must be cleared before the test returns.
    t.h.links.events = nullptr;
}

TEST_F(Palvena, ASongCutShortByAFallHealsNothing) {
    t.slot.setLife(0, 1.0f).setSubWeapon(4, 1);
    cBody& body = make();
    ASSERT_TRUE(body.changeAction(12));
    t.step(10);
    // Lifting the body takes the floor from under it, which ends the song and returns it to its
    // stay action.
    body.setPosition(QorVec3(200.0f, 120.0f, 0.0f));
    t.step(2);
    EXPECT_EQ(body.actionId, cBody::kActionStay);
    // Runs past the moment at which an uncut song takes effect, so a heal left pending would show.
    t.step(300);
    EXPECT_FLOAT_EQ(getCurrentCharacterLife(0), 1.0f);
    // The song stays equipped, because unequipping belongs to the effect and not to the start.
    EXPECT_EQ(getCharacterSubWeapon(4), 1u);
}

TEST_F(Palvena, TheLanceIsLostWithItsFloorAndCannotBeCancelledRightAfterTheJump) {
    t.slot.setSubWeapon(4, 5);
    cBody& lost = make();
    const uint32_t before = getCurrentWeaponPoints();
    ASSERT_TRUE(lost.changeAction(16));
    t.step(5);
    lost.setPosition(QorVec3(200.0f, 120.0f, 0.0f));
    t.step(2);
    EXPECT_EQ(lost.actionId, cBody::kActionStay);
    // The lance pays when it is accepted, so the points stay spent although no shell ever
    // appeared.
    EXPECT_EQ(getCurrentWeaponPoints(), before - lost.getSelectedSubWeaponCost());
    EXPECT_TRUE(kinds.empty());
    t.h.clearLayers();

    cBody& body = make();
    ASSERT_TRUE(body.changeAction(16));
    // Waits for the shock wave itself instead of a fixed frame; 40 is just a limit that keeps a
    // failure from hanging.
    for (int i = 0; i < 40 && kinds.empty(); ++i) t.step();
    ASSERT_EQ(kinds, (std::vector<int32_t>{27}));
    EXPECT_LT(body.jumpGravity, 0.0f) << "the jump takes the place's gravity";
    t.step(2);
    t.pad[0].hold(kPalvenaAttack);
    t.step();
    // Released at once, so the press ten frames later is a new one.
    t.pad[0].release();
    EXPECT_EQ(body.actionId, 16u);
    t.step(10);
    t.pad[0].hold(kPalvenaAttack);
    t.step();
    t.pad[0].release();
    // The same press that was ignored three frames after the shock wave now breaks the lance off
    // into the attack action.
    EXPECT_EQ(body.actionId, cBody::kActionAttack);
}

}  // namespace
