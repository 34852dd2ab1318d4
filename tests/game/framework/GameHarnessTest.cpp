/*
 * Drives small works through the test harness and checks what it offers: stepping frames, running
 * task groups in order, placing works relative to the camera, answering map lookups, waiting for
 * loaders and reporting leftovers at teardown. Every harness is a local, so one test's layers and
 * frame count never reach the next. Works are built first, put on a layer where the test calls for
 * it, then stepped, and the results are read after the step. The last test turns this round and
 * expects the teardown itself to fail.
 */
#include "tests/support/game/cGameHarness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorScroll.h"
#include "game/framework/work/cDemoWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cWork.h"

namespace {

// Both labels draw cell 0, and "walk" shifts it by 1 in x. The loader test writes this same text
// under two file names, so that the two loads are alike.
const char* kActorSequence = R"({
    "cells": [{"size": [16, 32], "damage": [[0, 16, 12, 30, 1]]}],
    "labels": {"stand": {"length": 30, "nodes": {"body": {"cell": 0}}},
               "walk": {"length": 16, "nodes": {"body": {"cell": 0, "x": 1}}}}})";

// Every work this framework defines, built in the harness the way its owners build it.
struct WorkRow {
    const char* name;
    // Takes the harness because a row may need a layer. The sequence file must be loaded before
    // the call.
    std::function<QorTSharedPointer<cWork>(cGameHarness&)> make;
};

const std::vector<WorkRow>& workRows() {
    static const std::vector<WorkRow> rows = {
        {"cWork",
         [](cGameHarness& h) {
             cWork::SPtr work(new cWork(0, 0, 0, 0));
             h.addToLayer(work.get(), 10);
             work->createObjSeq("Actor.osb", 3, 0);
             work->playObjSeq(hashName("stand"), 0);
             work->colorCycle.setPulse(30.0f, 60.0f, 1.0f, 0.0f);
             return work;
         }},
        {"cDemoWork",
         [](cGameHarness&) {
             cDemoWork::SPtr actor(new cDemoWork("Actor.osb", 3));
             actor->stayLabel = hashName("stand");
             actor->startWalk(64.0f, 1.0f, hashName("walk"));
             // actor lets go on return, so the pointer built from its raw address is what keeps
             // the work alive for the caller.
             return QorTSharedPointer<cWork>(actor.get());
         }},
    };
    return rows;
}

TEST(GameHarness, EveryWorkRunsAHundredAndTwentyFramesAndTearsDownClean) {
    for (const WorkRow& row : workRows()) {
        SCOPED_TRACE(row.name);
        cGameHarness h;
        h.loadSequence("Actor.osb", kActorSequence);
        // Declared after h, so it is released first; a work still held when the harness goes would
        // be reported by the teardown check.
        QorTSharedPointer<cWork> work = row.make(h);
        ASSERT_TRUE(work);
        h.step(120);
        EXPECT_FALSE(work->hasEnded());
        EXPECT_TRUE(work->getObjSeq(0) != nullptr && work->getObjSeq(0)->resource);
    }
}

// A work that notes which of the framework's groups ran.
class cGroupProbe : public cWork {
public:
    // Started in descending order on purpose: an ascending record can then come only from the
    // groups, not from the order of the starts.
    cGroupProbe() : cWork(0, 0, 0, 0) {
        startCo<&cGroupProbe::coNote>(this, kGroupSolid, 512);
        startCo<&cGroupProbe::coNote>(this, kGroupPost, 384);
        startCo<&cGroupProbe::coNote>(this, kGroupUpdate, 288);
    }
    // The coroutine takes this by reference and reads group again after every suspension, so the
    // object has to live as long as the coroutine does.
    class QorCoArgscoNote : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoNote(int g) : group(g) {}
        int group;
    };
    QorCo coNote(QorCoArgscoNote& args) {
        // One note a frame. Without the co_await the loop would never hand control back and the
        // first step would hang.
        for (;;) {
            seen.push_back(args.group);
            co_await qorNextFrame();
        }
        co_return;
    }
    // Shared by the three coroutines, so it records their order relative to each other.
    std::vector<int> seen;
};

TEST(GameHarness, GroupsRunInAscendingOrderEveryFrame) {
    cGameHarness h;
    QorTSharedPointer<cGroupProbe> probe(new cGroupProbe());
    h.addToLayer(probe.get(), 10);
    h.step(2);
    EXPECT_EQ(probe->seen, (std::vector<int>{288, 384, 512, 288, 384, 512}));
    EXPECT_EQ(h.tasksOf(10), (std::vector<QorTaskNode*>{probe.get()}));
}

