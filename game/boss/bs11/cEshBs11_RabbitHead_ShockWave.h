#pragma once
// A rabbit head's row of ground waves: ten waves appear one interval apart, each a spacing
// further in the facing direction, stay for the hold time and play their end; the shell ends
// with the last of them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Base.h"

class cEshBs11_RabbitHead_ShockWave : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_RabbitHead_ShockWave>;

    static constexpr int32_t kWaveCount = 10;

    struct cCreateParam : cEshBs11_RabbitHead_Base::cCreateParam {
        float interval = 0.0f;  // frames between two waves
        float spacing = 0.0f;   // pixels between two waves
        float holdTime = 0.0f;  // frames a wave stays before its end
    };

    class QorCoArgscoUpdate_Wave : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoUpdate_Wave(int32_t wave) : index(wave) {}
        int32_t index;
    };

    explicit cEshBs11_RabbitHead_ShockWave(const cCreateParam& param);
    // A new shock wave in the shell layer; null without it.
    static cEshBs11_RabbitHead_ShockWave* create(const cCreateParam& param);

    float interval = 0.0f;
    float spacing = 0.0f;
    float holdTime = 0.0f;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;

private:
    // One wave, as sprite part index; it outlives the shell's action.
    QorCo coUpdate_Wave(QorCoArgscoUpdate_Wave& args);
};
