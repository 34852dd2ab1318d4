// Temrick's spells and their shells: paying when a spell fires, the aura, the ice sword, the
// homing bolts and the copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/QorRand.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshTemrick.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;
using PshStd::cPshTemrick;

// Tells when a freeze starts on it.
class cFreezableTarget : public cShellTarget {
public:
    // The flag goes up before the base handler runs, so a test that steps until it is set stops
    // right after the frame in which the freeze began.
    void onFreezeStart() override {
        frozen = true;
        cShellTarget::onFreezeStart();
    }
    bool frozen = false;
};

// A spell's action is 11 plus its number, so burning is action 12 and the copy 15. The shells have
// keys of their own: 9 for the aura, 10 for the sword, 11 to 13 for the three bolts and 14 for the
// copy.
constexpr uint32_t kBurning = 1, kIce = 2, kLightning = 3, kCopy = 4;

class TemrickTest : public testing::Test {
protected:
    TemrickTest() {
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        // The living labels run for 600 frames, longer than the aura's 420 and the copy's 480, so
        // that a shell's own time decides its end and not its animation. The end labels are short,
        // which keeps the waits after an end small.
        loadShellSprites(t.h, {{"temrick_w1_circle", {600, 0}}, {"temrick_w1_shell", {600, -1}},
                               {"temrick_w1_circleend", {4, -1}}, {"temrick_w1_shellend", {4, -1}},
                               {"temrick_w1_circle_pumble", {600, 0}}, {"temrick_w1_shell_pumble", {600, -1}},
                               {"temrick_w2_sword", {600, 0}}, {"temrick_w2_swordend", {4, -1}},
                               {"temrick_w3_shell", {600, 0}}, {"temrick_w3_shellend", {4, -1}}});
        const auto labels = timedLabels({{"stay0", 30.0}, {"weapon_stand", 30.0}, {"weapon_stand1", 30.0}});
        t.h.loadSequenceDescription("PlTemrick.osb", labels);
        t.h.loadSequenceDescription("PlTemrickcopy.osb", labels);
        t.h.loadMap(floorRoom());
        // Character 2 casts the spells; 3 and 6 join so that tests can switch to them. The 30
        // points are what the tests count down from, for example 30 - 5 = 25 after a burning aura.
        t.slot.join({2, 3, 6}).setWeaponPoints(30, 30);
    }
    // The enemy group is reached through a global lookup and not through the harness, so targets
    // added by one test would still be listed in the next if it were not emptied here.
    ~TemrickTest() override { Work::getWorkGroup(Work::cWorkGroup::kEnemies)->clear(); }

    cBody& make(float x = 100.0f) {
        cBody& b = t.make(0, QorVec3(x, 16.0f, 0.0f));
        t.step(2);
        return b;
    }
    // Casts the spell and steps until it comes out; the frames that took.
    int cast(cBody& b, uint32_t spell) {
        t.slot.setSubWeapon(2, spell);
        // A refused action gives -1, and a spell that does not come out gives the cap of 30, so a
        // test that expects 7 fails in both cases instead of hanging.
        if (!b.changeAction(11 + spell)) return -1;
        // Lightning makes three shells. Waiting for key 11 is enough, because the bolts under 12
        // and 13 exist by then too and only start their flight later.
        const uint32_t key = spell == kBurning ? 9 : spell == kIce ? 10 : spell == kLightning ? 11 : 14;
        int frames = 0;
        while (b.getShell(key) == nullptr && frames < 30) {
            t.step();
            ++frames;
        }
        return frames;
    }
    cShellTarget::SPtr enemy(const QorVec3& at, uint32_t kind = cWork::kKindEnemy) {
        cShellTarget::SPtr work(new cShellTarget(kind));
        work->setPosition(at);
        // The life is far above what a few hits take, so the target stays alive while a test
        // watches it.
        work->hits().params->life = 10000.0f;
        t.h.addToLayer(work.get(), 10);
        Work::getWorkGroup(Work::cWorkGroup::kEnemies)->add(work.get());
        return work;
    }
    // Gives null both when the key holds no shell and when the shell there is of another class.
    cPshTemrick* shell(cBody& b, uint32_t key) { return dynamic_cast<cPshTemrick*>(b.getShell(key)); }

    PlayerBodyHarness t;
};

