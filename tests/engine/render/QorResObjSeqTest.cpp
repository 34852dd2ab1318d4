/*
 * Builds small sequence blocks from a JSON description, loads them and checks the resulting
 * resource together with the commands that reach a recording back end. Data runs from
 * sequenceDescription through blockOf to a byte vector, which goes to loadBlock or straight to
 * QorResObjSeq::parse; the fixture tests go through the storage engine instead. Loads that create
 * graphics objects run between begin and submit on the recorder, and its streams are compared
 * afterwards. Broken input is made by patching words of a good block, which ties those tests to
 * the stored field offsets.
 */
#include "engine/render/QorResObjSeq.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "platform/gpu/ShaderCompiler.h"
#include "tools/QordataOsb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Eng = QorSGraEng;
using nlohmann::json;
using testing::ElementsAre;

namespace {

// The header-form test compiles this source a second time and compares bytes with the code sent
// for "glow.vs", so the description and that test must go on using the same text.
const char* kVertexSource = R"(
float4x4 viewProj : register(c0);
struct VsIn { float3 position : POSITION; };
struct VsOut { float4 position : POSITION; };
VsOut main(VsIn i) { VsOut o; o.position = mul(float4(i.position, 1.0), viewProj); return o; }
)";
const char* kPixelSource = R"(
float4 tint : register(c0);
float4 main() : COLOR0 { return tint; }
)";

// A sequence of two labels with a few parts, keys, cells and boxes; the form decides the rest.
json sequenceDescription(const std::string& form) {
    // json::array is spelled out where a list is meant, because a brace list made up of pairs that
    // start with a string turns into an object. {{"name", "body"}} is an object with one member;
    // the array call around it keeps the outer level a list.
    json d;
    d["form"] = form;
    d["cells"] = json::array({
        {{"quad", {0, 0, 16, 16}}, {"uv", {0, 0, 1, 1}}, {"attack", json::array({json::array({1, 2, 3, 4, 1})})}},
        {{"quad", {0, 0, 8, 8}}, {"damage", json::array({json::array({-1, -2, 5, 6, 2}), json::array({0, 0, 1, 1, 4})})}},
    });
    // The two tracks cover different shapes: one has two keys, at times 0 and 4, and the other
    // loops over a single key with a fractional value.
    json walkTracks = json::array({
        {{"target", 0}, {"keys", json::array({{{"time", 0}, {"value", 0}}, {{"time", 4}, {"value", 1}}})}},
        {{"target", 3}, {"loop", 1}, {"keys", json::array({{{"time", 0}, {"interp", 1}, {"value", 2.5}}})}},
    });
    // The labels differ in what they hold: "walk" has two parts with tracks, an emitter, a parent
    // link and a child, "idle" has one bare part and "jump" has no part list. Loading the
    // description therefore also covers labels without parts.
    d["labels"] = json::array({
        {{"name", "walk"}, {"length", 30}, {"parts", json::array({
            {{"name", "body"}, {"tracks", walkTracks}, {"light", 12.0},
             {"emitter", {{"resource", "spark.osb"}, {"label", "fly"}, {"rate", 2}}}},
            {{"name", "arm"}, {"parent", "body"}, {"child", {{"kind", 0}, {"resource", "hand.osb"}, {"label", "wave"}}}},
        })}},
        {{"name", "idle"}, {"length", 1}, {"parts", json::array({{{"name", "body"}}})}},
        {{"name", "jump"}, {"length", 8}},
    });
    // Four 32-bit texels fill a 2 by 2 image, 16 bytes in all, which is the count the WriteTex
    // lines for "diffuse" and the normal map expect.
    const json pixels = json::array({0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x80808080u});
    // The short forms carry one image and at most a normal map. Textures by name, render targets,
    // passes, shaders and palettes exist just in the long forms, so a test that needs "glow" has
    // to ask for one of those.
    if (form == "short" || form == "short-normal") {
        d["image"] = {{"width", 2}, {"height", 2}, {"pixels", pixels}};
        if (form == "short-normal") d["normalMap"] = {{"width", 2}, {"height", 2}, {"pixels", pixels}};
    } else {
        d["textures"] = json::array({
            {{"name", "diffuse"}, {"width", 2}, {"height", 2}, {"pixels", pixels}},
            {{"name", "glow"}, {"format", 5}, {"width", 3}, {"height", 1}, {"bytes", {1, 2, 3}}},
        });
        d["renderTargets"] = json::array({{{"name", "RTargetGlow"}, {"width", 64}, {"height", 32}, {"format", 0}}});
        d["passes"] = json::array({{{"name", "Diffuse"}, {"flags", 3}}, {{"name", "Glow"}, {"target", "RTargetGlow"}}});
        d["shaders"] = json::array({
            {{"name", "glow.vs"}, {"stage", "vertex"}, {"source", kVertexSource},
             {"elements", json::array({{{"type", 2}, {"usage", 0}, {"index", 0}, {"name", "position"}}})},
             {"uniforms", json::array({{{"name", "VIEW_PROJ_MATRIX"}, {"register", 0}, {"class", "matrix4"}}})}},
            {{"name", "glow.ps"}, {"stage", "pixel"}, {"source", kPixelSource},
             {"uniforms", json::array({{{"name", "TINT"}, {"register", 0}}})}},
        });
        // The "Diffuse" entry names a pixel shader that the list above does not hold. The block
        // must still build and load, leaving that entry's pixel shader null.
        d["shaderSets"] = json::array({{{"name", "Glow"}, {"entries", json::array({
            {{"pass", "Glow"}, {"vertex", "glow.vs"}, {"pixel", "glow.ps"}},
            {{"pass", "Diffuse"}, {"vertex", "glow.vs"}, {"pixel", "missing.ps"}, {"fullScreen", true}},
        })}}});
        if (form == "long-palette") {
            // The rows have 3, 1 and 0 colours, so short and empty rows are covered. The palette
            // texture still comes out as 256 by 3, one full-width line for each row.
            d["palette"] = json::array({json::array({1, 2, 3}), json::array({4}), json::array()});
            d["paletteAnimes"] = json::array({{{"key", 7}, {"colors", 2}, {"rows", {{1, 2}, {3, 4}}},
                                               {"tracks", json::array({{{"key", 1}, {"frames", {{0, 2}, {1, 2}}}}})}}});
        }
    }
    return d;
}

