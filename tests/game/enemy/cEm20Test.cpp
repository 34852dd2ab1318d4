// The headless warrior: what each place of the player draws from it (throw, slam, hop back or
// nothing), the wind-up, the head's flight, impact, return and chain, the frozen head that others
// stand on, and the two ways it dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorTaskNode.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/enemy/em20/cEffEm20.h"
#include "game/enemy/em20/cEm20.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/shell/cEm20Esh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Em20::cEffEm20;
using Em20::cEm20;
using Em20Esh::cEm20Esh;

// The room is built of 16-unit tiles in 15 rows with the floor in row 7, so the top of that row
// lies at 128. Heights in the tests are written as offsets from this value.
constexpr float kEm20FloorY = 128.0f;
constexpr float kEm20StartX = 512.0f;
constexpr uint32_t kImpactCue = 0xb151f072u;
constexpr uint32_t kSwingCue = 0xea977380u;

// Gives each label its length in frames. Only "swing" varies, because the length of the wind-up
// depends on how long one loop of that animation is.
std::vector<std::pair<const char*, int>> spriteLabels(int swingFrames) {
    return {{"stay", 32},          {"appear_start", 8},  {"appear_landing", 8}, {"appear_end", 8},
            {"swing", swingFrames}, {"attack_standby_upper", 10}, {"attack_standby_lower", 10},
            {"jump_standby", 8},    {"jump_rise", 32},    {"jump_down", 32},     {"landing", 6},
            {"frozen_back", 4},     {"dead", 16},         {"attack_throw", 8},   {"attack_slam", 8},
            {"attack_back1", 8},    {"attack_back2", 6},  {"stay_frozen0", 32},  {"stay_frozen1", 32},
            {"frozen0", 32},        {"frozen1", 32},      {"fragment1", 32},     {"fragment2", 32},
            {"fragment3", 32},      {"fragment4", 32},    {"fragment5", 32},     {"fragment6", 32},
            {"fragment7", 32},      {"chain", 32},        {"chain_frozen0", 32}, {"chain_frozen1", 32},
            {"head", 32},           {"head_throw", 32},   {"frozen_head0", 32},  {"frozen_head1", 32},
            {"shockwave", 16}};
}

struct Options {
    uint32_t p0 = 0;
    int swingFrames = 32;
    // At -1 nothing is cut. 40 removes columns 40 to 79, so the floor ends at x 640, 128 ahead of
    // the start; 0 removes the whole floor.
    int pitFrom = -1;         // the floor's columns from here on are cut away
    float spawnY = kEm20FloorY;
    bool playerBehind = false;  // faces right first, then the player steps behind
};

