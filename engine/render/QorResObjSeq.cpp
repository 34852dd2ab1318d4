/*
 * Turns a sprite-sequence block into resources in two steps, then searches its label tree. parse
 * runs a one-use Parser over the block, which checks offsets, counts and links and notes what it
 * finds as offset and length windows in a Contents, without copying image or shader bytes. build
 * takes those windows as given, copies the parts it keeps out of the same block and records the
 * commands that create textures, targets and shaders. The sequence part starts at offset 0 of the
 * block, so offsets into it hold unchanged in data, where findLabel walks the tree.
 */
#include "engine/render/QorResObjSeq.h"

#include "engine/render/QorGraTexUpload.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorByteView.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorSGraEng.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

namespace {

using Contents = QorResObjSeq::Contents;
using Range = QorResObjSeq::Range;

// The checks of one block. Each returns false as soon as something would lead outside it.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> block) : file_(block) {}

    // Settles the form first, because it decides where the later fields lie, then the sequence
    // part, and only then the tables that point into them. The first failed check drops the whole
    // Contents, so a caller gets a full description or nothing.
    std::optional<Contents> run() {
        Contents c;
        if (!file_.u32(0, c.headerSize)) return std::nullopt;
        // The header size alone picks the form: up to 55 is short, exactly 56 adds a normal map,
        // 57 to 107 is long, and 108 or more adds the palette fields.
        if (c.headerSize <= QorResObjSeq::kShortFormMax) c.form = QorResObjSeq::Form::kShort;
        else if (c.headerSize == QorResObjSeq::kShortFormWithNormalMap) c.form = QorResObjSeq::Form::kShortWithNormalMap;
        else if (c.headerSize < QorResObjSeq::kLongFormWithPalette) c.form = QorResObjSeq::Form::kLong;
        else c.form = QorResObjSeq::Form::kLongWithPalette;
        const bool shortForm = c.form == QorResObjSeq::Form::kShort || c.form == QorResObjSeq::Form::kShortWithNormalMap;
        const uint32_t fieldsEnd = shortForm ? QorResObjSeq::kShortFormFieldsEnd : QorResObjSeq::kLongFormFieldsEnd;
        // The form's fixed fields must fit in the header: 40 is classed as short but refused for
        // being under 44, and 80 is classed as long but refused for being under 96.
        if (c.headerSize < fieldsEnd || !file_.has(0, c.headerSize)) return std::nullopt;

        uint32_t sequenceLength = 0;
        // The same field is read again later as the offset of the diffuse image (20) or of the
        // texture table (76), so the sequence part ends where that data begins.
        if (!file_.u32(shortForm ? 20 : 76, sequenceLength)) return std::nullopt;
        if (sequenceLength < c.headerSize || !file_.has(0, sequenceLength)) return std::nullopt;
        c.sequence = {0, sequenceLength};
        // Labels, parts, tracks, emitters and boxes are checked against this narrower view,
        // because build copies only the sequence part into data. An offset that is inside the
        // block but past this part would point outside that copy. It must be set before readCells,
        // which already uses it for the boxes.
        seq_ = file_.sub(0, sequenceLength);

        if (!readCells(c) || !readLabels(c)) return std::nullopt;
        if (shortForm ? !readShortImages(c) : !readLongForm(c)) return std::nullopt;
        return c;
    }

private:
    // A window of `length` bytes at `offset` of the whole block.
    bool range(uint64_t offset, uint64_t length, Range& out) const {
        // The casts lose nothing: parse refuses blocks over 0xffffffff bytes, so an offset and
        // length that fit in the block also fit in 32 bits.
        if (!file_.has(offset, length)) return false;
        out = {static_cast<uint32_t>(offset), static_cast<uint32_t>(length)};
        return true;
    }

