// Boss 05's links and chains: where each link stands behind the lead, what shows, which label
// each direction picks, the frozen faces, the lead's runs and glides, the splashes of the
// crossings, and the segment test they rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/GameGeometry.h"
#include "tests/game/boss/Bs05World.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cFakePictureScaleLinks.h"

namespace {

using Bs05::cBs05;
using Chain = cBs05::cChains;
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// A chain of the boss holding a table's links, standing still at a lead distance.
Chain& placed(cBs05& boss, cBs05::ChainSlot& slot, int32_t table, float lead, int32_t flags = 0) {
    boss.setChainsMove(slot, table, flags, 0, false);
    slot->placeParts(lead);
    return *slot;
}

std::vector<float> distances(const Chain& chain) {
    std::vector<float> out;
    for (const auto& p : chain.parts) out.push_back(p->distance);
    return out;
}

TEST(cBs05Parts, CompositionsLineUpBehindTheLead) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    // Composition A: DummyFront, Head, BodyL, BodyM 17 .. 0, BodyS 2 .. 0, Tail.
    cBs05::ChainSlot a;
    Chain& chainA = placed(*boss, a, 0, 600.0f);
    ASSERT_EQ(chainA.parts.size(), 25u);
    const std::vector<float> d = distances(chainA);
    EXPECT_EQ(d[0], 600.0f);
    EXPECT_EQ(d[1], 568.0f);  // head
    EXPECT_EQ(d[2], 552.0f);  // BodyL
    EXPECT_EQ(d[3], 528.0f);  // BodyM 17
    EXPECT_EQ(d[20], 120.0f);  // BodyM 0
    EXPECT_EQ(d[21], 100.0f);  // BodyS 2
    EXPECT_EQ(d[23], 68.0f);   // BodyS 0
    EXPECT_EQ(d[24], 52.0f);   // tail
    EXPECT_EQ(chainA.getChainLength(), 548.0f);
    EXPECT_EQ(chainA.parts.front()->kind, Bs05::kPartDummyFront);
    EXPECT_EQ(chainA.parts.back()->kind, Bs05::kPartTail);
    EXPECT_EQ(chainA.parts.back()->index, 0);
    EXPECT_EQ((*std::next(chainA.parts.begin(), 3))->index, 17);
    // Reversed D: DummyBack leads from the back of the list.
    boss->removeAllChains();
    cBs05::ChainSlot rd;
    Chain& chainD = placed(*boss, rd, 7, 300.0f);
    const std::vector<float> r = distances(chainD);
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(r.back(), 300.0f);      // DummyBack
    EXPECT_EQ(r[11], 264.0f);         // tail
    EXPECT_EQ(r[10], 248.0f);         // BodyS 0
    EXPECT_EQ(r[7], 196.0f);          // BodyM 0
    EXPECT_EQ(r[0], 28.0f);           // BodyM 7, first of the list
    EXPECT_EQ(chainD.getLeadPart()->kind, Bs05::kPartDummyBack);
}

TEST(cBs05Parts, OnlyLinksOnTheCurveAreShown) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    Chain& chain = placed(*boss, slot, 0, 0.0f);
    const float length = chain.path.getLength();
    const auto visibleAt = [&](float lead) {
        chain.placeParts(lead);
        std::vector<int> shown;
        for (const auto& p : chain.parts) shown.push_back(p->node != nullptr ? p->node->visible : -1);
        return shown;
    };
    // Lead at 0 is shown, everything behind it is before the start.
    std::vector<int> v = visibleAt(0.0f);

    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);
    // Lead at the end of the curve is hidden, the head 32 behind it shown.
    v = visibleAt(std::ceil(length));
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 1);
}

// The drawing cuts in target pixels: in a window three times the picture, a link cut to the
// picture's own play area would show only in the middle third of the view, and the neck's low
// links that sweep over the floor would strike unseen.
TEST(cBs05Parts, LinksAreCutToThePlayAreaAtTheWindowsScale) {
    Bs05World w;
    const cFakePictureScaleLinks tripled(3.0f);
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    Chain& chain = placed(*boss, slot, 0, 600.0f);
    const cPlayAreaRect& picture = getPlayAreaRect();
    const float expected[4] = {3.0f * picture.x, 3.0f * picture.y, 3.0f * picture.width, 3.0f * picture.height};
    int drawn = 0;
    for (const auto& part : chain.parts) {
        const auto* seq = dynamic_cast<const cBs05::cPartsSeq*>(part.get());
        if (seq == nullptr || seq->subSeq == nullptr) continue;
        ++drawn;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(seq->subSeq->clipRect[i], expected[i]) << part->kind << " " << i;
    }
    EXPECT_GT(drawn, 0);
}