TEST_F(TemrickTest, ASpellPaysWhenItFiresAndEmptiesPointsThatNoLongerSuffice) {
    cBody& b = make();
    // The burning aura costs 5: counted at the start, taken six frames later.
    t.slot.setSubWeapon(2, kBurning);
    ASSERT_TRUE(b.changeAction(12));
    // Six steps leave all 30 points and no shell; the seventh brings out the aura and takes the 5
    // together. The cast is over 14 steps later, 21 in all.
    t.step(6);
    EXPECT_EQ(getCurrentWeaponPoints(), 30u);
    EXPECT_EQ(b.getShell(9), nullptr);
    t.step();
    EXPECT_NE(b.getShell(9), nullptr);
    EXPECT_EQ(getCurrentWeaponPoints(), 25u);
    EXPECT_EQ(t.stepUntilStay(b), 14);

    // Spent meanwhile: the spell still comes out and the points drop to 0.
    t.slot.setSubWeapon(2, kIce);
    ASSERT_TRUE(b.changeAction(13));
    // The action has already been accepted with enough points, so lowering them now tests the
    // payment alone. The cost is more than the 2 left, and the unsigned count must stop at 0
    // instead of wrapping round.
    setCurrentWeaponPoints(2);
    t.step(7);
    EXPECT_NE(b.getShell(10), nullptr);
    EXPECT_EQ(getCurrentWeaponPoints(), 0u);
    t.stepUntilStay(b);
    for (uint32_t spell = kBurning; spell <= kCopy; ++spell) EXPECT_FALSE(b.changeAction(11 + spell)) << spell;
}

TEST_F(TemrickTest, LightningIsRefusedWhileABoltOfTheLastCastLives) {
    cBody& b = make();
    ASSERT_EQ(cast(b, kLightning), 7);
    t.stepUntilStay(b);
    EXPECT_EQ(getCurrentWeaponPoints(), 15u);
    for (uint32_t key = 11; key <= 13; ++key) EXPECT_NE(shell(b, key), nullptr) << key;
    // The first cast took 15 of the 30 points, and the 15 left would pay for a second one. The
    // refusal therefore comes from the living bolts and not from the price.
    EXPECT_FALSE(b.changeAction(14));
    EXPECT_EQ(getCurrentWeaponPoints(), 15u) << "nothing paid";
}

