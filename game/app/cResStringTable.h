#pragma once
// A text table of the resource pool: the texts of every language under hashed keys, read by key
// and language. The inflated table is a word holding the offset of the node array, the 16-byte
// nodes of a binary search tree over the key hashes rooted at node 0 ({hash, left, right, text
// offset}, -1 for no child), and zero-terminated UTF-8 texts. A key is the text's identifier, ":"
// and a language code. Nothing read from the table is trusted: a look-up follows only nodes
// that lie inside it and texts that end inside it, and gives up after as many steps as it holds
// nodes, so that a table whose children form a cycle cannot hold it.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/storage/QorRes.h"

#include <cstddef>
#include <cstdint>

class cResStringTable : public QorRes {
public:
    using SPtr = QorTSharedPointer<cResStringTable>;

    static constexpr uint32_t kLanguageCount = 12;
    static constexpr uint32_t kNodeSize = 16;
    static constexpr uint32_t kNoChild = 0xffffffffu;

    explicit cResStringTable(const char* nameText) : QorRes(nameText) {}
    ~cResStringTable() override;

    // "ja", "en" ... "ko" for languages 0 to 11; null for any other index.
    static const char* languageCode(uint32_t language);

    // Copies the text of key in language into out and returns true; false, with out as it was,
    // for a null table or key, a language above 11, a table without data, or a key it lacks.
    static bool lookup(QorKEMString& out, const cResStringTable* table, const char* key, uint32_t language);

    // The text of the node holding hash in the inflated table bytes (terminated inside them), or
    // null when no node that lies inside the table holds it.
    static const char* findText(const uint8_t* table, size_t size, uint32_t hash);

    // The inflated table of a stored file's bytes: unscrambled in place with the text-table key,
    // then inflated to exactly the size its first word gives. Null when the bytes do not inflate
    // whole or the result cannot be a table (too short for its first word, or a node offset
    // beyond its end).
    static QorSharedBuffer::SPtr unpack(uint8_t* fileBytes, uint32_t length);

    // Takes the inflated table; null leaves the table empty.
    void setTable(QorSharedBuffer* table) { setData(data, table); }

    QorSharedBuffer::SPtr data;
};
