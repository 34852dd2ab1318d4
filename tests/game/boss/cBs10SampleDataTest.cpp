// Boss 10's sprite files in the sample data tree hold every label the body, its heart and eyes,
// its shells, effects and room gimmicks play, with boxes where they hit or are hit.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/boss/bs10/Bs10Labels.h"
#include "game/framework/work/cWork.h"
#include "tests/game/boss/Bs10World.h"
#include "tests/support/game/SampleTree.h"

namespace {

TEST(cBs10SampleData, TheSpriteFilesHoldEveryLabel) {
    std::string error;
    BossWorld w;
    for (const char* file : {"Bs_20.osb", "Bs_20_ef.osb"}) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << error;
        w.h.loadSequenceBlock(file, *block);
    }
    w.h.runUntilLoaded();

    cWork::SPtr work(new cWork(0, 0, 0, 0));
    QorObjSeq* body = work->createObjSeq("Bs_20.osb", 10, 0);
    ASSERT_NE(body, nullptr);
    for (const cLabelWord& label : Bs10Label::kBodyTable) EXPECT_TRUE(body->setup->hasLabel(*body, label)) << label.text;
    for (const char* label : {"wing", "wing_damage_phese1", "wing_dead", "dead_back", "glass", "glass_frozen0",
                              "glass_frozen01", "dead_hahen1", "dead_hahen5"})
        EXPECT_TRUE(body->setup->hasLabel(*body, hashName(label))) << label;
    QorObjSeq* effects = work->createObjSeq("Bs_20_ef.osb", 10, 1);
    ASSERT_NE(effects, nullptr);
    for (const char* label : Bs10World::kEffectLabels)
        EXPECT_TRUE(effects->setup->hasLabel(*effects, hashName(label))) << label;
    for (const char* label : {"floor", "hand_stay", "hand_move", "hand_move_omen"})
        EXPECT_TRUE(effects->setup->hasLabel(*effects, hashName(label))) << label;
    w.h.clearLayers();
}

