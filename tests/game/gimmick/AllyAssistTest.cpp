// The allies that the last boss sends against its rabbit heads, beside a real head driven
// through its death assault: the approach, the bracing, the resistance from the head's state 9,
// the damage at 10; the gunner's shots, the alchemist's spell, the bat user's drop; and a head
// that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/gimmick/ally/cGmkCharacter_Drevan.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"
#include "game/gimmick/ally/cGmkCharacter_Luvira.h"
#include "game/gimmick/ally/cGmkCharacter_Orvick.h"
#include "game/gimmick/ally/cGmkCharacter_Pumble.h"
#include "game/gimmick/ally/cGmkCharacter_Temrick.h"
#include "game/player/PlayerParamSheets.h"
#include "tests/game/boss/Bs11World.h"
#include "tests/support/game/cGameSlotFixture.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using namespace GmkAlly;
using H = cEmBs11;

// The length of the approach. The waits in the first approach test, 1 + 24 + 14 + 14 = 53 steps,
// end just after it.
constexpr float kFrames = 50.0f;

class AllyAssistTest : public testing::Test {
protected:
    // The sequences are loaded before anything that plays them is made, and the boss comes before
    // the head, which is built on it. The tests start from a head that was sent into kStateStay.
    AllyAssistTest() {
        registerPlayerParamSheets();
        slot.join({0, 1}, 10.0f);
        const std::vector<std::string> body = {"stay0", "weapon4_stand1", "damage", "demo_Bs10_stop", "creep0",
                                               "attack_stand1", "demo_epfinal_sclamble", "demo_hovereff", "hover",
                                               "muteki"};
        for (const char* file : {"PlLuvira.osb", "PlTemrick.osb", "PlDrevan.osb", "PlOrvick.osb", "PlPumble.osb",
                                 "PlPumbleInv.osb"}) {
            // The long poses last 1000 frames so that they don't run out while a test is looking
            // at them. The crouched pose and the closing effects are short, because the allies are
            // expected to move on from them.
            load(file, body, 1000.0f);
            load(file, {"weapon4_stand0"}, 10.0f);
        }
        load("PshWeapon.osb", {"temrick_w1_circle", "temrick_w1_shell", "Orvick_W4_creep"}, 1000.0f);
        load("PshWeapon.osb", {"temrick_w1_circleend", "temrick_w1_shellend", "Orvick_W4_creepend", "Orvick_shotfire",
                               "Orvick_shotline", "Orvick_shot_hit"},
             6.0f);
        boss = w.spawnBoss();
        head = w.spawnHead(boss.get(), 0);
        w.h.step(2);
        head->requestAction(1);
        w.stepUntilHeadState(*head, H::kStateStay, 300);
    }
    ~AllyAssistTest() override {
        // These allies are made through static create calls and not held by the fixture, so they
        // are taken down by hand. The steps afterwards let the tasks leave before the world goes.
        cGmkCharacter_Luvira::destroyInstance();
        cGmkCharacter_Temrick::destroyInstance();
        cGmkCharacter_Drevan::destroyInstance();
        cGmkCharacter_Orvick::destroyInstance();
        cGmkCharacter_Pumble::destroyInstance();
        w.h.step(3);
    }
    // Gives every label in the list the same length; labels of different lengths need separate
    // calls.
    void load(const char* file, const std::vector<std::string>& names, float frames) {
        std::vector<std::pair<std::string, float>> all;
        for (const std::string& name : names) all.emplace_back(name, frames);
        w.h.loadSequenceDescription(file, cSceneHarness::describeLabels(all));
    }
    static cGmkCharacter_Base::cCreateParam at(float x) {
        cGmkCharacter_Base::cCreateParam p;
        // Starts 40 above the floor and turns snapping off, because the height checks count on
        // exactly that 40.
        p.position = QorVec3(x, Bs11World::kFloorY + 40.0f, 0.0f);
        p.snapToFloor = false;
        return p;
    }
    // Into the death assault and on to the resistance (state 9).
    void driveToResistance() {
        // The order is fixed: the damage lands one step after action 18, the head returns to
        // kStateStay, and only then do actions 6 and 16 lead to readiness and resistance. A failed
        // ASSERT here leaves just this helper, and the calling test runs on.
        DamageInfo info;
        info.damage = 1000.0f;
        head->requestAction(18);
        w.h.step();
        head->onDamage(info);
        w.stepUntilHeadState(*head, H::kStateStay, 200);
        head->requestAction(6);
        ASSERT_GT(w.stepUntilHeadState(*head, H::kStateAssaultReady, 300), 0);
        head->requestAction(16);
        ASSERT_EQ(w.stepUntilHeadState(*head, H::kStateAssaultResist, 2), 1);
    }
    // The coroutines alive in one of the task's groups.
    static size_t running(const QorTask& task, uint32_t group) {
        // A group that isn't in the map has no coroutines, so it counts as 0.
        const auto it = task.groups.find(group);
        if (it == task.groups.end()) return 0;
        size_t n = 0;
        // The ring is closed and the group's own link is its head, so the walk ends on coming back
        // to it; an empty group ends at once.
        for (const QorTask::ContextLink* c = it->second.ring.next; c != &it->second.ring; c = c->next) ++n;
        return n;
    }
    size_t effectsOf(const char* label) const {
        size_t n = 0;
        // Layer 16 may hold other tasks as well, so each one is cast first, and only effects
        // playing the asked label are counted.
        for (QorTaskNode* task : w.h.tasksOf(16)) {
            if (auto* e = dynamic_cast<FinalEffects::cEff_Utility*>(task); e != nullptr && e->params.animation == hashName(label))
                ++n;
        }
        return n;
    }