    // The cell table is a geometry blob: a section count, 24-byte section headers, and each
    // section's vertices and indices at offsets from its own header.
    bool readCells(Contents& c) {
        uint32_t size = 0, offset = 0;
        if (!file_.u32(24, size) || !file_.u32(28, offset)) return false;
        // Without a blob cellCount_ stays 0 and the box table is not looked at.
        if (size == 0) {
            c.cells = {0, 0};
            return true;
        }
        if (!range(offset, size, c.cells)) return false;
        const QorByteView blob = file_.sub(offset, size);
        if (!blob.u32(0, cellCount_)) return false;
        // The product is taken in 64 bits. In 32 bits a count of 178956971 times 24 would wrap to
        // 8 and pass with almost no data behind it.
        if (!blob.has(4, uint64_t(cellCount_) * QorResObjSeq::kCellSectionSize)) return false;
        for (uint32_t k = 0; k < cellCount_; ++k) {
            const uint64_t at = 4 + uint64_t(k) * QorResObjSeq::kCellSectionSize;
            // The check above covers all section headers, so these reads stay inside the blob and
            // do not fall back to 0.
            const uint32_t format = blob.u32or0(at + 4);
            const uint32_t vertexOffset = blob.u32or0(at + 8), indexOffset = blob.u32or0(at + 12);
            const uint32_t vertices = blob.u32or0(at + 16), indices = blob.u32or0(at + 20);
            // Sections of other formats draw nothing and are not looked into.
            const uint32_t vertexSize = format == 0 ? 20 : format == 1 ? 36 : 0;
            if (vertexSize == 0) continue;
            // Both offsets count from the section's own header, not from the blob. With a single
            // section the header is at 4, so a vertex offset of 24 means byte 28, right behind it.
            // An index takes two bytes.
            if (!blob.has(at + vertexOffset, uint64_t(vertices) * vertexSize) ||
                !blob.has(at + indexOffset, uint64_t(indices) * 2))
                return false;
        }
        // One box record per cell.
        if (cellCount_ > 0) {
            uint32_t boxes = 0;
            // The box table is found through the file header but lies in the sequence part,
            // outside the cell blob. Each record holds two pairs of count and offset, one for each
            // box list of the cell, and the offsets count from the start of the sequence part.
            if (!file_.u32(40, boxes)) return false;
            for (uint32_t k = 0; k < cellCount_; ++k) {
                const uint64_t at = uint64_t(boxes) + uint64_t(k) * QorResObjSeq::kCellBoxRecordSize;
                uint32_t n1 = 0, o1 = 0, n2 = 0, o2 = 0;
                if (!seq_.u32(at, n1) || !seq_.u32(at + 4, o1) || !seq_.u32(at + 8, n2) || !seq_.u32(at + 12, o2))
                    return false;
                if (!seq_.has(o1, uint64_t(n1) * QorResObjSeq::kBoxSize) ||
                    !seq_.has(o2, uint64_t(n2) * QorResObjSeq::kBoxSize))
                    return false;
            }
        }
        return true;
    }

    // Walks the label tree from record 0; every index must name a record inside the sequence
    // part and no record may be reached twice, so that a search can never loop.
    bool readLabels(Contents& c) {
        // This is how many records would fit, not a stored count: a sequence part of 156 bytes
        // with a 44-byte header gives 112 / 28 = 4. The space may hold part lists and other data
        // as well, so only records reached through links are read as labels. The subtraction
        // cannot wrap, since run refused a sequence part shorter than its header.
        c.labelCapacity = (c.sequence.length - c.headerSize) / QorResObjSeq::kLabelRecordSize;
        if (c.labelCapacity == 0) return true;
        std::vector<bool> seen(c.labelCapacity, false);
        // A list of pending records replaces recursion, so a long chain of links costs heap memory
        // and not call depth.
        std::vector<uint32_t> pending{0};
        while (!pending.empty()) {
            const uint32_t index = pending.back();
            pending.pop_back();
            // Arriving twice means a loop or a record with two parents. Refusing both also ends
            // the walk after at most labelCapacity records.
            if (seen[index]) return false;
            seen[index] = true;
            ++c.labelCount;
            const uint64_t at = c.headerSize + uint64_t(index) * QorResObjSeq::kLabelRecordSize;
            int32_t links[2] = {0, 0};
            uint32_t partCount = 0, partList = 0;
            if (!seq_.i32(at + 12, links[0]) || !seq_.i32(at + 16, links[1]) || !seq_.u32(at + 20, partCount) ||
                !seq_.u32(at + 24, partList))
                return false;
            for (int32_t link : links) {
                // Only -1 stands for a missing child; any other negative link refuses the block.
                if (link == -1) continue;
                if (link < 0 || static_cast<uint32_t>(link) >= c.labelCapacity) return false;
                pending.push_back(static_cast<uint32_t>(link));
            }
            if (!readParts(partCount, partList)) return false;
        }
        return true;
    }

