// The shader compiler: errors with their places, what compiled code computes, and the built-in
// shaders drawn through the device.
#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/BuiltinShaderSources.h"
#include "platform/gpu/FastPaths.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCompiler.h"
#include "platform/gpu/ShaderVm.h"
#include "platform/gpu/Surface.h"

#include <cstring>

using namespace gpu;

namespace {

// Compiles with 'main' as the entry point and turns the code into a program. A compile error is
// recorded as a test failure and gives null, so a caller has to check the result before using it.
// Messages left over after a success count as a failure too.
std::shared_ptr<const ShaderProgram> compileOrFail(std::string_view src, std::string_view profile, std::string* msg = nullptr) {
    std::vector<uint8_t> code;
    std::string messages;
    bool ok = compileShader(src, profile, "main", code, messages);
    if (msg) *msg = messages;
    if (!ok) {
        ADD_FAILURE() << messages;
        return nullptr;
    }
    EXPECT_TRUE(messages.empty());
    return ShaderProgram::create(code);
}

// Runs a pixel program with input v0 = (1, -2, 3, 0.5) and c0 = (0.25, 0.5, 0.75, 1); lane 0.
std::array<float, 4> runPixel(const std::string& expr) {
    // The expression is pasted into a whole source in which t is the input and k the constant
    // register c0. If it does not compile, four zeros come back and the failure is already
    // recorded.
    std::string src = "float4 k : register(c0);\nfloat4 main(float4 t : TEXCOORD0) : COLOR0 {\n    return " + expr + ";\n}\n";
    auto p = compileOrFail(src, "ps_2_0");
    if (!p) return {};
    ConstReg k{0, {0.25f, 0.5f, 0.75f, 1.0f}};
    ShaderVm vm;
    vm.bind(*p, &k, 1);
    const float in[4] = {1, -2, 3, 0.5f};
    // Registers are indexed by component first and lane second. Only lane 0 is filled because run
    // is told to process one lane, which is also why killed has one element.
    for (int c = 0; c < 4; ++c) vm.input(0).c[c][0] = in[c];
    uint8_t killed[1];
    vm.run(1, nullptr, killed);
    return {vm.output(p->mainOutput()).c[0][0], vm.output(p->mainOutput()).c[1][0], vm.output(p->mainOutput()).c[2][0],
            vm.output(p->mainOutput()).c[3][0]};
}

} // namespace

TEST(ShaderCompiler, SyntaxErrorGivesLineColumnAndWhatWasExpected) {
    const char* src = "float4 main(float2 uv : TEXCOORD0) : COLOR0 {\n"
                      "    float4 c = float4(uv, 0, 1)\n"
                      "    return c;\n"
                      "}\n";
    // The stale bytes show that a failed compile empties the output rather than leaving old code
    // in it.
    std::vector<uint8_t> code = {1, 2, 3};
    std::string messages;
    EXPECT_FALSE(compileShader(src, "ps_2_0", "main", code, messages));
    EXPECT_TRUE(code.empty());
    EXPECT_EQ(messages, "source(3,5): error: expected ';' but found 'return'\n");
}