// A build error is reported with a non-fatal EXPECT, since the fatal ASSERT macros cannot be used
// in a function that returns a value. The caller then gets an empty vector.
std::vector<uint8_t> blockOf(const json& d) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildOsbBlock(d, "", error);
    EXPECT_TRUE(block.has_value()) << error;
    return block.value_or(std::vector<uint8_t>());
}

QorSharedBuffer::SPtr bufferOf(const std::vector<uint8_t>& bytes) {
    QorSharedBuffer::SPtr b(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    // The copy is skipped for an empty vector, whose data() may be null; memcpy does not accept a
    // null pointer even for zero bytes.
    if (!bytes.empty()) std::memcpy(b->data, bytes.data(), bytes.size());
    return b;
}

// Reads four bytes with the lowest first, so 01 02 00 00 gives 0x0201, or 513. There is no bounds
// check: at + 3 must lie inside the vector. The top byte is widened to unsigned before the shift,
// because as an int a value of 0x80 or more would be shifted into the sign bit.
uint32_t word(const std::vector<uint8_t>& b, uint32_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// The inverse of word(), with the same byte order and the same precondition on the offset. Writing
// 60 stores 3c 00 00 00.
void setWord(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Loads a block from memory inside one recorded command list.
struct Loaded {
    // The loader keeps the resource alive. The pointer from res() is borrowed, so the Loaded value
    // has to outlive its use.
    QorResUpdaterLoadOSB::SPtr loader;
    QorResObjSeq* res() const { return loader->resource.get(); }
};
// Constructing the loader from a buffer does the whole load, with no later step to call. It has to
// sit between begin and submit so that the commands it issues are recorded and can be read once
// this returns.
Loaded loadBlock(RecordingGraphics& gfx, const std::vector<uint8_t>& block, const char* name = "seq.osb") {
    gfx.begin();
    Loaded l{QorResUpdaterLoadOSB::SPtr(new QorResUpdaterLoadOSB(name, bufferOf(block)))};
    gfx.submit();
    return l;
}

// A null texture gives 0 instead of being dereferenced.
uint32_t serialOf(const Eng::QorResTexture::SPtr& t) { return t ? t->handle->impl->id : 0; }

// Runs the four header forms through the same checks. The keys list the textures a form must give,
// in creation order, and the flag tells whether it has render targets, shaders and passes.
TEST(QorResObjSeq, EachHeaderFormBuildsItsTexturesAndCommands) {
    struct Case {
        const char* form;
        std::vector<const char*> keys;
        bool pass;
    };
    const Case cases[] = {
        {"short", {"diffuse"}, false},
        {"short-normal", {"diffuse", "NormalMap"}, false},
        {"long", {"diffuse", "glow"}, true},
        {"long-palette", {"diffuse", "glow", "PALETTE"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // A new recorder for each case keeps the streams free of the previous form's commands,
        // which the whole-stream comparisons below rely on.
        RecordingGraphics gfx;
        const std::vector<uint8_t> block = blockOf(sequenceDescription(c.form));
        Loaded l = loadBlock(gfx, block);
        QorResObjSeq& res = *l.res();
        EXPECT_EQ(l.loader->failed, 0);
        EXPECT_EQ(res.ready, 1);
        const uint32_t headerSize = word(block, 0);
        // The header size tells the forms apart: up to 56 bytes the sequence length is the word at
        // 20, above that the word at 76. In the long forms that same word is where the texture
        // records start, so the sequence part ends there.
        const uint32_t sequenceLength = word(block, headerSize <= 56 ? 20 : 76);
        ASSERT_TRUE(res.data);
        EXPECT_EQ(res.data->size, sequenceLength);
        EXPECT_EQ(std::memcmp(res.data->data, block.data(), sequenceLength), 0);
        ASSERT_TRUE(res.cells);
        // The cell table is described by two header words in both kinds of header: its size at 24
        // and its offset from the start of the block at 28.
        EXPECT_EQ(res.cells->size, word(block, 24));
        EXPECT_EQ(std::memcmp(res.cells->data, block.data() + word(block, 28), res.cells->size), 0);

        ASSERT_TRUE(res.textures);
        ASSERT_EQ(res.textures->textures.size(), c.keys.size());
        // The expected lines are gathered in key order and compared as whole vectors, so an extra
        // command, a lost one or a changed order fails the test.
        std::vector<std::string> creates, writes;
        for (const char* key : c.keys) {
            Eng::QorResTexture::SPtr t = res.textures->getTexture(hashName(key));
            ASSERT_TRUE(t) << key;
            const std::string id = "#" + std::to_string(serialOf(t));
            // "glow" has 3 by 1 texels and 3 bytes, one byte for each texel.
            if (std::string(key) == "glow") {
                creates.push_back("CreateTex " + id + " 0 5 3 1 0");
                writes.push_back("WriteTex " + id + " [3] 5 0 0 3 1");
            } else if (std::string(key) == "PALETTE") {
                // 256 by 3 texels of 4 bytes make 3072 bytes. The description gives just four
                // colours, so the rest of the size comes from widening each row to 256.
                creates.push_back("CreateTex " + id + " 1 0 256 3 1");
                writes.push_back("WriteTex " + id + " [3072] 0 0 0 256 3");
            } else {
                creates.push_back("CreateTex " + id + " 0 0 2 2 0");
                writes.push_back("WriteTex " + id + " [16] 0 0 0 2 2");
            }
        }
        EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateTex), creates);
        EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kWriteTex), writes);
        EXPECT_EQ(gfx.backEnd().last(QorGraCmd::kWriteTex)->bytes.size() > 0, true);

        // The short forms end here. They must have no pass, no targets and no separate shaders,
        // and the checks below would dereference a null renderingPass.
        if (!c.pass) {
            EXPECT_FALSE(res.renderingPass);
            EXPECT_TRUE(res.renderTargets.empty());
            EXPECT_TRUE(gfx.backEnd().streamOf(QorGraCmd::kCreateSeparateShader).empty());
            continue;
        }
        // The render target is pooled under its record's hash with its manual-hash name.
        ASSERT_EQ(res.renderTargets.size(), 1u);
        Eng::QorResRTarget* target = res.renderTargets.front().get();
        // The prefix has 11 characters and the hash is padded to 8 hex digits, so with the
        // terminator 20 of the 32 bytes are used.
        char name[32];
        std::snprintf(name, sizeof name, "ManualHash:%08x", hashName("RTargetGlow"));
        EXPECT_STREQ(target->getName(), name);
        EXPECT_EQ(gfx.pool().findResource(hashName("RTargetGlow")), target);
        EXPECT_THAT(gfx.backEnd().streamOf(QorGraCmd::kCreateRTarget),
                    ElementsAre("CreateRTarget #" + std::to_string(target->handle->impl->id) + " 0 64 32"));

        ASSERT_TRUE(res.renderingPass);
        const QorSceneGraph::QorResRenderingPass& pass = *res.renderingPass;
        ASSERT_EQ(pass.passes.size(), 2u);
        EXPECT_EQ(pass.passes[0].passName, hashName("Diffuse"));
        EXPECT_EQ(pass.passes[0].flags, 3u);
        EXPECT_EQ(pass.passes[1].targetName, hashName("RTargetGlow"));
        ASSERT_EQ(pass.shaders.size(), 2u);
        // at() throws when a hash is absent, which fails the test instead of quietly inserting an
        // empty entry.
        const Eng::QorResSeparateShader* vs = pass.shaders.at(hashName("glow.vs")).get();
        const Eng::QorResSeparateShader* ps = pass.shaders.at(hashName("glow.ps")).get();
        ASSERT_TRUE(vs->layout);
        EXPECT_EQ(vs->handle->impl->stage, 0u);
        EXPECT_EQ(ps->handle->impl->stage, 1u);
        ASSERT_EQ(vs->handle->impl->elements.size(), 1u);
        EXPECT_STREQ(vs->handle->impl->elements[0].label.getCStr(), "position");
        EXPECT_EQ(vs->handle->impl->elements[0].elementType, QorVertexElement::kFloat3);
        EXPECT_TRUE(ps->handle->impl->elements.empty());
        // The code sent is the shader compiler's.
        std::vector<uint8_t> code;
        std::string messages;
        // The expected bytes come from compiling the same source for vs_3_0 with the entry point
        // main. The comparison holds while the description builder uses the same profile and
        // settings.
        ASSERT_TRUE(gpu::compileShader(kVertexSource, "vs_3_0", "main", code, messages));
        const std::vector<RecordedCmd>& all = gfx.backEnd().commands();
        // Two shaders are created, so the command is looked up by the vertex shader's id and no
        // order between the two is assumed.
        auto created = std::find_if(all.begin(), all.end(), [&](const RecordedCmd& r) {
            return r.type == QorGraCmd::kCreateSeparateShader && r.words[0] == vs->handle->impl->id;
        });
        ASSERT_NE(created, all.end());
        EXPECT_EQ(created->bytes, code);

        const QorSceneGraph::QorShaderSet* set = pass.findShaderSet(hashName("Glow"));
        ASSERT_NE(set, nullptr);
        const auto& glow = set->entries.at(hashName("Glow"));
        EXPECT_EQ(glow.vertexShader.get(), vs);
        EXPECT_EQ(glow.pixelShader.get(), ps);
        const auto& diffuse = set->entries.at(hashName("Diffuse"));
        // The unknown pixel shader name resolves to null and does not fail the load, while the
        // entry keeps its flag, 1 for the description's fullScreen.
        EXPECT_FALSE(diffuse.pixelShader);
        EXPECT_EQ(diffuse.shaderFlags, 1u);
    }
}

// Looks labels up by name hash and reads back the word at 4 of the record found, so a result that
// is merely non-empty does not pass.
TEST(QorResObjSeq, LabelsAreFoundByHashInTheStoredTree) {
    RecordingGraphics gfx;
    json d = sequenceDescription("long");
    // Twenty more labels make 23 with the three described ones, which gives the stored tree some
    // depth and sets the lower bound on labelCapacity.
    for (int i = 0; i < 20; ++i) d["labels"].push_back({{"name", "extra" + std::to_string(i)}, {"length", i}});
    Loaded l = loadBlock(gfx, blockOf(d));
    const QorResObjSeq& res = *l.res();
    EXPECT_GE(res.labelCapacity, 23u);
    for (const char* name : {"walk", "idle", "jump", "extra0", "extra19"}) {
        std::optional<uint32_t> at = res.findLabel(hashName(name));
        ASSERT_TRUE(at) << name;
        EXPECT_EQ(word(std::vector<uint8_t>(res.data->data, res.data->data + res.data->size), *at + 4), hashName(name));
    }
    EXPECT_FALSE(res.findLabel(hashName("run")));
}

TEST(QorResObjSeq, SmallerFormsAndMissingPartsBuildLess) {
    RecordingGraphics gfx;
    // A normal-map header with zero width has no texture set at all.
    json zero = sequenceDescription("short-normal");
    // The width and the pixels change together, so the image has zero width and no texels and the
    // description stays consistent.
    zero["image"]["width"] = 0;
    zero["image"]["pixels"] = json::array();
    Loaded noImage = loadBlock(gfx, blockOf(zero));
    EXPECT_EQ(noImage.loader->failed, 0);
    EXPECT_FALSE(noImage.res()->textures);

    // Shaders and passes without shader sets make no rendering pass.
    json noSets = sequenceDescription("long");
    noSets.erase("shaderSets");
    // The first loader is still alive and holds "seq.osb", so this block gets a name of its own.
    Loaded noPass = loadBlock(gfx, blockOf(noSets), "nopass.osb");
    EXPECT_EQ(noPass.loader->failed, 0);
    EXPECT_FALSE(noPass.res()->renderingPass);
    EXPECT_TRUE(noPass.res()->textures);
}

// Images are taken as the file gives them: too few bytes for the sides, sides no device takes,
// a format of no known size or no bytes at all still load; the back end clips each write to the
// whole pixels its range holds.
TEST(QorResObjSeq, ImagesLoadWhateverTheirSizesAndBytes) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // Picks the texture to check and also the form: "glow" exists in the long form, the other
        // two keys in "short-normal".
        const char* key;
        std::string create;  // after the texture's serial
        std::string write;   // empty: no write
    };
    // A normal map has no sides of its own: the edits give it just bytes, and it is still created
    // as 2 by 2, the image's size. Sides and formats are passed on as stored, so a width of 70000
    // and a format of 99 appear unchanged in the commands. In the four-bit case 4 texels take 2
    // bytes.
    const Case cases[] = {
        {"short image with no bytes is not written",
         [](json& d) { d["image"] = {{"width", 2}, {"height", 2}, {"bytes", json::array()}}; d.erase("normalMap"); },
         "diffuse", " 0 0 2 2 0", ""},
        {"empty normal map is written with no bytes",
         [](json& d) { d["normalMap"] = {{"bytes", json::array()}}; }, "NormalMap", " 0 0 2 2 0", " [0] 0 0 0 2 2"},
        {"normal map shorter than its sides",
         [](json& d) { d["normalMap"] = {{"bytes", json::array({1, 2, 3})}}; }, "NormalMap", " 0 0 2 2 0",
         " [3] 0 0 0 2 2"},
        {"long-form texture with no bytes is written with none",
         [](json& d) { d["textures"][1]["bytes"] = json::array(); }, "glow", " 0 5 3 1 0", " [0] 5 0 0 3 1"},
        {"texture shorter than its sides",
         [](json& d) { d["textures"][1]["bytes"] = json::array({1, 2}); }, "glow", " 0 5 3 1 0", " [2] 5 0 0 3 1"},
        {"four-bit alpha texels of the second alpha format",
         [](json& d) { d["textures"][1]["format"] = 6; d["textures"][1]["width"] = 4; d["textures"][1]["bytes"] = {1, 2}; },
         "glow", " 0 6 4 1 0", " [2] 6 0 0 4 1"},
        {"sides beyond any device",
         [](json& d) { d["textures"][1]["width"] = 70000; }, "glow", " 0 5 70000 1 0", " [3] 5 0 0 70000 1"},
        {"format of no known size",
         [](json& d) { d["textures"][1]["format"] = 99; }, "glow", " 0 99 3 1 0", " [3] 99 0 0 3 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The edit has to come before blockOf, because the description is what carries the sizes
        // and bytes into the block.
        json d = sequenceDescription(std::string(c.key) == "glow" ? "long" : "short-normal");
        c.edit(d);
        RecordingGraphics gfx;
        Loaded l = loadBlock(gfx, blockOf(d));
        EXPECT_EQ(l.loader->failed, 0);
        ASSERT_TRUE(l.res()->textures);
        const Eng::QorResTexture::SPtr t = l.res()->textures->getTexture(hashName(c.key));
        ASSERT_TRUE(t);
        const std::string id = "#" + std::to_string(serialOf(t));
        const std::vector<std::string> creates = gfx.backEnd().streamOf(QorGraCmd::kCreateTex);
        const std::vector<std::string> writes = gfx.backEnd().streamOf(QorGraCmd::kWriteTex);
        EXPECT_EQ(std::count(creates.begin(), creates.end(), "CreateTex " + id + c.create), 1);
        // rfind with position 0 tests for a prefix. The space after the id matters: without it
        // "#1" would also match "#12".
        const auto written = std::count_if(writes.begin(), writes.end(), [&](const std::string& w) {
            return w.rfind("WriteTex " + id + " ", 0) == 0;
        });
        if (c.write.empty()) {
            EXPECT_EQ(written, 0);
        } else {
            EXPECT_EQ(written, 1);
            EXPECT_EQ(std::count(writes.begin(), writes.end(), "WriteTex " + id + c.write), 1);
        }
    }

    // Bytes that lie outside the block refuse the file: they cannot be copied.
    std::vector<uint8_t> outside = blockOf(sequenceDescription("long"));
    // Steps over the first texture record to the second, "glow". Writing the size of the whole
    // block into its word at 4 gives it a byte range that cannot fit.
    const uint32_t second = word(outside, 76) + QorResObjSeq::kTextureRecordSize;
    setWord(outside, second + 4, static_cast<uint32_t>(outside.size()));
    RecordingGraphics gfx;
    Loaded l = loadBlock(gfx, outside);
    EXPECT_EQ(l.loader->failed, 1);
    EXPECT_FALSE(l.res()->textures);
    // The first record is still good, yet no texture is created for it either: the whole block is
    // checked before anything is built.
    EXPECT_TRUE(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).empty());
}

