/*
 * Turns a JSON description into one byte block laid out by offsets, with buildOsb as the driver.
 * The header is reserved first; later steps reserve or append at the end of the same Block and go
 * back to fill in counts, sizes and offsets, so the header is complete only when buildOsb returns.
 * Labels with their parts and tracks come first, then cell boxes, then images and the long form's
 * tables, and the cell quads last. Uniform layouts, pass records and the cell table are built in
 * Blocks of their own and copied in. The writers report a bad description by throwing OsbError.
 */
#include "tools/QordataOsb.h"

#include "engine/core/QorHashName.h"
#include "platform/gpu/PngImage.h"
#include "platform/gpu/ShaderCompiler.h"
#include "tools/QordataDescription.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace qordata {
namespace {

using nlohmann::json;

using OsbError = DescriptionError;

// Strides in bytes of the fixed-size records. The writers address fields by literal offsets, so a
// size has to cover the last field: a label ends with a 4-byte offset at 24, which gives 28. The
// texture, render target, pass, shader and shader set strides are also stored in the long header,
// at 66 to 74.
constexpr uint32_t kLabelRecordSize = 28;
constexpr uint32_t kPartRecordSize = 72;
constexpr uint32_t kTextureRecordSize = 24;
constexpr uint32_t kRenderTargetRecordSize = 16;
constexpr uint32_t kPassSettingsSize = 100;
constexpr uint32_t kShaderRecordSize = 28;
constexpr uint32_t kInputElementSize = 16;
// Stride of the shader set table: name at 0, entry count at 4, entry size at 6, payload offset at
// 8. The pass records use kPassSettingsSize instead.
constexpr uint32_t kPassEntrySize = 12;
constexpr uint32_t kShaderSetEntrySize = 16;

// Appends one track: a 20-byte head and 20 bytes per key, so three keys take 80 bytes. The
// position is not returned; the caller notes where the first track starts, and the others follow
// in order.
void writeTrack(Block& b, const json& track) {
    const json& keys = track.at("keys");
    const uint32_t at = b.reserve(20 + 20ull * keys.size());
    b.f32(at, number<float>(track, "end", 0.0f));
    b.u32(at + 4, static_cast<uint32_t>(keys.size()));
    b.u32(at + 8, number<uint32_t>(track, "target", 0));
    b.u32(at + 12, number<uint32_t>(track, "loop", 0));
    b.u32(at + 16, number<uint32_t>(track, "loopStart", 0));
    // The value slot of a key has two encodings, chosen by the track's target. For target 0 a
    // value of 5 is stored as the integer 5; for another target it is stored as the float 5.0,
    // whose bits are 0x40A00000.
    const bool cellTrack = number<uint32_t>(track, "target", 0) == 0;
    for (size_t k = 0; k < keys.size(); ++k) {
        const json& key = keys[k];
        const uint32_t kat = at + 20 + 20 * static_cast<uint32_t>(k);
        b.f32(kat, number<float>(key, "time", 0.0f));
        b.u32(kat + 4, number<uint32_t>(key, "interp", 0));
        if (cellTrack) b.u32(kat + 8, number<uint32_t>(key, "value", 0));
        else b.f32(kat + 8, number<float>(key, "value", 0.0f));
        b.f32(kat + 12, number<float>(key, "in", 0.0f));
        b.f32(kat + 16, number<float>(key, "out", 0.0f));
    }
}

uint32_t writeEmitter(Block& b, const json& e) {
    // Sixteen 4-byte slots and the flags byte at 64. The size is no multiple of four, which is why
    // writePartList aligns before the tracks of the next part.
    const uint32_t at = b.reserve(65);
    b.u32(at + 4, keyField(e, "resource"));
    b.u32(at + 8, keyField(e, "label"));
    // The order of the names is the order in the record: rate lands at 12 and cone at 28, directly
    // before the box at 32.
    const char* fields[] = {"rate", "fadeIn", "hold", "fadeOut", "cone"};
    for (int i = 0; i < 5; ++i) b.f32(at + 12 + 4 * i, number<float>(e, fields[i], 0.0f));
    float box[3] = {0, 0, 0}, accel[3] = {0, 0, 0};
    floats(e, "box", box, 3);
    floats(e, "acceleration", accel, 3);
    for (int i = 0; i < 3; ++i) b.f32(at + 32 + 4 * i, box[i]);
    b.f32(at + 44, number<float>(e, "minSpeed", 0.0f));
    b.f32(at + 48, number<float>(e, "extraSpeed", 0.0f));
    for (int i = 0; i < 3; ++i) b.f32(at + 52 + 4 * i, accel[i]);
    b.u8(at + 64, number<uint32_t>(e, "flags", 0));
    return at;
}

// Writes the part records of one label as a single run, then the tracks and emitters behind them.
// All records must be reserved before the first track is appended, because record i is found at
// listOffset + recordSize * i. An empty list gives offset 0, which the caller stores beside a
// count of 0.
void writePartList(Block& b, const json& parts, uint32_t& listOffset) {
    if (parts.empty()) {
        listOffset = 0;
        return;
    }
    // The first part decides the record size for the whole list; a recordSize in a later part is
    // not read. A 44-byte record ends after the child, 52 adds light and flags, 60 the trail, 72
    // the shader set and alpha blend. JSON fields beyond the chosen size are left out without an
    // error.
    const uint32_t recordSize = number<uint32_t>(parts[0], "recordSize", kPartRecordSize);
    if (recordSize != 44 && recordSize != 52 && recordSize != 60 && recordSize != 72)
        throw OsbError("a part record size is 44, 52, 60 or 72");
    listOffset = b.reserve(uint64_t(recordSize) * parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& p = parts[i];
        const uint32_t at = listOffset + recordSize * static_cast<uint32_t>(i);
        b.u32(at, recordSize);
        b.u32(at + 4, keyField(p, "name"));
        b.u32(at + 8, keyField(p, "parent"));
        // kNone marks a part without an emitter; the second loop replaces it with the emitter's
        // offset where there is one.
        b.u32(at + 24, kNone);
        b.u32(at + 28, number<uint32_t>(p, "blend", 0));
        // The description is const, and the const operator[] of nlohmann::json requires the key to
        // exist, so contains has to come first.
        if (p.contains("child")) {
            const json& c = p["child"];
            b.u32(at + 32, number<uint32_t>(c, "kind", 0));
            b.u32(at + 36, keyField(c, "resource"));
            b.u32(at + 40, keyField(c, "label"));
        }
        if (recordSize >= 52) {
            b.f32(at + 44, number<float>(p, "light", 0.0f));
            b.u32(at + 48, number<uint32_t>(p, "flags", 0));
        }
        if (recordSize >= 60) {
            b.u32(at + 52, number<uint32_t>(p, "trailPoints", 0));
            b.f32(at + 56, number<float>(p, "trailWidth", 0.0f));
        }
        if (recordSize >= 72) {
            b.u32(at + 60, keyField(p, "shaderSetResource"));
            b.u32(at + 64, keyField(p, "shaderSet"));
            b.u32(at + 68, number<uint32_t>(p, "alphaBlend", 0));
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& p = parts[i];
        const uint32_t at = listOffset + recordSize * static_cast<uint32_t>(i);
        const json& tracks = arrayField(p, "tracks");
        b.u32(at + 12, static_cast<uint32_t>(tracks.size()));
        // Align before taking the size: b.size() becomes the offset of the first track, and the
        // emitter of an earlier part may have left the end on an odd byte.
        b.align();
        b.u32(at + 16, b.size());
        for (const json& t : tracks) writeTrack(b, t);
        if (p.contains("emitter")) b.u32(at + 24, writeEmitter(b, p["emitter"]));
    }
}

// Writes the labels as a binary tree keyed by name hash. The records must start right behind the
// header, because their positions are computed from headerSize and not from what reserve returns;
// nothing may enter the block between the two.
void writeLabels(Block& b, uint32_t headerSize, const json& labels) {
    std::vector<std::pair<uint32_t, const json*>> sorted;
    for (const json& l : labels) sorted.push_back({keyField(l, "name"), &l});
    // buildTree is given only the number of labels, so this sort is what puts the hashes in tree
    // order. It also brings equal hashes side by side for the duplicate check, which refuses two
    // different names that hash alike as well.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].first == sorted[i - 1].first) throw OsbError("two labels have the same name hash");
    b.reserve(uint64_t(kLabelRecordSize) * sorted.size());
    const TreeLinks tree = buildTree(sorted.size());
    // r is the record's place in the file, and order[r] is the index in sorted of the label it
    // holds. The left and right links are looked up by r, not by the sorted index.
    for (size_t r = 0; r < tree.order.size(); ++r) {
        const json& l = *sorted[tree.order[r]].second;
        const uint32_t at = headerSize + kLabelRecordSize * static_cast<uint32_t>(r);
        b.u32(at + 4, sorted[tree.order[r]].first);
        b.f32(at + 8, number<float>(l, "length", 0.0f));
        b.u32(at + 12, tree.left[r]);
        b.u32(at + 16, tree.right[r]);
        const json& parts = arrayField(l, "parts");
        uint32_t listOffset = 0;
        writePartList(b, parts, listOffset);
        b.u32(at + 20, static_cast<uint32_t>(parts.size()));
        b.u32(at + 24, listOffset);
    }
}

// Writes a count and an offset at the given position, and the boxes themselves, 20 bytes each, at
// the end of the block. For an empty list only the count is written.
void writeBoxes(Block& b, uint32_t at, const json& boxes) {
    b.u32(at, static_cast<uint32_t>(boxes.size()));
    if (boxes.empty()) return;
    const uint32_t list = b.reserve(20ull * boxes.size());
    b.u32(at + 4, list);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const json& box = boxes[i];
        if (!box.is_array() || box.size() != 5) throw OsbError("a box is [centre x, centre y, width, height, flags]");
        // Coordinates and sizes are read as signed and the cast keeps their bits, so -8 is stored
        // as 0xFFFFFFF8. The flags are read as unsigned.
        for (int k = 0; k < 4; ++k) b.u32(list + 20 * uint32_t(i) + 4 * k, static_cast<uint32_t>(box[k].get<int32_t>()));
        b.u32(list + 20 * uint32_t(i) + 16, box[4].get<uint32_t>());
    }
}

// One quad per cell (vertex format 0), and the cell's attack and damage boxes.
std::vector<uint8_t> cellTable(const json& cells) {
    // Vertex and index offsets count from the cell's own header, so the finished table can be
    // appended at any position. The headers form one run after the 4-byte count: the one for k = 1
    // is at 4 + 24 = 28.
    Block t;
    const uint32_t count = static_cast<uint32_t>(cells.size());
    t.reserve(4 + 24ull * count);
    t.u32(0, count);
    for (uint32_t k = 0; k < count; ++k) {
        float quad[4] = {0, 0, 0, 0}, uv[4] = {0, 0, 1, 1};
        floats(cells[k], "quad", quad, 4);
        floats(cells[k], "uv", uv, 4);
        const uint32_t header = 4 + 24 * k;
        const uint32_t vertices = t.reserve(80);
        const uint32_t indices = t.reserve(12);
        t.u32(header, 24);
        t.u32(header + 4, 0);
        t.u32(header + 8, vertices - header);
        t.u32(header + 12, indices - header);
        t.u32(header + 16, 4);
        t.u32(header + 20, 6);
        // quad is centre x, centre y, width, height: {10, 20, 4, 8} spans x from 8 to 12 and y
        // from 16 to 24. The smaller y takes uv[3] and the larger uv[1], so with the default uv
        // the v coordinate falls as y rises.
        const float x0 = quad[0] - quad[2] / 2, x1 = quad[0] + quad[2] / 2;
        const float y0 = quad[1] - quad[3] / 2, y1 = quad[1] + quad[3] / 2;
        const float corners[4][5] = {{x0, y0, 0, uv[0], uv[3]}, {x0, y1, 0, uv[0], uv[1]},
                                     {x1, y1, 0, uv[2], uv[1]}, {x1, y0, 0, uv[2], uv[3]}};
        for (int v = 0; v < 4; ++v)
            for (int c = 0; c < 5; ++c) t.f32(vertices + 20 * v + 4 * c, corners[v][c]);
        // Two triangles that share the diagonal from corner 0 to corner 2. Changing the order of
        // the corners above changes their winding too.
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) t.u16(indices + 2 * i, order[i]);
    }
    return t.bytes;
}

