/*
 * Steps set layers through whole frames and checks which placed objects are created, kept,
 * released or brought back as the camera moves. A test describes a set in JSON, the fixture turns
 * it into a set block, hands it to the scene context and creates a layer, and stepping the task
 * tree lets the layer call the test factory. The factory reports through two global pointers that
 * the fixture aims at its own vectors, so it works only while a fixture is alive. A second fixture
 * adds real files and a separate task root, stepped ahead of the scene, to cover loading before a
 * layer starts. The last two tests check the type table and the replacement of set data without
 * any fixture.
 */
#include "engine/render/QorSetLayer.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSetEng.h"
#include "engine/render/QorGraCmd.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"
#include "tests/engine/render/BufferTestSupport.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataOsb.h"
#include "tools/QordataSsbpi.h"
#include "tools/QordataStb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <thread>
#include <set>
#include <vector>

using nlohmann::json;
using Placement = QorResSetData::Placement;

namespace {

constexpr uint32_t kEnemy = 0x00010001u;    // range 64, scene layer 10
constexpr uint32_t kGimmick = 0x00060001u;  // range 10, scene layer 4
constexpr uint32_t kFar = 0x000a0001u;      // range 65536, scene layer 18
constexpr uint32_t kNever = 0x00010002u;    // the null factory
constexpr uint32_t kUnknown = 0x00010063u;  // in no row
constexpr float kViewWidth = 400.0f;        // half 200
constexpr float kViewHeight = 200.0f;       // half 100
// Lies between the gimmick's range of 10 and the enemy's 64, so the tests meet both outcomes of
// the minimum: the gimmick is bounded by its range, the enemy by this margin.
constexpr float kSpawnMargin = 50.0f;
constexpr float kReleaseMargin = 30.0f;

// A placed object of the tests: counts its steps and says whether it may be released.
class TestWork : public QorWorkBase {
public:
    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&TestWork::coMain>(this, context, entry); }
    // The count goes up before the first yield, so a work stepped once already reads 1. The loop
    // has no exit, so a work never finishes by itself and a test has to end it through a flag, a
    // removal or a release.
    QorCo coMain(QorCoArgs&) {
        for (;;) {
            ++steps;
            co_await qorNextFrame();
        }
    }
    // Returning true permits the layer to release an object that is out of range; false keeps it
    // placed.
    bool isWorkActive(float, float, float) override { return active; }
    // Copies the placement so that tests can read its fields after the call. The untyped pointer
    // has to refer to a Placement, as the cast checks nothing.
    void workHook(void* placement) override {
        hooked = *static_cast<const Placement*>(placement);
        ++hookCalls;
    }
    // Replaces the whole local matrix. It moves the object alone, which lets a test separate an
    // object from its placement.
    void moveTo(float x, float y) { localMatrix = QorMatrix::translation(QorVec3(x, y, 0.0f)); }

    int steps = 0;
    int hookCalls = 0;
    bool active = true;
    Placement hooked;
};

// Counts release notices in an integer it does not own, which has to outlive any call to the
// handler.
class CountingHandler : public QorWorkBase::QorHandler {
public:
    explicit CountingHandler(int* count) : count_(count) {}
    void onReleasedBySetLayer(QorWorkBase&) override { ++*count_; }
    int* count_;
};

// The arguments of one factory call. There are three parameters because the factory receives no
// fourth; that one reaches the work through its hook.
struct SpawnCall {
    QorVec3 position;
    uint32_t typeId;
    uint8_t placeFlags;
    int32_t params[3];
    uint32_t layerNameHash;
};

// The factory is a plain function without a user pointer, so its results leave through these
// globals. It dereferences them unchecked, so both must be set before a layer can spawn.
std::vector<SpawnCall>* gSpawns = nullptr;
std::vector<QorTSharedPointer<TestWork>>* gWorks = nullptr;