TEST_F(TemrickTest, HisAttackGivesAPointBackByTheSeededDraw) {
    cBody& b = make();
    cShellTarget::SPtr target = enemy(QorVec3(200.0f, 30.0f, 0.0f));
    cParamEntry* percent = const_cast<cParamEntry*>(findParamByHash(
        paramSheetByHash(getPlayerSheetHash(2)), hashName("通常攻撃でWP回復するパーセンテージ")));
    ASSERT_NE(percent, nullptr);
    struct Case {
        uint32_t percent, draw;
        bool gives;
    };
    // The draw is from 0 to 99 and gives a point when it is not above the percentage: with 25, a
    // draw of 25 gives and 26 does not. A percentage of 0 still gives on a draw of 0.
    for (const Case c : {Case{25, 25, true}, Case{25, 26, false}, Case{0, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.percent << " / " << c.draw);
        cParamEntry::initInteger(*percent, "通常攻撃でWP回復するパーセンテージ", static_cast<int32_t>(c.percent));
        // Each round tries the next number on a copy of the game's generator and moves the real
        // one on by one if it is not the wanted draw. When the loop ends, the real generator has
        // not yet handed out that number, so the hit below receives it.
        for (QorRand next = QorRand::game(); next.next() % 100 != c.draw; next = QorRand::game()) QorRand::game().next();
        setCurrentWeaponPoints(10);
        ASSERT_TRUE(b.changeAction(cBody::kActionAttack));
        AttackInfo hit;
        hit.other = target.get();
        b.onHitTarget(hit);
        EXPECT_EQ(getCurrentWeaponPoints(), c.gives ? 11u : 10u);
        auto& messages = b.getPopupMessages()->messages;
        const bool shown = !messages.empty() &&
                           dynamic_cast<HudPopupMessage::cMessageWpRecovery*>(messages.back().get()) != nullptr;
        EXPECT_EQ(shown, c.gives) << "message 5";
        // The check looks at the last message, so one left over from this case would be taken for
        // the next case's own.
        messages.clear();
        t.stepUntilStay(b);
    }
}

TEST_F(TemrickTest, TheAuraBurnsFollowsTheBodyAndOutlivesACharacterChange) {
    cBody& b = make();
    ASSERT_EQ(cast(b, kBurning), 7);
    // Holding a shared pointer keeps the aura readable after the body has let go of it, which the
    // end checks below depend on.
    cPshTemrick::SPtr aura(shell(b, 9));
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(b.burningShell.get(), aura.get());
    EXPECT_EQ(aura->QorObjParams::parent, static_cast<QorObjParams*>(&b)) << "hangs under the body";

    b.stateFlags |= cBody::kStateBatForm;
    t.step();
    // The position is relative to the body, as the aura hangs under it: 0 on the body's own point,
    // and 12 lower in the bat form.
    EXPECT_EQ(aura->getPosition().y, -12.0f);
    b.stateFlags &= ~cBody::kStateBatForm;
    t.step();
    EXPECT_EQ(aura->getPosition().y, 0.0f);

    // Pumble wears it with his own labels; the change of character does not end it.
    t.slot.setPlayer(0, 6);
    t.step();
    EXPECT_EQ(aura->getObjSeqLabel(0), hashName("temrick_w1_circle_pumble"));
    t.slot.setPlayer(0, 2);
    t.step();
    EXPECT_EQ(aura->getObjSeqLabel(0), hashName("temrick_w1_circle"));

    // In demo mode it does not count down.
    b.setDemoMode(true);
    t.step(100);
    b.setDemoMode(false);
    int frames = 0;
    while (!aura->hasEnded() && aura->endRequested == 0 && frames < 600) {
        t.step();
        ++frames;
    }
    EXPECT_GE(frames + 4, 420 - 4 - 100 + 4);
    // Four steps were already counted before demo mode began, one for each step above, so at most
    // 420 - 4 = 416 remain, with 8 frames of slack. The hundred steps in demo mode are not
    // subtracted here.
    EXPECT_LE(frames, 420 - 4 + 8);
}

TEST_F(TemrickTest, TheAuraEndsWhenDismissed) {
    cBody& b = make();
    ASSERT_EQ(cast(b, kBurning), 7);
    cPshTemrick::SPtr aura(shell(b, 9));
    b.stateFlags |= cBody::kStateDismissShells;
    t.step(8);
    EXPECT_TRUE(aura->hasEnded() || aura->endRequested != 0);
}

TEST_F(TemrickTest, BoltsLeaveFiveFramesApartAndFlyStraightAheadWithoutTargets) {
    cBody& b = make();
    // Direction 1 faces left, which is why the straight flight below has a speed of -10 and not
    // 10.
    b.movement().directionFlags = 1;
    ASSERT_EQ(cast(b, kLightning), 7);
    cPshTemrick::SPtr bolts[3] = {shell(b, 11), shell(b, 12), shell(b, 13)};
    int started[3] = {-1, -1, -1};
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < 3; ++i) {
            // All three bolts exist as soon as the cast comes out, but each takes the flying label
            // only when it leaves. The first frame with that label is therefore its start, and -1
            // means it has not left yet.
            if (started[i] < 0 && bolts[i]->getObjSeqLabel(0) == hashName("temrick_w3_shell")) started[i] = frame;
        }
        t.step();
    }
    EXPECT_EQ(started[1] - started[0], 5);
    EXPECT_EQ(started[2] - started[1], 5);
    t.step(45);
    EXPECT_EQ(bolts[0]->getSpeed(0), -10.0f);
    EXPECT_EQ(bolts[0]->getSpeed(1), 0.0f);
    // No target was found, so no aimed leg was counted; the bolt goes directly to the flight that
    // ends when it is out of range.
    EXPECT_EQ(bolts[0]->legs, 0u);
    EXPECT_TRUE(bolts[0]->endWhenOutOfRange);
}

