/*
 * Lists the descriptors and records of the core classes in one constant table and hands it out as
 * a span. The table does no work itself: its rows hold the addresses of accessors, which
 * qorRegisterClasses calls from top to bottom.
 */
#include "engine/core/QorCoreClasses.h"

#include "engine/core/QorInspectorHandler.h"
#include "engine/core/QorKEMInstanceArray.h"
#include "engine/core/QorKEMInstanceMap.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMSampleTypes.h"
#include "engine/core/QorKEMStringScript.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorResTaskScript.h"
#include "engine/core/QorResTaskScriptTable.h"
#include "engine/core/QorTNodeBase.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorTaskNodeAtomic.h"
#include "engine/core/QorWorkBase.h"

namespace {

// The macros turn their argument into the registered name, qualification included, so
// QOR_SCRIPT_CLASS_ROW(QorTask::QorCoArgs) registers under "QorTask::QorCoArgs". Two rows are
// written out because that does not fit them. QorKEMString is a name that differs from its class,
// QorKEMStringScript. The strong-pointer record of QorTaskScript sits in the record column of a
// row of its own, with "::SPtr" spelled out in the name, so it is reached later than the record of
// QorTaskScript itself.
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
    QorClassRow{"QorKEMString", nullptr, &QorKEMStringScript::MyKEMTypeInfo, nullptr},
    QOR_RECORD_ROW(QorKEMInstanceArray),
    QOR_RECORD_ROW(QorKEMInstanceMap),
    QOR_SCRIPT_CLASS_ROW(QorSharedInstance),
    QorClassRow{"QorResTaskScript::QorTaskScript::SPtr", nullptr, &QorResTaskScript::QorTaskScript::MySPtrKEMTypeInfo,
                nullptr},
    QOR_RECORD_ROW(QorResTaskScript::QorTable::QorTableBase),
    QOR_RECORD_ROW(QorResTaskScript::QorTable::QorRecordBase),
    QOR_RECORD_ROW(QorStruct),
    QOR_RECORD_ROW(QorStruct2),
    QOR_SCRIPT_CLASS_ROW(QorVar),
    QOR_SCRIPT_CLASS_ROW(QorVar2),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::WillChangeValue),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::ChangeValue),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::WillInsertArrayElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::SelectItem),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::InsertArrayElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::WillEraseArrayElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::EraseArrayElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::WillInsertMapElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::InsertMapElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::WillEraseMapElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::EraseMapElement),
    QOR_RECORD_ROW(QorResTaskScript::QorInspectorHandler::ButtonClicked),
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed. It stays valid
// for the whole program because the array has static storage.
QorClassTable qorCoreClasses() { return kRows; }
