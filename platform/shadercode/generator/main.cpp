// Writes the C++ file that holds the built-in shaders' shader model 5 code: one byte array per
// built-in source, and the lookup by source name. A source that does not compile stops the build.
#include "platform/gpu/BuiltinShaderSources.h"
#include "platform/gpu/ShaderCompiler.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: shadercode_generator OUTPUT.cpp\n";
        return 2;
    }
    std::string text =
        "// Made by platform/shadercode/generator when the program is built. Do not edit.\n"
        "#include \"platform/shadercode/BuiltinShaderCode.h\"\n\n#include <string_view>\n\nnamespace gpu {\n\nnamespace {\n\n";
    std::string lookup;
    int index = 0;
    for (const gpu::BuiltinShaderSource& source : gpu::builtinShaderSources()) {
        std::vector<uint8_t> code;
        std::string messages;
        const std::string_view profile = gpu::shaderModel5Profile(source);
        if (!gpu::compileShader(source.text, profile, "main", code, messages)) {
            std::cerr << source.name << " (" << profile << "):\n" << messages;
            return 1;
        }
        text += "constexpr uint8_t kCode" + std::to_string(index) + "[] = {";
        for (size_t i = 0; i < code.size(); ++i) {
            if (i % 16 == 0) text += "\n   ";
            char byte[8];
            std::snprintf(byte, sizeof byte, " %u,", unsigned(code[i]));
            text += byte;
        }
        text += "\n};\n\n";
        lookup += "    if (name == \"" + std::string(source.name) + "\") return kCode" + std::to_string(index) + ";\n";
        ++index;
    }
    text += "} // namespace\n\nstd::span<const uint8_t> builtinShaderModel5Code(const BuiltinShaderSource& source) {\n"
            "    const std::string_view name = source.name;\n" +
            lookup + "    return {};\n}\n\n} // namespace gpu\n";
    // Written only when it changes, so that an unchanged compiler rebuilds nothing after it.
    {
        std::ifstream old(argv[1], std::ios::binary);
        std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (old && previous == text) return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : 2;
}
