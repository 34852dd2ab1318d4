/*
 * Keeps the font state that text layouts share and bounds the memory it takes. The top font name
 * and size select a glyph list, built on first request from the system font or a registered
 * family; new atlases come with a cleared texture and a pixel copy. Request stamps decide which
 * lists or cached pixels go first, and reference counts decide which atlases and places are free.
 * The text calls run a layout object over this state.
 */
#include "engine/render/QorSFontEng.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResSCLFont.h"
#include "engine/render/QorTextLayoutBitmap.h"
#include "engine/render/QorTextLayoutScalable.h"
#include "platform/os/SystemFonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Reads a whole file into a new buffer; null when it does not open or cannot be read whole.
QorSharedBuffer::SPtr readWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    QorSharedBuffer::SPtr buffer;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        // ftell reports failure as -1, and the buffer takes a 32-bit size, so both limits are
        // checked before the cast.
        if (size >= 0 && uint64_t(size) <= std::numeric_limits<uint32_t>::max() && std::fseek(file, 0, SEEK_SET) == 0) {
            buffer = new QorSharedBuffer(uint32_t(size));
            // A short read drops the buffer, so a caller gets null and never a partly filled font.
            if (std::fread(buffer->data, 1, size_t(size), file) != size_t(size)) buffer.reset();
        }
    }
    std::fclose(file);
    return buffer;
}

QorSharedBuffer::SPtr zeroBuffer(uint32_t size) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(size));
    std::memset(buffer->data, 0, size);
    return buffer;
}

} // namespace

QorSFontEng::QorSFontEng() : language("ja"), systemFontsFolder(defaultSystemFontsFolder()) {
    // The built-in names are light tints: red is (1, 0.5, 0.5), not (1, 0, 0).
    colorNames[hashName("red")] = {1.0f, 0.5f, 0.5f, 1.0f};
    colorNames[hashName("blue")] = {0.5f, 0.5f, 1.0f, 1.0f};
    colorNames[hashName("green")] = {0.5f, 1.0f, 0.5f, 1.0f};
}

QorSFontEng::~QorSFontEng() {
    colorEmoji.clear();
    fontFamilies.clear();
    glyphAliases.clear();
    colorNames.clear();
    glyphLists.clear();
    fontData.clear();
    // A sprite can hold an atlas beyond this point; clearing listed marks its listPosition as
    // unusable before the list is emptied.
    for (const QorFontTexture::SPtr& atlas : atlases) atlas->listed = false;
    atlases.clear();
    fontNameStack.clear();
    colorStack.clear();
    sizeStack.clear();
}

std::string QorSFontEng::defaultSystemFontsFolder() { return os::getSystemFontsFolder(); }

