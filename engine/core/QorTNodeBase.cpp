#include "engine/core/QorTNodeBase.h"

QOR_DEFINE_DTI(QorTNodeBase, QorObject, "QorTNodeBase")
