#pragma once
// Running another program from a command line and waiting for it, for the script utility that
// offers it. The line is one program with its arguments, never given to a shell: words are
// separated by blanks and tabs, a part between double quotes keeps its blanks, and the first
// word names the program (looked up in the search path when it has no "/").
#include <string>
#include <vector>

namespace os {

// The words of a command line; empty for a line of blanks.
std::vector<std::string> splitCommandLine(const char* commandLine);

// Starts the program of the command line with the caller's environment and working directory
// and waits, without a time limit, until it ends. False when nothing could be started (the
// line is empty or names no program); the program's own exit status is not reported.
bool runCommandLine(const char* commandLine);

} // namespace os
