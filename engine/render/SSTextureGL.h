#pragma once
// One texture of the sprite-animation runtime: an engine texture set that the package loader
// fills. The runtime's images get their textures from a process-wide table of 512 slots, handed
// out in rotation by the texture-load hook, so that a freed slot is reused only after the others.
#include "engine/render/QorGraResource.h"
#include "engine/render/QorTextureSet.h"
#include "platform/ssplayer/SsResourceManager.h"

#include <cstdint>
#include <string>

class SSTextureGL {
public:
    static constexpr int32_t kSlotCount = 512;

    SSTextureGL();
    virtual ~SSTextureGL();

    // The texture-load hook: the first empty slot at or after the rotating index (one full turn
    // at most) gets a new texture and the image path; the index moves past it. With every slot
    // taken the answer is ss::kNoSlot, which names no slot, so no texture is overwritten.
    static int32_t loadTextureHook(const char* path);
    // Empties a slot (the runtime releasing its texture).
    static void releaseSlot(int32_t slot);
    // The texture of a slot, or null.
    static SSTextureGL* slot(int32_t slot);
    static const std::string& slotPath(int32_t slot);
    static int32_t slotsInUse();
    // The hooks the runtime's manager calls.
    static const ss::TextureHooks& hooks();

    // Stores texture under key in the texture set of the slot that the key's data gave the
    // image; false when the data names no such image (or it got no slot).
    static bool bind(uint32_t dataKey, uint32_t imageNameHash, uint32_t textureKey,
                     const QorSGraEng::QorResTexture::SPtr& texture);

    QorSGraEng::QorTextureSet::SPtr textureSet;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t word = 1;
};
