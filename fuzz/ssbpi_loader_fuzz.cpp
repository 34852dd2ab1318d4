// Feeds bytes to the sprite-animation package loader as a package in memory: what the checks
// accept registers its animation data with the runtime (which hands out texture slots) and binds
// its textures (no graphics engine runs, so nothing is recorded); the package's death then
// unregisters the data and frees the slots again.
#include "engine/render/QorResUpdaterLoadSSBPI.h"
#include "engine/render/SSTextureGL.h"
#include "platform/ssplayer/SsResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xffffffffu) return 0;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->data, data, size);
    {
        QorResUpdaterLoadSSBPI::SPtr loader(new QorResUpdaterLoadSSBPI(0x5eed0001u, buffer));
        if (loader->resource->animation) {
            for (const std::string& path : ss::ResourceManager::instance().imagePaths(loader->resource->animation->nameKey))
                (void)path.size();
        }
    }
    // Every slot a package took must be free again once it has gone.
    if (SSTextureGL::slotsInUse() != 0) std::abort();
    return 0;
}
