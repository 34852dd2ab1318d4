// A sequence of a turning body, a fading arm and a trail, drawn at a few frames as the frame
// draws its root object, on the software device.
#include "engine/render/QorObjSeq.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/QorObjSeqTestSupport.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>

using namespace seqtest;

namespace {

// Three parts are chained by parent name, the arm under the body and the tip under the arm, so the
// tip and its trail carry the body's turn and slide.
json goldenDescription() {
    json pixels = json::array();
    // Where x + y is odd the pixel is white; the other squares have one colour in rows 0 and 1 and
    // another in rows 2 and 3, so the top and bottom halves of the texture can be told apart.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.push_back(((x + y) % 2) != 0 ? 0xffffffffu : (y < 2 ? 0xffff4020u : 0xff2060ffu));
    json d;
    d["form"] = "long";
    d["textures"] = json::array({{{"name", "diffuse"}, {"width", 4}, {"height", 4}, {"pixels", pixels}}});
    d["cells"] = json::array({
        {{"quad", {0, 0, 16, 16}}, {"uv", {0, 0, 1, 1}}},
        {{"quad", {0, 0, 8, 8}}, {"uv", {0, 0, 0.5, 0.5}}},
    });
    // The turn ends at key 20, the second-to-last. At time 15 it stands at 1.5 * 15 / 20 = 1.125.
    json body = part("body", json::array({
        track(0, json::array({key(0, 0)})),
        track(6, json::array({key(0, 0, 1), key(20, 1.5, 1), key(30, 1.5)})),
        track(7, json::array({key(0, -12, 2, 0, 0), key(20, 12, 2, 0, 0), key(30, 12)})),
    }));
    // The cell switches from 1 to 0 at time 10 without blending, while target 10 falls evenly from
    // 1 to 0, reaching 0.25 at time 15.
    json arm = part("arm", json::array({
        track(0, json::array({key(0, 1), key(10, 0), key(20, 0)})),
        track(8, json::array({key(0, 12)})),
        track(10, json::array({key(0, 1, 1), key(20, 0, 1), key(30, 0)})),
    }), "body");
    json tip = part("tip", json::array({track(0, json::array({key(0, 0)})), track(7, json::array({key(0, 6)}))}), "arm");
    tip["trailPoints"] = 6;
    tip["trailWidth"] = 3.0;
    tip["blend"] = 3;
    d["labels"] = json::array({label("dance", 30, json::array({body, arm, tip}))});
    return d;
}

TEST(QorObjSeqGolden, ASequenceAtAFewFrames) {
    const float clearColor[4] = {0.1f, 0.1f, 0.2f, 1.0f};
    SoftwareFrame frame(64, 48, clearColor);
    ASSERT_TRUE(frame.ready());
    QorResUpdaterLoadOSB::SPtr loader = loadFile("dance.osb", goldenDescription());
    ASSERT_TRUE(loader);
    {
        QorTaskNode::SPtr tasks(new TaskRoot());
        QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
        seq->sceneGraph = &frame.graph();
        seq->setRenderPass(5);
        seq->setSpriteSampler0(0);
        seq->setSpriteSampler1(0);
        ASSERT_TRUE(seq->bindResource(hashName("dance.osb")));
        ASSERT_TRUE(seq->play(hashName("dance"), nullptr, 1, 1.0f));
        tasks->addChild(seq.get());
        int shown = 0;
        // The count of stepped frames carries over from one picture to the next. A frame shows the
        // time reached before it, so pictures 1, 6 and 16 show times 0, 5 and 15.
        for (int f : {1, 6, 16}) {
            while (shown < f) {
                stepFrame(tasks.get());
                ++shown;
            }
            const gpu::Surface* picture = frame.draw();
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(matchesGoldenImage("engine/render", "sequence_frame" + std::to_string(f), *picture));
        }
    }
}

} // namespace