// A javelin hits while it falls; planted, it is a foothold and hurts no one who stands on it or
// walks past it. The eyes and the heart take hits.
TEST(cBs10SampleData, OnlyAFallingJavelinHits) {
    std::string error;
    BossWorld w;
    std::optional<std::vector<uint8_t>> block = sampleTreeBytes("Bs_20_ef.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;
    w.h.loadSequenceBlock("Bs_20_ef.osb", *block);
    w.h.runUntilLoaded();
    const struct {
        const char* label;
        bool attacks;
        bool takesHits;
    } cases[] = {{"javelin_a", true, true},           {"javelin_b", true, true},  {"javelin_a_transform", false, false},
                 {"javelin_b_transform", false, false}, {"eye_stay", false, true}, {"eye_shot", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
        work->createObjSeq("Bs_20_ef.osb", 16, 0);
        work->attachHitParamsToObjSeq(0);
        w.h.addToLayer(work.get(), 14);
        work->playObjSeq(hashName(c.label), 0);
        w.h.step();
        const auto boxes = [](const std::vector<QorSHitEng::QorHitEntry>& entries) {
            uint32_t count = 0;
            for (const QorSHitEng::QorHitEntry& e : entries) count += e.boxCount;
            return count;
        };
        EXPECT_EQ(boxes(work->getHitParams()->attackEntries) != 0, c.attacks);
        EXPECT_EQ(boxes(work->getHitParams()->damageEntries) != 0, c.takesHits);
        w.h.clearLayers();
    }
}

// Every eye can be struck by the sword user from the room's floor in either of his movesets: the
// jumping attack sweeps from the top of a standing jump down to the floor, and before the forging
// it is a low plunge rather than the first moveset's slash.
TEST(cBs10SampleData, EveryEyeIsInReachOfEitherMovesetsJumpingAttackFromTheFloor) {
    // A standing jump from the floor tops out this far over it.
    constexpr float kStandingJumpRise = 36.0f;
    // The boxes overlap by this much at least, so that the attack meets the eye on a few frames.
    constexpr float kOverlap = 4.0f;
    // The body stands this far over the room's floor, the eyes' tiers this far over or under it.
    constexpr float kBodyOverFloor = 56.0f;
    constexpr float kEyeTiers[] = {56.0f, 0.0f, -68.0f};
    BossWorld w;
    std::string error;
    for (const char* file : {"Bs_20_ef.osb", "PlKessrin.osb"}) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << error;
        w.h.loadSequenceBlock(file, *block);
    }
    w.h.runUntilLoaded();
    // The vertical span of the first box the label gives, over the work's position.
    struct Span {
        float low, high;
    };
    const auto span = [&w](const char* file, const char* label, bool attack) -> std::optional<Span> {
        cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
        work->createObjSeq(file, 16, 0);
        work->attachHitParamsToObjSeq(0);
        w.h.addToLayer(work.get(), 14);
        work->playObjSeq(hashName(label), 0);
        w.h.step();
        std::optional<Span> found;
        const auto& entries = attack ? work->getHitParams()->attackEntries : work->getHitParams()->damageEntries;
        for (const QorSHitEng::QorHitEntry& e : entries) {
            if (e.boxCount == 0 || found) continue;
            const float half = std::fabs(static_cast<float>(e.boxes[0].height)) / 2.0f;
            found = Span{e.boxes[0].centerY - half, e.boxes[0].centerY + half};
        }
        w.h.clearLayers();
        return found;
    };
    const std::optional<Span> eye = span("Bs_20_ef.osb", "eye_stay", false);
    ASSERT_TRUE(eye);
    for (const char* jumpAttack : {"attack_jump1", "crush1"}) {
        SCOPED_TRACE(jumpAttack);
        const std::optional<Span> blow = span("PlKessrin.osb", jumpAttack, true);
        ASSERT_TRUE(blow);
        const float reachLow = blow->low, reachHigh = kStandingJumpRise + blow->high;
        for (float tier : kEyeTiers) {
            const float low = kBodyOverFloor + tier + eye->low, high = kBodyOverFloor + tier + eye->high;
            EXPECT_LE(low + kOverlap, reachHigh) << "the eye " << tier << " over the body is out of reach above";
            EXPECT_GE(high - kOverlap, reachLow) << "the eye " << tier << " over the body is out of reach below";
        }
    }
}

// Stage 9 plays on the eighth stage's map: boss 10's room there, its label over the clean floor
// the poison rewrites, and the three map animations the fight plays and stops.
TEST(cBs10SampleData, TheRoomOnStageNinesMap) {
    const SampleStage stage = loadSampleStage("map08.stb");
    ASSERT_TRUE(stage.scroll);
    const std::optional<QorResSetData::Label> label = stage.set->resource->findLabel("Bs10Appear0");
    ASSERT_TRUE(label.has_value());
    const int32_t column = static_cast<int32_t>(label->x / 16.0f);
    const float floorTop = label->y - 56.0f;
    const int32_t row = static_cast<int32_t>(floorTop / 16.0f) - 1;
    for (int32_t c = column - 8; c <= column + 8; ++c) EXPECT_EQ(stage.scroll->getChip(0, c, row), 782u) << c;
    EXPECT_TRUE(stage.solidAt(label->x, floorTop - 4.0f));
    EXPECT_FALSE(stage.solidAt(label->x, floorTop + 4.0f));
    // The scaffolds' places either side, and the walls beyond them.
    for (float dx : {-168.0f, 168.0f}) EXPECT_FALSE(stage.solidAt(label->x + dx, floorTop + 4.0f)) << dx;
    // Stage 9 starts on the start floor, and that floor runs on into the room.
    const std::optional<QorResSetData::Label> start = stage.set->resource->findLabel("Start0");
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->y, floorTop);
    for (float x = start->x; x <= label->x; x += 8.0f) {
        EXPECT_TRUE(stage.solidAt(x, floorTop - 4.0f)) << "the floor at " << x;
        EXPECT_FALSE(stage.solidAt(x, floorTop + 4.0f)) << "a wall at " << x;
    }
    // The room's boss line stands under the label, so that the camera holds on the room when the
    // fight starts there; it stands only in the layers of the episodes that play stage 9 and in
    // the boss rush's, so a play of stage 8 walking in finds no line that would start its own boss
    // there (the boss rush's stage 8 starts at the fly's room, far from it). No layer has an exit
    // on the start floor.
    const QorResSetData& set = *stage.set->resource;
    const auto placedIn = [&set](const char* layerName, int32_t type, float x) {
        const QorResSetData::Layer* layer = set.findLayer(hashName(layerName));
        if (layer == nullptr) return false;
        for (uint32_t i = 0; i < layer->objectCount; ++i) {
            const QorResSetData::Placement p = set.placementAt(*layer, i);
            if (p.typeId == type && p.x == x) return true;
        }
        return false;
    };
    constexpr int32_t kBossLine = 0x60013, kExit = 0x6002e;
    const struct {
        const char* layer;
        bool line;
        bool exit;
    } layers[] = {{"COMMON", false, false},    {"EPISODE_1", false, false}, {"EPISODE_2", true, false},
                  {"EPISODE_EX", true, false}, {"BOSS_RUSH", true, false}};
    for (const auto& l : layers) {
        EXPECT_EQ(placedIn(l.layer, kBossLine, label->x), l.line) << l.layer;
        EXPECT_EQ(placedIn(l.layer, kExit, 472.0f), l.exit) << l.layer;
    }
    for (const char* name : {"BossChangePoison", "BossPoisonAnime", "BossChangeClean", "bs10finish_EP02",
                             "bs10finishEnd_EP02", "bs10finish_EP03", "bs10finishEnd_EP03"}) {
        stage.scroll->playSequence(hashName(name));
        EXPECT_EQ(stage.scroll->sequencePlayers.count(hashName(name)), 1u) << name;
    }
}

