/*
 * Keeps a keyed map of textures behind the shared-reference lock, so a store and a lookup from two
 * threads never touch the map at once.
 */
#include "engine/render/QorTextureSet.h"

#include "engine/core/QorHashName.h"

QorGraCmd::QorTextureSet::~QorTextureSet() = default;

void QorGraCmd::QorTextureSet::setTexture(uint32_t key, const QorResTexture::SPtr& texture) {
    QorScopedLock guard(sharedReferenceLock());
    textures[key] = texture;
}

// Uses find because operator[] would insert a null entry for a missing key. The result is copied
// before the guard lets go.
QorGraCmd::QorResTexture::SPtr QorGraCmd::QorTextureSet::getTexture(uint32_t key) const {
    QorScopedLock guard(sharedReferenceLock());
    auto it = textures.find(key);
    return it == textures.end() ? QorResTexture::SPtr() : it->second;
}

// The name is hashed once, on the first call; getTexture takes the lock.
QorGraCmd::QorResTexture::SPtr QorGraCmd::QorTextureSet::diffuse() const {
    static const uint32_t kDiffuse = hashName("diffuse");
    return getTexture(kDiffuse);
}
