/*
 * Wraps one buffered stream from openDataFile, which may be null, so each operation checks for
 * that first.
 */
#include "engine/storage/QorFile.h"

#include <sys/types.h>

QorFile::QorFile(std::string_view path, DataLocation location, uint32_t mode)
    : stream_(openDataFile(path, location, mode)) {}

QorFile::~QorFile() = default;

// The position sits at the end for a moment, so no other holder may use the stream during the
// call.
uint64_t QorFile::getSize64() {
    std::FILE* file = stream_.get();
    if (!file) return 0;
    off_t position = ftello(file);
    if (position < 0 || fseeko(file, 0, SEEK_END) != 0) return 0;
    off_t end = ftello(file);
    fseeko(file, position, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

uint32_t QorFile::getSize() { return static_cast<uint32_t>(getSize64()); }

void QorFile::seek(uint64_t position) {
    std::FILE* file = stream_.get();
    if (!file) return;
    off_t target = static_cast<off_t>(position);
    // Skipping a needless seek keeps the data already buffered, which fseeko may discard.
    if (ftello(file) != target) fseeko(file, target, SEEK_SET);
}

void QorFile::close() { stream_.reset(); }