QorSFontEng::QorGlyphList* QorSFontEng::getGlyphList(QorKEMString& key) {
    const QorKEMString fontName = fontNameStack.empty() ? QorKEMString() : fontNameStack.back();
    const float size = sizeStack.empty() ? 0.0f : sizeStack.back();

    QorSharedBuffer::SPtr systemFont;
    const bool system = fontName.getByteLength() == 0;
    if (system) {
        // The file is read once and shared by the system font's lists at every size. A failed
        // search is not remembered, so the next request tries the folder again.
        const uint32_t emptyHash = QorKEMString().getHash();
        if (auto cached = fontData.find(emptyHash); cached != fontData.end()) {
            systemFont = cached->second;
        } else {
            for (const char* file : kSystemFontFiles) {
                systemFont = readWholeFile(systemFontsFolder + "/" + file);
                if (systemFont) break;
            }
            if (!systemFont) return nullptr;
            fontData[emptyHash] = systemFont;
        }
    }

    QorKEMString sizeText;
    sizeText.setFloat(size);
    // Name and size together form the key, so one font at two sizes gets two lists. For the system
    // font the name is empty and the key starts with the slash.
    key = fontName;
    key.append("/");
    key.append(sizeText.getCStr());
    const uint32_t listKey = key.getHash();
    // The request count serves as a clock: raised before the lookup, it gives a found or a new
    // list the highest stamp.
    ++glyphListRequests;
    if (auto found = glyphLists.find(listKey); found != glyphLists.end()) {
        found->second->lastUse = glyphListRequests;
        return found->second.get();
    }

    QorGlyphList::SPtr list(new QorGlyphList());
    if (system) {
        list->addFace(QorGlyph::SPtr(new QorGlyph(size, systemFont)).get());
    } else {
        auto family = fontFamilies.find(fontName.getHash());
        // Nothing is stored for an unknown family, so a request after its registration succeeds.
        if (family == fontFamilies.end()) return nullptr;
        for (const QorTSharedPointer<QorResSCLFont>& font : family->second) {
            if (!font) continue;
            QorGlyph::SPtr face(new QorGlyph(size, font->fontData));
            // The scales must be set before addFace, which reads them for the line metrics.
            face->ascentScale = font->ascentScale;
            face->descentScale = font->descentScale;
            list->addFace(face.get());
        }
    }
    // Making room before the insertion keeps the map within its limit: with 64 lists present, one
    // goes and the new one makes 64 again.
    if (glyphLists.size() >= kGlyphListLimit) {
        // A text can ask for any number of sizes: the list asked for longest ago goes.
        auto oldest = std::min_element(glyphLists.begin(), glyphLists.end(), [](const auto& a, const auto& b) {
            return a.second->lastUse < b.second->lastUse;
        });
        glyphLists.erase(oldest);
    }
    list->lastUse = glyphListRequests;
    glyphLists[listKey] = list;
    return list.get();
}

uint64_t QorSFontEng::cachedGlyphBytes() const {
    uint64_t bytes = 0;
    for (const auto& [key, list] : glyphLists) {
        for (const QorGlyph::SPtr& face : list->faces) bytes += face->cacheBytes();
    }
    return bytes;
}

// An atlas counts 2048 * 2048 * 4 bytes, 16 MiB, for its pixel copy; eight of them with 64 MiB of
// glyphs give 192 MiB.
uint64_t QorSFontEng::heldBytes() const { return uint64_t(atlases.size()) * kAtlasBytes + cachedGlyphBytes(); }

void QorSFontEng::boundGlyphCaches(const QorGlyphList* inUse) {
    uint64_t bytes = cachedGlyphBytes();
    if (bytes <= kGlyphCacheBytes) return;
    std::vector<QorGlyphList*> byAge;
    for (const auto& [key, list] : glyphLists) {
        if (list.get() != inUse) byAge.push_back(list.get());
    }
    std::sort(byAge.begin(), byAge.end(), [](const QorGlyphList* a, const QorGlyphList* b) { return a->lastUse < b->lastUse; });
    for (QorGlyphList* list : byAge) {
        for (const QorGlyph::SPtr& face : list->faces) {
            // Subtracted before the trim, because afterwards cacheBytes no longer tells what the
            // face held.
            bytes -= face->cacheBytes();
            face->trimCache(0);
        }
        // Stopping as soon as the total fits lets the more recently used lists keep their glyphs.
        if (bytes <= kGlyphCacheBytes) return;
    }
    if (inUse == nullptr) return;
    // The list in use alone is over: its faces share what is left, its oldest glyphs go.
    const uint64_t share = kGlyphCacheBytes / std::max<std::size_t>(inUse->faces.size(), 1);
    // With three faces each may keep 64 MiB / 3, about 21.3 MiB, so their sum stays within the
    // limit.
    for (const QorGlyph::SPtr& face : inUse->faces) face->trimCache(share);
}

