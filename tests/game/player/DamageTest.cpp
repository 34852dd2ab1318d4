// What a body's attacks are worth, what a hit on it takes after difficulty and episode, the
// knock-back it flies, and the gravity and friction it moves with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/player/ItemParamSheets.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace damagetest {

// 27 columns with the floor's top at y 16; 'l' cells are low gravity.
cTextMap floorMap(char air = ' ') {
    cTextMap map;
    map.legend = {{'#', {16, 0}}, {'l', {0, 0x4000}}};
    // The filler goes into the 25 inner cells of all eleven rows, so passing 'l' makes the whole
    // room above the floor low gravity while walls and floor stay the same.
    map.rows.assign(11, "#" + std::string(25, air) + "#");
    map.rows.push_back(std::string(27, '#'));
    return map;
}

class Damage : public testing::Test {
public:
    Damage() {
        registerItemParamSheets();
        t.slot.join({0, 1, 2, 3, 6});
    }
    cBody& make(uint32_t character = 0, const cTextMap& map = floorMap()) {
        // The character is chosen before the body is made, so the body starts as that character. A
        // later setPlayer changes the slot, and the tests then call applyAttackTable or
        // applyCharacter where the body's own data must follow.
        t.slot.setPlayer(0, character);
        t.h.loadMap(map);
        cBody& body = t.make(0, QorVec3(200.0f, 16.0f, 0.0f));
        t.step(2);
        return body;
    }
    size_t count(uint32_t cue, uint16_t bank) const {
        return static_cast<size_t>(std::count_if(t.h.links.sounds.begin(), t.h.links.sounds.end(),
                                                 [&](const auto& s) { return s.cue == cue && s.bank == bank; }));
    }
    // Kept by the fixture: the handlers take the record by reference.
    DamageInfo& hit(float power, float fromX = 0.0f) {
        // Each call wipes the one shared record and returns a reference to it, so an earlier
        // result changes with the next call. Tests that set more fields first copy it into a local
        // DamageInfo.
        DamageInfo& info = info_;
        info = DamageInfo{};
        info.damage = power;
        // The bodies here start at x 200, so the default 0 is a hit from the left and 300 one from
        // the right.
        info.contactX = fromX;
        info.contactY = 32.0f;
        return info;
    }

    PlayerBodyHarness t;
    DamageInfo info_;
};

TEST_F(Damage, AttackRecordsOfTheDefaultSheets) {
    t.slot.setPlayMode(2);
    struct Case {
        uint32_t character;
        uint32_t record;
        float power[3];
        uint32_t bits;
        uint32_t flags;
        float interval;
    };
    // The three powers are compared one by one because they can differ: record 11 of character 1
    // has 3 first and then 2 and 2.
    const Case cases[] = {
        {0, 0, {4.0f, 4.0f, 4.0f}, 1, 0x80, 6.0f},
        {0, 3, {12.0f, 12.0f, 12.0f}, 1, 0x84, 12.0f},
        {0, 6, {8.0f, 8.0f, 8.0f}, 1, 0, 12.0f},  // the exploding chain while enhanced
        {0, 9, {1.0f, 1.0f, 1.0f}, 1, 0, 12.0f},
        {1, 0, {4.0f, 4.0f, 4.0f}, 1, 0, 6.0f},
        {1, 1, {22.0f, 22.0f, 22.0f}, 8, 0x84, 12.0f},
        {1, 11, {3.0f, 2.0f, 2.0f}, 2, 0, 0.0f},
        {1, 12, {3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
        {3, 0, {5.0f, 5.0f, 5.0f}, 1, 0, 6.0f},
        {3, 16, {3.0f, 1.0f, 1.0f}, 2, 0, 6.0f},
    };
    cBody& body = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " record " << c.record);
        t.slot.setPlayer(0, c.character);
        // The same body serves all rows, so its table has to be filled again after each change of
        // character. Without this call the checks would read the previous character's records.
        body.applyAttackTable();
        const cBody::AttackRecord& r = body.attackTable[c.record];
        EXPECT_EQ(r.power[0], c.power[0]);
        EXPECT_EQ(r.power[1], c.power[1]);
        EXPECT_EQ(r.power[2], c.power[2]);
        EXPECT_EQ(r.hitBits, c.bits);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(r.interval, c.interval);
        // The hit parameters must give the same first power under the same record number as the
        // body's table, since both describe one attack.
        EXPECT_EQ(body.getHitParams()->findAttackEntry(c.record)->power[0], c.power[0]);
    }
    // The defence block the hit parameters point to: no bonus, every scale 1.0.
    const HitParam::DefenceEntry* block = body.getHitParams()->findDefenceEntry(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->defence, 0.0f);
    for (float resistance : block->resistance) EXPECT_EQ(resistance, 1.0f);
    EXPECT_EQ(block->weakness, 1.0f);
    EXPECT_EQ(block->flags, 0u);
    EXPECT_EQ(block->freezeTime, 1.0f);
    EXPECT_EQ(block->hitStopFactor, 1.0f);

    // The mask adds one to the sword user's own records, the attack-up item its amount.
    t.slot.setPlayer(0, 0);
    // getAttackPower leaves out both bonuses, so it serves as the base: record 0 is worth 4, and
    // the table holds 4 + 1 + 1 = 6. Flag 94 stands for the item and adds 1 here. The table is
    // filled again because the bonuses go in at that moment.
    body.maskTime = 100.0f;
    t.slot.slot().setFlag(94);
    body.applyAttackTable();
    for (uint32_t k = 0; k <= 5; ++k) EXPECT_EQ(body.attackTable[k].power[0], body.getAttackPower(k, 1) + 2.0f) << k;
    EXPECT_EQ(body.attackTable[6].power[0], 8.0f) << "the chain takes neither";

    EXPECT_EQ(body.getAttackPower(14, 1), 0.0f);
    EXPECT_EQ(body.getAttackPower(17, 1), 0.0f);
    EXPECT_EQ(body.getAttackPower(7, 1), 2.0f);
    // Leaving play mode 2 lowers record 6 from 8 to 7, while record 7 is worth 2 in both modes.
    t.slot.setPlayMode(1);  // not enhanced
    EXPECT_EQ(body.getAttackPower(6, 1), 7.0f);
    EXPECT_EQ(body.getAttackPower(7, 1), 2.0f);
    t.slot.setPlayer(0, 0xff);
    EXPECT_EQ(body.getAttackPower(0, 1), 0.0f) << "a body without a character";
}