TEST(cBs05Parts, DirectionsPickTheirSuffixes) {
    struct Case {
        int32_t group;
        float degrees;
        int32_t flags;
        const char* suffix;
    };
    const Case cases[] = {
        {0, 0.0f, 0, "_Right"},     {1, 0.0f, 0, "_Right"},      {0, 45.0f, 0, "_RightDown"},
        {1, 45.0f, 0, "_RightDown"}, {0, 30.0f, 1, "_Down"},      {0, -90.0f, 0, "_Up"},
        {0, 180.0f, 0, "_LeftUp"},   {1, 180.0f, 0, "_Up"},
    };
    for (const Case& c : cases) {
        const int32_t i = Bs05::getPartDirectionIndex(c.group, c.degrees * kDeg, c.flags);
        EXPECT_STREQ(Bs05::partDirectionSuffix(c.group, i), c.suffix) << c.group << " " << c.degrees;
    }
    EXPECT_EQ(Bs05::getPartDirectionIndex(2, 1.0f, 0), -1);
}

TEST(cBs05Parts, ActionsTurnsAndMissingLabels) {
    Bs05World w({}, {"head_Open_RightDown"});
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    Chain& chain = placed(*boss, slot, 0, 600.0f);
    cBs05::cPartsSeq::SPtr head = chain.findHead();
    ASSERT_TRUE(head);
    // Initialised to its "Stay" facing right.
    EXPECT_EQ(head->currentLabel(), hashName("head_Stay_Right"));
    // Group 2 has no suffix and does not restart on a turn.
    head->angle = 0.0f;
    head->setAction(Bs05::kActBite);
    EXPECT_EQ(head->currentLabel(), hashName("head_Bite"));
    QorObjSeq::QorPlayer::SPtr before = head->playHandle;
    head->onAngleChanged(90.0f * kDeg);
    EXPECT_EQ(head->currentLabel(), hashName("head_Bite"));
    EXPECT_EQ(head->playHandle.get(), before.get());
    // A group-1 action follows the angle (this head stands past the turn: unmirror it).
    head->directionFlags = 0;
    head->angle = 0.0f;
    head->setAction(Bs05::kActStay1);
    EXPECT_EQ(head->currentLabel(), hashName("head_Stay_Right"));
    head->onAngleChanged(90.0f * kDeg);
    EXPECT_EQ(head->currentLabel(), hashName("head_Stay_RightDown"));
    // A missing label changes nothing, neither the animation nor the action.
    head->angle = 45.0f * kDeg;
    head->setAction(Bs05::kActOpen);
    EXPECT_EQ(head->action, Bs05::kActStay1);
    EXPECT_EQ(head->currentLabel(), hashName("head_Stay_RightDown"));
}

TEST(cBs05Parts, FrozenHeadShowsItsFaceAndResumes) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    Chain& chain = placed(*boss, slot, 0, 600.0f);
    cBs05::cPartsSeq::SPtr head = chain.findHead();
    ASSERT_TRUE(head);
    head->setAction(Bs05::kActBite);
    w.h.step(10);
    const float time = head->subSeq->player->time;
    boss->onFreezeStart();
    EXPECT_EQ(head->currentLabel(), hashName("head_Bite1_frozen_00"));
    boss->onFreezeBlink();
    EXPECT_EQ(head->currentLabel(), hashName("head_Bite1_frozen_00"));
    EXPECT_EQ(head->action, Bs05::kActBite);
    boss->onFreezeEnd();
    EXPECT_EQ(head->currentLabel(), hashName("head_Bite"));
    EXPECT_NEAR(head->subSeq->player->time, time, 1.0f);
    // Unfreezing a head that was never frozen only clears the flag.
    head->setFrozen(false);
    EXPECT_EQ(head->currentLabel(), hashName("head_Bite"));
}

