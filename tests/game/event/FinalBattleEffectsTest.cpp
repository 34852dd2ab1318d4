// The final battle's effects, one table per class: the aura that follows or glides, the quick
// slash's sparks, the screen fades, the allies' support shells, the healing plant and the
// utility effect.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/event/effects/cEff_AllySupportShell.h"
#include "game/event/effects/cEff_AllySupportc_Palvena.h"
#include "game/event/effects/cEff_MagicalPower_Aura.h"
#include "game/event/effects/cEff_QuickSlash.h"
#include "game/event/effects/cEff_ScreenFade.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/work/cGmkWork.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/item/ItmStd.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace FinalEffects;

// Default layer that effects() searches. The aura is expected to report it as its own, while the
// healing plant's items are looked up on 18 instead.
constexpr int32_t kLayer = 16;

class FinalBattleEffectsTest : public testing::Test {
protected:
    // Every sequence has to be loaded before a test creates an effect that plays it. The lengths
    // matter to the step counts below: a label of 1000 frames outlasts the tests, so an effect
    // playing one must be ended by something else, while the short ones (8, 12, 15, 20, 25) are
    // meant to run out.
    FinalBattleEffectsTest() {
        registerPlayerParamSheets();
        // The JSON is left open here so that the loop can append labels; the closing braces are
        // added when it is loaded.
        std::string labels = R"({"labels": {"demo_power": 1000, "demo_power_end": 10)";
        int32_t count = 0;
        // The quick slash's sparks are cEffVfxCmm effects, so each name in the class's own list
        // gets a label of 10 frames, whichever of them a spark picks.
        const char* const* names = EffVFX::cEffVfxCmm::animNames(5, count);
        for (int32_t i = 0; i < count; ++i) labels += std::string(", \"") + names[i] + "\": 10";
        h.loadSequence("EffCmm.osb", labels + "}}");
        // The head node inside body_stay is there for the utility test, which looks it up by name
        // and expects it hidden.
        h.loadSequence("Bs_21_1.osb", R"({"labels": {"quick_slash": 1000, "base": 10, "chain": 10, "ring": 10,
                                                     "body_stay": {"length": 10, "nodes": {"head": {}}},
                                                     "head_start0": 10}})");
        h.loadSequence("BlackBg00.osb", R"({"labels": {"BlackBg": 1}})");
        h.loadSequence("PshShooting.osb", R"({"labels": {"scythe": 1000, "bat": 1000}})");
        h.loadSequence("PshWeapon.osb", R"({"labels": {"temrick_w2_sword": 1000, "temrick_w2_swordend": 8,
                                                       "Orvick_W3_shell": 1000, "Orvick_W3_shell_end": 12,
                                                       "palvena_hearingplant_seed": 1000,
                                                       "palvena_hearingplant": 1000,
                                                       "palvena_hearingplant_open": 20,
                                                       "palvena_hearingplant_Item00": 20,
                                                       "palvena_hearingplant_end": 15,
                                                       "palvena_impactlance_eff": 25}})");
        h.setCamera(QorVec3(200, 120, 0));
    }
    // The body runs before the member h is destroyed, so the works leave their layers while the
    // harness still exists.
    ~FinalBattleEffectsTest() override { h.clearLayers(); }

    // Collects the works of class T on a layer by dynamic_cast, in the order the harness lists
    // them. The pointers own nothing, so read them before the next step, which may end a work.
    template <class T>
    std::vector<T*> effects(int32_t layer = kLayer) const {
        std::vector<T*> out;
        for (QorTaskNode* task : h.tasksOf(layer)) {
            if (auto* work = dynamic_cast<T*>(task)) out.push_back(work);
        }
        return out;
    }
    // A gimmick standing in for an ally: its centre is 16 above its feet.
    cGmkWork* master(const QorVec3& at) {
        // The offset is set by hand because the aura test depends on it: feet at y 50 put the
        // centre at 66, the height at which the aura has to stay.
        auto* work = new cGmkWork(0, 0, 0, 0, 0, 3);
        work->setPosition(at);
        work->movement().centerOffset = QorVec3(0, 16, 0);
        h.addToLayer(work, 4);
        return work;
    }

    cGameHarness h;
};