    bool readParts(uint32_t count, uint32_t listOffset) {
        if (count == 0) return true;
        // Labels may share a part list; it is checked once.
        if (!checkedLists_.insert({listOffset, count}).second) return true;
        uint32_t recordSize = 0;
        // The first word of the first record gives the stride for the whole list. The minimum of
        // 44 keeps the fields read below, the last of which ends at 28, inside each record.
        if (!seq_.u32(listOffset, recordSize)) return false;
        if (recordSize < QorResObjSeq::kMinPartRecordSize) return false;
        if (!seq_.has(listOffset, uint64_t(count) * recordSize)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = listOffset + uint64_t(i) * recordSize;
            const uint32_t tracks = seq_.u32or0(at + 12);
            const uint32_t firstTrack = seq_.u32or0(at + 16);
            const uint32_t emitter = seq_.u32or0(at + 24);
            if (emitter != QorResObjSeq::kNoEmitter && !seq_.has(emitter, QorResObjSeq::kEmitterSize)) return false;
            // Tracks lie back to back with no table of offsets, so each key count is needed to
            // find the next track. A track with 3 keys takes 20 + 3 * 20 = 80 bytes. Since a track
            // is at least 20 bytes long, a huge track count runs into the end of the sequence part
            // instead of looping for long.
            uint64_t track = firstTrack;
            for (uint32_t t = 0; t < tracks; ++t) {
                uint32_t keys = 0;
                if (!seq_.u32(track + 4, keys) || !seq_.has(track, QorResObjSeq::kTrackHeadSize)) return false;
                const uint64_t length = QorResObjSeq::kTrackHeadSize + uint64_t(keys) * QorResObjSeq::kKeySize;
                if (!seq_.has(track, length)) return false;
                track += length;
            }
        }
        return true;
    }

    // An image's bytes are taken as the file gives them; only bytes outside the block refuse
    // it. Sides, formats and bytes too few for the sides are the device's to take or leave: every
    // back end clips a write to the whole pixels its range holds. `write` says whether the
    // texture is also written (with an empty range when the image has no bytes).
    bool image(uint32_t key, uint32_t format, uint32_t width, uint32_t height, uint32_t offset, uint32_t size,
               bool write, Contents& c) {
        QorResObjSeq::Texture t;
        t.key = key;
        t.format = format;
        t.width = width;
        t.height = height;
        t.written = write;
        // With a size of 0 the offset is not looked at and texels stays an empty window.
        if (size != 0 && !range(offset, size, t.texels)) return false;
        c.textures.push_back(t);
        return true;
    }

    bool readShortImages(Contents& c) {
        const uint32_t imageSize = file_.u32or0(4), format = file_.u32or0(8);
        const uint32_t width = file_.u32or0(12), height = file_.u32or0(16), imageOffset = file_.u32or0(20);
        // A zero side means no texture set at all, and in the form with a normal map that image is
        // skipped too.
        if (width == 0 || height == 0) return true;
        c.hasTextureSet = true;
        // Without bytes the diffuse texture is still created, only not written.
        if (!image(hashName("diffuse"), format, width, height, imageOffset, imageSize, imageSize != 0, c))
            return false;
        // The normal map is written even when it has no bytes.
        if (c.form == QorResObjSeq::Form::kShortWithNormalMap &&
            !image(hashName("NormalMap"), format, width, height, file_.u32or0(52), file_.u32or0(44), true, c))
            return false;
        return true;
    }

