/*
 * Gives each inspector event record its script type info by expanding one macro per record. The
 * expansions differ only in the record's name, which also forms the text name of the type.
 */
#include "engine/core/QorInspectorHandler.h"

#include "engine/core/QorKEMOperators.h"

// The stringised Name ends the qualified text, so ChangeValue is named
// "QorResTaskScript::QorInspectorHandler::ChangeValue". registerMembers is empty, so these types
// register no fields by name. A record added to the handler class needs its own expansion here,
// because this is where its nested QorKEMTypeInfoImpl gets a body.
#define QOR_INSPECTOR_EVENT_RECORD(Name)                                                                     \
    class QorResTaskScript::QorInspectorHandler::Name::QorKEMTypeInfoImpl                                    \
        : public QorTKEMTypeInfoImpl<QorResTaskScript::QorInspectorHandler::Name> {                          \
    public:                                                                                                  \
        using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;                                                      \
        void registerMembers() override {}                                                                   \
    };                                                                                                       \
    QOR_DEFINE_KEM_TYPE_INFO(QorResTaskScript::QorInspectorHandler::Name, nullptr,                           \
                             "QorResTaskScript::QorInspectorHandler::" #Name,                                \
                             &qorKEMAssignCopy<QorResTaskScript::QorInspectorHandler::Name>)

QOR_INSPECTOR_EVENT_RECORD(WillChangeValue)
QOR_INSPECTOR_EVENT_RECORD(ChangeValue)
QOR_INSPECTOR_EVENT_RECORD(WillInsertArrayElement)
QOR_INSPECTOR_EVENT_RECORD(SelectItem)
QOR_INSPECTOR_EVENT_RECORD(InsertArrayElement)
QOR_INSPECTOR_EVENT_RECORD(WillEraseArrayElement)
QOR_INSPECTOR_EVENT_RECORD(EraseArrayElement)
QOR_INSPECTOR_EVENT_RECORD(WillInsertMapElement)
QOR_INSPECTOR_EVENT_RECORD(InsertMapElement)
QOR_INSPECTOR_EVENT_RECORD(WillEraseMapElement)
QOR_INSPECTOR_EVENT_RECORD(EraseMapElement)
QOR_INSPECTOR_EVENT_RECORD(ButtonClicked)