TEST(GameHarness, AWorkAtTheCameraSitsAtTheViewCentre) {
    cGameHarness h;
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    h.addToLayer(work.get(), 10);
    work->setPosition({300.0f, 100.0f, 0.0f});
    h.setCamera({300.0f, 100.0f, 0.0f});
    h.step();
    const QorMatrix& world = work->getWorldMatrix();
    EXPECT_EQ(world.m[3][0], 0.0f);
    EXPECT_EQ(world.m[3][1], 0.0f);

    // Moving the camera 10 to the left leaves the work 10 to the right of the centre: 300 - 290 =
    // 10.
    h.setCamera({290.0f, 100.0f, 0.0f});
    h.step();
    EXPECT_EQ(work->getWorldMatrix().m[3][0], 10.0f);
}

TEST(GameHarness, TheMapAnswersEveryLegendCharacter) {
    cGameHarness h;
    cTextMap map;
    // The expected attributes hold the second number shifted up by eight bits over the first: '='
    // gives 0x20 << 8 | 16 = 0x2010, and '^' gives 0x0400 << 8 = 0x040000.
    map.legend = {{'#', {0, 0x01}}, {'=', {16, 0x20}}, {'^', {0, 0x0400}}};
    map.blockChips = 4;
    map.rows = {
        "    ",
        "  ^ ",
        "#= #",
    };
    map.areas = {{7}};
    ASSERT_NE(h.loadMap(map), nullptr);
    // The last row lies at y 0 to 16.
    EXPECT_EQ(h.mapAttributeAt(8.0f, 8.0f), 0x0100u);
    // Chips are 16 wide, so x 8, 24, 40 and 56 are the centres of columns 0 to 3.
    EXPECT_EQ(h.mapAttributeAt(24.0f, 8.0f), 0x2010u);
    EXPECT_EQ(h.mapAttributeAt(40.0f, 8.0f), 0u);
    EXPECT_EQ(h.mapAttributeAt(56.0f, 8.0f), 0x0100u);
    EXPECT_EQ(h.mapAttributeAt(40.0f, 24.0f), 0x040000u);
    EXPECT_EQ(h.mapAttributeAt(40.0f, 40.0f), 0u);
    EXPECT_EQ(h.mapAreaAt(8.0f, 8.0f), 7u);
    EXPECT_EQ(h.tasksOf(cGameHarness::kScrollLayer).front(), h.scroll());
}

TEST(GameHarness, RunUntilLoadedWaitsForLoadersThatJoinedTheFrame) {
    cGameHarness h;
    EXPECT_TRUE(h.runUntilLoaded());
    // With no loader waiting, the call succeeds without stepping a frame.
    EXPECT_EQ(h.framesStepped(), 0u);

    h.writeSequenceFile("Actor.osb", kActorSequence);
    QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB("Actor.osb", true));
    EXPECT_TRUE(h.runUntilLoaded());
    const uint32_t frames = h.framesStepped();
    EXPECT_GT(frames, 0u);
    EXPECT_EQ(loader->failed, 0);
    cWork::SPtr work(new cWork(0, 0, 0, 0));
    h.addToLayer(work.get(), 10);
    EXPECT_TRUE(work->createObjSeq("Actor.osb", 0, 0)->resource);
    EXPECT_NE(work->playObjSeq(hashName("walk"), 0), nullptr);

    // A second load of the same kind takes the same number of frames.
    h.writeSequenceFile("Other.osb", kActorSequence);
    QorResUpdaterLoadOSB::SPtr other(new QorResUpdaterLoadOSB("Other.osb", true));
    EXPECT_TRUE(h.runUntilLoaded());
    // framesStepped counts from the harness's start, so the total doubles after the second load.
    EXPECT_EQ(h.framesStepped(), 2 * frames);
}

// The teardown checks themselves: a work kept beyond the harness and a read of an entry that no
// sheet registered are both reported.
TEST(GameHarness, TheTeardownReportsSurvivingTasksAndUnregisteredReads) {
    // Outlives the harness inside the block, which is what sets off the report.
    static cWork::SPtr kept;
    EXPECT_NONFATAL_FAILURE(
        {
            cGameHarness h;
            kept = new cWork(0, 0, 0, 0);
        },
        "task nodes outlived");
    // Released before the next harness is built. The macro accepts exactly one failure, so a
    // leftover work could spoil the second check.
    kept = nullptr;
    EXPECT_NONFATAL_FAILURE(
        {
            cGameHarness h;
            getParamValue(hashName("NoSuchSheet"), hashName("NoSuchEntry"));
        },
        "without a registered entry");
}

}  // namespace