// Blocks broken in one place; each must be rejected.
TEST(QorResObjSeq, MalformedBlocksAreRejectedWithoutReadingOutside) {
    // The palette form is used because it has the largest set of tables, so a single good block
    // serves the patches below.
    const std::vector<uint8_t> good = blockOf(sequenceDescription("long-palette"));
    // The untouched block has to parse. Otherwise the rejections below would prove nothing about
    // the patches.
    ASSERT_TRUE(QorResObjSeq::parse(good));
    const uint32_t header = word(good, 0);
    const uint32_t length = static_cast<uint32_t>(good.size());
    const uint32_t label0 = header;
    // The record of the label with parts.
    uint32_t walk = header;
    while (word(good, walk + 4) != hashName("walk")) walk += 28;
    // Offsets here count from the start of the block, so they can be used as they are for further
    // reads: label to part list, part to its first track.
    const uint32_t parts = word(good, walk + 24);
    const uint32_t firstTrack = word(good, parts + 16);
    const uint32_t textures = word(good, 76);
    const uint32_t shaders = word(good, 88);
    const uint32_t entries = word(good, 92);
    struct Patch {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    // The offsets were read from the good block and hold in its copies. In a label record the
    // words at 12 and 16 are child indexes, 20 is the part count and 24 the part list. The values
    // aim at different limits. A header of 60 is above 56, so it counts as long, yet it cannot
    // hold the fields up to 104. An offset of 0xfffffff0 wraps to 0 when 16 is added, so a check
    // by plain 32-bit addition could take it for a valid one.
    const Patch patches[] = {
        {"header beyond the file", [&](auto& b) { setWord(b, 0, length + 1); }},
        {"long header too small for its fields", [&](auto& b) { setWord(b, 0, 60); }},
        {"sequence part beyond the file", [&](auto& b) { setWord(b, 76, length + 4); }},
        {"label tree cycle", [&](auto& b) { setWord(b, label0 + 12, 0); }},
        {"label index past the records", [&](auto& b) { setWord(b, label0 + 16, 1000); }},
        {"negative label index", [&](auto& b) { setWord(b, label0 + 12, 0xfffffffeu); }},
        {"two labels share a child", [&](auto& b) { setWord(b, label0 + 12, word(b, label0 + 16)); }},
        {"part list outside", [&](auto& b) { setWord(b, walk + 24, 0xfffffff0u); }},
        {"too many parts", [&](auto& b) { setWord(b, walk + 20, 0x10000000u); }},
        {"part record too small", [&](auto& b) { setWord(b, parts, 8); }},
        {"key count past the sequence part", [&](auto& b) { setWord(b, firstTrack + 4, 0x0fffffffu); }},
        {"too many tracks", [&](auto& b) { setWord(b, parts + 12, 5000); }},
        {"emitter outside", [&](auto& b) { setWord(b, parts + 24, textures - 10); }},
        {"cell table outside", [&](auto& b) { setWord(b, 28, length - 4); }},
        {"cell count too big", [&](auto& b) { setWord(b, word(b, 28), 0x7fffffffu); }},
        {"box list outside", [&](auto& b) { setWord(b, word(b, 40) + 4, textures); }},
        {"texture records outside", [&](auto& b) { b[56] = 0xff; b[57] = 0x7f; }},
        {"texel offset outside", [&](auto& b) { setWord(b, textures, length - 2); }},
        {"shader code outside", [&](auto& b) { setWord(b, shaders + 24, length); }},
        {"shader stage unknown", [&](auto& b) { b[shaders + 4] = 2; }},
        {"element name unterminated", [&](auto& b) {
             // Offsets inside a shader record count from that record, hence the added and
             // subtracted start. The name is pointed at the block's last byte, and that byte is
             // made non-zero, so no terminator can be found before the end.
             const uint32_t element = shaders + word(b, shaders + 8);
             setWord(b, element + 12, length - 1 - shaders);
             b[length - 1] = 'x';
         }},
        {"shader-set payload outside", [&](auto& b) { setWord(b, entries + 8, length); }},
        {"pass settings outside", [&](auto& b) { setWord(b, 84, length - 50); }},
        {"palette rows outside", [&](auto& b) { b[96] = 0xff; }},
        {"palette animations outside", [&](auto& b) { setWord(b, 104, length); }},
    };
    for (const Patch& p : patches) {
        // Each patch works on its own copy, so a rejection has a single cause.
        std::vector<uint8_t> bad = good;
        p.apply(bad);
        EXPECT_FALSE(QorResObjSeq::parse(bad)) << p.what;
    }
    // Every cut of the file is rejected or read within its bytes (the sanitizer build watches).
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> prefix(good.begin(), good.begin() + cut);
        (void)QorResObjSeq::parse(prefix);
    }
    // The long header has a word at 104, so 100 bytes cannot even hold the header.
    EXPECT_FALSE(QorResObjSeq::parse(std::vector<uint8_t>(good.begin(), good.begin() + 100)));
    // So is every single byte set to all ones.
    for (size_t at = 0; at < good.size(); ++at) {
        std::vector<uint8_t> bad = good;
        bad[at] = 0xff;
        (void)QorResObjSeq::parse(bad);
    }
}