    // Members go in reverse order, so the head and the boss are released before the slot and the
    // world they live in.
    Bs11World w;
    cGameSlotFixture slot;
    cTestBs11::SPtr boss;
    H::SPtr head;
};

// The whip user, the alchemist and the bat user: their character, the marker's height and the
// platform of key 1 that the marker switches on and off.
TEST_F(AllyAssistTest, EachAllyHasItsCharacterMarkerHeightAndPlatform) {
    cGmkCharacter_Base::cCreateParam p = at(Bs11World::kCameraX - 60.0f);
    // The lambdas capture nothing and so convert to plain function pointers, which brings the
    // three create functions, each with its own return type, under one signature.
    const struct {
        cGmkCharacter_Base* (*create)(const cGmkCharacter_Base::cCreateParam*);
        uint32_t character;
        float marker;
        float box[4];
    } cases[] = {
        {[](const cGmkCharacter_Base::cCreateParam* q) -> cGmkCharacter_Base* { return cGmkCharacter_Luvira::create(q); },
         1, 56.0f, {0.0f, 10.0f, 16.0f, 16.0f}},
        {[](const cGmkCharacter_Base::cCreateParam* q) -> cGmkCharacter_Base* { return cGmkCharacter_Temrick::create(q); },
         2, 56.0f, {0.0f, 22.0f, 16.0f, 16.0f}},
        {[](const cGmkCharacter_Base::cCreateParam* q) -> cGmkCharacter_Base* { return cGmkCharacter_Drevan::create(q); },
         3, 32.0f, {0.0f, -2.0f, 32.0f, 16.0f}},
    };
    for (const auto& c : cases) {
        cGmkCharacter_Base* ally = c.create(&p);
        ASSERT_NE(ally, nullptr);
        w.h.step();
        EXPECT_EQ(ally->getCharacterId(), c.character);
        EXPECT_EQ(ally->getArrowMarkerHeight(), c.marker) << c.character;
        ASSERT_EQ(ally->solids().boxes.count(1), 1u) << c.character;
        const QorObjAdjust& box = *ally->solids().boxes.at(1).box;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(box.localBox[i], c.box[i]) << c.character << " " << i;
        EXPECT_EQ(box.kind, 0x10000u);
        // A link that is in no list points at itself. The box exists under its key from the start;
        // the marker just hooks it into a list and takes it out again.
        const auto linked = [&box] { return box.next != static_cast<const QorAdjustLink*>(&box); };
        EXPECT_FALSE(linked()) << "no platform until the marker shows";
        ally->setArrowMarker(true);
        EXPECT_TRUE(linked()) << c.character;
        ally->setArrowMarker(false);
        EXPECT_FALSE(linked()) << c.character;
    }
}

