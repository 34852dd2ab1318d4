#include "engine/core/QorCoreClasses.h"

#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorResTaskScript.h"
#include "engine/core/QorTNodeBase.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorTaskNodeAtomic.h"
#include "engine/core/QorWorkBase.h"

namespace {

const QorClassRow kRows[] = {
    QOR_DESCRIPTOR_ROW(QorObjectBase),
    QOR_DESCRIPTOR_ROW(QorObject),
    QOR_DESCRIPTOR_ROW(QorObjectAtomic),
    QOR_DESCRIPTOR_RECORD_ROW(QorTNodeBase),
    QOR_RECORD_ROW(QorTNodeAtomicBase),
    QOR_CLASS_ROW(QorTaskNode),
    QOR_SCRIPT_CLASS_ROW(QorTaskNodeAtomic),
    QOR_SCRIPT_CLASS_ROW(QorTask),
    QOR_SCRIPT_CLASS_ROW(QorTask::QorCoArgs),
    QOR_SCRIPT_CLASS_ROW(QorWorkBase),
    QOR_RECORD_ROW(QorResTaskScript::QorTaskScript),
    QOR_RECORD_ROW(QorObjParams),
    QOR_RECORD_ROW(KEMVoid),
    QOR_RECORD_ROW(KEMBool),
    QOR_RECORD_ROW(KEMUInt8),
    QOR_RECORD_ROW(KEMSInt8),
    QOR_RECORD_ROW(KEMUInt16),
    QOR_RECORD_ROW(KEMSInt16),
    QOR_RECORD_ROW(KEMUInt32),
    QOR_RECORD_ROW(KEMSInt32),
    QOR_RECORD_ROW(KEMUInt64),
    QOR_RECORD_ROW(KEMSInt64),
    QOR_RECORD_ROW(KEMFloat32),
};

} // namespace

QorClassTable qorCoreClasses() { return kRows; }
