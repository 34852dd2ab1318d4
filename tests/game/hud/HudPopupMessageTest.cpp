// The stat-up and recovery messages: rows, sliding and lifetimes.
#include "game/hud/play/HudPopupMessage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QorHashName.h"
#include "tests/support/game/cGameHarness.h"

namespace hudpopupmessagetest {

using HudPopupMessage::cManager;
using HudPopupMessage::cMessageBase;

// Result of one run. Index k in both vectors is the k-th message added, so the oldest message
// comes first.
struct MessageRun {
    std::vector<float> finalY;
    std::vector<int> endedAtFrame;
};

// Three messages added on consecutive frames under a manager of the time scale.
MessageRun runThree(float timeScale) {
    cGameHarness h;
    h.loadSequence("Sub.osb", R"({"labels": {"AllMaxHpUp": 10, "PrusHp1": {"length": 10, "nodes": {"Item": {}}},
                                              "Good": 10}})");
    h.loadSequence("Item01.osb", R"({"labels": {"life_S": 10}})");
    cManager::SPtr manager(new cManager());
    manager->timeScale = timeScale;
    h.addToLayer(manager.get(), 20);
    std::vector<cMessageBase::SPtr> messages;
    MessageRun run;
    // One step follows each addition, so the messages differ in age by one frame, and three steps
    // have already run when the loop below starts at frame 3.
    for (uint32_t kind : {0u, 4u, 6u}) {
        messages.emplace_back(manager->addMessage(kind));
        h.step();
    }
    // -1 marks a message that has not been seen to end. It would stay in the result if a message
    // outlived the 600 frames.
    run.endedAtFrame.assign(3, -1);
    for (int frame = 3; frame < 600; ++frame) {
        // Samples the heights once, after the sliding and before the first message ends: frame 63
        // at time scale 1, where the first end is at 121, and frame 123 at 0.5, where it is at
        // 241.
        if (frame == 3 + static_cast<int>(60 / timeScale)) {
            for (auto& m : messages) run.finalY.push_back(m->getPosition().y);
        }
        h.step();
        for (size_t k = 0; k < 3; ++k) {
            // Only the first sighting is kept. The frame index counts from 0, so the step run at
            // index 120 is recorded as frame 121.
            if (run.endedAtFrame[k] < 0 && messages[k]->isFinished()) run.endedAtFrame[k] = frame + 1;
        }
    }
    // Kind 8 is refused with a null pointer.
    EXPECT_EQ(manager->addMessage(8), nullptr);
    messages.clear();
    h.clearLayers();
    return run;
}

TEST(HudPopupMessage, NewerMessagesPushOlderOnesUpAndEachLivesItsOwnTime) {
    const MessageRun normal = runThree(1.0f);
    // Rows are 12 apart and the newest sits at 12. The oldest has been pushed twice, so it stands
    // at 12 + 2 * 12 = 36.
    EXPECT_EQ(normal.finalY, (std::vector<float>{36.0f, 24.0f, 12.0f}));
    // Created in frames 1, 2 and 3: each gone 120 frames later.
    EXPECT_EQ(normal.endedAtFrame, (std::vector<int>{121, 122, 123}));
    // Half the time scale doubles the lifetime from 120 to 240 frames, but the rows stay where
    // they were.
    const MessageRun slow = runThree(0.5f);
    EXPECT_EQ(slow.finalY, (std::vector<float>{36.0f, 24.0f, 12.0f}));
    EXPECT_EQ(slow.endedAtFrame, (std::vector<int>{241, 242, 243}));
}

TEST(HudPopupMessage, ARecoveryShowsTheItemsIconOnItsItemNode) {
    cGameHarness h;
    // The node carries a picture of the message file itself: the icon must not take its place.
    h.loadSequence("Sub.osb", R"({"labels": {"PrusWp1": {"length": 10, "nodes": {"Item": {"child": ["Sub.osb", "Good"]}}},
                                              "Good": 10}})");
    h.loadSequence("Item01.osb", R"({"labels": {"MP_S": 10}})");
    cManager::SPtr manager(new cManager());
    h.addToLayer(manager.get(), 20);
    cMessageBase::SPtr message(manager->addMessage(5));
    h.step();
    // Part 0 is the message and part 1 its icon. The icon is a separate sequence parented to the
    // Item node, so the node's own child picture is left alone.
    QorObjSeq* icon = message->getObjSeq(1);
    ASSERT_NE(icon, nullptr);
    QorObjSeq::QorNode* node = message->getObjSeq(0)->findNode(hashName("Item"));
    ASSERT_NE(node, nullptr);
    EXPECT_NE(icon, node->child.get());
    EXPECT_EQ(message->getObjSeqLabel(1), hashName("MP_S"));
    EXPECT_EQ(icon->QorObjParams::parent, node);
    message = nullptr;
    h.clearLayers();
}

TEST(HudPopupMessage, ClearingEndsEveryLiveMessage) {
    cGameHarness h;
    // No sequence is loaded here, so clearing is checked without depending on pictures.
    cManager::SPtr manager(new cManager());
    h.addToLayer(manager.get(), 20);
    cMessageBase::SPtr a(manager->addMessage(1)), b(manager->addMessage(7));
    h.step();
    // The end is checked after one more step. The two pointers keep the messages readable after
    // they have finished.
    manager->clearMessages();
    h.step();
    EXPECT_TRUE(a->isFinished());
    EXPECT_TRUE(b->isFinished());
    a = b = nullptr;
    cMessageBase::SPtr c(manager->addMessage(2));
    // If the ended messages kept their entries, the list would hold three here.
    EXPECT_EQ(manager->messages.size(), 1u) << "entries of ended messages are dropped";
    c = nullptr;
    h.clearLayers();
}

} // namespace
