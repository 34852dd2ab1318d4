/*
 * Checks the path of an animation package from its bytes to bound textures: the container is
 * parsed, its animation data is registered with the resource manager, its images get slots in
 * SSTextureGL, and textures are recorded as graphics commands and put into the slots. The first
 * tests load from memory inside one recorded frame, and the fixture at the end loads from a folder
 * over many frames. Slots and registrations are shared by the whole process, so a test has to
 * leave none behind; the package's death is what normally frees them.
 */
#include "engine/render/QorResSSBPI.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResUpdaterLoadSSBPI.h"
#include "engine/render/SSTextureGL.h"
#include "engine/storage/QorSStorageEng.h"
#include "platform/ssplayer/SsResourceManager.h"
#include "tests/engine/render/BufferTestSupport.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataSsbpi.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

using nlohmann::json;

namespace {

// Two images and three texture records: the third names an image that is not in the list, so it is
// created but has no slot to go to. Each record has width times height pixels, as 2 by 1 gives
// two, and the edits further down rely on those sizes.
json heroPackage() {
    return json::parse(R"({
        "images": ["img/hero.png", "fx.png"],
        "textures": [
            {"image": "img/hero.png", "key": "diffuse", "width": 2, "height": 1, "pixels": [4278190335, 4278255360]},
            {"image": "fx.png", "key": "glow", "width": 1, "height": 1, "pixels": [16777215]},
            {"image": "absent.png", "width": 1, "height": 1, "pixels": [1]}
        ],
        "extra": "abc"
    })");
}

// Uses EXPECT and not ASSERT because a fatal assertion can't return from a function with a result.
// A failed build is reported here and yields empty bytes, so the caller runs on.
std::vector<uint8_t> packageOf(const json& d) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = qordata::buildSsbpiFile(d, "", error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(std::vector<uint8_t>());
}

// The whole load happens in the constructor, which therefore has to run between begin and submit
// for its texture commands to be recorded. The key is the hash of a fixed name, and the animation
// data's name is later derived from it.
QorResUpdaterLoadSSBPI::SPtr loadInMemory(RecordingGraphics& gfx, const std::vector<uint8_t>& bytes) {
    gfx.begin();
    QorResUpdaterLoadSSBPI::SPtr loader(new QorResUpdaterLoadSSBPI(hashName("hero.ssbpi"), bufferOf(bytes)));
    gfx.submit();
    return loader;
}

// Goes from the data's key and the image's hash to a slot, then from the texture key to the
// texture. Gives null when the image has no slot as well as when the slot has no such texture, so
// a null alone does not tell which step missed.
QorSGraEng::QorResTexture::SPtr textureOfImage(uint32_t dataKey, const char* image, const char* key) {
    SSTextureGL* slot = SSTextureGL::slot(ss::ResourceManager::instance().findSlot(dataKey, hashName(image)));
    return slot != nullptr ? slot->textureSet->getTexture(hashName(key)) : QorSGraEng::QorResTexture::SPtr();
}

