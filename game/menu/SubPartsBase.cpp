/*
 * Defines the destructor; the owner is only pointed to, not deleted.
 */
#include "game/menu/SubPartsBase.h"

namespace SubFileSelect {

cSubPartsBase::~cSubPartsBase() = default;

} // namespace SubFileSelect