// Puts one warrior in a room 80 columns wide, together with the application, scene and camera its
// attacks use. The constructor finishes the surroundings before the spawn, so from its first frame
// the warrior finds a floor, a camera view and a player.
struct Em20Warrior {
    Em20Warrior(EnemyFactory factory, float playerDx, float playerCentreDy, Options o = {}) {
        scene->params().camera = camera.get();
        // The scene has to be current before any attack begins: with no current scene the attack
        // runs through without making a head. The camera is hung on it first so that shakes can be
        // read back from there.
        app.setCurrentScene(scene.get());
        // Both sheets get the same labels, so the fixture works with either factory without asking
        // which variant it makes.
        for (const char* file : {"Em_20_a.osb", "Em_20_b.osb"}) loadEnemySprite(w.h, file, spriteLabels(o.swingFrames));
        std::vector<std::string> rows(15, std::string(80, ' '));
        rows[7] = std::string(80, '#');
        for (int c = o.pitFrom; c >= 0 && c < 80; ++c) rows[7][c] = ' ';
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kEm20StartX, 120, 0));
        // For a player behind, the first position is 1000 to the right, so the warrior faces right
        // for one frame. Only then does the player go to the place under test, which makes the
        // warrior find him at its back.
        setPlayer(o.playerBehind ? 1000.0f : playerDx, playerCentreDy);
        em = w.spawn(factory, QorVec3(kEm20StartX, o.spawnY, 0), o.p0);
        if (o.playerBehind) {
            w.h.step();
            setPlayer(playerDx, playerCentreDy);
        }
    }
    // The tasks are cleared while the scene and camera still exist, and the application lets go of
    // the scene before the scene member is destroyed.
    ~Em20Warrior() {
        w.h.clearLayers();
        app.setCurrentScene(nullptr);
    }
    // The feet stay on the floor whatever the height asked for; only the centre is moved. It is
    // written after the placement so that this height is the one that stands: with 80 the centre
    // lies at y 208.
    void setPlayer(float dx, float centreDy) {
        w.placePlayer(0, QorVec3(kEm20StartX + dx, kEm20FloorY, 0));
        w.h.links.player[0].center.y = kEm20FloorY + centreDy;
    }
    cEm20& body() { return static_cast<cEm20&>(*em); }
    // Null while no head is out. The pointer is a borrowed one: a test that steps on until the
    // head has ended must hold an SPtr of its own, since the body drops its reference on catching
    // it.
    cEm20Esh* head() { return body().head.get(); }
    // Filters a layer by type, as other kinds of task may share it. The order of the layer is
    // kept, which the check of the chain links relies on.
    template <class T>
    std::vector<T*> tasks(int32_t layer) const {
        std::vector<T*> out;
        for (QorTaskNode* task : w.h.tasksOf(layer)) {
            if (auto* t = dynamic_cast<T*>(task)) out.push_back(t);
        }
        return out;
    }
    // Steps until part 0 shows one of the labels; its name, or "" when none came.
    std::string until(std::initializer_list<const char*> names, int frames) {
        // Each round steps before it looks, so a label already showing at the call is reported
        // only if it still shows one frame later. The empty result doubles as the expected value
        // of cases in which nothing may happen.
        for (int i = 0; i < frames; ++i) {
            w.h.step();
            for (const char* name : names) {
                if (em->getObjSeqLabel(0) == hashName(name)) return name;
            }
        }
        return "";
    }
    int untilLabel(const char* name, int frames) { return w.stepUntilLabel(*em, name, frames); }
    // Counts since the list was last cleared, so a test that wants only the later sounds empties
    // links.sounds first.
    size_t soundsOf(uint32_t cue) const {
        return static_cast<size_t>(std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                                 [cue](const auto& s) { return s.cue == cue; }));
    }

    // The order of these members matters: they are destroyed from last to first, so the warrior
    // and the world go before the camera, scene and application they use.
    sApplication app;
    cScene::SPtr scene{new cScene()};
    cTaskCamera::SPtr camera{new cTaskCamera()};
    EnemyWorld w;
    cEmWork::SPtr em;
};