    // count records of at least minSize bytes, stride apart from offset, inside the block.
    bool table(uint32_t count, uint32_t stride, uint32_t offset, uint32_t minSize) const {
        if (count == 0) return true;
        // The last record needs only minSize bytes, not a full stride: 3 records of stride 32 and
        // minimum 24 need 2 * 32 + 24 = 88 bytes, not 96. A stride below the minimum is refused,
        // even for a single record.
        return stride >= minSize && file_.has(offset, uint64_t(count - 1) * stride + minSize);
    }

    bool readLongForm(Contents& c) {
        // The long form gets a texture set even when its texture count is 0; the set is then empty
        // unless a palette is added.
        c.hasTextureSet = true;
        // The fields up to offset 96 are known to be present, because run refused a long header
        // smaller than that.
        const uint16_t textureCount = file_.u16or0(56), targetCount = file_.u16or0(58);
        const uint16_t settingsCount = file_.u16or0(60), shaderCount = file_.u16or0(62);
        const uint16_t entryCount = file_.u16or0(64);
        const uint16_t textureStride = file_.u16or0(66), targetStride = file_.u16or0(68);
        const uint16_t settingsStride = file_.u16or0(70), shaderStride = file_.u16or0(72);
        const uint16_t entryStride = file_.u16or0(74);
        const uint32_t textureTable = file_.u32or0(76), targetTable = file_.u32or0(80);
        const uint32_t settingsTable = file_.u32or0(84), shaderTable = file_.u32or0(88);
        const uint32_t entryTable = file_.u32or0(92);

        if (!table(textureCount, textureStride, textureTable, QorResObjSeq::kTextureRecordSize)) return false;
        for (uint32_t i = 0; i < textureCount; ++i) {
            // Texture, target and settings offsets count from the start of the block, while
            // offsets held in shader records and pass entries count from the start of their own
            // table.
            const uint64_t at = textureTable + uint64_t(i) * textureStride;
            if (!image(file_.u32or0(at + 8), file_.u32or0(at + 20), file_.u32or0(at + 12), file_.u32or0(at + 16),
                       file_.u32or0(at), file_.u32or0(at + 4), true, c))
                return false;
        }

        if (!table(targetCount, targetStride, targetTable, QorResObjSeq::kRenderTargetRecordSize)) return false;
        for (uint32_t i = 0; i < targetCount; ++i) {
            const uint64_t at = targetTable + uint64_t(i) * targetStride;
            c.renderTargets.push_back({file_.u32or0(at), file_.u32or0(at + 4), file_.u32or0(at + 8),
                                       file_.u32or0(at + 12)});
        }

        // A pass needs all three tables. If one is empty the other two are neither checked nor
        // kept, and build makes no pass.
        if (settingsCount != 0 && shaderCount != 0 && entryCount != 0) {
            c.hasRenderingPass = true;
            if (!table(shaderCount, shaderStride, shaderTable, QorResObjSeq::kShaderRecordSize) ||
                !table(entryCount, entryStride, entryTable, QorResObjSeq::kPassEntrySize) ||
                !file_.has(settingsTable, uint64_t(settingsCount) * settingsStride))
                return false;
            for (uint32_t i = 0; i < shaderCount; ++i)
                if (!readShader(shaderTable, shaderTable + uint64_t(i) * shaderStride, c)) return false;
            for (uint32_t i = 0; i < entryCount; ++i) {
                const uint64_t at = entryTable + uint64_t(i) * entryStride;
                QorResObjSeq::PassEntry e;
                e.key = file_.u32or0(at);
                e.count = file_.u8or0(at + 4);
                e.stride = file_.u16or0(at + 6);
                const uint64_t payload = uint64_t(entryTable) + file_.u32or0(at + 8);
                // As in table, the last element needs only its 16 bytes: 3 elements of stride 20
                // take 2 * 20 + 16 = 56. The case of 0 is split off because count - 1 would be
                // negative.
                const uint64_t length =
                    e.count == 0 ? 0 : uint64_t(e.count - 1) * e.stride + QorResObjSeq::kShaderSetEntrySize;
                if (!range(payload, length, e.payload)) return false;
                c.passEntries.push_back(e);
            }
            c.passSettingsCount = settingsCount;
            c.passSettingsStride = settingsStride;
            // The cast cannot cut the product: 65535 * 65535 is still below 2 to the power of 32.
            c.passSettings = {settingsTable, static_cast<uint32_t>(uint64_t(settingsCount) * settingsStride)};
        }

        // The palette fields lie at 96 to 107, so they are read only when the header has at least
        // 108 bytes.
        if (c.form == QorResObjSeq::Form::kLongWithPalette) {
            const uint16_t rows = file_.u16or0(96);
            const uint32_t rowsOffset = file_.u32or0(100);
            if (rows != 0) {
                QorResObjSeq::Texture palette;
                palette.key = hashName("PALETTE");
                palette.dynamic = 1;
                palette.format = 0;
                palette.width = 256;
                palette.height = rows;
                palette.flags = 1;
                // A row is 256 texels in 1024 bytes, so 4 bytes per texel; 2 rows need 2048 bytes.
                if (!range(rowsOffset, uint64_t(rows) * QorResObjSeq::kPaletteRowBytes, palette.texels)) return false;
                c.textures.push_back(palette);
            }
            c.paletteAnimeCount = file_.u16or0(98);
            const uint32_t animeOffset = file_.u32or0(104);
            if (c.paletteAnimeCount != 0) {
                // No length is stored for the animation data, so the window runs to the end of the
                // block. The offset must lie strictly inside, which makes the length at least 1,
                // and build relies on a length other than 0 to know that there is data.
                if (animeOffset >= file_.size()) return false;
                c.paletteAnimes = {animeOffset, static_cast<uint32_t>(file_.size() - animeOffset)};
            }
        }
        return true;
    }

