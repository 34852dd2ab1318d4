/*
 * Loads a sprite animation package and splits it into animation data, extra data and textures. A
 * loader made from a path starts a read and a QorBuild task that waits for it, while one made from
 * memory calls buildPackage directly. Calling load again later reads a modified file once more
 * into the same resource. The building flag, shared by loader and task, keeps a second build from
 * starting while one still waits.
 */
#include "engine/render/QorResUpdaterLoadSSBPI.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/SSTextureGL.h"
#include "engine/storage/QorPathRules.h"
#include "engine/storage/QorSResPool.h"
#include "platform/ssplayer/SsResourceManager.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

// The range must lie inside the source, as no check is made here. Copying lets the package buffer
// be released once the parts are built.
QorSharedBuffer::SPtr copyOf(const QorSharedBuffer& from, const QorResSSBPI::Range& range) {
    QorSharedBuffer::SPtr copy(new QorSharedBuffer(range.length));
    if (range.length != 0) std::memcpy(copy->data, from.data + range.offset, range.length);
    return copy;
}

} // namespace

// One run of the build: polls the read once per frame and builds the package. A task that ended
// stays ended, so each read the loader starts gets a build task of its own. It keeps what it
// builds from itself, so that the package is finished even when its loader is dropped; the
// loader is told through a weak link (never a strong one: the first build may run inside the
// loader's constructor).
class QorResUpdaterLoadSSBPI::QorBuild : public QorResUpdater {
public:
    explicit QorBuild(QorResUpdaterLoadSSBPI* owner)
        : loader(owner), resource(owner->resource), request(owner->request), path(owner->path.getCStr()) {}
    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&QorBuild::coBuild>(this, context, entry); }

    QorCo coBuild(QorCoArgs&) {
        while (!request->isComplete()) co_await qorNextFrame();
        // Cleared as soon as the read is over, so that a later load starts a new task, this one
        // being about to end.
        if (loader) loader.get()->building = 0;
        const bool built = !request->failed() && request->buffer() &&
                           buildPackage(*resource, request->buffer(), getFileName(path) + ".ssbp", getDirectory(path));
        request->releaseBuffer();
        // buildPackage sets ready only on success, so after a failed build ready keeps the 0 that
        // load gave it and failed tells the outcome.
        if (!built) {
            resource->failed = 1;
            if (loader) loader.get()->failed = 1;
        }
        co_return;
    }

    QorTWeakPointer<QorResUpdaterLoadSSBPI> loader;
    QorResSSBPI::SPtr resource;
    QorSStorageEng::QorReader::SPtr request;
    std::string path;
};

QorResUpdaterLoadSSBPI::QorResUpdaterLoadSSBPI(const char* filePath) {
    path.setText(filePath != nullptr ? filePath : "");
    const std::string fileName = getFileName(path.getCStr());
    QorSResPool* pool = QorSResPool::instance();
    QorResSSBPI* pooled =
        pool != nullptr ? dynamic_cast<QorResSSBPI*>(pool->findResource(hashName(fileName.c_str()))) : nullptr;
    if (pooled != nullptr) {
        resource = pooled;
        return;
    }
    resource = new QorResSSBPI(fileName.c_str());
    resource->ready = 0;
    load();
}

QorResUpdaterLoadSSBPI::QorResUpdaterLoadSSBPI(uint32_t nameHash, const QorSharedBuffer::SPtr& package) {
    char name[16];
    // The hash 0x1a2b gives "00001a2b", and the data name "00001a2b.ssbp". Eight digits and the
    // terminator fit the 16 bytes.
    std::snprintf(name, sizeof name, "%08x", nameHash);
    resource = new QorResSSBPI(name);
    resource->ready = 0;
    if (!package || !buildPackage(*resource, package, std::string(name) + ".ssbp", "")) {
        failed = 1;
        resource->failed = 1;
    }
}

QorResUpdaterLoadSSBPI::~QorResUpdaterLoadSSBPI() = default;

void QorResUpdaterLoadSSBPI::load() {
    // A loader made from memory has an empty path and so never reads.
    if (path.getCStr()[0] == '\0') return;
    if (request) {
        // A call while the read still runs, or when the file has not changed, leaves the resource
        // and its flags as they are.
        if (!request->isComplete() || !request->isModified()) return;
        request->restartIfDone();
    } else {
        QorSStorageEng* storage = QorSStorageEng::instance();
        if (storage == nullptr) {
            failed = 1;
            resource->failed = 1;
            return;
        }
        storage->read(request, location, path.getCStr(), kFlags, "");
    }
    failed = 0;
    resource->failed = 0;
    resource->ready = 0;
    // A build that is still polling sees the restarted read through the same request, so it needs
    // no second task.
    if (building == 0) startBuild();
}

void QorResUpdaterLoadSSBPI::startBuild() {
    // Set before the task starts, because the build may finish inside startLoading and clear the
    // flag. Set afterwards, it would stay 1 and block later builds.
    building = 1;
    QorResUpdater::SPtr run(new QorBuild(this));
    run->startLoading(true);
}

bool QorResUpdaterLoadSSBPI::buildPackage(QorResSSBPI& package, const QorSharedBuffer::SPtr& bytes,
                                          const std::string& dataName, const std::string& imageFolder) {
    std::optional<QorResSSBPI::Contents> contents =
        QorResSSBPI::parse(std::span<const uint8_t>(bytes->data, bytes->size));
    // Checked before the package is touched, so refused bytes leave its earlier animation in
    // place.
    if (!contents) return false;
    // The old data leaves the runtime before the new data takes its key.
    package.animation.reset();
    QorResSSBP::SPtr animation(new QorResSSBP(dataName.c_str()));
    animation->data = copyOf(*bytes, contents->ssbp);
    animation->registration = ss::ResourceManager::instance().registerData(
        animation->nameKey, std::span<const uint8_t>(animation->data->data, animation->data->size), imageFolder,
        SSTextureGL::hooks());
    // A registration of 0 means refusal. The package then has no animation, since the old one was
    // dropped above and the new one is assigned only at the end.
    if (animation->registration == 0) {
        return false;
    }
    package.extra = copyOf(*bytes, contents->extra);
    for (const QorResSSBPI::Texture& t : contents->textures) {
        QorSharedBuffer::SPtr pixels = copyOf(*bytes, t.pixels);
        QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
        // Creation is recorded before the write, which needs the texture to exist when the list
        // executes.
        QorSGraEng::recordCmd<QorSGraEng::CmdCreateTex>(*texture, 0, t.format, t.width, t.height, 0);
        QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(*texture, QorSharedBufferRange(pixels, 0, pixels->size),
                                                       t.format, 0, 0, static_cast<int32_t>(t.width),
                                                       static_cast<int32_t>(t.height));
        // Bound under the same nameKey the animation data was registered with, which ties the
        // texture to this animation.
        SSTextureGL::bind(animation->nameKey, t.imageNameHash, t.key, texture);
    }
    package.animation = animation;
    package.ready = 1;
    return true;
}
