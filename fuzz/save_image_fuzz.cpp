// Feeds bytes, as a save file arrives, to the checks of both kinds of save image, and reads the
// record of every image that passes them, as the save task's loads do.
#include "game/app/GameData.h"
#include "game/app/SaveImage.h"
#include "game/app/SystemData.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool created = [] {
        SystemData::cSystemData::create();
        return true;
    }();
    (void)created;
    const std::span<const uint8_t> file(data, size);
    const SaveImage::Checked system = SaveImage::checkImage(SaveImage::Kind::kSystem, file);
    if (system.status == SaveImage::kDone && system.version != 0) {
        SystemData::cSystemData::instance()->readSystemRecord(
            {system.block.data(), SystemData::cSystemData::kRecordSize});
    }
    const SaveImage::Checked game = SaveImage::checkImage(SaveImage::Kind::kGame, file);
    if (game.status == SaveImage::kDone && game.version != 0) {
        GameData::cGameData& entry = GameData::gameDataTable().entries[0];
        entry.readSaveRecord({game.block.data(), GameData::kRecordSize});
    }
    return 0;
}
