#pragma once
// The frame every loader shares. A loader finds or creates its resource in the pool, asks the
// storage engine for the file, tests the read once per frame from its coroutine, builds the
// resource on the main thread and marks it ready; a failed read marks the resource ready and
// empty and sets the loader's failed byte. Nothing ever waits for a read on the main thread.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTask.h"
#include "engine/storage/QorPathRules.h"
#include "engine/storage/QorRes.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"

#include <cstdint>

class QorResUpdater : public QorTask {
public:
    using SPtr = QorTSharedPointer<QorResUpdater>;
    // How an attached loader joins the frame: the application installs its addTask here.
    using AddTaskFunction = void (*)(QorTask* task);
    static AddTaskFunction addTaskHook;

    QorResUpdater();
    ~QorResUpdater() override;
    // The base's main ends at once.
    bool main(QorContext& context, Stack& entry) override;

    // Joins the frame through the hook; without one (or when attach is false) steps the loader
    // until its coroutines end, yielding between steps, so the resource is complete on return.
    void startLoading(bool attach);

    uint8_t failed = 0;
};

// The common file loader of a resource class Res (constructible from its name text). The most
// derived constructor calls begin last, so that building runs only on a whole object.
template <class Res>
class QorTResFileLoader : public QorResUpdater {
public:
    bool main(QorContext& context, Stack& entry) override {
        return qorCoRun<&QorTResFileLoader::coLoad>(this, context, entry);
    }

    QorTSharedPointer<Res> resource;
    QorSStorageEng::QorReader::SPtr request;
    QorSharedBuffer::SPtr data;
    QorKEMString path;

protected:
    // The format's own building from the file's bytes.
    virtual void build(const QorSharedBuffer::SPtr& bytes) = 0;
    // A format whose resource records its own failure marks it here when the read fails.
    virtual void readFailed() {}

    // Shares a pooled resource of the same file name, or creates one and issues the read.
    void begin(const char* filePath, DataLocation location, ReaderFlags flags, const char* key, bool attach) {
        path.setText(filePath != nullptr ? filePath : "");
        const std::string fileName = getFileName(path.getCStr());
        QorSResPool* pool = QorSResPool::instance();
        Res* pooled = pool != nullptr ? dynamic_cast<Res*>(pool->findResource(hashName(fileName.c_str()))) : nullptr;
        if (pooled != nullptr) {
            resource = pooled;
            failed = 0;
        } else {
            resource = new Res(fileName.c_str());
            resource->ready = 0;
            QorSStorageEng* storage = QorSStorageEng::instance();
            if (storage != nullptr) {
                storage->read(request, location, path.getCStr(), flags, key != nullptr ? key : "");
            } else {
                // Without a storage engine no read can ever complete: the load fails at once.
                failed = 1;
                resource->ready = 1;
                readFailed();
            }
        }
        startLoading(attach);
    }

    // Data already in memory: no read, built in the first step.
    void beginFromMemory(Res* res, const QorSharedBuffer::SPtr& bytes, bool attach) {
        resource = res;
        data = bytes;
        startLoading(attach);
    }

private:
    QorCo coLoad(QorCoArgs&) {
        if (!request) {
            if (data && resource && failed == 0) {
                build(data);
                resource->ready = 1;
            }
            data.reset();
            co_return;
        }
        while (!request->isComplete()) co_await qorNextFrame();
        if (request->failed() || !request->buffer()) {
            failed = 1;
            resource->ready = 1;
            readFailed();
            co_return;
        }
        data = request->buffer();
        build(data);
        request->releaseBuffer();
        resource->ready = 1;
        data.reset();
        co_return;
    }
};
