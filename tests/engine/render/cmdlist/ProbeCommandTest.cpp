/*
 * Records a command of the added Probe list line and checks its way from the list to a back end.
 * The type numbers and handler count come first, since a back end's handlers are reached through
 * them. Then a small back end logs what it receives, and finally the recording back end shows the
 * command under its name. In both delivery tests a list is begun, filled and submitted before the
 * results are read.
 */
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A back end that executes only the probe.
class ProbeBackEnd : public QorSGraEng::QorImpl {
public:
    using QorImpl::QorImpl;
    void onProbe(QorGraCmd::CmdProbe& cmd) override { values.push_back(cmd.value); }
    // Logs 0 as a marker for the flip, so probe values in a test should differ from 0 to stay
    // distinguishable.
    void onFlip(QorSGraEng::CmdFlip&) override { values.push_back(0); }
    std::vector<uint32_t> values;
};

} // namespace

TEST(QorGraCmdListLine, TakesTheNextTypeNumberAndAHandlerSlot) {
    EXPECT_EQ(QorGraCmd::kProbe, QorGraCmd::kSetUniformData + 1);
    EXPECT_EQ(QorGraCmd::kTypeCount, QorGraCmd::kProbe + 1);
    EXPECT_EQ(QorSGraEng::QorImpl::kHandlerCount, QorGraCmd::kTypeCount);
}

TEST(QorGraCmdListLine, ReachesABackEndsHandlerInListOrder) {
    ProbeBackEnd* backEnd = nullptr;
    QorSGraEng engine([&backEnd](QorSGraEng::QorCmdHandOver* handOver) {
        auto made = std::make_unique<ProbeBackEnd>(handOver);
        // The engine takes ownership of the back end, so this raw pointer is valid only while the
        // engine lives.
        backEnd = made.get();
        return std::unique_ptr<QorSGraEng::QorImpl>(std::move(made));
    });
    ASSERT_NE(backEnd, nullptr);
    engine.beginCommandList();
    ASSERT_TRUE(engine.record<QorGraCmd::CmdProbe>(7u));
    ASSERT_TRUE(engine.record<QorSGraEng::CmdFlip>());
    ASSERT_TRUE(engine.record<QorGraCmd::CmdProbe>(9u));
    engine.submitCommandList();
    backEnd->executeCommandList();
    // The 0 between 7 and 9 shows that the flip kept its place among the probes.
    EXPECT_EQ(backEnd->values, (std::vector<uint32_t>{7, 0, 9}));
}

TEST(QorGraCmdListLine, ReachesTheRecordingBackEndUnderItsName) {
    RecordingGraphics graphics;
    graphics.begin();
    graphics.engine().record<QorSGraEng::CmdBeginScene>();
    graphics.engine().record<QorGraCmd::CmdProbe>(3u);
    graphics.submit();
    EXPECT_EQ(graphics.backEnd().stream(), (std::vector<std::string>{"BeginScene", "Probe"}));
    const RecordedCmd* probe = graphics.backEnd().last(QorGraCmd::kProbe);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->depth, 0u);
}