// Builds one pass record with offsets from its own start. buildOsb copies it whole into a table
// slot, so it must not outgrow kPassSettingsSize; the last float of the translation, at 96, ends
// exactly at 100.
std::vector<uint8_t> passRecord(const json& p) {
    Block r;
    r.reserve(kPassSettingsSize);
    r.u32(0, keyField(p, "name"));
    r.u32(4, keyField(p, "target"));
    float clear[4] = {0, 0, 0, 1}, scissor[4] = {0, 0, 256, 256};
    floats(p, "clearColor", clear, 4);
    floats(p, "scissor", scissor, 4);
    for (int i = 0; i < 4; ++i) r.f32(8 + 4 * i, clear[i]);
    r.f32(24, number<float>(p, "clearDepth", 1.0f));
    r.u8(28, number<uint32_t>(p, "clearStencil", 0));
    for (int i = 0; i < 4; ++i) r.f32(32 + 4 * i, scissor[i]);
    r.u32(48, number<uint32_t>(p, "flags", 0));
    r.u32(52, number<uint32_t>(p, "forceColorBlend", 0));
    r.u32(56, number<uint32_t>(p, "forceAlphaBlend", 0));
    r.u32(60, number<uint32_t>(p, "spriteBlend", 0));
    float scale[3] = {1, 1, 1}, rotate[3] = {0, 0, 0}, translate[3] = {0, 0, 0};
    floats(p, "spriteScale", scale, 3);
    floats(p, "spriteRotate", rotate, 3);
    floats(p, "spriteTranslate", translate, 3);
    for (int i = 0; i < 3; ++i) {
        r.f32(64 + 4 * i, scale[i]);
        r.f32(76 + 4 * i, rotate[i]);
        r.f32(88 + 4 * i, translate[i]);
    }
    return r.bytes;
}

