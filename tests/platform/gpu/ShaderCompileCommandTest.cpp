/*
 * Runs the compile command in process on files written to the temporary directory and checks its
 * exit status, messages and output: 0 for a compiled file, 1 for an error in the source, 2 for a
 * missing profile or input file.
 */
#include <gtest/gtest.h>

#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/ShaderCompiler.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

TEST(ShaderCompileCommand, CompilesAFileAndPrintsItsMessages) {
    std::string dir = ::testing::TempDir();
    std::string good = dir + "qor_good.hlsl", bad = dir + "qor_bad.hlsl", out = dir + "qor_good.bin";
    std::ofstream(good) << "float4 main(float4 c : COLOR0) : COLOR0 { return c; }\n";
    std::ofstream(bad) << "float4 main(float4 c : COLOR0) : COLOR0 {\n  return c\n}\n";
    auto run = [](std::vector<std::string> args, std::string& printed, std::string& errors) {
        // The parameter args is this call's own copy, so the pointers collected in argv stay valid
        // until the command returns.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::ostringstream o, e;
        int rc = gpu::shaderCompileCommand(int(argv.size()), argv.data(), o, e);
        printed = o.str();
        errors = e.str();
        return rc;
    };
    std::string printed, errors;
    EXPECT_EQ(run({"compile", good, "--profile", "ps_2_0", "--output", out}, printed, errors), 0);
    EXPECT_TRUE(errors.empty()) << errors;
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(gpu::ShaderProgram::create(code));

    EXPECT_EQ(run({"compile", bad, "--profile", "ps_2_0"}, printed, errors), 1);
    EXPECT_EQ(errors, bad + "(3,1): error: expected ';' but found '}'\n");

    EXPECT_EQ(run({"compile", good}, printed, errors), 2);
    EXPECT_EQ(run({"compile", dir + "qor_missing.hlsl", "--profile", "ps_2_0"}, printed, errors), 2);
    std::remove(good.c_str());
    std::remove(bad.c_str());
    std::remove(out.c_str());
}