TEST_F(Damage, LifeTakenAfterDifficultyEpisodeAndOptions) {
    struct Case {
        const char* what;
        uint32_t difficulty;
        uint32_t episode;
        float life;
        float power;
        uint32_t options;
        uint32_t spikeFlags;  // bit 3 with a map hazard: unavoidable
        float left;
    };
    // One column or two change per row, so a failure points to one rule. On the hardest difficulty
    // a hit of 1 becomes 1 + 2 = 3 and leaves 7 of 10. In the final episode it becomes 2 and
    // leaves 8, with the five characters the fixture joins. With the option, 2 - 5 stops at 1
    // instead of reaching 0.
    const Case cases[] = {
        {"a small hit is taken as it is", 1, 0, 10.0f, 0.4f, 0, 0, 9.6f},
        {"a whole hit stays one whatever the casual change", 2, 0, 10.0f, 1.0f, 0, 0, 9.0f},
        {"the hardest difficulty adds two", 0, 0, 10.0f, 1.0f, 0, 0, 7.0f},
        {"the final episode adds one from four allies", 1, 3, 10.0f, 1.0f, 0, 0, 8.0f},
        {"the option keeps one life", 1, 0, 2.0f, 5.0f, 0x4, 0, 1.0f},
        {"but not on the hardest difficulty", 0, 0, 2.0f, 5.0f, 0x4, 0, 0.0f},
        {"nor against an unavoidable hit", 1, 0, 2.0f, 5.0f, 0x4, 0x8, 0.0f},
    };
    cBody& body = make();
    t.h.links.hasGameManager = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.slot.setDifficulty(c.difficulty);
        t.slot.slot().params().episode = c.episode;
        t.slot.setLife(0, c.life);
        // The value 2 is set in all rows, so the option bit alone makes the difference between
        // them.
        t.h.links.playFlagWord = 2 | c.options;
        DamageInfo info = hit(c.power, 300.0f);
        info.mapHazard = c.spikeFlags != 0 ? 1 : 0;
        info.spikeFlags = c.spikeFlags;
        // The handler is called directly, without canTakeDamage and without a step in between, so
        // each row takes its hit straight after the one before.
        body.onDamage(info);
        EXPECT_FLOAT_EQ(t.slot.slot().getCharacterLife(0), c.left);
        // The life is held in two places, the slot and the hit parameters, and a hit has to leave
        // both at the same value.
        EXPECT_FLOAT_EQ(body.getHitParams()->life, c.left);
        EXPECT_TRUE(body.isInvincible());
        EXPECT_EQ(body.changeInvincibleTimer, 90.0f);
        // Ends the damage action so that the next row's hit again starts from the stay.
        body.changeAction(cBody::kActionStay);
    }
}

