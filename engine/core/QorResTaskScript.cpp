#include "engine/core/QorResTaskScript.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"

QorResTaskScript::QorTaskScript::QorTaskScript() = default;

QorResTaskScript::QorTaskScript::~QorTaskScript() {
    sharedVariables.reset();
    aliasVariables.clear();
    memberVariables.clear();
    scriptClass.reset();
}

class QorResTaskScript::QorTaskScript::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<QorResTaskScript::QorTaskScript> {
public:
    using QorTKEMNodeTypeInfo<QorResTaskScript::QorTaskScript>::QorTKEMNodeTypeInfo;
};

QOR_DEFINE_KEM_TYPE_INFO(QorResTaskScript::QorTaskScript, &QorTask::MyKEMTypeInfo(), "QorResTaskScript::QorTaskScript",
                         &QorKEMOperators::assignNothing)

const QorKEMTypeInfo* QorResTaskScript::QorTaskScript::getKEMTypeInfo() const { return &MyKEMTypeInfo(); }