// Logs the call before building the work, so spawns and works share indices: spawns[0] describes
// works[0]. The extra reference in gWorks keeps a work readable after the layer and the scene have
// let go of it.
QorWorkBase::SPtr makeTestWork(const QorVec3& position, uint32_t typeId, uint8_t placeFlags, int32_t p0, int32_t p1,
                               int32_t p2, uint32_t layerNameHash) {
    gSpawns->push_back({position, typeId, placeFlags, {p0, p1, p2}, layerNameHash});
    QorTSharedPointer<TestWork> work(new TestWork());
    work->moveTo(position.x, position.y);
    gWorks->push_back(work);
    // Builds a second counted pointer from the raw one, which relies on the reference count living
    // in the object itself.
    return QorWorkBase::SPtr(work.get());
}

// Columns are type id, scene layer, files to load, factory and activation range. The empty file
// lists leave nothing to wait for, so layers of these types can spawn in their first frame.
const ObjectTypeRecord kRows[] = {
    {kEnemy, 10, "", &makeTestWork, 64.0f},
    {kGimmick, 4, "", &makeTestWork, 10.0f},
    {kFar, 18, "", &makeTestWork, 65536.0f},
    {kNever, 10, "", nullptr, 64.0f},
};

json object(uint32_t type, float x, float y = 0.0f, int respawn = 0) {
    return {{"type", type}, {"x", x}, {"y", y}, {"respawn", respawn}};
}
// With bounds set, a bounding record precedes the objects, so the first object has record index 1
// and not 0. Tests that look up placed[1] or mayAppear[1] depend on this.
json oneLayer(const std::vector<json>& objects, bool bounds = true) {
    return {{"layers", json::array({{{"name", "COMMON"}, {"objects", json(objects)}, {"bounds", bounds}}})}};
}

class SetLayerTest : public testing::Test {
protected:
    // The globals are set first, and the context is made current and given its view and camera
    // before a test can create a layer. The view size passed here gives the half extents of 200
    // and 100 behind the expected ranges.
    SetLayerTest() {
        gSpawns = &spawns;
        gWorks = &works;
        contexts.current = &context;
        context.setupLayers(sceneRoot.get(), nullptr, &camera, kViewWidth, kViewHeight);
        sets.setState = &context;
        sets.initTypeTable(kRows, std::size(kRows));
    }
    // Takes the layers and works down while the context, the type table and the globals still
    // exist. Members are destroyed only after this body has run.
    ~SetLayerTest() override {
        reset();
        sceneRoot->removeAllChildren();
        gSpawns = nullptr;
        gWorks = nullptr;
    }

    // Encodes the description, wraps it in a loader and creates the named layer from it. The
    // result may be null, so callers that depend on it assert first. Each call replaces the
    // context's set data owner.
    QorSetLayer* makeLayer(const json& description, const char* name = "COMMON") {
        std::string error;
        std::optional<std::vector<uint8_t>> block = qordata::buildStbBlock(description, error);
        EXPECT_TRUE(block) << error;
        QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB(hashName("test.stb"), bufferOf(*block)));
        // Must come before createSetLayer, which is given only margins and a name and so has to
        // find the set data through the context.
        context.setDataOwner = new QorResUpdaterLoadSTB::QorSetOwner(loader);
        return static_cast<QorSetLayer*>(contexts.createSetLayer(kSpawnMargin, kReleaseMargin, name));
    }
    // Forgets every layer and object, keeping the scene.
    void reset() {
        // Layers go before the objects they placed, and the test's own references go last. The
        // camera position and the context's flag byte are not reset, so a test that changes them
        // sets them again for each case.
        context.setLayers.clear();
        for (int32_t i = 0; i < QorSceneContext::kLayerCount; ++i) context.getLayerRoot(i)->removeAllChildren();
        spawns.clear();
        works.clear();
    }
    // Takes the world position to look at. The matrix holds the view transform, hence the negated
    // values: cameraAt(1000) stores a translation of -1000.
    void cameraAt(float x, float y = 0.0f) { camera.localMatrix = QorMatrix::translation(QorVec3(-x, -y, 0.0f)); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) stepTaskTree(sceneRoot.get());
    }
    // A multiset ignores the order of spawning but still counts duplicates, so an object spawned
    // twice fails the comparison.
    std::multiset<uint32_t> spawnedTypes() const {
        std::multiset<uint32_t> types;
        for (const SpawnCall& call : spawns) types.insert(call.typeId);
        return types;
    }

    // Members are destroyed in reverse order, so works and spawns go first and the graphics
    // recorder outlives the scene objects declared below it.
    RecordingGraphics gfx;
    QorSSetEng sets;
    QorSSceneContext contexts;
    QorSceneContext context;
    QorTask::SPtr sceneRoot{new QorTask()};
    QorObjParams camera;
    std::vector<SpawnCall> spawns;
    std::vector<QorTSharedPointer<TestWork>> works;
};

