// The colour and sequence fades, the fade lists, the ticker and the vertical text scroll.
#include "engine/core/QorHashName.h"
#include "engine/render/QorSOSprite.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
#include "game/hud/TextScrollComponent.h"
#include "game/hud/cTextScroll.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cFakePictureScaleLinks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PaletteAnimLikeFadeComponent::cPalFade;
using PaletteAnimLikeFadeComponent::gPalFadeInFull;
using PaletteAnimLikeFadeComponent::gPalFadeOutFull;
using SeqFadeComponent::cSeqFade;

// Turns channels of 0 to 255 into the 0 to 1 range with full alpha. The colours are compared with
// ==, without tolerance, so expected values should come from this division and not from rounded
// decimals.
QorColor4 rgb(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// The fades write to target and read their time scale from it, so a test steers a fade and reads
// its result through this one object.
class FadeTest : public testing::Test {
protected:
    // Puts the component under the root task, where env.h.step() reaches it, and hands the pointer
    // back with its own type.
    template <class C>
    C* hang(C* component) {
        env.h.rootTask().addChild(component);
        return component;
    }
    // The frames (from 1) at which the target's colour changed, with the colours.
    std::vector<std::pair<int, QorColor4>> changes(cPalFade& fade, int frames) {
        std::vector<std::pair<int, QorColor4>> out;
        // No fade uses a channel of -1, so the first frame is recorded even when the colour has
        // not moved.
        QorColor4 last{-1, -1, -1, -1};
        for (int frame = 1; frame <= frames; ++frame) {
            env.h.step();
            if (!(fade.target->modColor == last)) out.emplace_back(frame, fade.target->modColor);
            last = fade.target->modColor;
            // The busy state is read after the step, so the frame in which the fade finishes is
            // not counted. The sum runs on over several calls, and a caller that measures again
            // must set it to 0 first.
            busyFrames += fade.isBusy() ? 1 : 0;
        }
        return out;
    }

    hudtest::HudEnvironment env;
    QorObjParams target;
    int busyFrames = 0;
};

TEST_F(FadeTest, TheFullFadeInPassesThroughBlueAndEndsWhiteAfterThirtyOneFrames) {
    cPalFade* fade = hang(cPalFade::createWithSettings(&target, gPalFadeInFull, gPalFadeOutFull));
    // The colours stand for 12, 6, 6 and 7 frames, together 31. The first is set in frame 1, so
    // white comes in frame 1 + 31 = 32, when the fade is no longer busy. Stepping on to 40 would
    // show a change that came too late.
    fade->fadeIn(false);
    EXPECT_TRUE(fade->isBusy());
    const std::vector<std::pair<int, QorColor4>> expected = {
        {1, rgb(0, 0, 0)}, {13, rgb(24, 60, 90)}, {19, rgb(115, 117, 115)}, {25, rgb(189, 190, 189)}, {32, rgb(255, 255, 255)}};
    EXPECT_EQ(changes(*fade, 40), expected);
    EXPECT_EQ(busyFrames, 31);

    busyFrames = 0;
    // The waits run on the target's time scale. At 0.5 the first wait of 12 takes 24 frames, so
    // the second colour comes in frame 25, and the total of 31 becomes 62.
    target.timeScale = 0.5f;
    fade->fadeIn(false);
    const std::vector<std::pair<int, QorColor4>> slow = {
        {1, rgb(0, 0, 0)}, {25, rgb(24, 60, 90)}, {37, rgb(115, 117, 115)}, {49, rgb(189, 190, 189)}, {63, rgb(255, 255, 255)}};
    EXPECT_EQ(changes(*fade, 70), slow) << "half the time scale, twice the frames";
    EXPECT_EQ(busyFrames, 62);
}

TEST_F(FadeTest, InstantFadesSetTheLastColourAtOnceAndANewFadeStopsTheRunningOne) {
    cPalFade* fade = hang(cPalFade::createWithSettings(&target, gPalFadeInFull, gPalFadeOutFull));
    // An instant fade skips the steps between but is checked after a frame has run, as its colour
    // is set by then.
    fade->fadeIn(true);
    env.h.step();
    EXPECT_EQ(target.modColor, rgb(255, 255, 255));
    EXPECT_FALSE(fade->isBusy());
    fade->fadeOut(true);
    env.h.step();
    EXPECT_EQ(target.modColor, rgb(0, 0, 0));

    // Frame 15 lies between the changes at 13 and 19, so the fade-in is cut off in the middle of a
    // wait. The fade-out then jumps to its own first colour instead of going on from the current
    // one. Its next changes come 6 and 18 frames later; a fade-in still running would write its
    // own colours in between.
    fade->fadeIn(false);
    env.h.step(15);
    ASSERT_EQ(target.modColor, rgb(24, 60, 90));
    fade->fadeOut(false);
    env.h.step();
    EXPECT_EQ(target.modColor, rgb(189, 190, 189)) << "the fade-out starts from its first step";
    env.h.step(6);
    EXPECT_EQ(target.modColor, rgb(115, 117, 115));
    env.h.step(12);
    EXPECT_EQ(target.modColor, rgb(0, 0, 0));
    EXPECT_FALSE(fade->isBusy());
}

// Made by create() without settings, the fade has no steps: there is no last colour for an instant
// fade to set and nothing for the other to wait on, so the target keeps its colour in both rounds.
TEST_F(FadeTest, AFadeWithAnEmptyProgramEndsAtOnce) {
    cPalFade* fade = hang(cPalFade::create(&target));
    target.modColor = rgb(1, 2, 3);
    for (bool instant : {false, true}) {
        fade->fadeIn(instant);
        env.h.step();
        EXPECT_FALSE(fade->isBusy()) << instant;
        EXPECT_EQ(target.modColor, rgb(1, 2, 3)) << instant;
    }
    // A null fade is accepted and ignored. The call after it gives the real fade the ten steps of
    // the full fade-in.
    cPalFade::setFadeInSetting(nullptr, gPalFadeInFull);
    cPalFade::setFadeInSetting(fade, gPalFadeInFull);
    EXPECT_EQ(fade->fadeInSetting.count, 10u);
    EXPECT_EQ(gPalFadeOutFull.count, 7u);
}

TEST_F(FadeTest, AFadeWithoutATargetStillWaitsOutItsProgram) {
    // Without a target there is no time scale to read and no colour to write. The length stays the
    // same as with one: busy through frame 31, done in frame 32.
    cPalFade* fade = hang(cPalFade::createWithSettings(nullptr, gPalFadeInFull, gPalFadeOutFull));
    fade->fadeIn(false);
    env.h.step(31);
    EXPECT_TRUE(fade->isBusy()) << "the waits run at time scale 1";
    env.h.step();
    EXPECT_FALSE(fade->isBusy());
}

TEST_F(FadeTest, SequenceFadesPlayTheirLabelsAndListsForgetDeadComponents) {
    env.h.loadSequenceDescription("Fades.osb", hudtest::timedSequence({{"In", 5}, {"Loop", 30}, {"Out", 3}}));
    cHudWork::SPtr work(new cHudWork());
    env.h.addToLayer(work.get(), 1);
    QorObjSeq* seq = work->createObjSeq("Fades.osb", 0, 0);
    // The labels go in the order in, out, loop. The loop label is what plays on once the in label
    // has ended.
    cSeqFade* fade = cSeqFade::create(seq, hashName("In"), hashName("Out"), hashName("Loop"));
    // The fade hangs under the work, so it goes when the work goes; the list below does not keep
    // it alive.
    QorTaskNode::addChildComponent(work.get(), fade);
    cSeqFade* silent = cSeqFade::create(seq, 0, 0, 0);
    QorTaskNode::addChildComponent(work.get(), silent);

    FadeComponent::List list;
    FadeComponent::appendToList(list, silent);
    FadeComponent::fadeInAll(list, false);
    EXPECT_FALSE(FadeComponent::isAnyBusy(list)) << "a fade without an in label does nothing";

    // The list now holds the silent fade, the real one and an empty entry. Appending does not
    // filter, and the empty entry is dropped only when the list is next walked.
    FadeComponent::appendToList(list, fade);
    FadeComponent::appendToList(list, nullptr);
    EXPECT_EQ(list.size(), 3u);
    FadeComponent::fadeInAll(list, false);
    EXPECT_EQ(list.size(), 2u) << "the empty entry is erased";
    int busy = 0;
    // The in label lasts 5 frames, and up to two more go to the start and the finish. The bound of
    // 100 keeps a fade that never ends from hanging the run.
    while (FadeComponent::isAnyBusy(list) && busy < 100) {
        env.h.step();
        ++busy;
    }
    EXPECT_GE(busy, 5);
    EXPECT_LE(busy, 7);
    EXPECT_EQ(seq->currentLabel, hashName("Loop"));

    // The instant fade-out is carried out in the next frame, not in the call, so the fade still
    // reads as busy until then. Code that waits on isAnyBusy has to let a frame pass.
    FadeComponent::fadeOutAll(list, true);
    EXPECT_TRUE(fade->isBusy());
    env.h.step();
    EXPECT_FALSE(fade->isBusy()) << "an instant fade-out plays nothing";
    EXPECT_EQ(seq->currentLabel, hashName("Loop"));

    work->requestEnd();
    env.h.step(2);
    // This reference has to go as well before the components count as dead. The isAnyBusy call
    // that follows then erases both entries, which is why the list is checked for emptiness after
    // it.
    work = nullptr;
    EXPECT_FALSE(FadeComponent::isAnyBusy(list));
    EXPECT_TRUE(list.empty());
}

TEST_F(FadeTest, ASequenceFadeWhosePartGoesWhileItPlaysEnds) {
    // The in label is 50 frames long, so the part is removed in frame 2 while it still plays. The
    // fade must notice that its sequence is gone, as the label's end can no longer come.
    env.h.loadSequenceDescription("Fades.osb", hudtest::timedSequence({{"In", 50}, {"Loop", 30}}));
    cHudWork::SPtr work(new cHudWork());
    env.h.addToLayer(work.get(), 1);
    cSeqFade* fade = cSeqFade::create(work->createObjSeq("Fades.osb", 0, 0), hashName("In"), 0, hashName("Loop"));
    QorTaskNode::addChildComponent(work.get(), fade);
    fade->fadeIn(false);
    env.h.step(2);
    ASSERT_TRUE(fade->isBusy());
    work->removeObjSeq(0);
    env.h.step(3);
    EXPECT_FALSE(fade->isBusy()) << "a widget waiting on the fade would wait for ever";
    work->requestEnd();
    env.h.step(2);
}

TEST_F(FadeTest, ATickerHoldsScrollsLeftHoldsAndJumpsBack) {
    cTextSprite::SPtr text(new cTextSprite("BMPFont.bfb"));
    env.h.rootTask().addChild(text.get());
    // Ten letters of 10 units make 100. The clip rectangle is x, y, width and height, so a window
    // 60 wide leaves 100 - 60 = 40 to scroll, at one unit a frame.
    text->setText(0, 0, "ABCDEFABCD");
    ASSERT_FLOAT_EQ(text->textWidth(), 100.0f);
    auto* ticker = hang(new TextScrollComponent::cBody(text.get()));
    const float clip[4] = {-30.0f, 0.0f, 60.0f, 20.0f};
    ticker->setClipRect(clip, true);
    EXPECT_FLOAT_EQ(text->textSprite->sprite->clipRect[2], 60.0f);
    ticker->setBasePosition({5.0f, 2.0f, 0.0f});

    std::vector<float> offsets;
    for (int frame = 0; frame < 240; ++frame) {
        env.h.step();
        // The base position's x of 5 is taken off, leaving the scroll alone. Entry f belongs to
        // frame f + 1.
        offsets.push_back(text->localMatrix.m[3][0] - 5.0f);
    }
    EXPECT_FLOAT_EQ(text->localMatrix.m[3][1], 2.0f);
    // 121 frames at 0 (the last of them turns to scrolling), 40 frames down to -40, 60 more
    // frames held there, then back to 0.
    for (int f = 0; f < 121; ++f) ASSERT_FLOAT_EQ(offsets[f], 0.0f) << f;
    // Entry 121 is -1 and entry 160 is -40, the full overflow, at which the text's right end meets
    // the window's.
    for (int f = 121; f < 161; ++f) ASSERT_FLOAT_EQ(offsets[f], float(120 - f)) << f;
    for (int f = 161; f < 221; ++f) ASSERT_FLOAT_EQ(offsets[f], -40.0f) << f;
    EXPECT_FLOAT_EQ(offsets[221], 0.0f);

    // Three letters are 30 wide and fit in 60. The 200 frames outlast the opening hold of 121, so
    // a scroll would have begun by then.
    text->setText(0, 0, "ABC");
    ticker->restart();
    env.h.step(200);
    EXPECT_FLOAT_EQ(text->localMatrix.m[3][0], 5.0f) << "a text that fits stays put";
    text->requestEnd();
}

TEST_F(FadeTest, TheScrollWindowIsCutInPicturePixels) {
    cFakePictureScaleLinks picture(3.0f);
    cTextScroll::SPtr text(new cTextScroll());
    env.h.rootTask().addChild(text.get());
    text->setText(1, 1, "ABCD");
    // The width is set by hand to make the cut easy to follow: x is -40 / 2 * 3 = -60 and the
    // width 40 * 3 = 120; y is -74 * 3 = -222 and the height 148 * 3 = 444.
    text->textSprite->layoutBox.width = 40.0f;
    text->setupScroll(-74.0f, 74.0f, 0.15f, true);
    const float* clip = text->textSprite->sprite->clipRect;
    EXPECT_FLOAT_EQ(clip[0], -60.0f);
    EXPECT_FLOAT_EQ(clip[1], -222.0f);
    EXPECT_FLOAT_EQ(clip[2], 120.0f);
    EXPECT_FLOAT_EQ(clip[3], 444.0f);
    // The ticker's window too, while its scrolling keeps to world units.
    cTextSprite::SPtr notice(new cTextSprite("BMPFont.bfb"));
    env.h.rootTask().addChild(notice.get());
    notice->setText(0, 0, "ABCDEFABCD");
    auto* ticker = hang(new TextScrollComponent::cBody(notice.get()));
    const float window[4] = {-30.0f, 4.0f, 60.0f, 20.0f};
    ticker->setClipRect(window, true);
    const float* cut = notice->textSprite->sprite->clipRect;
    EXPECT_EQ(std::vector<float>(cut, cut + 4), (std::vector<float>{-90.0f, 12.0f, 180.0f, 60.0f}));
    // The ticker keeps its own rectangle unscaled, as it measures the overflow against the text's
    // width in world units. Scaling it too would make the text stop at the wrong place.
    EXPECT_FLOAT_EQ(ticker->clipRect[2], 60.0f);
    // A window made smaller in play: the next frame cuts at the new scale.
    picture.scale = 1.0f;
    // The ticker cuts its window anew in its own frame, so a new scale needs no further
    // setClipRect. The pointer cut looks into the sprite's array and shows the new values.
    env.h.step();
    EXPECT_EQ(std::vector<float>(cut, cut + 4), (std::vector<float>{-30.0f, 4.0f, 60.0f, 20.0f}));
    notice->requestEnd();
}

TEST_F(FadeTest, AVerticalScrollRunsItsCentreBetweenTheEdges) {
    cTextScroll::SPtr text(new cTextScroll());
    env.h.rootTask().addChild(text.get());
    text->setText(1, 1, "ABCD");
    // The motion moves the text's centre, so half the height of 40 is added outside each edge:
    // from -120 - 20 = -140 to 120 + 20 = 140, a way of 280 units, about 1867 frames at 0.15.
    text->textSprite->layoutBox.height = 40.0f;
    text->setupScroll(-120.0f, 120.0f, 0.15f, true);
    EXPECT_FLOAT_EQ(text->motion.position().y, -140.0f);
    const QorObjMotion::Track& track = text->motion.tracks().at(QorObjMotion::kPositionY);
    EXPECT_FLOAT_EQ(track.duration, 280.0f / 0.15f);
    EXPECT_FLOAT_EQ(track.speed, 0.15f);
    const float* clip = text->textSprite->sprite->clipRect;
    EXPECT_FLOAT_EQ(clip[0], -20.0f);
    EXPECT_FLOAT_EQ(clip[1], -120.0f);
    EXPECT_FLOAT_EQ(clip[2], 40.0f);
    EXPECT_FLOAT_EQ(clip[3], 240.0f);

    // Set after setupScroll and before the frames run, so the motion would have to overwrite it to
    // change it.
    text->modColor = rgb(24, 60, 90);
    env.h.step(100);
    EXPECT_NEAR(text->motion.position().y, -140.0f + 15.0f, 1e-3f);
    EXPECT_EQ(text->modColor, rgb(24, 60, 90)) << "a fade made by others survives the motion";

    // The start is -104 - 20 = -124 and the stop -104 + 20 = -84. The way equals the text's height
    // of 40, and the other edge, -32, only bounds the window.
    text->setupScroll(-104.0f, -32.0f, 0.15f, false);
    // Without scrolling out the text stops once its far end has come in: from -124 to -84.
    EXPECT_FLOAT_EQ(text->motion.position().y, -124.0f);
    EXPECT_FLOAT_EQ(text->motion.tracks().at(QorObjMotion::kPositionY).duration, 40.0f / 0.15f);

    // Without distance or speed the scroll would divide 0 by 0: the text waits at its start.
    for (float speed : {0.15f, 0.0f}) {
        // The first round has speed but no height, hence no way to go; the second has a way of 40
        // but no speed. Each must also drop the track left by the setup before.
        text->textSprite->layoutBox.height = speed > 0.0f ? 0.0f : 40.0f;
        text->setupScroll(-50.0f, -50.0f, speed, false);
        EXPECT_FALSE(text->motion.hasTrack(QorObjMotion::kPositionY)) << speed;
        env.h.step(3);
        // A NaN in the track would have reached the position within these frames.
        EXPECT_TRUE(std::isfinite(text->motion.position().y));
    }
    // There is a way of 280 here but no speed. The text is still put at its start, -140, and stays
    // there without a track.
    text->setupScroll(-120.0f, 120.0f, 0.0f, true);
    EXPECT_FALSE(text->motion.hasTrack(QorObjMotion::kPositionY));
    EXPECT_FLOAT_EQ(text->motion.position().y, -140.0f);
    text->requestEnd();
}

} // namespace
