#pragma once
// A set of textures under 32-bit keys (name hashes such as that of "diffuse"). Sprites, scroll
// maps, fonts and sequences share sets and look their textures up by key; entries change under
// the shared-reference lock because loaders fill sets while the frame reads them.
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorGraTypes.h"

#include <cstdint>
#include <map>

class QorGraCmd::QorTextureSet : public QorTSharedInstanceAtomic<QorGraCmd::QorTextureSet> {
public:
    using SPtr = QorTSharedPointer<QorTextureSet>;
    virtual ~QorTextureSet();

    // Stores or replaces the entry under key.
    void setTexture(uint32_t key, const QorResTexture::SPtr& texture);
    // The texture under key, or null.
    QorResTexture::SPtr getTexture(uint32_t key) const;
    // The texture under the hash of "diffuse", or null.
    QorResTexture::SPtr diffuse() const;

    std::map<uint32_t, QorResTexture::SPtr> textures;
};