TEST_F(FinalBattleEffectsTest, TheAuraFollowsUntilMovedLandsAtOnceForNoFramesAndEndsWhereItIs) {
    cGmkWork* ally = master(QorVec3(100, 50, 0));
    AuraParams p;
    p.work[0] = 1;
    p.master = ally;
    p.position = QorVec3(100, 66, 0);
    // Held here, so that it can still be read once its end has taken it off the tree.
    const cEff_MagicalPower_Aura::SPtr aura(cEff_MagicalPower_Aura::create(p));
    ASSERT_TRUE(aura);
    EXPECT_EQ(aura->layerIndex, kLayer);
    EXPECT_EQ(aura->getGroupLabel(), hashName("EFFWORK_DEFAULT"));
    EXPECT_EQ(aura->getObjSeqLabel(0), hashName("demo_power"));
    h.step();
    // Only the ally moves, 40 to the right, so the aura can reach x 140 only by following it. Its
    // y stays at 50 + 16 = 66.
    ally->setPosition(QorVec3(140, 50, 0));
    h.step();
    EXPECT_EQ(aura->getPosition(), QorVec3(140, 66, 0));

    // Moved in 0 frames: on the target in that frame, and it follows no more.
    aura->requestMove(QorVec3(10, 20, 0), 0.0f);
    // A move of 0 frames has no span to interpolate over, so one step must both place the aura and
    // clear the request.
    h.step();
    EXPECT_EQ(aura->getPosition(), QorVec3(10, 20, 0));
    EXPECT_EQ(aura->move.request, 0);
    ally->setPosition(QorVec3(300, 50, 0));
    // The ally is now far away. Two more frames at the old place show that the move switched the
    // following off for good and did not just override it for one frame.
    h.step(2);
    EXPECT_EQ(aura->getPosition(), QorVec3(10, 20, 0));

    // Eased in and out: half way at half time, exactly there at the end.
    aura->requestMove(QorVec3(110, 20, 0), 60.0f);
    // From x 10 to 110 in 60 frames: an easing that is symmetric in time is at 60 after 30 frames.
    // The midpoint allows a rounding error, but the end is compared exactly, so the last frame has
    // to give the target itself.
    h.step(30);
    EXPECT_NEAR(aura->getPosition().x, 60.0f, 0.01f);
    h.step(30);
    EXPECT_EQ(aura->getPosition().x, 110.0f);

    // Ended during a move: it stops there and plays its end.
    aura->requestMove(QorVec3(10, 20, 0), 60.0f);
    // 10 of 60 frames leave the aura strictly between 110 and 10, which is what the two bounds
    // further down check. Ending it at either end of the path would not show that it stops where
    // it is.
    h.step(10);
    aura->end = 1;
    h.step();
    const QorVec3 stopped = aura->getPosition();
    EXPECT_EQ(aura->getObjSeqLabel(0), hashName("demo_power_end"));
    h.step(5);
    EXPECT_EQ(aura->getPosition(), stopped);
    EXPECT_GT(stopped.x, 10.0f);
    EXPECT_LT(stopped.x, 110.0f);
    // With the 6 steps since the end was set this makes 16, more than the 10 frames of
    // demo_power_end. The aura is gone from the layer although the test's pointer still holds the
    // object.
    h.step(10);
    EXPECT_TRUE(effects<cEff_MagicalPower_Aura>().empty());
}

