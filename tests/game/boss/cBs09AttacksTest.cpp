// Boss 09's attacks in its room with the footings: the cycle, the rubble volleys, the fly-beam
// sweeps, the wide beam and the lower thunder, the lance that breaks footings, the death scythe
// that carries the fight a screen down, and the shells' records and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs09/cEshBs09.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09Footing.h"
#include "game/gimmick/stage/Gmk12.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09Lance.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09RoomLinks.h"
#include "tests/game/boss/Bs09World.h"

namespace {

using BS09::cBs09;
using namespace EshBs09;
using A = cBs09::Attack;

// The room's gimmicks answer the boss for the test's run.
class Bs09Fight : public ::testing::Test {
protected:
    explicit Bs09Fight(uint32_t hard = 0) : w(hard) {
        Gmk12::registerGmk12ParamSheet();  // the lance's lanterns
    }
    ~Bs09Fight() override {
        boss = nullptr;
        w.h.clearLayers();
    }
    // The boss through its entry into the fight.
    void enter() {
        boss = w.spawn();
        ASSERT_TRUE(w.toBattle(*boss));
    }
    // The boss in the room without its entry, the footings risen under it.
    void standing() {
        boss = w.spawn();
        boss->footingMaster = QorTSharedPointer<cWork>(BS09::roomLinks().createFootingMaster(false, boss->getPosition(), boss.get()));
        ASSERT_TRUE(boss->footingMaster);
        boss->footings()->appearSignal = 1;
        w.h.step(140);
    }
    template <class T>
    std::vector<T*> shells() const {
        return w.live<T>(kShellLayer);
    }
    // The shells of the kind not seen before (a freed shell's place may be taken by a new one).
    template <class T>
    std::vector<T*> freshShells() {
        std::vector<T*> out;
        for (T* s : shells<T>()) {
            bool known = false;
            for (const QorTWeakPointer<cWork>& k : seen_) known = known || k.get() == s;
            if (!known) {
                seen_.emplace_back(s);
                out.push_back(s);
            }
        }
        return out;
    }
    std::vector<QorTWeakPointer<cWork>> seen_;

