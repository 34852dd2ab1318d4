#pragma once
// Where the program lives and where it was started: the two places the data root is looked for.
#include <string>

namespace os {

// The full path of the running executable in native form; empty when it cannot be read.
std::string getModuleFilePath();

// The working directory in native form; empty when it cannot be read.
std::string getWorkingDirectory();

} // namespace os