TEST_F(FinalBattleEffectsTest, TheQuickSlashMakesASparkAFrameAroundItsPointUntilEnded) {
    QuickSlashParams p;
    p.position = QorVec3(200, 100, 0);
    // Each spark is expected to carry this value on as its createWord2.
    p.renderPass = 20;
    cEff_QuickSlash* slash = cEff_QuickSlash::create(p);
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->getObjSeqLabel(0), hashName("quick_slash"));
    // The newest spark of each frame (a spark lives as long as its animation).
    uint32_t directions = 0;
    for (int frame = 0; frame < 40; ++frame) {
        h.step();
        std::vector<EffVFX::cEffVfxCmm*> sparks = effects<EffVFX::cEffVfxCmm>();
        ASSERT_FALSE(sparks.empty()) << frame;
        const EffVFX::cEffVfxCmm* spark = sparks.back();
        const QorVec3 at = spark->getPosition();
        // The box is not centred vertically: x may run from 72 to 328, but y only from 36 to 196,
        // which is 64 below the point and 96 above it.
        EXPECT_GE(at.x, 200.0f - 128.0f);
        EXPECT_LE(at.x, 200.0f + 128.0f);
        EXPECT_GE(at.y, 100.0f - 64.0f);
        EXPECT_LE(at.y, 100.0f + 96.0f);
        EXPECT_EQ(spark->createWord2, 20);
        // The low two bits give a number from 0 to 3, and each number sets its own bit: flags of 2
        // set bit 2, which is 4. Once all four values have come up the mask is 1 + 2 + 4 + 8 =
        // 0xf.
        directions |= 1u << (spark->movement().directionFlags & 3u);
    }
    // Every one of the four mirrorings comes up.
    EXPECT_EQ(directions, 0xfu);
    // The slash's own label lasts 1000 frames, so after some 40 of them only this flag can be what
    // removes it. Sparks may still be playing, so only the slash is looked for.
    slash->end = 1;
    h.step(2);
    EXPECT_TRUE(effects<cEff_QuickSlash>().empty());
}

TEST_F(FinalBattleEffectsTest, ScreenFadesRiseFallAndHold) {
    // Alpha moves by 1/in or 1/out a frame and the first frame shows the start value. With 6 and
    // 6, frame n shows (n - 1)/6 up to frame 7, then 1 - (n - 7)/6, so frame 12 is at 1/6 and
    // frame 14 finds the fade gone. An endsAfter of -1 marks a fade that outlives its checks and
    // is ended by endCurrent.
    struct Case {
        float in, out;
        std::vector<std::pair<int, float>> alphas;  // (frame, alpha)
        int endsAfter;                              // frames until it is gone
    } cases[] = {
        // Up over frames 1-6 from clear, full at 7, down over 7-12.
        {6.0f, 6.0f, {{1, 0.0f}, {6, 5.0f / 6.0f}, {7, 1.0f}, {8, 5.0f / 6.0f}, {12, 1.0f / 6.0f}}, 14},
        {120.0f, 30000.0f, {{61, 0.5f}, {120, 119.0f / 120.0f}, {121, 1.0f}, {123, 29998.0f / 30000.0f}}, -1},
        // No fade-in: the first frame is at full alpha.
        {0.0f, 30000.0f, {{1, 1.0f}, {3, 29998.0f / 30000.0f}}, -1},
        {-1.0f, -1.0f, {}, 2},
    };
    for (const Case& c : cases) {
        cEff_ScreenFade* fade = cEff_ScreenFade::create({0, 2, 26, c.in, c.out});
        ASSERT_NE(fade, nullptr);
        cEff_ScreenFade::SPtr current;
        cEff_ScreenFade::getCurrent(current);
        EXPECT_EQ(current.get(), fade);
        // This strong pointer has to be let go, or it would keep the fade alive and the weak one
        // below could not become null.
        current = nullptr;
        cEff_ScreenFade::WPtr seen(fade);
        int frame = 0;
        for (const auto& [at, alpha] : c.alphas) {
            // The table's frames are counted from the fade's creation, so each step covers only
            // the difference from the last one checked.
            h.step(at - frame);
            frame = at;
            // The raw fade pointer is used right after this, so the test has to stop here if the
            // fade has already gone.
            ASSERT_NE(seen.get(), nullptr) << c.in;
            QorObjSeq* seq = fade->getObjSeq(0);
            ASSERT_NE(seq, nullptr);
            EXPECT_FLOAT_EQ(seq->modColor.a, alpha) << c.in << " frame " << at;
            // Colour 2 is the middle grey, 0.5. It stays the same while only the alpha changes.
            EXPECT_FLOAT_EQ(seq->modColor.r, 0.5f);
        }
        if (c.endsAfter > 0) {
            h.step(c.endsAfter - frame);
            EXPECT_EQ(seen.get(), nullptr) << c.in;
        } else {
            cEff_ScreenFade::endCurrent();
            h.step();
            EXPECT_EQ(seen.get(), nullptr) << c.in;
        }
    }
}