// The number is stored in the layout and also picks the default element size in uniformLayout: 64,
// 48, 32 or 16 bytes, that is four, three, two or one 16-byte registers.
uint32_t constantClass(const std::string& name) {
    if (name == "matrix4") return 0;
    if (name == "matrix3") return 1;
    if (name == "matrix2") return 2;
    if (name == "raw") return 3;
    throw OsbError("a uniform class is matrix4, matrix3, matrix2 or raw");
}

// The uniform layout blob of a shader: header, constant entries, lookup tree, samplers.
std::vector<uint8_t> uniformLayout(const json& shader) {
    // Offsets in this blob count from its own start, so it can be placed anywhere. A shader with
    // neither uniforms nor samplers gets an empty blob, not a header with zero counts.
    const json& uniforms = arrayField(shader, "uniforms");
    const json& samplers = arrayField(shader, "samplers");
    if (uniforms.empty() && samplers.empty()) return {};
    Block l;
    l.reserve(36);
    const uint32_t constants = l.reserve(24ull * uniforms.size());
    const uint32_t tree = l.reserve(16ull * uniforms.size());
    const uint32_t samplerList = l.reserve(24ull * samplers.size());
    uint32_t total = 0;
    std::vector<std::pair<uint32_t, uint32_t>> byHash;
    for (size_t i = 0; i < uniforms.size(); ++i) {
        const json& u = uniforms[i];
        const uint32_t cls = constantClass(u.value("class", std::string("raw")));
        const uint32_t elementSize = number<uint32_t>(u, "size", cls == 0 ? 64 : cls == 1 ? 48 : cls == 2 ? 32 : 16);
        const uint32_t count = number<uint32_t>(u, "count", 1);
        const uint32_t offset = number<uint32_t>(u, "register", 0) * 16;
        const uint32_t at = constants + 24 * static_cast<uint32_t>(i);
        const uint32_t hash = keyField(u, "name");
        l.u32(at, hash);
        l.u32(at + 4, offset);
        l.u32(at + 8, cls);
        l.u32(at + 16, elementSize);
        l.u32(at + 20, count);
        // total is the end of the furthest uniform, gaps included. A matrix4 at register 0 ends at
        // 64; two raw elements at register 6 start at 96 and end at 96 + 2 * 16 = 128, so total is
        // 128 whichever comes first.
        total = std::max<uint32_t>(total, offset + elementSize * count);
        byHash.push_back({hash, at});
    }
    // The constant entries stay in the order of the description; only the tree follows the hashes,
    // and each node carries the blob offset of its entry. As with the labels, buildTree relies on
    // this sort.
    std::sort(byHash.begin(), byHash.end());
    const TreeLinks links = buildTree(byHash.size());
    for (size_t r = 0; r < links.order.size(); ++r) {
        const uint32_t at = tree + 16 * static_cast<uint32_t>(r);
        l.u32(at, byHash[links.order[r]].first);
        l.u32(at + 4, links.left[r]);
        l.u32(at + 8, links.right[r]);
        l.u32(at + 12, byHash[links.order[r]].second);
    }
    for (size_t i = 0; i < samplers.size(); ++i) {
        const json& s = samplers[i];
        const uint32_t at = samplerList + 24 * static_cast<uint32_t>(i);
        l.u32(at, keyField(s, "resource"));
        l.u32(at + 4, keyField(s, "semantic"));
        // At most four states are stored. Further ones are ignored, and a shorter list leaves the
        // remaining slots unwritten.
        const json states = s.value("states", json::array({1, 1, 0, 0}));
        for (size_t k = 0; k < 4 && k < states.size(); ++k) l.u32(at + 8 + 4 * uint32_t(k), states[k].get<uint32_t>());
    }
    l.u32(12, total);
    l.u32(16, static_cast<uint32_t>(uniforms.size()));
    l.u32(20, tree);
    l.u32(24, constants);
    l.u32(28, static_cast<uint32_t>(samplers.size()));
    l.u32(32, samplerList);
    return l.bytes;
}

