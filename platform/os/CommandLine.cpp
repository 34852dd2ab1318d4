/*
 * Splits a line into words in a single pass, then spawns the first word as the program with all
 * the words as its arguments and waits for that child.
 */
#include "platform/os/CommandLine.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace os {

std::vector<std::string> splitCommandLine(const char* commandLine) {
    std::vector<std::string> words;
    if (commandLine == nullptr) return words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* p = commandLine; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '"') {
            // Quotes switch the mode and are dropped without ending the word, so a"b c"d is the
            // single word ab cd.
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

bool runCommandLine(const char* commandLine) {
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) return false;
    std::vector<char*> argv;
    // argv only borrows the strings' storage, so words must stay alive and unchanged until the
    // spawn call returns.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace os
