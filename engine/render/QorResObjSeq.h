#pragma once
// A loaded sprite sequence: the sequence part of its ".osb" block (header, label tree, part
// lists, key tracks, cell boxes, emitters), the cell geometry, the texture set of its images, the
// rendering pass its shaders make and the render targets it created. The block is checked whole
// by parse before anything is built, so that every offset the sequence part holds is known to
// lie inside it and the label tree is known to be a tree.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorTextureSet.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QorResObjSeq : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResObjSeq>;

    // Sizes of the stored records.
    static constexpr uint32_t kLabelRecordSize = 28;
    static constexpr uint32_t kMinPartRecordSize = 44;
    static constexpr uint32_t kTrackHeadSize = 20;
    static constexpr uint32_t kKeySize = 20;
    static constexpr uint32_t kCellBoxRecordSize = 16;
    static constexpr uint32_t kBoxSize = 20;
    static constexpr uint32_t kEmitterSize = 65;
    static constexpr uint32_t kCellSectionSize = 24;
    static constexpr uint32_t kTextureRecordSize = 24;
    static constexpr uint32_t kRenderTargetRecordSize = 16;
    static constexpr uint32_t kShaderRecordSize = 28;
    static constexpr uint32_t kInputElementSize = 16;
    static constexpr uint32_t kPassEntrySize = 12;
    static constexpr uint32_t kShaderSetEntrySize = 16;
    static constexpr uint32_t kPaletteRowBytes = 1024;
    // Header sizes that select the form.
    static constexpr uint32_t kShortFormMax = 55;
    static constexpr uint32_t kShortFormWithNormalMap = 56;
    static constexpr uint32_t kLongFormWithPalette = 108;
    // The last header field each form reads ends here; a smaller header cannot hold its fields.
    static constexpr uint32_t kShortFormFieldsEnd = 44;
    static constexpr uint32_t kLongFormFieldsEnd = 96;
    // No device takes a texture or target side beyond this.
    static constexpr uint32_t kMaxTextureSide = 4096;
    static constexpr uint32_t kNoEmitter = 0xffffffffu;

    enum class Form { kShort, kShortWithNormalMap, kLong, kLongWithPalette };

    // A window of the block.
    struct Range {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Texture {
        uint32_t key = 0;
        uint32_t dynamic = 0;
        uint32_t format = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t flags = 0;
        // The image's bytes as the file gives them, which may be fewer or more than its sides need.
        Range texels;
        // Whether a write follows the creation (with the bytes above, however few).
        bool written = true;
    };
    struct RenderTarget {
        uint32_t nameHash = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t format = 0;
    };
    struct InputElement {
        uint32_t elementType = 0;
        uint32_t usage = 0;
        uint32_t usageIndex = 0;
        std::string name;
    };
    struct Shader {
        uint32_t key = 0;
        uint8_t stage = 0;
        std::vector<InputElement> elements;
        Range layout;
        Range code;
    };
    struct PassEntry {
        uint32_t key = 0;
        uint8_t count = 0;
        uint16_t stride = 0;
        Range payload;
    };
    // Everything a block gives, as checked windows of it; nothing here points outside it.
    struct Contents {
        Form form = Form::kShort;
        uint32_t headerSize = 0;
        Range sequence;
        Range cells;
        // Label records that fit in the sequence part after the header.
        uint32_t labelCapacity = 0;
        // Labels reachable from the root.
        uint32_t labelCount = 0;
        bool hasTextureSet = false;
        std::vector<Texture> textures;
        std::vector<RenderTarget> renderTargets;
        bool hasRenderingPass = false;
        std::vector<Shader> shaders;
        std::vector<PassEntry> passEntries;
        uint32_t passSettingsCount = 0;
        uint32_t passSettingsStride = 0;
        Range passSettings;
        uint16_t paletteAnimeCount = 0;
        Range paletteAnimes;
    };

    explicit QorResObjSeq(const char* nameText);
    explicit QorResObjSeq(const QorKEMString& nameText);
    ~QorResObjSeq() override;

    // Checks a whole block (already unscrambled and inflated) and says what it holds; nothing
    // when any count, stride, offset, size or index would lead outside it, when the label tree
    // is not a tree.
    static std::optional<Contents> parse(std::span<const uint8_t> block);
    // Bytes per texel of an image in the file, 0 for a format the engine does not know.
    static uint32_t storedBytesPerTexel(uint32_t format);

    // Builds the resource from a block that parse accepted: buffers, textures, render targets,
    // shaders and the rendering pass, recording their creation into the frame's command list.
    void build(std::span<const uint8_t> block, const Contents& contents);

    // The offset in `data` of the label record of a name hash, or nothing. The search takes no
    // more steps than the tree has records.
    std::optional<uint32_t> findLabel(uint32_t labelHash) const;

    QorSharedBuffer::SPtr data;
    QorSharedBuffer::SPtr cells;
    QorSGraEng::QorTextureSet::SPtr textures;
    QorSceneGraph::QorResRenderingPass::SPtr renderingPass;
    std::list<QorSGraEng::QorResRTarget::SPtr> renderTargets;
    // The palette-animation data from its offset to the end of the block, read by the palette
    // players with table offset 0; null without palette animations.
    QorSharedBuffer::SPtr paletteAnimes;
    uint16_t paletteAnimeCount = 0;
    uint32_t labelBase = 0;
    uint32_t labelCapacity = 0;
};