TEST_F(AllyAssistTest, FiveAlliesApproachBraceResistAndAreThrownBack) {
    const float target = Bs11World::kCameraX - 100.0f;
    const QorVec3 stand(target, Bs11World::kFloorY, 0.0f);
    cGmkCharacter_Base::cCreateParam p = at(Bs11World::kCameraX - 260.0f);
    cGmkCharacter_Base* allies[] = {
        cGmkCharacter_Luvira::create(&p), cGmkCharacter_Temrick::create(&p), cGmkCharacter_Drevan::create(&p),
        cGmkCharacter_Orvick::create(&p), cGmkCharacter_Pumble::create(&p, false)};
    for (cGmkCharacter_Base* ally : allies) ASSERT_NE(ally, nullptr);
    w.h.step();
    auto* whip = static_cast<cGmkCharacter_Luvira*>(allies[0]);
    auto* alchemist = static_cast<cGmkCharacter_Temrick*>(allies[1]);
    auto* bat = allies[2];
    auto* gunner = allies[3];
    auto* dog = allies[4];
    // The command is only queued here; the action number changes in the next step.
    for (cGmkCharacter_Base* ally : allies) ally->createCommandBs12Helper(kFrames, stand, head.get());
    w.h.step();
    for (cGmkCharacter_Base* ally : allies) EXPECT_EQ(ally->actionNumber, cGmkCharacter_Base::kActionBs12Helper);
    // The arc rises 96 over the midpoint; the bat user and the mech dog fly straight.
    w.h.step(24);
    // The start is 40 above the floor and the target on it, so the midpoint is 20 up and the top
    // of the arc about 116. The bound of 80 leaves room around the exact frame.
    EXPECT_GT(whip->getPosition().y, Bs11World::kFloorY + 80.0f);
    EXPECT_EQ(bat->getPosition().y, Bs11World::kFloorY + 40.0f);
    EXPECT_EQ(dog->getPosition().y, Bs11World::kFloorY + 40.0f);
    w.h.step(14);
    // At 39 of the 50 frames the whip user is still on the way but already holds the pose.
    EXPECT_EQ(whip->getObjSeqLabel(0), hashName("weapon4_stand1"));
    w.h.step(14);
    // Only x is compared for the whole group, because the bat user and the mech dog keep their
    // starting height and don't come down to the target.
    for (cGmkCharacter_Base* ally : allies) EXPECT_NEAR(ally->getPosition().x, target, 0.5f);
    EXPECT_EQ(whip->getPosition(), stand);
    EXPECT_EQ(alchemist->getObjSeqLabel(0), hashName("demo_Bs10_stop"));
    EXPECT_TRUE(alchemist->w1);
    EXPECT_EQ(alchemist->getObjSeqLabel(2), hashName("temrick_w1_circle"));
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("attack_stand1"));
    for (cGmkCharacter_Base* ally : allies) EXPECT_EQ(ally->shakeAmplitude, 1.0f);
    // The body stands out by the amplitude two frames in four.
    float widest = 0.0f;
    // Four frames cover one full turn of the shake, so the largest offset is met wherever in the
    // turn the loop begins.
    for (int i = 0; i < 4; ++i) {
        w.h.step();
        widest = std::max(widest, whip->getObjSeqParams(0)->m[3][0]);
    }
    EXPECT_EQ(widest, 1.0f);
    // Crouched for 6 frames, the gunner fires at the head.
    w.h.step(4);
    EXPECT_EQ(gunner->getObjSeqLabel(0), hashName("weapon4_stand0"));
    EXPECT_EQ(effectsOf("Orvick_shotline"), 1u);
    EXPECT_EQ(effectsOf("Orvick_shotfire"), 1u);
    EXPECT_EQ(effectsOf("Orvick_shot_hit"), 1u);
    // Facing right, 16 short of the head's lead part; the line runs from the muzzle to there.
    QorVec3 lead;
    head->getLeadPartPos(lead);
    for (QorTaskNode* task : w.h.tasksOf(16)) {
        auto* e = dynamic_cast<FinalEffects::cEff_Utility*>(task);
        // The layer is shared, so tasks that aren't effects of this type are passed over.
        if (e == nullptr) continue;
        // The head sways a little after the shot.
        if (e->params.animation == hashName("Orvick_shot_hit")) {
            EXPECT_NEAR(e->getPosition().x, lead.x - 16.0f, 1.0f);
        }
        if (e->params.animation == hashName("Orvick_shotline")) {
            const float from = gunner->getPosition().x + 23.0f;
            // Follows the gunner's own rule: the distance from the muzzle, 23 ahead of the gunner,
            // to the hit point, or 512 when that point isn't in front.
            const float length = lead.x - 16.0f > from ? lead.x - 16.0f - from : 512.0f;
            // The length shows as the X scale, one for every 32, so 512 would be a scale of 16.
            // The tolerance is one unit of length and allows for the head's sway.
            EXPECT_NEAR(e->motion.component(QorObjMotion::kScaleX), length / 32.0f, 1.0f / 32.0f);
        }
    }

    // One pair at a time while the head charges at them: this one waits on its long second pose.
    EXPECT_EQ(running(*gunner, cGmkCharacter_Orvick::kGroupAttack), 1u);
    driveToResistance();
    w.h.step();
    // The same field read 1 while bracing; the head's resistance raises it to 3.
    for (cGmkCharacter_Base* ally : allies) EXPECT_EQ(ally->shakeAmplitude, 3.0f);
    // Held back: a new pair starts beside the one still firing.
    EXPECT_EQ(running(*gunner, cGmkCharacter_Orvick::kGroupAttack), 2u);
    EXPECT_FALSE(alchemist->w1);
    // The gunner keeps firing while the head is held back, with its gun put away.
    w.h.step(20);
    EXPECT_EQ(gunner->getObjSeq(2), nullptr);
    // The closing labels loaded for the circle and the gun last 6 frames, so after 20 steps the
    // sequences under key 2 are gone.
    EXPECT_EQ(alchemist->getObjSeq(2), nullptr);

    ASSERT_GT(w.stepUntilHeadState(*head, H::kStateAssaultCharge, 200), 0);
    w.h.step();
    for (cGmkCharacter_Base* ally : allies) {
        EXPECT_EQ(ally->getObjSeqLabel(0), hashName("damage"));
        // The shake has to put the body back to the middle, or it would stay shifted through the
        // damage pose.
        EXPECT_EQ(ally->getObjSeqParams(0)->m[3][0], 0.0f);
    }
    // The bat user is still at the starting 40, having flown straight, and drops 16 from there.
    EXPECT_EQ(bat->getPosition().y, Bs11World::kFloorY + 40.0f - 16.0f);
    // The last charge stops every pair.
    EXPECT_EQ(running(*gunner, cGmkCharacter_Orvick::kGroupAttack), 0u);
    w.h.step();
    for (cGmkCharacter_Base* ally : allies) EXPECT_TRUE(ally->isIdle());
}