TEST_F(TemrickTest, TheBoltsTargetIsABossBeforeTheNearestEnemyOnScreen) {
    cBody& b = make();
    struct Case {
        const char* name;
        QorVec3 enemyAt;
        bool boss;
        int expected;  // 0 the near enemy, 1 the other, -1 none
    };
    const Case cases[] = {
        {"the nearer of two enemies", QorVec3(300.0f, 60.0f, 0.0f), false, 0},
        {"a farther boss", QorVec3(300.0f, 60.0f, 0.0f), true, 1},
        {"nothing off screen", QorVec3(500.0f, 60.0f, 0.0f), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cShellTarget::SPtr near = enemy(QorVec3(160.0f, 60.0f, 0.0f));
        cShellTarget::SPtr other = enemy(c.enemyAt, c.boss ? cWork::kKindBoss : cWork::kKindEnemy);
        // The bolt is fired directly, without a cast, and asked for its target before any step, so
        // the choice is made from x 120. The near enemy is 40 away; the boss is picked although it
        // is 180 away.
        cPshTemrick::SPtr bolt(dynamic_cast<cPshTemrick*>(
            b.firePlayerShell(11, QorVec3(120.0f, 60.0f, 0.0f), 0, 2, 13, 15)));
        bolt->findLightningTarget();
        EXPECT_EQ(bolt->target.get(), c.expected == 0 ? near.get() : other.get());
        // Both enemies must be gone before the next case, or its bolt could choose one of them.
        near->requestEnd();
        other->requestEnd();
        t.step();
    }
    // With every enemy off screen there is no target and no offset.
    cShellTarget::SPtr away = enemy(QorVec3(600.0f, 60.0f, 0.0f));
    cPshTemrick::SPtr bolt(dynamic_cast<cPshTemrick*>(b.firePlayerShell(11, QorVec3(120.0f, 60.0f, 0.0f), 0, 2, 13, 15)));
    bolt->findLightningTarget();
    EXPECT_EQ(bolt->target.get(), nullptr);
    EXPECT_EQ(bolt->targetOffset.x, 0.0f);
}

TEST_F(TemrickTest, ABoltFliesFourAimedLegsThenAFifthStraightFlight) {
    cBody& b = make();
    cShellTarget::SPtr target = enemy(QorVec3(300.0f, 100.0f, 0.0f));
    cPshTemrick::SPtr bolt(dynamic_cast<cPshTemrick*>(b.firePlayerShell(11, QorVec3(120.0f, 40.0f, 0.0f), 0, 2, 13, 15)));
    uint32_t legs = 0;
    t.step();
    // The loop stops in the step whose aim turns on the range check. Four aims steer the earlier
    // legs and the fifth begins the last flight, so the count read there is 5.
    for (int i = 0; i < 400 && !bolt->endWhenOutOfRange; ++i) {
        t.step();
        legs = bolt->legs;
    }
    EXPECT_EQ(legs, 5u) << "the fifth aim starts the last flight";
    EXPECT_TRUE(bolt->endWhenOutOfRange);
    // The bolt has struck the target and still completed its legs, so a hit does not end it.
    EXPECT_FALSE(target->damages.empty());
    const float speed = std::hypot(bolt->getSpeed(0), bolt->getSpeed(1));
    EXPECT_NEAR(speed, 10.0f, 1e-3f);
}

TEST_F(TemrickTest, ABoltOnItsAimedLegsLivesOnOutsideTheRange) {
    cBody& b = make();
    cPshTemrick::SPtr bolt(dynamic_cast<cPshTemrick*>(b.firePlayerShell(11, QorVec3(120.0f, 40.0f, 0.0f), 0, 2, 13, 15)));
    t.step();
    ASSERT_FALSE(bolt->endWhenOutOfRange);
    // Called by hand, once with the flag off and once with it on, to show that the flag alone
    // decides: a bolt that may still turn back must not be lost at the edge.
    bolt->onOutOfRange();
    EXPECT_EQ(bolt->endRequested, 0);
    EXPECT_EQ(bolt->getMaxSpeedX(), 10.0f);
    bolt->endWhenOutOfRange = true;
    bolt->onOutOfRange();
    EXPECT_EQ(bolt->endRequested, 1);
}

TEST_F(TemrickTest, ATargetPointOnTheBoltKeepsItsDirection) {
    cBody& b = make();
    cShellTarget::SPtr target = enemy(QorVec3(200.0f, 60.0f, 0.0f));
    QorVec3 centre;
    target->getCenter(centre);
    // Fired from the target's own centre, the bolt has an aim of length zero. Dividing by that
    // length would give a speed that is not a number, and the position would follow, hence the
    // finite checks at the end.
    cPshTemrick::SPtr bolt(dynamic_cast<cPshTemrick*>(b.firePlayerShell(11, centre, 0, 2, 13, 15)));
    t.step(41);
    EXPECT_EQ(bolt->target.get(), target.get());
    EXPECT_EQ(bolt->legs, 1u);
    EXPECT_EQ(bolt->getSpeed(0), 10.0f);
    EXPECT_EQ(bolt->getSpeed(1), 0.0f);
    t.step(5);
    EXPECT_TRUE(std::isfinite(bolt->getPosition().x));
    EXPECT_TRUE(std::isfinite(bolt->getPosition().y));
}

TEST_F(TemrickTest, TheIceSwordFreezesAnEnemyWithoutDamage) {
    static const HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 0.0f, 0, 1.0f, 1.0f};
    static const cHitWork::FreezeBox kIceBox{0.0f, 0.0f, 32.0f, 16.0f};
    // The sprite entry points at the box and the target points at the entry, so all of these are
    // static and outlive the target.
    static const cHitWork::FreezeSpriteEntry kSprite{&kIceBox, 1, 0, 0, 0, 0x01010010u, 1};
    cBody& b = make();
    QorTSharedPointer<cFreezableTarget> target(new cFreezableTarget());
    target->setPosition(QorVec3(180.0f, 34.0f, 0.0f));
    target->hits().params->life = 10000.0f;
    t.h.addToLayer(target.get(), 10);
    target->hits().params->setDefenceTable(&kDefence, 1);
    target->freezing().sprites = &kSprite;
    target->freezing().spriteCount = 1;
    ASSERT_EQ(cast(b, kIce), 7);
    EXPECT_EQ(b.attackTable[14].hitBits, 4u);
    for (int i = 0; i < 60 && !target->frozen; ++i) t.step();
    EXPECT_TRUE(target->frozen);
    EXPECT_EQ(target->hits().params->life, 10000.0f);
}