// Compiles one shader. Inline source wins when a file is named as well. The stage only selects the
// default profile, and a profile in the description replaces it.
std::vector<uint8_t> compiledCode(const json& shader, const std::string& baseDir, uint8_t stage) {
    std::string source;
    if (shader.contains("source")) {
        source = shader["source"].get<std::string>();
    } else if (shader.contains("file")) {
        // An empty baseDir must leave the name as it is: putting "/" in front would turn a
        // relative name into one that starts at the root.
        const std::string path = baseDir.empty() ? shader["file"].get<std::string>()
                                                 : baseDir + "/" + shader["file"].get<std::string>();
        std::ifstream in(path, std::ios::binary);
        if (!in) throw OsbError("cannot read shader \"" + path + "\"");
        source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        throw OsbError("a shader needs \"source\" or \"file\"");
    }
    const std::string profile = shader.value("profile", std::string(stage == 0 ? "vs_3_0" : "ps_3_0"));
    std::vector<uint8_t> code;
    std::string messages;
    if (!gpu::compileShader(source, profile, shader.value("entry", std::string("main")), code, messages))
        throw OsbError("shader \"" + shader.value("name", std::string()) + "\" does not compile:\n" + messages);
    return code;
}

// Fills the shader table and its header fields at 62, 72 and 88, which exist only in the long
// forms. The header holds the table's offset in the block, but offsets inside shader records and
// input elements count from the start of the table, hence the subtractions.
void writeShaderTable(Block& b, const json& shaders, const std::string& baseDir) {
    const uint32_t count = static_cast<uint32_t>(shaders.size());
    const uint32_t table = b.reserve(uint64_t(kShaderRecordSize) * count);
    b.u16(62, count);
    b.u16(72, kShaderRecordSize);
    b.u32(88, table);
    for (uint32_t i = 0; i < count; ++i) {
        const json& s = shaders[i];
        const uint32_t at = table + kShaderRecordSize * i;
        const std::string stageName = s.value("stage", std::string("vertex"));
        if (stageName != "vertex" && stageName != "pixel") throw OsbError("a shader stage is vertex or pixel");
        const uint8_t stage = stageName == "vertex" ? 0 : 1;
        b.u32(at, keyField(s, "name"));
        b.u8(at + 4, stage);
        if (stage == 0) {
            const json& elements = arrayField(s, "elements");
            // The count is stored in a single byte, at 5 of the record.
            if (elements.size() > 255) throw OsbError("a vertex shader has at most 255 input elements");
            const uint32_t list = b.reserve(uint64_t(kInputElementSize) * elements.size());
            b.u8(at + 5, static_cast<uint32_t>(elements.size()));
            b.u16(at + 6, kInputElementSize);
            b.u32(at + 8, list - table);
            for (size_t k = 0; k < elements.size(); ++k) {
                const json& e = elements[k];
                const uint32_t eat = list + kInputElementSize * static_cast<uint32_t>(k);
                b.u32(eat, number<uint32_t>(e, "type", 0));
                b.u32(eat + 4, number<uint32_t>(e, "usage", 0));
                b.u32(eat + 8, number<uint32_t>(e, "index", 0));
                const std::string name = e.value("name", std::string());
                std::vector<uint8_t> text(name.begin(), name.end());
                // No length is stored for the name, so the zero byte marks its end.
                text.push_back(0);
                // The append runs before the write, as arguments are evaluated before the call.
                // eat is an offset and not a pointer, so it stays valid when the block grows.
                b.u32(eat + 12, b.append(text) - table);
            }
        }
        const std::vector<uint8_t> layout = uniformLayout(s);
        b.u32(at + 12, static_cast<uint32_t>(layout.size()));
        b.u32(at + 16, b.append(layout) - table);
        const std::vector<uint8_t> code = compiledCode(s, baseDir, stage);
        b.u32(at + 20, static_cast<uint32_t>(code.size()));
        b.u32(at + 24, b.append(code) - table);
    }
}