    // tableStart is the start of the shader table, and the record's offsets for elements, names,
    // layout and code are added to it, not to the record's own place. The sums are made in 64 bits
    // so that they cannot wrap back into the block.
    bool readShader(uint64_t tableStart, uint64_t at, Contents& c) {
        QorResObjSeq::Shader s;
        s.key = file_.u32or0(at);
        s.stage = file_.u8or0(at + 4);
        if (s.stage > 1) return false;
        const uint8_t elementCount = file_.u8or0(at + 5);
        const uint16_t elementStride = file_.u16or0(at + 6);
        const uint64_t elements = tableStart + file_.u32or0(at + 8);
        if (!range(tableStart + file_.u32or0(at + 16), file_.u32or0(at + 12), s.layout) ||
            !range(tableStart + file_.u32or0(at + 24), file_.u32or0(at + 20), s.code))
            return false;
        if (s.stage == 0) {
            // table takes a 32-bit offset, so a larger sum is clamped for the call and then
            // refused by the second test. That test also catches a large offset with a count of 0,
            // which table accepts.
            if (!table(elementCount, elementStride, static_cast<uint32_t>(std::min<uint64_t>(elements, 0xffffffffu)),
                       QorResObjSeq::kInputElementSize) ||
                elements > 0xffffffffu)
                return false;
            for (uint32_t i = 0; i < elementCount; ++i) {
                const uint64_t e = elements + uint64_t(i) * elementStride;
                QorResObjSeq::InputElement element;
                element.elementType = file_.u32or0(e);
                element.usage = file_.u32or0(e + 4);
                element.usageIndex = file_.u32or0(e + 8);
                if (!text(tableStart + file_.u32or0(e + 12), element.name)) return false;
                s.elements.push_back(std::move(element));
            }
        }
        c.shaders.push_back(std::move(s));
        return true;
    }