TEST_F(SetLayerTest, TheSpawnMarginAndTheActivationRangeBothBoundASpawn) {
    // The near bound is min(spawn margin, range) beyond half the view: 250 x 150 for the enemy,
    // 210 x 110 for the gimmick, and the spawn margin also bounds the always-active type.
    const json set = oneLayer({object(kEnemy, 1000), object(kGimmick, 2000), object(kFar, 3000)});
    // Each pair of positions straddles a limit by one unit. The enemy at 1000 is 251 away from 749
    // and stays unspawned, but 249 away from 751 and appears. The gimmick at 2000 is 211 away from
    // 1789 and 209 from 1791. The far type at 3000 changes between 2749 and 2751 despite its range
    // of 65536, because the margin of 50 is the smaller value.
    struct Case {
        float x, y;
        std::multiset<uint32_t> spawned;
    } cases[] = {
        {749, 0, {}},         {751, 0, {kEnemy}},   {1249, 0, {kEnemy}},   {1251, 0, {}},
        {1000, 149, {kEnemy}}, {1000, 151, {}},      {1000, -149, {kEnemy}}, {1789, 0, {}},
        {1791, 0, {kGimmick}}, {2000, 109, {kGimmick}}, {2000, 111, {}},    {2749, 0, {}},
        {2751, 0, {kFar}},     {3000, 149, {kFar}},  {3000, 151, {}},
    };
    for (const Case& c : cases) {
        reset();
        cameraAt(c.x, c.y);
        ASSERT_NE(makeLayer(set), nullptr);
        frames(1);
        EXPECT_EQ(spawnedTypes(), c.spawned) << "camera at " << c.x << ", " << c.y;
    }
}

TEST_F(SetLayerTest, ACameraStandingStillNeverSpawnsTwice) {
    cameraAt(1000);
    QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000), object(kEnemy, 1100), object(kUnknown, 1000)}));
    frames(10);
    // Both enemies lie within 250 of the camera, so two calls over ten frames mean one each. The
    // unknown type produces neither a call nor an entry.
    EXPECT_EQ(spawns.size(), 2u);
    EXPECT_EQ(layer->placed.size(), 2u);
    EXPECT_EQ(layer->started, 1);
}

