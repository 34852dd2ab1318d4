#pragma once
// A loaded placed-object set (".stb"): named layers of placement records, a label tree and the
// name of the scroll map the set belongs to. The file is checked whole by parse before it is
// kept, so that every layer's type list and object table lie inside it and every record is at
// least as long as its fields; the label tree is walked in at most as many steps as it has
// records.
//
// Header words: 0 not read, 4 layer count, 8 offset of the scroll file name (a zero-terminated
// string; 0: none), 12 not read, 16 offset of the label tree (0: no labels), then the 24-byte
// layer records. Label records are 24 bytes: name hash, less index, greater index (the tree
// links, -1 for none), then x and y (floats) and a flag word at 12, 16 and 20.
#include "engine/core/QorSharedBuffer.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QorResSetData : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSetData>;

    static constexpr uint32_t kHeaderSize = 20;
    static constexpr uint32_t kLayerRecordSize = 24;
    static constexpr uint32_t kLabelRecordSize = 24;
    static constexpr uint32_t kMinObjectRecordSize = 32;
    // Records of at least this size carry param3.
    static constexpr uint32_t kParam3RecordSize = 36;
    static constexpr int32_t kNoType = -1;

    // One layer as the checks found it; offsets count from the start of the file.
    struct Layer {
        uint32_t index = 0;
        uint32_t nameHash = 0;
        uint32_t typeCount = 0;
        uint32_t typeListOffset = 0;
        uint32_t objectCount = 0;
        uint32_t objectsOffset = 0;
        // The size of the first record; 0 for an empty table.
        uint32_t stride = 0;
    };
    struct Contents {
        std::vector<Layer> layers;
        uint32_t labelTreeOffset = 0;
        // Label records that fit between the tree's offset and the end of the file.
        uint32_t labelCapacity = 0;
        // 0 when the file names no scroll map or the name does not end inside the file.
        uint32_t scrollNameOffset = 0;
    };
    struct Label {
        uint32_t nameHash = 0;
        float x = 0.0f;
        float y = 0.0f;
        uint32_t flags = 0;
    };
    // One placement record, decoded; also what a spawned work's workHook receives.
    struct Placement {
        int32_t typeId = kNoType;
        uint8_t respawnMode = 0;
        uint8_t placeFlags = 0;
        int32_t param0 = 0;
        int32_t param1 = 0;
        int32_t param2 = 0;
        int32_t param3 = 0;
        float x = 0.0f;
        float y = 0.0f;
        uint32_t layerNameHash = 0;
    };

    explicit QorResSetData(const char* nameText);
    explicit QorResSetData(uint32_t nameHash);
    ~QorResSetData() override;

    // Nothing when a layer's type list or object table leaves the file, when a table's stride or
    // a record's own size is below 32, or when the layer records do not fit.
    static std::optional<Contents> parse(std::span<const uint8_t> file);
    // Keeps the buffer that parse accepted.
    void build(const QorSharedBuffer::SPtr& buffer, const Contents& contents);

    // The first layer of a name hash, or null.
    const Layer* findLayer(uint32_t nameHash) const;
    // The label of a name, or nothing.
    std::optional<Label> findLabel(const char* name) const;
    // The scroll file name, or null when the set names none.
    const char* getScrollFileName() const;

    uint32_t typeIdAt(const Layer& layer, uint32_t index) const;
    Placement placementAt(const Layer& layer, uint32_t index) const;
    float objectX(const Layer& layer, uint32_t index) const;
    // Sets the record's type to none in memory, for as long as the data lives.
    void disableObject(const Layer& layer, uint32_t index);

    QorSharedBuffer::SPtr data;
    const uint8_t* header = nullptr;
    Contents contents;

private:
    uint64_t recordAt(const Layer& layer, uint32_t index) const {
        return uint64_t(layer.objectsOffset) + uint64_t(index) * layer.stride;
    }
};
