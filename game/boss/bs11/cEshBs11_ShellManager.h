#pragma once
// The final boss's shell manager: one shared object per boss that makes the body's volleys and
// its angel ring and keeps weak links to them.
#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"

class cBs11_Base;

class cEshBs11_ShellManager : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEshBs11_ShellManager>;

    explicit cEshBs11_ShellManager(cBs11_Base* owner);
    ~cEshBs11_ShellManager() override;

    // The four-float clip of the angel ring's sprite; nothing while there is no ring.
    virtual void setAngelRingShaderParam(const float value[4]);

    QorTWeakPointer<cBs11_Base> boss;
};