TEST_F(Damage, KnockBackAwayFromTheAttackerExceptOnTheCasualDifficulty) {
    cBody& body = make();
    // The contact at 300 lies right of the body at 200, so the direction is -1, to the left. A
    // contact at 100 turns it to 1.
    body.onDamage(hit(1.0f, 300.0f));
    EXPECT_EQ(body.actionId, cBody::kActionDamage);
    EXPECT_EQ(body.damageDirection, -1.0f) << "hit from the right";
    body.changeAction(cBody::kActionStay);
    body.onDamage(hit(1.0f, 100.0f));
    EXPECT_EQ(body.damageDirection, 1.0f);

    body.changeAction(cBody::kActionStay);
    t.slot.setDifficulty(2);
    // The earlier hits may have played this voice too, so the casual hit is measured by the
    // increase.
    const size_t voices = count(0xa411c25au, 0x8000);
    body.onDamage(hit(1.0f, 300.0f));
    EXPECT_EQ(body.actionId, cBody::kActionStay) << "blinks and keeps its action";
    EXPECT_TRUE(body.isInvincible());
    EXPECT_EQ(count(0xa411c25au, 0x8000), voices + 1);

    body.setDemoMode(true);
    DamageInfo info = hit(1.0f);
    EXPECT_FALSE(body.canTakeDamage(info)) << "no damage in demo mode";
}

// The blink that follows a hit lasts 90 frames: from the end of the damage action, or on the
// casual difficulty (no damage action) from the hit itself.
TEST_F(Damage, TheBlinkLastsNinetyFramesFromTheEndOfTheDamageActionOrFromACasualHit) {
    for (uint32_t difficulty : {1u, 2u}) {
        SCOPED_TRACE(difficulty == 2 ? "casual" : "veteran");
        // A harness of its own for each difficulty keeps life, blink and action of the first run
        // out of the second.
        PlayerBodyHarness local;
        local.slot.join({0});
        local.slot.setDifficulty(difficulty);
        local.h.loadMap(floorMap());
        cBody& body = local.make(0, QorVec3(200.0f, 16.0f, 0.0f));
        local.step(2);
        DamageInfo info = hit(1.0f, 300.0f);
        body.onDamage(info);
        int actionFrames = 0;
        // The bound of 200 ends the loop if the action never finishes, and the assertion after it
        // then fails instead of the test hanging.
        while (body.actionId != cBody::kActionStay && actionFrames < 200) {
            local.step();
            ++actionFrames;
        }
        ASSERT_EQ(body.actionId, cBody::kActionStay);
        EXPECT_EQ(actionFrames > 0, difficulty != 2) << "the casual hit keeps its action";
        ASSERT_TRUE(body.isInvincible());
        int blinkFrames = 0;
        // Counting starts where the loop above stopped. On the casual difficulty that loop ran no
        // step, so this counts from the hit itself, and both must give 90.
        while (body.isInvincible() && blinkFrames < 200) {
            local.step();
            ++blinkFrames;
        }
        EXPECT_EQ(blinkFrames, 90);
    }
}

TEST_F(Damage, TheKnockBackArcIsTheSameAtEveryGravity) {
    std::vector<float> gravities;
    for (char air : {' ', 'l'}) {
        SCOPED_TRACE(air == ' ' ? "normal gravity" : "low gravity");
        PlayerBodyHarness local;
        local.slot.join({0});
        local.h.loadMap(floorMap(air));
        cBody& body = local.make(0, QorVec3(200.0f, 16.0f, 0.0f));
        local.step(2);
        body.damageDirection = 1.0f;
        ASSERT_TRUE(body.requestDamage());
        local.step();
        // One frame of the arc has gone by: its start speed is one step of gravity back.
        const float g = body.getAccel(1), vx = body.getSpeed(0), vy = body.getSpeed(1) - g;
        // Height is vy² / 2g and width is vx times the air time 2vy / g, with -g used because
        // gravity is negative. With g = -0.25, for example, vy is about 2.45, the flight about
        // 19.6 frames and vx about 1.63. Start speeds must therefore follow from gravity to keep
        // the arc 12 high and 32 wide.
        EXPECT_FLOAT_EQ(vy * vy / (2.0f * -g), 12.0f);
        EXPECT_FLOAT_EQ(vx * 2.0f * vy / -g, 32.0f);
        float top = 0.0f;
        for (int i = 0; i < 200 && !body.isOnFloor(); ++i) {
            local.step();
            top = std::max(top, body.getPosition().y - 16.0f);
        }
        // The position is sampled once a frame and moves in whole steps, so the highest sample can
        // miss the ideal peak by a little; hence the tolerance.
        EXPECT_NEAR(top, 12.0f, 0.6f);
        gravities.push_back(g);
    }
    // Guards the test itself: if both rooms had the same gravity, equal arcs would prove nothing.
    EXPECT_NE(gravities[0], gravities[1]);
}