// The cases sit in pairs on both sides of an edge. At 384 ahead it throws and at 385 it does not;
// a centre 80 up draws a throw and 81 does not; variant b slams at 112 and falls back to a throw
// at 113.
TEST(cEm20, ThePlayersPlaceDrawsAThrowASlamAHopBackOrNothing) {
    const struct {
        EnemyFactory factory;
        float dx, dy;  // the player's centre from the body's feet
        Options options;
        bool farCamera;
        const char* action;
    } cases[] = {
        {createEm20a, 200, 16, {}, false, "attack_throw"},
        {createEm20a, 384, 16, {}, false, "attack_throw"},
        {createEm20a, 385, 16, {}, false, ""},
        {createEm20a, 200, 80, {}, false, "attack_throw"},
        {createEm20a, 200, 81, {}, false, ""},
        {createEm20a, 200, -1, {}, false, ""},
        // Only variant b slams, within its reach and 16 above its feet.
        {createEm20a, 100, 16, {}, false, "attack_throw"},
        {createEm20b, 112, 16, {}, false, "attack_slam"},
        {createEm20b, 113, 16, {}, false, "attack_throw"},
        {createEm20b, 112, 17, {}, false, "attack_throw"},
        // Off screen it neither throws nor slams.
        {createEm20a, 200, 16, {}, true, ""},
        {createEm20b, 100, 16, {}, true, ""},
        // Player 0 behind: a hop back, even within the throw box, unless p0 forbids it.
        {createEm20a, -500, 16, {.playerBehind = true}, false, "jump_standby"},
        {createEm20a, -100, 16, {.playerBehind = true}, false, "jump_standby"},
        {createEm20a, -100, 16, {.p0 = 1, .playerBehind = true}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy));
        Em20Warrior s(c.factory, c.dx, c.dy, c.options);
        // Moved after construction because the constructor centres the camera on the warrior. At
        // 600 to the side the warrior is out of view while the player's offset from it stays the
        // same.
        if (c.farCamera) s.w.h.setCamera(QorVec3(kEm20StartX + 600.0f, 120, 0));
        EXPECT_EQ(s.until({"attack_throw", "attack_slam", "jump_standby"}, 400), c.action);
    }
}

// Each slammer measures its reach by its own sheet value, whatever another one measured before.
TEST(cEm20, EachSlammerReachesAsFarAsItsOwnValue) {
    // The player stands at 140, between the two reaches: 112 falls short and gives a throw, 150
    // covers him and gives a slam. A reach remembered from the first warrior would make the second
    // one throw as well.
    for (float reach : {112.0f, 150.0f}) {
        SCOPED_TRACE(reach);
        Em20Warrior s(createEm20b, 140, 16);
        // Set before the first step of the test, so the choice of attack already uses it.
        s.body().swingOffsetX = reach;
        EXPECT_EQ(s.until({"attack_throw", "attack_slam"}, 400), reach > 140.0f ? "attack_slam" : "attack_throw");
    }
}

// It names no aim point, so the players' homing attacks aim at its centre.
TEST(cEm20, ItIsATargetAtItsCentre) {
    // With no offset points listed, the aim falls back to the body's centre, 32 above its feet.
    Em20Warrior s(createEm20a, 200, 16);
    s.w.h.step(5);
    EXPECT_TRUE(s.em->movement().offsetPoints.empty());
    QorVec3 aim;
    s.em->getTargetPoint(aim, 0);
    EXPECT_FLOAT_EQ(aim.y, s.em->getPosition().y + 32.0f);
}

TEST(cEm20, ItHopsBack144In30FramesAndShakesOnLanding) {
    Em20Warrior s(createEm20a, -500, 16, {.playerBehind = true});
    ASSERT_EQ(s.until({"jump_standby"}, 200), "jump_standby");
    // It turned towards the player and hops away from it.
    EXPECT_EQ(s.em->movement().directionFlags, 1u);
    const float startX = s.em->getPosition().x;
    // Its first step off the floor.
    QorVec3 first = s.em->getPosition();
    // The warrior stays in place during its standby pose, so the loop runs until x changes and
    // leaves the position after exactly one frame of flight. The limit of 60 keeps a hop that
    // never starts from hanging the test.
    for (int i = 0; i < 60 && first.x == startX; ++i) {
        s.w.h.step();
        first = s.em->getPosition();
    }
    // 144 over 30 frames is 4.8 a frame. The upward step is 2.4 less half a frame's slowing,
    // 0.071, so about 2.329.
    EXPECT_NEAR(first.x - startX, 4.8f, 1e-3f);
    // It starts up at 2.4 a frame, slowing by 8 x 16 / 30^2 a frame.
    EXPECT_NEAR(first.y - kEm20FloorY, 2.4f - 0.5f * 128.0f / 900.0f, 1e-3f);
    s.w.h.step();
    EXPECT_NEAR(s.em->getPosition().x - first.x, 4.8f, 1e-3f);
    EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("jump_rise"));
    ASSERT_GT(s.untilLabel("landing", 60), 0);
    // Gives the landing time to finish, so the total shows that no sideways speed is left over: 30
    // x 4.8 = 144 and no more.
    s.w.h.step(30);
    EXPECT_NEAR(s.em->getPosition().x - startX, 144.0f, 1e-2f);
    EXPECT_FLOAT_EQ(s.em->getPosition().y, kEm20FloorY);
    ASSERT_EQ(s.camera->params().shakes.size(), 1u);
    EXPECT_EQ(s.camera->params().shakes.front().amplitude.y, 1.0f);
}

