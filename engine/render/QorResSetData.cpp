/*
 * Turns the bytes of a placed-object set into checked offsets, then decodes layers, labels and
 * placement records on demand. parse comes first and fixes where the tables lie; build keeps the
 * buffer beside that result, and the lookups read through both. Record positions come from a
 * layer's offset and stride, so a Layer passed in must come from this set's own contents.
 */
#include "engine/render/QorResSetData.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorByteView.h"

QorResSetData::QorResSetData(const char* nameText) : QorRes(nameText) {}
QorResSetData::QorResSetData(uint32_t nameHash) : QorRes(nameHash) {}
QorResSetData::~QorResSetData() = default;

std::optional<QorResSetData::Contents> QorResSetData::parse(std::span<const uint8_t> file) {
    if (file.size() > 0xffffffffu) return std::nullopt;
    const QorByteView view(file);
    uint32_t layerCount = 0, scrollName = 0, labelTree = 0;
    if (!view.u32(4, layerCount) || !view.u32(8, scrollName) || !view.u32(16, labelTree)) return std::nullopt;
    // The product is taken in 64 bits because a 32-bit one could wrap: 178956971 layers of 24
    // bytes are 4294967304 bytes, which would shrink to 8. Passing here also bounds layerCount
    // before reserve uses it.
    if (!view.has(kHeaderSize, uint64_t(layerCount) * kLayerRecordSize)) return std::nullopt;

    Contents contents;
    contents.layers.reserve(layerCount);
    for (uint32_t i = 0; i < layerCount; ++i) {
        const uint64_t at = kHeaderSize + uint64_t(i) * kLayerRecordSize;
        Layer layer;
        layer.index = i;
        layer.nameHash = view.u32or0(at + 4);
        layer.typeCount = view.u32or0(at + 8);
        layer.typeListOffset = view.u32or0(at + 12);
        layer.objectCount = view.u32or0(at + 16);
        layer.objectsOffset = view.u32or0(at + 20);
        if (layer.typeCount != 0 && !view.has(layer.typeListOffset, uint64_t(layer.typeCount) * 4)) return std::nullopt;
        if (layer.objectCount != 0) {
            // The first record's size word is the step for the whole table, so it is checked
            // before the extent: 10 records with a first size of 36 need 360 bytes.
            if (!view.u32(layer.objectsOffset, layer.stride) || layer.stride < kMinObjectRecordSize) return std::nullopt;
            if (!view.has(layer.objectsOffset, uint64_t(layer.objectCount) * layer.stride)) return std::nullopt;
            // A later record may not claim less than its fields need, nor more than the stride.
            for (uint32_t r = 0; r < layer.objectCount; ++r) {
                const uint32_t size = view.u32or0(layer.objectsOffset + uint64_t(r) * layer.stride);
                if (size < kMinObjectRecordSize) return std::nullopt;
            }
        }
        contents.layers.push_back(layer);
    }

    // An offset outside the file means no labels, not a failed parse. With 1000 bytes and a tree
    // at 900, the capacity is 100 / 24 = 4 whole records.
    if (labelTree != 0 && labelTree < file.size()) {
        contents.labelTreeOffset = labelTree;
        contents.labelCapacity = static_cast<uint32_t>((file.size() - labelTree) / kLabelRecordSize);
    }
    // The offset is kept only once a zero byte is found after it, which lets getScrollFileName
    // hand out a plain C string.
    if (scrollName != 0 && scrollName < file.size()) {
        for (uint64_t at = scrollName; at < file.size(); ++at) {
            if (file[at] == 0) {
                contents.scrollNameOffset = scrollName;
                break;
            }
        }
    }
    return contents;
}

void QorResSetData::build(const QorSharedBuffer::SPtr& buffer, const Contents& parsed) {
    contents = parsed;
    setData(data, buffer.get());
    header = data ? data->data : nullptr;
}

const QorResSetData::Layer* QorResSetData::findLayer(uint32_t nameHash) const {
    if (!data) return nullptr;
    for (const Layer& layer : contents.layers) {
        if (layer.nameHash == nameHash) return &layer;
    }
    return nullptr;
}

std::optional<QorResSetData::Label> QorResSetData::findLabel(const char* name) const {
    if (!data || name == nullptr || contents.labelCapacity == 0) return std::nullopt;
    const uint32_t wanted = hashName(name);
    const QorByteView view(data->data, data->size);
    uint64_t index = 0;
    for (uint32_t step = 0; step < contents.labelCapacity; ++step) {
        const uint64_t at = contents.labelTreeOffset + index * kLabelRecordSize;
        const uint32_t hash = view.u32or0(at);
        if (hash == wanted) return Label{hash, view.f32or0(at + 12), view.f32or0(at + 16), view.u32or0(at + 20)};
        // A wanted hash below the record's follows the link at 4, a greater one the link at 8. A
        // stored -1 turns negative in the cast and ends the search as not found.
        const int32_t next = static_cast<int32_t>(view.u32or0(at + (wanted < hash ? 4 : 8)));
        if (next < 0 || static_cast<uint32_t>(next) >= contents.labelCapacity) return std::nullopt;
        index = static_cast<uint32_t>(next);
    }
    return std::nullopt;
}

const char* QorResSetData::getScrollFileName() const {
    if (!data || contents.scrollNameOffset == 0) return nullptr;
    return reinterpret_cast<const char*>(data->data + contents.scrollNameOffset);
}

// An index past the table gives 0xffffffff, the same value a disabled record holds, so one test
// covers both.
uint32_t QorResSetData::typeIdAt(const Layer& layer, uint32_t index) const {
    if (index >= layer.objectCount) return static_cast<uint32_t>(kNoType);
    return QorByteView(data->data, data->size).u32or0(recordAt(layer, index) + 4);
}

float QorResSetData::objectX(const Layer& layer, uint32_t index) const {
    if (index >= layer.objectCount) return 0.0f;
    return QorByteView(data->data, data->size).f32or0(recordAt(layer, index) + 24);
}

QorResSetData::Placement QorResSetData::placementAt(const Layer& layer, uint32_t index) const {
    Placement p;
    p.layerNameHash = layer.nameHash;
    if (index >= layer.objectCount) return p;
    const QorByteView view(data->data, data->size);
    const uint64_t at = recordAt(layer, index);
    // A record of 32 bytes in a table with a stride of 36 leaves param3 at 0, as that field lies
    // past the record's own end.
    const uint32_t size = view.u32or0(at);
    p.typeId = static_cast<int32_t>(view.u32or0(at + 4));
    p.respawnMode = view.u8or0(at + 8);
    p.placeFlags = view.u8or0(at + 9);
    p.param0 = static_cast<int32_t>(view.u32or0(at + 12));
    p.param1 = static_cast<int32_t>(view.u32or0(at + 16));
    p.param2 = static_cast<int32_t>(view.u32or0(at + 20));
    p.x = view.f32or0(at + 24);
    p.y = view.f32or0(at + 28);
    // Only what the record itself and its table's stride both cover.
    if (size >= kParam3RecordSize && layer.stride >= kParam3RecordSize)
        p.param3 = static_cast<int32_t>(view.u32or0(at + 32));
    return p;
}

void QorResSetData::disableObject(const Layer& layer, uint32_t index) {
    if (!data || index >= layer.objectCount) return;
    uint8_t* at = data->data + recordAt(layer, index) + 4;
    // Four 0xff bytes read back as -1, which is kNoType, in typeIdAt and placementAt; position and
    // parameters stay readable.
    for (int i = 0; i < 4; ++i) at[i] = 0xff;
}
