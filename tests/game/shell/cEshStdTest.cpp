// The standard shell: each movement as a table, the life time, the animations around the
// movement, and what the description decides (map collision, map contact, hit and death
// reactions, piercing, the life clamp, one shell per key and the range).
#include "game/shell/cEshStd.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/work/cEmWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EshStd::cEshStd;

// The two lengths differ, so the total in the animation test shows that both were played.
constexpr int kStartFrames = 5;
constexpr int kStdEndFrames = 7;

// An enemy that only owns shells.
class cOwner : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cOwner>;
    // Its own action is stopped from the start, so it does nothing during the frames a test
    // counts.
    cOwner() : cEmWork(0, 0, 0, 0, 0) { stopCoroutines(kGroupAction); }
};

// The description is shared by all shots of a test: a field set in one case still holds in the
// next unless it is set again. Each test starts with a fixture of its own.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        // A single key holds one value over the whole label, so the animations differ in nothing
        // but their length.
        const nlohmann::json keys = nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", 0}}});
        nlohmann::json labels = nlohmann::json::array();
        for (const auto& [name, frames] : {std::pair<const char*, int>{"start", kStartFrames},
                                           {"fly", 100}, {"end", kStdEndFrames}}) {
            labels.push_back({{"name", name},
                              {"length", frames},
                              {"parts", {{{"name", "n"}, {"parent", ""},
                                          {"tracks", {{{"target", 0}, {"end", frames}, {"keys", keys}}}}}}}});
        }
        h.loadSequenceDescription("Shot.osb", {{"form", "short"},
                                               {"image", {{"width", 1}, {"height", 1}, {"pixels", {0xffffffffu}}}},
                                               {"cells", {{{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 1, 1}}}}},
                                               {"labels", labels}});
        h.runUntilLoaded();
        h.links.hasScene = true;
        h.setCamera(QorVec3(0, 0, 0));
        h.addToLayer(owner.get(), 10);
        // The defaults go in first and the sprite's name after them; the test of the box numbers
        // repeats both when it needs a fresh description.
        cEshStdParam::init(param);
        param.osbName = "Shot.osb";
    }
    ~ShellTest() override { h.clearLayers(); }

    // Creates the shell directly, without a key, so several can be alive under one owner; the test
    // of the keys fires through the owner instead.
    cEshStd::SPtr fire(QorVec3 at, uint32_t dirFlags) {
        cEshStd::SPtr shell(EshStd::create(*owner, param, at, dirFlags));
        h.addToLayer(shell.get(), 14);
        return shell;
    }
    // Frames until the shell's task has ended (at most frames), or -1.
    int framesToEnd(cEshStd& shell, int frames) {
        // This waits for the task's real end, which comes a frame after the end request. A shell
        // that ends in time gives at least 1, so "greater than 0" means that it ended.
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (shell.hasEnded()) return i;
        }
        return -1;
    }

    // The harness is declared first, so it is there when the owner is made and is destroyed after
    // it.
    cGameHarness h;
    cOwner::SPtr owner{new cOwner};
    cEshStdParam param;
};

TEST_F(ShellTest, StraightAndAcceleratingShotsMirrorByTheirDirectionFlags) {
    // Flag 1 mirrors x for both movements. Flag 2 mirrors y only for the straight shot: the
    // accelerating one keeps its upward speed and its pull even with both flags set.
    const struct {
        int32_t action;
        uint32_t dir;
        float vx, vy, ay;
    } cases[] = {
        {2, 0, 2.0f, 1.0f, 0.0f},  {2, 1, -2.0f, 1.0f, 0.0f},  {2, 3, -2.0f, -1.0f, 0.0f},
        {5, 0, 2.0f, 1.0f, -0.1f}, {5, 3, -2.0f, 1.0f, -0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " dir " << c.dir);
        param.action = c.action;
        param.param[0] = 2.0f;
        param.param[1] = 1.0f;
        // The straight shot gets this value as well and has to ignore it: its expected
        // acceleration is 0.
        param.param[2] = -0.1f;
        cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), c.dir);
        h.step();
        EXPECT_FLOAT_EQ(shell->getSpeed(0), c.vx);
        // The first frame has already added the acceleration once: 1.0 - 0.1 = 0.9.
        EXPECT_FLOAT_EQ(shell->getSpeed(1), c.vy + c.ay);
        EXPECT_FLOAT_EQ(shell->getAccel(1), c.ay);
        EXPECT_EQ(shell->subKind, 1u);
        shell->requestEnd();
    }
}

