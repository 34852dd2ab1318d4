#pragma once
// The final boss's shell manager: one shared object per boss that makes the body's volleys and
// its angel ring and keeps weak links to them.
#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"

class cBs11_Base;
class cEshBs11_AngelRing;

class cEshBs11_ShellManager : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEshBs11_ShellManager>;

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

    QorTWeakPointer<cBs11_Base> boss;
    QorTWeakPointer<cEshBs11_AngelRing> angelRing;
};
