#pragma once
// The qordata command line, callable in-process so that tests need not start the program.
#include <iosfwd>
#include <string>
#include <vector>

namespace qordata {

// Runs one command (args without the program name); writes results to out and errors to err.
// Returns the exit status: 0 on success, 1 on any error.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace qordata
