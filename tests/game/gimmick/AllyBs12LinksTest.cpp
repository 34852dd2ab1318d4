// The allies' answers to the fifth battle's boss: each head's helper made of its own class where
// it is asked for, its walk-in, arrow and end, and the exorcist's entrance, assist and cure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/QorHashName.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/bs12/cBs12AllyLinks.h"
#include "game/gimmick/ally/AllyBs12Links.h"
#include "game/gimmick/ally/cGmkCharacterCommands.h"
#include "game/gimmick/ally/cGmkCharacter_Drevan.h"
#include "game/gimmick/ally/cGmkCharacter_Luvira.h"
#include "game/gimmick/ally/cGmkCharacter_Orvick.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/gimmick/ally/cGmkCharacter_Pumble.h"
#include "game/gimmick/ally/cGmkCharacter_Temrick.h"
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using namespace GmkAlly;

// Holds the two link objects next to a scene with a floor, so that the tests can give orders as
// the boss does and then look straight into the ally's slot and queue.
class AllyBs12LinksTest : public testing::Test, public gimmicktest::cLiftsHarness {
protected:
    AllyBs12LinksTest() {
        labels("bs21_ef.osb", {"arrow"}, 1000.0f);
        cTextMap map;
        map.legend = {{'#', {16, 0x10}}};
        map.rows.assign(20, std::string(60, ' '));
        // The floor is the bottom row with its top at y 16, far below the helpers, which are made
        // at y 120.
        map.rows[19] = std::string(60, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(300, 150, 0));
    }
    // Every class is cleared whether or not the test made an ally of it, so destroyInstance() must
    // accept an empty slot. The link objects are members and outlive this body, so they still
    // exist during the two steps.
    ~AllyBs12LinksTest() override {
        cGmkCharacter_Pumble::destroyInstance();
        cGmkCharacter_Drevan::destroyInstance();
        cGmkCharacter_Orvick::destroyInstance();
        cGmkCharacter_Temrick::destroyInstance();
        cGmkCharacter_Luvira::destroyInstance();
        cGmkCharacter_Palvena::destroyInstance();
        h.step(2);
    }

    cAllyBs12Links allies;
    cBs11RoomGimmicks room;
};

TEST_F(AllyBs12LinksTest, EachHeadsHelperIsItsOwnCharacter) {
    // Each class has its own getter, so the getters are wrapped in lambdas and std::function
    // brings their results to the common base pointer.
    const struct {
        Bs12Helper helper;
        const char* className;
        std::function<cGmkCharacter_Base*()> instance;
    } rows[] = {
        {Bs12Helper::kMechDog, "cGmkCharacter_Pumble", [] { return cGmkCharacter_Pumble::getInstance(); }},
        {Bs12Helper::kBatUser, "cGmkCharacter_Drevan", [] { return cGmkCharacter_Drevan::getInstance(); }},
        {Bs12Helper::kGunner, "cGmkCharacter_Orvick", [] { return cGmkCharacter_Orvick::getInstance(); }},
        {Bs12Helper::kAlchemist, "cGmkCharacter_Temrick", [] { return cGmkCharacter_Temrick::getInstance(); }},
        {Bs12Helper::kWhipUser, "cGmkCharacter_Luvira", [] { return cGmkCharacter_Luvira::getInstance(); }},
    };
    cHitWork* head = place(new cHitWork(0, 0, 0, 0));
    for (const auto& row : rows) {
        Bs12HelperParam param;
        param.helper = row.helper;
        param.position = QorVec3(100.0f, 120.0f, 0.0f);
        param.startAnimation = hashName("jump0");
        cHitWork* made = bs12AllyLinks().createHelper(param);
        ASSERT_NE(made, nullptr) << row.className;
        auto* ally = dynamic_cast<cGmkCharacter_Base*>(made);
        ASSERT_NE(ally, nullptr) << row.className;
        // The same object has to sit in the class's own slot, which shows that the helper number
        // led to the right class.
        EXPECT_EQ(row.instance(), ally) << row.className;
        EXPECT_EQ(ally->getPosition(), param.position) << row.className;
        EXPECT_EQ(ally->startAnimation, hashName("jump0")) << row.className;
        // Made in the air beside the tower, not put down onto a floor.
        EXPECT_FALSE(ally->snapToFloor) << row.className;

        // Nothing is stepped inside this loop, so the queued order is still in its slot and can be
        // read field by field.
        EXPECT_TRUE(bs12AllyLinks().isIdle(*made));
        bs12AllyLinks().queueHelperCommand(*made, QorVec3(140.0f, 150.0f, 0.0f), 20.0f, head);
        const auto* order = qorCast<cCommand_Bs12_Helper>(ally->queuedCommand.get());
        ASSERT_NE(order, nullptr) << row.className;
        EXPECT_EQ(order->position, QorVec3(140.0f, 150.0f, 0.0f));
        EXPECT_EQ(order->frames, 20.0f);
        EXPECT_EQ(order->target.get(), head);
        EXPECT_FALSE(bs12AllyLinks().isIdle(*made));
        bs12AllyLinks().setArrowMarker(*made, true);
        EXPECT_NE(ally->getObjSeq(cGmkCharacter_Base::kMarkerPart), nullptr) << row.className;
        // The queue holds one command, so the end order replaces the helper order; the order
        // pointer is not read after this.
        bs12AllyLinks().queueEndCommand(*made);
        ASSERT_TRUE(ally->queuedCommand);
        EXPECT_EQ(ally->queuedCommand->type, cGmkCharacter_Base::kCommandEnd);
    }
}

