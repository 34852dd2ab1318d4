// Boss 10's sprite files in the sample data tree hold every label the body, its heart and eyes,
// its shells, effects and room gimmicks play, with boxes where they hit or are hit.
#include <gtest/gtest.h>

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

}  // namespace
