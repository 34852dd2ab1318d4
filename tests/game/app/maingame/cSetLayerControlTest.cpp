/*
 * Sends placement messages to a cSetLayerControl and toggles a warp event, then compares what the
 * placed works noted with the expected sequence. The fixture loads a set with one layer and one
 * object and steps the harness before a test makes its control, so that the control can find its
 * layer. Works placed by the layer come from a plain function in the type table and reach the
 * tests through a file-level pointer to the fixture's vector. Messages sent by hand go straight to
 * the static handler with an index of the test's choosing, so they need no object in the set.
 */
#include "game/app/cSetLayerControl.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSSetEng.h"
#include "game/event/EventLinks.h"
#include "game/event/EventManager.h"
#include "game/event/EventStairsWarp.h"
#include "game/framework/work/cActWork.h"
#include "tests/support/game/cGameHarness.h"

using nlohmann::json;

namespace {

constexpr uint32_t kActType = 0x00010001u;

// An acting work that notes how the layer places and releases it and, unlike the default, leaves
// its record's defeated flag alone.
class cNotingWork : public cActWork {
public:
    cNotingWork() : cActWork(0, 0, 0, 0) {}
    // Notes the reset flag: false for a plain placing, true for one that used up a warp mark.
    bool onSpawnFromSet(bool reset, uint32_t) override {
        spawns.push_back(reset);
        return answer;
    }
    bool onReleaseFromSet(bool running, uint32_t) override {
        releases.push_back(running);
        return true;
    }
    std::vector<bool> spawns;
    std::vector<bool> releases;
    // Handed back by onSpawnFromSet, so that a test can tell whether the handler passes on the
    // work's own answer.
    bool answer = true;
};

// The fixture points this at its own vector, because the maker in the type table cannot carry a
// fixture. It must be set before any step that can place an object.
std::vector<QorTSharedPointer<cNotingWork>>* gMade = nullptr;

// The vector's reference keeps the work alive after the layer has let it go, so its notes can
// still be read. The returned pointer is made from the raw one, which relies on both sharing one
// count.
QorWorkBase::SPtr makeNotingWork(const QorVec3& position, uint32_t, uint8_t, int32_t, int32_t, int32_t, uint32_t) {
    QorTSharedPointer<cNotingWork> work(new cNotingWork());
    work->localMatrix.setTranslation(position);
    gMade->push_back(work);
    return QorWorkBase::SPtr(work.get());
}

const ObjectTypeRecord kRows[] = {{kActType, 10, "", &makeNotingWork, 64.0f}};

// Gives one layer, named COMMON; a control that asks for another name gets no layer.
json setWith(const std::vector<json>& objects) {
    return {{"layers", json::array({{{"name", "COMMON"}, {"objects", json(objects)}}})}};
}

class SetLayerControlTest : public testing::Test {
protected:
    SetLayerControlTest() {
        gMade = &made;
        QorSSetEng::instance()->initTypeTable(kRows, std::size(kRows));
        h.loadSet(setWith({{{"type", kActType}, {"x", 0}, {"y", 0}}}));
        h.step();
        eventLinks.emplace();
    }
    // The control goes before the harness's layers because its end still acts on its layer. The
    // noted works go last, and the pointer is nulled once no layer is left to place anything.
    ~SetLayerControlTest() override {
        control = nullptr;
        events = nullptr;
        h.clearLayers();
        made.clear();
        gMade = nullptr;
    }
    // Dereferences the control's layer, so the control must have found one.
    bool message(int32_t kind, QorWorkBase* object, int32_t index) {
        return cSetLayerControl::onSetLayerMessage(kind, control.get(), object, *control->getLayer(), index, {}, 0, 0);
    }
    // A stage event manager that has run, so that the links find it.
    Event::cManager& runEvents() {
        events = new Event::cManager();
        h.layer(2)->addChild(events.get());
        h.step();
        return *events;
    }