// Failure and readiness are separate: the loader reports failed, while the resource still becomes
// ready, so code waiting for ready does not wait for ever.
TEST(QorResObjSeq, AMalformedBlockLeavesAReadyEmptyResource) {
    RecordingGraphics gfx;
    std::vector<uint8_t> bad = blockOf(sequenceDescription("long"));
    // Sets the first child index of label record 0 to 0, which makes the record its own child.
    setWord(bad, word(bad, 0) + 12, 0);
    Loaded l = loadBlock(gfx, bad);
    EXPECT_EQ(l.loader->failed, 1);
    EXPECT_EQ(l.res()->ready, 1);
    EXPECT_FALSE(l.res()->data);
    EXPECT_FALSE(l.res()->findLabel(hashName("walk")));
    // Nothing at all was sent to the back end, although the textures and shaders in this block are
    // intact.
    EXPECT_TRUE(gfx.backEnd().commands().empty());
}

// Gives a test a data folder, a recorder and a storage engine. The engine is declared last, so it
// is built after the other two, and the destructor releases it before they go.
class QorResUpdaterLoadOSBTest : public testing::Test {
protected:
    QorResUpdaterLoadOSBTest() : storage(std::make_unique<QorSStorageEng>()) {}
    ~QorResUpdaterLoadOSBTest() override { storage.reset(); }

