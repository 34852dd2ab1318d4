// A class whose descriptor only this file's static initialisation registers: nothing else in the
// test program names it. Its parent's descriptor lives in the core library, whose initialisers run
// after this file's.
#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"

namespace {

class TestRegisteredElsewhere : public QorObject {
    QOR_DECLARE_DTI()
};

} // namespace

QOR_DEFINE_DTI(TestRegisteredElsewhere, QorObject, "TestRegisteredElsewhere")
