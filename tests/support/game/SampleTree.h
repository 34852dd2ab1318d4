#pragma once
// The sample data tree that the build writes beside the program. Tests that check what the sample
// data holds read it from there rather than writing a tree of their own, which costs seconds each.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/QorSceneContext.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "engine/core/QorSharedBuffer.h"

// The folder of the built tree (it holds the manifest that names every file).
const std::string& builtSampleTree();

// The logical names of the built tree's files whose names end in `ending` (".osb", ".ttb"), in
// the manifest's order.
std::vector<std::string> sampleTreeFilesEndingIn(const std::string& ending);

// A file of the built tree unpacked as its loader of that kind ("osb", "stb", "scb", ...) reads
// it; nothing when the manifest does not list it or it does not unpack (the reason in error).
std::optional<std::vector<uint8_t>> sampleTreeBytes(const std::string& logical, const char* kind, bool compressed,
                                                    std::string& error);
// The same bytes in a shared buffer, as the loaders take them; null where there are none.
QorSharedBuffer::SPtr sampleTreeFile(const std::string& logical, const char* kind, bool compressed,
                                     std::string& error);

// Copies a file of the built tree, stored as it is, under its hashed name into a data root's
// folder of hashed files, where the engine's loaders look for it; false when it is not there.
bool copySampleTreeFile(const std::string& logical, const std::filesystem::path& hashedFolder);

// A stage of the built tree: its set file, the scroll map that set names, and a scroll made from
// that map at the default view. Whatever could not be loaded stays null.
struct SampleStage {
    QorResUpdaterLoadSTB::SPtr set;
    QorResUpdaterLoadSCB::SPtr map;
    QorScroll::SPtr scroll;

    // The low byte of the chip attribute at a map point: anything but 0 stops a body there.
    bool solidAt(float x, float y) const;
};
SampleStage loadSampleStage(const char* setFile);

// A sample stage made the current scene context's scroll map, and with withSetData its set data
// too (so that its labels answer), for as long as this lives; what was there before comes back
// after.
class cCurrentSampleStage {
public:
    explicit cCurrentSampleStage(const char* setFile, bool withSetData = false);
    ~cCurrentSampleStage();
    cCurrentSampleStage(const cCurrentSampleStage&) = delete;
    cCurrentSampleStage& operator=(const cCurrentSampleStage&) = delete;

    // Null when there was no current context or the stage did not load.
    QorScroll* scroll() const { return record_ != nullptr ? stage.scroll.get() : nullptr; }
    const QorResSetData* set() const { return stage.set ? stage.set->resource.get() : nullptr; }

    SampleStage stage;

private:
    QorSceneContext* context_ = nullptr;
    QorObject::SPtr* record_ = nullptr;
    QorObject::SPtr scrollBefore_;
    QorSceneContext::QorSetSource::SPtr setBefore_;
};
