#pragma once
// The scalable layout: glyphs rasterised on demand through the glyph lists of the font engine,
// packed into its shared atlases and uploaded as the few rectangles that changed.
#include "engine/render/QorGlyph.h"
#include "engine/render/QorRectAllocator.h"
#include "engine/render/QorTextLayout.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class QorTextLayoutScalable : public QorTextLayout {
public:
    // Uploads are cut wherever the next union of places would reach this many pixels.
    static constexpr uint32_t kUploadSplitArea = 65536;

    QorTextLayoutScalable(QorSFontEng& engine, QorSFontEng::QorTextSprite& sprite, int32_t hAlign, int32_t vAlign,
                          const QorKEMString& text, bool build, const QorSFontEng::Variables* variables);
    void run();

    struct Place {
        uint32_t x, y, width, height;
        bool operator==(const Place&) const = default;
    };
    // The upload rectangles for places in pending order: each joins the chain next to the one
    // whose common bounding box with the chain's end is smallest, and the chain is cut after every
    // link of kUploadSplitArea pixels or more.
    static std::vector<Place> uploadBoxes(std::vector<Place> pending);

private:
    struct GlyphRecord {
        uint32_t key = 0;
        QorGlyph::QorGlyphData::SPtr glyph;
        QorRectAllocator::QorRect::SPtr place;
        int64_t quad = -1;  // index into quads_, or none
    };

    void applyTags();
    void fetchGlyphList();
    QorGlyph::QorGlyphData::SPtr findGlyph(const QorKEMString& character, bool pictograph) const;
    void finishLine(bool last);
    void abandon();
    // With build: counts a new record's glyph towards the text's area, or lets its pixels go
    // once no atlas can take the text.
    void keepForAtlas(GlyphRecord& record);

    // Atlas placement with build.
    void placeInAtlas();
    // The oldest atlas where every record fits, or null.
    QorSFontEng::QorFontTexture* firstFittingAtlas(std::vector<QorRectAllocator::QorRect::SPtr>& places,
                                                   std::set<uint32_t>& fresh) const;
    // Every record with a glyph gets a place in atlas, or false (the places taken are let go).
    bool tryAtlas(QorSFontEng::QorFontTexture& atlas, std::vector<QorRectAllocator::QorRect::SPtr>& places,
                  std::set<uint32_t>& fresh) const;
    void upload(QorSFontEng::QorFontTexture& atlas, const std::vector<QorRectAllocator::QorRect::SPtr>& places,
                const std::set<uint32_t>& fresh) const;

    bool build_;
    // Held: a text that asks for many sizes may make the engine let its lists go meanwhile.
    QorSFontEng::QorGlyphList::SPtr list_;
    QorKEMString listKey_;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    std::set<uint32_t> staleKeys_;
    std::vector<GlyphRecord> records_;
    // With build: the area of the distinct glyphs so far. Past one atlas's area no atlas can
    // take the text, and its records let their pixels go.
    std::set<uint32_t> measuredKeys_;
    uint64_t glyphArea_ = 0;
    bool fitsNoAtlas_ = false;
};