    Bs09World w;
    GmkBs09::cGmkBs09RoomLinks room_;
    cBs09::SPtr boss;
};

TEST_F(Bs09Fight, TheCycleRunsInItsOrderAndNeverBack) {
    enter();
    std::vector<A> seen;
    for (int frame = 0; frame < 6000 && seen.size() < 16; ++frame) {
        if (seen.empty() || seen.back() != boss->attack) seen.push_back(boss->attack);
        boss->getHitParams()->life = boss->getHitParams()->lifeRecord->maxLife;
        w.h.step();
    }
    ASSERT_GE(seen.size(), 14u);
    // Rubble (side 1) goes straight on to the fly beam; step 2 is one of the two chains.
    ASSERT_EQ(seen[0], A::kAttackRubble);
    EXPECT_EQ(seen[1], A::kAttackFlyBeam);
    EXPECT_EQ(seen[2], A::kAttackNone);
    const std::vector<A> wideFirst{A::kAttackWideBeamStandBy, A::kAttackWideBeam, A::kAttackLowerThunder};
    const std::vector<A> thunderFirst{A::kAttackLowerThunderStandBy, A::kAttackLowerThunder, A::kAttackWideBeam};
    const std::vector<A> chain(seen.begin() + 3, seen.begin() + 6);
    EXPECT_TRUE(chain == wideFirst || chain == thunderFirst);
    const std::vector<A> rest(seen.begin() + 6, seen.begin() + 14);
    EXPECT_EQ(rest, (std::vector<A>{A::kAttackNone, A::kAttackRubble, A::kAttackFlyBeam, A::kAttackNone,
                                    A::kAttackBrokenLance, A::kAttackLowerThunder, A::kAttackNone, A::kAttackRubble}));
}

TEST_F(Bs09Fight, RubbleVolleysEveryThirdFrameWithGrowingMomentum) {
    standing();
    boss->startCo<&cBs09::coActRubble>(boss.get(), cBs09::kGroupStay, uint8_t{0});
    std::vector<int> volleyFrames;
    std::multiset<int> first;
    float firstForce = 0.0f;
    std::vector<float> forces;
    int throwFrame = -1;
    for (int frame = 0; frame < 200; ++frame) {
        w.h.step();
        if (throwFrame < 0 && boss->getObjSeqLabel(boss->headKey) == hashName("head_break_l2")) throwFrame = frame;
        const std::vector<cEshBS09Rubble*> fresh = freshShells<cEshBS09Rubble>();
        if (!fresh.empty()) {
            volleyFrames.push_back(frame);
            forces.push_back(fresh[0]->force);
            EXPECT_EQ(fresh.size(), 3u) << frame;
            if (first.empty()) {
                for (cEshBS09Rubble* r : fresh) first.insert(r->createWord1);
                firstForce = fresh[0]->force;
                EXPECT_EQ(fresh[0]->createWord2, 0);
            }
        }
    }
    // From elapsed 37 to 120, every third frame; the first in the throw's first frame.
    ASSERT_EQ(volleyFrames.size(), 28u);
    EXPECT_EQ(volleyFrames.front(), throwFrame);
    for (size_t i = 1; i < volleyFrames.size(); ++i) EXPECT_EQ(volleyFrames[i] - volleyFrames[i - 1], 3);
    ASSERT_EQ(first.size(), 3u);
    const int r = *first.begin();
    EXPECT_EQ(first, (std::multiset<int>{r, (r + 7) % 20 + 20, (r + 14) % 20 + 40}));
    EXPECT_NEAR(firstForce, 0.4f + 37.0f / 120.0f, 0.01f);
    // Full momentum from elapsed 72 on: the volley at 70 falls just short, the one at 73 has it.
    EXPECT_LT(forces[11], 1.0f);
    EXPECT_EQ(forces[12], 1.0f);
}

TEST_F(Bs09Fight, RubbleOfAGroupsFirstIndexDropsStraightAndBreaksOnAHit) {
    standing();
    const QorVec3 at = boss->getPosition();
    cEshBS09Rubble* straight = cEshBS09Rubble::create(at, 20, 1, false, 1.0f, boss.get());
    cEshBS09Rubble* hit = cEshBS09Rubble::create(at, 5, 1, false, 1.0f, boss.get());
    // The last of a group at full momentum flies the whole reach back across in 57 frames.
    cEshBS09Rubble* far = cEshBS09Rubble::create(at, 58, 1, false, 1.0f, boss.get());
    ASSERT_TRUE(straight && hit && far);
    QorTWeakPointer<cWork> farAlive(far);
    EXPECT_EQ(straight->getPosition().x, at.x + 200.0f);
    const float y0 = straight->getPosition().y;
    DamageInfo damage;
    damage.damage = 1.0f;
    hit->onDamage(damage);
    w.h.step();
    EXPECT_TRUE(hit->endRequested);
    int frames = 1;
    while (!straight->endRequested && frames < 200) {
        EXPECT_EQ(straight->getPosition().x, at.x + 200.0f);
        w.h.step();
        ++frames;
    }
    // It ends on reaching 120 below its start.
    EXPECT_LE(straight->getPosition().y, y0 - 120.0f);
    EXPECT_GT(straight->getPosition().y, y0 - 130.0f);
    w.h.step(57 - frames);
    ASSERT_NE(farAlive.get(), nullptr);
    EXPECT_NEAR(far->getPosition().x, at.x + 200.0f - 224.0f, 4.5f);
}

class Bs09HardFight : public Bs09Fight {
protected:
    Bs09HardFight() : Bs09Fight(1) {}
};

TEST_F(Bs09HardFight, SweepsFurtherAndBreaksTwoMoreFootings) {
    standing();
    boss->prepareFlyBeam(0);
    boss->startCo<&cBs09::coActFlyBeamSlaughter>(boss.get(), cBs09::kGroupAction, uint8_t{0});
    std::vector<int32_t> angles;
    for (int frame = 0; frame < 900 && boss->attack != A::kAttackNone; ++frame) {
        w.h.step();
        for (cEshBs09FlieBeam* s : freshShells<cEshBs09FlieBeam>()) angles.push_back(s->createWord1);
    }
    const auto back = std::find(angles.begin(), angles.end(), 800);
    ASSERT_NE(back, angles.end());
    EXPECT_EQ(std::set<int32_t>(angles.begin(), back).size(), 54u);
    EXPECT_EQ(*(back - 1), 730);
    EXPECT_EQ(std::set<int32_t>(back, angles.end()).size(), 54u);
    EXPECT_EQ(angles.back(), 270);

    const auto columns = cEshBs09FootingBreakThunder::create(boss->getPosition(), true, boss.get());
    ASSERT_NE(columns, nullptr);
    std::multiset<float> xs;
    for (auto* c : shells<cEshBs09FootingBreakThunder>()) xs.insert(c->getPosition().x - boss->getPosition().x);
    EXPECT_EQ(xs, (std::multiset<float>{-200.0f, -136.0f, -72.0f, 40.0f, 136.0f, 200.0f}));
}

TEST_F(Bs09Fight, FlyBeamShotsFlyByTheirAngleAndTheCentreGlowsOnlyWhenFlagged) {
    standing();
    const QorVec3 at = boss->getPosition();
    cEshBs09FlieBeam* left = cEshBs09FlieBeam::create(at, 250, boss.get());
    cEshBs09FlieBeam* right = cEshBs09FlieBeam::create(at, 750, boss.get());
    cEshBs09FlieBeam* down = cEshBs09FlieBeam::create(at, 500, boss.get());
    cEshBs09FlieBeamCenter* centre = cEshBs09FlieBeamCenter::create(at, boss.get());
    w.h.step(2);
    EXPECT_LT(left->getPosition().x, at.x - 15.0f);
    EXPECT_GT(right->getPosition().x, at.x + 15.0f);
    const float y = down->getPosition().y;
    w.h.step();
    EXPECT_NEAR(down->getPosition().y, y - 8.0f, 0.01f) << "the clamp, not 10";
    EXPECT_EQ(centre->visible, 0);
    centre->fired = 1;
    w.h.step();
    EXPECT_EQ(centre->visible, 1);
    w.h.step();
    EXPECT_EQ(centre->visible, 0);
}

TEST_F(Bs09Fight, LowerThunderWarnsStrikesAndAThunderEndedInItsWarningNeverStrikes) {
    standing();
    // Held here: an ended shell leaves the tree, and the test still reads it.
    const QorTSharedPointer<cEshBs09LowerThunder> thunder(cEshBs09LowerThunder::create(boss->getPosition(), false));
    w.h.step(29);
    EXPECT_FALSE(thunder->hitsOn());
    w.h.step(2);
    EXPECT_TRUE(thunder->hitsOn());
    const int before = w.soundsOf(0x61bf57ddu);
    int frames = 0;
    while (!thunder->endRequested && frames < 300) {
        w.h.step();
        ++frames;
    }
    // 100 of strike with a cue every 23 frames (22 counted, then the cue), 40 after.
    EXPECT_EQ(w.soundsOf(0x61bf57ddu) - before, 4);
    EXPECT_NEAR(frames, 100 + 40, 3);

    const QorTSharedPointer<cEshBs09LowerThunder> cut(cEshBs09LowerThunder::create(boss->getPosition(), true));
    w.h.step(10);
    cut->endThunder();
    w.h.step(40);
    EXPECT_FALSE(cut->struck);
}

// Frames from the start of an attack to the idle sway, and the closing cues heard on the way.
TEST_F(Bs09Fight, WideBeamAndLowerThunderChainsAndTheirTimes) {
    standing();
    const auto toStay = [&] {
        int frames = 0;
        for (w.h.step(); boss->attack != A::kAttackNone && frames < 1000; ++frames) w.h.step();
        return frames;
    };
    // The wide beam's 100 frames, then the closing 66 and its after-time 40.
    boss->startCo<&cBs09::coActWideBeam>(boss.get(), cBs09::kGroupStay, uint8_t{1});
    w.h.step(99);
    ASSERT_EQ(shells<cEshBs09WideBeam>().size(), 1u);
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_wide"));
    w.h.step(2);
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_wide_end"));
    EXPECT_NEAR(toStay(), 66 + 40, 3);

    // After the broken lance (mode 1): no closing cues, 24 frames.
    const int closing = w.soundsOf(0xff3c4875u);
    boss->stopCoroutines(cBs09::kGroupStay);
    boss->startCo<&cBs09::coActLowerThunder>(boss.get(), cBs09::kGroupStay, uint8_t{1}, QorTSharedPointer<cWork>());
    const int mode1 = toStay();
    EXPECT_EQ(w.soundsOf(0xff3c4875u), closing);
    // Mode 2 (after the wide beam): the closing cues and 66 frames.
    boss->stopCoroutines(cBs09::kGroupStay);
    boss->startCo<&cBs09::coActLowerThunder>(boss.get(), cBs09::kGroupStay, uint8_t{2}, QorTSharedPointer<cWork>());
    const int mode2 = toStay();
    EXPECT_EQ(w.soundsOf(0xff3c4875u), closing + 1);
    EXPECT_NEAR(mode2 - mode1, 66 - 24, 2);
    EXPECT_NEAR(mode1, 20 + 30 + 100 + 40 + 24, 4);
}

TEST_F(Bs09Fight, TheScytheSweepsWarnsHitsAndShrinks) {
    standing();
    cEshBs09DeathScythe* scythe = cEshBs09DeathScythe::create(boss->getPosition(), boss.get());
    QorTWeakPointer<cWork> alive(scythe);
    std::vector<int> hitFrames;
    for (int frame = 1; frame <= 200 && alive.get() != nullptr; ++frame) {
        w.h.step();
        if (alive.get() != nullptr && scythe->hitsOn()) hitFrames.push_back(frame);
    }
    EXPECT_EQ(alive.get(), nullptr);
    ASSERT_FALSE(hitFrames.empty());
    // 10 of sweep and 20 of warning; then its extend animation and 10 more.
    EXPECT_NEAR(hitFrames.front(), 10 + 20 + 1, 1);
    EXPECT_NEAR(static_cast<int>(hitFrames.size()), Bs09World::kLabelFrames + 10, 2);
}

TEST_F(Bs09Fight, BrokenLanceBreaksTheFootingsItFallsOnAndIsSentAway) {
    standing();
    boss->startCo<&cBs09::coActBrokenLance>(boss.get(), cBs09::kGroupStay);
    w.h.step(32);
    const auto lances = w.live<GmkBs09::cGmkBs09Lance>(GmkBs09::cGmkBs09Lance::kLayer);
    ASSERT_EQ(lances.size(), 1u);
    GmkBs09::cGmkBs09Lance* lance = lances[0];
    BS09::Bs09FootingBlock* block = boss->footings();
    uint16_t brokenAt = 0;
    int frames = 0;
    int followed = 0;
    while (!lance->landed && frames < 900) {
        if (brokenAt == 0 && block->brokenBits != 0) brokenAt = block->brokenBits;
        w.h.step();
        ++frames;
        // The boss keeps the master's tracked footing under the lance until the break.
        if (block->brokenBits == 0) {
            EXPECT_EQ(block->trackedIndex, lance->getFootingIndexBelow()) << frames;
            ++followed;
        }
    }
    EXPECT_GT(followed, 10);
    ASSERT_TRUE(lance->landed);
    if (brokenAt == 0) brokenAt = block->brokenBits;
    EXPECT_NE(lance->footingMask, 0);
    EXPECT_EQ(brokenAt & lance->footingMask, lance->footingMask);
    EXPECT_EQ(w.soundsOf(0xe0b89336u), 1);
    bool rumbled = false;
    for (const auto& call : w.h.links.vibrationCalls)
        if (call.added && call.request.frames == 30.0f && call.request.power == 1.0f) rumbled = true;
    EXPECT_TRUE(rumbled);
    EXPECT_EQ(boss->attack, A::kAttackBrokenLance);
    // Landed, 30 frames on, the thunder of mode 1 sets the regrow bits and sends the lance away.
    for (frames = 0; boss->attack != A::kAttackNone && frames < 600; ++frames) w.h.step();
    EXPECT_EQ(block->regrowBits & lance->footingMask, lance->footingMask);
    EXPECT_TRUE(lance->leaveRequest);
}

TEST_F(Bs09Fight, ALanceStoppedBeforeLandingLeaves) {
    standing();
    boss->startCo<&cBs09::coActBrokenLance>(boss.get(), cBs09::kGroupStay);
    w.h.step(40);
    const auto lances = w.live<GmkBs09::cGmkBs09Lance>(GmkBs09::cGmkBs09Lance::kLayer);
    ASSERT_EQ(lances.size(), 1u);
    QorTWeakPointer<cWork> lance(lances[0]);
    boss->stopCoroutines(cBs09::kGroupStay);
    w.h.step(200);
    EXPECT_EQ(lance.get(), nullptr);
}

// The phase comes only once the life is below four tenths of the record's, in either difficulty.
TEST(Bs09DeathScytheLife, StartsOnlyBelowFourTenthsOfTheLife) {
    for (uint32_t hard : {0u, 1u}) {
        Bs09World w(hard);
        const float max = cBs09::lifeRecordFor(hard != 0).maxLife;
        const float fourTenths = 0.4f * max;
        struct Case {
            const char* what;
            float life;
            bool starts;
        };
        const Case cases[] = {
            {"half", 0.5f * max, false},
            {"just above four tenths", std::nextafter(fourTenths, max), false},
            {"four tenths", fourTenths, false},
            {"just below four tenths", std::nextafter(fourTenths, 0.0f), true},
            {"three tenths", 0.3f * max, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (hard != 0 ? "hard, " : "") << c.what);
            cBs09::SPtr boss = w.spawn();
            ASSERT_EQ(boss->getHitParams()->lifeRecord->maxLife, max);
            boss->getHitParams()->life = c.life;
            boss->startNextAction();
            w.h.step();
            EXPECT_EQ(boss->deathScytheDone, c.starts);
            EXPECT_EQ(boss->attack == A::kAttackDeathScythe, c.starts);
            boss->requestEnd();
            boss = nullptr;
            w.h.step(2);
        }
    }
}

TEST_F(Bs09Fight, TheDeathScytheRunsOnceAndTakesTheFightAScreenDown) {
    enter();
    // Into the first sway, then below 40 %.
    while (boss->attack != A::kAttackNone) w.h.step();
    const float homeY = boss->homePosition.y;
    std::vector<GmkBs09::cGmkBs09Footing*> row;
    for (QorTaskNode* t : w.h.tasksOf(GmkBs09::cGmkBs09Footing::kLayer))
        if (auto* f = dynamic_cast<GmkBs09::cGmkBs09Footing*>(t)) row.push_back(f);
    ASSERT_EQ(row.size(), 15u);
    std::vector<float> bases;
    for (auto* f : row) bases.push_back(f->baseHeight);
    boss->getHitParams()->life = 0.3f * boss->getHitParams()->lifeRecord->maxLife;
    boss->stopCoroutines(cBs09::kGroupStay);
    boss->startNextAction();
    w.h.step();
    EXPECT_TRUE(boss->deathScytheDone);
    EXPECT_EQ(boss->attack, A::kAttackDeathScythe);
    std::vector<uint8_t> phases;
    bool openDuring = false;
    bool wentAway = false;
    bool darkened = false;
    cEshBs09DeathScythe* scythe = nullptr;
    float scytheStart = 0.0f;
    int frames = 0;
    for (; boss->attack != A::kAttackFootingBreakThunder && frames < 3000; ++frames) {
        w.h.step();
        if (boss->bgCloud && (phases.empty() || phases.back() != boss->bgCloud->phaseRequest) && boss->bgCloud->phaseRequest != 0)
            phases.push_back(boss->bgCloud->phaseRequest);
        // Closed to damage from the rise until it shows itself again below.
        if (boss->visible == 0) wentAway = true;
        const bool back = wentAway && boss->visible == 1;
        if (!back && (boss->hits().flags & cHitWork::kHitDamage) != 0) openDuring = true;
        if (!w.live<EffBs09::cEffectBs09BlackScreen>(16).empty()) darkened = true;
        if (scythe == nullptr && !shells<cEshBs09DeathScythe>().empty()) {
            scythe = shells<cEshBs09DeathScythe>()[0];
            // Found after its first frame of the sweep.
            scytheStart = scythe->getPosition().x;
            EXPECT_NEAR(scytheStart, w.camera.x - 432.0f + 864.0f / 100.0f, 0.5f);
            w.h.step(9);
            EXPECT_NEAR(scythe->getPosition().x, w.camera.x + 432.0f, 0.5f);
        }
    }
    ASSERT_EQ(boss->attack, A::kAttackFootingBreakThunder);
    // Without the scene's camera task the camera move is done at once.
    EXPECT_TRUE(boss->cameraMoveDone);
    EXPECT_NE(scythe, nullptr);
    EXPECT_FALSE(openDuring);
    // White-out and black-out; the return's request is taken in the frame it is made, and the
    // black screen is gone by the thunder.
    EXPECT_EQ(phases, (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(darkened);
    EXPECT_TRUE(w.live<EffBs09::cEffectBs09BlackScreen>(16).empty());
    EXPECT_EQ(boss->homePosition.y, homeY - 240.0f);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitDamage, 0);
    // The scythe's stages brought every footing back a screen lower.
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i]->baseHeight, bases[i] - 240.0f) << i;
    // The footing-break thunder: four columns, 30 + 60 frames to the break.
    const auto columns = shells<cEshBs09FootingBreakThunder>();
    ASSERT_EQ(columns.size(), 4u);
    std::multiset<float> xs;
    for (auto* c : columns) xs.insert(c->getPosition().x - boss->getPosition().x);
    EXPECT_EQ(xs, (std::multiset<float>{-200.0f, -136.0f, 136.0f, 200.0f}));
    BS09::Bs09FootingBlock* block = boss->footings();
    w.h.step(88);
    EXPECT_EQ(block->brokenBits & 0x6600, 0);
    w.h.step(3);
    EXPECT_EQ(block->brokenBits & 0x6600, 0x6600);
    // A second fall below 40 % starts nothing new.
    while (boss->attack != A::kAttackNone) w.h.step();
    boss->stopCoroutines(cBs09::kGroupStay);
    boss->startNextAction();
    w.h.step();
    EXPECT_EQ(boss->attack, A::kAttackFlyBeam) << "the cycle goes on at the fly beam from the left";
    EXPECT_EQ(boss->footings()->holdMode, 2);
}

