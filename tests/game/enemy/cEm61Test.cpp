// The swaying-faller generator: its start-up tables, its placement words, what it sees, its
// bursts and their alternating sides, the hidden spawner, a freeze in mid-animation and the
// labels of its sample sprites.
#include "game/enemy/em61/cEm61.h"
#include "game/enemy/em61/cEm61Tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em61::cEm61;
using Em61Esh::cEm61Esh;

// The wind-up test depends on this length: a shot is expected 9 frames after "attack" starts,
// these 8 plus the one in which the animation is seen to be over.
constexpr int kShotFrames = 8;
constexpr float kX = 1000.0f;

// Members go in reverse order, so enemies drops its references while w still exists. Tests build a
// fresh room for each case, so no shot count, cooldown or faller carries over.
struct LauncherRoom {
    LauncherRoom() {
        for (const char* name : {"Em_61_a.osb", "Em_61_b.osb", "Em_61_c.osb"})
            loadEnemySprite(w.h, name,
                            {{"stay", 400}, {"attack_standby", 400}, {"attack", kShotFrames}, {"frozen", 32},
                             {"frozen1", 32}, {"shell", 400}, {"shell_end", 4}});
        // Far from x 0, where an absent second player's centre lies: the generator sees it too.
        std::vector<std::string> rows(14, std::string(96, ' '));
        // Fourteen empty rows above one solid row put the floor's top at y 16, the height at which
        // spawn places a generator by default.
        rows.push_back(std::string(96, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kX, 120, 0));
    }
    // The body runs before any member is destroyed, so the layers are emptied while enemies still
    // holds its references.
    ~LauncherRoom() { w.h.clearLayers(); }
    // The variant indexes the three factories unchecked, so it must be 0 to 2. The words a and b
    // are the placement words that choose the mode and the sight width.
    cEm61* spawn(int32_t variant, uint32_t a, uint32_t b = 0, QorVec3 at = QorVec3(kX, 16, 0)) {
        const EnemyFactory factories[3] = {createEm61a, createEm61b, createEm61c};
        cEmWork::SPtr made(factories[variant](&at, 0, a, b, 0, 0, 0));
        w.h.addToLayer(made.get(), 10);
        // This reference keeps the returned raw pointer valid; a test that clears enemies must not
        // use that pointer afterwards.
        enemies.push_back(made);
        return static_cast<cEm61*>(made.get());
    }
    // Lists the fallers now in layer 14 in the layer's order; the cast leaves out tasks of other
    // types.
    std::vector<cEm61Esh*> fallers() {
        std::vector<cEm61Esh*> out;
        for (QorTaskNode* t : w.h.tasksOf(14))
            if (auto* f = dynamic_cast<cEm61Esh*>(t)) out.push_back(f);
        return out;
    }
    // Steps until a new faller is out (at most frames): the frames stepped, or -1.
    int stepUntilShot(size_t already, int frames) {
        // The count is compared after each step, so a result of 1 means the very next frame. The
        // caller passes the number of fallers already out, 0 in a new room.
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (fallers().size() > already) return i;
        }
        return -1;
    }
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm61, StartUpTablesHoldTheirLabelsDefenceAndIce) {
    EXPECT_EQ(Em61::tables().stay, hashName("stay"));
    EXPECT_EQ(Em61::tables().attackStandby, hashName("attack_standby"));
    EXPECT_EQ(Em61::tables().attack, hashName("attack"));
    EXPECT_EQ(Em61Esh::labels().shell, hashName("shell"));
    EXPECT_EQ(Em61Esh::labels().shellEnd, hashName("shell_end"));
    const HitParam::DefenceEntry& d = Em61::tables().defence;
    EXPECT_EQ(d.defence, 0.0f);
    EXPECT_EQ(d.resistance[0], 1.0f);
    EXPECT_EQ(d.resistance[1], 1.0f);
    EXPECT_EQ(d.resistance[2], 1.0f);
    EXPECT_EQ(d.weakness, 1.0f);
    EXPECT_EQ(d.flags, 0u);
    EXPECT_EQ(d.freezeTime, 1.0f);
    EXPECT_EQ(d.hitStopFactor, 1.0f);
    const cHitWork::FreezeSpriteEntry& ice = Em61::tables().freeze;
    EXPECT_EQ(ice.freezeLabel, hashName("frozen"));
    EXPECT_EQ(ice.blinkLabel, hashName("frozen1"));
    // An assertion, because the lines below index the first box.
    ASSERT_EQ(ice.freezeBoxCount, 1u);
    EXPECT_EQ(ice.freezeBoxes[0].x, 0.0f);
    EXPECT_EQ(ice.freezeBoxes[0].y, 16.0f);
    EXPECT_EQ(ice.freezeBoxes[0].width, 32.0f);
    EXPECT_EQ(ice.freezeBoxes[0].height, 32.0f);
    EXPECT_EQ(ice.partKey, 0u);
    EXPECT_EQ(ice.solidFlags, 0x01010010u);
    EXPECT_EQ(ice.makeSolid, 1);
    const HitParam::DefenceEntry& shell = Em61Esh::defence();
    EXPECT_EQ(shell.weakness, 1.0f);
    EXPECT_EQ(shell.freezeTime, 0.0f);
    EXPECT_EQ(shell.hitStopFactor, 0.0f);
}