TEST(ShaderCompiler, CompileCases) {
    // This shared opening is 46 characters long, so where it starts the source, 'return ' brings
    // the next token to column 54. That is where the undeclared 'colour' is reported.
    const std::string ps = "float4 main(float2 uv : TEXCOORD0) : COLOR0 { ";
    // The message is matched as a substring, so a case may pin the place, the wording or both. In
    // the register clash the matrix at c0 takes c0 to c3, so k at c3 collides with it. The 200
    // parentheses, the eleven-digit index and 1e999 check that going over a limit ends in a
    // message.
    struct Case {
        const char* name;
        const char* profile;
        std::string source;
        const char* message;  // null: compiles
    } cases[] = {
        {"minimal pixel", "ps_2_0", ps + "return float4(uv, 0, 1); }", nullptr},
        {"pixel model 3", "ps_3_0", ps + "return uv.xyxy; }", nullptr},
        {"unknown profile", "gs_4_0", ps + "return 1; }", "source(1,1): error: unknown profile 'gs_4_0'"},
        {"no entry", "ps_2_0", "float4 other() : COLOR0 { return 1; }", "entry point 'main' not found"},
        {"undeclared", "ps_2_0", ps + "return colour; }", "(1,54): error: undeclared identifier 'colour'"},
        {"unknown function", "ps_2_0", ps + "return sin(uv.x); }", "unknown function 'sin'"},
        {"bad swizzle", "ps_2_0", ps + "return uv.z; }", "swizzle 'z' reads past the end"},
        {"narrowing", "ps_2_0", ps + "float4 c = uv; return c; }", "cannot convert from float2 to float4"},
        {"constructor size", "ps_2_0", ps + "return float4(uv, 1); }", "float4 needs 4 components but is given 3"},
        {"branch", "ps_2_0", ps + "if (uv.x) return 1; return 0; }", "'if' is not supported"},
        {"missing return", "ps_2_0", ps + "float4 c = 1; }", "the entry must end with 'return'"},
        {"no colour output", "ps_2_0", "float4 main(float2 uv : TEXCOORD0) : TEXCOORD0 { return 1; }", "must output COLOR0"},
        {"no position output", "vs_2_0", "float4 main(float4 p : POSITION) : COLOR0 { return p; }", "must output POSITION"},
        {"tex in vertex", "vs_2_0", "sampler2D s : register(s0);\nfloat4 main(float4 p : POSITION) : POSITION { return tex2D(s, p.xy); }",
         "tex2D is only available in the pixel stage"},
        {"register clash", "vs_2_0", "float4x4 m : register(c0);\nfloat4 k : register(c3);\nfloat4 main(float4 p : POSITION) : POSITION { return mul(p, m); }",
         "(2,8): error: constant register c3 is already bound"},
        {"bad register", "ps_2_0", "float4 k : register(s0);\n" + ps + "return k; }", "expected a register 'cN'"},
        {"unknown semantic", "ps_2_0", "float4 main(float2 uv : WHATEVER) : COLOR0 { return 1; }", "unknown semantic 'WHATEVER'"},
        {"assign to input", "ps_2_0", ps + "uv = 1; return 1; }", "'uv' cannot be assigned"},
        {"repeated mask", "ps_2_0", ps + "float4 c = 0; c.xx = uv; return c; }", "names a component twice"},
        {"unclosed comment", "ps_2_0", ps + "/* return 1; }", "comment is not closed"},
        {"preprocessor", "ps_2_0", "#define X 1\n" + ps + "return 1; }", "(1,1): error: preprocessor"},
        {"unsupported type", "ps_2_0", ps + "int i = 1; return 1; }", "type 'int' is not supported"},
        {"deep nesting", "ps_2_0", ps + "return " + std::string(200, '(') + "1" + std::string(200, ')') + "; }",
         "nested too deeply"},
        {"long semantic index", "ps_2_0", "float4 main(float2 uv : TEXCOORD99999999999) : COLOR0 { return 1; }",
         "semantic index out of range"},
        {"huge number", "ps_2_0", ps + "return 1e999; }", "number out of range"},
        {"end of source", "ps_2_0", ps + "return 1;", "expected '}' but found the end of the source"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> code;
        std::string messages;
        bool ok = compileShader(c.source, c.profile, "main", code, messages);
        if (!c.message) {
            EXPECT_TRUE(ok) << c.name << ": " << messages;
            EXPECT_TRUE(ShaderProgram::create(code)) << c.name;
        } else {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << ": " << messages;
        }
    }
}

TEST(ShaderCompiler, CompiledExpressionsComputeTheirValues) {
    // The expected values follow from t and k by hand. For 't * k + k.x' the y component is -2 *
    // 0.5 + 0.25 = -0.75, the scalar being spread over the components. 'dot(t, k)' is 0.25 - 1 +
    // 2.25 + 0.5 = 2, repeated four times. 'frac' subtracts the floor, so -1.5 gives 0.5 and not
    // -0.5.
    struct Case {
        const char* expr;
        std::array<float, 4> expect;
    } cases[] = {
        {"t", {1, -2, 3, 0.5f}},
        {"t.wzyx", {0.5f, 3, -2, 1}},
        {"t * k + k.x", {0.5f, -0.75f, 2.5f, 0.75f}},
        {"k - t * 2", {-1.75f, 4.5f, -5.25f, 0}},
        {"-t + 1", {0, 3, -2, 0.5f}},
        {"t / 2", {0.5f, -1, 1.5f, 0.25f}},
        {"k / t.x", {0.25f, 0.5f, 0.75f, 1}},
        {"saturate(t)", {1, 0, 1, 0.5f}},
        {"saturate(t * k)", {0.25f, 0, 1, 0.5f}},
        {"abs(t)", {1, 2, 3, 0.5f}},
        {"-abs(t)", {-1, -2, -3, -0.5f}},
        {"min(t, k)", {0.25f, -2, 0.75f, 0.5f}},
        {"max(t, 0.5)", {1, 0.5f, 3, 0.5f}},
        {"lerp(k, t, 0.5)", {0.625f, -0.75f, 1.875f, 0.75f}},
        {"dot(t, k)", {2, 2, 2, 2}},
        {"dot(t.xyz, t.xyz)", {14, 14, 14, 14}},
        {"float4(normalize(float3(3, 0, 4)), 1)", {0.6f, 0, 0.8f, 1}},
        {"float4(normalize(t.xy * 0 + float2(0, 2)), t.zw)", {0, 1, 3, 0.5f}},
        {"float4(t.xy, k.zw)", {1, -2, 0.75f, 1}},
        {"frac(t * 0.75)", {0.75f, 0.5f, 0.25f, 0.375f}},
        {"floor(t * 0.75)", {0, -2, 2, 0}},
        {"1.0 / 256.0 + 0", {1.0f / 256, 1.0f / 256, 1.0f / 256, 1.0f / 256}},
    };
    for (const Case& c : cases) {
        auto r = runPixel(c.expr);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(r[size_t(k)], c.expect[size_t(k)]) << c.expr << " component " << k;
    }
}

// Statement order and masks both matter here. After 'c.yx = t.xy' y is 1 and x is -2; w becomes 2;
// doubling gives (-4, 2, 0, 4); the last assignment adds 3 to z alone.
TEST(ShaderCompiler, StatementsWriteMasksAndCompoundAssignment) {
    const char* src = "float4 main(float4 t : TEXCOORD0) : COLOR0 {\n"
                      "    float4 c = 0;\n"
                      "    c.yx = t.xy;\n"
                      "    c.w = 2;\n"
                      "    c *= 2;\n"
                      "    c.z += t.z;\n"
                      "    return c;\n"
                      "}\n";
    auto p = compileOrFail(src, "ps_2_0");
    ASSERT_TRUE(p);
    ShaderVm vm;
    vm.bind(*p, nullptr, 0);
    const float in[4] = {1, -2, 3, 0.5f};
    for (int c = 0; c < 4; ++c) vm.input(0).c[c][0] = in[c];
    vm.run(1, nullptr, nullptr);
    const float expect[4] = {-4, 2, 3, 4};
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(vm.output(p->mainOutput()).c[k][0], expect[k]) << k;
}

TEST(ShaderCompiler, MatricesArePackedAsTheBackEndUploadsThem) {
    // The engine's row-vector matrix M goes up transposed: register k holds column k.
    const float M[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    std::vector<ConstReg> regs;
    // Register 0 gets 1, 5, 9, 13, so the dot product of v with register k is component k of v *
    // M.
    for (int k = 0; k < 4; ++k) regs.push_back({uint8_t(k), {M[0][k], M[1][k], M[2][k], M[3][k]}});
    const float v[4] = {1, 0.5f, -1, 2};
    // By default register k is read as column k of m, so m equals M and mul(p, m) is v * M. With
    // row_major the same registers are read as rows, m becomes the transpose of M, and the two
    // products swap meaning.
    struct Case {
        const char* decl;
        const char* expr;
        bool rowVector;  // the result is v * M (else M * v)
    } cases[] = {
        {"float4x4 m : register(c0);", "mul(p, m)", true},
        {"float4x4 m : register(c0);", "mul(m, p)", false},
        {"row_major float4x4 m : register(c0);", "mul(p, m)", false},
        {"row_major float4x4 m : register(c0);", "mul(m, p)", true},
    };
    for (const Case& c : cases) {
        std::string src = std::string(c.decl) + "\nfloat4 main(float4 p : POSITION) : POSITION { return " + c.expr + "; }\n";
        auto p = compileOrFail(src, "vs_2_0");
        ASSERT_TRUE(p);
        ShaderVm vm;
        vm.bind(*p, regs.data(), uint32_t(regs.size()));
        for (int k = 0; k < 4; ++k) vm.input(0).c[k][0] = v[k];
        vm.run(1, nullptr, nullptr);
        for (int j = 0; j < 4; ++j) {
            float e = 0;
            // For j = 0 the row-vector sum is 1 + 2.5 - 9 + 26 = 20.5 and the other is 1 + 1 - 3 +
            // 8 = 7, so confusing the two cannot pass.
            for (int i = 0; i < 4; ++i) e += c.rowVector ? v[i] * M[i][j] : M[j][i] * v[i];
            EXPECT_FLOAT_EQ(vm.output(p->mainOutput()).c[j][0], e) << c.decl << " " << c.expr << " " << j;
        }
    }
}

// The colour and the texture coordinate are given the same value, p * 2 = (1.5, -1, 0.5, 6). The
// colour has to arrive limited to 0..1 and the coordinate unchanged.
TEST(ShaderCompiler, VertexColourOutputsAreClamped) {
    const char* src = "struct O { float4 pos : POSITION; float4 col : COLOR0; float4 uv : TEXCOORD0; };\n"
                      "O main(float4 p : POSITION) {\n    O o;\n    o.pos = p;\n    o.col = p * 2;\n    o.uv = p * 2;\n    return o;\n}\n";
    auto p = compileOrFail(src, "vs_2_0");
    ASSERT_TRUE(p);
    ShaderVm vm;
    vm.bind(*p, nullptr, 0);
    const float in[4] = {0.75f, -0.5f, 0.25f, 3};
    for (int k = 0; k < 4; ++k) vm.input(0).c[k][0] = in[k];
    vm.run(1, nullptr, nullptr);
    uint8_t colReg = 0, uvReg = 0;
    // The source names no output registers, so they are looked up by usage among the declarations
    // of kind 1 instead of being assumed.
    for (const Declaration& d : p->declarations()) {
        if (d.kind == 1 && d.usage == Usage::Color) colReg = d.reg;
        if (d.kind == 1 && d.usage == Usage::TexCoord) uvReg = d.reg;
    }
    const float col[4] = {1, 0, 0.5f, 1}, uv[4] = {1.5f, -1, 0.5f, 6};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(vm.output(colReg).c[k][0], col[k]);
        EXPECT_FLOAT_EQ(vm.output(uvReg).c[k][0], uv[k]);
    }
}

namespace {

// Draws with the built-in vertex layout of the sprite batch: position, uv, colours 0 and 1.
struct SpriteVertex {
    // The renderer reads this struct as raw bytes. Its offsets 0, 12, 20 and 36 have to agree with
    // the layout table in BuiltinScene, so a change to a field needs the same change there.
    float x, y, z, u, v;
    float mod[4], add[4];
};

// Holds a one-thread renderer with a colour target and no depth surface, set up for drawing in
// pixel coordinates. Programs and textures are left to the test, which sets them before calling
// quad and flushes before reading the target.
struct BuiltinScene {
    explicit BuiltinScene(uint32_t w, uint32_t h) : renderer(1), color(std::make_shared<Surface>(Format::A8R8G8B8, w, h)) {
        renderer.setTargets(color, nullptr);
        renderer.setViewport({0, 0, w, h, 0.0f, 1.0f});
        renderer.pipeline().cull = CullMode::None;
        static const VertexElement layout[] = {
            {0, VertexType::Float3, Usage::Position, 0},
            {12, VertexType::Float2, Usage::TexCoord, 0},
            {20, VertexType::Float4, Usage::Color, 0},
            {36, VertexType::Float4, Usage::Color, 1},
        };
        renderer.setVertexLayout(layout);
        // Pixel space to clip space, as the transposed rows the back end uploads.
        float block[10][4] = {{2.0f / float(w), 0, 0, -1}, {0, -2.0f / float(h), 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        // Rows 0 to 3 hold the projection: for w = 40, x = 0 maps to -1 and x = 40 to 1, with y
        // reversed because pixel y runs down. Rows 4 to 7 become an identity matrix here, and rows
        // 8 and 9 stay zero until colours fills them.
        for (int i = 0; i < 4; ++i) block[4 + i][i] = 1;
        renderer.setVertexConstants(0, &block[0][0], 10);
    }
    // Loads mod into register 8 and add into register 9. The parameters are references to arrays,
    // so sizeof gives the full 16 bytes; with plain pointers it would give the size of a pointer
    // and the copy would be wrong.
    void colours(const float (&mod)[4], const float (&add)[4]) {
        float rows[2][4];
        std::memcpy(rows[0], mod, sizeof mod);
        std::memcpy(rows[1], add, sizeof add);
        renderer.setVertexConstants(8, &rows[0][0], 2);
    }
    // The corners go left to right, top row first, the order a two-triangle strip needs, and the
    // texture spans the quad once. The four vertices carry the same colours, so interpolation
    // leaves them constant.
    void quad(float x0, float y0, float x1, float y1, const float (&mod)[4], const float (&add)[4]) {
        SpriteVertex v[4] = {{x0, y0, 0, 0, 0, {}, {}}, {x1, y0, 0, 1, 0, {}, {}}, {x0, y1, 0, 0, 1, {}, {}}, {x1, y1, 0, 1, 1, {}, {}}};
        for (SpriteVertex& s : v) {
            std::memcpy(s.mod, mod, sizeof mod);
            std::memcpy(s.add, add, sizeof add);
        }
        bytes.assign(reinterpret_cast<const uint8_t*>(v), reinterpret_cast<const uint8_t*>(v) + sizeof v);
        renderer.setVertexStream({bytes.data(), bytes.size(), uint32_t(sizeof(SpriteVertex)), 0});
        renderer.draw(Topology::TriangleStrip, 0, 2);
    }
    Renderer renderer;
    std::shared_ptr<Surface> color;
    std::vector<uint8_t> bytes;
};

// A texture with every alpha class the sprite's discard distinguishes: 0, 1, 2 and ramps.
std::shared_ptr<Surface> spriteTexture() {
    auto t = std::make_shared<Surface>(Format::A8R8G8B8, 16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            // Diagonals where (x + y) % 4 is 0 or 1 get that value as alpha, the other two a ramp:
            // along y = 0 the alphas start 0, 1, 32, 48. The colour terms reach at most 15 * 16 =
            // 240, so none spills into the next byte.
            uint32_t a = (x + y) % 4 == 0 ? 0u : (x + y) % 4 == 1 ? 1u : (x * 16 + y * 7) & 0xff;
            t->setPixel(x, y, a << 24 | (x * 16) << 16 | (y * 16) << 8 | ((x ^ y) * 16 & 0xff));
        }
    return t;
}

std::shared_ptr<const ShaderProgram> builtinProgram(const BuiltinShaderSource& s) {
    auto code = compileBuiltinShader(s);
    EXPECT_FALSE(code.empty()) << s.name;
    return ShaderProgram::create(code);
}

} // namespace

TEST(BuiltinShaders, EveryBuiltinSourceCompilesAndTexturedPixelStagesHaveFastPaths) {
    for (const BuiltinShaderSource& s : builtinShaderSources()) {
        std::vector<uint8_t> code;
        std::string messages;
        ASSERT_TRUE(compileShader(s.text, s.profile, "main", code, messages)) << s.name << "\n" << messages;
        auto p = ShaderProgram::create(code);
        ASSERT_TRUE(p) << s.name;
        EXPECT_EQ(p->stage(), s.stage) << s.name;
        if (s.stage == ShaderStage::Pixel) {
            // Whether the source mentions tex2D decides what the analysis has to report, in both
            // directions: a pixel shader without a texture read must not be given a texture table.
            bool textured = s.text.find("tex2D") != std::string_view::npos;
            EXPECT_EQ(analyseProgram(*p).textureTable, textured) << s.name;
        }
    }
}

TEST(BuiltinShaders, VmAndFastPathGiveTheSamePixels) {
    const BuiltinShaderSource* pairs[][2] = {
        {&shaders::kSpriteVertex, &shaders::kSpritePixel},
        {&shaders::kMapChipVertex, &shaders::kMapChipPixel},
        {&shaders::kFullScreenVertex, &shaders::kFullScreenPixel},
        {&shaders::kMeshVertex, &shaders::kMeshPixel},
    };
    for (auto& pair : pairs) {
        std::vector<uint32_t> pictures[2];
        uint64_t fastPixels[2] = {};
        for (int fast = 0; fast < 2; ++fast) {
            BuiltinScene s(40, 24);
            s.renderer.setFastPathsEnabled(fast == 1);
            s.renderer.setPrograms(builtinProgram(*pair[0]), builtinProgram(*pair[1]));
            s.renderer.setTexture(0, spriteTexture());
            s.renderer.clear({}, kClearColor, 0xff204060u, 1, 0);
            // The colours are supplied twice, through registers 8 and 9 and in the vertices, so
            // one set-up serves programs that read either.
            const float mod[4] = {0.9f, 0.7f, 1.0f, 1.0f}, add[4] = {0.1f, 0.0f, 0.05f, 0.0f};
            s.colours(mod, add);
            if (pair[0] == &shaders::kFullScreenVertex) {
                // Corners already in clip space.
                float block[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
                // The identity replaces only the projection in registers 0 to 3; the colours in 8
                // and 9 stay. The quad then runs from y = 1 down to -1, because y points up in
                // clip space.
                s.renderer.setVertexConstants(0, &block[0][0], 4);
                s.quad(-1, 1, 1, -1, mod, add);
            } else {
                s.quad(2, 2, 34, 22, mod, add);
            }
            s.renderer.flush();
            for (uint32_t y = 0; y < 24; ++y)
                for (uint32_t x = 0; x < 40; ++x) pictures[fast].push_back(s.color->pixel(x, y));
            fastPixels[fast] = s.renderer.stats().fastPathPixels;
        }
        EXPECT_EQ(pictures[0], pictures[1]) << pair[1]->name;
        EXPECT_EQ(fastPixels[0], 0u);
        bool textured = pair[1]->text.find("tex2D") != std::string_view::npos;
        // Equal pictures say nothing about the route taken, so the counter is checked too: fast
        // pixels are expected just where the pixel source reads a texture.
        EXPECT_EQ(fastPixels[1] > 0, textured) << pair[1]->name;
    }
}

TEST(BuiltinShaders, SpriteShaderDrawsTexturedTintedQuadWithAlphaDiscard) {
    BuiltinScene s(48, 32);
    s.renderer.setPrograms(builtinProgram(shaders::kSpriteVertex), builtinProgram(shaders::kSpritePixel));
    s.renderer.setTexture(0, spriteTexture());
    PipelineState& p = s.renderer.pipeline();
    s.renderer.clear({}, kClearColor, 0xff304050u, 1, 0);
    p.blendEnable = true;
    p.colorOp = p.alphaOp = BlendOp::Add;
    p.colorSrc = p.alphaSrc = BlendFactor::SrcAlpha;
    p.colorDst = p.alphaDst = BlendFactor::InvSrcAlpha;
    // Left: multiply only, so texels of alpha 0 and 1 are discarded and the rest blend.
    const float mod1[4] = {1.0f, 0.5f, 0.25f, 1.0f}, add1[4] = {0, 0, 0, 0};
    s.quad(0, 0, 24, 32, mod1, add1);
    // Right: an add colour lifts every alpha above the discard and brightens red.
    const float mod2[4] = {0.5f, 1.0f, 1.0f, 0.5f}, add2[4] = {0.25f, 0, 0, 0.25f};
    // A texel of alpha 0 ends at 0 * 0.5 + 0.25, about 64 of 255, so texels that the left half
    // drops are drawn here.
    s.quad(24, 0, 48, 32, mod2, add2);
    s.renderer.flush();
    EXPECT_TRUE(gputest::matchesGolden("sprite_shader", *s.color));
    // A texel of alpha 0 under a zero add colour leaves the background.
    EXPECT_EQ(s.color->pixel(0, 0), 0xff304050u);
}

// The cuts start at the empty source and stop one character short of the whole text. A cut may
// still be valid, for instance where just a trailing line break is gone, and then its code has to
// load; otherwise the compiler must return false with an error message.
TEST(ShaderCompiler, EveryTruncationOfTheBuiltinSourcesFailsCleanly) {
    for (const BuiltinShaderSource& s : builtinShaderSources()) {
        for (size_t n = 0; n < s.text.size(); ++n) {
            std::vector<uint8_t> code;
            std::string messages;
            if (compileShader(s.text.substr(0, n), s.profile, "main", code, messages)) {
                EXPECT_TRUE(ShaderProgram::create(code)) << s.name << " cut at " << n;
            } else {
                EXPECT_NE(messages.find("error:"), std::string::npos) << s.name << " cut at " << n;
            }
        }
    }
}