// The cue counts fit one sound for each loop begun. In 64 frames a 32-frame swing begins at 0 and
// 32, giving two; in 50 frames a 20-frame swing begins at 0, 20 and 40, giving three.
TEST(cEm20, TheWindUpLastsItsScaledTimeAndThenUntilItsSwingNearsALoopStart) {
    const struct {
        int swingFrames;
        int windUp;  // frames from "swing" to the raised pose
        size_t cues;
    } cases[] = {{32, 64, 2}, {20, 50, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swingFrames);
        Em20Warrior s(createEm20a, 200, 16, {.swingFrames = c.swingFrames});
        ASSERT_GT(s.untilLabel("swing", 200), 0);
        int frames = 0;
        while (frames < 200 && s.em->getObjSeqLabel(0) == hashName("swing")) {
            s.w.h.step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.windUp, 1);
        EXPECT_EQ(s.soundsOf(kSwingCue), c.cues);
    }
}

}  // namespace

namespace {

// The next draw decides high (>= 50 of 100) or low; it is set once the wind-up has begun.
Em20Warrior& throwing(Em20Warrior& s, uint32_t draw) {
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference. On return the head has just been made and has flown one
    // frame.
    EXPECT_GT(s.untilLabel("swing", 200), 0);
    setNextGameDraw(draw);
    EXPECT_GT(s.untilLabel("attack_throw", 200), 0);
    return s;
}

// The draws 50 and 49 are the two values at the edge between a high and a low throw. The head then
// starts 32 or 16 above the floor, and the rest of the flight is checked alike for both.
TEST(cEm20, AThrownHeadFliesOutLandsWithItsImpactAndComesBackBehindTheBody) {
    for (const bool high : {true, false}) {
        SCOPED_TRACE(high);
        Em20Warrior s(createEm20a, 200, 16);
        throwing(s, high ? 50 : 49);
        cEm20Esh* head = s.head();
        ASSERT_NE(head, nullptr);
        // Made 32 ahead, it has flown one frame: 2d / T slowing by 2d / T^2, d 288 and T 64.
        EXPECT_NEAR(head->getPosition().x, kEm20StartX + 32.0f + 9.0f - 0.5f * 576.0f / 4096.0f, 1e-3f);
        EXPECT_EQ(head->getPosition().y, kEm20FloorY + (high ? 32.0f : 16.0f));
        EXPECT_EQ(head->hits().flags & cHitWork::kHitDamage, 0) << "the head takes no damage";
        s.w.h.links.sounds.clear();
        // With the frame already flown this uses up the 64 frames of flight. The speed has run
        // down to nothing after 288, so the head is 32 + 288 = 320 ahead, still in the air and
        // therefore silent.
        s.w.h.step(64);
        EXPECT_NEAR(head->getPosition().x, kEm20StartX + 320.0f, 1.0f);
        EXPECT_EQ(s.soundsOf(kImpactCue), 0u);
        // The loop stops on the very frame of the landing, so the shake is seen with its full 4
        // frames remaining.
        for (int i = 0; i < 60 && (head->state & cEm20Esh::kLanded) == 0; ++i) s.w.h.step();
        ASSERT_NE(head->state & cEm20Esh::kLanded, 0u);
        EXPECT_EQ(s.soundsOf(kImpactCue), 1u);
        ASSERT_EQ(s.camera->params().shakes.size(), 1u);
        EXPECT_EQ(s.camera->params().shakes.front().amplitude.y, 1.0f);
        EXPECT_EQ(s.camera->params().shakes.front().remaining, 4.0f);
        EXPECT_FALSE(s.w.h.links.vibrationCalls.empty());

        // At rest the chain hangs from the raised hand to 2 below the head's centre.
        s.w.h.step();
        const std::vector<cEffEm20*> links = s.tasks<cEffEm20>(cEm20::kChainLayer);
        ASSERT_EQ(links.size(), 4u);
        QorVec3 hand(kEm20StartX + 32.0f, kEm20FloorY + 24.0f, 0.0f), centre, control, expected;
        head->getCenter(centre);
        // The curve ends at the head's centre; its control point lies a quarter of the way across
        // and 2 below that centre, which makes the chain sag near the hand. With the centre 288
        // ahead of the hand, the control point is 72 ahead.
        control = QorVec3(hand.x + (centre.x - hand.x) * 0.25f, centre.y - 2.0f, 0.0f);
        for (size_t k = 0; k < links.size(); ++k) {
            // Four links at 0.2, 0.4, 0.6 and 0.8 divide the curve evenly and leave both ends
            // free, where the hand and the head are.
            EXPECT_FLOAT_EQ(links[k]->t, 0.2f * static_cast<float>(k + 1));
            calcQuadBezier(expected, hand, control, centre, links[k]->t);
            EXPECT_NEAR(links[k]->getPosition().x, expected.x, 0.01f);
            EXPECT_NEAR(links[k]->getPosition().y, expected.y, 0.01f);
        }

        // After the hold the body calls it back; it ends behind the body, which catches it.
        cEm20Esh::SPtr held(head);
        for (int i = 0; i < 200 && held->endRequested == 0; ++i) s.w.h.step();
        ASSERT_NE(held->state & cEm20Esh::kRecall, 0u);
        EXPECT_NEAR(held->getPosition().x, kEm20StartX - 32.0f, 2.0f);
        EXPECT_GT(s.untilLabel("attack_back2", 3), 0);
        held = nullptr;
        // Caught, it stands again and, the player still in its box, winds up at once.
        EXPECT_EQ(s.until({"swing"}, 20), "swing");
        EXPECT_EQ(s.head(), nullptr);
        EXPECT_TRUE(s.tasks<cEffEm20>(cEm20::kChainLayer).empty());
    }
}

TEST(cEm20, OverAPitTheHeadComesBackWithoutAnImpact) {
    // The floor stops at x 640 while the throw carries the head to about 832, so there is nothing
    // beneath it to land on. It must still end, or the body would wait for it forever.
    Em20Warrior s(createEm20a, 200, 16, {.pitFrom = 40});
    throwing(s, 50);
    cEm20Esh::SPtr head(s.head());
    ASSERT_NE(head, nullptr);
    s.w.h.links.sounds.clear();
    for (int i = 0; i < 300 && head->endRequested == 0; ++i) s.w.h.step();
    EXPECT_NE(head->endRequested, 0);
    EXPECT_EQ(s.soundsOf(kImpactCue), 0u);
    EXPECT_TRUE(s.camera->params().shakes.empty());
}

// The head already out is kept and no second one is made, but the new throw adds its own four
// links, hence eight in all.
TEST(cEm20, AThrowWhileAHeadIsOutMakesNoHeadButASecondChain) {
    Em20Warrior s(createEm20a, 200, 16);
    throwing(s, 50);
    cEm20Esh* first = s.head();
    for (int i = 0; i < 100 && (first->state & cEm20Esh::kLanded) == 0; ++i) s.w.h.step();
    // Started over in its hold, it throws again before the head is back.
    s.em->onStartAction();
    EXPECT_GT(s.untilLabel("attack_throw", 300), 0);
    EXPECT_EQ(s.head(), first);
    EXPECT_EQ(s.tasks<cEm20Esh>(cEm20::kHeadLayer).size(), 1u);
    EXPECT_EQ(s.tasks<cEffEm20>(cEm20::kChainLayer).size(), 8u);
}

TEST(cEm20, FrozenWithItsHeadOutTheHeadFallsAsABlockAndComesBackAfterTheThaw) {
    Em20Warrior s(createEm20a, 200, 16);
    throwing(s, 50);
    cEm20Esh::SPtr head(s.head());
    // Twenty of the 64 frames are flown, so the freeze catches the head in mid-air; the 40 frames
    // after it leave time to drop to the floor.
    s.w.h.step(20);
    s.em->startFreeze(0, 0);
    s.w.h.step(40);
    EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("frozen0")) << "the headless ice";
    EXPECT_TRUE(head->frozen);
    EXPECT_TRUE(head->isOnGround());
    EXPECT_EQ(head->getObjSeqLabel(0), hashName("frozen_head0"));
    ASSERT_EQ(head->solids().boxes.count(0), 1u);
    EXPECT_EQ(head->solids().boxes.at(0).box->kind, 0x1010010u);
    for (cEffEm20* link : s.tasks<cEffEm20>(cEm20::kChainLayer))
        EXPECT_EQ(link->getObjSeqLabel(0), hashName("chain_frozen0"));
    // Remembered so that the end of the return can be compared with it: the head must have
    // travelled back towards the body, not merely ended where it lay.
    const float restX = head->getPosition().x;
    QorVec3 anchor;
    s.body().getChainAnchor(anchor);
    EXPECT_EQ(anchor.x, kEm20StartX - 32.0f) << "the chain hangs from behind";

