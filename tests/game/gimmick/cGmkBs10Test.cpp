// Boss 10's room gimmicks: the scaffold's break, the still figure, and the hands' moves.
#include "game/gimmick/bossroom/bs10/cGmkBs10.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/boss/bs10/cEshBs10.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using GmkBs10::cGmkBs10;
using GmkBs10::cGmkBs10Hand;

// Both sequence files get the same description: one 16 by 16 cell, and 10-frame labels for the
// scaffold, the hands and the still figure. A gimmick that asks for a label outside this list
// needs it added here first.
struct Room {
    cGameHarness h;
    Room() {
        for (const char* file : {"Bs_20_ef.osb", "Bs_20.osb"})
            h.loadSequence(file, R"({"cells": [{"size": [16, 16], "damage": [[-8, 0, 16, 16, 0]]}],
                                    "labels": {"floor": {"length": 10, "nodes": {"body": {"cell": 0}}},
                                               "hand_stay": {"length": 10, "nodes": {"body": {"cell": 0}}},
                                               "hand_move": {"length": 10, "nodes": {"body": {"cell": 0}}},
                                               "hand_move_omen": {"length": 10, "nodes": {"body": {"cell": 0}}},
                                               "Demo_standby": {"length": 10, "nodes": {"body": {"cell": 0}}}}})");
        h.links.hasScene = true;
    }
    // The layers are emptied while h still exists; as a member it is destroyed only after this
    // body has run.
    ~Room() { h.clearLayers(); }
    // Counts over the harness's whole sound log, which is not emptied between steps, so the
    // results add up from the start of the room.
    int sounds(uint32_t cue) const {
        int n = 0;
        for (const auto& s : h.links.sounds)
            if (s.cue == cue) ++n;
        return n;
    }
};

TEST(cGmkBs10, RowAndVariants) {
    const ObjectTypeRecord* row = findGimmickRow(0x6002d);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sceneLayer, 4);
    EXPECT_STREQ(row->files, "Bs_20_ef.osb/Bs_20.osb");
    EXPECT_EQ(row->activationRange, 256.0f);
    Room r;
    // The fourth argument picks the variant: 1 gives the still figure without solid boxes, 0 in
    // the tests below gives the scaffold. The smart pointer holds the object, and standby only
    // borrows it.
    QorWorkBase::SPtr made = row->factory(QorVec3(100.0f, 50.0f, 0.0f), 0x6002d, 1, 0, 0, 0, 0);
    auto* standby = dynamic_cast<cGmkBs10*>(made.get());
    ASSERT_NE(standby, nullptr);
    EXPECT_EQ(standby->createWord0, 1);
    EXPECT_EQ(standby->getObjSeqLabel(0), hashName("Demo_standby"));
    EXPECT_TRUE(standby->solids().boxes.empty());
    // A break on anything but a scaffold changes nothing.
    standby->startActScaffold();
    // A real break is over within 95 frames in the next test, so 200 frames would bring out an end
    // request if one were coming.
    r.h.step(200);
    EXPECT_EQ(standby->endRequested, 0);
}

// Shakes 60 frames of application time, sinks 8, bursts four times and goes.
TEST(cGmkBs10, ScaffoldBreaks) {
    Room r;
    cGmkBs10* scaffold = cGmkBs10::create(QorVec3(500.0f, 200.0f, 0.0f), 0);
    ASSERT_NE(scaffold, nullptr);
    // The scaffold ends itself, so from here on it is read through the weak pointer, which turns
    // empty when the object goes.
    QorTWeakPointer<cGmkBs10> watch(scaffold);
    ASSERT_EQ(scaffold->solids().boxes.size(), 1u);
    EXPECT_EQ(scaffold->solids().boxes.begin()->second.box->localBox[2], 64.0f);
    scaffold->startActScaffold();
    // At frame 30 the shaking has sounded twice but not moved the height. At frame 65 the 60
    // frames of shaking are over and the sinking has begun.
    r.h.step(30);
    EXPECT_EQ(watch->getPosition().y, 200.0f);
    EXPECT_EQ(r.sounds(0x85f616aau), 2);
    r.h.step(35);
    EXPECT_LT(watch->getPosition().y, 200.0f);
    for (int i = 0; i < 30 && watch; ++i) {
        r.h.step();
        // The step may have freed the scaffold, so the pointer is tested again before the height
        // is read. The floor of the range is 200 - 8 = 192, with 0.01 left for rounding.
        if (watch) { EXPECT_GE(watch->getPosition().y, 192.0f - 0.01f); }
    }
    EXPECT_FALSE(watch);
    size_t bursts = 0;
    // The layer can hold other tasks than the managers, so the cast picks out the managers, one
    // for each burst.
    for (QorTaskNode* t : r.h.tasksOf(EffBrokenPiece::cManager::kPieceLayer))
        if (dynamic_cast<EffBrokenPiece::cManager*>(t) != nullptr) ++bursts;
    EXPECT_EQ(bursts, 4u);
    EXPECT_EQ(r.sounds(0xdeb17bb4u), 1);
}

