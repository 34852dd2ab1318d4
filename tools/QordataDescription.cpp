/*
 * Turns JSON descriptions into the binary blocks of data files and wraps that work as a command.
 * Fields are read by helpers that throw on bad input, and blocks grow by reserving space and
 * filling it through offsets. The guarded build turns exceptions into an error text, packing takes
 * the finished block, and the command callback reads the JSON, picks the raw or packed builder and
 * writes the result.
 */
#include "tools/QordataDescription.h"

#include "engine/core/QorHashName.h"
#include "platform/gpu/PngImage.h"
#include "tools/QordataPack.h"

#include <algorithm>
#include <cstring>
#include <CLI/CLI.hpp>

#include <fstream>
#include <memory>
#include <ostream>

namespace qordata {

// Padding goes in front of the new space, not behind it: with 5 bytes present, reserve(8) pads to
// 8, returns 8 and leaves 16. Callers keep offsets rather than pointers, because the resize may
// move the bytes.
uint32_t Block::reserve(uint64_t length) {
    align();
    const uint64_t at = bytes.size();
    if (at + length > 0x7fffffffu) throw DescriptionError("the data do not fit a 32-bit file");
    bytes.resize(at + length, 0);
    return static_cast<uint32_t>(at);
}

uint32_t Block::append(const std::vector<uint8_t>& data) {
    const uint32_t at = reserve(data.size());
    if (!data.empty()) std::memcpy(bytes.data() + at, data.data(), data.size());
    return at;
}

void Block::align() {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
}

void Block::f32(uint32_t at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(at, v);
}

uint32_t hashOf(const std::string& text) { return hashName(text.c_str(), static_cast<uint32_t>(text.size())); }

// A key given as a number, or as a name that is hashed.
uint32_t keyOf(const json& value) {
    // Integers are converted to 32 bits without a range check, so -1 becomes 0xffffffff; a
    // fractional number is refused below.
    if (value.is_number_unsigned() || value.is_number_integer()) return value.get<uint32_t>();
    if (value.is_string()) return hashOf(value.get<std::string>());
    throw DescriptionError("a key must be a number or a name");
}

const json& arrayField(const json& object, const char* field) {
    // Static, so that the reference returned for a missing member stays valid after the call.
    // Otherwise the result refers into object and lives only as long as it does.
    static const json kNone = json::array();
    // Anything but an object is refused as `value()` would refuse it.
    if (!object.is_object()) return object.at(field);
    auto it = object.find(field);
    return it == object.end() || it->is_null() ? kNone : *it;
}

// A missing or null field gives the fallback, while an empty name gives 0 without being hashed.
uint32_t keyField(const json& object, const char* field, uint32_t fallback) {
    auto it = object.find(field);
    if (it == object.end() || it->is_null()) return fallback;
    if (it->is_string() && it->get<std::string>().empty()) return 0;
    return keyOf(*it);
}

// A missing field leaves out untouched, so the caller's defaults stand. Unlike in number(), null
// does not count as missing: it is not an array and throws.
void floats(const json& object, const char* field, float* out, size_t count) {
    auto it = object.find(field);
    if (it == object.end()) return;
    if (!it->is_array() || it->size() != count)
        throw DescriptionError(std::string("\"") + field + "\" needs " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) out[i] = (*it)[i].get<float>();
}

// Stores the lowest byte first, so 0xFF102030 becomes 30 20 10 FF: blue, green, red, alpha.
void putArgb(std::vector<uint8_t>& out, uint32_t argb) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(argb >> (8 * i)));
}

// The first of "png", "pixels" and "bytes" that is present supplies the data. A PNG replaces the
// described width and height with its own; the other two keep them. With none present the image
// has its described size and no bytes.
Image readImage(const json& t, const std::string& baseDir) {
    Image image;
    image.format = number<uint32_t>(t, "format", 0);
    image.width = number<uint32_t>(t, "width", 0);
    image.height = number<uint32_t>(t, "height", 0);
    if (t.contains("png")) {
        const std::string path = baseDir.empty() ? t["png"].get<std::string>() : baseDir + "/" + t["png"].get<std::string>();
        std::optional<gpu::PngImage> png = gpu::readPng(path);
        if (!png) throw DescriptionError("cannot read PNG \"" + path + "\"");
        if (image.format != 0) throw DescriptionError("PNG images are written in format 0");
        image.width = png->width;
        image.height = png->height;
        for (uint32_t argb : png->argb) putArgb(image.bytes, argb);
    } else if (t.contains("pixels")) {
        if (image.format != 0) throw DescriptionError("\"pixels\" are written in format 0");
        for (const json& p : t["pixels"]) putArgb(image.bytes, p.get<uint32_t>());
        // Each colour takes 4 bytes, so a 2 x 3 image needs 6 colours, 24 bytes.
        if (image.bytes.size() != uint64_t(image.width) * image.height * 4)
            throw DescriptionError("\"pixels\" must hold width x height colours");
    } else if (t.contains("bytes")) {
        // Raw stored texels of any format, taken as they stand (also when short).
        for (const json& b : t["bytes"]) image.bytes.push_back(b.get<uint8_t>());
    }
    return image;
}