TEST_F(Damage, PumbleSlidesAndASilentKillSkipsVoiceKnockBackAndDeathAnimation) {
    // Both "damage" and "dead" exist in the sequence, so the label check at the end can tell which
    // of them was played.
    t.h.loadSequence("PlKessrin.osb", R"({"labels": {"stay0": 30, "damage": 20, "dead": 20}})");
    cBody& pumble = make(6);
    pumble.damageDirection = -1.0f;
    ASSERT_TRUE(pumble.requestDamage());
    t.step(11);
    // Direction -1 moves the body left, so the distance is the start minus the position and comes
    // out positive.
    const float slid = 200.0f - pumble.getPosition().x;
    EXPECT_GT(slid, 15.0f);
    EXPECT_LT(slid, 25.0f);
    t.step(3);
    EXPECT_FLOAT_EQ(200.0f - pumble.getPosition().x, slid) << "the slide lasts its ten frames";

    t.slot.setPlayer(0, 0);
    // Brings the body over to character 0 after the slot has changed, so from here on the
    // variable's name no longer tells who it is.
    pumble.applyCharacter();
    t.step();
    const size_t voices = count(0xa411c25au, 0x8000);
    DamageInfo info = hit(20.0f, 300.0f);
    info.mapHazard = 1;
    info.spikeFlags = 0x8;
    pumble.onDamage(info);
    ASSERT_EQ(pumble.actionId, cBody::kActionDamage);
    // Taken after the hit and before the steps, and compared exactly: even a small push during the
    // ten frames would fail.
    const float x = pumble.getPosition().x;
    t.step(10);
    EXPECT_EQ(pumble.actionId, cBody::kActionDead);
    EXPECT_EQ(pumble.getPosition().x, x) << "no knock-back";
    EXPECT_EQ(count(0xa411c25au, 0x8000), voices) << "no voice";
    EXPECT_EQ(pumble.getObjSeqLabel(0), hashName("damage")) << "not \"dead\"";
}

TEST_F(Damage, GravityAndFrictionByState) {
    cBody& body = make(1);
    // In each state the low-gravity type is the normal type plus 3: 2 and 5, 1 and 4, 0 and 3.
    EXPECT_EQ(body.getGravityType(), 2u) << "falling";
    EXPECT_EQ(body.getLowGravityType(), 5u);
    body.stateFlags |= cBody::kStateJump;
    body.jumpCharacter = 1;
    EXPECT_EQ(body.getGravityType(), 1u) << "Luvira's high jump";
    EXPECT_EQ(body.getLowGravityType(), 4u);
    // The body is still character 1, yet the types drop to 0 and 3. The character stored with the
    // jump decides, not the present one.
    body.jumpCharacter = 0;
    EXPECT_EQ(body.getGravityType(), 0u);
    EXPECT_EQ(body.getLowGravityType(), 3u);
    body.jumpGravity = -0.125f;
    EXPECT_EQ(body.getGravity(), -0.125f) << "the jump keeps the gravity it began with";
    body.stateFlags &= ~cBody::kStateJump;

    // Kept as the reference, so the test needs no fixed floor value and can show that leaving demo
    // mode brings the same friction back.
    const float floorFriction = body.getFriction();
    body.onStairs = 1;
    EXPECT_EQ(body.getFriction(), 1.0f);
    body.onStairs = 0;
    body.setDemoMode(true);
    EXPECT_EQ(body.getFriction(), 1.0f);
    body.setDemoMode(false);
    EXPECT_EQ(body.getFriction(), floorFriction);
    // Changing the slot is enough here without applyCharacter, so the friction looks the character
    // up when it is asked for.
    t.slot.setPlayer(0, 6);
    EXPECT_EQ(body.getFriction(), 1.0f) << "Pumble";
}

TEST_F(Damage, TheCameraHoldsTheBodyDownOutsideDemoMode) {
    cBody& body = make();
    t.h.setCamera(QorVec3(216.0f, 120.0f, 0.0f));
    body.movement().flags &= ~0x3u;
    // The start at y 400 is 80 above the limit of 320 and is the same in both halves, so demo mode
    // alone explains the different result.
    body.setPosition(QorVec3(200.0f, 400.0f, 0.0f));
    t.step();
    EXPECT_LE(body.getPosition().y, 320.0f);
    body.setDemoMode(true);
    body.setPosition(QorVec3(200.0f, 400.0f, 0.0f));
    t.step();
    EXPECT_GT(body.getPosition().y, 320.0f);
}

} // namespace
