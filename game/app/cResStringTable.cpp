/*
 * Turns a stored file into a text table and finds texts in it. unpack() deciphers, inflates and
 * checks the bytes, setTable() takes the result, and lookup() hashes key and language into one
 * number that findText() searches for in the tree.
 */
#include "game/app/cResStringTable.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorByteView.h"
#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "qor_build_settings.h"

#include <cstring>
#include <string>

namespace {

// The position is the language index, and the code is part of the hashed key, so a changed code
// would miss its texts.
constexpr const char* kLanguageCodes[cResStringTable::kLanguageCount] = {
    "ja", "en", "fr", "it", "de", "es", "pt", "ru", "nl", "zh-cn", "zh-tw", "ko"};

} // namespace

cResStringTable::~cResStringTable() { setTable(nullptr); }

const char* cResStringTable::languageCode(uint32_t language) {
    return language < kLanguageCount ? kLanguageCodes[language] : nullptr;
}

bool cResStringTable::lookup(QorKEMString& out, const cResStringTable* table, const char* key, uint32_t language) {
    if (table == nullptr || key == nullptr || language >= kLanguageCount || !table->data) return false;
    // Key "title" in language 1 is hashed as "title:en".
    const std::string fullKey = std::string(key) + ":" + kLanguageCodes[language];
    const char* text = findText(table->data->data, table->data->size, hashName(fullKey.c_str()));
    if (text == nullptr) return false;
    out.setText(text);
    return true;
}

const char* cResStringTable::findText(const uint8_t* table, size_t size, uint32_t hash) {
    const QorByteView view(table, size);
    uint32_t nodeOffset = 0;
    if (!view.u32(0, nodeOffset) || nodeOffset > size) return nullptr;
    // A partial node at the end is not counted: 100 bytes with the nodes at 20 give 80 / 16 = 5.
    const uint64_t nodeCount = (size - nodeOffset) / kNodeSize;
    uint64_t node = 0;
    // A walk down a sound tree visits each node at most once; more steps than nodes is a cycle.
    for (uint64_t steps = 0; steps < nodeCount && node < nodeCount; ++steps) {
        const uint64_t at = nodeOffset + node * kNodeSize;
        const uint32_t nodeHash = view.u32or0(at);
        if (nodeHash == hash) {
            const uint32_t textOffset = view.u32or0(at + 12);
            if (textOffset >= size) return nullptr;
            const char* text = reinterpret_cast<const char*>(table + textOffset);
            // The terminator must lie before the table's end, or setText would read past it.
            return std::memchr(text, '\0', size - textOffset) != nullptr ? text : nullptr;
        }
        // Smaller hashes go left (+4), larger ones right (+8). kNoChild is far above the node
        // count, so a missing child ends the loop.
        node = view.u32or0(at + (hash < nodeHash ? 4 : 8));
    }
    return nullptr;
}

QorSharedBuffer::SPtr cResStringTable::unpack(uint8_t* fileBytes, uint32_t length) {
    if (fileBytes == nullptr) return {};
    // Works in place and must precede inflating; the caller's bytes are changed even when
    // unpacking fails.
    decipherBuffer(qor_build::kKeyTextTable, fileBytes, length);
    QorSharedBuffer::SPtr table;
    if (!inflateStored(table, fileBytes, length)) return {};
    const QorByteView view(table->data, table->size);
    uint32_t nodeOffset = 0;
    if (!view.u32(0, nodeOffset) || nodeOffset > table->size) return {};
    return table;
}