TEST_F(ShellTest, ALobbedShotIsBackAtItsLaunchHeightItsDistanceFurtherAfterItsTime) {
    for (uint32_t dir : {0u, 1u}) {
        param.action = 3;
        param.param[0] = 64.0f;
        param.param[1] = 32.0f;
        // Without a life time nothing but the arc itself decides where the shell is after the 32
        // frames.
        param.lifeTime = 0.0f;
        const QorVec3 start(10, 20, 0);
        cEshStd::SPtr shell = fire(start, dir);
        // The arc is set and flown from the first frame on.
        h.step(16);
        EXPECT_GT(shell->getPosition().y, start.y);
        h.step(16);
        EXPECT_NEAR(shell->getPosition().y, start.y, 1e-3f);
        EXPECT_NEAR(shell->getPosition().x - start.x, dir == 0 ? 64.0f : -64.0f, 1e-3f);
        shell->requestEnd();
    }
}

// The flight time is compiled into the firing code: none is a mistake there, never a division.
TEST_F(ShellTest, ALobbedShotWithoutAFlightTimeIsAnAssertionAndDoesNotMove) {
    param.action = 3;
    param.param[0] = 64.0f;
    param.param[1] = 0.0f;
    cEshStd::SPtr shell = fire(QorVec3(10, 20, 0), 0);
    // The macro runs the step and demands exactly one failure with this text, so the assertion is
    // expected here and does not fail the test. The shell is fired before it, because the flight
    // time is looked at in its first frame.
    EXPECT_NONFATAL_FAILURE(h.step(), "positive flight time");
    // These steps stand outside the macro: an assertion repeated in later frames would fail the
    // test.
    h.step(3);
    EXPECT_EQ(shell->getPosition(), QorVec3(10, 20, 0));
}

TEST_F(ShellTest, AnAimedShotFliesAtTheLivelyPlayerOrAlongItsFacingWithoutAnAim) {
    param.action = 1;
    param.param[0] = 2.0f;
    param.param[1] = 0.0f;
    // Nobody to aim at: the aim point is the zero vector, where the shell starts.
    cEshStd::SPtr lost = fire(QorVec3(0, 0, 0), 1);
    h.step();
    EXPECT_FLOAT_EQ(lost->getSpeed(0), -2.0f);
    EXPECT_FLOAT_EQ(lost->getSpeed(1), 0.0f);

    // The player is registered and also entered in the life order as the only one; the homing test
    // below fills in just the registration and the position.
    h.links.player[0].registered = true;
    h.links.player[0].position = QorVec3(30, 40, 0);
    h.links.lifeOrder.player[0] = 0;
    h.links.lifeOrder.count = 1;
    // The facing is to the left, yet the shot flies to the right: with somebody to aim at, the aim
    // decides. The player is 50 away, so the speed of 2 splits by 30 / 50 and 40 / 50.
    cEshStd::SPtr aimed = fire(QorVec3(0, 0, 0), 1);
    h.step();
    EXPECT_FLOAT_EQ(aimed->getSpeed(0), 2.0f * 0.6f);
    EXPECT_FLOAT_EQ(aimed->getSpeed(1), 2.0f * 0.8f);
}

TEST_F(ShellTest, AHomingShotStopsSteeringForGoodInsideItsStopDistance) {
    h.links.player[0].registered = true;
    h.links.player[0].position = QorVec3(0, 50, 0);
    param.action = 4;
    param.param[0] = 1.0f;  // minimum speed
    param.param[1] = 3.0f;  // start and maximum speed
    param.param[2] = 0.1f;
    param.param[3] = 0.05f;
    // The stop distance is 60 and the player stands 50 away, so the shot heads for him once and
    // gives up steering in its first frame. The two values before it are the speed change and the
    // turn a frame, in radians.
    param.param[4] = 60.0f;
    param.lifeTime = 0.0f;
    cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), 0);
    h.step();
    EXPECT_FLOAT_EQ(shell->getSpeed(0), 0.0f);
    EXPECT_FLOAT_EQ(shell->getSpeed(1), 3.0f);
    // Moved off to the side: a homing shot would turn, this one has stopped steering.
    h.links.player[0].position = QorVec3(500, 0, 0);
    h.step(10);
    // The player is now far outside the stop distance, which must not wake the steering again; the
    // speed has not changed either.
    EXPECT_FLOAT_EQ(shell->getSpeed(0), 0.0f);
    EXPECT_FLOAT_EQ(shell->getSpeed(1), 3.0f);

    // With no stop distance this second shot goes on steering. It starts out straight at the
    // player at (500, 0).
    param.param[4] = 0.0f;
    cEshStd::SPtr steering = fire(QorVec3(0, 0, 0), 0);
    h.step();
    // It heads for the player and takes a full turn step each frame, clockwise when the target
    // lies straight ahead; facing it, it slows by the speed change.
    EXPECT_NEAR(std::atan2(steering->getSpeed(1), steering->getSpeed(0)), -0.05f, 1e-5f);
    // The start speed of 3 less one speed change of 0.1.
    EXPECT_NEAR(std::hypot(steering->getSpeed(0), steering->getSpeed(1)), 2.9f, 1e-5f);
    h.step();
    // The target is now to its left: it turns back.
    EXPECT_NEAR(std::atan2(steering->getSpeed(1), steering->getSpeed(0)), 0.0f, 1e-5f);
}

