#pragma once
// What the object harness and the scene harness share: the temporary data root, the wait for the
// storage reads queued before a frame, and sequence files made with the data tool's writer.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTaskNode.h"

class QorResUpdater;
class QorSHitEng;
class QorSSceneContext;
class QorSScrollEng;
class QorSSetEng;
class QorSSoundEng;
class QorSStorageEng;
class TempFolder;

// A temporary folder with "bin" and "DataHash", the engine's data paths pointed at it.
std::unique_ptr<TempFolder> makeTemporaryDataRoot(const char* prefix);
// Returns once the storage threads have ended every job queued so far, so that frame numbers
// never depend on the machine; the time-out only keeps a broken read from hanging a test.
void waitForStorageReads(QorSStorageEng& storage);
// The sequence of the data tool's description in the pool now; the loader keeps it there.
QorTSharedPointer<QorResUpdater> loadSequenceBlockNow(const char* name, const std::vector<uint8_t>& block);
QorTSharedPointer<QorResUpdater> loadSequenceNow(const char* name, const nlohmann::json& description);
// The stored sequence file where its loader looks in the data root.
void writeSequenceFileOf(const char* name, const nlohmann::json& description);

// The engines under both harnesses, made in this order (the sound engine on a manual sink) and
// destroyed in the reverse one.
struct HarnessEngines {
    HarnessEngines();
    ~HarnessEngines();
    // No scene, set state, hit world or stage record stays current.
    void forgetCurrent();

    std::unique_ptr<QorSSoundEng> sound;
    std::unique_ptr<QorSStorageEng> storage;
    std::unique_ptr<QorSHitEng> hit;
    std::unique_ptr<QorSScrollEng> scroll;
    std::unique_ptr<QorSSetEng> set;
    std::unique_ptr<QorSSceneContext> contexts;
};

// A task that never finishes: a harness's scene root and its loaders' list.
class cHarnessRoot : public QorTaskNode {
public:
    bool step() override { return false; }
};