TEST_F(TemrickTest, TheCopyStandsByTheStickCarriesThePlayerAndGoesAfterAChange) {
    struct Case {
        float stickY, distance;
    };
    // The distance is 48 with the stick at rest, 16 less with it down and 16 more with it up.
    for (const Case c : {Case{0.0f, 48.0f}, Case{-1.0f, 32.0f}, Case{1.0f, 64.0f}}) {
        SCOPED_TRACE(c.stickY);
        cBody& b = make();
        t.pad[0].hold(0, 0.0f, c.stickY);
        ASSERT_EQ(cast(b, kCopy), 7);
        // The stick is let go as soon as the copy exists, so the distance reached below must have
        // been chosen during the cast.
        t.pad[0].release();
        cPshTemrick::SPtr copy(shell(b, 14));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(b.carrier.get(), copy.get());
        t.step(14);
        // The copy's position is relative to the body, so it equals the distance itself; the
        // reported and carried positions are in the room and add the body's x.
        EXPECT_EQ(copy->getPosition().x, c.distance);
        QorVec3 reported;
        getPlayerPosition(&reported, 0);
        EXPECT_EQ(reported.x, b.getPosition().x + c.distance) << "the player is reported where the copy stands";
        QorVec3 carried;
        b.getCarriedPosition(&carried);
        EXPECT_EQ(carried.x, reported.x);
        EXPECT_EQ(copy->getSolidBoxOrigin().x, reported.x) << "the player can stand on the copy";
        t.slot.setPlayer(0, 3);
        t.step(22);
        EXPECT_TRUE(copy->hasEnded() || copy->endRequested != 0);
        t.slot.setPlayer(0, 2);
        // The next case builds a new body. Clearing the layers removes the old one, so the
        // registered pointer and the harness's pointer to it are dropped before the map is loaded
        // again.
        t.h.clearLayers();
        setPlayerBody(nullptr, 0);
        t.body[0] = nullptr;
        t.h.loadMap(floorRoom());
    }
}

TEST_F(TemrickTest, TheCopyLastsItsTimeThenReturns) {
    cBody& b = make();
    ASSERT_EQ(cast(b, kCopy), 7);
    cPshTemrick::SPtr copy(shell(b, 14));
    int frames = 0;
    while (!copy->hasEnded() && copy->endRequested == 0 && frames < 700) {
        t.step();
        ++frames;
    }
    EXPECT_GE(frames, 3 + 10 + 480);
    EXPECT_LE(frames, 3 + 10 + 480 + 24);
    // Relative to the body, 0 means the copy has come all the way back.
    EXPECT_EQ(copy->getPosition().x, 0.0f);
}

TEST(TemrickBurning, PowerOnlyForAPlayerWithACharacter) {
    registerPlayerParamSheets();
    cGameSlotFixture slot;
    cShellTarget work;
    slot.join({2});
    EXPECT_EQ(PlBase::getTemrickBurningPower(&work), 0.5f);
    // Without a work to ask about, or without a selected character, the power is 0 and not the 0.5
    // of a joined player.
    EXPECT_EQ(PlBase::getTemrickBurningPower(nullptr), 0.0f);
    slot.deselect();
    EXPECT_EQ(PlBase::getTemrickBurningPower(&work), 0.0f);
}

}  // namespace
