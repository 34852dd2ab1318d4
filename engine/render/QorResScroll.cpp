/*
 * Checks a scroll file and turns it into engine textures plus its own copy of the file's data
 * part. parse() validates the header and notes where each picture and the palette lie; build()
 * repeats none of those checks, so it must get the same bytes with the contents parsed from them.
 * It queues the texture commands first and publishes the data and the texture set last, under the
 * shared-reference lock.
 */
#include "engine/render/QorResScroll.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorByteView.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResObjSeq.h"

#include <cstring>

namespace {

// Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, 12 & 11 is 8. Zero
// would pass that test too, hence the first condition.
bool powerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// A picture of width x height texels of format at offset, which must lie inside the file.
std::optional<QorResScroll::Picture> picture(const QorByteView& file, uint32_t format, uint32_t width,
                                             uint32_t height, uint32_t offset) {
    if (width == 0 || height == 0 || width > QorResScroll::kMaxTextureSide || height > QorResScroll::kMaxTextureSide)
        return std::nullopt;
    const uint32_t texel = QorResObjSeq::storedBytesPerTexel(format);
    if (texel == 0) return std::nullopt;
    const uint64_t length = uint64_t(width) * height * texel;
    if (!file.has(offset, length)) return std::nullopt;
    // The narrowing loses nothing: the length fits inside a file that parse() limits to 32-bit
    // sizes.
    return QorResScroll::Picture{format, width, height, offset, static_cast<uint32_t>(length)};
}

// The range must already be known to lie inside the file and fit 32 bits; nothing is checked here.
QorSharedBuffer::SPtr copyOf(std::span<const uint8_t> file, uint64_t offset, uint64_t length) {
    QorSharedBuffer::SPtr out(new QorSharedBuffer(static_cast<uint32_t>(length)));
    if (length != 0) std::memcpy(out->data, file.data() + offset, length);
    return out;
}

} // namespace

QorResScroll::QorResScroll(const char* nameText) : QorRes(nameText) {}
QorResScroll::QorResScroll(uint32_t nameHash) : QorRes(nameHash) {}

QorResScroll::~QorResScroll() {
    QorScopedLock guard(sharedReferenceLock());
    textures.reset();
    data.reset();
}

std::optional<QorResScroll::Contents> QorResScroll::parse(std::span<const uint8_t> bytes) {
    if (bytes.size() > 0xffffffffu) return std::nullopt;
    const QorByteView file(bytes);
    Contents c;
    if (!file.u32(0, c.version)) return std::nullopt;
    // The version decides how long the header is, so it is read before anything else.
    const uint32_t headerSize = c.version >= kVersionAreaTable ? kHeaderSize : kOldHeaderSize;
    if (!file.has(0, headerSize)) return std::nullopt;

    // Sub-chip remainders are taken with masks and positions divided by these sizes.
    const uint32_t texelWidth = file.u8or0(16), texelHeight = file.u8or0(17);
    const uint32_t chipWidth = texelWidth * file.u8or0(18), chipHeight = texelHeight * file.u8or0(19);
    // Also rejects a zero factor. A size of 8 x 2 = 16 passes, 8 x 3 = 24 does not.
    if (!powerOfTwo(chipWidth) || !powerOfTwo(chipHeight)) return std::nullopt;
    if (file.u8or0(20) == 0 || file.u8or0(21) == 0) return std::nullopt;

    c.dataSize = file.u32or0(76);
    // dataSize counts from the start of the file, header included, and the diffuse texels begin
    // right where it ends.
    if (c.dataSize < headerSize || c.dataSize > file.size()) return std::nullopt;
    auto diffuse = picture(file, file.u8or0(84), file.u16or0(72), file.u16or0(74), c.dataSize);
    if (!diffuse) return std::nullopt;
    c.diffuse = *diffuse;
    const uint32_t normalOffset = file.u32or0(80);
    if (normalOffset != 0) {
        // The normal picture has its own format but takes its size from the diffuse one.
        auto normal = picture(file, file.u8or0(85), diffuse->width, diffuse->height, normalOffset);
        if (!normal) return std::nullopt;
        c.hasNormal = true;
        c.normal = *normal;
    }
    if (c.version >= kVersionPalette && file.u32or0(112) != 0) {
        c.paletteRows = file.u32or0(112);
        c.paletteOffset = file.u32or0(116);
        if (c.paletteRows > kMaxTextureSide || !file.has(c.paletteOffset, uint64_t(c.paletteRows) * kPaletteRowBytes))
            return std::nullopt;
    }
    return c;
}

void QorResScroll::build(std::span<const uint8_t> file, const Contents& c) {
    QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet());
    auto addPicture = [&](const char* key, const Picture& p) {
        QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
        set->setTexture(hashName(key), texture);
        QorSGraEng::recordCmd<QorSGraEng::CmdCreateTex>(*texture, 0u, p.format, p.width, p.height, 0u);
        // The write command gets its own copy of the texels and so does not depend on the caller's
        // span.
        QorSharedBuffer::SPtr texels = copyOf(file, p.offset, p.length);
        QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(*texture, QorSharedBufferRange(texels, 0, texels->size),
                                                       p.format, 0, 0, static_cast<int32_t>(p.width),
                                                       static_cast<int32_t>(p.height));
    };
    addPicture("diffuse", c.diffuse);
    if (c.hasNormal) addPicture("normal", c.normal);
    if (c.paletteRows != 0) {
        // Rounds the row count up to a power of two: 5 rows give height 8, 8 rows stay 8. Only the
        // stored rows are written below. The loop relies on parse() having capped the count, since
        // the shift would overflow to 0 for a count above 2^31 and never end.
        uint32_t height = 1;
        while (height < c.paletteRows) height <<= 1;
        QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
        set->setTexture(hashName("PALETTE"), texture);
        QorSGraEng* gra = QorSGraEng::instance();
        // With no engine the palette texture is still in the set, but no commands are issued for
        // it.
        if (gra != nullptr) {
            gra->push(QorSGraEng::CmdCreateTex(*texture, 1u, QorGraCode::kFormatARGB8, 256u, height,
                                               QorGraCode::kKeepCopy));
            QorSharedBuffer::SPtr rows = copyOf(file, c.paletteOffset, uint64_t(c.paletteRows) * kPaletteRowBytes);
            gra->push(QorSGraEng::CmdWriteTex(*texture, QorSharedBufferRange(rows, 0, rows->size),
                                              QorGraCode::kFormatARGB8, 0, 0, 256, static_cast<int32_t>(c.paletteRows)));
        }
    }
    // Everything before this worked on local objects, so the lock is held only for the copy and
    // the two assignments.
    QorScopedLock guard(sharedReferenceLock());
    data = copyOf(file, 0, c.dataSize);
    textures = set;
}