    // A zero-terminated text that must end inside the block.
    bool text(uint64_t offset, std::string& out) const {
        // This must come first: the length given to memchr below would wrap for an offset past the
        // end.
        if (offset >= file_.size()) return false;
        const uint8_t* start = file_.data() + offset;
        const void* end = std::memchr(start, 0, file_.size() - offset);
        if (end == nullptr) return false;
        out.assign(reinterpret_cast<const char*>(start), static_cast<const uint8_t*>(end) - start);
        return true;
    }

    QorByteView file_;
    // Starts at the same byte as file_ but ends with the sequence part.
    QorByteView seq_;
    uint32_t cellCount_ = 0;
    // Offset and count of the part lists already looked at. Without it, many labels that share one
    // long list would have it walked again for each of them.
    std::set<std::pair<uint32_t, uint32_t>> checkedLists_;
};

// Does not check the range, so it must come from a parse of this same block. An empty range gives
// a buffer of length 0, not null.
QorSharedBuffer::SPtr copyOf(std::span<const uint8_t> block, const Range& range) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(range.length));
    if (range.length != 0) std::memcpy(buffer->data, block.data() + range.offset, range.length);
    return buffer;
}

} // namespace

QorResObjSeq::QorResObjSeq(const char* nameText) : QorRes(nameText) {}

QorResObjSeq::QorResObjSeq(const QorKEMString& nameText) : QorRes(nameText.getCStr()) {}

// Drops the references under the lock that build takes when it puts the texture set and the
// rendering pass in place.
QorResObjSeq::~QorResObjSeq() {
    QorScopedLock guard(sharedReferenceLock());
    renderTargets.clear();
    renderingPass.reset();
    textures.reset();
    paletteAnimes.reset();
    cells.reset();
    data.reset();
}

uint32_t QorResObjSeq::storedBytesPerTexel(uint32_t format) {
    // Stored texels are upload pixels: three bytes for the 24-bit format.
    return QorGraTexUpload::sourceBytesPerPixel(format);
}

std::optional<QorResObjSeq::Contents> QorResObjSeq::parse(std::span<const uint8_t> block) {
    // Range keeps offsets and lengths in 32 bits, so a larger block could not be described.
    if (block.size() > 0xffffffffu) return std::nullopt;
    return Parser(block).run();
}