TEST_F(AllyAssistTest, AGoneHeadEndsTheWaitsAndAShortApproachPosesAtOnce) {
    cGmkCharacter_Base::cCreateParam p = at(Bs11World::kCameraX - 200.0f);
    cGmkCharacter_Luvira* whip = cGmkCharacter_Luvira::create(&p);
    cGmkCharacter_Orvick* gunner = cGmkCharacter_Orvick::create(&p);
    w.h.step();
    whip->createCommandBs12Helper(12.0f, QorVec3(Bs11World::kCameraX - 150.0f, Bs11World::kFloorY, 0.0f), head.get());
    // A null head is allowed: the gunner still approaches and crouches, but has nothing to fire at
    // or wait for.
    gunner->createCommandBs12Helper(12.0f, QorVec3(Bs11World::kCameraX - 150.0f, Bs11World::kFloorY, 0.0f), nullptr);
    w.h.step();
    // With 12 frames for the whole way, the pose that the longer approach takes on its way is
    // there after the first step.
    EXPECT_EQ(whip->getObjSeqLabel(0), hashName("weapon4_stand1"));
    w.h.step(12);
    // The approach is over by now, yet the action goes on, because the whip user waits for a head
    // that is still alive.
    EXPECT_EQ(whip->actionNumber, cGmkCharacter_Base::kActionBs12Helper);
    // Without a head the gunner crouches, and plays its damage at once.
    w.h.step(7);
    EXPECT_EQ(gunner->getObjSeqLabel(0), hashName("damage"));
    EXPECT_EQ(effectsOf("Orvick_shot_hit"), 0u);
    head->requestEnd();
    // The fixture's own reference goes too, so that nothing in the test keeps the head alive while
    // the whip user is waiting on it.
    head = nullptr;
    w.h.step(2);
    EXPECT_EQ(whip->getObjSeqLabel(0), hashName("damage"));
    EXPECT_TRUE(whip->isIdle());
}