TEST(QorResSSBPI, ImagesGetSlotsAndEachTextureIsRecordedAndBoundIntoItsImagesSlot) {
    RecordingGraphics gfx;
    {
        // The inner block ends the loader's life before the slot count after it is read, which
        // shows that the slots go back with the package.
        QorResUpdaterLoadSSBPI::SPtr loader = loadInMemory(gfx, packageOf(heroPackage()));
        QorResSSBPI& package = *loader->resource;
        ASSERT_EQ(package.ready, 1);
        EXPECT_FALSE(loader->hasFailed());
        ASSERT_TRUE(package.animation);
        char name[32];
        std::snprintf(name, sizeof name, "%08x.ssbp", hashName("hero.ssbpi"));
        EXPECT_STREQ(package.animation->getName(), name);
        const uint32_t key = package.animation->nameKey;

        // The hook ran once per image of the animation data.
        EXPECT_EQ(ss::ResourceManager::instance().imagePaths(key), (std::vector<std::string>{"img/hero.png", "fx.png"}));
        EXPECT_EQ(SSTextureGL::slotsInUse(), 2);
        // The image is looked up by its file name alone, although the slot remembers the full path
        // with img/ in front.
        const int32_t heroSlot = ss::ResourceManager::instance().findSlot(key, hashName("hero.png"));
        EXPECT_EQ(SSTextureGL::slotPath(heroSlot), "img/hero.png");

        // All three records are created and written, even the one that is bound nowhere.
        EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).size(), 3u);
        EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kWriteTex).size(), 3u);
        QorSGraEng::QorResTexture::SPtr hero = textureOfImage(key, "hero.png", "diffuse");
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->width, 2u);
        EXPECT_TRUE(textureOfImage(key, "fx.png", "glow"));
        EXPECT_FALSE(textureOfImage(key, "fx.png", "diffuse"));
        // The image the data does not name is bound nowhere.
        EXPECT_FALSE(textureOfImage(key, "absent.png", "diffuse"));

        ASSERT_TRUE(package.extra);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(package.extra->data), package.extra->size), "abc");
    }
    EXPECT_EQ(SSTextureGL::slotsInUse(), 0);
}

TEST(QorResSSBPI, ThePackagesDeathUnregistersItsData) {
    RecordingGraphics gfx;
    QorResUpdaterLoadSSBPI::SPtr loader = loadInMemory(gfx, packageOf(heroPackage()));
    // The key is copied out now because the package that holds it is gone after the reset.
    const uint32_t key = loader->resource->animation->nameKey;
    // A weak pointer does not keep the package alive, so it can show that the loader was the last
    // owner.
    QorTWeakPointer<QorResSSBPI> package(loader->resource);
    ASSERT_TRUE(ss::ResourceManager::instance().isRegistered(key));
    loader.reset();
    EXPECT_FALSE(package);
    EXPECT_FALSE(ss::ResourceManager::instance().isRegistered(key));
    EXPECT_EQ(SSTextureGL::slotsInUse(), 0);
}

TEST(QorResSSBPI, ZeroRecordsRegisterTheDataAndCreateNothing) {
    RecordingGraphics gfx;
    QorResUpdaterLoadSSBPI::SPtr loader = loadInMemory(gfx, packageOf(json::parse(R"({"images": ["a.png"]})")));
    ASSERT_EQ(loader->resource->ready, 1);
    // No texture records means no graphics commands, yet the image itself is still registered and
    // the package counts as ready.
    EXPECT_TRUE(gfx.backEnd().commands().empty());
    EXPECT_EQ(ss::ResourceManager::instance().imagePaths(loader->resource->animation->nameKey).size(), 1u);
    // Without extra data the block is present but empty, so it may be followed without a null
    // test.
    EXPECT_EQ(loader->resource->extra->size, 0u);
}

