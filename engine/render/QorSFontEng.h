#pragma once
// The font engine: turns marked-up text into drawable geometry in text sprites. It owns what the
// two layouts share: the size, colour and font-name stacks that markup pushes and pops, the colour
// names, one glyph list per font name and size over the FreeType faces, the 2048 x 2048 atlases
// into which scalable glyphs are packed, the system font's file, and the tables of glyph aliases,
// font families and colour emoji that clients fill. It has no per-frame work.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSingleton.h"
#include "engine/render/QorGlyph.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorRectAllocator.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class QorResSCLFont;

class QorSFontEng : public QorTSingleton<QorSFontEng> {
public:
    class QorFontTexture;
    class QorGlyphList;
    class QorTextSprite;

    // Atlases are square textures of this many texels a side.
    static constexpr uint32_t kAtlasSize = 2048;
    static constexpr uint32_t kAtlasBytes = kAtlasSize * kAtlasSize * 4;
    // What texts can make the engine hold is bounded, whatever sizes and characters they ask
    // for: at most kAtlasLimit atlases (each a pixel copy here and a texture on the device), at
    // most kGlyphListLimit glyph lists (each with FreeType faces of its own) and at most
    // kGlyphCacheBytes of rendered glyph pixels cached over all lists together. A layout keeps
    // no more glyph pixels than one atlas can take.
    static constexpr uint32_t kAtlasLimit = 8;
    static constexpr uint32_t kGlyphListLimit = 64;
    static constexpr uint64_t kGlyphCacheBytes = 64u << 20;
    static constexpr uint64_t kHeldBytesLimit = uint64_t(kAtlasLimit) * kAtlasBytes + kGlyphCacheBytes;
    // The files tried in the system fonts folder, in order.
    static constexpr const char* kSystemFontFiles[3] = {"meiryo.ttc", "ARIALUNI.TTF", "msgothic.ttc"};

    // Texts that "<var/NAME>" tags insert, under the name hash of NAME.
    using Variables = std::map<uint32_t, std::string>;

    struct QorColorEmoji {
        QorKEMString fontName;
        uint16_t code = 0;  // one UTF-16 unit
    };

    QorSFontEng();
    ~QorSFontEng() override;
    QorSFontEng(const QorSFontEng&) = delete;
    QorSFontEng& operator=(const QorSFontEng&) = delete;

    // The glyph list of the top font name and size, or null (no system font file, or a family
    // that nobody registered). key receives the list's key text. The engine keeps the list until
    // kGlyphListLimit others have been asked for after it; a caller that keeps it longer takes
    // its own reference.
    QorGlyphList* getGlyphList(QorKEMString& key);
    // A new atlas, appended to the atlas list, which holds it.
    QorFontTexture* createFontTexture();

    // The glyph pixels cached by every list, and those with the atlases' pixels.
    uint64_t cachedGlyphBytes() const;
    uint64_t heldBytes() const;
    // Brings the cached glyph pixels within kGlyphCacheBytes: the caches of the least recently
    // used lists go first, those of the list in use last.
    void boundGlyphCaches(const QorGlyphList* inUse);
    // For a text that no atlas can take while there are kAtlasLimit of them: atlases that no
    // sprite holds go, and the places that only an atlas still holds (left by sprites that are
    // gone) give their space back. True when anything was freed.
    bool reclaimAtlasSpace();

    // Lays text out with scalable fonts. hAlign and vAlign: 0 left/top, 1 centre, 2 right/bottom.
    // build false only measures (layout box, glyph boxes, named positions, glyph count); build
    // true also places glyphs in an atlas, uploads them and gives the sprite new geometry.
    void layoutText(QorTextSprite& sprite, int32_t hAlign, int32_t vAlign, const QorKEMString& text, bool build,
                    const Variables* variables = nullptr);
    // Lays text out with the bitmap font named by the style's font name, in the engine's
    // language; one drawing batch per colour run. Without that font or language nothing happens.
    void layoutBitmapText(QorTextSprite& sprite, int32_t hAlign, int32_t vAlign, const QorKEMString& text,
                          const Variables* variables = nullptr);

    // Where the system font files are looked for: the program's own system fonts folder, whose
    // entries lead to fonts installed with the system.
    static std::string defaultSystemFontsFolder();

    std::vector<float> sizeStack;
    std::vector<QorColor4> colorStack;
    std::vector<QorKEMString> fontNameStack;
    std::list<QorTSharedPointer<QorFontTexture>> atlases;  // oldest first
    // Only the system font's file is cached, under the empty name's hash.
    std::map<uint32_t, QorSharedBuffer::SPtr> fontData;
    std::map<uint32_t, QorTSharedPointer<QorGlyphList>> glyphLists;
    QorKEMString language;  // selects the language section of bitmap fonts
    // The text size and line spacing every new text sprite starts with; the game sets its own.
    float textSpriteSize = 16.0f;
    float textSpriteLineSpacing = 10.0f;
    std::map<uint32_t, QorColor4> colorNames;
    std::map<uint32_t, QorKEMString> glyphAliases;
    std::map<uint32_t, std::vector<QorTSharedPointer<QorResSCLFont>>> fontFamilies;  // faces in order
    std::map<uint32_t, QorColorEmoji> colorEmoji;
    std::string systemFontsFolder;
    uint64_t glyphListRequests = 0;
};

// One atlas: a 2048 x 2048 texture, its packer, and a CPU-side image from which new glyphs are
// uploaded as small rectangles.
class QorSFontEng::QorFontTexture : public QorTSharedInstance<QorSFontEng::QorFontTexture> {
public:
    using SPtr = QorTSharedPointer<QorFontTexture>;
    ~QorFontTexture() override = default;

    std::map<uint32_t, QorRectAllocator::QorRect::SPtr> glyphPlaces;
    QorRectAllocator::SPtr allocator;
    QorSGraEng::QorResTexture::SPtr texture;
    QorSGraEng::QorTextureSet::SPtr textureSet;  // "diffuse" holds the texture
    QorSharedBuffer::SPtr pixelCopy;             // kAtlasBytes, blue, green, red, alpha
    std::list<SPtr>::iterator listPosition;  // valid while listed
    bool listed = false;
};

// The faces of one font name at one size, searched in order, with the line metrics they share.
class QorSFontEng::QorGlyphList : public QorTSharedInstance<QorSFontEng::QorGlyphList> {
public:
    using SPtr = QorTSharedPointer<QorGlyphList>;
    ~QorGlyphList() override = default;

    // Appends the face and raises ascent and descent to its scaled metrics.
    void addFace(QorGlyph* face);

    std::list<QorGlyph::SPtr> faces;
    int32_t ascent = 0;   // 26.6
    int32_t descent = 0;  // 26.6, a positive depth below the baseline
    uint64_t lastUse = 0; // the engine's request count when it was last asked for
};
