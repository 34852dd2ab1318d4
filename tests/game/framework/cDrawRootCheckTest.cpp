#include "tests/support/game/cDrawRootCheck.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/work/cWork.h"
#include "tests/support/game/cGameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cdrawrootchecktest {

const char* kFigure =
    R"({"cells": [{"size": [16, 32]}], "labels": {"stand": {"length": 30, "nodes": {"body": {"cell": 0}}}}})";
constexpr int32_t kLayer = 4;

// A class of its own, so that a fault is seen to name the work's class.
class cFigure : public cWork {
public:
    cFigure() : cWork(0, 0, 0, 0) {
        createObjSeq("Figure.osb", 3, 0);
        playObjSeq(hashName("stand"), 0);
    }
    QorObjSeq::QorNode* body() { return getObjSeq(0)->findNode(hashName("body")); }
};

cDrawRootCheck::Scene harnessScene(cGameHarness& h) {
    cDrawRootCheck::Scene scene{&h.rootTask(), {&h.links.cameraParameters}, &h.context(), "the harness"};
    for (int32_t i = 0; i < cGameHarness::kLayerCount; ++i) scene.roots.push_back(h.layer(i));
    return scene;
}

void placeAsWorldObject(cGameHarness& h, cWork& work) { h.addToLayer(&work, kLayer); }
// A task child of the layer whose parameters stay its own.
void placeAsTaskOnly(cGameHarness&, cWork& work) { QorSSceneContext::instance()->addToLayer(&work, kLayer); }

TEST(DrawRootCheck, ADrawnSpriteHangingFromNoRootIsToldOnceByItsClassLayerAndPlacement) {
    struct Case {
        const char* name;
        std::function<void(cGameHarness&, cWork&)> place;
        // What is done to the placed work after its first frame, when anything is.
        std::function<void(cGameHarness&, cFigure&)> then;
        const char* told;  // a part of the fault's line, or null when no fault is told
    };
    const Case cases[] = {
        {"a world object", placeAsWorldObject, nullptr, nullptr},
        {"a task child of its layer alone", placeAsTaskOnly, nullptr,
         "the work itself, not at the scene, its camera, its screen or a layer root); under layer root 4; placed by"},
        {"the same, hidden", placeAsTaskOnly, [](cGameHarness&, cFigure& work) { work.visible = 0; }, nullptr},
        // A scene sequence whose root stands in world units draws from a node hung back below a layer.
        {"the same, its drawn node hung from the layer", placeAsTaskOnly,
         [](cGameHarness& h, cFigure& work) { work.body()->parent = h.layer(kLayer); }, nullptr},
        {"a world object whose drawn node hangs from nothing", placeAsWorldObject,
         [](cGameHarness&, cFigure& work) { work.body()->parent = nullptr; }, "ends at a QorObjSeq::QorNode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameHarness h;
        h.loadSequence("Figure.osb", kFigure);
        cDrawRootCheck check;
        check.install();
        QorTSharedPointer<cFigure> work(new cFigure());
        c.place(h, *work);
        h.step();
        if (c.then) {
            c.then(h, *work);
            h.step();
        }
        const std::vector<std::string> faults = check.look(harnessScene(h));
        if (c.told == nullptr) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].rfind("cdrawrootchecktest::cFigure in the harness: ", 0), 0u) << faults[0];
        EXPECT_NE(faults[0].find(c.told), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find("(tests/game/framework/cDrawRootCheckTest.cpp:"), std::string::npos) << faults[0];
        h.step();
        EXPECT_TRUE(check.look(harnessScene(h)).empty()) << "told once";
    }
}

}  // namespace cdrawrootchecktest