TEST_F(FinalBattleEffectsTest, ASecondFadeEndsTheFirstAndTheGreysRunWhiteToBlack) {
    const float greys[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    // Empty in the first round, where its check holds trivially. From the second round on it
    // watches the fade before, which must be gone one step after the new one starts.
    cEff_ScreenFade::WPtr previous;
    for (int32_t colour = 0; colour < 5; ++colour) {
        cEff_ScreenFade* fade = startScreenFade(colour);
        ASSERT_NE(fade, nullptr);
        h.step();
        EXPECT_EQ(previous.get(), nullptr) << colour;
        EXPECT_FLOAT_EQ(fade->getObjSeq(0)->modColor.g, greys[colour]);
        // The picture is black: the grey is what is added to it.
        EXPECT_FLOAT_EQ(fade->getObjSeq(0)->addColor.g, greys[colour]);
        EXPECT_EQ(fade->getObjSeq(0)->renderPass, 63u);
        // Held: nothing fades.
        h.step(30);
        EXPECT_FLOAT_EQ(fade->getObjSeq(0)->modColor.a, 1.0f);
        previous = fade;
    }
    // A colour past the table reads as black rather than past its end.
    EXPECT_EQ(cEff_ScreenFade::greyOf(5), 0.0f);
    EXPECT_EQ(cEff_ScreenFade::greyOf(-1), 0.0f);
    cEff_ScreenFade::endCurrent();
    h.step();
    EXPECT_EQ(previous.get(), nullptr);
    cEff_ScreenFade::SPtr current;
    cEff_ScreenFade::getCurrent(current);
    EXPECT_EQ(current.get(), nullptr);
}

TEST_F(FinalBattleEffectsTest, SupportShellsFlyAtTheirSpeedAndBurstAtTheTargetOrHighAboveTheirOwner) {
    struct Case {
        // Kinds -1 and 7 lie outside 0 to 3 and must fly as kind 0 does. A null end means that no
        // end animation follows the burst, so the shell goes at once.
        int32_t kind;
        const char* flight;
        const char* end;
        int endFrames;
    } cases[] = {{-1, "scythe", nullptr, 0}, {0, "scythe", nullptr, 0}, {1, "temrick_w2_sword", "temrick_w2_swordend", 8},
                 {2, "bat", nullptr, 0},     {3, "Orvick_W3_shell", "Orvick_W3_shell_end", 12}, {7, "scythe", nullptr, 0}};
    for (const Case& c : cases) {
        // 3-4-5: 60 units at 6 a frame are 10 frames.
        AllySupportShellParams p{c.kind, 16, 90.0f, QorVec3(100, 100, 0), QorVec3(136, 148, 0), 6.0f, nullptr};
        cEff_AllySupportShell* shell = cEff_AllySupportShell::create(p);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName(c.flight)) << c.kind;
        // The angle of 90 degrees reaches the picture as a rotation, and this matrix entry is then
        // its sine, 1.
        EXPECT_NEAR(shell->getObjSeq(0)->localMatrix.m[0][1], 1.0f, 1e-6f);
        cEff_AllySupportShell::WPtr seen(shell);
        const size_t soundsBefore = h.links.sounds.size();
        h.step(5);
        // 5 frames at 6 make 30 units. The direction is (36, 48) / 60 = (0.6, 0.8), so x is 100 +
        // 30 * 0.6 = 118.
        EXPECT_NEAR(shell->getPosition().x, 118.0f, 0.01f) << c.kind;
        EXPECT_EQ(h.links.sounds.size(), soundsBefore);
        // This goes one frame past the 10 the flight takes. The burst adds exactly two sounds, and
        // the shell must sit on the target itself, not at the last multiple of its speed.
        h.step(6);
        ASSERT_EQ(h.links.sounds.size(), soundsBefore + 2) << c.kind;
        EXPECT_EQ(h.links.sounds[soundsBefore].cue, 0x99eb0bd4u);
        EXPECT_EQ(shell->getPosition(), QorVec3(136, 148, 0));
        if (c.end != nullptr) {
            EXPECT_EQ(shell->getObjSeqLabel(0), hashName(c.end));
            h.step(c.endFrames);
        }
        h.step(2);
        EXPECT_EQ(seen.get(), nullptr) << c.kind;
    }
    // Without a speed it is at its target at once instead of never arriving.
    cEff_AllySupportShell::WPtr still(
        cEff_AllySupportShell::create({0, 16, 0.0f, QorVec3(10, 10, 0), QorVec3(50, 10, 0), 0.0f, nullptr}));
    h.step(2);
    EXPECT_EQ(still.get(), nullptr);

    // Fired upward past its owner: it bursts 320 above it, long before its target.
    cGmkWork* owner = master(QorVec3(100, 0, 0));
    cEff_AllySupportShell* high = cEff_AllySupportShell::create(
        {0, 16, 0.0f, QorVec3(100, 0, 0), QorVec3(100, 3000, 0), 8.0f, owner});
    cEff_AllySupportShell::WPtr seen(high);
    // At 8 a frame, 40 frames cover just the 320 units, and the shell is still there. The target
    // 3000 above would take 375 frames, so a burst within the next 3 can only come from the height
    // limit.
    h.step(40);
    EXPECT_NE(seen.get(), nullptr);
    const size_t soundsBefore = h.links.sounds.size();
    h.step(3);
    EXPECT_EQ(seen.get(), nullptr);
    EXPECT_EQ(h.links.sounds.size(), soundsBefore + 2);
}