// One row per class: the records the shell fights with, and whether it outlives its boss.
TEST_F(Bs09Fight, ShellRecordsAndTheirEndsWithTheBoss) {
    standing();
    const QorVec3 at = boss->getPosition();
    struct Row {
        cEshBs09Shell* shell;
        float life, attack, defence;
        bool endsWithBoss, stopsAtZeroLife;
    };
    const Row rows[] = {
        {cEshBs09DeathScythe::create(at, boss.get()), 1.0f, 6.0f, 1.0f, true, false},
        {cEshBs09FootingBreakThunder::create(at, false, boss.get()), 1.0f, 4.0f, 1.0f, false, true},
        {cEshBs09LowerThunder::create(at, false), 1.0f, 5.0f, 1.0f, false, false},
        {cEshBS09Rubble::create(at, 35, 0, false, 1.0f, boss.get()), 0.1f, 4.0f, 0.0f, false, true},
        {cEshBs09FlieBeam::create(at, 250, boss.get()), 1.0f, 4.0f, 0.1f, false, true},
        {cEshBs09FlieBeamCenter::create(at, boss.get()), 0.1f, 4.0f, 0.1f, true, true},
        {cEshBs09WideBeam::create(at, boss.get()), 1.0f, 5.0f, 1.0f, true, false},
    };
    std::vector<QorTWeakPointer<cWork>> weak;
    for (const Row& r : rows) {
        ASSERT_NE(r.shell, nullptr);
        weak.emplace_back(r.shell);
    }
    w.h.step(2);  // every record installed
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        ASSERT_NE(weak[i].get(), nullptr) << i;
        const HitParam::cHitParams& hit = *r.shell->getHitParams();
        ASSERT_NE(hit.lifeRecord, nullptr) << i;
        EXPECT_EQ(hit.lifeRecord->maxLife, r.life) << i;
        ASSERT_GE(hit.attackCount, 1u);
        EXPECT_EQ(hit.attackTable[0].power[0], r.attack);
        ASSERT_GE(hit.defenceCount, 1u);
        EXPECT_EQ(hit.defenceTable[0].defence, r.defence);
    }
    boss->getHitParams()->life = 0.0f;
    w.h.step();
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].stopsAtZeroLife && weak[i].get() != nullptr) {
            EXPECT_FALSE(rows[i].shell->hitsOn()) << i;
        }
    }
    boss->parts->requestEnd();
    boss->requestEnd();
    boss = nullptr;
    w.h.step(2);
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].endsWithBoss) {
            EXPECT_EQ(weak[i].get(), nullptr) << i;
        }
    }
    EXPECT_NE(weak[4].get(), nullptr) << "a fly-beam shot runs on";
}

}  // namespace
