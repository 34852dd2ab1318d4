#pragma once
// Sequence fixtures written with the data tool's JSON, and a small task tree that steps them
// frame by frame.
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTaskNode.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSceneGraph.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataOsb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace seqtest {

using nlohmann::json;

inline json key(double time, double value, int interp = 0, double in = 0.0, double out = 0.0) {
    return {{"time", time}, {"interp", interp}, {"value", value}, {"in", in}, {"out", out}};
}
inline json track(int target, json keys, int loop = 0, int loopStart = 0, double end = 0.0) {
    return {{"target", target}, {"loop", loop}, {"loopStart", loopStart}, {"end", end}, {"keys", std::move(keys)}};
}
inline json part(const char* name, json tracks = json::array(), const char* parent = "") {
    return {{"name", name}, {"parent", parent}, {"tracks", std::move(tracks)}};
}
inline json label(const char* name, double length, json parts) {
    return {{"name", name}, {"length", length}, {"parts", std::move(parts)}};
}
// Cell 0: a 16-unit quad with one attack box; cell 1: an 8-unit quad with one damage box.
inline json cells() {
    return json::array({
        {{"quad", {0, 0, 16, 16}}, {"uv", {0, 0, 1, 1}}, {"attack", json::array({json::array({0, 0, 10, 10, 1})})}},
        {{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 0.5, 0.5}}, {"damage", json::array({json::array({0, 0, 8, 8, 2})})}},
    });
}
inline json file(json labels) {
    json d;
    d["form"] = "long";
    d["cells"] = cells();
    d["labels"] = std::move(labels);
    return d;
}

inline QorResUpdaterLoadOSB::SPtr loadFile(const char* name, const json& description) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildOsbBlock(description, "", error);
    EXPECT_TRUE(block.has_value()) << error;
    if (!block) return nullptr;
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(block->size())));
    std::memcpy(bytes->data, block->data(), block->size());
    return QorResUpdaterLoadOSB::SPtr(new QorResUpdaterLoadOSB(name, bytes));
}

// The top of a test's task tree; it never finishes.
class TaskRoot : public QorTaskNode {
public:
    bool step() override { return false; }
};

// One application update over the tree.
inline void stepFrame(QorTaskNode* root) {
    ++applicationFrameCounter;
    applicationUpdateRunning = 1;
    stepTaskTree(root);
    applicationUpdateRunning = 0;
}

// Files loaded into a recording graphics engine, sequences made from them under one task root,
// and frames stepped over that root.
class SeqFixture : public testing::Test {
protected:
    void load(const char* name, const json& description) {
        gfx.begin();
        loaders.push_back(loadFile(name, description));
        gfx.submit();
    }
    QorObjSeq::SPtr make(const char* name, const char* labelName) {
        QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
        seq->sceneGraph = &graph;
        seq->rootParams = &root;
        seq->QorObjParams::parent = &root;
        EXPECT_TRUE(seq->bindResource(hashName(name)));
        EXPECT_TRUE(seq->play(hashName(labelName), nullptr, 1, 1.0f));
        tasks->addChild(seq.get());
        return seq;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            gfx.begin();
            stepFrame(tasks.get());
            gfx.submit();
        }
    }

    RecordingGraphics gfx;
    std::vector<QorResUpdaterLoadOSB::SPtr> loaders;
    QorSceneGraph graph;
    QorObjParams root;
    QorTaskNode::SPtr tasks{new TaskRoot()};
};

} // namespace seqtest
