#pragma once
// A bitmap font: the font-data part of a ".bfb" file (header, language tree, glyph trees) and the
// texture set whose "diffuse" slot holds its prepared glyph texture. The bitmap layout looks the
// font up in the pool by the hash of its file name, picks the section of the engine's language
// and reads glyph entries from it.
#include "engine/render/QorBfbFile.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorTextureSet.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <optional>

class QorResBMPFont : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResBMPFont>;

    explicit QorResBMPFont(const char* nameText) : QorRes(nameText) {}
    explicit QorResBMPFont(uint32_t nameHash) : QorRes(nameHash) {}
    ~QorResBMPFont() override;

    // Replaces the font data and its header under the shared-reference lock. The header must be
    // the one QorBfbFile::parse gave for the bytes the buffer starts with.
    void setFontData(QorSharedBuffer* buffer, const QorBfbHeader& parsed);
    // Replaces the texture set under the shared-reference lock.
    void setTextureSet(QorSGraEng::QorTextureSet* set);

    // The address of a language's section inside the data, or null: no data, no language table,
    // no entry with the hash, or an entry without a section.
    const uint8_t* findLanguageSection(uint32_t languageHash) const;
    // The glyph entry with the name hash in a section that findLanguageSection gave, or nothing.
    std::optional<QorBfbGlyph> findGlyph(const uint8_t* section, uint32_t glyphHash) const;
    // By glyph name (a UTF-8 character or an alias such as "Invalid").
    std::optional<QorBfbGlyph> findGlyph(const uint8_t* section, const char* glyphName) const;
    // The glyph of a name, else the glyph named "Invalid", else nothing: the bitmap layout's lookup.
    std::optional<QorBfbGlyph> findGlyphOrInvalid(const uint8_t* section, const char* glyphName) const;

    // The header of the loaded file; all zero while no data is set.
    const QorBfbHeader& header() const { return header_; }
    int32_t ascent() const { return header_.ascent; }
    int32_t descent() const { return header_.descent; }
    float fontSize() const { return header_.fontSize; }
    uint32_t textureWidth() const { return header_.textureWidth; }
    uint32_t textureHeight() const { return header_.textureHeight; }
    uint8_t centreAdjust() const { return header_.centreAdjust; }

    // The font-data part of the file (the first dataSize bytes); null while loading or failed.
    QorSharedBuffer::SPtr data;
    // Null when the file has no texture (width or height 0) or while loading.
    QorSGraEng::QorTextureSet::SPtr textureSet;

private:
    QorBfbHeader header_;
};
