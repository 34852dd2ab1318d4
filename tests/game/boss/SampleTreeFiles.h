#pragma once
// A file of the generated sample tree as its loader sees it: unscrambled and, for the kinds
// stored deflated, inflated; empty when it is missing or does not unpack.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/QorSharedBuffer.h"
#include "tests/support/TempFolder.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

inline QorSharedBuffer::SPtr unpackedFile(const TempFolder& tree, const char* logical, const char* kind,
                                          bool compressed) {
    std::string error;
    std::optional<std::vector<uint8_t>> file = qordata::unpackData(
        sampledata::readTreeFile(tree.path().string(), logical), *qordata::findDataKind(kind), compressed, error);
    QorSharedBuffer::SPtr bytes;
    if (!file) return bytes;
    bytes = new QorSharedBuffer(static_cast<uint32_t>(file->size()));
    std::memcpy(bytes->data, file->data(), file->size());
    return bytes;
}