namespace {

// Indices of a search tree over sorted keys: the root first, then each subtree in preorder.
void treeOrder(size_t lo, size_t hi, std::vector<size_t>& order) {
    // The range is half-open, and an even count takes the upper of its two middle keys. For 5 keys
    // the order is 2, 1, 0, 4, 3.
    if (lo >= hi) return;
    const size_t mid = lo + (hi - lo) / 2;
    order.push_back(mid);
    treeOrder(lo, mid, order);
    treeOrder(mid + 1, hi, order);
}

} // namespace

// The caller sorts its keys first and stores record i from sorted key order[i]. For 5 keys, record
// 0 holds key 2, with record 1 (key 1) on its left and record 3 (key 4) on its right. A count of 0
// gives empty lists.
TreeLinks buildTree(size_t count) {
    TreeLinks t;
    treeOrder(0, count, t.order);
    std::vector<uint32_t> recordOf(count);
    // The inverse of order: from a sorted key's index to the record that holds it, needed because
    // children are found by key index but stored as record indices.
    for (size_t i = 0; i < t.order.size(); ++i) recordOf[t.order[i]] = static_cast<uint32_t>(i);
    t.left.assign(count, kNone);
    t.right.assign(count, kNone);
    // Rebuild the same recursion to find children.
    struct Walk {
        const std::vector<uint32_t>& recordOf;
        TreeLinks& t;
        void run(size_t lo, size_t hi) {
            if (lo >= hi) return;
            const size_t mid = lo + (hi - lo) / 2;
            // These must pick the same middles as treeOrder does for the two halves, [lo, mid) and
            // [mid + 1, hi); otherwise the links would name records that are not the roots of
            // those subtrees.
            const size_t leftMid = lo + (mid - lo) / 2;
            const size_t rightMid = mid + 1 + (hi - mid - 1) / 2;
            // An empty half has no middle key, so its link keeps the kNone assigned above.
            if (lo < mid) t.left[recordOf[mid]] = recordOf[leftMid];
            if (mid + 1 < hi) t.right[recordOf[mid]] = recordOf[rightMid];
            run(lo, mid);
            run(mid + 1, hi);
        }
    } walk{recordOf, t};
    walk.run(0, count);
    return t;
}

std::vector<uint8_t> paletteRow(const json& row) {
    if (!row.is_array() || row.size() > 256) throw DescriptionError("a palette row holds at most 256 colours");
    std::vector<uint8_t> bytes;
    for (const json& c : row) putArgb(bytes, c.get<uint32_t>());
    // Short rows are filled with zero colours; the limit of 256 colours at 4 bytes each is exactly
    // 1024 bytes, so this never cuts a row.
    bytes.resize(kPaletteRowBytes, 0);
    return bytes;
}