TEST_F(ShellTest, ANumberOutsideTheMovementsOnlyPlaysTheAnimations) {
    param.action = 9;
    param.startAnim = hashName("start");
    param.moveAnim = hashName("fly");
    param.endAnim = hashName("end");
    cEshStd::SPtr shell = fire(QorVec3(5, 5, 0), 0);
    h.step();
    EXPECT_EQ(shell->getObjSeqLabel(0), hashName("start"));
    const int end = framesToEnd(*shell, 60);
    // Each animation is seen over in the frame after its last; the task ends in the frame after
    // its end request.
    EXPECT_EQ(end, kStartFrames + kStdEndFrames + 3);
    EXPECT_EQ(shell->getPosition(), QorVec3(5, 5, 0));
}

TEST_F(ShellTest, TheLifeTimeEndsTheMovementUnlessItIsZero) {
    const struct {
        float lifeTime;
        int ends;  // frames, -1 never within 400
    } cases[] = {{120.0f, 122}, {10.0f, 12}, {0.0f, -1}, {-5.0f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifeTime);
        param.lifeTime = c.lifeTime;
        param.outMarginX = 0.0f;
        cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), 0);
        EXPECT_EQ(framesToEnd(*shell, 400), c.ends);
        shell->requestEnd();
    }
}

TEST_F(ShellTest, MapCollisionNeedsBothBodySizes) {
    for (auto [w, hgt] : {std::pair{16.0f, 16.0f}, std::pair{16.0f, 0.0f}, std::pair{0.0f, 8.0f}}) {
        param.bodyWidth = w;
        param.bodyHeight = hgt;
        cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), 0);
        // This alone would also pass with one of the two flags set; the next check demands that
        // both are clear when a size is missing.
        EXPECT_EQ((shell->movement().flags & 3u) == 3u, w != 0.0f && hgt != 0.0f);
        EXPECT_EQ(shell->movement().flags & 3u & ((w != 0.0f && hgt != 0.0f) ? 0u : 3u), 0u);
        shell->requestEnd();
    }
}