TEST_F(SetLayerTest, TheFactoryAndTheHookGetThePlacementAndTheWorkJoinsTheRowsSceneLayer) {
    // The two layers differ in record size, so the same four JSON parameters show which of them
    // survive in each layout.
    const json set = {{"layers", json::array({
        {{"name", "COMMON"}, {"objects", json::array({{{"type", kEnemy}, {"x", 1000}, {"y", 20}, {"flags", 3},
                                                       {"respawn", 2}, {"params", {7, -8, 9, 10}}}})}},
        {{"name", "EPISODE_1"}, {"recordSize", 32},
         {"objects", json::array({{{"type", kGimmick}, {"x", 1000}, {"params", {1, 2, 3, 4}}}})}},
    })}};
    cameraAt(1000);
    ASSERT_NE(makeLayer(set, "COMMON"), nullptr);
    frames(1);
    ASSERT_EQ(spawns.size(), 1u);
    const SpawnCall& call = spawns[0];
    EXPECT_FLOAT_EQ(call.position.x, 1000.0f);
    EXPECT_FLOAT_EQ(call.position.y, 20.0f);
    EXPECT_FLOAT_EQ(call.position.z, 0.0f);
    EXPECT_EQ(call.typeId, kEnemy);
    EXPECT_EQ(call.placeFlags, 3);
    EXPECT_EQ(call.params[0], 7);
    EXPECT_EQ(call.params[1], -8);
    EXPECT_EQ(call.params[2], 9);
    EXPECT_EQ(call.layerNameHash, hashName("COMMON"));

    TestWork& work = *works[0];
    EXPECT_EQ(work.hookCalls, 1);
    EXPECT_EQ(work.hooked.typeId, static_cast<int32_t>(kEnemy));
    EXPECT_EQ(work.hooked.respawnMode, 2);
    EXPECT_EQ(work.hooked.placeFlags, 3);
    EXPECT_EQ(work.hooked.param3, 10);
    EXPECT_FLOAT_EQ(work.hooked.y, 20.0f);
    EXPECT_EQ(work.hooked.layerNameHash, hashName("COMMON"));
    EXPECT_EQ(work.parentNode(), context.getLayerRoot(10));
    // A work has two parents: the task tree that steps it and the object tree that supplies its
    // parent transform. Joining a scene layer has to set both.
    EXPECT_EQ(work.QorObjParams::parent, static_cast<QorObjParams*>(context.getLayerRoot(10)));
    EXPECT_EQ(work.layerIndex, 10);

    // The first layer is still alive and steps as well. Its enemy already holds an entry and is
    // not created again, so the next work in the list belongs to the second layer.
    ASSERT_NE(makeLayer(set, "EPISODE_1"), nullptr);
    frames(1);
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[1]->hooked.param2, 3);
    EXPECT_EQ(works[1]->hooked.param3, 0);  // 32-byte records carry none
    EXPECT_EQ(works[1]->hooked.layerNameHash, hashName("EPISODE_1"));
    EXPECT_EQ(works[1]->parentNode(), context.getLayerRoot(4));
}

TEST_F(SetLayerTest, TheFlagByteGivesANewObjectItsFirstStepAtOnce) {
    // The works' layer (10) is walked before the set layers' root (31), so without the byte a
    // new object first runs in the next frame.
    for (uint8_t flag : {0, 1}) {
        reset();
        context.flagByte = flag;
        cameraAt(1000);
        makeLayer(oneLayer({object(kEnemy, 1000)}));
        frames(1);
        ASSERT_EQ(works.size(), 1u);
        EXPECT_EQ(works[0]->steps, flag) << "flag " << int(flag);
        frames(1);
        EXPECT_EQ(works[0]->steps, flag + 1) << "flag " << int(flag);
    }
}

// Stages and works grow together, so works[1] is the object passed with stages[1]. The work
// pointers are not owned.
struct CallbackLog {
    bool vetoSpawn = false;
    bool keep = false;
    std::vector<int32_t> stages;
    std::vector<QorWorkBase*> works;
};

// The answer matters at two stages: false at the spawn stage stops the object from being created,
// and false at the release stage keeps it placed. Other stages get true.
bool logStages(int32_t stage, void* user, QorWorkBase* work, QorSetLayer&, int32_t, const Placement&, float, float) {
    CallbackLog& log = *static_cast<CallbackLog*>(user);
    log.stages.push_back(stage);
    log.works.push_back(work);
    if (stage == QorSetLayer::kStageSpawn) return !log.vetoSpawn;
    if (stage == QorSetLayer::kStageRelease) return !log.keep;
    return true;
}

TEST_F(SetLayerTest, CallbackStageThreeVetoesASpawnAndStageZeroFollowsOne) {
    cameraAt(1000);
    QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000)}));
    CallbackLog log;
    log.vetoSpawn = true;
    layer->callback = &logStages;
    layer->callbackUser = &log;
    frames(2);
    EXPECT_TRUE(spawns.empty());
    // Two frames give two queries, so a veto holds for one frame only and the layer asks again in
    // the next.
    EXPECT_EQ(log.stages, (std::vector<int32_t>{3, 3}));

    // Assigning in place clears the record and the veto while callbackUser keeps pointing at the
    // same object.
    log = CallbackLog();
    frames(1);
    ASSERT_EQ(works.size(), 1u);
    EXPECT_EQ(log.stages, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(log.works[1], works[0].get());
    EXPECT_EQ(layer->spawningIndex, 1);  // after the lower bounding record
    log = CallbackLog();
    frames(1);
    // An object that is already placed gets stage 1 for the frame, without another spawn query.
    EXPECT_EQ(log.stages, (std::vector<int32_t>{1}));
}