    // Members are destroyed in reverse order: the event links go first and the harness last.
    cGameHarness h;
    std::vector<QorTSharedPointer<cNotingWork>> made;
    cSetLayerControl::SPtr control;
    Event::cManager::SPtr events;
    std::optional<Event::cLinks> eventLinks;
};

TEST_F(SetLayerControlTest, APlacedWorkGetsItsRecordAndTheLayerLetsItGo) {
    control = new cSetLayerControl(64.0f, 0.0f, "COMMON");
    ASSERT_NE(control->getLayer(), nullptr);
    h.step(3);
    ASSERT_EQ(made.size(), 1u);
    cSetLayerCtrlData* record = made[0]->getSetLayerCtrl();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(control->placements().count(record->placementId), 1u);
    // The map and the work share one record, so a flag written through either is seen through the
    // other.
    EXPECT_EQ(control->placements().at(record->placementId).get(), record);
    EXPECT_EQ(made[0]->spawns, std::vector<bool>{false});

    // The control's end takes the layer and its objects with it.
    QorSetLayer::SPtr layer(control->getLayer());
    // The local pointer keeps the layer alive beyond the control, so that its end request and its
    // emptied list can be read.
    control = nullptr;
    EXPECT_NE(layer->endRequested, 0);
    EXPECT_TRUE(layer->placed.empty());
}

TEST_F(SetLayerControlTest, WithoutItsLayerAControlDoesNothing) {
    control = new cSetLayerControl(248.0f, 0.0f, "GNT_VETERAN");
    EXPECT_EQ(control->getLayer(), nullptr);
    control->updateWarpReset();
    control->clearForRestart();
    EXPECT_TRUE(control->placements().empty());
    // The handler takes the layer by reference, so a second control supplies a real one while the
    // control argument is null.
    cSetLayerControl::SPtr full(new cSetLayerControl(64.0f, 0.0f, "COMMON"));
    EXPECT_FALSE(cSetLayerControl::onSetLayerMessage(0, nullptr, nullptr, *full->getLayer(), 0, {}, 0, 0));
}

TEST_F(SetLayerControlTest, MessagesAcceptActingWorksAndNoObjectAndRefuseOthers) {
    control = new cSetLayerControl(64.0f, 0.0f, "COMMON");
    QorTSharedPointer<cNotingWork> work(new cNotingWork());
    // A plain QorWorkBase is not an acting work, which makes it the object that the messages
    // refuse.
    QorWorkBase::SPtr other(new QorWorkBase());

    EXPECT_TRUE(message(cSetLayerControl::kPlaced, nullptr, 4));
    EXPECT_FALSE(message(cSetLayerControl::kPlaced, other.get(), 5));
    EXPECT_FALSE(message(cSetLayerControl::kLeftRange, other.get(), 5));
    EXPECT_TRUE(message(cSetLayerControl::kLeftRange, nullptr, 5));
    for (int32_t kind : {cSetLayerControl::kInRange, cSetLayerControl::kBeforePlacing, 7}) {
        EXPECT_TRUE(message(kind, work.get(), 6)) << kind;
    }
    EXPECT_TRUE(work->spawns.empty());

    // The work's answer is passed on; a second report for the id keeps its record.
    work->answer = false;
    EXPECT_FALSE(message(cSetLayerControl::kPlaced, work.get(), 9));
    cSetLayerCtrlData* record = work->getSetLayerCtrl();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->placementId, 9u);
    // A second report that made a new record or reset the old one would lose this value.
    record->defeated = 1;
    work->answer = true;
    EXPECT_TRUE(message(cSetLayerControl::kPlaced, work.get(), 9));
    EXPECT_EQ(work->getSetLayerCtrl(), record);
    EXPECT_EQ(record->defeated, 1);
}

TEST_F(SetLayerControlTest, AWarpMarksEveryPlacementOnceAndTheMarkResetsOnePlacing) {
    control = new cSetLayerControl(64.0f, 0.0f, "COMMON");
    Event::cManager& warp = runEvents();
    QorTSharedPointer<cNotingWork> work(new cNotingWork());
    // Gives id 3 its record before the warp, as only a placement that exists can be marked. This
    // is the first noted spawn, without reset.
    message(cSetLayerControl::kPlaced, work.get(), 3);

    warp.getStairsWarpEvent()->running = true;
    control->updateWarpReset();
    message(cSetLayerControl::kLeftRange, work.get(), 8);  // another placement leaves meanwhile
    message(cSetLayerControl::kPlaced, work.get(), 3);     // consumes the mark
    control->updateWarpReset();                            // the same warp: no new mark
    // The mark is used up and the lock kept the second update from setting another, so this spawn
    // notes false.
    message(cSetLayerControl::kPlaced, work.get(), 3);
    EXPECT_EQ(work->releases, std::vector<bool>{true});

    warp.getStairsWarpEvent()->running = false;
    // Seeing the event stopped drops the lock; without this update the next start would look like
    // the same warp.
    control->updateWarpReset();
    EXPECT_FALSE(control->isWarpLocked());
    warp.getStairsWarpEvent()->running = true;
    control->updateWarpReset();  // the next warp marks again
    EXPECT_TRUE(control->isWarpLocked());
    message(cSetLayerControl::kPlaced, work.get(), 3);
    // In order: before the warp, with the first mark, after its use, and with the second mark.
    EXPECT_EQ(work->spawns, (std::vector<bool>{false, true, false, true}));

    // Leaving the range clears a mark the placement had not used.
    warp.getStairsWarpEvent()->running = false;
    // The lock from the second warp has to drop before a third can mark again; the last placing
    // used up the earlier mark.
    control->updateWarpReset();
    warp.getStairsWarpEvent()->running = true;
    control->updateWarpReset();
    message(cSetLayerControl::kLeftRange, work.get(), 3);
    EXPECT_EQ(control->placements().at(3)->resetMark, 0);
}

}  // namespace
