#pragma once
// The final boss's shell manager: one shared object per boss that makes the body's volleys and
// its angel ring and keeps weak links to them.
#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"

#include <cstdint>
#include <vector>

class cBs11_Base;
class cEshBs11_AngelRing;
class cEshBs11_CrescentSize;
class cEshBs11_MoonfallTwi;
class cEshBs11_SatelliteForce_BallLight;
class cEshBs11_MoonfallTwi_PillarOfFire;

class cEshBs11_ShellManager : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEshBs11_ShellManager>;

    // The state of one crescent volley; dropping it asks its crescents that still exist to end.
    class cCrescentSize_Info : public QorObject {
        QOR_DECLARE_DTI()
    public:
        using SPtr = QorTSharedPointer<cCrescentSize_Info>;
        ~cCrescentSize_Info() override;
        void endShells();

        float launchTimer = 0.0f;
        uint32_t launchIndex = 0;
        std::vector<uint32_t> order;
        std::vector<QorTWeakPointer<cEshBs11_CrescentSize>> shells;
    };

    // The state of one satellite force; dropping it makes its balls that still exist vanish.
    class cSatelliteForce_Info : public QorObject {
        QOR_DECLARE_DTI()
    public:
        using SPtr = QorTSharedPointer<cSatelliteForce_Info>;
        ~cSatelliteForce_Info() override;

        QorTWeakPointer<cEshBs11_SatelliteForce_BallLight> ballLights[6];
        float shotInterval = 4.0f;
        float shotTimer = 0.0f;
        uint32_t shotIndex = 0;
        uint8_t shotStarted = 0;
    };

    static constexpr uint32_t kCrescentCount = 11;
    static constexpr uint32_t kSatelliteCount = 6;

    explicit cEshBs11_ShellManager(cBs11_Base* owner);
    ~cEshBs11_ShellManager() override;

    // Null once the boss is gone.
    cBs11_Base* getBoss() const;

    // The angel ring: a new one in place of the old, asked to end; its attack byte; the clip of
    // its sprite. Nothing while there is no ring.
    void createAngelRing();
    void removeAngelRing();
    void startAngelRingAttack();
    void stopAngelRingAttack();
    void setAngelRingShaderParam(const float value[4]);

    // The moon fall, in the order the boss uses it: the side fired first (a fresh count), the
    // two moons, one launch per call (true while a moon is left), whether every moon sinks, the
    // burst, and whether neither a moon nor a pillar is still active.
    int32_t chooseMoonfallSide();
    void createMoonfallTwi();
    bool notifyMoonfallTwiShot();
    bool isMoonfallTwiSinking() const;
    void notifyMoonfallTwiBurst();
    bool isMoonfallTwiActive() const;
    bool isMoonfallTwiFinished() const;
    void endMoonfallTwi();
    // A moon's pillar at the view's edge on the moon's starting side.
    void createPillarOfFire(float time, int32_t side);

    // The crescent volley: a new one in shuffled order, then one call a frame until it answers
    // false with the eleventh crescent.
    virtual void beginCrescentSize();
    virtual bool updateCrescentSize();
    cEshBs11_CrescentSize* createCrescentSize(uint32_t offsetIndex, int32_t variant);

    // The satellite force: six balls of light, their standby look, one fire notice per interval
    // in offset order (false once the sixth is out), and whether every ball has begun to end.
    void createSatelliteForce();
    void playSatelliteForceStandby();
    bool updateSatelliteForceShot();
    bool isSatelliteForceFinished() const;
    void releaseSatelliteForce();
    // Where ball index stands from the camera (index 0 for 6 or more), and what the balls aim at.
    virtual QorVec3& getSatelliteOffset(QorVec3& out, uint32_t index);
    virtual QorVec3& getSatelliteTarget(QorVec3& out);

    // Ends the ring, the moons, the crescents and the balls; the pillars keep their own time.
    void endAllShells();

    QorTWeakPointer<cBs11_Base> boss;
    QorTWeakPointer<cEshBs11_AngelRing> angelRing;
protected:
    // A fresh volley whose first n offsets are shuffled.
    void shuffleCrescents(uint32_t n);
    // One pacing step; with lastForAlly the eleventh crescent is of variant 1.
    bool paceCrescents(bool lastForAlly);

public:
    // 0: the moon that starts on the left.
    QorTWeakPointer<cEshBs11_MoonfallTwi> moonfallTwi[2];
    // 0: the pillar of the left-starting moon.
    QorTWeakPointer<cEshBs11_MoonfallTwi_PillarOfFire> pillarOfFire[2];
    cCrescentSize_Info::SPtr crescentSizeInfo;
    cSatelliteForce_Info::SPtr satelliteForceInfo;
    int32_t moonfallSide = 0;
    int32_t moonfallShotCount = 0;
};

// The fifth battle's manager: the exorcist ally takes the volley's last crescent and the
// satellite force's aim while she is on the field, and the balls stand elsewhere.
class cEshBs12_ShellManager : public cEshBs11_ShellManager {
    QOR_DECLARE_DTI()
public:
    using cEshBs11_ShellManager::cEshBs11_ShellManager;

    void beginCrescentSize() override;
    bool updateCrescentSize() override;
    QorVec3& getSatelliteOffset(QorVec3& out, uint32_t index) override;
    QorVec3& getSatelliteTarget(QorVec3& out) override;
};
