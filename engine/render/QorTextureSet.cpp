#include "engine/render/QorTextureSet.h"

#include "engine/core/QorHashName.h"

QorSGraEng::QorTextureSet::~QorTextureSet() = default;

void QorSGraEng::QorTextureSet::setTexture(uint32_t key, const QorResTexture::SPtr& texture) {
    QorScopedLock guard(sharedReferenceLock());
    textures[key] = texture;
}

QorSGraEng::QorResTexture::SPtr QorSGraEng::QorTextureSet::getTexture(uint32_t key) const {
    QorScopedLock guard(sharedReferenceLock());
    auto it = textures.find(key);
    return it == textures.end() ? QorResTexture::SPtr() : it->second;
}

QorSGraEng::QorResTexture::SPtr QorSGraEng::QorTextureSet::diffuse() const {
    static const uint32_t kDiffuse = hashName("diffuse");
    return getTexture(kDiffuse);
}
