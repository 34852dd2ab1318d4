/*
 * Keeps the installed registrations in one list built on first use, and runs them in order,
 * skipping null entries.
 */
#include "game/app/GameRegistrations.h"

#include "engine/render/QorSSetEng.h"

namespace GameRegistrations {

Registrations& registrations() {
    static Registrations installed;
    return installed;
}

void registerParamSheets() {
    for (SheetRegistration registration : registrations().sheets) {
        if (registration != nullptr) registration();
    }
}

std::vector<ObjectTypeRecord> gatherObjectTypes() {
    // Duplicate ids stay in the rows; their order decides which one wins later.
    std::vector<ObjectTypeRecord> rows;
    for (ObjectTypeRows addRows : registrations().objectTypes) {
        if (addRows != nullptr) addRows(rows);
    }
    return rows;
}

} // namespace GameRegistrations