TEST_F(ShellTest, MeetingAWallOrFloorEndsTheMovementButNotACeilingNorStandingStill) {
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    // The last row is the lowest, so the floor's top is at y 16, the single wall chip covers x 96
    // to 112 just above it, and the ceiling begins at y 64. The shell starts left of the wall and
    // close to the floor.
    map.rows = {"################", "                ", "                ", "      #         ", "################"};
    h.loadMap(map);
    const struct {
        const char* name;
        int32_t action;
        float vx, vy;
        bool ends;
    } cases[] = {
        {"into the wall", 2, 2.0f, 0.0f, true},
        {"onto the floor", 2, 0.0f, -2.0f, true},
        {"up to the ceiling", 2, 0.0f, 2.0f, false},
        {"standing still, pushed down", 0, 0.0f, -2.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        param.action = c.action;
        param.param[0] = c.vx;
        param.param[1] = c.vy;
        // With the life time off, the map is what can end the shell in the frames watched.
        param.lifeTime = 0.0f;
        param.bodyWidth = param.bodyHeight = 8.0f;
        param.bodyAnchorY = -0.5f;
        cEshStd::SPtr shell = fire(QorVec3(72, 18, 0), 0);
        // Movement 0 sets no speed of its own, so the push onto the floor is given by hand and
        // lasts. The shell touches the floor all the same, but has no movement that this could
        // end.
        if (c.action == 0) shell->setSpeed(1, c.vy, QorObjMotion::kNeverEnds);
        EXPECT_EQ(framesToEnd(*shell, 60) > 0, c.ends);
        shell->requestEnd();
    }
}

// Effects are found in layer 16, apart from the shells in 14; the cast leaves out other tasks
// there. The pointers are only borrowed and must not be used after the layers are cleared.
std::vector<const EffVFX::cEffVfxCmm*> effectsOf(cGameHarness& h) {
    std::vector<const EffVFX::cEffVfxCmm*> out;
    for (QorTaskNode* task : h.tasksOf(16)) {
        if (auto* e = dynamic_cast<EffVFX::cEffVfxCmm*>(task)) out.push_back(e);
    }
    return out;
}

TEST_F(ShellTest, AHitShowsItsEffectOrSoundAndEndsTheShellUnlessItPierces) {
    const struct {
        const char* name;
        int32_t category;
        cEshStdParam::Sound sound;
        bool pierce;
        size_t effects;
        size_t sounds;
        bool ends;
    } cases[] = {
        {"an effect", 0, {}, false, 1, 0, true},
        {"the default sound", 6, {}, false, 0, 1, true},
        {"no sound", 6, {0xffffffffu, 0xffffffffu}, false, 0, 0, true},
        {"piercing", 0, {}, true, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.links.sounds.clear();
        param.hitEffectCategory = c.category;
        param.hitEffectIndex = 1;
        param.hitSe = c.sound;
        param.pierce = c.pierce;
        param.lifeTime = 0.0f;
        cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), 0);
        h.step();
        AttackInfo hit;
        // The first case goes through the guarded hit and the rest through the plain one, so both
        // reactions are covered. Comparing addresses works only because c is a reference into the
        // table.
        if (&c == &cases[0]) shell->onHitGuard(hit);
        else shell->onHitTarget(hit);
        // No frame is stepped in between: the effect and the sound have to come from the call
        // itself.
        const auto effects = effectsOf(h);
        EXPECT_EQ(effects.size(), c.effects);
        if (!effects.empty()) {
            EXPECT_EQ(effects[0]->index(), 1);
            EXPECT_EQ(effects[0]->createWord2, 20);
        }
        EXPECT_EQ(h.links.sounds.size(), c.sounds);
        if (c.sounds != 0) {
            EXPECT_EQ(h.links.sounds[0].cue, 0xcc707df6u);
        }
        EXPECT_EQ(framesToEnd(*shell, 5) > 0, c.ends);
        shell->requestEnd();
        // Effects left over would be counted in the next case. Clearing takes the owner out too,
        // so it has to be added again.
        h.clearLayers();
        h.addToLayer(owner.get(), 10);
    }
}

TEST_F(ShellTest, LifeStaysBetweenZeroAndItsMaximum) {
    // The description keeps only pointers to the records, so they are static and outlive the
    // shells that use them.
    static const HitParam::LifeRecord life{3.0f, 0};
    static const HitParam::DefenceEntry defence;
    param.lifeRecord = &life;
    param.defenceRecord = &defence;
    param.lifeTime = 0.0f;
    cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), 0);
    EXPECT_NE(shell->hits().flags & cHitWork::kHitDamage, 0);
    DamageInfo heal;
    heal.damage = -10.0f;
    shell->onDamage(heal);
    // Negative damage heals: 3 + 10 is cut back to the record's 3. The blow of 5 would then leave
    // -2 and stops at 0.
    EXPECT_EQ(shell->getHitParams()->life, 3.0f);
    DamageInfo hit;
    hit.damage = 5.0f;
    shell->onDamage(hit);
    EXPECT_EQ(shell->getHitParams()->life, 0.0f);
    EXPECT_FALSE(shell->active);
    // One sound in all, so the healing made none.
    EXPECT_EQ(h.links.sounds.size(), 1u) << "the death sound";

    // Without a life record only the floor applies: attacks meant for everything still reach it.
    param.lifeRecord = nullptr;
    cEshStd::SPtr bare = fire(QorVec3(0, 0, 0), 0);
    EXPECT_EQ(bare->hits().flags & cHitWork::kHitDamage, 0);
    bare->getHitParams()->life = 1.0f;
    // The call is made directly, though the shell's damage flag is clear. With no maximum the life
    // goes from 1 to 11, and two blows of 5 bring it back to 1.
    bare->onDamage(heal);
    EXPECT_EQ(bare->getHitParams()->life, 11.0f);
    bare->onDamage(hit);
    bare->onDamage(hit);
    EXPECT_EQ(bare->getHitParams()->life, 1.0f);
}