TEST_F(SetLayerTest, RespawnModesDecideWhetherADoneObjectComesBack) {
    // A camera at 1270 sees the placement (x 1000) outside the spawn range (250) but inside the
    // release range (64 + 30 + 200 = 294); at 1300 it is outside both.
    struct Case {
        int mode;
        size_t spawnsAfterReturn;
        bool recordDisabled;
    } cases[] = {{0, 2, false}, {1, 1, false}, {2, 1, true}, {5, 2, false}};
    for (const Case& c : cases) {
        reset();
        cameraAt(1000);
        QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000, 0, c.mode)}));
        frames(1);
        ASSERT_EQ(works.size(), 1u);
        // Bit 0 marks the work as done. The layer then drops its reference to the work but keeps
        // the entry, and that entry prevents a new spawn while the placement stays in range.
        works[0]->workFlags |= 1u;
        frames(3);
        EXPECT_EQ(spawns.size(), 1u) << "mode " << c.mode << ": the entry stays while the placement is in range";
        // Checked before the subscript below, because operator[] on a map would insert a missing
        // entry and hide its absence.
        ASSERT_EQ(layer->placed.count(1), 1u);
        EXPECT_FALSE(layer->placed[1].work);
        cameraAt(1270);
        frames(1);
        cameraAt(1000);
        frames(1);
        EXPECT_EQ(spawns.size(), 1u) << "mode " << c.mode << ": never left the release range";
        cameraAt(1300);
        frames(1);
        EXPECT_TRUE(layer->placed.empty());
        cameraAt(1000);
        frames(1);
        EXPECT_EQ(spawns.size(), c.spawnsAfterReturn) << "mode " << c.mode;
        EXPECT_EQ(layer->setData->typeIdAt(*layer->layerRecord, 1) == 0xffffffffu, c.recordDisabled) << c.mode;
        EXPECT_EQ(layer->mayAppear[1], c.mode != 1) << "mode " << c.mode;
    }
}

TEST_F(SetLayerTest, AnObjectOutOfRangeIsReleasedAndComesBackWithItsPlacement) {
    cameraAt(1000);
    QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000)}));
    frames(1);
    ASSERT_EQ(works.size(), 1u);
    int released = 0;
    works[0]->handlers.push_back(QorWorkBase::QorHandler::SPtr(new CountingHandler(&released)));

    // Wandered off while the placement stays in range: kept.
    works[0]->moveTo(9000, 0);
    frames(3);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(works[0]->endRequested, 0);
    // Standing at the placement while the placement is out of range: kept as well.
    works[0]->moveTo(1000, 0);
    // The camera is now 290 from both the object and its placement: beyond the spawn reach of 250,
    // yet within the release reach of 294.
    cameraAt(1290);
    frames(2);
    EXPECT_EQ(released, 0);

    cameraAt(5000);
    frames(1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(works[0]->endRequested, 1);
    EXPECT_TRUE(layer->placed.empty());
    // The release frame only requests the end; the work leaves the task tree in the frame after
    // it. The reference held in works keeps it valid for the check.
    frames(1);
    EXPECT_EQ(works[0]->parentNode(), nullptr);
    cameraAt(1000);
    frames(1);
    EXPECT_EQ(spawns.size(), 2u);
}

TEST_F(SetLayerTest, IsWorkActiveOrStageTwoKeepsAnObjectOutOfRange) {
    struct Case {
        bool active;
        bool keepByCallback;
        // The columns are the answer of isWorkActive, whether the callback refuses the release,
        // and the expected outcome. Release needs both to agree, so either one alone keeps the
        // object.
        bool released;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        reset();
        cameraAt(1000);
        QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000)}));
        CallbackLog log;
        log.keep = c.keepByCallback;
        layer->callback = &logStages;
        layer->callbackUser = &log;
        frames(1);
        ASSERT_EQ(works.size(), 1u);
        works[0]->active = c.active;
        cameraAt(5000);
        frames(2);
        EXPECT_EQ(works[0]->endRequested == 1, c.released) << c.active << c.keepByCallback;
        EXPECT_EQ(layer->placed.empty(), c.released) << c.active << c.keepByCallback;
    }
}

