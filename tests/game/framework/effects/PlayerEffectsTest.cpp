// The player effects: the fallen body and the two play effects, made by type and value.
#include "game/framework/effects/PlayerEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/cDeadEffect.h"
#include "game/framework/effects/cPlayEff.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// One small sprite source serves whichever file name a test loads it under. The two play
// animations last 30 while their effects are expected to run 60, so the end cannot come from the
// animation's length. The 12 of "dead" returns below as the time of its last frame.
const char* kBody = R"({"cells": [{"size": [16, 16]}],
    "labels": {"dead": {"length": 12, "nodes": {"b": {"cell": 0}}},
               "rezurrection_angel": {"length": 30, "nodes": {"b": {"cell": 0}}},
               "explosion": {"length": 30, "nodes": {"b": {"cell": 0}}}}})";

// The steps until the effect asks to end, and part 0's visibility in each step before.
struct EffectRun {
    int steps = 0;
    std::vector<bool> visible;
};

// The step in which the end request appears is counted too, and visibility is stored after each
// step, so both results have the same size. The limit of 1000 keeps an effect that never asks to
// end from hanging the test.
EffectRun runToEnd(cGameHarness& h, cEffWork& effect) {
    EffectRun run;
    while (effect.endRequested == 0 && run.steps < 1000) {
        h.step();
        ++run.steps;
        run.visible.push_back(effect.isObjSeqVisible(0));
    }
    return run;
}

TEST(PlayerEffects, OnlyTheListedTypesAndValuesMakeAnEffect) {
    cGameHarness h;
    struct Case {
        int32_t type, value;
        bool made;
    };
    // Type 0 accepts values 0 to 7 and type 1 accepts 0 and 1. The rows just outside those ranges,
    // and the types on either side, must give a null pointer.
    for (const Case& c : {Case{0, 0, true}, Case{0, 7, true}, Case{0, 8, false}, Case{0, -1, false}, Case{1, 0, true},
                          Case{1, 1, true}, Case{1, 2, false}, Case{1, -1, false}, Case{2, 0, false},
                          Case{-1, 0, false}}) {
        cEffWork::SPtr effect = createPlayerEffect(c.type, QorVec3(), 0, c.value);
        EXPECT_EQ(effect.get() != nullptr, c.made) << c.type << " " << c.value;
    }
    EXPECT_STREQ(getPlayerOsbName(7), "PlKessrin2.osb");
    EXPECT_STREQ(getPlayerOsbName(4), "PlPalvena.osb");
    // There are eight names, 0 to 7, and the index after the last gives null.
    EXPECT_EQ(getPlayerOsbName(8), nullptr);
}

TEST(PlayerEffects, TheFallenBodyShowsTheLastFrameOfDeadAndBlinksForOneSecond) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        cGameHarness h;
        h.loadSequence("PlLuvira.osb", kBody);
        // Value 1 picks the character whose file was loaded above, and direction 1 must arrive in
        // the body's direction flags.
        cEffWork::SPtr body = createPlayerEffect(0, QorVec3(30, 40, 0), 1, 1);
        ASSERT_NE(body, nullptr);
        EXPECT_NE(dynamic_cast<EffPl::cDeadEffect*>(body.get()), nullptr);
        EXPECT_EQ(body->getWorkKind(), 5u);
        EXPECT_EQ(body->getGroupLabel(), hashName("EFFWORK_DEFAULT"));
        EXPECT_EQ(body->createWord0, 0);
        EXPECT_EQ(body->getPosition().x, 30.0f);
        EXPECT_EQ(body->movement().directionFlags, 1u);
        EXPECT_EQ(body->getObjSeqLabel(0), hashName("dead"));
        EXPECT_EQ(body->getObjSeq(0)->renderPass, 19u);
        ASSERT_NE(body->getObjSeqPlayer(0), nullptr);
        // The time already stands at the animation's full length, before the body has been in a
        // layer or stepped.
        EXPECT_EQ(body->getObjSeqPlayer(0)->time, 12.0f);
        EXPECT_EQ(body->hits().flags & cHitWork::kHitActive, 0u);
        body->timeScale = scale;
        h.addToLayer(body.get(), 16);
        const EffectRun run = runToEnd(h, *body);
        // The second is 60 frames of the effect's own time, and the request shows one step later:
        // 61 steps at scale 1, 121 at scale 0.5.
        EXPECT_EQ(run.steps, static_cast<int>(60.0f / scale) + 1);
        // Visible in steps 0, 3, 6 and so on, one in three. The pattern is the same at half speed,
        // so the blink counts steps and not scaled time. The last step, in which the end is
        // requested, is left out.
        for (size_t i = 0; i + 1 < run.visible.size(); ++i) EXPECT_EQ(run.visible[i], i % 3 == 0) << i;
        // Asking to end and having ended are two states, one step apart.
        h.step();
        EXPECT_TRUE(body->hasEnded());
    }
}

TEST(PlayerEffects, ThePlayEffectsRunForOneSecond) {
    struct Case {
        int32_t kind;
        const char* file;
        const char* label;
        float scale;
    };
    // The third row repeats the second at half speed, to show that the duration follows the
    // effect's time scale.
    for (const Case& c : {Case{0, "PlPalvena.osb", "rezurrection_angel", 1.0f}, Case{1, "PlPumble.osb", "explosion", 1.0f},
                          Case{1, "PlPumble.osb", "explosion", 0.5f}}) {
        SCOPED_TRACE(c.label);
        cGameHarness h;
        h.loadSequence(c.file, kBody);
        cEffWork::SPtr effect = createPlayerEffect(1, QorVec3(5, 6, 0), 0, c.kind);
        ASSERT_NE(effect, nullptr);
        auto* play = dynamic_cast<EffPl::cPlayEff*>(effect.get());
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->duration, 60.0f);
        EXPECT_EQ(effect->createWord0, 1);
        EXPECT_EQ(effect->getWorkKind(), 5u);
        EXPECT_EQ(effect->getObjSeqLabel(0), hashName(c.label));
        EXPECT_EQ(effect->getObjSeq(0)->renderPass, 20u);
        effect->timeScale = c.scale;
        h.addToLayer(effect.get(), 16);
        // As with the fallen body, 60 frames plus the step that makes the request: 61 steps, or
        // 121 at half speed.
        EXPECT_EQ(runToEnd(h, *effect).steps, static_cast<int>(60.0f / c.scale) + 1);
    }
}

} // namespace
