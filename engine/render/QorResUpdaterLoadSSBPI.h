#pragma once
// The loader of sprite-animation packages (".ssbpi"): reads the package whole from the platform
// data tree, registers its animation data with the runtime (which asks for a texture slot per
// image), creates one engine texture per texture record and binds each into its image's slot.
// Asked to load again, it rebuilds the package when the file changed since it was read.
// A failed load leaves the package not ready and both the loader's and the package's failed
// bytes set, so that waiters can stop waiting.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResSSBPI.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorSStorageEng.h"

#include <cstdint>
#include <string>

class QorResUpdaterLoadSSBPI : public QorResUpdater {
public:
    using SPtr = QorTSharedPointer<QorResUpdaterLoadSSBPI>;
    static constexpr DataLocation kLocation = kDataLocationPlatformData;
    static constexpr ReaderFlags kFlags = 0;

    // A package already in the pool is only referenced; otherwise the read starts and the
    // build joins the frame.
    explicit QorResUpdaterLoadSSBPI(const char* filePath);
    // A package already in memory, named by its hash: no read, complete on return.
    QorResUpdaterLoadSSBPI(uint32_t nameHash, const QorSharedBuffer::SPtr& package);
    ~QorResUpdaterLoadSSBPI() override;

    // Load (again): nothing while a read runs or when the file read last is unchanged; a changed
    // file is read anew and the package rebuilt; without a read yet, the read starts. The
    // package turns not ready only when a read starts or restarts.
    void load();
    bool hasFailed() const { return failed != 0 || (resource && resource->failed != 0); }

    QorResSSBPI::SPtr resource;
    QorSStorageEng::QorReader::SPtr request;
    QorKEMString path;
    DataLocation location = kLocation;

private:
    class QorBuild;
    // Builds the package from bytes; false when they fail the checks or the runtime rejects the
    // animation data.
    static bool buildPackage(QorResSSBPI& package, const QorSharedBuffer::SPtr& bytes, const std::string& dataName,
                             const std::string& imageFolder);
    void startBuild();

    // While set, a build task polls the read; a restarted read needs no second one.
    uint8_t building = 0;
};
