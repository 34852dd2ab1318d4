// Feeds bytes to the text table twice: as a stored file (unscrambled and inflated, as the loader
// takes it) and as the inflated table itself. Each table is asked for the hash of every node
// slot it holds and the hashes either side of it, so that walks reach deep nodes, cycles and
// bad text offsets, and then for a few keys in every language through the look-up.
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "game/app/cResStringTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void askEveryNode(const uint8_t* table, size_t size) {
    if (size < 4) return;
    const uint64_t nodes = qorLoadU32(table);
    // Enough slots to reach every node of any seed; more only repeats the same walks.
    for (uint64_t at = nodes, slot = 0; at + 16 <= size && slot < 4096; at += 16, ++slot) {
        const uint32_t hash = qorLoadU32(table + at);
        for (uint32_t sought : {hash, hash - 1, hash + 1}) {
            if (const char* text = cResStringTable::findText(table, size, sought)) (void)std::strlen(text);
        }
    }
}

void askKeys(QorSharedBuffer* bytes) {
    cResStringTable table("Fuzz.ttb");
    table.setTable(bytes);
    QorKEMString out;
    for (const char* key : {"POPUP_YES", "POPUP_NO", "COPY_RIGHT", "KEY_0", ""}) {
        for (uint32_t language = 0; language <= cResStringTable::kLanguageCount; ++language)
            cResStringTable::lookup(out, &table, key, language);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xffffffffu) return 0;
    std::vector<uint8_t> file(data, data + size);
    QorSharedBuffer::SPtr unpacked = cResStringTable::unpack(file.data(), static_cast<uint32_t>(size));
    if (unpacked) {
        askEveryNode(unpacked->data, unpacked->size);
        askKeys(unpacked.get());
    }
    askEveryNode(data, size);
    QorSharedBuffer::SPtr raw(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(raw->data, data, size);
    askKeys(raw.get());
    return 0;
}
