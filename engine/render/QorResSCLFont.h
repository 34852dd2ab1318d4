#pragma once
// A scalable font: a TrueType, TrueType-collection or OpenType file kept whole in memory, from
// which the font engine makes FreeType faces (face 0) at the sizes it needs.
#include "engine/storage/QorRes.h"

#include <cstdint>

class QorResSCLFont : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSCLFont>;

    explicit QorResSCLFont(const char* nameText) : QorRes(nameText) {}
    // Named by the hash ("%08x"); no data yet, both scales 1.
    explicit QorResSCLFont(uint32_t nameHash) : QorRes(nameHash) {}
    ~QorResSCLFont() override;

    // Stores the whole font file, dropping the old one, under the shared-reference lock.
    void setFontData(QorSharedBuffer* buffer) { setData(fontData, buffer); }

    // The whole font file; null while loading or when the load failed.
    QorSharedBuffer::SPtr fontData;
    // Copied into the faces made from this font: multiply the face's ascender and descender.
    float ascentScale = 1.f;
    float descentScale = 1.f;
};
