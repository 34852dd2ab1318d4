#pragma once
// The sprite-animation runtime's resource manager. Animation data (".ssbp", a format of ours:
// docs/ssbp-data.md) is registered under a key with the folder its images live in; for each
// image the manager calls the program's texture-load hook, which hands out a texture slot, and
// keeps the slot under the hash of the image's file name. The program binds its textures into
// those slots and unregisters the key when the data goes, which frees the slots. Nothing here
// plays animations.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ss {

inline constexpr int32_t kNoSlot = -1;

// What the program supplies: the texture-load hook (an image path in, a slot or kNoSlot out),
// the release of a slot, and the name hash under which slots are found.
struct TextureHooks {
    int32_t (*loadTexture)(const char* path) = nullptr;
    void (*releaseTexture)(int32_t slot) = nullptr;
    uint32_t (*hashName)(const char* text) = nullptr;
};

class ResourceManager {
public:
    // The one manager, created on first use.
    static ResourceManager& instance();

    // The image names of ".ssbp" data, in order; nothing when the data is malformed.
    static std::optional<std::vector<std::string>> parseImageNames(std::span<const uint8_t> ssbp);

    // Registers data under key (replacing and releasing what the key held) and asks the hook
    // for a slot per image. Returns the registration's serial, or 0 when the data is malformed
    // (then nothing is registered).
    uint32_t registerData(uint32_t key, std::span<const uint8_t> ssbp, const std::string& imageFolder,
                          const TextureHooks& hooks);
    // Releases the slots of the key's data and forgets it; with a serial, only while that
    // registration is still the key's.
    void unregisterData(uint32_t key, uint32_t serial = 0);

    // The slot of an image of the key's data by the hash of its file name, or kNoSlot.
    int32_t findSlot(uint32_t key, uint32_t imageNameHash) const;
    // The image paths of the key's data (folder and name), in order; empty for an unknown key.
    std::vector<std::string> imagePaths(uint32_t key) const;
    bool isRegistered(uint32_t key) const { return entries_.count(key) != 0; }

private:
    struct Image {
        std::string path;
        uint32_t nameHash = 0;
        int32_t slot = kNoSlot;
    };
    struct Entry {
        uint32_t serial = 0;
        TextureHooks hooks;
        std::vector<Image> images;
    };
    void release(Entry& entry);

    std::map<uint32_t, Entry> entries_;
    uint32_t nextSerial_ = 1;
};

} // namespace ss
