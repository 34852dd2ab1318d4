#pragma once
// What the layers above the application bring to the bootstrap, installed by the program's main
// before start-up: the parameter-sheet registrations of every subsystem, in the order they are
// to run, and the object-type rows of every object folder. The application includes nothing
// above it; it only calls what is installed here.
#include <vector>

struct ObjectTypeRecord;

namespace GameRegistrations {

using SheetRegistration = void (*)();
// Appends the object types of one folder.
using ObjectTypeRows = void (*)(std::vector<ObjectTypeRecord>& rows);

struct Registrations {
    // Called in this order by the bootstrap, after the game manager exists.
    std::vector<SheetRegistration> sheets;
    // Gathered in this order into the one table the set engine gets; a later row of an id
    // already present replaces the earlier.
    std::vector<ObjectTypeRows> objectTypes;
};

Registrations& registrations();

// Every installed sheet registration, in order.
void registerParamSheets();
// Every installed folder's rows, in order.
std::vector<ObjectTypeRecord> gatherObjectTypes();

} // namespace GameRegistrations