// Rise 80 in 120; draw back 16 and strike 64 in 6, the clap from the right hand only; recoil
// 48 in 12; hits never lower its life.
TEST(cGmkBs10Hand, Moves) {
    Room r;
    // The second argument chooses the side: 0 is the left hand, 1 the right. It also sets which
    // way the attack and the recoil run.
    cGmkBs10Hand::SPtr left(GmkBs10::createBs10Hand(QorVec3(400.0f, 100.0f, 0.0f), 0, 0));
    cGmkBs10Hand::SPtr right(GmkBs10::createBs10Hand(QorVec3(700.0f, 100.0f, 0.0f), 1, 0));
    r.h.addToLayer(left.get(), 12);
    r.h.addToLayer(right.get(), 12);
    // The hands are busy as soon as they are on the layer: the rise needs no call. It takes y from
    // 100 to 180, and two frames are left over for the finish.
    EXPECT_TRUE(left->busy);
    r.h.step(122);
    EXPECT_FALSE(left->busy);
    EXPECT_NEAR(left->getPosition().y, 180.0f, 0.5f);
    // The hands first draw apart, 400 - 16 = 384 and 700 + 16 = 716, then strike towards each
    // other, 384 + 64 = 448 and 716 - 64 = 652. Both strike, yet the clap is logged once.
    for (cGmkBs10Hand* hand : {left.get(), right.get()}) hand->startActionAttack();
    r.h.step(59);
    EXPECT_NEAR(left->getPosition().x, 384.0f, 0.5f);
    EXPECT_NEAR(right->getPosition().x, 716.0f, 0.5f);
    r.h.step(3);
    EXPECT_TRUE(right->busy);
    r.h.step(5);
    EXPECT_NEAR(left->getPosition().x, 448.0f, 0.5f);
    EXPECT_NEAR(right->getPosition().x, 652.0f, 0.5f);
    EXPECT_FALSE(right->busy);
    EXPECT_EQ(r.sounds(0xdaec10aau), 1);
    // The recoil goes back the way the strike came: 448 - 48 = 400, the x where the left hand
    // started.
    left->startActionDamage();
    r.h.step(13);
    EXPECT_NEAR(left->getPosition().x, 400.0f, 0.5f);
    DamageInfo info;
    info.damage = 50.0f;
    left->onDamage(info);
    EXPECT_EQ(left->getHitParams()->life, 1.0f);
}

// The body's javelins: the first landing breaks the sofa into three pieces and both scaffolds;
// a room without them is no fault.
TEST(cGmkBs10, FirstJavelinBreaksTheRoom) {
    // Both rounds build the same sofa and scaffolds; only the call to setRoomObjects differs. The
    // second round thus shows that the body breaks what it was given, not what it finds in the
    // room.
    for (bool furnished : {true, false}) {
        Room r;
        installGimmicks();
        cGimmickCatalogueLinks gimmickLinks;
        registerBossParamSheets();
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows.assign(64, std::string(160, ' '));
        // Rows are stored from the top down, so index 63 - 15 is the sixteenth row from the
        // bottom. Its top lies at 16 * 16 = 256, the height at which the sofa is placed.
        map.rows[63 - 15] = std::string(160, '#');
        r.h.loadMap(map);
        r.h.setCamera(QorVec3(1024.0f, 360.0f, 0.0f));
        r.h.links.bossEvents[0];
        r.h.links.hasEventManager = true;
        Bs10::cBs10Body::SPtr body(new Bs10::cBs10Body(QorVec3(1032.0f, 296.0f, 0.0f)));
        r.h.addToLayer(body.get(), 12);
        EffBs10::cEffBs10Sofa::SPtr sofa(new EffBs10::cEffBs10Sofa(QorVec3(1100.0f, 256.0f, 0.0f)));
        r.h.addToLayer(sofa.get(), EffBs10::kEffectLayer);
        QorTWeakPointer<cGmkBs10> a(cGmkBs10::create(QorVec3(960.0f, 240.0f, 0.0f), 0));
        QorTWeakPointer<cGmkBs10> b(cGmkBs10::create(QorVec3(1100.0f, 240.0f, 0.0f), 0));
        if (furnished) body->setRoomObjects(nullptr, sofa.get(), a.get(), b.get());
        // The action is started directly as a coroutine in the action group, so the wait for the
        // first landing does not hang on the body choosing it.
        body->startCo<&Bs10::cBs10Body::coActPierceJavelin>(body.get(), cWork::kGroupAction);
        for (int i = 0; i < 300 && body->landedJavelinCount == 0; ++i) r.h.step();
        ASSERT_GT(body->landedJavelinCount, 0);
        r.h.step(2);
        // The broken sofa is hidden while its three pieces take its place; the object itself is
        // still held by the pointer here.
        EXPECT_EQ(sofa->visible, furnished ? 0 : 1);
        size_t pieces = 0;
        for (QorTaskNode* t : r.h.tasksOf(EffBs10::kEffectLayer))
            if (dynamic_cast<EffBs10::cEffBs10SofaPiece*>(t) != nullptr) ++pieces;
        EXPECT_EQ(pieces, furnished ? 3u : 0u);
        // Long enough for a scaffold's shaking, sinking and end, so a weak pointer still set after
        // it means that no break was started.
        r.h.step(100);
        EXPECT_EQ(static_cast<bool>(a), !furnished);
        EXPECT_EQ(static_cast<bool>(b), !furnished);
        body = nullptr;
        r.h.clearLayers();
    }
}

}  // namespace
