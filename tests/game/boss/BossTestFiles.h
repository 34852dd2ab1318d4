#pragma once
// What the bosses' data and picture tests share: a file of the sample data tree unpacked as its
// loader reads it, a sprite description of data/boss drawn for the scene harness, a scene that
// looks at a boss's room and draws every sprite of the works' layers, and the running hash of a
// replay.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/QorWndView.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorScroll.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/cWork.h"
#include "tests/support/TempFolder.h"
#include "tools/QordataPack.h"
#include "tools/sampledata/SampleArt.h"
#include "tools/sampledata/SampleData.h"

// The tree's file as its loader gets it: unscrambled and, when compressed, inflated; null when
// it cannot be read.
inline QorSharedBuffer::SPtr unpackedFile(const TempFolder& tree, const char* logical, const char* kind,
                                          bool compressed) {
    std::string error;
    std::optional<std::vector<uint8_t>> file = qordata::unpackData(
        sampledata::readTreeFile(tree.path().string(), logical), *qordata::findDataKind(kind), compressed, error);
    QorSharedBuffer::SPtr bytes;
    if (!file) return bytes;
    bytes = new QorSharedBuffer(static_cast<uint32_t>(file->size()));
    std::memcpy(bytes->data, file->data(), file->size());
    return bytes;
}

// A stage's placed-object set and its scroll map, from a sample data tree of its own.
struct cSampleRoom {
    explicit cSampleRoom(const char* folder) : tree(folder) {}
    // False, with the failure reported, when the tree, the set or the map cannot be made.
    bool load(const char* setFile) {
        std::string error;
        if (!sampledata::generateSampleData(std::string(QOR_TEST_SOURCE_DIR) + "/../data", tree.path().string(), error)) {
            ADD_FAILURE() << error;
            return false;
        }
        QorSharedBuffer::SPtr setBytes = unpackedFile(tree, setFile, "stb", false);
        if (setBytes) setLoader = new QorResUpdaterLoadSTB(hashName(setFile), setBytes);
        if (!setLoader || setLoader->failed != 0 || setLoader->resource->getScrollFileName() == nullptr) {
            ADD_FAILURE() << setFile;
            return false;
        }
        const char* mapFile = setLoader->resource->getScrollFileName();
        QorSharedBuffer::SPtr mapBytes = unpackedFile(tree, mapFile, "scb", true);
        if (mapBytes) mapLoader = new QorResUpdaterLoadSCB(hashName(mapFile), mapBytes);
        if (!mapLoader || mapLoader->failed != 0) {
            ADD_FAILURE() << mapFile;
            return false;
        }
        scroll = new QorScroll(mapLoader->resource->data, mapLoader->resource->textures, QorScroll::kDefaultViewSize, 0,
                               0.0f, 0.0f);
        return true;
    }
    const QorResSetData& set() const { return *setLoader->resource; }
    bool solid(float x, float y) const { return (scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) & 0xffu) != 0; }

    TempFolder tree;
    QorResUpdaterLoadSTB::SPtr setLoader;
    QorResUpdaterLoadSCB::SPtr mapLoader;
    QorScroll::SPtr scroll;
};

// The sprite description data/boss/<description> with its art drawn.
inline nlohmann::json sampleBossSprite(const char* description) {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/boss/" + description);
    const nlohmann::json d = nlohmann::json::parse(in);
    nlohmann::json data = d.at("data");
    data["art"] = d.at("art");
    std::string error;
    EXPECT_TRUE(sampledata::drawArt(data, error)) << error;
    return data;
}

// A scene whose camera stands on a boss's point; every sequence of the given layers' works is
// drawn in its view.
class cBossRoomScene : public cScene {
public:
    cBossRoomScene(const QorVec3& point, std::initializer_list<int32_t> layers) : point_(point), layers_(layers) {}
    void onStart() override {
        params().camera->setFocus(point_);
        params().camera->snapToTarget();
    }
    void drawSeq(QorObjSeq& seq) {
        seq.sceneGraph = params().view->sceneGraph.get();
        for (QorObjSeq* child : seq.childSequences) drawSeq(*child);
    }
    void drawLayersInView() {
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (contexts == nullptr) return;
        for (int32_t layer : layers_) {
            QorSceneTaskRoot* root = contexts->getLayerRoot(layer);
            if (root == nullptr) continue;
            for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode())
                if (auto* work = dynamic_cast<cWork*>(n))
                    for (auto& [key, part] : work->objSeqParts)
                        if (part.seq) drawSeq(*part.seq);
        }
    }

private:
    QorVec3 point_;
    std::vector<int32_t> layers_;
};

// A replay's fingerprint: every value added, byte by byte, into one running hash.
struct cReplayHash {
    uint64_t hash = 0xcbf29ce484222325ull;
    void add(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
};
