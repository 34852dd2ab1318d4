#include "engine/render/QorGlyph.h"

#include "engine/core/QorKEMString.h"
#include "engine/storage/QorTextEncoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <string_view>

// The FreeType side of one glyph object: its own library instance, the face read out of the font
// bytes (which stay held while the face is open) and the rendered glyphs.
struct QorGlyphFace {
    QorGlyphFace(float size, QorSharedBuffer::SPtr data);
    ~QorGlyphFace();
    QorGlyphFace(const QorGlyphFace&) = delete;
    QorGlyphFace& operator=(const QorGlyphFace&) = delete;
    // Drops the least recently used glyph; the cache holds at least one.
    void evictOldest();

    QorSharedBuffer::SPtr fontData;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_GlyphSlot slot = nullptr;
    // Colour requests go through these; today they are the primary face and slot.
    FT_Face alternateFace = nullptr;
    FT_GlyphSlot alternateSlot = nullptr;
    QorGlyph::LruList lru;  // most recently used first
    std::map<uint32_t, QorGlyph::QorGlyphData::SPtr> cache;
    uint64_t cachedBytes = 0;
};

namespace {

constexpr FT_Int32 kLoadAntialiased = FT_LOAD_FORCE_AUTOHINT;
constexpr FT_Int32 kLoadMono = FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT;

// A size below zero or not a number would make the conversion to an unsigned value undefined.
FT_F26Dot6 charSize(float size) {
    const float scaled = size * 64.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 4294967295.0f) return FT_F26Dot6(std::numeric_limits<uint32_t>::max());
    return FT_F26Dot6(uint32_t(scaled));
}

uint32_t firstCodePoint(const QorKEMString& character) {
    std::string utf32;
    if (!convertEncodingBytes(utf32, std::string_view(character.getCStr(), character.getByteLength()), kTextUtf8,
                              kTextUtf32)) {
        return 0;
    }
    if (utf32.size() < 4) return 0;
    const auto* b = reinterpret_cast<const uint8_t*>(utf32.data());
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

} // namespace

QorGlyphFace::QorGlyphFace(float size, QorSharedBuffer::SPtr data) : fontData(static_cast<QorSharedBuffer::SPtr&&>(data)) {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return;
    }
    if (!fontData) return;
    if (FT_New_Memory_Face(library, fontData->data, FT_Long(fontData->size), 0, &face) != 0) {
        face = nullptr;
        return;
    }
    slot = face->glyph;
    FT_Set_Char_Size(face, 0, charSize(size), 0, 0);
    alternateFace = face;
    alternateSlot = slot;
}

QorGlyphFace::~QorGlyphFace() {
    if (library) FT_Done_FreeType(library);  // closes the face as well
    cache.clear();
    lru.clear();
    fontData.reset();
}

QorGlyph::QorGlyph(float size, QorSharedBuffer::SPtr fontData)
    : face_(std::make_unique<QorGlyphFace>(size, static_cast<QorSharedBuffer::SPtr&&>(fontData))) {}

QorGlyph::~QorGlyph() = default;

bool QorGlyph::hasFace() const { return face_->face != nullptr; }

int32_t QorGlyph::ascender() const { return face_->face ? int32_t(face_->face->size->metrics.ascender) : 0; }

int32_t QorGlyph::descender() const { return face_->face ? int32_t(face_->face->size->metrics.descender) : 0; }

uint32_t QorGlyph::cacheSize() const { return uint32_t(face_->cache.size()); }

uint64_t QorGlyph::cacheBytes() const { return face_->cachedBytes; }

bool QorGlyph::isCached(uint32_t key) const { return face_->cache.count(key) != 0; }

void QorGlyphFace::evictOldest() {
    QorGlyph::QorGlyphData::SPtr oldest = lru.back();  // layouts that hold it keep it alive
    if (oldest->pixels) cachedBytes -= oldest->pixels->size;
    cache.erase(oldest->key);
    lru.pop_back();
}

void QorGlyph::trimCache(uint64_t maxBytes) {
    QorGlyphFace& f = *face_;
    while (!f.lru.empty() && (maxBytes == 0 || f.cachedBytes > maxBytes)) f.evictOldest();
}

