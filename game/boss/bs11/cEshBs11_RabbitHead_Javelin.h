#pragma once
// A rabbit head's javelin: two volleys of spears from above the view. Each volley lines its
// spears up across the top of the view centred on the camera, shows four rings under each one
// after the other, drops them, and when the first spear lands sends a shock across the whole
// floor with a rumble and a camera shake. The volleys outlive the javelin's action, so a javelin
// ended early still finishes them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Base.h"

class cEshBs11_RabbitHead_Javelin : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_RabbitHead_Javelin>;

    class cSpear;
    class cShockWave;

    static constexpr int32_t kVolleyCount = 2;
    // The spears of the two volleys, by pattern (work parameter 0; others take pattern 0).
    static constexpr int32_t kPatterns[2][kVolleyCount] = {{3, 4}, {4, 3}};
    static constexpr float kRingHeights[kVolleyCount] = {40.0f, 56.0f};

    struct cCreateParam : cEshBs11_RabbitHead_Base::cCreateParam {
        float spacing = 64.0f;  // pixels between the spears of a volley
        float startSpeed = 0.0f;
        float acceleration = 0.2f;
        float maxSpeed = 8.0f;
        float dropWait = 120.0f;  // frames from the end of the rings to the drop
        float interval = 140.0f;  // frames between the two volleys
    };

    class QorCoArgscoUpdate_ShellShot : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdate_ShellShot(int32_t volley, int32_t spears, float wait)
            : index(volley), count(spears), dropWait(wait) {}
        int32_t index;
        int32_t count;
        float dropWait;
    };

    explicit cEshBs11_RabbitHead_Javelin(const cCreateParam& param);
    // A new javelin in the shell layer; null without it.
    static cEshBs11_RabbitHead_Javelin* create(const cCreateParam& param);

    // No volley is still running; finished volleys are let go.
    bool isShellShotDone();

    const int32_t* pattern;
    float spacing = 0.0f;
    float startSpeed = 0.0f;
    float acceleration = 0.0f;
    float maxSpeed = 0.0f;
    float dropWait = 0.0f;
    float interval = 0.0f;
    QorTSharedPointer<QorCoArgscoUpdate_ShellShot> volleys[kVolleyCount];

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActEnd(QorTask::QorCoArgs& args) override;

private:
    QorCo coUpdate_ShellShot(QorCoArgscoUpdate_ShellShot& args);
};

// One spear: it hangs at the top with its rings, falls once the volley drops it, meets the map
// only from the camera's centre line down, and ends on landing after its end picture and its
// rings. One that falls out of the view without landing ends there.
class cEshBs11_RabbitHead_Javelin::cSpear : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cSpear>;

    static constexpr int32_t kRingCount = 4;
    static constexpr float kRingStep = 32.0f;
    // A spear this far beyond the view is gone, like the boss's other falling shells.
    static constexpr float kOutOfRange = 432.0f;

    struct cCreateParam : cEshBs11_RabbitHead_Base::cCreateParam {
        float ringHeight = 40.0f;  // the rings hang from this far above the start
        int32_t renderPass = 16;   // the ring-1 parts take the pass below it
        float startSpeed = 0.0f;
        float acceleration = 0.2f;
        float maxSpeed = 8.0f;
    };

    class QorCoArgscoEffRing_End : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoEffRing_End(int32_t ring) : index(ring) {}
        int32_t index;
    };

    explicit cSpear(const cCreateParam& param);
    ~cSpear() override;
    static cSpear* create(const cCreateParam& param);

    // Shows ring k (0 to 3); others do nothing.
    void startRing(int32_t k);
    void startRingEnd();

    float ringHeight = 0.0f;
    int32_t renderPass = 0;
    float startSpeed = 0.0f;
    float acceleration = 0.0f;
    float maxSpeed = 0.0f;
    // Where the rings hang, apart from the falling spear.
    QorObjParams anchor;
    uint8_t fall = 0;
    uint8_t ringShown = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActEnd(QorTask::QorCoArgs& args) override;

private:
    QorCo coActFall(QorTask::QorCoArgs& args);
    QorCo coUpdate_EffRing_End(QorTask::QorCoArgs& args);
    QorCo coEffRing_End(QorCoArgscoEffRing_End& args);
};

// The ground shock of a landing: fourteen parts across the whole view, gone when they have
// played.
class cEshBs11_RabbitHead_Javelin::cShockWave : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cShockWave>;

    explicit cShockWave(const cCreateParam& param);
    static cShockWave* create(const cCreateParam& param);

    uint32_t partCount = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
};
