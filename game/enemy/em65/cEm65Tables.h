#pragma once
// What the sprinters compare and hit with, built once before any of them exists. Each of the
// three variants' centre, body box and ice boxes is derived from its one size, so that a new
// size changes every table of that variant together.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cHitWork.h"

namespace Em65 {

struct cEm65Tables {
    static constexpr int kVariants = 3;
    struct Size {
        float width;
        float height;
    };
    static constexpr Size kSizes[kVariants] = {{48.0f, 24.0f}, {48.0f, 24.0f}, {24.0f, 40.0f}};

    cEm65Tables();
    cEm65Tables(const cEm65Tables&) = delete;
    cEm65Tables& operator=(const cEm65Tables&) = delete;

    uint32_t appear;
    uint32_t stay;
    uint32_t dash;
    uint32_t jump;
    uint32_t shell;
    uint32_t shellEnd;
    HitParam::DefenceEntry defence;
    QorVec3 centreOffset[kVariants];
    cHitWork::BodyBox body[kVariants];
    cHitWork::FreezeBox stayIce[kVariants];
    cHitWork::FreezeBox dashIce[kVariants];
    cHitWork::FreezeBox jumpIce[kVariants];
    cHitWork::FreezeSpriteEntry stayFreeze[kVariants];
    cHitWork::FreezeSpriteEntry dashFreeze[kVariants];
    cHitWork::FreezeSpriteEntry jumpFreeze[kVariants];
};
const cEm65Tables& tables();

}  // namespace Em65
