/*
 * Keeps one entry of texture slots per key, filled and emptied through the hooks given at
 * registration. Registration parses the data completely before it touches the old entry, then asks
 * for a slot per image and stores the result under a fresh serial. That serial lets a late
 * unregister call leave a newer registration of the same key alone.
 */
#include "platform/ssplayer/SsResourceManager.h"

#include <cstring>

namespace ss {
namespace {

constexpr char kMagic[4] = {'S', 'S', 'B', 'Q'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kHeaderSize = 12;

// Little-endian: bytes 01 02 00 00 give 513. The top byte is widened to unsigned first, because it
// could otherwise shift into the sign bit of an int.
uint32_t load32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Cuts after the last "/" or ":", so "ui/a.png" gives "a.png"; a name with neither comes back
// whole.
std::string fileNameOf(const std::string& path) {
    const size_t cut = path.find_last_of("/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

ResourceManager& ResourceManager::instance() {
    static ResourceManager manager;
    return manager;
}

std::optional<std::vector<std::string>> ResourceManager::parseImageNames(std::span<const uint8_t> ssbp) {
    if (ssbp.size() < kHeaderSize || std::memcmp(ssbp.data(), kMagic, 4) != 0) return std::nullopt;
    if (load32(ssbp.data() + 4) != kVersion) return std::nullopt;
    const uint32_t count = load32(ssbp.data() + 8);
    std::vector<std::string> names;
    size_t at = kHeaderSize;
    // The offset stays at or below the data size, so the subtractions below cannot wrap. A
    // five-byte name takes seven bytes and moves the offset from 12 to 19.
    for (uint32_t i = 0; i < count; ++i) {
        // Each name is a 16-bit length and its bytes; the count alone is never trusted.
        if (ssbp.size() - at < 2) return std::nullopt;
        const size_t length = ssbp[at] | ssbp[at + 1] << 8;
        at += 2;
        if (ssbp.size() - at < length) return std::nullopt;
        names.emplace_back(reinterpret_cast<const char*>(ssbp.data() + at), length);
        at += length;
    }
    return names;
}

uint32_t ResourceManager::registerData(uint32_t key, std::span<const uint8_t> ssbp, const std::string& imageFolder,
                                       const TextureHooks& hooks) {
    std::optional<std::vector<std::string>> names = parseImageNames(ssbp);
    if (!names) return 0;
    // Runs only after the parse succeeded, so malformed data leaves the key's earlier registration
    // in place. The old slots are released before new ones are requested.
    unregisterData(key);
    Entry entry;
    entry.serial = nextSerial_++;
    // Serial 0 means failure to callers and "whichever registration" to unregisterData, so the
    // counter skips it when it wraps.
    if (nextSerial_ == 0) nextSerial_ = 1;
    entry.hooks = hooks;
    for (const std::string& name : *names) {
        Image image;
        // The folder is joined as given, with no separator added.
        image.path = imageFolder + name;
        image.nameHash = hooks.hashName != nullptr ? hooks.hashName(fileNameOf(name).c_str()) : 0;
        image.slot = hooks.loadTexture != nullptr ? hooks.loadTexture(image.path.c_str()) : kNoSlot;
        entry.images.push_back(std::move(image));
    }
    const uint32_t serial = entry.serial;
    entries_[key] = std::move(entry);
    return serial;
}

void ResourceManager::release(Entry& entry) {
    for (Image& image : entry.images) {
        if (image.slot != kNoSlot && entry.hooks.releaseTexture != nullptr) entry.hooks.releaseTexture(image.slot);
        image.slot = kNoSlot;
    }
}

void ResourceManager::unregisterData(uint32_t key, uint32_t serial) {
    auto found = entries_.find(key);
    if (found == entries_.end() || (serial != 0 && found->second.serial != serial)) return;
    // The entry leaves the map before the release hook runs, so a lookup made from the hook no
    // longer finds these slots.
    Entry entry = std::move(found->second);
    entries_.erase(found);
    release(entry);
}

int32_t ResourceManager::findSlot(uint32_t key, uint32_t imageNameHash) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return kNoSlot;
    for (const Image& image : found->second.images) {
        // When hashes repeat, the first image in data order wins.
        if (image.nameHash == imageNameHash) return image.slot;
    }
    return kNoSlot;
}

std::vector<std::string> ResourceManager::imagePaths(uint32_t key) const {
    std::vector<std::string> paths;
    auto found = entries_.find(key);
    if (found == entries_.end()) return paths;
    for (const Image& image : found->second.images) paths.push_back(image.path);
    return paths;
}

} // namespace ss