    // The thaw: the head lands (bit 0) and is no platform any more; the body calls it back.
    s.em->stopCoroutines(cHitWork::kGroupFreeze);
    s.w.h.step(3);
    EXPECT_NE(head->state & cEm20Esh::kLanded, 0u);
    EXPECT_FALSE(head->frozen);
    EXPECT_TRUE(head->solids().boxes.empty());
    for (int i = 0; i < 200 && head->endRequested == 0; ++i) s.w.h.step();
    EXPECT_NE(head->state & cEm20Esh::kRecall, 0u);
    EXPECT_LT(head->getPosition().x, restX);
    head = nullptr;
    EXPECT_EQ(s.until({"swing"}, 30), "swing");
    EXPECT_EQ(s.body().recovering, 0);
}

TEST(cEm20, VariantABurstsAndEndsVariantBLiesStillAndHeadAndChainEndWithIt) {
    for (const bool b : {false, true}) {
        SCOPED_TRACE(b);
        Em20Warrior s(b ? createEm20b : createEm20a, 200, 16);
        throwing(s, 50);
        cEm20Esh::SPtr head(s.head());
        s.w.h.step(10);
        // Set right before the killing blow so that the drop takes this draw; set earlier, another
        // draw during the throw could use it up.
        setNextGameDraw(5);
        DamageInfo kill;
        kill.damage = 1000.0f;
        s.em->onDamage(kill);
        s.w.h.step(2);
        EXPECT_NE(head->endRequested, 0);
        EXPECT_TRUE(s.tasks<cEffEm20>(cEm20::kChainLayer).empty());
        ASSERT_EQ(s.w.h.links.items.size(), 1u);
        EXPECT_EQ(s.w.h.links.items[0].kind, 3u) << "the first entry of the drop table";
        EXPECT_EQ(s.w.h.links.slot.scores, std::vector<uint32_t>{b ? 5000u : 500u});
        const size_t bursts = s.tasks<EffBrokenPiece::cManager>(16).size();
        if (!b) {
            EXPECT_TRUE(bursts == 6 || bursts == 7) << bursts;
            EXPECT_NE(s.em->endRequested, 0);
            // Variant a is finished here. What follows holds for variant b only, whose body
            // remains as a task and must not end itself during 300 further frames.
            continue;
        }
        EXPECT_EQ(bursts, 0u);
        EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("dead"));
        s.w.h.step(300);
        EXPECT_EQ(s.em->endRequested, 0) << "it stays as a still body";
        EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("dead"));
        EXPECT_TRUE(s.tasks<cEm20Esh>(cEm20::kHeadLayer).empty());
    }
}

