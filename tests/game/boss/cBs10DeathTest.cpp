// Boss 10's death in its furnished room, the event's answers scripted: the heart goes with the
// body, the floor is cleaned, the exorcist is held below it, the hands rise beside the label as
// the body sinks, and each story state plays its finale up to state 16.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10.h"
#include "tests/game/boss/Bs10World.h"

namespace {

using Bs10::cBs10Body;

struct DeathRoom {
    Bs10World w;
    cBs10Body::SPtr body;
    Bs10World::Room room;
    explicit DeathRoom(uint32_t episode, bool goodFlag = false) {
        installGimmicks();
        gimmickLinks.emplace();
        w.h.links.slot.episode = episode;
        if (goodFlag) w.h.links.slot.setFlag(97);
        w.h.loadSequence("Bs_20_ef.osb", R"({"cells": [{"size": [16, 16]}],
            "labels": {"hand_stay": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "dead_badend_arm": {"length": 10, "nodes": {"body": {"cell": 0}}}}})");
        body = w.spawn();
        room = w.furnish(*body);
        // The second form: risen and the heart open. (The harness's floor chip is not the room's,
        // so the poison is left out; the death writes the clean floor over it.)
        body->setPosition(body->getPosition() + QorVec3(0.0f, 48.0f, 0.0f));
        body->heart = Bs10::createBs10Heart(body.get()).get();
        w.state() = cBsWork::kStateBattle;
    }
    ~DeathRoom() {
        body = nullptr;
        w.h.clearLayers();
    }
    std::vector<GmkBs10::cGmkBs10Hand*> hands() {
        std::vector<GmkBs10::cGmkBs10Hand*> out;
        for (const auto& t : body->childList())
            if (auto* hand = dynamic_cast<GmkBs10::cGmkBs10Hand*>(t.get())) out.push_back(hand);
        return out;
    }
    void kill() {
        DamageInfo info;
        info.damage = 300.0f;
        body->heart->onDamage(info);
    }
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
};

TEST(cBs10Death, CollapseSinkAndHands) {
    DeathRoom d(1);
    const QorVec3 label(Bs10World::kBodyX, Bs10World::kBodyY, 0.0f);
    const QorVec3 at = d.body->getPosition();
    d.kill();
    EXPECT_TRUE(d.body->heart->isLifeZero());
    d.w.h.step(2);
    EXPECT_TRUE(!d.body->heart || d.body->heart->endRequested != 0);
    EXPECT_EQ(d.body->getObjSeqLabel(cBs10Body::kPartBody), hashName("dead"));
    EXPECT_EQ(d.body->getObjSeqLabel(cBs10Body::kPartWings), hashName("wing_dead"));
    ASSERT_TRUE(d.room.ally);
    EXPECT_EQ(d.room.ally->getPosition().y, at.y - 20.0f);
    EXPECT_EQ(d.room.ally->getObjSeqLabel(0), hashName("demo_Bs010_end_hold"));
    const int32_t column = static_cast<int32_t>(at.x / 16.0f);
    EXPECT_EQ(d.w.h.scroll()->getChip(0, column, Bs10World::kFloorRow), 782u);
    d.w.h.step(57);
    EXPECT_EQ(d.body->bodyFlags & cBs10Body::kFlagJavelinsGo, 0u);
    d.w.h.step(3);
    EXPECT_NE(d.body->bodyFlags & cBs10Body::kFlagJavelinsGo, 0u);
    ASSERT_NEAR(d.w.stepUntilState(cBsWork::kStateBattleOver, 80), 60, 2);
    d.w.h.step(30);
    EXPECT_TRUE(d.hands().empty());

    // On 9 the hands rise beside the label (not the body, which rose 48), and the body sinks
    // 48 in 120 frames, rumbling from its first frame every 28.
    d.w.state() = cBsWork::kStateLastAttack;
    const size_t before = d.w.h.links.sounds.size();
    d.w.h.step(2);
    const std::vector<GmkBs10::cGmkBs10Hand*> hands = d.hands();
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[0]->getPosition().x, label.x - 168.0f);
    EXPECT_EQ(hands[1]->getPosition().x, label.x + 168.0f);
    EXPECT_EQ(hands[1]->movement().directionFlags, 1u);
    EXPECT_NEAR(hands[0]->getPosition().y, label.y - 128.0f, 1.5f);
    d.w.h.step(120);
    EXPECT_NEAR(d.body->getPosition().y, at.y - 48.0f, 0.01f);
    EXPECT_NEAR(hands[0]->getPosition().y, label.y - 128.0f + 80.0f, 0.01f);
    int rumbles = 0;
    for (size_t i = before; i < d.w.h.links.sounds.size(); ++i)
        if (d.w.h.links.sounds[i].cue == 0x4f8829acu) ++rumbles;
    EXPECT_EQ(rumbles, 5);
    ASSERT_NEAR(d.w.stepUntilState(cBs10Body::kStateReadyForParty, 200), 120, 3);
    EXPECT_EQ(d.body->getObjSeqLabel(cBs10Body::kPartBody), hashName("dead_attack"));
    EXPECT_TRUE(hands[0]->busy);
    EXPECT_TRUE(hands[1]->busy);
}

// Story state 2 and the extra states: the good finale, the back hidden; 1: the bad one with the
// arm falling away and the back kept.
TEST(cBs10Death, FinalesByStory) {
    const struct {
        uint32_t episode;
        bool goodFlag;
        const char* finale;
        const char* last;
        bool backShown;
        bool arm;
    } cases[] = {
        {1, true, "dead_goodend_all", "dead_goodend_fade_all", false, false},
        {1, false, "dead_badend", "dead_badend_shot", true, true},
        {0, false, "dead_goodend_all", "dead_goodend_fade_all", false, false},
        {2, false, "dead_goodend_all", "dead_goodend_fade_all", false, false},
    };
    for (const auto& c : cases) {
        DeathRoom d(c.episode, c.goodFlag);
        d.kill();
        ASSERT_GT(d.w.stepUntilState(cBsWork::kStateBattleOver, 200), 0);
        d.w.state() = cBsWork::kStateLastAttack;
        ASSERT_GT(d.w.stepUntilState(cBs10Body::kStateReadyForParty, 400), 0);
        d.w.h.step(30);
        EXPECT_NE(d.body->getObjSeqLabel(cBs10Body::kPartBody), hashName(c.finale));
        d.w.state() = 0;
        ASSERT_GT(d.w.stepUntilLabel(*d.body, cBs10Body::kPartBody, c.finale, 3), 0) << c.finale;
        EXPECT_EQ(d.body->isObjSeqVisible(cBs10Body::kPartBack), c.backShown) << c.finale;
        size_t arms = 0;
        for (QorTaskNode* t : d.w.h.tasksOf(GmkBs10::kLayer))
            if (auto* g = dynamic_cast<GmkBs10::cGmkBs10*>(t); g != nullptr && g->createWord0 == GmkBs10::cGmkBs10::kArm) ++arms;
        EXPECT_EQ(arms, c.arm ? 1u : 0u) << c.finale;
        ASSERT_GT(d.w.stepUntilState(cBs10Body::kStateFinaleClosing, 400), 0) << c.finale;
        EXPECT_EQ(d.body->getObjSeqLabel(cBs10Body::kPartBody), hashName(c.last)) << c.finale;
        const int toEnd = d.w.stepUntilState(cBsWork::kStateDead, 400);
        EXPECT_NEAR(toEnd, c.arm ? 120 : 240, 2) << c.finale;
    }
}

}  // namespace
