/*
 * Compiles the entry function of a small HLSL-like language into QSC1 code in a single pass,
 * without a syntax tree. lex cuts the source into tokens; Compiler parses them by recursive
 * descent and emits instructions as it goes. Expression methods return a Val that says where the
 * result lives, and their caller turns it into an operand. Registers, literals and code are shared
 * state, so the order of parsing is the order of the program. A fault throws CompileError, which
 * compileShader turns into a message; finished code is decoded by ShaderProgram::create before it
 * is handed out.
 */
#include "platform/gpu/ShaderCompiler.h"

#include "platform/gpu/ShaderCode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace gpu {

namespace {

struct CompileError {
    int line, col;
    std::string what;
};

// text is the spelling in the source, for numbers with their suffix, so that messages can quote
// it; num is the converted value. line and col count from 1 and point at the token's first
// character.
struct Tok {
    enum Kind { End, Ident, Number, Punct } kind = End;
    std::string text;
    float num = 0;
    int line = 1, col = 1;
};

std::string describe(const Tok& t) {
    if (t.kind == Tok::End) return "the end of the source";
    return "'" + t.text + "'";
}

// Splits the source into tokens, dropping blanks and comments. The list ends with an End token,
// which the parser counts on: it can look at the current token without testing whether one is
// left.
std::vector<Tok> lex(std::string_view s) {
    std::vector<Tok> out;
    int line = 1, col = 1;
    size_t i = 0;
    // Moves on by n characters and keeps line and column right. Tokens take their position from
    // these two, so i must not be advanced in another way.
    auto adv = [&](size_t n) {
        for (size_t k = 0; k < n && i < s.size(); ++k, ++i) {
            if (s[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
    };
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            adv(1);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') adv(1);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            // The opening position is kept because an unclosed comment is noticed at the end of
            // the source, far from where the mistake is.
            int l = line, cc = col;
            adv(2);
            while (i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/')) adv(1);
            if (i >= s.size()) throw CompileError{l, cc, "comment is not closed"};
            adv(2);
            continue;
        }
        Tok t;
        t.line = line;
        t.col = col;
        if (std::isalpha(uint8_t(c)) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(uint8_t(s[j])) || s[j] == '_')) ++j;
            t.kind = Tok::Ident;
            t.text = std::string(s.substr(i, j - i));
            adv(j - i);
        } else if (std::isdigit(uint8_t(c)) || (c == '.' && i + 1 < s.size() && std::isdigit(uint8_t(s[i + 1])))) {
            size_t j = i;
            while (j < s.size() && std::isdigit(uint8_t(s[j]))) ++j;
            if (j < s.size() && s[j] == '.') {
                ++j;
                while (j < s.size() && std::isdigit(uint8_t(s[j]))) ++j;
            }
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                // The e belongs to the number only when digits follow, after an optional sign. In
                // 1e+ it is left over, and the letter check below then reports a malformed number.
                size_t k = j + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < s.size() && std::isdigit(uint8_t(s[k]))) {
                    j = k;
                    while (j < s.size() && std::isdigit(uint8_t(s[j]))) ++j;
                }
            }
            // The suffix is left out of the conversion but stays in the token's text: 1.5f is
            // converted as 1.5 and quoted as 1.5f.
            std::string digits(s.substr(i, j - i));
            if (j < s.size() && (s[j] == 'f' || s[j] == 'F' || s[j] == 'h' || s[j] == 'H')) ++j;
            if (j < s.size() && (std::isalnum(uint8_t(s[j])) || s[j] == '_'))
                throw CompileError{line, col, "malformed number"};
            t.kind = Tok::Number;
            t.text = std::string(s.substr(i, j - i));
            std::istringstream in(digits);
            // The classic locale keeps the point as the decimal separator, whatever the global
            // locale of the process is.
            in.imbue(std::locale::classic());
            double v = 0;
            in >> v;
            // The value is read as a double so that its range can be tested before it is narrowed:
            // 1e39 fits a double but not the float stored below.
            if (!(v <= 3.4e38)) throw CompileError{line, col, "number out of range"};
            t.num = float(v);
            adv(j - i);
        } else {
            static const char* const kTwo[] = {"+=", "-=", "*=", "/="};
            t.kind = Tok::Punct;
            // Pairs are tried before single characters, so that += does not come out as + and =.
            // An empty text afterwards means that no pair matched.
            for (const char* two : kTwo)
                if (i + 1 < s.size() && s[i] == two[0] && s[i + 1] == two[1]) t.text = two;
            if (t.text.empty()) {
                // strchr also finds the terminating zero of the list, hence the separate test for
                // a zero byte. The # is in the list so that it reaches its own message.
                if (!std::strchr("+-*/(){}[];:,.=<>!?&|%^~#", c) || c == 0)
                    throw CompileError{line, col, "unexpected character"};
                t.text = std::string(1, c);
                if (c == '#') throw CompileError{line, col, "preprocessor directives are not supported"};
            }
            adv(t.text.size());
        }
        out.push_back(t);
    }
    Tok end;
    end.line = line;
    end.col = col;
    out.push_back(end);
    return out;
}

// n is the component count, 1 for a scalar and 4 for a matrix. st is a position in structs_ and
// has a meaning for Struct alone.
struct Type {
    enum Kind { Void, Vec, Mat, Sampler, Texture, Struct } kind = Void;
    int n = 0;
    int st = -1;
};

struct Semantic {
    Usage usage = Usage::Position;
    uint8_t index = 0;
};

struct Member {
    std::string name;
    Type type;
    Semantic sem;
};

struct StructDef {
    std::string name;
    std::vector<Member> members;
};

// Says where a value is rather than holding it. Reg names a register with a choice of components
// and a pending sign or absolute value, so swizzles, negation and abs cost no instruction. Const
// holds numbers known while compiling, and Mat names the first of four constant registers. A Val
// in a statement temporary must not be kept past its statement, as the register is then given out
// again.
struct Val {
    enum Kind { None, Reg, Const, Mat, Samp, Struct } kind = None;
    int n = 0;
    RegFile file = RegFile::Temp;
    uint8_t index = 0;
    uint8_t swz[4] = {0, 1, 2, 3};
    bool neg = false, abs = false;
    float c[4] = {0, 0, 0, 0};
    bool rowMajor = false;
    int sym = -1;    // Struct: the symbol holding its members
    int fresh = -1;  // index of the single instruction that produced this whole value
};

struct Sym {
    std::string name;
    Type type;
    Val val;
    bool local = false;            // a temporary the body may write
    std::vector<Val> members;      // Struct symbols
    std::vector<bool> written;     // Struct locals: members written
};

// Decides whether saturate may be folded into the instruction that made a value. For the
// operations listed as false, a separate mov does the clamping.
bool isComponentWise(Op op) {
    switch (op) {
    case Op::Dp2: case Op::Dp3: case Op::Dp4: case Op::Tex: case Op::Kil: return false;
    default: return true;
    }
}

// Folds constants one component at a time, in float, with the formulas the device's operations
// have. An operation newly passed to componentWise needs a case here, or its constants would fold
// to 0.
float evalOp(Op op, float a, float b, float c) {
    switch (op) {
    case Op::Mov: return a;
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Mad: return a * b + c;
    case Op::Min: return a < b ? a : b;
    case Op::Max: return a > b ? a : b;
    case Op::Rcp: return 1.0f / a;
    case Op::Rsq: return 1.0f / std::sqrt(std::fabs(a));
    case Op::Frc: return a - std::floor(a);
    case Op::Flr: return std::floor(a);
    case Op::Lrp: return a * (b - c) + c;
    case Op::Exp: return std::exp2(a);
    case Op::Log: return std::log2(std::fabs(a));
    case Op::Pow: return std::pow(std::fabs(a), b);
    default: return 0;
    }
}

// One object compiles one source. toks_ does not change after the constructor, so the Tok
// references held throughout the parser stay valid while the position moves on.
class Compiler {
public:
    Compiler(std::string_view source, ShaderStage stage, std::string_view entry)
        : toks_(lex(source)), stage_(stage), entry_(entry) {}