bool QorSFontEng::reclaimAtlasSpace() {
    bool freed = false;
    for (auto atlas = atlases.begin(); atlas != atlases.end();) {
        // A count of one means that only this list holds the atlas. It goes whole, and erase
        // returns the next position, so the loop must not advance again.
        if ((*atlas)->sharedCount() == 1) {
            (*atlas)->listed = false;
            atlas = atlases.erase(atlas);
            freed = true;
            continue;
        }
        std::map<uint32_t, QorRectAllocator::QorRect::SPtr>& places = (*atlas)->glyphPlaces;
        for (auto place = places.begin(); place != places.end();) {
            // The same test for one glyph: a place that a sprite still holds has a higher count
            // and must stay, or its texels could be given to another glyph.
            if (place->second && place->second->sharedCount() == 1) {
                place = places.erase(place);
                freed = true;
            } else {
                ++place;
            }
        }
        ++atlas;
    }
    return freed;
}

void QorSFontEng::QorGlyphList::addFace(QorGlyph* face) {
    if (face == nullptr) return;
    faces.push_back(QorGlyph::SPtr(face));
    // Metrics are in 26.6 units: an ascender of 1024 is 16 pixels, and a scale of 1.5 makes it
    // 1536, or 24 pixels. The largest value over the faces wins, starting from 0.
    ascent = std::max(ascent, int32_t(float(face->ascender()) * face->ascentScale));
    // FreeType descenders are normally negative, so the sign is turned: -256 becomes a depth of
    // 256, 4 pixels.
    descent = std::max(descent, int32_t(float(-face->descender()) * face->descentScale));
}

QorSFontEng::QorFontTexture* QorSFontEng::createFontTexture() {
    QorFontTexture::SPtr atlas(new QorFontTexture());
    atlases.push_back(atlas);
    // Iterators of a std::list survive changes to other elements, so this position holds until the
    // atlas itself is erased.
    atlas->listPosition = std::prev(atlases.end());
    atlas->listed = true;

    atlas->texture = new QorSGraEng::QorResTexture();
    atlas->textureSet = new QorSGraEng::QorTextureSet();
    atlas->textureSet->setTexture(hashName("diffuse"), atlas->texture);
    atlas->allocator = new QorRectAllocator(kAtlasSize, kAtlasSize);

    QorSGraEng::QorResTexture& texture = *atlas->texture;
    // The size is known whether or not a graphics engine records the commands.
    texture.width = kAtlasSize;
    texture.height = kAtlasSize;
    constexpr uint32_t kDynamic = 1;
    constexpr uint32_t kFormatBgra = 0;
    constexpr uint32_t kKeepCopy = 1;
    QorSGraEng::recordCmd<QorSGraEng::CmdCreateTex>(texture, kDynamic, kFormatBgra, kAtlasSize, kAtlasSize, kKeepCopy);
    // The atlas starts transparent.
    QorSharedBuffer::SPtr clear = zeroBuffer(kAtlasBytes);
    QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(texture, QorSharedBufferRange(clear, 0, kAtlasBytes), kFormatBgra,
                                                  0, 0, int32_t(kAtlasSize), int32_t(kAtlasSize));
    // A buffer of its own, not the one given to the upload: glyphs drawn here later cannot change
    // the bytes that command refers to.
    atlas->pixelCopy = zeroBuffer(kAtlasBytes);
    return atlas.get();
}

void QorSFontEng::layoutText(QorTextSprite& sprite, int32_t hAlign, int32_t vAlign, const QorKEMString& text,
                             bool build, const Variables* variables) {
    // The layout object lives for this call only; what outlasts it is in the sprite and in this
    // engine.
    QorTextLayoutScalable(*this, sprite, hAlign, vAlign, text, build, variables).run();
}

void QorSFontEng::layoutBitmapText(QorTextSprite& sprite, int32_t hAlign, int32_t vAlign, const QorKEMString& text,
                                   const Variables* variables) {
    QorTextLayoutBitmap(*this, sprite, hAlign, vAlign, text, variables).run();
}