// The palette-animation table: animation entries from offset 0 (the table's two strides sit in
// the first entry's words 3 and 4), each with its colour rows and a tree of tracks.
std::vector<uint8_t> paletteAnimeTable(const json& animes) {
    Block t;
    std::vector<std::pair<uint32_t, const json*>> sorted;
    // The pointers refer into animes, which outlives this list, so sorting moves small pairs
    // rather than whole JSON objects.
    for (const json& a : animes) sorted.push_back({keyField(a, "key"), &a});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
    const TreeLinks tree = buildTree(sorted.size());
    // Space for at least one entry, even for an empty list, since the two strides are written into
    // the first entry in any case. All entries are reserved together so that record r starts at 52
    // * r; rows and tracks follow behind them.
    t.reserve(uint64_t(kAnimeEntrySize) * std::max<size_t>(sorted.size(), 1));
    t.u32(12, kAnimeEntrySize);
    t.u32(16, kTrackEntrySize);
    for (size_t r = 0; r < tree.order.size(); ++r) {
        const json& a = *sorted[tree.order[r]].second;
        const uint32_t at = kAnimeEntrySize * static_cast<uint32_t>(r);
        t.u32(at, sorted[tree.order[r]].first);
        t.u32(at + 4, tree.left[r]);
        t.u32(at + 8, tree.right[r]);
        t.u32(at + 20, 4);
        t.u8(at + 24, number<uint32_t>(a, "row", 0));
        const uint32_t colours = number<uint32_t>(a, "colors", 0);
        t.u32(at + 32, number<uint32_t>(a, "firstColumn", 0));
        t.u32(at + 36, colours);
        const json& rows = arrayField(a, "rows");
        // Rows lie end to end. With 3 colours and 2 rows this reserves 24 bytes, and colour 2 of
        // row 1 goes to rowsAt + 4 * (3 * 1 + 2) = rowsAt + 20. The 4ull makes the product 64-bit,
        // so that reserve() can refuse a size that is too large.
        const uint32_t rowsAt = t.reserve(4ull * colours * rows.size());
        t.u32(at + 40, rowsAt);
        for (size_t k = 0; k < rows.size(); ++k) {
            // Checked before the colours are read by index, and it also keeps each row within the
            // space reserved from "colors".
            if (rows[k].size() != colours) throw DescriptionError("every palette-animation row holds \"colors\" colours");
            for (uint32_t c = 0; c < colours; ++c)
                t.u32(rowsAt + 4 * (colours * static_cast<uint32_t>(k) + c), rows[k][c].get<uint32_t>());
        }
        std::vector<std::pair<uint32_t, const json*>> tracks;
        for (const json& tr : arrayField(a, "tracks")) tracks.push_back({keyField(tr, "key"), nullptr});
        const json& trackList = arrayField(a, "tracks");
        // The pointers are matched to the keys by position, so this has to come before the sort
        // changes the order.
        for (size_t k = 0; k < trackList.size(); ++k) tracks[k].second = &trackList[k];
        std::sort(tracks.begin(), tracks.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        const TreeLinks trackTree = buildTree(tracks.size());
        // The track entries are reserved as one run before any frames, because the tree links are
        // indices into that run; each track's frames are added after it.
        const uint32_t entries = t.reserve(uint64_t(kTrackEntrySize) * tracks.size());
        t.u32(at + 48, entries);
        for (size_t k = 0; k < trackTree.order.size(); ++k) {
            const json& tr = *tracks[trackTree.order[k]].second;
            const uint32_t eat = entries + kTrackEntrySize * static_cast<uint32_t>(k);
            t.u32(eat, tracks[trackTree.order[k]].first);
            t.u32(eat + 4, trackTree.left[k]);
            t.u32(eat + 8, trackTree.right[k]);
            const json& frames = arrayField(tr, "frames");
            if (frames.size() > 0xfffe) throw DescriptionError("a palette track has at most 65534 frames");
            t.u16(eat + 12, static_cast<uint32_t>(frames.size()));
            const json cont = tr.value("continue", json());
            // A track without "continue", or with null, stores 0xffff. A given number is cut to
            // its low 16 bits by u16.
            t.u16(eat + 14, cont.is_null() ? 0xffffu : cont.get<uint32_t>());
            const uint32_t framesAt = t.reserve(4ull * frames.size());
            t.u32(eat + 16, framesAt);
            // A frame is a pair of 16-bit values in 4 bytes, so frame 2 starts at framesAt + 8.
            // at() throws when a pair is too short.
            for (size_t f = 0; f < frames.size(); ++f) {
                t.u16(framesAt + 4 * static_cast<uint32_t>(f), frames[f].at(0).get<uint32_t>());
                t.u16(framesAt + 4 * static_cast<uint32_t>(f) + 2, frames[f].at(1).get<uint32_t>());
            }
        }
    }
    return t.bytes;
}

std::optional<std::vector<uint8_t>> guardedBuild(BlockBuilder build, const json& description,
                                                 const std::string& baseDir, std::string& error) {
    // Catches every standard exception, so a JSON value of the wrong type ends up in the error
    // text just as a DescriptionError does.
    try {
        return build(description, baseDir);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> packedFile(std::optional<std::vector<uint8_t>> block, const char* kind,
                                               const char* what, std::string& error) {
    // The builder has already set the error when there is no block, so it is passed on unchanged.
    if (!block) return std::nullopt;
    // The lookup's result is dereferenced at once, so kind must be one that findDataKind knows.
    std::optional<std::vector<uint8_t>> packed = packData(*block, *findDataKind(kind), true);
    if (!packed) error = std::string(what) + " is too large to pack";
    return packed;
}

void addJsonWriterCommand(CLI::App& command, CommandContext& context, const char* kind, const char* what,
                          BuildFunction buildBlock, BuildFunction buildFile) {
    struct Values {
        std::string in, out;
        bool raw = false;
    };
    // The options write into these values during the parse, after this function has returned. The
    // callback holds a shared pointer to them, which keeps them alive as long as the command keeps
    // its callback.
    auto values = std::make_shared<Values>();
    const std::string name = kind;
    command.add_option("IN", values->in, "the JSON description (docs/qordata-" + name + ".md)")->required();
    command.add_option("OUT", values->out, std::string("the ") + what + " file to write")->required();
    command.add_flag("--raw", values->raw, "write the block unscrambled and uncompressed");
    command.callback([values, &context, name, buildBlock, buildFile] {
        std::ifstream in(values->in);
        if (!in) return fail(context, name, "cannot open input file \"" + values->in + "\"");
        json description;
        try {
            in >> description;
        } catch (const std::exception& e) {
            return fail(context, name, "\"" + values->in + "\" is not valid JSON: " + e.what());
        }
        // Image files are named relative to the description.
        const size_t slash = values->in.find_last_of('/');
        // "maps/a.json" gives "maps" and "a.json" gives ".", so image names do not depend on the
        // working folder alone.
        const std::string baseDir = slash == std::string::npos ? "." : values->in.substr(0, slash);
        std::string error;
        std::optional<std::vector<uint8_t>> bytes =
            values->raw ? buildBlock(description, baseDir, error) : buildFile(description, baseDir, error);
        if (!bytes) return fail(context, name, "\"" + values->in + "\": " + error);
        if (!writeWholeFile(values->out, *bytes, error)) fail(context, name, error);
    });
}

} // namespace qordata
