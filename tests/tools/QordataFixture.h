/*
 * Gives each test bare file names inside one folder, so that the inputs it writes, the command it
 * runs and the bytes it reads back meet on the same paths.
 */
#pragma once
// A temporary folder and an in-process run of qordata, for the tests of its commands.
#include "tests/support/TempFolder.h"
#include "tools/QordataCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class QordataFixture : public testing::Test {
protected:
    explicit QordataFixture(const std::string& prefix) : folder_(prefix) {}

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // The stream is a temporary that closes when the statement ends, so the text is on disk before
    // a following run opens it.
    void writeText(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::vector<uint8_t> readBytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Output text is dropped; errText, when given, is overwritten even if the run succeeds.
    int run(const std::vector<std::string>& args, std::string* errText = nullptr) {
        std::ostringstream out, err;
        const int status = qordata::runCommand(args, out, err);
        if (errText != nullptr) *errText = err.str();
        return status;
    }

    TempFolder folder_;
};