TEST(AllyGunner, TheLineRunsToTheHeadInFrontElse512) {
    struct Case {
        uint32_t direction;
        // Direction 0 looks right and 1 looks left. From 100, a target at 200 gives 100 to the
        // right, and one at 50 gives 50 to the left; a target behind gives the full 512.
        float from, target, length;
    } cases[] = {{0, 100, 200, 100}, {0, 100, 50, 512}, {1, 100, 50, 50}, {1, 100, 200, 512}, {0, 100, 0, 512}};
    cGameHarness h;
    for (const Case& c : cases) {
        cGmkCharacter_Base::cCreateParam p;
        // Built directly and not through create, so the case needs no world, no head and no
        // instance to take down.
        QorTSharedPointer<cGmkCharacter_Orvick> gunner(new cGmkCharacter_Orvick(p));
        gunner->movement().directionFlags = c.direction;
        EXPECT_EQ(gunner->lineLength(c.from, c.target), c.length) << c.direction << " " << c.target;
    }
}

}  // namespace

namespace {

using namespace GmkAlly;

TEST_F(AllyAssistTest, TheLastSlashTellsTheBossAndTheMechDogHoversAndChangesForm) {
    load("PlKessrin.osb", {"stay0", "demo_Bs11_jump", "demo_Bs11_jumpslash"}, 1000.0f);
    cGmkCharacter_Base::cCreateParam p = at(Bs11World::kCameraX);
    cGmkCharacter_Kessrin* sword = cGmkCharacter_Kessrin::create(p);
    ASSERT_NE(sword, nullptr);
    w.h.step();
    sword->queueBs11JumpLastSlashCommand(boss.get());
    w.h.step(36 + 24);
    // The bit is still clear after 60 steps and set after the 61st, which pins the blow to one
    // frame. Masking keeps other event flags of the boss out of the comparison.
    EXPECT_EQ(boss->eventFlags & cGmkCharacter_Kessrin::kFinishingBlowBit, 0u);
    w.h.step();
    EXPECT_EQ(boss->eventFlags & cGmkCharacter_Kessrin::kFinishingBlowBit, cGmkCharacter_Kessrin::kFinishingBlowBit);
    // Made in the air, she comes down the whole 96 of her fall while standing.
    w.h.step(4 + 61);
    EXPECT_TRUE(sword->isIdle());
    // Worked out, 40 + 64 - 96 is 8 above the floor: the fall is a fixed distance and doesn't stop
    // at a height of its own.
    EXPECT_NEAR(sword->getPosition().y, Bs11World::kFloorY + 40.0f + 64.0f - 96.0f, 0.5f);
    // The fixture's destructor doesn't cover this character, so the test takes her down itself.
    cGmkCharacter_Kessrin::destroyInstance(0);

    const uint32_t hover = 0xf3b73068;
    cGmkCharacter_Base::cCreateParam q = at(Bs11World::kCameraX);
    q.startAnimation = hashName("hover");
    cGmkCharacter_Pumble* dog = cGmkCharacter_Pumble::create(&q, false);
    // Remembers how many sounds there were, so that cues from the first half of the test aren't
    // counted.
    const size_t before = w.h.links.sounds.size();
    // The fifth cue falls on step 33 exactly; with 9 frames between cues instead of 8 there would
    // be four.
    w.h.step(33);
    size_t cues = 0;
    for (size_t i = before; i < w.h.links.sounds.size(); ++i) cues += w.h.links.sounds[i].cue == hover ? 1 : 0;
    EXPECT_EQ(cues, 5u);  // frames 1, 9, 17, 25 and 33
    // The start animation hover stands for a pair: a body label under key 0 and a separate effect
    // sequence under key 2.
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("demo_epfinal_sclamble"));
    EXPECT_EQ(dog->getObjSeqLabel(2), hashName("demo_hovereff"));
    dog->setInvincibleForm();
    // The change of form shows at once, without a step.
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("muteki"));
    EXPECT_EQ(dog->getStandBox().box[3], 16.0f);
    dog->setNormalForm();
    EXPECT_FALSE(dog->invincibleForm);
    // Going back to the normal form ends in the standing label, not in the hover the dog was made
    // with.
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("stay0"));
}

}  // namespace