    // Builds a complete file, not the bare block that blockOf gives, and puts it in the location
    // the loader reads from. A failed ASSERT leaves this helper but not the calling test.
    void writeFile(const char* name, const json& d) {
        std::string error;
        std::optional<std::vector<uint8_t>> file = qordata::buildOsbFile(d, "", error);
        ASSERT_TRUE(file) << error;
        folder.writeData(name, QorResUpdaterLoadOSB::kLocation,
                         std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
    }

    StorageTestFolder folder;
    RecordingGraphics gfx;
    std::unique_ptr<QorSStorageEng> storage;
};

// Resources are shared by the name after the last slash. "Other/hero.osb" was not written, yet the
// second loader succeeds: it finds "hero.osb" already there and makes no read request.
TEST_F(QorResUpdaterLoadOSBTest, FilesReadThroughTheStorageEngineAndLoadersShareTheResource) {
    writeFile("Seq/hero.osb", sequenceDescription("long-palette"));
    gfx.begin();
    QorResUpdaterLoadOSB::SPtr first(new QorResUpdaterLoadOSB("Seq/hero.osb", false));
    QorResUpdaterLoadOSB::SPtr second(new QorResUpdaterLoadOSB("Other/hero.osb", false));
    gfx.submit();
    EXPECT_TRUE(first->request);
    EXPECT_FALSE(second->request);
    EXPECT_EQ(first->resource.get(), second->resource.get());
    EXPECT_STREQ(first->resource->getName(), "hero.osb");
    EXPECT_EQ(first->failed, 0);
    EXPECT_EQ(second->failed, 0);
    ASSERT_EQ(first->resource->ready, 1);
    EXPECT_TRUE(first->resource->findLabel(hashName("walk")));
    ASSERT_TRUE(first->resource->paletteAnimes);
    EXPECT_EQ(first->resource->paletteAnimeCount, 1);
    // One texture set, built once.
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).size(), 3u);
}

