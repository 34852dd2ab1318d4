#pragma once
// What the bosses' picture and replay tests share: a sprite description of data/boss drawn for
// the scene harness, a scene that looks at a boss's room and draws every sprite of the works'
// layers, and the running hash of a replay. (Files of the built sample tree come from
// tests/support/game/SampleTree.h.)
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/QorWndView.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorHashName.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/work/cWork.h"
#include "tools/sampledata/SampleArt.h"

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
    // A room scene pushed on the harness's scene stack, shown without a fade, two frames on.
    template <class Harness>
    static cBossRoomScene* open(Harness& h, const QorVec3& point, std::initializer_list<int32_t> layers) {
        auto* scene = new cBossRoomScene(point, layers);
        pushScene(scene, false);
        setFadeColorNow(QorColor4{0, 0, 0, 0});
        h.step(2);
        return scene;
    }
    // Steps the harness with the layers drawn in each frame's view, and draws them once more.
    template <class Harness>
    void run(Harness& h, int frames) {
        for (int i = 0; i < frames; ++i) {
            drawLayersInView();
            h.step();
        }
        drawLayersInView();
    }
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