TEST_F(AllyBs12LinksTest, TheExorcistsEntranceAssistAndCure) {
    cHitWork* boss = place(new cHitWork(0, 0, 0, 0));
    cHitWork* made = bs12AllyLinks().createExorcist(QorVec3(484.0f, 0.0f, 0.0f));
    ASSERT_NE(made, nullptr);
    cGmkCharacter_Palvena* exorcist = cGmkCharacter_Palvena::getInstance();
    EXPECT_EQ(made, exorcist);
    // The exorcist is reachable by her class's slot and by the room's links, and both must give
    // the work just made.
    EXPECT_EQ(bs11RoomLinks().exorcistAlly(), exorcist);

    bs12AllyLinks().queueExorcistEntrance(*made, boss);
    const auto* entrance = qorCast<cCommand_Palvena_Bs12Common>(exorcist->queuedCommand.get());
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->type, cGmkCharacter_Palvena::kCommandAppear);
    EXPECT_EQ(entrance->boss.get(), boss);
    // Each pass queues over the command of the one before, so the pointer is fetched anew and not
    // kept across passes.
    for (bool move : {false, true}) {
        bs12AllyLinks().queueExorcistAssist(*made, boss, move);
        const auto* assist = qorCast<cCommand_Palvena_Bs12Common>(exorcist->queuedCommand.get());
        ASSERT_NE(assist, nullptr);
        EXPECT_EQ(assist->type, cGmkCharacter_Palvena::kCommandSatelliteForce);
        EXPECT_EQ(assist->move, move);
    }
    // The curse is a plain flag: the room's links read it and liftCurse() clears it, with no step
    // in between.
    exorcist->cursed = true;
    EXPECT_TRUE(bs11RoomLinks().isAllyCursed(*made));
    bs12AllyLinks().liftCurse(*made);
    EXPECT_FALSE(exorcist->cursed);

    // A new exorcist takes the place of the one on the field.
    cHitWork* again = bs12AllyLinks().createExorcist(QorVec3(484.0f, 0.0f, 0.0f));
    // The room's links name the new one at once, without a step; the old pointer is not used from
    // here on.
    EXPECT_EQ(bs11RoomLinks().exorcistAlly(), again);
    // The helper orders leave any other work alone.
    bs12AllyLinks().queueExorcistAssist(*boss, boss, true);
    bs12AllyLinks().liftCurse(*boss);
    // A work that is no ally answers idle, so a caller waiting on it is not held up.
    EXPECT_TRUE(bs12AllyLinks().isIdle(*boss));
}

}  // namespace
