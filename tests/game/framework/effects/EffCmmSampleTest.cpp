// The common effect file of the sample data tree holds every animation the effect table names.
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/PlayerEffects.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataPack.h"

namespace {

using EffVFX::cEffVfxCmm;

// Category 0's table gives the expected names, and each index is then created, put in a layer and
// stepped once before its player and label are read. The sample block has to be loaded first, or
// no effect could find its animation.
TEST(EffCmmSample, EveryCommonEffectFindsItsAnimationInTheSampleFile) {
    std::string error;
    std::optional<std::vector<uint8_t>> block =
        sampleTreeBytes("EffCmm.osb", "osb", true, error);
    ASSERT_TRUE(block) << error;

    cGameHarness h;
    h.loadSequenceBlock("EffCmm.osb", *block);
    h.runUntilLoaded();
    int32_t count = 0;
    const char* const* names = cEffVfxCmm::animNames(0, count);
    // The loops below run on the returned count, so a table that came back short would quietly
    // check fewer effects.
    ASSERT_EQ(count, cEffVfxCmm::kCommonCount);
    // Categories 0 and 5 are both checked against category 0's names, so the two must agree index
    // by index.
    for (int32_t category : {0, 5}) {
        for (int32_t index = 0; index < count; ++index) {
            SCOPED_TRACE(names[index]);
            cEffVfxCmm::SPtr effect = cEffVfxCmm::create(QorVec3(), 0, category, index, 0);
            h.addToLayer(effect.get(), 16);
            h.step();
            ASSERT_NE(effect->getObjSeqPlayer(0), nullptr);
            EXPECT_EQ(effect->getObjSeqLabel(0), hashName(names[index]));
            // Empties the layers so that the next index starts without the effects made before it.
            h.clearLayers();
        }
    }
}

// The effects the characters' actions make from their own files (the sword user's charge, the
// bat's smoke and trails, Pumble's steam and iron-body end, the shells' circles and blasts): the
// bat's trails, Pumble's steam while squatting and the iron body's end were not in their files.
TEST(EffCmmSample, EveryCharactersEffectFindsItsAnimationInItsSampleFile) {
    cGameHarness h;
    std::string error;
    for (int32_t category = 1; category <= 4; ++category) {
        // The effect made here lives only until the end of the statement and serves just to ask
        // for the category's file. The name is used after it is gone, so it must not be stored
        // inside the effect.
        const char* file = cEffVfxCmm::create(QorVec3(), 0, category, 0, 0)->getOsbName(category);
        ASSERT_NE(file, nullptr) << category;
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        h.loadSequenceBlock(file, *block);
    }
    // All four blocks are handed over first and one wait serves them all; the second loop relies
    // on each being ready.
    h.runUntilLoaded();
    for (int32_t category = 1; category <= 4; ++category) {
        int32_t count = 0;
        const char* const* names = cEffVfxCmm::animNames(category, count);
        // With an empty table the inner loop would run zero times and the test would pass without
        // checking anything.
        ASSERT_GT(count, 0) << category;
        for (int32_t index = 0; index < count; ++index) {
            SCOPED_TRACE(names[index]);
            cEffVfxCmm::SPtr effect = cEffVfxCmm::create(QorVec3(), 0, category, index, 0);
            h.addToLayer(effect.get(), 16);
            h.step();
            EXPECT_NE(effect->getObjSeqPlayer(0), nullptr);
            h.clearLayers();
        }
    }
}

TEST(EffCmmSample, EveryPlayerEffectFindsItsAnimationInTheSampleFiles) {
    std::string error;
    cGameHarness h;
    for (int32_t character = 0; character < kPlayerCharacterCount; ++character) {
        const char* file = getPlayerOsbName(character);
        std::optional<std::vector<uint8_t>> block =
            sampleTreeBytes(file, "osb", true, error);
        ASSERT_TRUE(block) << file << ": " << error;
        h.loadSequenceBlock(file, *block);
    }
    h.runUntilLoaded();
    // Type 0 shows the same label for values 0 to 7, while for type 1 the value picks between two
    // different labels.
    const struct {
        int32_t type, value;
        const char* label;
    } effects[] = {{0, 0, "dead"}, {0, 1, "dead"}, {0, 2, "dead"}, {0, 3, "dead"}, {0, 4, "dead"}, {0, 5, "dead"},
                   {0, 6, "dead"}, {0, 7, "dead"}, {1, 0, "rezurrection_angel"}, {1, 1, "explosion"}};
    for (const auto& e : effects) {
        SCOPED_TRACE(testing::Message() << e.type << " " << e.value);
        cEffWork::SPtr effect = createPlayerEffect(e.type, QorVec3(), 0, e.value);
        // The effect is neither in a layer nor stepped here: the player must exist as soon as the
        // effect is created, which is why the files are loaded beforehand.
        ASSERT_NE(effect->getObjSeqPlayer(0), nullptr);
        EXPECT_EQ(effect->getObjSeqLabel(0), hashName(e.label));
        // Finding the label is not enough; the animation must also last longer than zero.
        EXPECT_GT(effect->getObjSeqPlayer(0)->length, 0.0f);
    }
}

} // namespace
