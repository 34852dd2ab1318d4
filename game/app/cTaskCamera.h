#pragma once
// The scene's camera task. For now it holds one fixed focus point: its object parameters carry
// the inverse of that point, so that whatever hangs below them is seen from it.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"

class cTaskCamera : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cTaskCamera>;

    cTaskCamera();
    ~cTaskCamera() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override { return QorTask::getKEMTypeInfo(); }

    void setFocus(const QorVec3& point);
    const QorVec3& getFocus() const { return focus_; }

private:
    QorVec3 focus_;
};
