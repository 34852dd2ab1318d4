/*
 * Keeps a process-wide table of texture objects and hands their slot numbers to the animation
 * runtime through a set of hooks. The load hook only creates an object with an empty texture set
 * and notes the image path. The texture itself arrives later through bind, which asks the resource
 * manager for the image's slot and fills the set found there.
 */
#include "engine/render/SSTextureGL.h"

#include "engine/core/QorHashName.h"

#include <array>
#include <memory>

namespace {

// The runtime's slot table is process-wide, as the runtime keeps slot numbers across packages.
struct SlotTable {
    // A null pointer marks a free slot; the path at the same index belongs to it.
    std::array<std::unique_ptr<SSTextureGL>, SSTextureGL::kSlotCount> textures;
    std::array<std::string, SSTextureGL::kSlotCount> paths;
    int32_t next = 0;
};

SlotTable& table() {
    static SlotTable slots;
    return slots;
}

uint32_t hashText(const char* text) { return hashName(text); }

} // namespace

SSTextureGL::SSTextureGL() : textureSet(new QorSGraEng::QorTextureSet()) {}
SSTextureGL::~SSTextureGL() = default;

int32_t SSTextureGL::loadTextureHook(const char* path) {
    SlotTable& slots = table();
    for (int32_t n = 0; n < kSlotCount; ++n) {
        // The search wraps at the table's end: with next at 511 and n at 1, 512 % 512 gives slot
        // 0.
        const int32_t at = (slots.next + n) % kSlotCount;
        if (slots.textures[at]) continue;
        slots.textures[at] = std::make_unique<SSTextureGL>();
        slots.paths[at] = path != nullptr ? path : "";
        slots.next = (at + 1) % kSlotCount;
        return at;
    }
    return ss::kNoSlot;
}

// Leaves the rotating index alone, so the freed slot waits until the search comes round to it.
void SSTextureGL::releaseSlot(int32_t at) {
    if (at < 0 || at >= kSlotCount) return;
    table().textures[at].reset();
    table().paths[at].clear();
}

SSTextureGL* SSTextureGL::slot(int32_t at) {
    if (at < 0 || at >= kSlotCount) return nullptr;
    return table().textures[at].get();
}

const std::string& SSTextureGL::slotPath(int32_t at) {
    static const std::string none;
    if (at < 0 || at >= kSlotCount) return none;
    return table().paths[at];
}

int32_t SSTextureGL::slotsInUse() {
    int32_t used = 0;
    for (const std::unique_ptr<SSTextureGL>& texture : table().textures) used += texture ? 1 : 0;
    return used;
}

const ss::TextureHooks& SSTextureGL::hooks() {
    static const ss::TextureHooks runtimeHooks{&loadTextureHook, &releaseSlot, &hashText};
    return runtimeHooks;
}

// An image without a slot ends in a null target and false. A null texture is still stored, with
// width and height set to 0.
bool SSTextureGL::bind(uint32_t dataKey, uint32_t imageNameHash, uint32_t textureKey,
                       const QorSGraEng::QorResTexture::SPtr& texture) {
    SSTextureGL* target = slot(ss::ResourceManager::instance().findSlot(dataKey, imageNameHash));
    if (target == nullptr) return false;
    target->textureSet->setTexture(textureKey, texture);
    target->width = texture ? texture->width : 0;
    target->height = texture ? texture->height : 0;
    return true;
}