TEST_F(ShellTest, EachBoxNumberHitsAndIsHitWithItsOwnEntryOfTheTables) {
    static const HitParam::LifeRecord life{3.0f, 0};
    // The entries differ in every number compared, so a mix-up of the box numbers would show in
    // the result.
    static const HitParam::AttackEntry attacks[2] = {{{1.0f, 1.0f, 1.0f}, 0, 0, 0.0f}, {{7.0f, 7.0f, 7.0f}, 0, 0, 0.0f}};
    static const HitParam::DefenceEntry defences[2] = {{0.0f, {1.0f, 1.0f, 1.0f}, 0.0f, 0, 0.0f, 1.0f},
                                                       {2.0f, {1.0f, 1.0f, 1.0f}, 0.0f, 0, 0.0f, 1.0f}};
    param.lifeRecord = &life;
    param.setAttackRecords(attacks);
    param.setDefenceRecords(defences);
    cEshStd::SPtr shell = fire(QorVec3(0, 0, 0), 0);
    const HitParam::cHitParams& shellParams = *shell->getHitParams();
    // Against a target without defence the power is the entry's; against the shell's second
    // damage box a power of 7 loses that box's defence of 2.
    cEshStd::SPtr other = fire(QorVec3(0, 0, 0), 0);
    HitParam::cHitParams& plain = *other->getHitParams();
    // Without its defences this shell is the neutral target for the attack entries, here and for
    // the single record below.
    plain.setDefenceTable(nullptr, 0);
    EXPECT_EQ(HitParam::computeDamage(shellParams, 1, 0.0f, plain, 0, 1), 7.0f);
    EXPECT_EQ(HitParam::computeDamage(shellParams, 1, 0.0f, shellParams, 1, 1), 5.0f);
    EXPECT_EQ(HitParam::computeDamage(shellParams, 0, 0.0f, shellParams, 1, 1), 0.0f);
    // A single record still serves box number 0 alone.
    cEshStdParam::init(param);
    param.osbName = "Shot.osb";
    static const HitParam::AttackEntry single{{4.0f, 4.0f, 4.0f}, 0, 0, 0.0f};
    param.attackRecord = &single;
    cEshStd::SPtr one = fire(QorVec3(0, 0, 0), 0);
    EXPECT_EQ(HitParam::computeDamage(*one->getHitParams(), 0, 0.0f, plain, 0, 1), 4.0f);
    // Box number 1 has no entry now and does no damage.
    EXPECT_EQ(HitParam::computeDamage(*one->getHitParams(), 1, 0.0f, plain, 0, 1), 0.0f);
}

TEST_F(ShellTest, ASecondShellUnderOneKeyEndsTheFirstAtOnce) {
    cStdShellLinks shells;
    // The end animation would take 7 frames; a replaced shell has to skip it, as it is gone after
    // a single step below.
    param.endAnim = hashName("end");
    param.lifeTime = 0.0f;
    cEshWork* first = owner->fireStdShell(1, param, QorVec3(0, 0, 0), 0);
    ASSERT_NE(dynamic_cast<cEshStd*>(first), nullptr);
    EXPECT_EQ(first->getOwner(), owner.get());
    EXPECT_EQ(first->layerIndex, 14);
    // The pointer keeps the first shell alive past the end of its task, so that it can still be
    // asked whether it has ended.
    cEshWork::SPtr keep(first);
    h.step(3);
    cEshWork* other = owner->fireStdShell(2, param, QorVec3(0, 0, 0), 0);
    cEshWork* second = owner->fireStdShell(1, param, QorVec3(0, 0, 0), 0);
    // The request is there as soon as the second shell is fired, before any frame. The shell under
    // key 2 is not touched by it.
    EXPECT_NE(first->endRequested, 0);
    EXPECT_EQ(other->endRequested, 0);
    h.step();
    EXPECT_TRUE(keep->hasEnded());
    EXPECT_FALSE(second->hasEnded());
    // The key now belongs to the second shell, so it still counts as alive although the first has
    // ended.
    EXPECT_TRUE(owner->isShellAlive(1));
}

TEST_F(ShellTest, TheDefaultShellEndsAtItsRangeFromTheCamera) {
    const struct {
        QorVec3 at;
        bool ends;
    } cases[] = {{{279, 0, 0}, false}, {{281, 0, 0}, true}, {{0, -183, 0}, false}, {{0, 185, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y);
        cEshStd::SPtr shell = fire(c.at, 0);
        // Without attack, life or defence records the shell neither strikes nor can be struck.
        EXPECT_EQ(shell->hits().flags & (cHitWork::kHitAttack | cHitWork::kHitDamage), 0);
        EXPECT_EQ(framesToEnd(*shell, 3) > 0, c.ends);
        shell->requestEnd();
    }
}

}  // namespace
