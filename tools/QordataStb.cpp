/*
 * Turns a JSON description into a set block: a 20-byte header, one 24-byte record per layer, then
 * each layer's type list and object table, the label tree and the scroll name. build reserves each
 * region before filling it and stores the region's offset in the header or layer record. Objects
 * are ordered by x and labels by hash before they are written. buildStbBlock turns exceptions into
 * an error text, and buildStbFile packs the finished block.
 */
#include "tools/QordataStb.h"

#include "engine/core/QorHashName.h"
#include "tools/QordataDescription.h"
#include "tools/QordataPack.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace qordata {
namespace {

using nlohmann::json;

constexpr uint32_t kStbHeaderSize = 20;
constexpr uint32_t kLayerRecordSize = 24;
constexpr uint32_t kLabelRecordSize = 24;
// The bounding records lie beyond every place a camera reaches.
constexpr float kBoundX = 1.0e9f;

// A type id as [category, number], as a number, or -1 for none.
uint32_t typeIdOf(const json& value) {
    // [2, 5] becomes 0x00020005: category in the high half, number in the low half. The range
    // check keeps one half from spilling into the other.
    if (value.is_array()) {
        if (value.size() != 2) throw DescriptionError("a type id is [category, number]");
        const uint32_t category = value[0].get<uint32_t>();
        const uint32_t number = value[1].get<uint32_t>();
        if (category > 0xffff || number > 0xffff) throw DescriptionError("a type id's category and number are 16 bits each");
        return category << 16 | number;
    }
    // Negative numbers are read as signed first, so that -1 becomes 0xffffffff, the same value an
    // Object starts with.
    if (value.is_number_integer() && value.get<int64_t>() < 0) return static_cast<uint32_t>(value.get<int32_t>());
    if (value.is_number_unsigned() || value.is_number_integer()) return value.get<uint32_t>();
    // Base 0 lets the prefix choose: "0x20005" is hexadecimal, "131077" decimal. Text that does
    // not start with a number makes stoul throw, which ends in the error text.
    if (value.is_string()) return static_cast<uint32_t>(std::stoul(value.get<std::string>(), nullptr, 0));
    throw DescriptionError("a type id is [category, number] or a number");
}

// The defaults also serve as the bounding records, which change nothing but x.
struct Object {
    uint32_t typeId = 0xffffffffu;
    uint32_t respawn = 0;
    uint32_t flags = 0;
    int32_t params[4] = {0, 0, 0, 0};
    float x = 0.0f;
    float y = 0.0f;
};

Object objectOf(const json& o) {
    Object object;
    object.typeId = typeIdOf(o.at("type"));
    object.respawn = number<uint32_t>(o, "respawn", 0);
    object.flags = number<uint32_t>(o, "flags", 0);
    // Checked here because writeObject stores both as single bytes.
    if (object.respawn > 255 || object.flags > 255) throw DescriptionError("\"respawn\" and \"flags\" are bytes");
    object.x = number<float>(o, "x", 0.0f);
    object.y = number<float>(o, "y", 0.0f);
    if (auto it = o.find("params"); it != o.end()) {
        if (!it->is_array() || it->size() > 4) throw DescriptionError("\"params\" holds up to four numbers");
        // Parameters that are not given stay 0: [7, 9] gives 7, 9, 0, 0.
        for (size_t i = 0; i < it->size(); ++i) object.params[i] = (*it)[i].get<int32_t>();
    }
    return object;
}

// Writes one record at offset `at`, which the caller must already have reserved with recordSize
// bytes. The record begins with its own size.
void writeObject(Block& b, uint32_t at, uint32_t recordSize, const Object& o) {
    b.u32(at, recordSize);
    b.u32(at + 4, o.typeId);
    b.u8(at + 8, o.respawn);
    b.u8(at + 9, o.flags);
    b.u32(at + 12, static_cast<uint32_t>(o.params[0]));
    b.u32(at + 16, static_cast<uint32_t>(o.params[1]));
    b.u32(at + 20, static_cast<uint32_t>(o.params[2]));
    b.f32(at + 24, o.x);
    b.f32(at + 28, o.y);
    // The fourth parameter lies at bytes 32 to 35, past the end of a 32-byte record, where writing
    // it would run into the next record.
    if (recordSize >= 36) b.u32(at + 32, static_cast<uint32_t>(o.params[3]));
}

// less and greater are record indexes within the label table, not offsets; -1 means no child.
struct LabelRecord {
    uint32_t hash = 0;
    int32_t less = -1;
    int32_t greater = -1;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t flags = 0;
};

// Lays out labels sorted by hash as a search tree, each subtree's middle first: returns the
// record index of the subtree's root, -1 for an empty one.
int32_t placeLabels(const std::vector<LabelRecord>& sorted, size_t lo, size_t hi, std::vector<LabelRecord>& out) {
    if (lo >= hi) return -1;
    const size_t mid = lo + (hi - lo) / 2;
    // The parent takes its index before its children do, which puts the root of the whole tree at
    // 0. Five labels 0 to 4 are stored in the order 2, 1, 0, 4, 3, and the root links to records 1
    // and 3.
    const int32_t index = static_cast<int32_t>(out.size());
    out.push_back(sorted[mid]);
    const int32_t less = placeLabels(sorted, lo, mid, out);
    const int32_t greater = placeLabels(sorted, mid + 1, hi, out);
    // The links are set by index after both calls: the recursion grows out, which may move its
    // elements, so a reference taken earlier could dangle.
    out[index].less = less;
    out[index].greater = greater;
    return index;
}

std::vector<uint8_t> build(const json& d) {
    Block b;
    const json& layers = arrayField(d, "layers");
    // Header and layer records are one run at the start of the block, so layer 2 has its record at
    // 20 + 24 * 2 = 68.
    const uint32_t header = b.reserve(kStbHeaderSize + uint64_t(kLayerRecordSize) * layers.size());
    b.u32(header, 0x42545351u);  // "QSTB", not read by the loader
    b.u32(header + 4, static_cast<uint32_t>(layers.size()));

    for (size_t l = 0; l < layers.size(); ++l) {
        const json& layer = layers[l];
        const uint32_t record = kStbHeaderSize + kLayerRecordSize * static_cast<uint32_t>(l);
        std::vector<Object> objects;
        for (const json& o : arrayField(layer, "objects")) objects.push_back(objectOf(o));
        // Stable, so objects with equal x keep the order of the description.
        std::stable_sort(objects.begin(), objects.end(), [](const Object& a, const Object& c) { return a.x < c.x; });

        std::vector<uint32_t> types;
        // A given list is written as it stands, even if it differs from the types placed. Without
        // one, each type is listed once, in order of its first appearance by x.
        if (auto it = layer.find("types"); it != layer.end()) {
            for (const json& t : *it) types.push_back(typeIdOf(t));
        } else {
            for (const Object& o : objects)
                if (std::find(types.begin(), types.end(), o.typeId) == types.end()) types.push_back(o.typeId);
        }
        // Added after the sort and after the type list: the records go straight to both ends, and
        // their type id 0xffffffff stays out of a derived list.
        if (layer.value("bounds", true)) {
            Object low, high;
            low.x = -kBoundX;
            high.x = kBoundX;
            objects.insert(objects.begin(), low);
            objects.push_back(high);
        }
        const uint32_t recordSize = number<uint32_t>(layer, "recordSize", 36);
        // writeObject fills bytes 0 to 31 of each record, so a smaller one would overlap its
        // neighbour.
        if (recordSize < 32 || recordSize % 4 != 0) throw DescriptionError("\"recordSize\" is 32, 36 or more, in words");

        b.u32(record, 0);
        b.u32(record + 4, hashOf(layer.at("name").get<std::string>()));
        b.u32(record + 8, static_cast<uint32_t>(types.size()));
        const uint32_t typeList = b.reserve(4ull * types.size());
        // An empty list is marked by offset 0 as well as by its count.
        b.u32(record + 12, types.empty() ? 0 : typeList);
        for (size_t t = 0; t < types.size(); ++t) b.u32(typeList + 4 * static_cast<uint32_t>(t), types[t]);
        // The count includes the bounding records: two placed objects give 4.
        b.u32(record + 16, static_cast<uint32_t>(objects.size()));
        const uint32_t table = b.reserve(uint64_t(recordSize) * objects.size());
        b.u32(record + 20, objects.empty() ? 0 : table);
        for (size_t o = 0; o < objects.size(); ++o)
            writeObject(b, table + recordSize * static_cast<uint32_t>(o), recordSize, objects[o]);
    }

    std::vector<LabelRecord> labels;
    for (const json& label : arrayField(d, "labels")) {
        LabelRecord r;
        r.hash = hashOf(label.at("name").get<std::string>());
        r.x = number<float>(label, "x", 0.0f);
        r.y = number<float>(label, "y", 0.0f);
        r.flags = number<uint32_t>(label, "flags", 0);
        // A search by hash could reach only one of two equal labels, so a clash is refused, even
        // between different names.
        for (const LabelRecord& other : labels)
            if (other.hash == r.hash) throw DescriptionError("two labels share the hash of \"" + label["name"].get<std::string>() + "\"");
        labels.push_back(r);
    }
    if (!labels.empty()) {
        // placeLabels splits ranges at their middle and relies on this order for smaller hashes to
        // fall under less.
        std::sort(labels.begin(), labels.end(), [](const LabelRecord& a, const LabelRecord& c) { return a.hash < c.hash; });
        std::vector<LabelRecord> tree;
        placeLabels(labels, 0, labels.size(), tree);
        const uint32_t at = b.reserve(uint64_t(kLabelRecordSize) * tree.size());
        b.u32(header + 16, at);
        for (size_t i = 0; i < tree.size(); ++i) {
            const uint32_t r = at + kLabelRecordSize * static_cast<uint32_t>(i);
            b.u32(r, tree[i].hash);
            b.u32(r + 4, static_cast<uint32_t>(tree[i].less));
            b.u32(r + 8, static_cast<uint32_t>(tree[i].greater));
            b.f32(r + 12, tree[i].x);
            b.f32(r + 16, tree[i].y);
            b.u32(r + 20, tree[i].flags);
        }
    }

    if (auto it = d.find("scroll"); it != d.end() && !it->get<std::string>().empty()) {
        const std::string name = it->get<std::string>();
        // One byte more than the name, for the zero that ends it.
        const uint32_t at = b.reserve(name.size() + 1);
        // The data pointer is taken after the reserve, which may have moved the bytes.
        std::memcpy(b.bytes.data() + at, name.data(), name.size());
        b.u32(header + 8, at);
    }
    return b.bytes;
}

} // namespace

// The block comes back unpacked; error is written only on failure.
std::optional<std::vector<uint8_t>> buildStbBlock(const nlohmann::json& description, std::string& error) {
    try {
        return build(description);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Packs the same block that buildStbBlock returns, so the raw and stored forms differ only in the
// packing.
std::optional<std::vector<uint8_t>> buildStbFile(const nlohmann::json& description, std::string& error) {
    std::optional<std::vector<uint8_t>> block = buildStbBlock(description, error);
    if (!block) return std::nullopt;
    return packData(*block, *findDataKind("stb"), false);
}

} // namespace qordata
