// Common effects: which animation and sound each category and index gives, and when they end.
#include "game/framework/effects/cEffVfxCmm.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EffVFX::cEffVfxCmm;

// Marks the table rows that must stay silent.
constexpr uint32_t kNoCue = 0xffffffffu;

// Loads one common file holding just four labels, and waits for it, before each test. The tests
// therefore use only indexes that lead to one of these labels, or to none on purpose.
class cEffVfxCmmTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.loadSequence("EffCmm.osb", R"({"cells": [{"size": [8, 8]}],
            "labels": {"hiteff_blood": 3, "guardeff": 5, "deadeff_spark": 4, "smoke": 2}})");
        h.runUntilLoaded();
    }
    // Puts the effect in a layer but does not step it; callers run a step before they look at its
    // player or sounds.
    cEffVfxCmm::SPtr make(int32_t category, int32_t index, uint32_t direction = 0) {
        cEffVfxCmm::SPtr effect = cEffVfxCmm::create(QorVec3(40.0f, 24.0f, 0.0f), direction, category, index, 7);
        h.addToLayer(effect.get(), 16);
        return effect;
    }
    cGameHarness h;
};

TEST_F(cEffVfxCmmTest, EachCategoryAndIndexShowsItsAnimationAndPlaysItsSound) {
    struct Case {
        int32_t category, index;
        const char* label;  // null: no animation
        uint32_t cue;
    };
    // Several indexes share an animation but not a sound: 17, 26 and 27 all show "guardeff" with
    // three different cues. Category 5 shows the same animations as category 0 without their
    // sounds. Index 36 is still valid and 37 is not, and categories outside the range behave like
    // a bad index.
    const Case cases[] = {
        {0, 0, "hiteff_blood", 0xf77d83b3u}, {0, 17, "guardeff", 0x496ed359u}, {0, 26, "guardeff", 0x60865866u},
        {0, 27, "guardeff", 0x8325aa9bu},    {0, 36, "deadeff_spark", kNoCue}, {0, 3, "deadeff_spark", 0x342d3ec3u},
        {0, 18, "smoke", kNoCue},            {5, 0, "hiteff_blood", kNoCue},   {5, 17, "guardeff", kNoCue},
        {0, 37, nullptr, kNoCue},            {0, -1, nullptr, kNoCue},         {6, 0, nullptr, kNoCue},
        {-1, 0, nullptr, kNoCue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " index " << c.index);
        // The harness is shared by all rows, so sounds left from the row before would spoil the
        // count.
        h.links.sounds.clear();
        cEffVfxCmm::SPtr effect = make(c.category, c.index);
        EXPECT_EQ(effect->getWorkKind(), 5u);
        EXPECT_EQ(effect->subKind, 1u);
        EXPECT_EQ(effect->getGroupLabel(), hashName("EFFWORK_DEFAULT"));
        h.step();
        if (c.cue == kNoCue) {
            EXPECT_TRUE(h.links.sounds.empty());
        } else {
            ASSERT_EQ(h.links.sounds.size(), 1u);
            EXPECT_EQ(h.links.sounds[0].cue, c.cue);
            EXPECT_EQ(h.links.sounds[0].bank, 0x8001u);
        }
        if (c.label == nullptr) {
            // Without an animation the effect has no part 0 at all. It asks to end in its first
            // step and has ended after the second.
            EXPECT_EQ(effect->getObjSeq(0), nullptr);
            EXPECT_TRUE(effect->endRequested != 0);
            h.step();
            EXPECT_TRUE(effect->hasEnded());
        } else {
            ASSERT_NE(effect->getObjSeqPlayer(0), nullptr);
            EXPECT_EQ(effect->getObjSeqLabel(0), hashName(c.label));
            EXPECT_EQ(effect->getObjSeq(0)->renderPass, 7u);
            EXPECT_FALSE(effect->hasEnded());
        }
        h.clearLayers();
    }
}

TEST_F(cEffVfxCmmTest, APlayerCategoryWithoutItsSpriteFileEndsAtOnceAndSilently) {
    // Only the common file is loaded here, so category 1 is valid but has nothing to show. It must
    // end as fast as an unknown index does.
    cEffVfxCmm::SPtr effect = make(1, 0);
    h.step(2);
    EXPECT_TRUE(effect->hasEnded());
    EXPECT_TRUE(h.links.sounds.empty());
    EXPECT_EQ(effect->getObjSeqPlayer(0), nullptr);
}

TEST_F(cEffVfxCmmTest, AnEffectEndsInTheStepAfterItsAnimationEnds) {
    cEffVfxCmm::SPtr effect = make(0, 17);
    h.step();
    // Keeps a reference to the player, so that the loop follows one and the same object to its
    // end.
    QorObjSeq::QorPlayer::SPtr player(effect->getObjSeqPlayer(0));
    ASSERT_TRUE(player);
    int frames = 1;
    // The limit of 60 stops the loop if the animation never ends; the assert after it then reports
    // that.
    while (player->ended == 0 && frames < 60) {
        EXPECT_FALSE(effect->hasEnded());
        h.step();
        ++frames;
    }
    ASSERT_EQ(player->ended, 1);
    // The end comes in three stages: the player finishes in one step, the effect requests its end
    // in the next and has ended in the one after.
    EXPECT_FALSE(effect->hasEnded());
    h.step();
    EXPECT_TRUE(effect->endRequested != 0);
    h.step();
    EXPECT_TRUE(effect->hasEnded());
}

TEST_F(cEffVfxCmmTest, DirectionBitZeroMirrorsTheAnimation) {
    cEffVfxCmm::SPtr mirrored = make(0, 18, 1);
    cEffVfxCmm::SPtr plain = make(0, 18, 0);
    h.step();
    // Mirroring is a scale of -1 on x in the part's own matrix, so the effect's position stays as
    // given.
    EXPECT_EQ(mirrored->seqTransform.localMatrix.m[0][0], -1.0f);
    EXPECT_EQ(plain->seqTransform.localMatrix.m[0][0], 1.0f);
    EXPECT_EQ(mirrored->getPosition().x, 40.0f);
    EXPECT_EQ(mirrored->getPosition().y, 24.0f);
}

} // namespace