TEST_F(FinalBattleEffectsTest, UtilityEffectsByType) {
    // The label lasts 1000 frames, so the timed effect below can end only through the 40 frames it
    // is given.
    h.loadSequence("PlPalvena.osb", R"({"labels": {"rezurrection_angel": 1000}})");
    cEff_Utility::WPtr once(createUtilityEffectAt(QorVec3(50, 50, 0), "PshWeapon.osb", hashName("palvena_impactlance_eff")));
    cEff_Utility::WPtr timed(createUtilityEffectWith(QorVec3(50, 50, 0), "PlPalvena.osb", 40.0f));
    ASSERT_NE(once.get(), nullptr);
    ASSERT_NE(timed.get(), nullptr);
    EXPECT_EQ(once.get()->params.renderPass, 20);
    UtilityEffectParams figure;
    figure.type = cEff_Utility::kBs11Stay;
    // Used as the effect's group label, which the test reads back as 1.
    figure.nameHash = 1;
    figure.renderPass = 7;
    figure.clip = 1;
    cEff_Utility::WPtr stay(cEff_Utility::create(figure));
    UtilityEffectParams unknown;
    // A type the effect does not handle still gives an object to create, but it must be gone
    // within two frames.
    unknown.type = 3;
    cEff_Utility::WPtr other(cEff_Utility::create(unknown));
    h.step(2);
    EXPECT_EQ(other.get(), nullptr);
    ASSERT_NE(stay.get(), nullptr);
    EXPECT_TRUE(stay.get()->isClipToPlayArea());
    EXPECT_EQ(stay.get()->getGroupLabel(), 1u);
    EXPECT_EQ(stay.get()->getObjSeqLabel(2), hashName("body_stay"));
    // The vertical offset belongs to part 4 alone; part 1 keeps 0.
    EXPECT_EQ(stay.get()->getObjSeqParams(4)->m[3][1], -240.0f);
    EXPECT_EQ(stay.get()->getObjSeqParams(1)->m[3][1], 0.0f);
    QorObjSeq::QorNode* head = stay.get()->getObjSeq(2)->findNode(hashName("head"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->visible, 0);
    EXPECT_EQ(timed.get()->getObjSeqLabel(0), hashName("rezurrection_angel"));
    // 27 frames in all: past the 25 of the one-shot's animation, short of the timed effect's 40.
    // The 16 that follow make 43.
    h.step(25);
    EXPECT_EQ(once.get(), nullptr);
    EXPECT_NE(timed.get(), nullptr);
    h.step(16);
    EXPECT_EQ(timed.get(), nullptr);
    // body_stay is only 10 frames long, so surviving hundreds more shows that the figure does not
    // end with its animation.
    h.step(600);
    EXPECT_NE(stay.get(), nullptr);
}

// The plant on a floor whose top is y 32, beside a wall at x 160.
TEST_F(FinalBattleEffectsTest, TheHealingPlantIsThrownStopsAtWallsLandsOpensAndLeavesItsItem) {
    // Cells are 16 units. The two solid rows at the bottom give the floor's top at 2 * 16 = 32,
    // and the solid column 10 starts at x 160.
    cTextMap map;
    map.legend = {{'#', {16, 0x10}}};
    map.rows.assign(16, std::string(20, ' '));
    map.rows[14] = std::string(20, '#');
    map.rows[15] = std::string(20, '#');
    for (int row = 0; row < 14; ++row) map.rows[row][10] = '#';
    h.loadMap(map);
    struct Case {
        float x;
        bool wall;
    } cases[] = {{60.0f, false}, {150.0f, true}};
    for (const Case& c : cases) {
        cEff_AllySupportc_Palvena::SPtr plant(cEff_AllySupportc_Palvena::create({0, 16, QorVec3(c.x, 52, 0)}));
        ASSERT_NE(plant.get(), nullptr);
        int flight = 0;
        // The switch to this label marks the landing. The limit of 300 keeps a plant that never
        // lands from hanging the test.
        while (plant->getObjSeqLabel(0) != hashName("palvena_hearingplant") && flight < 300) {
            h.step();
            ++flight;
        }
        ASSERT_LT(flight, 300) << c.x;
        EXPECT_NEAR(plant->getPosition().y, 32.0f, 0.5f);
        if (c.wall) {
            EXPECT_LT(plant->getPosition().x, 160.0f);
        } else {
            // Thrown from x 60, it has to land beyond 70, so it really flew to the right. The
            // other case starts only 10 units from the wall and must stay on its near side.
            EXPECT_GT(plant->getPosition().x, c.x + 10.0f);
        }
        EXPECT_FALSE(plant->isObjSeqVisible(1));
        // The wait on the ground is exact: still closed after 59 frames, open on the 60th.
        h.step(59);
        EXPECT_EQ(plant->getObjSeqLabel(0), hashName("palvena_hearingplant"));
        h.step();
        EXPECT_EQ(plant->getObjSeqLabel(0), hashName("palvena_hearingplant_open"));
        EXPECT_TRUE(plant->isObjSeqVisible(1));
        EXPECT_TRUE(effects<ItmStd::cBody>(18).empty());
        // One frame more than the 20 of the opening. No item may exist before it has finished, and
        // exactly one afterwards, at the plant's x.
        h.step(21);
        EXPECT_EQ(plant->getObjSeqLabel(0), hashName("palvena_hearingplant_end"));
        std::vector<ItmStd::cBody*> items = effects<ItmStd::cBody>(18);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->getKind(), 54u);
        EXPECT_EQ(items[0]->getPosition().x, plant->getPosition().x);
        h.step(20);
        // The test's own pointer keeps the plant alive, so its end is read from its state and not
        // from the pointer becoming null.
        EXPECT_TRUE(plant->hasEnded() || plant->endRequested != 0);
        // The next case expects no item on layer 18 before its plant opens, so this one has to go
        // first.
        items[0]->requestEnd();
        h.step();
    }
}

}  // namespace
