#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <string>

// A record whose type is beyond the list can only come from a broken list; executing it stops
// the program with the type and where it lay, rather than running some other handler.
TEST(QorGraCmdListDeathTest, AnUnknownRecordStopsTheBackEndWithItsTypeAndOffset) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const uint32_t badType = QorGraCmd::kTypeCount + 5;
    const uint32_t flipOffset = QorGraCmd::recordSize<QorSGraEng::CmdBeginScene>();
    EXPECT_DEATH(
        {
            RecordingGraphics graphics;
            graphics.begin();
            graphics.engine().record<QorSGraEng::CmdBeginScene>();
            graphics.engine().record<QorSGraEng::CmdFlip>();
            QorGraCmd::QorCmdBuffer* list = graphics.engine().getRecordingList();
            list->recordAt(flipOffset)->type = badType;
            graphics.submit();
        },
        "record of unknown type " + std::to_string(badType) + " at offset " + std::to_string(flipOffset));
}
