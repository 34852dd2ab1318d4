/*
 * Checks a sprite-animation package and reports where its parts lie, as offsets and sizes, without
 * copying any of them. The header and the two data blocks are checked first, then each texture
 * record, and one bad record rejects the whole package. The animation resource undoes its
 * registration with the runtime when it is destroyed.
 */
#include "engine/render/QorResSSBPI.h"

#include "engine/render/QorByteView.h"
#include "engine/render/QorResObjSeq.h"
#include "platform/ssplayer/SsResourceManager.h"

QorResSSBP::QorResSSBP(const char* nameText) : QorRes(nameText) {}

QorResSSBP::~QorResSSBP() {
    if (registration != 0) ss::ResourceManager::instance().unregisterData(nameKey, registration);
}

QorResSSBPI::QorResSSBPI(const char* nameText) : QorRes(nameText) {}
QorResSSBPI::~QorResSSBPI() = default;

std::optional<QorResSSBPI::Contents> QorResSSBPI::parse(std::span<const uint8_t> package) {
    if (package.size() > 0xffffffffu) return std::nullopt;
    const QorByteView view(package);
    if (!view.has(0, kHeaderSize)) return std::nullopt;
    Contents contents;
    const uint32_t stride = view.u16or0(2);
    const uint32_t table = view.u32or0(4);
    contents.ssbp = {view.u32or0(8), view.u32or0(12)};
    const uint32_t count = view.u8or0(16);
    contents.extra = {view.u32or0(20), view.u32or0(24)};
    if (!view.has(contents.ssbp.offset, contents.ssbp.length) || !view.has(contents.extra.offset, contents.extra.length))
        return std::nullopt;
    // Without records the stride and table offset are not checked and may hold anything.
    if (count == 0) return contents;
    // A stride above the minimum is accepted, so records may carry extra bytes that are skipped.
    if (stride < kMinTextureRecordSize || !view.has(table, uint64_t(count) * stride)) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = table + uint64_t(i) * stride;
        Texture t;
        t.pixels = {view.u32or0(at), view.u32or0(at + 4)};
        t.imageNameHash = view.u32or0(at + 8);
        t.key = view.u32or0(at + 12);
        t.width = view.u32or0(at + 16);
        t.height = view.u32or0(at + 20);
        t.format = view.u8or0(at + 24);
        if (!view.has(t.pixels.offset, t.pixels.length)) return std::nullopt;
        const uint32_t texel = QorResObjSeq::storedBytesPerTexel(t.format);
        if (texel == 0 || t.width == 0 || t.height == 0 || t.width > QorResObjSeq::kMaxTextureSide ||
            t.height > QorResObjSeq::kMaxTextureSide)
            return std::nullopt;
        // 64 x 64 texels of 4 bytes need 16384 bytes; a longer pixel block passes, a shorter one
        // does not.
        if (uint64_t(t.width) * t.height * texel > t.pixels.length) return std::nullopt;
        contents.textures.push_back(t);
    }
    return contents;
}
