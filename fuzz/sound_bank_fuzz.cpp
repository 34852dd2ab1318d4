// Feeds bytes, as "Dwu.bisar" is read from disk, to the sound bank's registration and reads the
// limits of every instance group it enters.
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QorSSoundEng* engine = new QorSSoundEng();
    engine->instanceTable.clear();
    std::vector<uint8_t> bytes(data, data + size);
    engine->registerSoundBank(bytes.data(), static_cast<uint32_t>(bytes.size()));
    for (const auto& [hash, group] : engine->instanceTable) (void)group.limit();
    return 0;
}
