#pragma once
// The loader of scalable font files. The bytes are the font file as it is (TrueType, TrueType
// collection or OpenType) and go whole to the resource; the kind comes from the file name's
// extension ("bin" and "ttf", "ttc", "otf"). The loader completes inside its constructor.
#include "engine/core/QorCoroutine.h"
#include "engine/render/QorResSCLFont.h"
#include "engine/storage/QorResUpdater.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class QorResUpdaterLoadSFB : public QorResUpdater {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadSFB>;

    enum class FontKind { None, TrueType, Collection, OpenType };

    class QorCoArgsload : public QorTask::QorCoArgs {};
    class QorCoArgsloadTTF : public QorTask::QorCoArgs {};
    class QorCoArgsloadTTC : public QorTask::QorCoArgs {};
    class QorCoArgsloadOTF : public QorTask::QorCoArgs {};

    // A font file read whole, as it is, from a location (by default the path itself); a font
    // already pooled under the file name is only shared.
    explicit QorResUpdaterLoadSFB(const char* filePath, DataLocation location = kDataLocationPath);
    // A font file already in memory, named by the hash ("%08x"). fileName, when known (the file
    // engine's list names it), gives the extension; without it the kind is told by the file's
    // first four bytes.
    QorResUpdaterLoadSFB(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer, const char* fileName = "");
    ~QorResUpdaterLoadSFB() override;

    // Ends at once: the constructor's load does the work.
    bool main(QorContext& context, Stack& entry) override;

    // The kind of a font file by its name's extension (case-insensitive); None for any other.
    static FontKind kindOfExtension(std::string_view fileName);
    // The kind by the file's signature: 00 01 00 00 or "true" TrueType, "ttcf" a collection,
    // "OTTO" OpenType; None for anything else or fewer than four bytes.
    static FontKind kindOfBytes(const uint8_t* bytes, size_t size);

    QorSStorageEng::QorReader::SPtr request;
    QorSharedBuffer::SPtr data;
    QorKEMString fileName;
    QorResSCLFont::SPtr resource;

private:
    void startLoad();
    QorCo coLoad(QorCoArgsload& args);
    QorCo coLoadTTF(QorCoArgsloadTTF& args);
    QorCo coLoadTTC(QorCoArgsloadTTC& args);
    QorCo coLoadOTF(QorCoArgsloadOTF& args);
};