TEST(QorResSSBPI, MalformedPackagesAreRejectedAndStayNotReady) {
    const std::vector<uint8_t> good = packageOf(heroPackage());
    // The word at offset 4 says where the texture records start, so the edits below reach fields
    // of the first record as table plus an offset.
    const uint32_t table = word(good, 4);
    // Each case damages one field of a fresh copy of a good package, so a rejection is due to that
    // field. Some values miss narrowly: a record size of 24 leaves out the format byte at offset
    // 24 of a record, a table 30 bytes before the end has no room for three such records, and a
    // width of 3 asks for three pixels where two are stored.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"header cut short", [](std::vector<uint8_t>& b) { b.resize(20); }},
        {"animation data beyond the end", [](std::vector<uint8_t>& b) { setWord(b, 12, uint32_t(b.size())); }},
        {"extra block beyond the end", [](std::vector<uint8_t>& b) { setWord(b, 20, 0xfffffffeu); }},
        {"record table beyond the end", [](std::vector<uint8_t>& b) { setWord(b, 4, uint32_t(b.size()) - 30); }},
        {"record size below its fields", [](std::vector<uint8_t>& b) { b[2] = 24; b[3] = 0; }},
        {"more records than the table holds", [](std::vector<uint8_t>& b) { b[16] = 255; }},
        {"pixels beyond the end", [&](std::vector<uint8_t>& b) { setWord(b, table + 4, 0x7fffffffu); }},
        {"pixels fewer than the size needs", [&](std::vector<uint8_t>& b) { setWord(b, table + 16, 3); }},
        {"width of 0", [&](std::vector<uint8_t>& b) { setWord(b, table + 16, 0); }},
        {"side beyond what a device takes", [&](std::vector<uint8_t>& b) { setWord(b, table + 20, 0x10000u); }},
        {"unknown format", [&](std::vector<uint8_t>& b) { b[table + 24] = 200; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        EXPECT_FALSE(QorResSSBPI::parse(bad)) << c.what;
    }
    // The untouched package has to parse, or the rejections above would prove nothing.
    ASSERT_TRUE(QorResSSBPI::parse(good));

    // Animation data the runtime cannot read: nothing is registered, nothing created.
    RecordingGraphics gfx;
    std::vector<uint8_t> bad = good;
    // The word at offset 8 locates the animation data. Just its first byte changes, so the
    // container's own offsets and sizes stay as they were and the load fails at a later step than
    // in the cases above.
    bad[word(good, 8)] = 'X';
    QorResUpdaterLoadSSBPI::SPtr loader = loadInMemory(gfx, bad);
    EXPECT_TRUE(loader->hasFailed());
    EXPECT_EQ(loader->resource->ready, 0);
    EXPECT_TRUE(gfx.backEnd().commands().empty());
    EXPECT_EQ(SSTextureGL::slotsInUse(), 0);
}

TEST(QorResSSBPI, ImageNamesOfTheAnimationDataAreReadWithinTheirBytes) {
    const std::vector<uint8_t> data = qordata::buildSsbpData({"a.png", "dir/b.png"});
    EXPECT_EQ(ss::ResourceManager::parseImageNames(data), (std::vector<std::string>{"a.png", "dir/b.png"}));
    // A cut at 11 leaves three of the four bytes of the word at offset 8, one at 13 stops just
    // behind that word, and the last one lacks a single byte at the very end.
    for (size_t cut : {size_t(0), size_t(11), size_t(13), data.size() - 1}) {
        std::vector<uint8_t> shorter(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(ss::ResourceManager::parseImageNames(shorter)) << cut;
    }
    std::vector<uint8_t> huge = data;
    // Sets the lowest and highest byte of the little-endian word at offset 8, which makes it at
    // least 0x7f0000ff, far more than these few bytes can back up.
    huge[8] = 0xff;
    huge[11] = 0x7f;
    EXPECT_FALSE(ss::ResourceManager::parseImageNames(huge));
}

TEST(SSTextureGL, SlotsAreHandedOutInRotationAndAFullTableNamesNoSlot) {
    std::vector<int32_t> slots;
    // Needs an empty table. The first slot may be any number, since earlier loads in the same
    // process have moved the rotation on; hence the check is relative to slots[0] and wraps at the
    // table's size.
    for (int i = 0; i < SSTextureGL::kSlotCount; ++i) slots.push_back(SSTextureGL::loadTextureHook("img.png"));
    for (int i = 0; i < SSTextureGL::kSlotCount; ++i)
        ASSERT_EQ(slots[i], (slots[0] + i) % SSTextureGL::kSlotCount) << i;
    EXPECT_EQ(SSTextureGL::loadTextureHook("one-too-many.png"), ss::kNoSlot);

    // Freed slots come back after the rotating index, never one in use.
    SSTextureGL::releaseSlot(slots[3]);
    SSTextureGL::releaseSlot(slots[7]);
    // Both slots are free at this point, so the order of the answers shows the rotation: it passes
    // the used ones, reaches slots[3] first and goes on to slots[7].
    EXPECT_EQ(SSTextureGL::loadTextureHook("a.png"), slots[3]);
    EXPECT_EQ(SSTextureGL::loadTextureHook("b.png"), slots[7]);
    EXPECT_EQ(SSTextureGL::slotPath(slots[7]), "b.png");

    // With every slot taken, a package binds nothing: no other image's texture is overwritten.
    SSTextureGL* first = SSTextureGL::slot(0);
    ASSERT_NE(first, nullptr);
    QorSGraEng::QorResTexture::SPtr sentinel(new QorSGraEng::QorResTexture());
    // The sentinel sits in slot 0 under the same key as the hero texture, so code that took a
    // missing slot for slot 0 would replace it.
    first->textureSet->setTexture(hashName("diffuse"), sentinel);
    {
        RecordingGraphics gfx;
        QorResUpdaterLoadSSBPI::SPtr loader = loadInMemory(gfx, packageOf(heroPackage()));
        // Finding no slot is not a load failure: the package becomes ready and its images simply
        // stay unbound.
        ASSERT_EQ(loader->resource->ready, 1);
        const uint32_t key = loader->resource->animation->nameKey;
        EXPECT_EQ(ss::ResourceManager::instance().findSlot(key, hashName("hero.png")), ss::kNoSlot);
        EXPECT_EQ(first->textureSet->getTexture(hashName("diffuse")), sentinel);
    }
    // The package got no slots, so its death must not free any that belong to others.
    EXPECT_EQ(SSTextureGL::slotsInUse(), SSTextureGL::kSlotCount);
    // These slots were taken straight from the hook and no package owns them, so they are given
    // back by hand; later tests count from zero.
    for (int32_t slot = 0; slot < SSTextureGL::kSlotCount; ++slot) SSTextureGL::releaseSlot(slot);
    EXPECT_EQ(SSTextureGL::slotsInUse(), 0);
}

// The hook receives nothing but the task, so the parent node has to reach it through this global.
// It is valid only while a fixture object lives.
QorTaskNode* gFrameRoot = nullptr;
void addToFrame(QorTask* task) { gFrameRoot->addChild(task); }

// Stands in for the game's frame loop: loaders that need more frames enter the tree under
// frameRoot through the hook, and stepping the tree moves them on. Member order matters, since
// frameRoot is built before the constructor body takes its address.
class QorResUpdaterLoadSSBPITest : public testing::Test {
protected:
    QorResUpdaterLoadSSBPITest() : storage(std::make_unique<QorSStorageEng>()) {
        gFrameRoot = frameRoot.get();
        QorResUpdater::addTaskHook = &addToFrame;
    }
    ~QorResUpdaterLoadSSBPITest() override {
        // Tasks still in the tree are dropped while the storage engine they may be reading through
        // exists; the hook and the engine go afterwards.
        frameRoot->removeAllChildren();
        QorResUpdater::addTaskHook = nullptr;
        gFrameRoot = nullptr;
        storage.reset();
    }
    void writePackage(const json& d) {
        const std::vector<uint8_t> bytes = packageOf(d);
        folder.writeData("Anim/hero.ssbpi", QorResUpdaterLoadSSBPI::kLocation,
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Runs frames until the package is ready or its load failed.
    void runUntilSettled(QorResUpdaterLoadSSBPI& loader) {
        // Bounded at 5000 frames with a pause of 1 ms each, so a load that hangs ends the wait
        // after some five seconds or more. Running out is not reported here, so callers check
        // ready or failed themselves.
        for (int frame = 0; frame < 5000 && loader.resource->ready == 0 && !loader.hasFailed(); ++frame) {
            gfx.begin();
            stepTaskTree(frameRoot.get());
            gfx.submit();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    StorageTestFolder folder;
    RecordingGraphics gfx;
    std::unique_ptr<QorSStorageEng> storage;
    QorTask::SPtr frameRoot{new QorTask()};
};

TEST_F(QorResUpdaterLoadSSBPITest, TwoLoadsDuringOneReadIssueOneRead) {
    writePackage(heroPackage());
    QorResUpdaterLoadSSBPI::SPtr first(new QorResUpdaterLoadSSBPI("Anim/hero.ssbpi"));
    // Another folder but the same file name, so it meets the first loader's package in the pool
    // and starts no read of its own.
    QorResUpdaterLoadSSBPI::SPtr second(new QorResUpdaterLoadSSBPI("Other/hero.ssbpi"));
    ASSERT_TRUE(first->request);
    EXPECT_EQ(first->request->location(), 2u);
    EXPECT_EQ(first->request->flags(), 0u);
    EXPECT_FALSE(second->request);
    EXPECT_EQ(first->resource.get(), second->resource.get());
    EXPECT_EQ(first->resource->ready, 0);
    const QorSStorageEng::QorReader* reader = first->request.get();
    // Asking again while the read is under way must keep the same reader and must not queue the
    // task twice.
    first->load();
    EXPECT_EQ(first->request.get(), reader);
    EXPECT_EQ(frameRoot->childCount, 1u);

    runUntilSettled(*first);
    ASSERT_EQ(first->resource->ready, 1);
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).size(), 3u);
    // Registered with the package's folder as the image folder.
    EXPECT_EQ(ss::ResourceManager::instance().imagePaths(first->resource->animation->nameKey)[1], "Anim/fx.png");
}

TEST_F(QorResUpdaterLoadSSBPITest, LoadingAgainRebuildsAChangedFileAndLeavesAnUnchangedOneAlone) {
    writePackage(heroPackage());
    QorResUpdaterLoadSSBPI::SPtr loader(new QorResUpdaterLoadSSBPI("Anim/hero.ssbpi"));
    runUntilSettled(*loader);
    ASSERT_EQ(loader->resource->ready, 1);
    // Held weakly so that the old animation data can die when the package is rebuilt, which is
    // checked below.
    QorTWeakPointer<QorResSSBP> firstData(loader->resource->animation);

    // The file has not changed, so the package stays ready, no task is queued and the animation
    // data remains the same object.
    loader->load();
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_EQ(frameRoot->childCount, 0u);
    EXPECT_EQ(loader->resource->animation.get(), firstData.get());

    json changed = heroPackage();
    changed["textures"].erase(2);
    changed["extra"] = "changed";
    writePackage(changed);
    const std::string path = *resolveDataPath("Anim/hero.ssbpi", QorResUpdaterLoadSSBPI::kLocation);
    // The rewrite may come so soon after the first write that both get the same time, so it is
    // moved five seconds on. This has to follow the write, which sets the time itself.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    loader->load();
    // A rebuild takes ready back to 0 until the new contents are in, so users have to test it
    // again after load.
    EXPECT_EQ(loader->resource->ready, 0);
    runUntilSettled(*loader);
    ASSERT_EQ(loader->resource->ready, 1);
    EXPECT_FALSE(firstData);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(loader->resource->extra->data), loader->resource->extra->size),
              "changed");
    // Three textures from the first load and two from the second, which lost its third record.
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).size(), 3u + 2u);
    EXPECT_TRUE(textureOfImage(loader->resource->animation->nameKey, "hero.png", "diffuse"));
    // Still two and not four: the old data's slots were given back in the rebuild.
    EXPECT_EQ(SSTextureGL::slotsInUse(), 2);
}

TEST_F(QorResUpdaterLoadSSBPITest, AMissingPackageFailsAndStaysNotReady) {
    QorResUpdaterLoadSSBPI::SPtr loader(new QorResUpdaterLoadSSBPI("Anim/absent.ssbpi"));
    QorResUpdaterLoadSSBPI::SPtr again(new QorResUpdaterLoadSSBPI("Anim/absent.ssbpi"));
    runUntilSettled(*loader);
    EXPECT_EQ(loader->failed, 1);
    EXPECT_TRUE(loader->hasFailed());
    // A second loader that only found the package in the pool sees the failure as well.
    EXPECT_TRUE(again->hasFailed());
    // A failed package never turns ready, so a wait on ready alone would not end; hasFailed has to
    // be asked as well.
    EXPECT_EQ(loader->resource->ready, 0);
    EXPECT_FALSE(loader->resource->animation);
}

} // namespace