// The hook is a plain function and carries no state, so it reaches the root through this pointer.
// It is borrowed, and the test that sets it must clear it.
QorTaskNode* gFrameRoot = nullptr;
void addToFrame(QorTask* task) { gFrameRoot->addChild(task); }

// With true as the second argument the loader joins the task tree through the hook and works as
// that tree is stepped, so the resource is not ready straight after construction.
TEST_F(QorResUpdaterLoadOSBTest, AnAttachedLoaderBuildsOverTheFollowingFrames) {
    writeFile("Seq/fx.osb", sequenceDescription("short"));
    QorTask::SPtr frameRoot(new QorTask());
    gFrameRoot = frameRoot.get();
    QorResUpdater::addTaskHook = &addToFrame;
    QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB("Seq/fx.osb", true));
    EXPECT_EQ(loader->resource->ready, 0);
    EXPECT_EQ(loader->parentNode(), frameRoot.get());
    // The read finishes at its own pace, so frames are stepped until the resource is ready. The
    // limit of 5000 frames, with a pause of at least 1 ms in each, turns a stuck load into a
    // failure instead of a hang.
    for (int frame = 0; frame < 5000 && loader->resource->ready == 0; ++frame) {
        // It is not known which step will create the texture, so each one runs inside its own
        // command list.
        gfx.begin();
        stepTaskTree(frameRoot.get());
        gfx.submit();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_EQ(loader->failed, 0);
    EXPECT_TRUE(loader->resource->findLabel(hashName("idle")));
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kWriteTex).size(), 1u);
    // The hook and the pointer are static and would outlive the root. Clearing them keeps a loader
    // in a later test from being added to a destroyed tree.
    frameRoot->removeAllChildren();
    QorResUpdater::addTaskHook = nullptr;
    gFrameRoot = nullptr;
}

// An absent file ends in the same state as a malformed block: failed, ready and empty, with label
// lookups still allowed.
TEST_F(QorResUpdaterLoadOSBTest, AFailedReadGivesAReadyEmptyResource) {
    gfx.begin();
    QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB("Seq/absent.osb", false));
    gfx.submit();
    EXPECT_EQ(loader->failed, 1);
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_FALSE(loader->resource->data);
    EXPECT_FALSE(loader->resource->textures);
    EXPECT_FALSE(loader->resource->findLabel(hashName("walk")));
}

} // namespace
