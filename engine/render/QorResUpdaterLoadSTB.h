#pragma once
// The loader of placed-object sets (".stb"): reads the file from the data tree unscrambled with
// the set key (never inflated), checks it and keeps it as a QorResSetData. A file that fails the
// checks leaves the resource ready and empty and the loader failed, as a failed read does.
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResSetData.h"
#include "engine/storage/QorResUpdater.h"

#include <cstdint>

class QorObjParams;

class QorResUpdaterLoadSTB : public QorTResFileLoader<QorResSetData> {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadSTB>;
    static constexpr DataLocation kLocation = kDataLocationData;
    static constexpr ReaderFlags kFlags = kReaderScrambled;

    // Loads a file; the loader joins the frame and completes over the next frames.
    explicit QorResUpdaterLoadSTB(const char* filePath);
    // A file already in memory (unscrambled), named by its hash: no read, complete on return.
    QorResUpdaterLoadSTB(uint32_t nameHash, const QorSharedBuffer::SPtr& file);
    ~QorResUpdaterLoadSTB() override;

    // What a scene context keeps as its set data: the loader, through which set layers reach
    // the data once it is ready.
    class QorSetOwner : public QorSceneContext::QorSetSource {
    public:
        using SPtr = QorTSharedPointer<QorSetOwner>;
        explicit QorSetOwner(const QorResUpdaterLoadSTB::SPtr& setLoader) : loader(setLoader) {}
        // A new set layer for the first layer record of the name; null while the data is not
        // ready, after a failed load, or when no record has that name.
        QorTask::SPtr createSetLayer(const char* name, float viewWidth, float viewHeight, float spawnMargin,
                                     float releaseMargin, QorObjParams* cameraParams) override;

        QorResUpdaterLoadSTB::SPtr loader;
    };

protected:
    void build(const QorSharedBuffer::SPtr& bytes) override;
};
