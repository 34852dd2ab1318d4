// The after-image: the pose it copies on its first step, its frozen sequence, its tints and its
// end, with and without an owner to copy from.
#include "game/framework/effects/EffAfterShadow.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EffAfterShadow::cEffAfterShadow;

constexpr const char* kSequence =
    R"({"cells": [{"size": [16, 16]}], "labels": {"run": {"length": 30, "nodes": {"body": {"cell": 0}}}}})";

// The owner plays under key 3 while the after-image shows its copy under key 0, so a mix-up of the
// two keys would be seen. h comes before owner, so the owner is released before the harness is
// torn down.
struct AfterShadow : ::testing::Test {
    cGameHarness h;
    cHitWork::SPtr owner{new cHitWork(0, 0, 0, 0)};

    AfterShadow() {
        h.loadSequence("Own.osb", kSequence);
        h.addToLayer(owner.get(), 10);
        owner->createObjSeq("Own.osb", 14, 3);
        owner->playObjSeq(hashName("run"), 3);
        owner->setPosition(QorVec3(40, 30, 0));
        owner->movement().directionFlags = 1;
        owner->getObjSeqParams(3)->setTranslation({2, 3, 0});
        // Five frames move the owner's sequence on, so that a copied time differs from a fresh
        // start at zero.
        h.step(5);
    }
    // Empties the layers while the harness still stands; the members are destroyed only after this
    // body.
    ~AfterShadow() override { h.clearLayers(); }

    QorTWeakPointer<cEffAfterShadow> make(cWork* from, uint32_t key, int32_t tint) {
        cEffAfterShadow::SPtr shadow(new cEffAfterShadow(from, key, "Own.osb", tint, 0));
        h.addToLayer(shadow.get(), 16);
        // Weak, so that the test does not keep the after-image alive: once the local pointer is
        // gone, an empty result means that it has ended.
        return QorTWeakPointer<cEffAfterShadow>(shadow.get());
    }
    // The frame (1 = the first step) in which the after-image has gone.
    int framesToEnd(const QorTWeakPointer<cEffAfterShadow>& shadow) {
        // Counts from the call, not from the creation, so steps taken earlier are missing from the
        // result. -1 means it was still there after 30 frames.
        for (int frame = 1; frame <= 30; ++frame) {
            h.step();
            if (shadow.get() == nullptr) return frame;
        }
        return -1;
    }
};

TEST_F(AfterShadow, ItCopiesThePoseFreezesItAndShowsItsTintForSixFrames) {
    QorTWeakPointer<cEffAfterShadow> shadow = make(owner.get(), 3, 0);
    cEffAfterShadow* s = shadow.get();
    EXPECT_EQ(s->getWorkKind(), 5u);
    EXPECT_EQ(s->subKind, 4u);
    EXPECT_EQ(s->getGroupLabel(), hashName("EFFWORK_DEFAULT"));
    EXPECT_EQ(s->createWord0, 0);
    EXPECT_EQ(s->createWord1, 3);
    h.step();
    const float ownerTime = owner->getObjSeqPlayer(3)->time;
    EXPECT_EQ(s->getObjSeqLabel(0), hashName("run"));
    EXPECT_EQ(s->getPosition(), QorVec3(40, 30, 0));
    EXPECT_EQ(s->movement().directionFlags, 1u);
    EXPECT_EQ(s->getObjSeqParams(0)->m[3][0], 2.0f);
    EXPECT_EQ(s->getObjSeqParams(0)->m[3][1], 3.0f);
    ASSERT_NE(s->getObjSeqPlayer(0), nullptr);
    // Within 1, not equal, as the copy and the owner's own advance need not fall at the same point
    // of the frame.
    EXPECT_NEAR(s->getObjSeqPlayer(0)->time, ownerTime, 1.0f);

    const QorColor4 tint{0.8f, 0.5f, 0.2f, 0.5f};
    h.step();
    const float frozen = s->getObjSeqPlayer(0)->time;
    // Each pass checks the current frame and then steps to the next, so the last pass ends in
    // frame 8.
    for (int frame = 2; frame <= 7; ++frame) {
        EXPECT_EQ(s->visible, 1u) << frame;
        EXPECT_EQ(s->getObjSeq(0)->modColor, tint) << frame;
        EXPECT_EQ(s->getObjSeqPlayer(0)->time, frozen) << frame;
        h.step();
        // Guards the raw pointer s, which the next pass reads again.
        if (frame < 7) {
            ASSERT_NE(shadow.get(), nullptr) << frame;
        }
    }
    // Frame 8 hid it and asked for its end; it goes in the next walk.
    h.step();
    EXPECT_EQ(shadow.get(), nullptr);
}

TEST_F(AfterShadow, WhateverItHasToCopyItRunsItsTints) {
    struct Case {
        const char* name;
        bool withOwner;
        uint32_t key;
        int32_t tint;
        int frames;
    };
    // Nine frames are one for the copy, six of tint, one that hides it and one in which it goes.
    // Without a tint table the six drop out: 9 - 6 = 3. A missing owner or part changes nothing in
    // the count.
    const Case cases[] = {
        {"the second tint", true, 3, 1, 9},
        {"no owner", false, 3, 0, 9},
        {"a key without a part", true, 8, 0, 9},
        {"a tint index without a table", true, 3, 2, 3},
        {"a negative tint index", false, 3, -1, 3},
    };
    for (const Case& c : cases) {
        QorTWeakPointer<cEffAfterShadow> shadow = make(c.withOwner ? owner.get() : nullptr, c.key, c.tint);
        EXPECT_EQ(framesToEnd(shadow), c.frames) << c.name;
    }
    const EffAfterShadow::TintStep* cool = EffAfterShadow::getTintTable(1);
    EXPECT_EQ(cool[0].red, 0.2f);
    EXPECT_EQ(cool[0].blue, 0.8f);
    EXPECT_EQ(cool[0].duration, 6.0f);
    // A duration of zero follows the table's single step of six frames.
    EXPECT_EQ(cool[1].duration, 0.0f);
}

TEST_F(AfterShadow, APartThatNeverPlayedIsCopiedAtTimeZero) {
    // Created but never played, so there is a part under key 4 with no label to copy.
    owner->createObjSeq("Own.osb", 14, 4);
    QorTWeakPointer<cEffAfterShadow> shadow = make(owner.get(), 4, 0);
    h.step();
    EXPECT_EQ(shadow.get()->getObjSeqLabel(0), 0u);
    // The same nine frames as above, less the one already stepped: 9 - 1 = 8.
    EXPECT_EQ(framesToEnd(shadow), 8);
}

} // namespace
