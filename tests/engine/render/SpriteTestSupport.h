#pragma once
// Small pieces that the sprite tests share.
#include "engine/core/QorHashName.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>

// A texture set whose "diffuse" texture has the given size (no device texture behind it).
inline QorSGraEng::QorTextureSet::SPtr textureSetOf(uint32_t width, uint32_t height) {
    QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
    texture->width = width;
    texture->height = height;
    QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet());
    set->setTexture(hashName("diffuse"), texture);
    return set;
}
