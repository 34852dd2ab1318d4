#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/event/EventBossManager.h"
#include "game/event/EventDoor.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/stage/GmkBossLine.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/stage/GmkStairsController.h"
#include "game/gimmick/stage/GmkStairsOneway.h"
#include "game/gimmick/stage/GmkStairsWarp.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/support/game/cGameSlotFixture.h"

namespace {

// Player bodies in the object harness, known both to the registry and to the links.
class cStairsHarness {
public:
    cStairsHarness() { h.setCamera(QorVec3(216, 120, 0)); }
    ~cStairsHarness() {
        setPlayerBody(nullptr, 0);
        setPlayerBody(nullptr, 1);
        body[0] = body[1] = nullptr;
        h.clearLayers();
    }
    PlBase::cBody& player(uint32_t p, const QorVec3& at) {
        body[p] = new PlBase::cBody(static_cast<int32_t>(p));
        body[p]->setPosition(at);
        body[p]->subKind = p;  // a character of its own, whatever the slot says
        setPlayerBody(body[p].get(), p);
        h.links.player[p].registered = true;
        h.links.player[p].body = body[p].get();
        if (p == 1) h.links.players = 2;
        return *body[p];
    }
    // On a stairs segment from (0, 0) up to (160, 160).
    void onStairs(uint32_t p, bool on) {
        body[p]->onStairs = on ? 1 : 0;
        body[p]->stairsSegment.start = QorVec3(0, 0, 0);
        body[p]->stairsSegment.end = QorVec3(160, 160, 0);
    }
    cGameHarness h;
    PlBase::cBody::SPtr body[2];
};

// A diagonal of stairs cells: chip 1 with the stairs bit, on a layer with nothing behind it.
void loadStairsMap(cGameHarness& h) {
    cTextMap map;
    map.blockChips = 16;
    map.rows.assign(16, std::string(16, ' '));
    for (int i = 0; i < 10; ++i) map.rows[static_cast<size_t>(15 - i)][static_cast<size_t>(i)] = 's';
    map.legend['s'] = cMapChip{0, 0x200};  // attribute 0x20000
    ASSERT_NE(h.loadMap(map), nullptr);
}

TEST(StairsController, OnlyTheLowerPlayerRewritesAndAPlayerOffTheStairsIsRestored) {
    cStairsHarness s;
    loadStairsMap(s.h);
    s.player(0, QorVec3(40, 40, 0));
    s.player(1, QorVec3(120, 120, 0));
    s.onStairs(0, true);
    s.onStairs(1, true);
    GmkStairsController::cBody::SPtr controller(new GmkStairsController::cBody(QorVec3(), 0, 0, 0, 0, 0));
    controller->update();
    ASSERT_FALSE(controller->rewrites.empty());
    for (const GmkStairsController::Rewrite& r : controller->rewrites) {
        EXPECT_EQ(r.player, 0u);
        EXPECT_LE(std::abs(r.column - 2), 3);
        EXPECT_EQ(r.savedChip, 1u);
        EXPECT_EQ(s.h.scroll()->getChip(0, r.column, r.row), 0u);
    }
    // A second frame adds nothing for cells already rewritten.
    const size_t count = controller->rewrites.size();
    controller->update();
    EXPECT_EQ(controller->rewrites.size(), count);
    // Jumping off: every record goes back on the next frame.
    s.onStairs(0, false);
    s.body[0]->setPosition(QorVec3(40, 80, 0));
    controller->update();
    // Player 1 is the lower one on stairs now.
    for (const GmkStairsController::Rewrite& r : controller->rewrites) EXPECT_EQ(r.player, 1u);
    EXPECT_EQ(s.h.scroll()->getChip(0, 2, 2), 1u);
    controller = nullptr;
}

TEST(StairsWarp, AnEndOfAnotherStoryStateRegistersNothingAndAnEventHoldsTheWarp) {
    cStairsHarness s;
    Event::cManager::SPtr manager(new Event::cManager());
    Event::cManager::setInstance(manager.get());
    GmkStairsWarp::cBody::SPtr absent(new GmkStairsWarp::cBody(QorVec3(0, 0, 0), 0, 7, 1, 0, 0));
    EXPECT_NE(absent->endRequested, 0);
    s.player(0, QorVec3(104, 8, 0));
    s.onStairs(0, true);
    GmkStairsWarp::cBody* a = new GmkStairsWarp::cBody(QorVec3(100, 0, 0), 0, 3, 0, 0, 0);
    GmkStairsWarp::cBody* b = new GmkStairsWarp::cBody(QorVec3(300, 200, 0), 3, 3, 0, 0, 0);
    s.h.layer(2)->addChild(manager.get());
    s.h.addToLayer(a, 4);
    s.h.addToLayer(b, 4);
    manager->doorEvent->running = true;
    s.h.step(2);
    ASSERT_EQ(manager->stairsPairs.count(3), 1u);
    EXPECT_EQ(manager->stairsPairs[3].registered, 2u);
    EXPECT_EQ(manager->stairsPairs[3].ends[0].direction, 1);
    EXPECT_EQ(manager->stairsPairs[3].ends[1].direction, 2);
    EXPECT_EQ(manager->stairsPairs.count(7), 0u);
    EXPECT_EQ(s.body[0]->getPosition().x, 104.0f);
    manager->doorEvent->running = false;
    s.h.step();
    EXPECT_TRUE(manager->isStairsWarpRunning());
    s.h.step();
    EXPECT_EQ(s.body[0]->getPosition().x, 300.0f);  // carried to the far end
    manager->requestEnd();
    s.h.step();
    Event::cManager::setInstance(nullptr);
}

TEST(BossLine, AHurtPlayerDoesNotTriggerAndTheLowCeilingMovesTheBottom) {
    cStairsHarness s;
    cTextMap map;
    map.blockChips = 16;
    map.rows = {"        ", "        ", "        ", "        ", "        ", "        ", "        ", "########"};
    map.legend['#'] = cMapChip{16, 0};  // solid, top at y 16
    ASSERT_NE(s.h.loadMap(map), nullptr);
    // A ceiling 8 above the floor: a solid box from y 24 up.
    cGmkWork::SPtr ceiling(new cGmkWork(0, 0, 0, 0, 0, 3));
    ceiling->setPosition(QorVec3(24, 24, 0));
    const float box[4] = {0, 8, 64, 16};
    ceiling->addObjAdjust(box, 0x10, 0);
    GmkBossLine::cBody::SPtr under(new GmkBossLine::cBody(QorVec3(24, 20, 0), 0, 0, 0, 0, 0));
    const GmkBossLine::Area low = under->area();
    EXPECT_EQ(low.top, 24.0f);
    EXPECT_EQ(low.bottom, 8.0f);  // top - 16, below the floor
    under = nullptr;
    ceiling = nullptr;

    GmkBossLine::cBody::SPtr line(new GmkBossLine::cBody(QorVec3(100, 20, 0), 0, 0, 0, 0, 0));
    PlBase::cBody& hurt = s.player(0, QorVec3(100, 20, 0));
    PlBase::cBody& calm = s.player(1, QorVec3(300, 20, 0));
    hurt.actionId = PlBase::cBody::kActionStay + 1;
    calm.actionId = PlBase::cBody::kActionStay;
    EXPECT_FALSE(line->isTriggered());
    calm.setPosition(QorVec3(102, 30, 0));
    EXPECT_TRUE(line->isTriggered());
    line = nullptr;
}

// The line waits while there is no manager, while the manager has an event running or pending
// and while it holds no fight for the line's slot; then it starts that fight once and is gone.
TEST(BossLine, StartsItsSlotsFightOnlyWhenNothingElseRunsAndOnce) {
    cStairsHarness s;
    const uint32_t inputBlock = gPlayerInputBlock;  // the fights' demo mode is not this test's
    PlBase::cBody& calm = s.player(0, QorVec3(100, 50, 0));
    calm.actionId = PlBase::cBody::kActionStay;
    QorTSharedPointer<GmkBossLine::cBody> line(new GmkBossLine::cBody(QorVec3(100, 50, 0), 2, 0, 0, 0, 0));
    s.h.addToLayer(line.get(), 4);
    s.h.step(3);
    EXPECT_FALSE(line->hasEnded()) << "no manager";

    Event::cManager::SPtr manager(new Event::cManager());
    Event::cManager::setInstance(manager.get());
    QorTSharedPointer<EventBoss::cManager> first(new EventBoss::cManager(0));
    QorTSharedPointer<EventBoss::cManager> other(new EventBoss::cManager(1));
    manager->bossEvents[1] = other;
    const struct {
        const char* what;
        std::function<void()> close, open;
    } gates[] = {
        {"no fight in the slot", [] {}, [&] { manager->bossEvents[0] = first; }},
        {"an event pending", [&] { manager->eventFlags |= Event::cManager::kPlayEndRequest; },
         [&] { manager->eventFlags &= ~Event::cManager::kPlayEndRequest; }},
        {"another fight running", [&] { other->startBossEvent(1); }, [&] { other->resetOnPlayEnd(false); }},
    };
    for (const auto& g : gates) {
        SCOPED_TRACE(g.what);
        g.close();
        s.h.step(3);
        EXPECT_FALSE(line->hasEnded());
        EXPECT_FALSE(first->isRunning());
        g.open();
    }
    s.h.step(2);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(first->triggerId, 0);
    EXPECT_TRUE(line->hasEnded());
    EXPECT_NE(line->workFlags & 1u, 0u);
    first->resetOnPlayEnd(false);
    manager->bossEvents.clear();
    Event::cManager::setInstance(nullptr);
    gPlayerInputBlock = inputBlock;
}

TEST(StairsOneway, ThePlayerCatchesNoStairsInTheSquareUntilTheGimmickGoes) {
    cStairsHarness s;
    installGimmicks();
    cGimmickCatalogueLinks gimmickLinks;
    PlBase::cBody& body = s.player(0, QorVec3(124, 76, 0));  // on the square's corner
    // Without a manager there is no square, and stairs are caught everywhere.
    GmkStairsOneway::cBody::SPtr early(new GmkStairsOneway::cBody(QorVec3(100, 100, 0), 0, 0, 0, 0, 0));
    EXPECT_EQ(early->rect(), nullptr);
    EXPECT_TRUE(body.isOutsideOnewayStairs());

    Event::cManager::SPtr manager(new Event::cManager());
    Event::cManager::setInstance(manager.get());
    GmkStairsOneway::cBody::SPtr oneway(new GmkStairsOneway::cBody(QorVec3(100, 100, 0), 0, 0, 0, 0, 0));
    EXPECT_EQ(oneway->subKind, GmkStairsOneway::kSubKind);
    EXPECT_EQ(oneway->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_FALSE(body.isOutsideOnewayStairs());
    body.setPosition(QorVec3(125, 76, 0));
    EXPECT_TRUE(body.isOutsideOnewayStairs());
    body.setPosition(QorVec3(100, 100, 0));
    // The released gimmick takes its square with it; the list forgets it on the next look.
    oneway = nullptr;
    EXPECT_TRUE(body.isOutsideOnewayStairs());
    EXPECT_EQ(manager->onewayRects.count(), 0u);
    Event::cManager::setInstance(nullptr);
}

// Shape 3: every alive player outside the Hyoutan action must be in the box, off the stairs.
TEST(BossLine, TheAllPlayersBoxWantsEveryActivePlayerInsideAndOffTheStairs) {
    cStairsHarness s;
    cGameSlotFixture slot;  // the order counts only players whose characters live
    registerPlayerParamSheets();
    slot.join({0, 1}, 10.0f).setPlayer(1, 1);
    GmkBossLine::cBody::SPtr line(new GmkBossLine::cBody(QorVec3(100, 50, 0), 3, 0, 0, 0, 0));
    EXPECT_FALSE(line->isTriggered());  // nobody
    PlBase::cBody& first = s.player(0, QorVec3(100, 50, 0));
    first.actionId = PlBase::cBody::kActionStay;
    EXPECT_TRUE(line->isTriggered());
    PlBase::cBody& second = s.player(1, QorVec3(200, 50, 0));
    second.actionId = PlBase::cBody::kActionStay;
    EXPECT_FALSE(line->isTriggered());  // the second one is outside
    second.setPosition(QorVec3(124, 74, 0));  // the box's corner counts
    EXPECT_TRUE(line->isTriggered());
    s.onStairs(1, true);
    EXPECT_FALSE(line->isTriggered());
    s.onStairs(1, false);
    // A hurt player in the box counts unless the other player's body flag says otherwise.
    second.actionId = PlBase::cBody::kActionStay + 1;
    EXPECT_TRUE(line->isTriggered());
    first.stateFlags |= 0x1000u;
    EXPECT_FALSE(line->isTriggered());
    line = nullptr;
}

}  // namespace