TEST(cEm20, WithoutASceneTheAttackGoesOnWithNoHeadAndWithoutAFloorItKeepsItsHeight) {
    {
        Em20Warrior s(createEm20a, 200, 16);
        ASSERT_GT(s.untilLabel("attack_standby_upper", 200) + s.untilLabel("attack_standby_lower", 1), -2);
        QorSSceneContext::instance()->current = nullptr;
        bool sawThrow = false, sawCatch = false;
        for (int i = 0; i < 200 && !sawCatch; ++i) {
            // Cleared again ahead of each frame, and the tree is stepped directly, so the warrior
            // meets a missing scene throughout the attack. It has to reach the catch pose with no
            // head to wait for.
            QorSSceneContext::instance()->current = nullptr;
            stepTaskTree(&s.w.h.rootTask());
            sawThrow = sawThrow || s.em->getObjSeqLabel(0) == hashName("attack_throw");
            sawCatch = s.em->getObjSeqLabel(0) == hashName("attack_back2");
            EXPECT_EQ(s.head(), nullptr);
        }
        EXPECT_TRUE(sawThrow);
        EXPECT_TRUE(sawCatch);
    }
    {
        // With the whole floor row gone there is nothing under the spawn point at 160. Staying
        // above 100 for five frames rules out a jump to some default height when the floor search
        // finds nothing.
        Em20Warrior s(createEm20a, 200, 16, {.pitFrom = 0, .spawnY = 160.0f});
        for (int i = 0; i < 5; ++i) {
            s.w.h.step();
            EXPECT_GT(s.em->getPosition().y, 100.0f);
        }
    }
}

}  // namespace