TEST_F(SetLayerTest, AnObjectThatLeftTheTreeFreesItsEntry) {
    cameraAt(1000);
    QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000)}));
    frames(1);
    ASSERT_EQ(works.size(), 1u);
    // Takes the work out of the tree behind the layer's back. The layer has to notice this itself,
    // clear the entry's work and still hold the entry until the placement goes out of range, or
    // the object would be spawned again at once.
    works[0]->removeFromParent(true);
    frames(2);
    ASSERT_EQ(layer->placed.count(1), 1u);
    EXPECT_FALSE(layer->placed[1].work);
    EXPECT_EQ(spawns.size(), 1u);
    cameraAt(5000);
    frames(1);
    EXPECT_TRUE(layer->placed.empty());
}

TEST_F(SetLayerTest, ClearPlacedObjectsTellsAndEndsEveryPlacedObject) {
    cameraAt(1000);
    QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000), object(kEnemy, 1050), object(kEnemy, 1100)}));
    frames(1);
    ASSERT_EQ(works.size(), 3u);
    int released = 0;
    for (auto& work : works) work->handlers.push_back(QorWorkBase::QorHandler::SPtr(new CountingHandler(&released)));
    works[2]->removeFromParent(true);
    layer->clearPlacedObjects();
    // The third work had already left the tree, so it gets neither a notice nor an end request,
    // though its entry is cleared with the others. No frame is stepped, so all of this happens
    // inside the call.
    EXPECT_EQ(released, 2);
    EXPECT_EQ(works[0]->endRequested, 1);
    EXPECT_EQ(works[1]->endRequested, 1);
    EXPECT_EQ(works[2]->endRequested, 0);
    EXPECT_TRUE(layer->placed.empty());
}

TEST_F(SetLayerTest, TheWindowStaysInsideTablesWithoutBoundingRecords) {
    struct Case {
        const char* what;
        json objects;
        size_t spawned;
    } cases[] = {
        {"one record", json::array({object(kEnemy, 100)}), 1},
        {"three records", json::array({object(kEnemy, 100), object(kEnemy, 900), object(kGimmick, 1700)}), 3},
        {"empty table", json::array(), 0},
    };
    for (const Case& c : cases) {
        reset();
        cameraAt(-5000);
        QorSetLayer* layer = makeLayer(oneLayer(c.objects.get<std::vector<json>>(), false));
        // Highest valid record index. For an empty table the subtraction gives -1 and is raised to
        // 0, so the window is expected to rest at 0.
        const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(c.objects.size()) - 1);
        // Sweep far past both ends and back.
        for (float x = -5000; x <= 7000; x += 50) {
            cameraAt(x);
            frames(1);
            EXPECT_GE(layer->firstInRange, 0) << c.what;
            EXPECT_LE(layer->lastInRange, last) << c.what;
        }
        for (float x = 7000; x >= -5000; x -= 50) {
            cameraAt(x);
            frames(1);
            EXPECT_GE(layer->firstInRange, 0) << c.what;
            EXPECT_LE(layer->lastInRange, last) << c.what;
        }
        // Each object spawns once on the way out, is released when the camera has passed, and
        // spawns once more on the way back. Three records therefore give six calls and the empty
        // table none.
        EXPECT_EQ(spawns.size(), 2 * c.spawned) << c.what;
    }
}

TEST_F(SetLayerTest, UnknownTypesAndTheNullFactorySpawnNothingFrameAfterFrame) {
    cameraAt(1000);
    // A row without a factory and an id without a row both have to end without a call and without
    // a placed entry, also over repeated frames.
    QorSetLayer* layer = makeLayer(oneLayer({object(kNever, 1000), object(kUnknown, 1010)}));
    frames(20);
    EXPECT_TRUE(spawns.empty());
    EXPECT_TRUE(layer->placed.empty());
}