// The block must be the very bytes that contents was parsed from, since the windows are used here
// without another check. Buffers are copied out of it, so the resource's own data does not point
// into the block afterwards.
void QorResObjSeq::build(std::span<const uint8_t> block, const Contents& contents) {
    setData(data, copyOf(block, contents.sequence).get());
    // The label records begin right behind the header, so findLabel reaches record n at labelBase
    // + n * 28.
    labelBase = contents.headerSize;
    labelCapacity = contents.labelCapacity;

    if (contents.hasTextureSet) {
        QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet());
        for (const Texture& t : contents.textures) {
            QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
            set->setTexture(t.key, texture);
            QorSGraEng::recordCmd<QorSGraEng::CmdCreateTex>(*texture, t.dynamic, t.format, t.width, t.height, t.flags);
            if (t.written) {
                // Each write gets its own copy, shared with the recorded command, so the command
                // does not read from the block.
                QorSharedBuffer::SPtr texels = copyOf(block, t.texels);
                QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(
                    *texture, QorSharedBufferRange(texels, 0, texels->size), t.format, 0, 0,
                    static_cast<int32_t>(t.width), static_cast<int32_t>(t.height));
            }
        }
        // The set is filled before it is assigned, so code that reads textures under this lock
        // finds either the earlier value or the complete set.
        QorScopedLock guard(sharedReferenceLock());
        textures = set;
    }

    for (const RenderTarget& r : contents.renderTargets) {
        QorSGraEng::QorResRTarget::SPtr target(new QorSGraEng::QorResRTarget());
        // Scenes find the target by the record's hash, so the key is that hash, not the hash
        // of the name the resource shows.
        QorSResPool* pool = QorSResPool::instance();
        // Taken out before its key changes and added again afterwards, so the pool does not hold
        // the target while nameKey is being replaced.
        if (pool != nullptr) pool->removeResource(target.get());
        char name[32];
        // A hash of 0x1a2b gives "ManualHash:00001a2b". The text is 19 characters and a
        // terminator, which fits the 32 bytes.
        std::snprintf(name, sizeof name, "ManualHash:%08x", r.nameHash);
        target->name.setText(name);
        // Set after the text, so that the record's hash is the key left in place when the target
        // goes back to the pool.
        target->nameKey = r.nameHash;
        if (pool != nullptr) pool->addResource(target.get());
        renderTargets.push_back(target);
        QorSGraEng::recordCmd<QorSGraEng::CmdCreateRTarget>(*target, r.format, r.width, r.height);
    }

    if (contents.hasRenderingPass) {
        QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass(""));
        for (const Shader& s : contents.shaders) {
            // An empty layout is passed as a null pointer and not as a buffer of length 0.
            QorSGraEng::QorResSeparateShader::SPtr shader(
                new QorSGraEng::QorResSeparateShader(s.stage, s.layout.length != 0 ? copyOf(block, s.layout)
                                                                                    : QorSharedBuffer::SPtr()));
            // The input elements go into the handle before the create command is recorded below.
            // They are skipped when the shader has no handle or no impl.
            if (s.stage == QorSGraEng::kVertexStage && shader->handle && shader->handle->impl) {
                for (const InputElement& e : s.elements)
                    shader->handle->impl->elements.emplace_back(e.elementType, e.usage, e.usageIndex, e.name.c_str());
            }
            QorSharedBuffer::SPtr code = copyOf(block, s.code);
            QorSGraEng::recordCmd<QorSGraEng::CmdCreateSeparateShader>(*shader,
                                                                       QorSharedBufferRange(code, 0, code->size));
            pass->setSeparateShader(s.key, shader.get());
        }
        for (const PassEntry& e : contents.passEntries)
            pass->addShaderSet(e.key, block.data() + e.payload.offset, e.payload.length, e.stride, e.count);
        pass->setPasses(block.data() + contents.passSettings.offset, contents.passSettings.length,
                        contents.passSettingsStride, contents.passSettingsCount);
        QorScopedLock guard(sharedReferenceLock());
        renderingPass = pass;
    }

    // Without animation data paletteAnimes and its count are left as they are, which is null and 0
    // on a new resource.
    if (contents.paletteAnimes.length != 0) {
        setData(paletteAnimes, copyOf(block, contents.paletteAnimes).get());
        paletteAnimeCount = contents.paletteAnimeCount;
    }

    // Unlike paletteAnimes, cells gets a buffer even when the block has none; its length is then
    // 0.
    setData(cells, copyOf(block, contents.cells).get());
}

// Walks down the tree by unsigned hash, smaller to the left and the rest to the right. parse
// checks the links but not this order, so a label stored on the wrong side is reported as absent.
std::optional<uint32_t> QorResObjSeq::findLabel(uint32_t labelHash) const {
    if (!data) return std::nullopt;
    const QorByteView view(data->data, data->size);
    uint64_t index = 0;
    // The step limit ends the search even if the links formed a loop; with a capacity of 0 nothing
    // is read.
    for (uint32_t step = 0; step < labelCapacity; ++step) {
        const uint64_t at = labelBase + index * kLabelRecordSize;
        uint32_t hash = 0;
        int32_t left = 0, right = 0;
        if (!view.u32(at + 4, hash) || !view.i32(at + 12, left) || !view.i32(at + 16, right)) return std::nullopt;
        // The result is a byte offset, not an index: with labelBase 100, record 2 gives 100 + 2 *
        // 28 = 156.
        if (hash == labelHash) return static_cast<uint32_t>(at);
        const int32_t next = labelHash < hash ? left : right;
        // A missing child is stored as -1, so this is the normal end of a search for an unknown
        // label.
        if (next < 0 || static_cast<uint32_t>(next) >= labelCapacity) return std::nullopt;
        index = static_cast<uint32_t>(next);
    }
    return std::nullopt;
}