namespace {

// The player stands at 100, inside variant b's reach of 112, once on each side. Multiplying by the
// direction turns distances ahead into positive numbers, so the same bounds serve both.
TEST(cEm20, ASlammedHeadArcsOverTheBodyOntoThePointAheadWithAShockwave) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        Em20Warrior s(createEm20b, left ? -100.0f : 100.0f, 16);
        ASSERT_GT(s.untilLabel("attack_slam", 400), 0);
        cEm20Esh::SPtr head(s.head());
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->action, cEm20Esh::kSlammed);
        // Earlier shakes are dropped so that the first entry read below belongs to the slam. It is
        // stronger and longer than that of a thrown head: 4 for 8 frames against 1 for 4.
        s.camera->params().shakes.clear();
        const float way = left ? -1.0f : 1.0f;
        // It starts behind the raised hand, above the body.
        EXPECT_LT((head->getPosition().x - kEm20StartX) * way, 0.0f);
        EXPECT_GT(head->getPosition().y, kEm20FloorY + 32.0f);
        for (int i = 0; i < 40 && (head->state & cEm20Esh::kLanded) == 0; ++i) s.w.h.step();
        ASSERT_NE(head->state & cEm20Esh::kLanded, 0u);
        EXPECT_GT((head->getPosition().x - kEm20StartX) * way, 48.0f);
        EXPECT_LE((head->getPosition().x - kEm20StartX) * way, 112.0f);
        EXPECT_EQ(head->getObjSeqLabel(1), hashName("shockwave"));
        ASSERT_FALSE(s.camera->params().shakes.empty());
        EXPECT_EQ(s.camera->params().shakes.front().amplitude.y, 4.0f);
        EXPECT_EQ(s.camera->params().shakes.front().remaining, 8.0f);
    }
}

}  // namespace