// Like the shader table, with payload offsets counted from the table start. Pass, vertex and pixel
// are stored as keys and not as indices, so reordering passes or shaders does not change a set.
void writeShaderSets(Block& b, const json& sets) {
    const uint32_t count = static_cast<uint32_t>(sets.size());
    const uint32_t table = b.reserve(uint64_t(kPassEntrySize) * count);
    b.u16(64, count);
    b.u16(74, kPassEntrySize);
    b.u32(92, table);
    for (uint32_t i = 0; i < count; ++i) {
        const json& set = sets[i];
        const json& entries = arrayField(set, "entries");
        if (entries.size() > 255) throw OsbError("a shader set has at most 255 entries");
        const uint32_t at = table + kPassEntrySize * i;
        b.u32(at, keyField(set, "name"));
        b.u8(at + 4, static_cast<uint32_t>(entries.size()));
        b.u16(at + 6, kShaderSetEntrySize);
        const uint32_t payload = b.reserve(uint64_t(kShaderSetEntrySize) * entries.size());
        b.u32(at + 8, payload - table);
        for (size_t k = 0; k < entries.size(); ++k) {
            const json& e = entries[k];
            const uint32_t eat = payload + kShaderSetEntrySize * static_cast<uint32_t>(k);
            b.u32(eat, keyField(e, "pass"));
            b.u32(eat + 4, keyField(e, "vertex"));
            b.u32(eat + 8, keyField(e, "pixel"));
            b.u32(eat + 12, number<bool>(e, "fullScreen", false) ? 1u : 0u);
        }
    }
}

