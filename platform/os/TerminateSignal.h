#pragma once
// The requests of the system to end the program (SIGTERM, SIGINT, SIGHUP). A handler can do
// nothing safely but note the request; the main loop reads the note between passes and ends as
// if the player had answered "Yes" to the close question.
namespace os {

// Installs the handlers (again is harmless). They stay until the process ends, so a further
// signal while the program tears down only notes the request once more.
void installTerminateSignalHandlers();

// True once one of the signals has arrived since the handlers were installed or the note was
// last cleared.
bool terminateRequested();

// Forgets the request, for a run that starts over in the same process.
void clearTerminateRequest();

} // namespace os
