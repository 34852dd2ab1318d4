// "shader compile SOURCE --profile P [--entry NAME] [--output FILE]": compiles a shader as the
// engine would at run time and prints its messages, so that authors of data can check and bake
// shaders.
#include "tools/QordataCli.h"

#include "platform/gpu/ShaderCompiler.h"

#include <CLI/CLI.hpp>

namespace qordata {

void addShaderCommand(CLI::App& command, CommandContext& context) {
    struct Values {
        std::string source, profile, entry = "main", output;
    };
    auto values = std::make_shared<Values>();
    command.require_subcommand(1);
    CLI::App& compile = *command.add_subcommand("compile", "compile one source into program code");
    compile.add_option("SOURCE", values->source, "the shader source")->required();
    compile.add_option("--profile", values->profile, "vs_2_0, ps_2_0, vs_3_0, ps_3_0, ...")->required();
    compile.add_option("--entry", values->entry, "the function that is the program")->capture_default_str();
    compile.add_option("-o,--output", values->output, "where to write the code");
    compile.callback([values, &context] {
        std::vector<std::string> words = {"compile", values->source, "--profile", values->profile, "--entry", values->entry};
        if (!values->output.empty()) words.insert(words.end(), {"--output", values->output});
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // The compiler's own status 2 (files it cannot read or write) is a failed conversion here.
        const int status = gpu::shaderCompileCommand(static_cast<int>(words.size()), argv.data(), context.out, context.err);
        context.status = status == 0 ? kStatusOk : kStatusFailed;
    });
}

} // namespace qordata
