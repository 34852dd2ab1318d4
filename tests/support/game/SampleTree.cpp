/*
 * Finds files of the sample tree, in part through its tab-separated manifest, and builds stages
 * from them. Bytes go from the stored file through the unpacker into a shared buffer and on to the
 * loaders; a step that fails leaves the later ones undone. cCurrentSampleStage lends such a stage
 * to the current scene context and puts the former map and set data back when destroyed.
 */
#include "tests/support/game/SampleTree.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorSScrollEng.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleData.h"

const std::string& builtSampleTree() {
    static const std::string tree = QOR_BUILT_SAMPLE_TREE;
    return tree;
}

std::vector<std::string> sampleTreeFilesEndingIn(const std::string& ending) {
    std::ifstream manifest(std::filesystem::path(builtSampleTree()) / sampledata::kManifestName);
    std::vector<std::string> files;
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The logical name runs up to the first tab; a line without a tab is taken whole.
        const std::string logical = line.substr(0, line.find('\t'));
        // The name must be longer than the ending: with ".osb", "a.osb" matches from position 1,
        // while a bare ".osb" is left out.
        if (logical.size() > ending.size() && logical.compare(logical.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(logical);
    }
    return files;
}

std::optional<std::vector<uint8_t>> sampleTreeBytes(const std::string& logical, const char* kind, bool compressed,
                                                    std::string& error) {
    const qordata::DataKind* dataKind = qordata::findDataKind(kind);
    if (dataKind == nullptr) {
        error = std::string("no data kind ") + kind;
        return std::nullopt;
    }
    std::vector<uint8_t> stored = sampledata::readTreeFile(builtSampleTree(), logical);
    // An empty result counts as a missing file, so a stored file of 0 bytes gives this error too.
    if (stored.empty()) {
        error = logical + " is not in the tree at " + builtSampleTree();
        return std::nullopt;
    }
    return qordata::unpackData(std::move(stored), *dataKind, compressed, error);
}

QorSharedBuffer::SPtr sampleTreeFile(const std::string& logical, const char* kind, bool compressed,
                                     std::string& error) {
    QorSharedBuffer::SPtr bytes;
    std::optional<std::vector<uint8_t>> file = sampleTreeBytes(logical, kind, compressed, error);
    if (!file) return bytes;
    bytes = new QorSharedBuffer(static_cast<uint32_t>(file->size()));
    std::memcpy(bytes->data, file->data(), file->size());
    return bytes;
}

bool copySampleTreeFile(const std::string& logical, const std::filesystem::path& hashedFolder) {
    std::ifstream manifest(std::filesystem::path(builtSampleTree()) / "manifest.tsv");
    std::string line;
    while (std::getline(manifest, line)) {
        // The tab makes the whole name match: asking for "a.os" does not find the line of "a.osb".
        if (line.rfind(logical + "\t", 0) != 0) continue;
        std::istringstream fields(line);
        std::string name, location, hashed;
        fields >> name >> location >> hashed;
        std::error_code failed;
        std::filesystem::create_directories(hashedFolder, failed);
        // The copy alone decides the result: a folder that could not be made shows up as a failed
        // copy, which returns false instead of throwing.
        return std::filesystem::copy_file(std::filesystem::path(builtSampleTree()) / hashed, hashedFolder / hashed,
                                          std::filesystem::copy_options::overwrite_existing, failed);
    }
    return false;
}

SampleStage loadSampleStage(const char* setFile) {
    SampleStage stage;
    std::string error;
    QorSharedBuffer::SPtr setBytes = sampleTreeFile(setFile, "stb", false, error);
    if (!setBytes) return stage;
    stage.set = new QorResUpdaterLoadSTB(hashName(setFile), setBytes);
    // A set that names no scroll map still comes back in the stage, with map and scroll null. The
    // error text is not passed on, so callers check the members.
    if (stage.set->failed != 0 || stage.set->resource->getScrollFileName() == nullptr) return stage;
    const char* mapFile = stage.set->resource->getScrollFileName();
    QorSharedBuffer::SPtr mapBytes = sampleTreeFile(mapFile, "scb", true, error);
    if (!mapBytes) return stage;
    stage.map = new QorResUpdaterLoadSCB(hashName(mapFile), mapBytes);
    if (stage.map->failed != 0) return stage;
    stage.scroll = new QorScroll(stage.map->resource->data, stage.map->resource->textures,
                                 QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f);
    return stage;
}

bool SampleStage::solidAt(float x, float y) const {
    // Without a scroll nothing is solid. Higher bits are ignored: 0x100 gives false, 0x101 gives
    // true.
    return scroll && (scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) & 0xffu) != 0;
}

cCurrentSampleStage::cCurrentSampleStage(const char* setFile, bool withSetData) : stage(loadSampleStage(setFile)) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    context_ = contexts != nullptr ? contexts->current : nullptr;
    // Leaving here keeps record_ null, which tells scroll() and the destructor that nothing was
    // replaced.
    if (context_ == nullptr || !stage.scroll) return;
    record_ = context_->stageRefs;
    // The former scroll must be saved before the slot is overwritten, or the destructor could not
    // restore it.
    scrollBefore_ = record_[QorSScrollEng::kScrollSlot];
    record_[QorSScrollEng::kScrollSlot] = stage.scroll.get();
    // Saved even without withSetData, because the destructor restores it in either case.
    setBefore_ = context_->setDataOwner;
    if (withSetData) context_->setDataOwner = new QorResUpdaterLoadSTB::QorSetOwner(stage.set);
}

cCurrentSampleStage::~cCurrentSampleStage() {
    if (record_ == nullptr) return;
    // Writes through the pointers taken at construction, so the scene context must outlive this
    // object.
    record_[QorSScrollEng::kScrollSlot] = scrollBefore_;
    context_->setDataOwner = setBefore_;
}
