#pragma once
// A hieroglyph platform that comes and goes in a fixed rhythm: solid while lit, only a picture
// while dark. The platforms of a group start their rhythm together when the camera enters the
// group's area, each after its own offset, and go back to idle when it leaves.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk51 {

constexpr uint32_t kSubKind = 43;
constexpr uint32_t kLookCount = 4;
constexpr const char* kSheetTitle = "[GMK]51 ヒエログリフ足場";

// Four decimal digits written as hexadecimal digits: 0x0120 gives 120; a digit above 9 counts
// as its value.
uint32_t decodeDigits(uint32_t word);

class cGmk51Unit : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk51Unit>;

    enum Phase : uint32_t { kCreated = 0, kLit = 2, kDark = 4 };

    cGmk51Unit(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk51Unit() override;

    bool isClipToPlayArea() override;
    void setupGroupArea();
    bool isCameraInGroupArea() const;
    bool isSolid() const { return solid_; }

    uint32_t look = 0;
    float startOffset = 0.0f;
    uint32_t group = 0;
    uint8_t active = 0;
    float litTime = 0.0f;
    float darkTime = 0.0f;
    uint32_t phase = kCreated;
    float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x, y, width, height

private:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coActiveCheck(QorTask::QorCoArgs& args);
    QorCo coActiveLoop(QorTask::QorCoArgs& args);
    QorCo coAwaking(QorTask::QorCoArgs& args);
    QorCo coWaitLoop(QorTask::QorCoArgs& args);
    QorCo coSleeping(QorTask::QorCoArgs& args);
    QorCo coIntervalLoop(QorTask::QorCoArgs& args);
    void setSolid(bool solid);
    bool isAnimationDone() const;

    bool solid_ = false;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk51ParamSheet();

}  // namespace Gmk51