// Word a picks the mode, and word b replaces the half width of the sight rectangle unless it is 0,
// which gives 176.
TEST(cEm61, PlacementWordsChooseModeFacingAndSightWidth) {
    const struct {
        uint32_t a;
        uint32_t b;
        uint32_t mode;
        bool facesLeft;
        bool hidden;
        float halfWidth;
    } cases[] = {
        {0, 0, 0x1100, false, false, 176.0f}, {1, 0, 0x200, false, true, 176.0f},
        {2, 300, 0x2100, true, false, 300.0f},
        // Outside 0-2 the generator is the plain visible one.
        {5, 0, 0x1100, false, false, 176.0f},   {0xffffffffu, 0, 0x1100, false, false, 176.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a);
        LauncherRoom r;
        cEm61* em = r.spawn(0, c.a, c.b);
        EXPECT_EQ(em->mode, c.mode);
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, c.facesLeft);
        EXPECT_EQ(em->visible == 0, c.hidden);
        EXPECT_EQ((em->hits().flags & cHitWork::kHitActive) == 0, c.hidden);
        // A limit of 0 does not stop the firing: the alternating-sides test gets four shots out of
        // a generator placed with a 0.
        EXPECT_EQ(em->shotLimit, c.hidden ? 1u : 0u);
        // The order is left, bottom, right, top, relative to the generator. Only the width follows
        // b: 300 gives -300, -240, 300, 240.
        const float rect[4] = {-c.halfWidth, -240.0f, c.halfWidth, 240.0f};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(em->searchRect[i], rect[i]);
    }
}

// The player's centre lies 16 above its position and the generator stands at y 16, so dx and dy
// are exactly the centre's offset from the generator. The bounds count as inside: 300 is seen, 301
// is not. The last case is out of sight, so only the blow can start it.
TEST(cEm61, OnceOnScreenItWatchesItsRectangleOrAHitStartsIt) {
    const struct {
        float dx;
        float dy;
        bool hit;
        bool attacks;
    } cases[] = {
        {300.0f, 0.0f, false, true}, {301.0f, 0.0f, false, false}, {-300.0f, 224.0f, false, true},
        {0.0f, 241.0f, false, false}, {301.0f, 0.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " hit " << c.hit);
        LauncherRoom r;
        cEm61* em = r.spawn(0, 0, 300);
        r.w.placePlayer(0, QorVec3(kX + c.dx, c.dy, 0.0f));
        r.w.h.step(3);
        if (c.hit) {
            DamageInfo blow;
            blow.damage = 1.0f;
            em->onDamage(blow);
        }
        EXPECT_EQ(r.w.stepUntilLabel(*em, "attack_standby", 10) > 0, c.attacks);
    }
    // Far from the camera it never starts, whoever stands by it.
    LauncherRoom r;
    // The player stands right beside it, so lack of sight cannot be what holds it back.
    cEm61* far = r.spawn(0, 0, 0, QorVec3(kX - 300, 16, 0));
    r.w.placePlayer(0, QorVec3(kX - 300, 16, 0));
    EXPECT_EQ(r.w.stepUntilLabel(*far, "attack_standby", 30), -1);
    EXPECT_EQ(far->activated, 0);
}

TEST(cEm61, CFiresThreeEachNineFramesAfterItsAttackAndCoolsDown) {
    LauncherRoom r;
    cEm61* em = r.spawn(2, 0);
    r.w.placePlayer(0, QorVec3(kX + 44, 16, 0));
    std::vector<int> shotFrames;
    std::vector<int> attackFrames;
    std::vector<int> standbyFrames;
    uint32_t last = 0;
    // With the first wind-up at frame S, the spans checked below put the attacks at S+57, S+67 and
    // S+77, the shots at S+66, S+76 and S+86, and the next wind-up at S+447. The fourth shot then
    // comes at S+513, so 600 frames are enough.
    for (int frame = 1; frame <= 600; ++frame) {
        r.w.h.step();
        const uint32_t label = em->getObjSeqLabel(0);
        if (label != last && label == hashName("attack")) attackFrames.push_back(frame);
        if (label != last && label == hashName("attack_standby")) standbyFrames.push_back(frame);
        last = label;
        // Compares the fallers alive with the shots noted so far, so it relies on the earlier ones
        // still being in play.
        if (r.fallers().size() > shotFrames.size()) shotFrames.push_back(frame);
    }
    ASSERT_GE(shotFrames.size(), 4u);
    ASSERT_GE(attackFrames.size(), 4u);
    ASSERT_GE(standbyFrames.size(), 2u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shotFrames[i] - attackFrames[i], 9);
    // The attack animation is over by the shot; then the interval of one frame.
    EXPECT_EQ(attackFrames[1] - shotFrames[0], 1);
    EXPECT_EQ(attackFrames[0] - standbyFrames[0], 57);
    // The interval, then the cooldown of 360 frames; the sight test of the frame it ends winds up.
    EXPECT_EQ(standbyFrames[1] - shotFrames[2], 1 + 360);
}

