/*
 * Loads a scalable font file into a font resource, from storage or from a buffer in memory. The
 * constructors set up the resource and either request or data, then startLoad runs coLoad, which
 * picks the font kind and hands over to the coroutine for it. The three kinds share one path in
 * the end: coLoadTTF waits for a read if there is one and gives the bytes to the font.
 */
#include "engine/render/QorResUpdaterLoadSFB.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorPathRules.h"
#include "engine/storage/QorSResPool.h"

#include <cstring>
#include <string>

QorResUpdaterLoadSFB::QorResUpdaterLoadSFB(const char* filePath, DataLocation location) {
    const std::string path = filePath != nullptr ? filePath : "";
    const std::string name = getFileName(path);
    fileName.setText(name.c_str());
    QorSResPool* pool = QorSResPool::instance();
    // The key is the hash of the file name without its folder, so equal names in two folders share
    // one font. A pooled resource of another type gives null in the cast and counts as not found.
    auto* pooled = pool != nullptr ? dynamic_cast<QorResSCLFont*>(pool->findResource(hashName(name.c_str()))) : nullptr;
    if (pooled != nullptr) {
        // Shared: the font is (being) loaded by another loader; nothing to read or step.
        resource = pooled;
        failed = 0;
        markFinished();
        return;
    }
    resource = new QorResSCLFont(name.c_str());
    resource->ready = 0;
    if (QorSStorageEng* storage = QorSStorageEng::instance())
        storage->read(request, location, path, 0, "");
    if (!request) {
        // Without a storage engine no read can ever complete.
        failed = 1;
        resource->ready = 1;
        markFinished();
        return;
    }
    startLoad();
}

QorResUpdaterLoadSFB::QorResUpdaterLoadSFB(uint32_t nameHash, const QorSharedBuffer::SPtr& buffer,
                                           const char* name) {
    fileName.setText(name != nullptr ? name : "");
    resource = new QorResSCLFont(nameHash);
    resource->ready = 0;
    data = buffer;
    startLoad();
}

QorResUpdaterLoadSFB::~QorResUpdaterLoadSFB() = default;

// Called last in both constructors, because coLoad reads fileName, data and request and sets the
// outcome on resource.
void QorResUpdaterLoadSFB::startLoad() {
    startCo<&QorResUpdaterLoadSFB::coLoad>(this, 0);
    startLoading(false);
}

bool QorResUpdaterLoadSFB::main(QorContext& context, Stack&) {
    context.popStack();
    return true;
}

namespace {
// Only a is folded, and only its ASCII letters, so b must be given in lower case: "TTF" matches
// "ttf".
bool equalsIgnoringCase(std::string_view a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}
} // namespace

QorResUpdaterLoadSFB::FontKind QorResUpdaterLoadSFB::kindOfExtension(std::string_view name) {
    // Font files of the system fonts folder carry upper-case extensions ("ARIALUNI.TTF").
    const std::string extension = getExtension(name);
    if (equalsIgnoringCase(extension, "bin") || equalsIgnoringCase(extension, "ttf")) return FontKind::TrueType;
    if (equalsIgnoringCase(extension, "ttc")) return FontKind::Collection;
    if (equalsIgnoringCase(extension, "otf")) return FontKind::OpenType;
    return FontKind::None;
}

QorResUpdaterLoadSFB::FontKind QorResUpdaterLoadSFB::kindOfBytes(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < 4) return FontKind::None;
    // The signature holds zero bytes, so it is compared as memory and not as a string.
    if (std::memcmp(bytes, "\x00\x01\x00\x00", 4) == 0 || std::memcmp(bytes, "true", 4) == 0)
        return FontKind::TrueType;
    if (std::memcmp(bytes, "ttcf", 4) == 0) return FontKind::Collection;
    if (std::memcmp(bytes, "OTTO", 4) == 0) return FontKind::OpenType;
    return FontKind::None;
}

QorCo QorResUpdaterLoadSFB::coLoad(QorCoArgsload&) {
    // The file engine may give bytes without a name: the file's own signature tells the kind.
    const FontKind kind = fileName.getByteLength() != 0 ? kindOfExtension(fileName.getCStr())
                          : data                         ? kindOfBytes(data->data, data->size)
                                                         : FontKind::None;
    // The name has priority over the bytes: a buffer that starts with "OTTO" but is named
    // "font.dat" gives None and fails. For None a pending read is not waited for.
    switch (kind) {
    case FontKind::TrueType: co_await qorCall<&QorResUpdaterLoadSFB::coLoadTTF>(this); break;
    case FontKind::Collection: co_await qorCall<&QorResUpdaterLoadSFB::coLoadTTC>(this); break;
    case FontKind::OpenType: co_await qorCall<&QorResUpdaterLoadSFB::coLoadOTF>(this); break;
    case FontKind::None:
        failed = 1;
        data.reset();
        break;
    }
    // Set after failures as well, so ready only says that loading is over and failed tells how it
    // went.
    resource->ready = 1;
    co_return;
}

QorCo QorResUpdaterLoadSFB::coLoadTTF(QorCoArgsloadTTF&) {
    // A font given in memory has no request, so its data goes straight to the resource. For a
    // file, the buffer is taken over into data before the request lets go of it.
    if (request) {
        while (!request->isComplete()) co_await qorNextFrame();
        if (request->failed() || !request->buffer()) {
            failed = 1;
            co_return;
        }
        data = request->buffer();
        request->releaseBuffer();
    }
    // FreeType reads the face out of this memory for as long as the font lives.
    resource->setFontData(data.get());
    data.reset();
    co_return;
}

QorCo QorResUpdaterLoadSFB::coLoadTTC(QorCoArgsloadTTC&) {
    // The bytes of a collection go to the font unchanged, so the TrueType path serves here too.
    co_await qorCall<&QorResUpdaterLoadSFB::coLoadTTF>(this);
    co_return;
}

QorCo QorResUpdaterLoadSFB::coLoadOTF(QorCoArgsloadOTF&) {
    co_await qorCall<&QorResUpdaterLoadSFB::coLoadTTF>(this);
    co_return;
}
