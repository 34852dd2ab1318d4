#pragma once
// The handle of one open data file, shared between the threads that open, read and close it:
// whichever holder drops the last reference closes the stream.
#include "engine/core/QorSharedPointer.h"
#include "engine/storage/QorDataPaths.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

class QorFile : public QorTSharedInstanceAtomic<QorFile> {
public:
    using SPtr = QorTSharedPointer<QorFile>;

    // Opens the file by the path rules; mode 0 reads, mode 1 creates or truncates for writing. A
    // failed open leaves the stream null.
    QorFile(std::string_view path, DataLocation location, uint32_t mode);
    ~QorFile() override;
    QorFile(const QorFile&) = delete;
    QorFile& operator=(const QorFile&) = delete;

    // Holders read and write the stream directly after checking that it is open.
    std::FILE* stream() const { return stream_.get(); }
    bool isOpen() const { return stream_ != nullptr; }

    // The file length, leaving the position where it was; 0 when the stream is null.
    uint32_t getSize();
    // The file length as a 64-bit value; nothing is done and 0 returned when the stream is null.
    uint64_t getSize64();
    // Moves to an absolute position unless the stream is already there; nothing when null.
    void seek(uint64_t position);
    // Closes the stream now (a writer closes before it lets the file go).
    void close();

private:
    QorFileStream stream_;
};