TEST(cBs05Chains, RunsAccelerateDecelerateAndWait) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    // A table of its own: a decelerating run of 100, a wait of 60, then a constant run.
    Bs05::MoveTable& t = boss->moveTables[12];
    t.commands = {{4.0f, 0.0f, 0.5f, 2}, {60.0f, 100.0f, 0.0f, 3}, {2.0f, 100.0f, 0.0f, 0}, {0.0f, 120.0f, 0.0f, 0}};
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 12, 0, 0, true);
    std::vector<float> lead;
    for (int i = 0; i < 100 && !slot->isMoveFinished(); ++i) {
        w.h.step();
        lead.push_back(slot->leadDistance());
    }
    ASSERT_GE(lead.size(), 30u);
    // 100 / 4.5 = 22.2 frames from 8.5 a frame down to 0.5.
    EXPECT_NEAR(lead[0], 8.5f - 0.18f, 0.05f);
    EXPECT_NEAR(lead[22] - lead[21], 0.5f, 0.15f);
    EXPECT_NEAR(lead[22], 100.0f, 0.5f);
    // The wait holds where the distance stands, and the next run starts from there.
    const float held = lead[24];
    EXPECT_EQ(lead[70], held);
    EXPECT_GT(lead[90], held);
    EXPECT_NEAR(lead[90] - lead[89], 2.0f, 1e-3f);
}

TEST(cBs05Chains, SideOneMirrorsGlidesAndSplashes) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 2, 1, 0, true);
    EXPECT_EQ(slot->path.getPoint(0).x, 192.0f);
    // Both crossings of the arch with the lava line carry the features of table 2: bit 3 keeps
    // their direction, which side 1 then turns.
    ASSERT_EQ(slot->splashes.count(0), 1u);
    ASSERT_EQ(slot->splashes.count(1), 1u);
    EXPECT_EQ(slot->splashes.find(0)->second.splash->movement().directionFlags & 1u, 0u);
    EXPECT_EQ(slot->splashes.find(0)->second.splash->boilFirst, 1u);
    EXPECT_TRUE(slot->splashes.find(1)->second.follow);
    // The following splash keeps to the lava line it crossed while the glide bends the arch, and
    // stays on while the body passes through it.
    const cBs05::cChains::SplashEntry& follower = slot->splashes.find(1)->second;
    EXPECT_EQ(follower.lineStart.y, -88.0f);
    EXPECT_EQ(follower.lineEnd.y, -88.0f);
    for (int i = 0; i < 130; ++i) w.h.step();
    EXPECT_EQ(follower.splash->isActive, 1u);
    EXPECT_EQ(follower.splash->getPosition().y, boss->getPosition().y - 88.0f);
    for (int i = 130; i < 120 + 91; ++i) w.h.step();
    EXPECT_EQ(slot->path.getPoint(2), QorVec3(96, 32, 0));
    EXPECT_EQ(slot->path.getPoint(3), QorVec3(32, -12, 0));
    EXPECT_EQ(slot->path.getPoint(4), QorVec3(0, -128, 0));
}

TEST(cBs05Chains, TableOneAddsOnlyItsOwnCrossing) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 0, 0, 0, false);
    std::vector<int32_t> keys;
    for (const auto& [k, e] : slot->splashes) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 2, 3}));
    const auto* first = slot->splashes.find(0)->second.splash.get();
    boss->setChainsMove(slot, 1, 0, 0, false);
    keys.clear();
    for (const auto& [k, e] : slot->splashes) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(slot->splashes.find(0)->second.splash.get(), first);
    EXPECT_EQ(slot->splashes.find(4)->second.splash->spawnBalls, 1u);
}

TEST(cBs05Chains, IntersectSegments) {
    QorVec3 hit;
    float t = -1.0f;
    EXPECT_TRUE(Bs05::intersectSegments({0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, hit, &t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(hit, QorVec3(5, 0, 0));
    // Touching an end within 2^-23 counts; just beyond does not.
    EXPECT_TRUE(Bs05::intersectSegments({0, 0, 0}, {10, 0, 0}, {10, -5, 0}, {10, 5, 0}, hit, nullptr));
    EXPECT_FALSE(Bs05::intersectSegments({0, 0, 0}, {10, 0, 0}, {10.01f, -5, 0}, {10.01f, 5, 0}, hit, nullptr));
    EXPECT_FALSE(Bs05::intersectSegments({0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, hit, nullptr));
    EXPECT_FALSE(Bs05::intersectSegments({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}, hit, nullptr));
}

}  // namespace