    // Parsing goes on to the end of the source even after the entry function, so faults behind it
    // are still reported. encode has to wait until then.
    std::vector<uint8_t> run() {
        while (peek().kind != Tok::End) topLevel();
        if (!entryDone_) throw CompileError{peek().line, peek().col, "entry point '" + entry_ + "' not found"};
        return encode();
    }

private:
    // ---- tokens ----
    const Tok& peek(size_t k = 0) const { return toks_[std::min(pos_ + k, toks_.size() - 1)]; }
    // The position stops at the End token, so reading on at the end returns that token again.
    const Tok& next() {
        const Tok& t = peek();
        if (pos_ < toks_.size() - 1) ++pos_;
        return t;
    }
    // Compares by spelling, so it also serves for keywords, which the lexer does not tell apart
    // from names. accept takes punctuation alone.
    bool is(const char* p, size_t k = 0) const { return peek(k).kind != Tok::Number && peek(k).text == p; }
    bool accept(const char* p) {
        if (peek().kind == Tok::Punct && peek().text == p) {
            next();
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const Tok& t, const std::string& what) const { throw CompileError{t.line, t.col, what}; }
    [[noreturn]] void expected(const std::string& what) const {
        fail(peek(), "expected " + what + " but found " + describe(peek()));
    }
    void expect(const char* p) {
        if (!accept(p)) expected(std::string("'") + p + "'");
    }
    std::string ident(const char* what) {
        if (peek().kind != Tok::Ident) expected(what);
        return next().text;
    }

    // ---- types ----
    std::optional<Type> typeName(const std::string& s) const {
        // void is a type that was found, with kind Void; an unknown name gives nothing at all.
        // half is treated as float throughout.
        Type t;
        if (s == "void") return t;
        if (s == "float" || s == "half" || s == "float1" || s == "half1") return Type{Type::Vec, 1};
        for (int n = 2; n <= 4; ++n)
            if (s == "float" + std::to_string(n) || s == "half" + std::to_string(n)) return Type{Type::Vec, n};
        if (s == "float4x4" || s == "half4x4" || s == "matrix") return Type{Type::Mat, 4};
        if (s == "sampler" || s == "sampler2D") return Type{Type::Sampler};
        if (s == "texture" || s == "Texture2D" || s == "texture2D") return Type{Type::Texture};
        for (size_t i = 0; i < structs_.size(); ++i)
            if (structs_[i].name == s) return Type{Type::Struct, 0, int(i)};
        return std::nullopt;
    }
    // These names are recognised just to give a clearer message than a type that was not found.
    static bool isUnsupportedType(const Tok& t) {
        static const char* const kUnsupported[] = {"int", "uint", "bool", "double", "float3x3", "float2x2",
                                                   "float4x3", "float3x4", "int2", "int3", "int4"};
        for (const char* u : kUnsupported)
            if (t.kind == Tok::Ident && t.text == u) return true;
        return false;
    }
    bool atType() const { return peek().kind == Tok::Ident && typeName(peek().text).has_value(); }
    Type parseType() {
        const Tok& t = peek();
        if (t.kind != Tok::Ident) expected("a type");
        auto ty = typeName(t.text);
        if (!ty) {
            if (isUnsupportedType(t)) fail(t, "type '" + t.text + "' is not supported");
            expected("a type");
        }
        next();
        return *ty;
    }

    // Splits a semantic into name and index, whatever its case. TexCoord3 becomes TEXCOORD3, its
    // digits start at position 8, and the result is usage TexCoord with index 3; without digits
    // the index is 0. More than two digits are refused first, which keeps atoi in range, and then
    // an index above 15.
    Semantic parseSemantic() {
        const Tok& t = peek();
        std::string s = ident("a semantic");
        std::string upper;
        for (char ch : s) upper += char(std::toupper(uint8_t(ch)));
        size_t d = upper.size();
        while (d > 0 && std::isdigit(uint8_t(upper[d - 1]))) --d;
        std::string base = upper.substr(0, d);
        if (upper.size() - d > 2) fail(t, "semantic index out of range");
        int index = d < upper.size() ? std::atoi(upper.c_str() + d) : 0;
        if (index > 15) fail(t, "semantic index out of range");
        Semantic sem;
        sem.index = uint8_t(index);
        if (base == "POSITION" || base == "SV_POSITION") sem.usage = Usage::Position;
        else if (base == "TEXCOORD") sem.usage = Usage::TexCoord;
        else if (base == "COLOR" || base == "SV_TARGET") sem.usage = Usage::Color;
        else if (base == "NORMAL") sem.usage = Usage::Normal;
        else if (base == "TANGENT") sem.usage = Usage::Tangent;
        else if (base == "BLENDWEIGHT") sem.usage = Usage::BlendWeight;
        else if (base == "BLENDINDICES") sem.usage = Usage::BlendIndices;
        else fail(t, "unknown semantic '" + s + "'");
        return sem;
    }

    // ---- declarations ----
    void topLevel() {
        if (accept(";")) return;
        if (is("struct")) {
            parseStruct();
            return;
        }
        // Qualifiers may come in any order, and of row_major and column_major the last one counts.
        // uniform and extern change nothing, since a global that is not static is bound by its
        // type anyway.
        bool isStatic = false, isConst = false, rowMajor = false;
        for (;;) {
            if (is("uniform") || is("extern")) next();
            else if (is("static")) isStatic = true, next();
            else if (is("const")) isConst = true, next();
            else if (is("row_major")) rowMajor = true, next();
            else if (is("column_major")) rowMajor = false, next();
            else break;
        }
        const Tok& typeTok = peek();
        Type type = parseType();
        const Tok& nameTok = peek();
        std::string name = ident("a name");
        if (is("(")) {
            parseFunction(type, name, nameTok);
            return;
        }
        if (lookup(name) >= 0) fail(nameTok, "'" + name + "' is already defined");
        Sym sym;
        sym.name = name;
        sym.type = type;
        if (type.kind == Type::Void || type.kind == Type::Struct) fail(typeTok, "a global of this type is not supported");
        int reg = -1;
        if (accept(":")) {
            const Tok& rt = peek();
            if (ident("'register'") != "register") fail(rt, "expected 'register' but found " + describe(rt));
            expect("(");
            const Tok& r = peek();
            std::string text = ident("a register name");
            // The letter has to fit the type: s for samplers, t for textures, c for the rest. A
            // texture's register is checked for its form and then not used.
            char want = type.kind == Type::Sampler ? 's' : type.kind == Type::Texture ? 't' : 'c';
            if (text.size() < 2 || std::tolower(uint8_t(text[0])) != want ||
                !std::all_of(text.begin() + 1, text.end(), [](char ch) { return std::isdigit(uint8_t(ch)); }))
                fail(r, std::string("expected a register '") + want + "N' but found '" + text + "'");
            // A number of more than four digits is replaced by one beyond both register files,
            // because the result of atoi is undefined out of range. The range checks for samplers
            // and constants then reject it.
            reg = text.size() > 5 ? 100000 : std::atoi(text.c_str() + 1);
            expect(")");
        }
        if (isStatic) {
            if (!isConst || type.kind != Type::Vec) fail(typeTok, "only static const scalars and vectors are supported");
            expect("=");
            const Tok& et = peek();
            // A static const takes no register. Its value stays a Const and is folded into the
            // expressions that use it, so the initialiser has to come out as a constant.
            Val v = convert(expr(), type.n, et);
            if (v.kind != Val::Const) fail(et, "a static const needs a constant initialiser");
            sym.val = v;
        } else if (type.kind == Type::Sampler) {
            if (reg < 0) reg = firstFree(samplerUsed_, 1, kSamplerCount);
            if (reg < 0 || reg >= int(kSamplerCount) || samplerUsed_[size_t(reg)]) fail(nameTok, "sampler register not available");
            samplerUsed_[size_t(reg)] = true;
            sym.val.kind = Val::Samp;
            sym.val.index = uint8_t(reg);
        } else if (type.kind == Type::Texture) {
            sym.val.kind = Val::None;
        } else {
            // A matrix takes four registers in a row. A scalar takes a whole register, just as a
            // vector does.
            int count = type.kind == Type::Mat ? 4 : 1;
            uint32_t limit = stage_ == ShaderStage::Vertex ? kVertexConstCount : kPixelConstCount;
            // Registers are given out in source order, so an automatic one can take a number that
            // a later binding asks for. With float4 a; followed by float4 b : register(c0); a gets
            // c0 and the error is reported at b.
            if (reg < 0) reg = firstFree(constUsed_, count, limit);
            if (reg < 0 || reg + count > int(limit)) fail(nameTok, "constant register out of range");
            for (int k = 0; k < count; ++k) {
                if (constUsed_[size_t(reg + k)]) fail(nameTok, "constant register c" + std::to_string(reg + k) + " is already bound");
                constUsed_[size_t(reg + k)] = true;
            }
            sym.val.kind = type.kind == Type::Mat ? Val::Mat : Val::Reg;
            sym.val.file = RegFile::Const;
            sym.val.index = uint8_t(reg);
            sym.val.n = type.n;
            sym.val.rowMajor = rowMajor;
        }
        if (is("=")) fail(peek(), "initialisers of shader constants are not supported");
        expect(";");
        syms_.push_back(std::move(sym));
    }

    // Finds the first run of count free registers, or gives -1. With c0 and c5 taken and a count
    // of 4 it passes over 0, finds c1 to c4 free and returns 1.
    template <size_t N>
    static int firstFree(const std::array<bool, N>& used, int count, uint32_t limit) {
        for (int r = 0; r + count <= int(std::min<size_t>(limit, N)); ++r) {
            bool ok = true;
            for (int k = 0; k < count; ++k) ok = ok && !used[size_t(r + k)];
            if (ok) return r;
        }
        return -1;
    }

    // Types refer to a structure by its position in structs_, so entries must not be removed or
    // reordered. Members are limited to scalars and vectors with a semantic, because one member
    // becomes one input or output register when the structure is a parameter or the result of the
    // entry.
    void parseStruct() {
        next();
        const Tok& nt = peek();
        StructDef def;
        def.name = ident("a structure name");
        if (typeName(def.name)) fail(nt, "'" + def.name + "' is already defined");
        expect("{");
        while (!accept("}")) {
            const Tok& tt = peek();
            Member m;
            m.type = parseType();
            if (m.type.kind != Type::Vec) fail(tt, "structure members must be scalars or vectors");
            const Tok& mt = peek();
            m.name = ident("a member name");
            for (const Member& o : def.members)
                if (o.name == m.name) fail(mt, "member '" + m.name + "' is already defined");
            if (!accept(":")) expected("':' and a semantic");
            m.sem = parseSemantic();
            expect(";");
            def.members.push_back(m);
        }
        expect(";");
        structs_.push_back(std::move(def));
    }

    // Passes over a function that is not the entry by counting braces. Its body is split into
    // tokens but not parsed, and call knows nothing of such functions, so they cannot be used.
    // Braces inside comments do not count, as the lexer has dropped those.
    void skipBody() {
        expect("{");
        int depth = 1;
        while (depth > 0) {
            if (peek().kind == Tok::End) expected("'}'");
            if (accept("{")) ++depth;
            else if (accept("}")) --depth;
            else next();
        }
    }

    // Parses the signature of each function but assigns registers and compiles a body for the
    // entry alone. The parameters of other functions have to follow the same rules all the same:
    // vectors with a semantic, or structures.
    void parseFunction(Type ret, const std::string& name, const Tok& nameTok) {
        bool isEntry = name == entry_;
        if (isEntry && entryDone_) fail(nameTok, "entry point '" + name + "' is defined twice");
        expect("(");
        std::vector<std::pair<Sym, std::vector<Semantic>>> params;
        if (!accept(")")) {
            do {
                if (is("in")) next();
                if (is("out") || is("inout") || is("uniform")) fail(peek(), "'" + peek().text + "' parameters are not supported");
                const Tok& tt = peek();
                Sym s;
                s.type = parseType();
                const Tok& pn = peek();
                s.name = ident("a parameter name");
                for (auto& p : params)
                    if (p.first.name == s.name) fail(pn, "parameter '" + s.name + "' is already defined");
                // One semantic for each input register the parameter will need: one for a vector,
                // one per member for a structure. The loop that declares the inputs walks the
                // members by the same index, so the order has to match.
                std::vector<Semantic> sems;
                if (s.type.kind == Type::Vec) {
                    if (!accept(":")) expected("':' and a semantic");
                    sems.push_back(parseSemantic());
                } else if (s.type.kind == Type::Struct) {
                    for (const Member& m : structs_[size_t(s.type.st)].members) sems.push_back(m.sem);
                } else {
                    fail(tt, "parameters must be vectors or structures");
                }
                params.emplace_back(std::move(s), std::move(sems));
            } while (accept(","));
            expect(")");
        }
        std::optional<Semantic> retSem;
        if (accept(":")) retSem = parseSemantic();
        if (!isEntry) {
            skipBody();
            return;
        }
        entryDone_ = true;
        // Inputs, in order of appearance.
        uint8_t nextIn = 0;
        // Marks where the parameters begin, so that body can drop them together with the locals.
        size_t globals = syms_.size();
        for (auto& [s, sems] : params) {
            // Binds a semantic to the next input register. A vector parameter followed by a
            // structure of two members gives v0, v1 and v2.
            auto declare = [&](const Semantic& sem, int n) {
                for (const Declaration& d : decls_)
                    if (d.kind == 0 && d.usage == sem.usage && d.usageIndex == sem.index)
                        fail(nameTok, "input semantic used twice");
                if (nextIn >= kInputCount) fail(nameTok, "too many inputs");
                decls_.push_back({0, nextIn, sem.usage, sem.index});
                Val v;
                v.kind = Val::Reg;
                v.file = RegFile::Input;
                v.index = nextIn++;
                v.n = n;
                return v;
            };
            if (s.type.kind == Type::Vec) {
                s.val = declare(sems[0], s.type.n);
            } else {
                s.val.kind = Val::Struct;
                // The position this symbol is about to get: the push_back below has to put it
                // right there, with nothing added in between.
                s.val.sym = int(syms_.size());
                const auto& members = structs_[size_t(s.type.st)].members;
                for (size_t m = 0; m < members.size(); ++m) s.members.push_back(declare(sems[m], members[m].type.n));
            }
            syms_.push_back(std::move(s));
        }
        if (ret.kind == Type::Struct) {
            for (const Member& m : structs_[size_t(ret.st)].members) addOutput(m.sem, nameTok);
        } else if (ret.kind == Type::Vec) {
            if (!retSem) fail(nameTok, "the entry's return value needs a semantic");
            addOutput(*retSem, nameTok);
        } else {
            fail(nameTok, "the entry must return a vector or a structure");
        }
        // ShaderProgram::create would reject code without this output too, but a test here can
        // point to a place in the source.
        Usage mainUsage = stage_ == ShaderStage::Vertex ? Usage::Position : Usage::Color;
        bool haveMain = false;
        for (const Declaration& d : decls_) haveMain = haveMain || (d.kind == 1 && d.usage == mainUsage && d.usageIndex == 0);
        if (!haveMain)
            fail(nameTok, stage_ == ShaderStage::Vertex ? "the vertex stage must output POSITION" : "the pixel stage must output COLOR0");
        retType_ = ret;
        body(globals);
    }

    // outputs_[k] is the register of the k-th returned member. doReturn relies on the outputs
    // having been added in member order.
    void addOutput(const Semantic& sem, const Tok& at) {
        for (const Declaration& d : decls_)
            if (d.kind == 1 && d.usage == sem.usage && d.usageIndex == sem.index) fail(at, "output semantic used twice");
        if (nextOut_ >= kOutputCount) fail(at, "too many outputs");
        decls_.push_back({1, nextOut_, sem.usage, sem.index});
        outputs_.push_back(nextOut_++);
    }

    // ---- registers and code ----
    uint8_t newTemp(bool forStatement = true) {
        // Gives the lowest free temporary. With forStatement it is noted in stmtTemps_ and freed
        // when the statement ends; without, it belongs to a local for the rest of the program.
        // Nothing is freed within a statement, so a single long one can run out of the 32
        // registers.
        for (uint8_t r = 0; r < kTempCount; ++r)
            if (!tempUsed_[r]) {
                tempUsed_[r] = true;
                if (forStatement) stmtTemps_.push_back(r);
                return r;
            }
        fail(stmtStart_, "expression too complex: out of temporary registers");
    }
    bool isStatementTemp(uint8_t r) const {
        return std::find(stmtTemps_.begin(), stmtTemps_.end(), r) != stmtTemps_.end();
    }
    // The position returned is kept as Val::fresh, by which a caller can later see whether the
    // value's instruction is still the last one. The limit is the one ShaderProgram::create sets.
    int emit(const Instruction& in) {
        if (code_.size() >= 4096) fail(stmtStart_, "program too long");
        code_.push_back(in);
        return int(code_.size() - 1);
    }

    // Equal literals share an entry, which saves room in the 64 allowed. They are compared by
    // bits, so 0.0 and -0.0 stay apart although they are equal as numbers.
    uint8_t literal(const float (&l)[4]) {
        for (size_t i = 0; i < literals_.size(); ++i)
            if (std::memcmp(literals_[i].data(), l, sizeof l) == 0) return uint8_t(i);
        if (literals_.size() >= 64) fail(stmtStart_, "too many literal constants");
        literals_.push_back({l[0], l[1], l[2], l[3]});
        return uint8_t(literals_.size() - 1);
    }

    // The value as a source whose positions place[0..n) carry its components 0..n) (a scalar
    // value is repeated).
    SrcOperand src(const Val& v, const uint8_t* place, int n) {
        SrcOperand s;
        if (v.kind == Val::Samp) {
            s.file = RegFile::Sampler;
            s.index = v.index;
            s.swizzle = 0xe4;
            return s;
        }
        uint8_t comp[4] = {0, 1, 2, 3};
        bool set[4] = {false, false, false, false};
        // A constant is laid out in the order in which it will be read, so it needs no swizzle:
        // (2, 3) at places 1 and 2 is stored as (0, 2, 3, 0).
        if (v.kind == Val::Const) {
            float l[4] = {0, 0, 0, 0};
            bool splat = true;
            for (int i = 0; i < n; ++i) {
                l[place[i]] = v.c[v.n == 1 ? 0 : i];
                set[place[i]] = true;
                splat = splat && l[place[i]] == l[place[0]];
            }
            // A repeated value fills every position, so that each component reads its own.
            if (splat)
                for (float& f : l) f = l[place[0]];
            s.file = RegFile::Literal;
            s.index = literal(l);
            s.swizzle = 0xe4;
            return s;
        }
        if (v.kind != Val::Reg) fail(stmtStart_, "this value cannot be used in arithmetic");
        // The swizzle is turned round to suit the places. Components z and x of a register at
        // places 1 and 3 give comp[1] = 2 and comp[3] = 0. The free places repeat the last one, 0,
        // so the swizzle is xzxx and its byte 0 | 2<<2 = 8. n has to be at least 1.
        for (int i = 0; i < n; ++i) {
            comp[place[i]] = v.swz[v.n == 1 ? 0 : i];
            set[place[i]] = true;
        }
        uint8_t last = comp[place[n - 1]];
        for (int p = 0; p < 4; ++p)
            if (!set[p]) comp[p] = last;
        s.file = v.file;
        s.index = v.index;
        s.swizzle = uint8_t(comp[0] | comp[1] << 2 | comp[2] << 4 | comp[3] << 6);
        s.modifiers = uint8_t((v.neg ? 1 : 0) | (v.abs ? 2 : 0));
        return s;
    }

    // Reads just the first n numbers of c, so the address of a single float will do for n = 1. The
    // places left over repeat the last number.
    static Val constVal(int n, const float* c) {
        Val v;
        v.kind = Val::Const;
        v.n = n;
        for (int i = 0; i < 4; ++i) v.c[i] = c[std::min(i, n - 1)];
        return v;
    }

    // Stops matrices, samplers, whole structures and the empty result of clip where a number is
    // needed.
    void requireVector(const Val& v, const Tok& at) const {
        if (v.kind != Val::Reg && v.kind != Val::Const) fail(at, "expected a scalar or vector value");
    }

    // A component-wise instruction over args (scalars are repeated) giving n components.
    Val componentWise(Op op, const std::vector<Val>& args, int n, bool sat = false) {
        // With constants alone the result is worked out here, and neither an instruction nor a
        // temporary is used.
        bool allConst = true;
        for (const Val& a : args) allConst = allConst && a.kind == Val::Const;
        if (allConst) {
            float r[4];
            for (int i = 0; i < n; ++i) {
                float x[3] = {0, 0, 0};
                for (size_t k = 0; k < args.size(); ++k) x[k] = args[k].c[args[k].n == 1 ? 0 : i];
                r[i] = evalOp(op, x[0], x[1], x[2]);
                if (sat) r[i] = std::isnan(r[i]) ? 0.0f : std::clamp(r[i], 0.0f, 1.0f);
            }
            return constVal(n, r);
        }
        uint8_t place[4] = {0, 1, 2, 3};
        // A scalar result stays in the component its first register argument is read from. For p.y
        // = q.y * 2 the mul writes y of its temporary, and store can then make it write p.y
        // directly, without a mov.
        if (n == 1)
            for (const Val& a : args)
                if (a.kind == Val::Reg) {
                    place[0] = a.swz[0];
                    break;
                }
        Instruction in;
        in.op = op;
        in.dstIndex = newTemp();
        in.writeMask = 0;
        for (int i = 0; i < n; ++i) in.writeMask |= uint8_t(1u << place[i]);
        in.saturate = sat;
        for (size_t k = 0; k < args.size(); ++k) in.src[k] = src(args[k], place, n);
        Val r;
        r.kind = Val::Reg;
        r.n = n;
        r.index = in.dstIndex;
        for (int i = 0; i < 4; ++i) r.swz[i] = place[std::min(i, n - 1)];
        r.fresh = emit(in);
        return r;
    }

    // A scalar takes the size of the other operand. Two vectors meet at the shorter one, so float4
    // with float2 gives 2.
    static int resultSize(const Val& a, const Val& b) {
        if (a.n == 1) return b.n;
        if (b.n == 1) return a.n;
        return std::min(a.n, b.n);
    }

    // The single multiply that made v, last in the code, in the placement of its components.
    bool isFreshMul(const Val& v, int n) const {
        // The multiply has to be the last instruction: if the other operand were computed after
        // it, a multiply-add in its place would read that operand too early. A saturated product
        // is left alone, because the flag would then clamp the sum. A pending neg or abs belongs
        // to the product and would likewise end up on the sum.
        if (v.kind != Val::Reg || v.fresh < 0 || v.fresh != int(code_.size()) - 1 || v.neg || v.abs || v.n != n) return false;
        const Instruction& in = code_[size_t(v.fresh)];
        return in.op == Op::Mul && !in.saturate;
    }

    Val arith(char opc, Val a, Val b, const Tok& at) {
        requireVector(a, at);
        requireVector(b, at);
        int n = resultSize(a, b);
        if (opc == '/') {
            // Division by a constant becomes multiplication by its reciprocal: x / 4 is emitted as
            // x * 0.25. Two constants are divided directly, which avoids rounding twice.
            if (b.kind == Val::Const) {
                float r[4];
                for (int i = 0; i < 4; ++i) r[i] = 1.0f / b.c[i];
                if (a.kind == Val::Const) {
                    float q[4];
                    for (int i = 0; i < n; ++i) q[i] = a.c[a.n == 1 ? 0 : i] / b.c[b.n == 1 ? 0 : i];
                    return constVal(n, q);
                }
                return componentWise(Op::Mul, {a, constVal(b.n, r)}, n);
            }
            // The device has no divide operation, so a variable divisor takes an rcp and a mul.
            Val rb = componentWise(Op::Rcp, {b}, b.n);
            rb.fresh = -1;
            return componentWise(Op::Mul, {a, rb}, n);
        }
        if ((opc == '+' || opc == '-') && a.kind != Val::Const && b.kind != Val::Const) {
            // A multiply just made and added once becomes one multiply-add.
            const Val* mulv = isFreshMul(a, n) ? &a : isFreshMul(b, n) ? &b : nullptr;
            if (mulv) {
                const Val& other = mulv == &a ? b : a;
                // The mul is rewritten where it stands and keeps its destination, so the Val
                // returned still names the right register. The added operand is laid out by the
                // components of the product.
                Instruction& in = code_.back();
                uint8_t place[4];
                for (int i = 0; i < 4; ++i) place[i] = mulv->swz[i];
                in.op = Op::Mad;
                in.src[2] = src(other, place, n);
                // a*b - c negates source 2, and c - a*b negates source 0. With a = 2, b = 3 and c
                // = 10 the second is (-2*3)+10 = 4. The bit is toggled, so an operand that was
                // already negated becomes plain again.
                if (opc == '-') {
                    if (mulv == &a) in.src[2].modifiers ^= 1;
                    else in.src[0].modifiers ^= 1;
                }
                return *mulv;
            }
        }
        Op op = opc == '+' ? Op::Add : opc == '-' ? Op::Sub : Op::Mul;
        return componentWise(op, {a, b}, n);
    }

    // For a register this just flips the flag that src turns into a modifier. The device applies
    // the absolute value before the sign, so -abs(x) needs no instruction of its own.
    Val negate(Val v, const Tok& at) {
        requireVector(v, at);
        if (v.kind == Val::Const) {
            for (float& f : v.c) f = -f;
            return v;
        }
        v.neg = !v.neg;
        return v;
    }

    // Combines component choices without emitting code: for v.zyx.x, comp is 0 and v.swz[0] is 2,
    // so z is read. The first letter decides between xyzw and rgba, and the two sets cannot be
    // mixed.
    Val swizzle(const Val& v, const std::string& s, const Tok& at) {
        if (s.size() > 4) fail(at, "invalid swizzle '" + s + "'");
        Val r = v;
        r.n = int(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            const char* set = std::strchr("xyzw", s[0]) ? "xyzw" : "rgba";
            const char* p = std::strchr(set, s[i]);
            if (!p || !*p) fail(at, "invalid swizzle '" + s + "'");
            int comp = int(p - set);
            if (comp >= v.n) fail(at, "swizzle '" + s + "' reads past the end of a value of " + std::to_string(v.n) + " components");
            if (v.kind == Val::Const) r.c[i] = v.c[comp];
            else r.swz[i] = v.swz[comp];
        }
        for (int i = r.n; i < 4; ++i) {
            if (v.kind == Val::Const) r.c[i] = r.c[r.n - 1];
            else r.swz[i] = r.swz[r.n - 1];
        }
        return r;
    }

    // A scalar may widen and a longer vector loses its tail, but a vector does not grow: float2 to
    // float4 is an error. A change of size clears fresh, as the value no longer matches what its
    // instruction wrote.
    Val convert(Val v, int n, const Tok& at) {
        requireVector(v, at);
        if (v.n == n) return v;
        if (v.n == 1) {
            if (v.kind == Val::Const) return constVal(n, v.c);
            Val r = v;
            r.n = n;
            for (int i = 1; i < 4; ++i) r.swz[i] = v.swz[0];
            r.fresh = -1;
            return r;
        }
        if (v.n > n) {
            Val r = v;
            r.n = n;
            if (r.fresh >= 0 && n != v.n) r.fresh = -1;
            return r;
        }
        fail(at, "cannot convert from float" + std::to_string(v.n) + " to float" + std::to_string(n));
    }

    // A single component falls back to mul, since the dot operations start at two. The constant
    // case adds from left to right, as the device does. Otherwise the result is written to x and
    // read as xxxx.
    Val dot(const Val& a, const Val& b, int n) {
        if (n == 1) return componentWise(Op::Mul, {a, b}, 1);
        if (a.kind == Val::Const && b.kind == Val::Const) {
            float s = 0;
            for (int i = 0; i < n; ++i) s = s + a.c[i] * b.c[i];
            return constVal(1, &s);
        }
        static const uint8_t kId[4] = {0, 1, 2, 3};
        Instruction in;
        in.op = n == 2 ? Op::Dp2 : n == 3 ? Op::Dp3 : Op::Dp4;
        in.dstIndex = newTemp();
        in.writeMask = 1;
        in.src[0] = src(a, kId, n);
        in.src[1] = src(b, kId, n);
        Val r;
        r.kind = Val::Reg;
        r.n = 1;
        r.index = in.dstIndex;
        r.swz[0] = r.swz[1] = r.swz[2] = r.swz[3] = 0;
        r.fresh = emit(in);
        return r;
    }

    // Gives register k of the matrix, which holds a column or, for a row_major matrix, a row.
    Val column(const Val& m, int k) const {
        Val c;
        c.kind = Val::Reg;
        c.file = RegFile::Const;
        c.index = uint8_t(m.index + k);
        c.n = 4;
        return c;
    }

    // The result has four components even for a shorter vector. Absent components count as 0, not
    // 1, so a translation takes effect only when the source supplies the fourth component, as in
    // float4(p, 1).
    Val mulCall(const Val& a, const Val& b, const Tok& at) {
        if (a.kind == Val::Mat && b.kind == Val::Mat) fail(at, "mul of two matrices is not supported");
        if (a.kind != Val::Mat && b.kind != Val::Mat) return arith('*', a, b, at);
        const Val& m = a.kind == Val::Mat ? a : b;
        const Val& v = a.kind == Val::Mat ? b : a;
        requireVector(v, at);
        if (v.n < 2) fail(at, "mul of a matrix needs a vector of 2 to 4 components");
        // Vector on the left of a column-major matrix, or on the right of a row-major one:
        // one dot product per result component with the registers.
        bool dots = (a.kind != Val::Mat) != m.rowMajor;
        uint8_t t = newTemp();
        // fresh stays at -1 because several instructions make up this value. Redirecting just the
        // last of them would leave the others behind in the temporary.
        Val r;
        r.kind = Val::Reg;
        r.index = t;
        r.n = 4;
        static const uint8_t kId[4] = {0, 1, 2, 3};
        if (dots) {
            // The registers hold the vectors to multiply by, so component j of the result is the
            // dot product with register j, and the mask lets each instruction write that component
            // alone.
            for (int j = 0; j < 4; ++j) {
                Instruction in;
                in.op = v.n == 2 ? Op::Dp2 : v.n == 3 ? Op::Dp3 : Op::Dp4;
                in.dstIndex = t;
                in.writeMask = uint8_t(1u << j);
                in.src[0] = src(v, kId, v.n);
                in.src[1] = src(column(m, j), kId, v.n);
                emit(in);
            }
        } else {
            // Here the result is a sum of registers scaled by the vector's components: t = m0 *
            // v.x, then t = m1 * v.y + t, and so on. t can be source and destination at once
            // because the device reads the sources before it writes.
            for (int k = 0; k < v.n; ++k) {
                Instruction in;
                in.op = k == 0 ? Op::Mul : Op::Mad;
                in.dstIndex = t;
                in.src[0] = src(column(m, k), kId, 4);
                in.src[1] = src(swizzle(v, std::string(1, "xyzw"[k]), at), kId, 4);
                if (k > 0) in.src[2] = src(r, kId, 4);
                emit(in);
            }
        }
        return r;
    }

    // Arguments are compiled from left to right, and their code comes before that of the call.
    // Their temporaries stay taken until the statement ends, so a later argument cannot overwrite
    // an earlier one.
    std::vector<Val> args(const Tok&) {
        std::vector<Val> out;
        expect("(");
        if (accept(")")) return out;
        do out.push_back(expr());
        while (accept(","));
        expect(")");
        return out;
    }

    // Constructors and built-in functions are expanded in place; there are no calls in the
    // program. The arguments are compiled before the name is looked at, so a fault inside them is
    // reported ahead of an unknown function.
    Val call(const Tok& nameTok) {
        const std::string& f = nameTok.text;
        std::vector<Val> a = args(nameTok);
        auto arity = [&](size_t n) {
            if (a.size() != n)
                fail(nameTok, "'" + f + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
        };
        auto vec = [&](size_t k) -> const Val& {
            requireVector(a[k], nameTok);
            return a[k];
        };
        if (auto ty = typeName(f)) {
            if (ty->kind != Type::Vec) fail(nameTok, "'" + f + "' cannot be constructed");
            return construct(ty->n, a, nameTok);
        }
        if (f == "mul") {
            arity(2);
            return mulCall(a[0], a[1], nameTok);
        }
        if (f == "tex2D") {
            arity(2);
            if (stage_ != ShaderStage::Pixel) fail(nameTok, "tex2D is only available in the pixel stage");
            if (a[0].kind != Val::Samp) fail(nameTok, "the first argument of tex2D must be a sampler");
            const Val& uv = vec(1);
            if (uv.n < 2) fail(nameTok, "tex2D needs coordinates of at least two components");
            // encode declares just the samplers marked here, not all those the source binds.
            samplerRead_[a[0].index] = true;
            static const uint8_t kId[4] = {0, 1, 2, 3};
            Instruction in;
            in.op = Op::Tex;
            in.dstIndex = newTemp();
            in.src[0] = src(uv, kId, 2);
            in.src[1] = src(a[0], kId, 4);
            Val r;
            r.kind = Val::Reg;
            r.n = 4;
            r.index = in.dstIndex;
            r.fresh = emit(in);
            return r;
        }
        if (f == "clip") {
            arity(1);
            const Val& x = vec(0);
            if (stage_ != ShaderStage::Pixel) fail(nameTok, "clip is only available in the pixel stage");
            uint8_t place[4] = {0, 1, 2, 3};
            // The mask names the components kil tests, and a scalar keeps the place it already
            // has: for clip(t.w - 0.5) the difference sits in w and the mask becomes 8.
            if (x.n == 1 && x.kind == Val::Reg) place[0] = x.swz[0];
            Instruction in;
            in.op = Op::Kil;
            in.writeMask = 0;
            for (int i = 0; i < x.n; ++i) in.writeMask |= uint8_t(1u << place[i]);
            in.src[0] = src(x, place, x.n);
            emit(in);
            return Val{};
        }
        if (f == "dot") {
            arity(2);
            const Val& x = vec(0);
            const Val& y = vec(1);
            if (x.n != y.n && x.n != 1 && y.n != 1) fail(nameTok, "dot of vectors of different sizes");
            return dot(x, y, resultSize(x, y));
        }
        // Multiplies x by 1/sqrt(dot(x, x)). For the constant (3, 4) the sum is 25, k is 0.2 and
        // the result is (0.6, 0.8); for a register the same steps come out as a dot product, rsq
        // and mul.
        if (f == "normalize") {
            arity(1);
            const Val& x = vec(0);
            if (x.kind == Val::Const) {
                float s = 0;
                for (int i = 0; i < x.n; ++i) s = s + x.c[i] * x.c[i];
                float k = 1.0f / std::sqrt(s), r[4];
                for (int i = 0; i < x.n; ++i) r[i] = x.c[i] * k;
                return constVal(x.n, r);
            }
            Val d = dot(x, x, x.n);
            Val k = componentWise(Op::Rsq, {d}, 1);
            k.fresh = -1;
            return componentWise(Op::Mul, {x, k}, x.n);
        }
        if (f == "saturate") {
            arity(1);
            Val x = vec(0);
            // When x is the unchanged result of the last instruction, the clamp becomes a flag on
            // that instruction and costs nothing. Otherwise, as for a dot product or a variable, a
            // saturating mov is added.
            if (x.kind == Val::Reg && x.fresh >= 0 && x.fresh == int(code_.size()) - 1 && !x.neg && !x.abs &&
                isComponentWise(code_.back().op)) {
                code_.back().saturate = true;
                return x;
            }
            return componentWise(Op::Mov, {x}, x.n, true);
        }
        if (f == "abs") {
            arity(1);
            Val x = vec(0);
            if (x.kind == Val::Const) {
                for (float& c : x.c) c = std::fabs(c);
                return x;
            }
            // The sign has to be cleared as well, because the device would apply it after the
            // absolute value: abs(-x) would come out as -|x|.
            x.neg = false;
            x.abs = true;
            return x;
        }
        if (f == "lerp") {
            arity(3);
            Val ab = vec(0);
            ab.n = resultSize(vec(0), vec(1));
            int n = resultSize(ab, vec(2));
            // lrp computes a*(b-c)+c, so the arguments go in reversed: lerp(2, 6, 0.25) is
            // 0.25*(6-2)+2 = 3.
            return componentWise(Op::Lrp, {a[2], a[1], a[0]}, n);
        }
        if (f == "min" || f == "max" || f == "pow") {
            arity(2);
            int n = resultSize(vec(0), vec(1));
            return componentWise(f == "min" ? Op::Min : f == "max" ? Op::Max : Op::Pow, {a[0], a[1]}, n);
        }
        static const std::pair<const char*, Op> kUnary[] = {
            {"frac", Op::Frc}, {"floor", Op::Flr}, {"rsqrt", Op::Rsq}, {"exp2", Op::Exp}, {"log2", Op::Log}};
        for (const auto& [name, op] : kUnary)
            if (f == name) {
                arity(1);
                return componentWise(op, {vec(0)}, a[0].n);
            }
        fail(nameTok, "unknown function '" + f + "'");
    }

    Val construct(int n, const std::vector<Val>& a, const Tok& at) {
        for (const Val& v : a) requireVector(v, at);
        // A lone scalar is spread over the vector. In the other cases the component counts must
        // add up to exactly n, which also keeps the writes below within c and place.
        if (a.size() == 1 && a[0].n == 1) return convert(a[0], n, at);
        int total = 0;
        bool allConst = true;
        for (const Val& v : a) total += v.n, allConst = allConst && v.kind == Val::Const;
        if (total != n) fail(at, "float" + std::to_string(n) + " needs " + std::to_string(n) + " components but is given " + std::to_string(total));
        if (allConst) {
            float c[4];
            int k = 0;
            for (const Val& v : a)
                for (int i = 0; i < v.n; ++i) c[k++] = v.c[i];
            return constVal(n, c);
        }
        if (a.size() == 1) return a[0];
        uint8_t t = newTemp();
        int k = 0;
        // The parts go one after another into the components of a single temporary: float4(p.xyz,
        // 1) gives a mov with mask 7 and another with mask 8.
        for (const Val& v : a) {
            Instruction in;
            in.op = Op::Mov;
            in.dstIndex = t;
            uint8_t place[4];
            in.writeMask = 0;
            for (int i = 0; i < v.n; ++i) place[i] = uint8_t(k + i), in.writeMask |= uint8_t(1u << (k + i));
            in.src[0] = src(v, place, v.n);
            emit(in);
            k += v.n;
        }
        Val r;
        r.kind = Val::Reg;
        r.n = n;
        r.index = t;
        return r;
    }

    // Searches from the newest symbol back, so a local hides a parameter or global of the same
    // name.
    int lookup(const std::string& name) const {
        for (size_t i = syms_.size(); i-- > 0;)
            if (syms_[i].name == name) return int(i);
        return -1;
    }

    // ---- expressions ----
    Val expr() {
        // expr, term and unary make up the precedence: each handles its own operators and leaves
        // the tighter ones to the next. The loops combine from the left, so a - b - c means (a -
        // b) - c.
        Val v = term();
        while (is("+") || is("-")) {
            const Tok& op = next();
            v = arith(op.text[0], v, term(), op);
        }
        return v;
    }
    Val term() {
        Val v = unary();
        while (is("*") || is("/")) {
            const Tok& op = next();
            v = arith(op.text[0], v, unary(), op);
        }
        return v;
    }
    Val unary() {
        // Nesting is bounded so that no source can exhaust the stack.
        struct Depth {
            int& d;
            ~Depth() { --d; }
        } guard{++depth_};
        // Brackets and call arguments come back through unary, so this one counter bounds their
        // nesting too. The guard counts down on the way out, also when an exception passes
        // through.
        if (depth_ > 64) fail(peek(), "expression nested too deeply");
        if (is("-")) {
            const Tok& op = next();
            return negate(unary(), op);
        }
        if (is("+")) {
            next();
            return unary();
        }
        Val v = primary();
        // Selections bind tighter than a sign, so -a.x negates the x of a. The loop lets them
        // follow one another, as in input.uv.yx.
        while (is(".")) {
            next();
            const Tok& t = peek();
            std::string s = ident("a member or swizzle");
            if (v.kind == Val::Struct) {
                v = member(v, s, t);
            } else {
                requireVector(v, t);
                v = swizzle(v, s, t);
            }
        }
        return v;
    }
    Val member(const Val& v, const std::string& name, const Tok& at) {
        const Sym& s = syms_[size_t(v.sym)];
        const auto& members = structs_[size_t(s.type.st)].members;
        for (size_t m = 0; m < members.size(); ++m)
            if (members[m].name == name) return s.members[m];
        fail(at, "'" + structs_[size_t(s.type.st)].name + "' has no member '" + name + "'");
    }
    Val primary() {
        const Tok& t = peek();
        if (t.kind == Tok::Number) {
            next();
            return constVal(1, &t.num);
        }
        if (accept("(")) {
            Val v = expr();
            expect(")");
            return v;
        }
        if (t.kind != Tok::Ident) expected("an expression");
        next();
        if (is("(")) return call(t);
        int s = lookup(t.text);
        if (s < 0) fail(t, "undeclared identifier '" + t.text + "'");
        if (syms_[size_t(s)].type.kind == Type::Texture) fail(t, "textures are sampled through their sampler");
        // Naming a variable emits nothing. The Val returned points at the variable's own register,
        // or carries its constant.
        return syms_[size_t(s)].val;
    }

    // ---- statements ----
    void body(size_t firstLocal) {
        expect("{");
        bool returned = false;
        while (!accept("}")) {
            if (peek().kind == Tok::End) expected("'}'");
            if (returned) fail(peek(), "statements after 'return' are not supported");
            // Running out of registers, literals or code has no single token to blame, so those
            // errors point at the start of the statement.
            stmtStart_ = peek();
            returned = statement();
            // The temporaries of a statement are free again once it ends. Locals keep theirs
            // because newTemp left them out of this list or the declaration took them out.
            for (uint8_t r : stmtTemps_) tempUsed_[r] = false;
            stmtTemps_.clear();
        }
        if (!returned) fail(peek(), "the entry must end with 'return'");
        syms_.resize(firstLocal);
    }

    static bool identityPlace(const Val& v) {
        for (int i = 0; i < v.n; ++i)
            if (v.swz[i] != i) return false;
        return true;
    }

    // Writes v into temporary t, components comps[0..n).
    void store(uint8_t t, const uint8_t* comps, int n, Val v, const Tok& at) {
        v = convert(v, n, at);
        uint8_t mask = 0;
        for (int i = 0; i < n; ++i) mask |= uint8_t(1u << comps[i]);
        // Where possible the last instruction is made to write t itself, which saves a mov. v has
        // to be what that instruction wrote, at the same components, into a statement temporary.
        // An earlier instruction could not be redirected, as t would change before later ones had
        // read its old value.
        if (v.kind == Val::Reg && v.fresh >= 0 && v.fresh == int(code_.size()) - 1 && !v.neg && !v.abs &&
            code_.back().dstFile == RegFile::Temp && isStatementTemp(code_.back().dstIndex) && code_.back().writeMask == mask) {
            bool same = true;
            for (int i = 0; i < n; ++i) same = same && v.swz[i] == comps[i];
            if (same) {
                code_.back().dstIndex = t;
                return;
            }
        }
        // For p.zx = v the components are 2 and 0 and the mask is 5; the swizzle brings v.x to z
        // and v.y to x. Both sides may name the same register, since the sources are read first.
        Instruction in;
        in.op = Op::Mov;
        in.dstIndex = t;
        in.writeMask = mask;
        in.src[0] = src(v, comps, n);
        emit(in);
    }

    // fresh stays at -1, so a variable is not mistaken for the result of the last instruction,
    // which arith, saturate or store might then rewrite.
    Val localVal(uint8_t t, int n) {
        Val v;
        v.kind = Val::Reg;
        v.index = t;
        v.n = n;
        return v;
    }

    bool statement() {
        if (accept(";")) return false;
        if (is("return")) {
            next();
            doReturn();
            expect(";");
            return true;
        }
        static const char* const kFlow[] = {"if", "else", "for", "while", "do", "switch", "break", "continue", "discard"};
        for (const char* k : kFlow)
            if (is(k)) fail(peek(), "'" + std::string(k) + "' is not supported");
        if (is("const")) next();
        if (atType() || isUnsupportedType(peek())) {
            const Tok& tt = peek();
            Type type = parseType();
            do {
                const Tok& nt = peek();
                std::string name = ident("a name");
                for (size_t i = localsFrom(); i < syms_.size(); ++i)
                    if (syms_[i].name == name) fail(nt, "'" + name + "' is already defined");
                Sym s;
                s.name = name;
                s.type = type;
                s.local = true;
                if (type.kind == Type::Struct) {
                    s.val.kind = Val::Struct;
                    s.val.sym = int(syms_.size());
                    // A member takes a temporary of its own for the rest of the program, however
                    // few components it has, so a structure of six members uses six of the 32.
                    for (const Member& m : structs_[size_t(type.st)].members) s.members.push_back(localVal(newTemp(false), m.type.n));
                    s.written.assign(s.members.size(), false);
                    if (is("=")) fail(peek(), "structure initialisers are not supported");
                } else if (type.kind == Type::Vec) {
                    if (accept("=")) {
                        const Tok& et = peek();
                        Val v = convert(expr(), type.n, et);
                        // The temporary of the initialiser can become the variable itself; taking
                        // it out of stmtTemps_ keeps it from being freed with the statement. The
                        // components have to sit in their natural order, because localVal assumes
                        // that.
                        if (v.kind == Val::Reg && v.file == RegFile::Temp && v.fresh >= 0 && isStatementTemp(v.index) &&
                            identityPlace(v) && !v.neg && !v.abs) {
                            stmtTemps_.erase(std::find(stmtTemps_.begin(), stmtTemps_.end(), v.index));
                            s.val = localVal(v.index, type.n);
                        } else {
                            s.val = localVal(newTemp(false), type.n);
                            static const uint8_t kId[4] = {0, 1, 2, 3};
                            store(s.val.index, kId, type.n, v, et);
                        }
                    } else {
                        s.val = localVal(newTemp(false), type.n);
                    }
                } else {
                    fail(tt, "locals must be scalars, vectors or structures");
                }
                // The symbol is added after its initialiser has been parsed, so in float x = x * 2
                // the x on the right is an outer one.
                syms_.push_back(std::move(s));
            } while (accept(","));
            expect(";");
            return false;
        }
        // An assignment, when an l-value and an assignment operator lead; else an expression.
        size_t save = pos_;
        if (peek().kind == Tok::Ident && !is("(", 1)) {
            const Tok& nt = peek();
            int s = lookup(nt.text);
            if (s >= 0) {
                next();
                std::string memberName, swz;
                const Tok* swzTok = &nt;
                if (accept(".")) {
                    swzTok = &peek();
                    std::string first = ident("a member or swizzle");
                    if (syms_[size_t(s)].type.kind == Type::Struct) {
                        memberName = first;
                        if (accept(".")) {
                            swzTok = &peek();
                            swz = ident("a swizzle");
                        }
                    } else {
                        swz = first;
                    }
                }
                if (is("=") || is("+=") || is("-=") || is("*=") || is("/=")) {
                    const Tok& op = next();
                    assign(s, nt, memberName, swz, *swzTok, op);
                    expect(";");
                    return false;
                }
            }
        }
        // The look-ahead has moved the position but emitted no code, so parsing can simply start
        // again from the first token.
        pos_ = save;
        expr();
        expect(";");
        return false;
    }

    // Finds the start of the run of locals at the end of syms_. Parameters and globals lie before
    // it and so stay out of the check for repeated names, which lets a local reuse theirs.
    size_t localsFrom() const {
        size_t i = syms_.size();
        while (i > 0 && syms_[i - 1].local) --i;
        return i;
    }

    void assign(int symIndex, const Tok& nameTok, const std::string& memberName, const std::string& swz, const Tok& swzTok,
                const Tok& op) {
        Sym& s = syms_[size_t(symIndex)];
        if (!s.local) fail(nameTok, "'" + s.name + "' cannot be assigned");
        Val target;
        size_t memberIndex = 0;
        if (s.type.kind == Type::Struct) {
            if (memberName.empty()) fail(op, "assigning whole structures is not supported");
            const auto& members = structs_[size_t(s.type.st)].members;
            memberIndex = members.size();
            for (size_t m = 0; m < members.size(); ++m)
                if (members[m].name == memberName) memberIndex = m;
            if (memberIndex == members.size()) fail(swzTok, "'" + structs_[size_t(s.type.st)].name + "' has no member '" + memberName + "'");
            target = s.members[memberIndex];
        } else {
            target = s.val;
        }
        uint8_t comps[4] = {0, 1, 2, 3};
        int n = target.n;
        Val current = target;
        if (!swz.empty()) {
            // The components that p.zx would read, z and x, are also the ones to write. Naming one
            // twice, as in p.xx, would send two values to one place and is refused.
            current = swizzle(target, swz, swzTok);
            n = current.n;
            uint8_t seen = 0;
            for (int i = 0; i < n; ++i) {
                comps[i] = current.swz[i];
                if (seen & (1u << comps[i])) fail(swzTok, "write mask '" + swz + "' names a component twice");
                seen |= uint8_t(1u << comps[i]);
            }
        }
        const Tok& et = peek();
        Val v = expr();
        requireVector(v, et);
        // A compound assignment is arithmetic on the old value followed by a store. For a += b * c
        // on registers of equal size, arith merges the sum into the mul and store redirects it,
        // which leaves a single mad that writes a.
        if (op.text != "=") v = arith(op.text[0], current, v, op);
        store(target.index, comps, n, v, et);
        // Writing some components marks the whole member, and doReturn then outputs it in full.
        if (s.type.kind == Type::Struct) s.written[memberIndex] = true;
    }

    void doReturn() {
        const Tok& et = peek();
        Val v = expr();
        auto out = [&](size_t k, const Val& val, int n) {
            const Declaration* d = nullptr;
            for (const Declaration& dd : decls_)
                if (dd.kind == 1 && dd.reg == outputs_[k]) d = &dd;
            Instruction in;
            in.op = Op::Mov;
            in.dstFile = RegFile::Output;
            in.dstIndex = outputs_[k];
            // Bits 0 to n-1 are set: for n = 3 this is (1 << 3) - 1 = 7, that is x, y and z.
            in.writeMask = uint8_t((1u << n) - 1);
            // Colours leave the vertex stage clamped to 0..1, as Direct3D 9 hardware does.
            in.saturate = stage_ == ShaderStage::Vertex && d && d->usage == Usage::Color;
            static const uint8_t kId[4] = {0, 1, 2, 3};
            in.src[0] = src(val, kId, n);
            emit(in);
        };
        if (retType_.kind == Type::Struct) {
            if (v.kind != Val::Struct || syms_[size_t(v.sym)].type.st != retType_.st)
                fail(et, "expected a value of type '" + structs_[size_t(retType_.st)].name + "'");
            const Sym& s = syms_[size_t(v.sym)];
            const auto& members = structs_[size_t(retType_.st)].members;
            // Members of a local that were not assigned get no mov, and their outputs read 0. A
            // structure parameter has no written flags; its members are inputs and all of them go
            // out.
            for (size_t m = 0; m < members.size(); ++m)
                if (!s.local || s.written[m]) out(m, s.members[m], members[m].type.n);
        } else {
            out(0, convert(v, retType_.n, et), retType_.n);
        }
    }

    // Hands the collected program to ShaderAssembler. The assembler numbers literals in the order
    // of the calls, so adding them in list order keeps the indices already in the code right.
    // Inputs are declared even if the body does not read them; samplers only if tex2D did.
    std::vector<uint8_t> encode() {
        ShaderAssembler a(stage_);
        for (const Declaration& d : decls_) {
            if (d.kind == 0) a.input(d.reg, d.usage, d.usageIndex);
            else a.output(d.reg, d.usage, d.usageIndex);
        }
        for (uint8_t s = 0; s < kSamplerCount; ++s)
            if (samplerRead_[s]) a.sampler(s);
        for (const auto& l : literals_) a.literal(l[0], l[1], l[2], l[3]);
        for (const Instruction& in : code_) {
            AsmDst d{in.dstFile, in.dstIndex, in.writeMask, in.saturate};
            AsmSrc s[3];
            for (int k = 0; k < 3; ++k) s[k] = {in.src[k].file, in.src[k].index, in.src[k].swizzle, in.src[k].modifiers};
            a.op(in.op, d, s[0], s[1], s[2]);
        }
        return a.finish();
    }

    std::vector<Tok> toks_;
    size_t pos_ = 0;
    ShaderStage stage_;
    std::string entry_;
    bool entryDone_ = false;
    int depth_ = 0;
    Tok stmtStart_;
    Type retType_;
    std::vector<StructDef> structs_;
    std::vector<Sym> syms_;
    std::vector<Declaration> decls_;
    std::vector<uint8_t> outputs_;
    uint8_t nextOut_ = 0;
    std::array<bool, kVertexConstCount> constUsed_{};
    // Set when a declaration binds the register, whereas samplerRead_ is set when tex2D reads from
    // it.
    std::array<bool, kSamplerCount> samplerUsed_{};
    std::array<bool, kSamplerCount> samplerRead_{};
    std::array<bool, kTempCount> tempUsed_{};
    // The temporaries in tempUsed_ that body frees after the current statement.
    std::vector<uint8_t> stmtTemps_;
    std::vector<std::array<float, 4>> literals_;
    std::vector<Instruction> code_;
};

// shaderCompileCommand looks for the leading word and bracket and puts the file name in their
// place, so this prefix has to change in both functions or in neither.
std::string errorLine(int line, int col, const std::string& what) {
    return "source(" + std::to_string(line) + "," + std::to_string(col) + "): error: " + what + "\n";
}

} // namespace

bool compileShader(std::string_view source, std::string_view profile, std::string_view entry, std::vector<uint8_t>& code,
                   std::string& messages) {
    code.clear();
    messages.clear();
    // Only the stage is taken from the profile: vs_3_0 and vs_2_0 give the same code. The first
    // digit must be 1 to 5, and what follows the second underscore is not looked at.
    bool vertex = profile.substr(0, 3) == "vs_", pixel = profile.substr(0, 3) == "ps_";
    if ((!vertex && !pixel) || profile.size() < 5 || profile[3] < '1' || profile[3] > '5' || profile[4] != '_') {
        messages = errorLine(1, 1, "unknown profile '" + std::string(profile) + "'");
        return false;
    }
    try {
        // This has to be inside the try, because the constructor already runs the lexer, which can
        // throw.
        Compiler c(source, vertex ? ShaderStage::Vertex : ShaderStage::Pixel, entry);
        std::vector<uint8_t> out = c.run();
        std::string error;
        // A fault found here lies in the code the compiler made rather than in the source, hence
        // the word internal and a position that is just a placeholder. code is filled after this
        // check, so it stays empty on failure.
        if (!ShaderProgram::create(out, &error)) {
            messages = errorLine(1, 1, "internal: " + error);
            return false;
        }
        code = std::move(out);
        return true;
    } catch (const CompileError& e) {
        messages = errorLine(e.line, e.col, e.what);
        return false;
    }
}

int shaderCompileCommand(int argc, char** argv) { return shaderCompileCommand(argc, argv, std::cout, std::cerr); }

// Returns 0 on success, 1 when the source does not compile and 2 for wrong usage or a file
// problem. Without an output path the source is still compiled in full and its code size printed.
// argv[0] is skipped.
int shaderCompileCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::string sourcePath, profile, entry = "main", outputPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the word after an option and moves i past it. An option at the end of the line has
        // no value and leads to the usage text.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--profile") ok = value(profile);
        else if (a == "--entry") ok = value(entry);
        else if (a == "--output" || a == "-o") ok = value(outputPath);
        else if (!a.empty() && a[0] != '-' && sourcePath.empty()) sourcePath = a;
        else ok = false;
        if (!ok) {
            err << "usage: shader compile SOURCE --profile PROFILE [--entry NAME] [--output FILE]\n";
            return 2;
        }
    }
    if (sourcePath.empty() || profile.empty()) {
        err << "usage: shader compile SOURCE --profile PROFILE [--entry NAME] [--output FILE]\n";
        return 2;
    }
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        err << sourcePath << ": cannot read\n";
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> code;
    std::string messages;
    bool ok = compileShader(text, profile, entry, code, messages);
    // Messages name the file as authors know it.
    std::string named;
    // For a file a.fx, source(3,5): error becomes a.fx(3,5): error, as substr(6) drops the six
    // letters of source and keeps the bracket.
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);)
        named += (line.rfind("source(", 0) == 0 ? sourcePath + line.substr(6) : line) + "\n";
    err << named;
    if (!ok) return 1;
    if (!outputPath.empty()) {
        std::ofstream o(outputPath, std::ios::binary);
        o.write(reinterpret_cast<const char*>(code.data()), std::streamsize(code.size()));
        if (!o) {
            err << outputPath << ": cannot write\n";
            return 2;
        }
    }
    out << sourcePath << ": " << code.size() << " bytes\n";
    return 0;
}

} // namespace gpu