// The finale's figures play their demo labels from the characters' own sprite files, and the
// flash-back has its picture.
TEST(cBs10SampleData, TheFinaleFiguresHoldTheirLabels) {
    const struct {
        const char* file;
        std::vector<const char*> labels;
    } files[] = {
        {"PlKessrin.osb", {"walk", "demo_standby", "demo_stand_naname", "demo_charge1", "demo_charge2", "demo_charge3",
                           "demo_chargefull", "demo_slash", "pose3", "demo_Bs10_catchjump", "demo_Bs10_catchlanding"}},
        {"PlKessrin2.osb", {"demo_chargefull", "demo_slash"}},
        {"PlPalvena.osb", {"demo_Bs010_start_sit", "demo_Bs010_start_float", "demo_Bs010_end_hold",
                           "demo_Bs010_end_fall", "demo_Bs010_end_catch", "stay1"}},
        {"PlOrvick.osb", {"weapon4_pose_jump", "weapon4_pose_down", "weapon4_pose_stand", "weapon4_stand0",
                          "weapon4_stand1", "creep0", "demo_stand_back"}},
        {"PlPumble.osb", {"attack_jump0", "attack_stand0", "attack_stand1", "demo_stand_back"}},
        {"PlTemrick.osb", {"demo_Bs10_stop", "demo_stand_back"}},
        {"PshWeapon.osb", {"temrick_w1_circle", "temrick_w1_shell", "temrick_w1_circleend", "temrick_w1_shellend"}},
        {"FlashBack.osb", {"Demo_FlashBack", "Tate_In"}},
    };
    BossWorld w;
    std::string error;
    for (const auto& f : files) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(f.file, "osb", true, error);
        ASSERT_TRUE(block) << f.file << error;
        w.h.loadSequenceBlock(f.file, *block);
    }
    w.h.runUntilLoaded();
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    uint32_t part = 0;
    for (const auto& f : files) {
        QorObjSeq* seq = work->createObjSeq(f.file, 10, part++);
        ASSERT_NE(seq, nullptr) << f.file;
        for (const char* label : f.labels) EXPECT_TRUE(seq->setup->hasLabel(*seq, hashName(label))) << f.file << " " << label;
    }
    w.h.clearLayers();
}

}  // namespace