QorGlyph::QorGlyphData::SPtr QorGlyph::getGlyphData(const QorKEMString& character, bool colour, bool antialiased) {
    QorGlyphFace& f = *face_;
    const uint32_t key = character.getHash();
    if (auto hit = f.cache.find(key); hit != f.cache.end()) {
        QorGlyphData& data = *hit->second;
        f.lru.splice(f.lru.begin(), f.lru, data.lruPosition);
        data.lruPosition = f.lru.begin();
        return hit->second;
    }
    if (!f.face) return nullptr;

    FT_Face face = colour && f.alternateFace ? f.alternateFace : f.face;
    FT_GlyphSlot slot = colour ? f.alternateSlot : f.slot;
    const FT_UInt index = FT_Get_Char_Index(face, firstCodePoint(character));
    if (index == 0) return nullptr;
    FT_Int32 flags = antialiased ? kLoadAntialiased : kLoadMono;
    if (colour) flags |= FT_LOAD_COLOR;
    if (FT_Load_Glyph(face, index, flags) != 0) return nullptr;
    // The outline's box tells the size before the bitmap exists (with slack for the rasteriser's
    // rounding): a glyph too large for an atlas is never rendered. It keeps its metrics, so text
    // still advances past it, and a size that no atlas can place, so nothing is drawn for it.
    const auto side = [](FT_Pos pos26) { return uint64_t(pos26 < 0 ? 0 : pos26) / 64 + 4; };
    uint64_t width = side(slot->metrics.width), height = side(slot->metrics.height);
    const bool oversized = slot->format == FT_GLYPH_FORMAT_OUTLINE && (width > kMaxGlyphSide || height > kMaxGlyphSide);
    if (!oversized) {
        if (FT_Render_Glyph(slot, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return nullptr;
        width = uint64_t(slot->bitmap.width) + 2;
        height = uint64_t(slot->bitmap.rows) + 2;
        if (width > kMaxGlyphSide || height > kMaxGlyphSide) return nullptr; // a bitmap font's strike
    }
    const uint64_t bytes = oversized ? 0 : width * height * 4;

    while (!f.lru.empty() && (f.cache.size() >= kCacheLimit || f.cachedBytes + bytes > kCacheBytes)) f.evictOldest();

    QorGlyphData::SPtr data(new QorGlyphData());
    data->width = uint32_t(std::min<uint64_t>(width, UINT32_MAX));
    data->height = uint32_t(std::min<uint64_t>(height, UINT32_MAX));
    if (!oversized) {
        data->pixels = new QorSharedBuffer(uint32_t(bytes));
        std::memset(data->pixels->data, 0, bytes);
    }
    data->key = key;
    data->advance = int32_t(slot->metrics.horiAdvance);
    data->metricHeight = int32_t(slot->metrics.height);
    data->bearingX = int32_t(slot->metrics.horiBearingX);
    data->bearingY = int32_t(slot->metrics.horiBearingY);
    f.lru.push_front(data);
    data->lruPosition = f.lru.begin();
    f.cache[key] = data;
    f.cachedBytes += bytes;

    if (oversized) return data;

    const FT_Bitmap& bitmap = slot->bitmap;
    BitmapView view;
    view.pixelMode = bitmap.pixel_mode;
    view.width = bitmap.width;
    view.rows = bitmap.rows;
    view.pitch = bitmap.pitch;
    view.buffer = bitmap.buffer;
    convertBitmap(view, *data);
    return data;
}

void QorGlyph::convertBitmap(const BitmapView& bitmap, QorGlyphData& data) {
    if (!data.pixels || !bitmap.buffer) return;
    if (bitmap.width > data.width || bitmap.rows > data.height) return;
    if (uint64_t(data.width) * data.height * 4 > data.pixels->size) return;

    uint32_t bytesPerPixel = 0;
    switch (bitmap.pixelMode) {
    case BitmapView::kMono: break;
    case BitmapView::kGray: bytesPerPixel = 1; break;
    case BitmapView::kBgra: bytesPerPixel = 4; break;
    default: return;
    }
    const int64_t packed = bitmap.pixelMode == BitmapView::kMono ? (int64_t(bitmap.width) + 7) / 8
                                                                 : int64_t(bitmap.width) * bytesPerPixel;
    const int64_t stride = bitmap.pitch != 0 ? (bitmap.pitch < 0 ? -int64_t(bitmap.pitch) : bitmap.pitch) : packed;
    uint8_t* out = data.pixels->data;
    for (uint32_t y = 0; y < bitmap.rows; ++y) {
        // Bottom-up storage keeps the top row last.
        const uint32_t sourceRow = bitmap.pitch < 0 ? bitmap.rows - 1 - y : y;
        const uint8_t* row = bitmap.buffer + stride * sourceRow;
        uint8_t* dst = out + uint64_t(y) * data.width * 4;
        for (uint32_t x = 0; x < bitmap.width; ++x, dst += 4) {
            switch (bitmap.pixelMode) {
            case BitmapView::kMono:
                if (row[x >> 3] & (0x80u >> (x & 7))) std::memset(dst, 0xFF, 4);
                break;
            case BitmapView::kGray:
                if (uint8_t c = row[x]; c != 0) {
                    dst[0] = dst[1] = dst[2] = 0xFF;
                    dst[3] = c;
                }
                break;
            case BitmapView::kBgra:
                if (row[x * 4 + 3] != 0) std::memcpy(dst, row + x * 4, 4);
                break;
            }
        }
    }
}