TEST(cEm61, ShotsAlternateSidesOverTheGeneratorsWholeLife) {
    for (float dx : {100.0f, -100.0f}) {
        SCOPED_TRACE(dx);
        LauncherRoom r;
        cEm61* em = r.spawn(1, 0);
        r.w.placePlayer(0, QorVec3(kX + dx, 16, 0));
        std::vector<float> sides;
        for (int frame = 0; frame < 600 && sides.size() < 4; ++frame) {
            r.w.h.step();
            const std::vector<cEm61Esh*> out = r.fallers();
            // Starting at the number already noted records each faller once, in the order fired.
            for (size_t i = sides.size(); i < out.size(); ++i) sides.push_back(out[i]->direction);
        }
        // The first shot goes towards the player, and the later ones switch sides whether or not
        // the player has moved.
        const float toward = dx > 0.0f ? 1.0f : -1.0f;
        EXPECT_EQ(sides, (std::vector<float>{toward, -toward, toward, -toward}));
        EXPECT_EQ(em->shotCount, 4u);
    }
}

TEST(cEm61, TheHiddenSpawnerDropsOneFallerAtOnceAndEndsWithoutScore) {
    LauncherRoom r;
    cEm61* em = r.spawn(0, 1, 0, QorVec3(kX, 200, 0));
    // A weak pointer, so that watching for the spawner's end does not itself keep it alive.
    QorTWeakPointer<cEmWork> spawner(em);
    r.w.placePlayer(0, QorVec3(kX + 44, 16, 0));
    ASSERT_GT(r.stepUntilShot(0, 80), 0);
    EXPECT_EQ(em->getPosition().y, 200.0f);
    EXPECT_EQ(em->visible, 0);
    EXPECT_EQ(em->hits().flags & cHitWork::kHitActive, 0);
    cEm61Esh* faller = r.fallers()[0];
    // This word marks a faller that came from the hidden spawner; the faller itself is drawn, as
    // the next check shows.
    EXPECT_EQ(faller->hidden, 1u);
    EXPECT_EQ(faller->visible, 1);
    const float y = faller->getPosition().y;
    r.w.h.step(30);
    EXPECT_LT(faller->getPosition().y, y);
    EXPECT_TRUE(r.w.h.links.sounds.empty());
    // Gives up the room's own reference, without which the spawner could not be destroyed. From
    // here on em may dangle, so only the weak pointer is asked.
    r.enemies.clear();
    r.w.h.step(420);
    EXPECT_EQ(spawner.get(), nullptr);
    // A single faller after 420 more frames shows both that the limit of one held and that the
    // faller outlives its spawner.
    EXPECT_EQ(r.fallers().size(), 1u);
    EXPECT_TRUE(r.w.h.links.slot.scores.empty());
}

TEST(cEm61, AFreezeInMidAnimationResumesItAtTheSameTime) {
    LauncherRoom r;
    cEm61* em = r.spawn(0, 0);
    r.w.placePlayer(0, QorVec3(kX + 44, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "attack_standby", 10), 0);
    // Moves the animation well past its start, so that a restart from 0 would not pass for a
    // resume.
    r.w.h.step(20);
    const float time = em->getObjSeqPlayer(0)->time;
    // Must come before "frozen" is played, which replaces the label and time of part 0 that the
    // end of the freeze has to bring back.
    em->onFreezeStart();
    em->playObjSeq(hashName("frozen"), 0);
    em->onFreezeEnd();
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("attack_standby"));
    EXPECT_EQ(em->getObjSeqPlayer(0)->time, time);
}

// The other tests run on sprites built from the label list in LauncherRoom, so a label absent from
// the sample data would go unnoticed there.
TEST(cEm61, TheSampleSpritesHoldEveryLabelTheLaunchersAndFallersPlay) {
    for (const char* file : {"Em_61_a", "Em_61_b", "Em_61_c"}) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/enemy/" + file + ".json");
        // A file that cannot be opened leaves nothing to parse, and the parser's exception fails
        // the test.
        const nlohmann::json description = nlohmann::json::parse(in);
        std::set<std::string> names;
        for (const nlohmann::json& label : description.at("data").at("labels")) names.insert(label.at("name"));
        for (const char* label : {"stay", "attack_standby", "attack", "frozen", "frozen1", "shell", "shell_end"})
            EXPECT_EQ(names.count(label), 1u) << label;
    }
}

}  // namespace
