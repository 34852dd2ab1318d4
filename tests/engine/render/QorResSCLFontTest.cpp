/*
 * Checks how a loader turns a font file, or a buffer already in memory, into a font resource that
 * keeps the raw bytes. The fixture holds a resource pool and a storage engine around the loads,
 * and the loaders are locals that die before both. Success and failure both end with ready at 1,
 * so failed and fontData tell them apart. The last test needs no fixture, as it calls the static
 * extension check directly.
 */
#include "engine/render/QorResSCLFont.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGlyph.h"
#include "engine/render/QorResUpdaterLoadSFB.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"
#include "platform/os/SystemFonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Kind = QorResUpdaterLoadSFB::FontKind;

class ScalableFontTest : public testing::Test {
protected:
    ScalableFontTest() : storage(std::make_unique<QorSStorageEng>()) {}
    // The engine goes first; the pool is a member and outlives this body.
    ~ScalableFontTest() override { storage.reset(); }
    static std::string latinPath() { return os::getSystemFontsFolder() + "/ARIALUNI.TTF"; }

    QorSResPool pool;
    std::unique_ptr<QorSStorageEng> storage;
};

TEST_F(ScalableFontTest, TheSystemFontsFolderLatinFontLoadsWholeAndOpensInFreeType) {
    ASSERT_TRUE(std::filesystem::exists(latinPath())) << latinPath();
    QorResUpdaterLoadSFB::SPtr loader(new QorResUpdaterLoadSFB(latinPath().c_str()));
    QorResSCLFont& font = *loader->resource;
    EXPECT_EQ(loader->failed, 0);
    EXPECT_EQ(font.ready, 1);
    EXPECT_TRUE(loader->isFinished());
    EXPECT_STREQ(font.getName(), "ARIALUNI.TTF");
    ASSERT_TRUE(font.fontData);
    EXPECT_EQ(font.fontData->size, std::filesystem::file_size(latinPath()));
    // The loader has let go of its own reference by now, and the bytes live on through fontData.
    EXPECT_FALSE(loader->data);
    EXPECT_EQ(font.ascentScale, 1.f);
    EXPECT_EQ(font.descentScale, 1.f);
    // The kept bytes are a face FreeType can draw from.
    QorGlyph::SPtr face(new QorGlyph(16.f, font.fontData));
    EXPECT_TRUE(face->getGlyphData(QorKEMString("A"), false, true));

    // The resource is shared by file name without its folder, so a path that need not exist finds
    // the loaded font and starts no read.
    QorResUpdaterLoadSFB::SPtr second(new QorResUpdaterLoadSFB("elsewhere/ARIALUNI.TTF"));
    EXPECT_EQ(second->resource.get(), loader->resource.get());
    EXPECT_FALSE(second->request);
}

TEST_F(ScalableFontTest, AFailedReadGivesAReadyEmptyFont) {
    QorResUpdaterLoadSFB::SPtr loader(new QorResUpdaterLoadSFB("/nonexistent/folder/missing.ttf"));
    EXPECT_EQ(loader->failed, 1);
    // Here ready means that loading is over, not that there is a font to draw with; users must
    // test fontData too.
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_FALSE(loader->resource->fontData);
    EXPECT_TRUE(loader->isFinished());
}

TEST_F(ScalableFontTest, FromMemoryTheNameOrElseTheSignatureTellsTheKind) {
    // The length is given because the literal begins with a zero byte: without it the string would
    // end up empty instead of 8 bytes long.
    const std::string ttf("\x00\x01\x00\x00rest", 8);
    struct Case {
        const char* fileName;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"Font.otf", "OTTOxxxx", true},
        {"Font.TTC", "anything", true},   // the name decides, as it stands
        {"Font.bin", ttf, true},
        {"Font.woff", ttf, false},        // an extension of no font kind fails
        {"", ttf, true},                  // no name: the signature
        {"", "ttcfxxxx", true},
        {"", "wOFFxxxx", false},
        {"", "ab", false},
    };
    for (const Case& c : cases) {
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(c.bytes.size())));
        std::memcpy(buffer->data, c.bytes.data(), c.bytes.size());
        QorResUpdaterLoadSFB::SPtr loader(new QorResUpdaterLoadSFB(hashName(c.fileName) + 1, buffer, c.fileName));
        SCOPED_TRACE(std::string(c.fileName) + " / " + c.bytes.substr(0, 4));
        EXPECT_EQ(loader->resource->ready, 1);
        EXPECT_EQ(loader->failed, c.loads ? 0 : 1);
        // The font shares the very buffer passed in rather than a copy, and a refused one leaves
        // the pointer null.
        EXPECT_EQ(loader->resource->fontData.get(), c.loads ? buffer.get() : nullptr);
        EXPECT_FALSE(loader->data);
    }
}

TEST(ScalableFontKinds, ExtensionsCompareWithoutCase) {
    EXPECT_EQ(QorResUpdaterLoadSFB::kindOfExtension("a/b.ttf"), Kind::TrueType);
    EXPECT_EQ(QorResUpdaterLoadSFB::kindOfExtension("x.BIN"), Kind::TrueType);
    EXPECT_EQ(QorResUpdaterLoadSFB::kindOfExtension("meiryo.ttc"), Kind::Collection);
    EXPECT_EQ(QorResUpdaterLoadSFB::kindOfExtension("x.OtF"), Kind::OpenType);
    // Just the last extension counts, so gz decides here, and a name without a dot has none at
    // all.
    EXPECT_EQ(QorResUpdaterLoadSFB::kindOfExtension("x.ttf.gz"), Kind::None);
    EXPECT_EQ(QorResUpdaterLoadSFB::kindOfExtension("ttf"), Kind::None);
}

} // namespace