std::vector<uint8_t> buildOsb(const json& d, const std::string& baseDir) {
    if (!d.is_object()) throw OsbError("the description is a JSON object");
    // Either palette key selects the long-palette form when no form is given. An explicit smaller
    // form with palette data is refused below, because only the 108-byte header has the fields
    // from 96 on.
    const bool hasPalette = d.contains("palette") || d.contains("paletteAnimes");
    const std::string form = d.value("form", std::string(hasPalette ? "long-palette" : "long"));
    uint32_t headerSize = 0;
    if (form == "short") headerSize = 44;
    else if (form == "short-normal") headerSize = 56;
    else if (form == "long") headerSize = 96;
    else if (form == "long-palette") headerSize = 108;
    else throw OsbError("\"form\" is short, short-normal, long or long-palette");
    const bool shortForm = headerSize <= 56;
    if (hasPalette && headerSize < 108) throw OsbError("palettes need the long-palette form");

    Block b;
    b.reserve(headerSize);
    b.u32(0, headerSize);
    writeLabels(b, headerSize, arrayField(d, "labels"));

    const json& cells = arrayField(d, "cells");
    if (!cells.empty()) {
        // One 16-byte entry per cell, with the attack pair at 0 and the damage pair at 8. The
        // whole table is reserved before the first box is appended, which keeps entry k at
        // boxTable + 16 * k.
        const uint32_t boxTable = b.reserve(16ull * cells.size());
        b.u32(40, boxTable);
        for (size_t k = 0; k < cells.size(); ++k) {
            writeBoxes(b, boxTable + 16 * static_cast<uint32_t>(k), arrayField(cells[k], "attack"));
            writeBoxes(b, boxTable + 16 * static_cast<uint32_t>(k) + 8, arrayField(cells[k], "damage"));
        }
    }
    // The length covers header, labels, tracks and boxes, so it has to be taken before any image
    // is added. Aligning first makes it also the place where the next data starts, which both
    // branches below rely on.
    b.align();
    const uint32_t sequenceLength = b.size();

    if (shortForm) {
        b.u32(20, sequenceLength);
        // The short forms hold one image and, with the 56-byte header, a normal map beside it. No
        // offset is stored for the image, since it begins at the sequence length. The normal map
        // has its offset at 52 and its size at 44, but its width, height and format are not
        // stored.
        if (d.contains("image")) {
            const Image image = readImage(d["image"], baseDir);
            b.u32(4, static_cast<uint32_t>(image.bytes.size()));
            b.u32(8, image.format);
            b.u32(12, image.width);
            b.u32(16, image.height);
            b.append(image.bytes);
            if (headerSize == 56 && d.contains("normalMap")) {
                const Image normal = readImage(d["normalMap"], baseDir);
                b.u32(44, static_cast<uint32_t>(normal.bytes.size()));
                b.u32(52, b.append(normal.bytes));
            }
        }
    } else {
        b.u32(76, sequenceLength);
        const json& textures = arrayField(d, "textures");
        // Unlike the tables after it, this one has no offset in the header: it starts at the
        // sequence length stored at 76. It must stay the first thing reserved in this branch.
        const uint32_t records = b.reserve(uint64_t(kTextureRecordSize) * textures.size());
        b.u16(56, static_cast<uint32_t>(textures.size()));
        b.u16(66, kTextureRecordSize);
        for (size_t i = 0; i < textures.size(); ++i) {
            const json& t = textures[i];
            const Image image = readImage(t, baseDir);
            const uint32_t at = records + kTextureRecordSize * static_cast<uint32_t>(i);
            b.u32(at + 4, static_cast<uint32_t>(image.bytes.size()));
            b.u32(at + 8, keyField(t, "name", hashOf("diffuse")));
            b.u32(at + 12, image.width);
            b.u32(at + 16, image.height);
            b.u32(at + 20, image.format);
            // Image offsets count from the start of the block, unlike those in the shader table.
            b.u32(at, b.append(image.bytes));
        }
        const json& targets = arrayField(d, "renderTargets");
        const uint32_t targetTable = b.reserve(uint64_t(kRenderTargetRecordSize) * targets.size());
        b.u16(58, static_cast<uint32_t>(targets.size()));
        b.u16(68, kRenderTargetRecordSize);
        b.u32(80, targetTable);
        for (size_t i = 0; i < targets.size(); ++i) {
            const json& t = targets[i];
            const uint32_t at = targetTable + kRenderTargetRecordSize * static_cast<uint32_t>(i);
            b.u32(at, keyField(t, "name"));
            b.u32(at + 4, number<uint32_t>(t, "width", 0));
            b.u32(at + 8, number<uint32_t>(t, "height", 0));
            b.u32(at + 12, number<uint32_t>(t, "format", 0));
        }
        const json& passes = arrayField(d, "passes");
        const uint32_t passTable = b.reserve(uint64_t(kPassSettingsSize) * passes.size());
        b.u16(60, static_cast<uint32_t>(passes.size()));
        b.u16(70, kPassSettingsSize);
        b.u32(84, passTable);
        for (size_t i = 0; i < passes.size(); ++i) {
            const std::vector<uint8_t> record = passRecord(passes[i]);
            // The address is taken afresh from the vector in each round, since a pointer kept from
            // before an append could be left dangling when the storage moves.
            std::memcpy(b.bytes.data() + passTable + kPassSettingsSize * i, record.data(), record.size());
        }
        writeShaderTable(b, arrayField(d, "shaders"), baseDir);
        writeShaderSets(b, arrayField(d, "shaderSets"));
        if (headerSize >= 108) {
            const json& palette = arrayField(d, "palette");
            if (palette.size() > 0xffff) throw OsbError("at most 65535 palette rows");
            b.u16(96, static_cast<uint32_t>(palette.size()));
            // The rows are gathered first and appended in one piece, so that the single offset at
            // 100 and the 16-bit count at 96 describe them all.
            std::vector<uint8_t> rows;
            for (const json& row : palette) {
                const std::vector<uint8_t> r = paletteRow(row);
                rows.insert(rows.end(), r.begin(), r.end());
            }
            b.u32(100, b.append(rows));
            const json& animes = arrayField(d, "paletteAnimes");
            if (!animes.empty()) {
                b.u16(98, static_cast<uint32_t>(animes.size()));
                b.u32(104, b.append(paletteAnimeTable(animes)));
            }
        }
    }
    // The header fields at 24 and 28 lie in the part that all forms share. Without cells both are
    // 0 and the table, then just a zero count, is not appended.
    const std::vector<uint8_t> table = cellTable(cells);
    b.u32(24, cells.empty() ? 0 : static_cast<uint32_t>(table.size()));
    b.u32(28, cells.empty() ? 0 : b.append(table));
    return b.bytes;
}

} // namespace

std::optional<std::vector<uint8_t>> buildOsbBlock(const nlohmann::json& description, const std::string& baseDir,
                                                  std::string& error) {
    return guardedBuild(&buildOsb, description, baseDir, error);
}

// buildOsbBlock runs first, and its result, empty after a failure, goes to packedFile with the
// same error string.
std::optional<std::vector<uint8_t>> buildOsbFile(const nlohmann::json& description, const std::string& baseDir,
                                                 std::string& error) {
    return packedFile(buildOsbBlock(description, baseDir, error), "osb", "the sequence", error);
}

} // namespace qordata