// The loader hook is a plain function pointer as well, so the root that receives the loaders is
// passed through this global.
QorTaskNode* gFrameRoot = nullptr;
void addToFrame(QorTask* task) { gFrameRoot->addChild(task); }

// Set layers over files in a data tree, with loaders joining a frame root of their own.
class SetLayerPreloadTest : public SetLayerTest {
protected:
    // The hook is installed before any layer exists, so loaders started later join frameRoot and
    // can be stepped and counted apart from the scene.
    SetLayerPreloadTest() : storage(std::make_unique<QorSStorageEng>()) {
        gFrameRoot = frameRoot.get();
        QorResUpdater::addTaskHook = &addToFrame;
        writeSequence("a.osb");
        writeSequence("b.osb");
        std::string error;
        // A package with a single one-pixel texture, written below under the name that the type
        // row lists.
        std::optional<std::vector<uint8_t>> package = qordata::buildSsbpiFile(
            json::parse(R"({"images": ["p.png"], "textures": [{"image": "p.png", "width": 1, "height": 1, "pixels": [1]}]})"),
            "", error);
        EXPECT_TRUE(package) << error;
        if (package) folder.writeData("p.ssbpi", kDataLocationPlatformData,
                         std::string_view(reinterpret_cast<const char*>(package->data()), package->size()));
    }
    // Remaining loaders are dropped while the storage engine and the folder still exist, and the
    // hook is cleared before its root pointer. The base destructor then resets the scene.
    ~SetLayerPreloadTest() override {
        frameRoot->removeAllChildren();
        QorResUpdater::addTaskHook = nullptr;
        gFrameRoot = nullptr;
    }
    void writeSequence(const char* name) {
        std::string error;
        std::optional<std::vector<uint8_t>> file =
            qordata::buildOsbFile(json::parse(R"({"form": "short", "labels": [{"name": "idle", "length": 1}]})"), "", error);
        ASSERT_TRUE(file) << error;
        folder.writeData(name, kDataLocationPlatformData,
                         std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
    }
    // One frame of the loaders, then one of the scene.
    void tick() {
        gfx.begin();
        stepTaskTree(frameRoot.get());
        stepTaskTree(sceneRoot.get());
        gfx.submit();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    StorageTestFolder folder;
    std::unique_ptr<QorSStorageEng> storage;
    QorTask::SPtr frameRoot{new QorTask()};
};

TEST_F(SetLayerPreloadTest, TheTypesFilesLoadOneAfterAnotherBeforeTheFrameLoopStarts) {
    const ObjectTypeRecord rows[] = {
        {kEnemy, 10, "a.osb/notes.txt/p.ssbpi", &makeTestWork, 64.0f},
        {kGimmick, 4, "b.osb", &makeTestWork, 10.0f},
    };
    sets.initTypeTable(rows, std::size(rows));
    cameraAt(1000);
    // The types list drives the loading, not the objects: the gimmick has no object here, yet
    // b.osb is expected to load. The unknown type comes first, so it must be passed over without
    // blocking the types after it.
    const json set = {{"layers", json::array({{{"name", "COMMON"},
                                               {"types", json::array({kUnknown, kEnemy, kGimmick})},
                                               {"objects", json::array({object(kEnemy, 1000)})}}})}};
    QorSetLayer* layer = makeLayer(set);
    ASSERT_NE(layer, nullptr);
    // The limit keeps a stalled load from hanging the test. With a sleep of 1 ms per tick it
    // allows at least five seconds.
    for (int frame = 0; frame < 5000 && layer->started == 0; ++frame) {
        tick();
        // One file at a time: at most one loader (or package build) is running.
        EXPECT_LE(frameRoot->childCount, 1u);
        if (layer->started == 0) {
            EXPECT_TRUE(spawns.empty());
        }
    }
    ASSERT_EQ(layer->started, 1);
    std::vector<std::string> sequences;
    for (const QorResObjSeq::SPtr& s : layer->sequenceResources) {
        sequences.push_back(s->getName());
        EXPECT_EQ(s->ready, 1);
        EXPECT_TRUE(s->data) << s->getName();
    }
    // The order follows the types list, and within a type the order of its file names.
    EXPECT_EQ(sequences, (std::vector<std::string>{"a.osb", "b.osb"}));
    ASSERT_EQ(layer->animationResources.size(), 1u);
    EXPECT_STREQ(layer->animationResources.front()->getName(), "p.ssbpi");
    EXPECT_EQ(layer->animationResources.front()->ready, 1);
    // The loop stops at the tick in which the layer starts, so the object has to appear in that
    // same tick.
    EXPECT_EQ(spawns.size(), 1u);
}

TEST_F(SetLayerPreloadTest, AMissingPackageDoesNotStallItsLayer) {
    // The missing package is listed first, so a layer that waited for it would never reach a.osb.
    const ObjectTypeRecord rows[] = {{kEnemy, 10, "missing.ssbpi/a.osb", &makeTestWork, 64.0f}};
    sets.initTypeTable(rows, std::size(rows));
    QorSetLayer* layer = makeLayer(oneLayer({object(kEnemy, 1000)}));
    for (int frame = 0; frame < 5000 && layer->started == 0; ++frame) tick();
    ASSERT_EQ(layer->started, 1);
    ASSERT_EQ(layer->animationResources.size(), 1u);
    // The failed resource stays in the list and is never marked ready, so starting cannot depend
    // on every resource being ready.
    EXPECT_EQ(layer->animationResources.front()->ready, 0);
    EXPECT_EQ(layer->sequenceResources.size(), 1u);
}

TEST(QorSSetEng, ALaterRowReplacesAnEarlierOneOfTheSameId) {
    QorSSetEng sets;
    const ObjectTypeRecord rows[] = {{kEnemy, 10, "a.osb", nullptr, 64}, {kGimmick, 4, "", nullptr, 32},
                                     {kEnemy, 11, "b.osb", nullptr, 128}};
    sets.initTypeTable(rows, std::size(rows));
    // The replaced row stays in the table. Only the lookup changes, and it returns the last row
    // with the id: scene layer 11 and b.osb.
    EXPECT_EQ(sets.rows.size(), 3u);
    ASSERT_NE(sets.findType(kEnemy), nullptr);
    EXPECT_EQ(sets.findType(kEnemy)->sceneLayer, 11);
    EXPECT_STREQ(sets.findType(kEnemy)->files, "b.osb");
    EXPECT_FLOAT_EQ(sets.findType(kGimmick)->activationRange, 32.0f);
    EXPECT_EQ(sets.findType(kUnknown), nullptr);
    EXPECT_EQ(QorSSetEng::instance(), &sets);
}

TEST(QorSSetEng, LoadSetReplacesTheContextsSetDataAndKeepsNothingWithoutAContext) {
    QorSResPool pool;
    QorSSetEng sets;
    // Without a context there is nobody to own the loader, so the call returns null.
    EXPECT_EQ(sets.loadSet("map00.stb"), nullptr);

    QorSceneContext context;
    sets.setState = &context;
    // Without a storage engine the load fails at once, which is enough to see the hand-over.
    QorResUpdaterLoadSTB* first = sets.loadSet("map00.stb");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(context.setDataOwner);
    // A weak pointer adds no reference, so it shows whether the second load really destroys the
    // first owner.
    QorTWeakPointer<QorSceneContext::QorSetSource> firstOwner(context.setDataOwner);
    // The returned pointer is the loader held by the context's owner. It is not a reference for
    // the caller, so first must not be dereferenced after the next loadSet.
    EXPECT_EQ(static_cast<QorResUpdaterLoadSTB::QorSetOwner*>(context.setDataOwner.get())->loader.get(), first);
    QorResUpdaterLoadSTB* second = sets.loadSet("map01.stb");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstOwner);
    EXPECT_EQ(static_cast<QorResUpdaterLoadSTB::QorSetOwner*>(context.setDataOwner.get())->loader.get(), second);
    EXPECT_STREQ(second->resource->getName(), "map01.stb");
    // The context was declared after sets and is destroyed before it, so the pointer is cleared
    // while the context still exists.
    sets.setState = nullptr;
}

} // namespace
