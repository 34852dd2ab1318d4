// Boss 10's sprite files in the sample data tree hold every label the body, its heart and eyes,
// its shells, effects and room gimmicks play, with boxes where they hit or are hit.
#include <gtest/gtest.h>

#include <optional>

#include "game/boss/bs10/Bs10Labels.h"
#include "game/framework/cWork.h"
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
    for (const cLabelWord* name : {&Bs10Label::kMapChangePoison, &Bs10Label::kMapPoisonAnime, &Bs10Label::kMapChangeClean}) {
        stage.scroll->playSequence(name->word);
        EXPECT_EQ(stage.scroll->sequencePlayers.count(name->word), 1u) << name->text;
    }
}

}  // namespace
