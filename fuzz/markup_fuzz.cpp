// Feeds arbitrary bytes as marked-up text to the markup reader and to both layouts. The first byte
// picks the options (markup, alignments, measuring or building, a narrow width or height, a
// drawn range); the rest is the text. Variables that name themselves, a doubling variable and
// emoji tables are always present, so expansion limits and tag replacement are exercised.
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "engine/render/QorBfbFile.h"
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorResSCLFont.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorTextMarkup.h"
#include "engine/render/QorTextSprite.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// When this file cannot be read, World registers no "Sans" family and the runs go on without it.
constexpr const char* kScalableFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes v low byte first. The caller must have sized out to at least at + 4 bytes.
void put32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

// A bitmap font of the printable ASCII characters and "Invalid", 6 x 8 texels each.
QorResBMPFont::SPtr makeBitmapFont() {
    std::vector<std::string> names;
    for (char c = ' '; c <= '~'; ++c) names.emplace_back(1, c);
    names.emplace_back("Invalid");
    // The records below link each to the next, so this sort makes the chain run in ascending key
    // order.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return hashName(a.c_str()) < hashName(b.c_str()); });
    // The glyph records follow the 48-byte header and one 20-byte language record. With 95
    // characters and "Invalid" there are 96 records, so dataSize is 68 + 96 * 28 = 2756.
    const uint32_t section = 68;
    const uint32_t dataSize = section + uint32_t(names.size()) * 28;
    const uint32_t pixelSize = 64 * 64 * 4;
    std::vector<uint8_t> bytes(dataSize + pixelSize, 0);
    put32(bytes, 12, 10 * 64);
    put32(bytes, 16, 3 * 64);
    put32(bytes, 20, 1);
    put32(bytes, 24, 64);
    put32(bytes, 28, 64);
    bytes[33] = 2;
    put32(bytes, 36, std::bit_cast<uint32_t>(13.0f));
    put32(bytes, 40, dataSize);
    put32(bytes, 44, pixelSize);
    put32(bytes, 48, hashName("ja"));
    put32(bytes, 52, uint32_t(-1));
    put32(bytes, 56, uint32_t(-1));
    put32(bytes, 60, 1);
    put32(bytes, 64, section);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = section + i * 28;
        put32(bytes, at, hashName(names[i].c_str()));
        put32(bytes, at + 4, uint32_t(-1));
        // The last record gets -1 instead of an index, which ends the chain.
        put32(bytes, at + 8, i + 1 < names.size() ? uint32_t(i + 1) : uint32_t(-1));
        // Ten cells fill a row of the 64-texel sheet, and the modulo keeps the rows inside it.
        // Record 95 would start at y 72 and wraps to 8, sharing a cell with record 15.
        bytes[at + 12] = uint8_t(i % 10 * 6);
        bytes[at + 14] = uint8_t(i / 10 * 8 % 64);
        bytes[at + 16] = 6;
        bytes[at + 18] = 8;
        put32(bytes, at + 20, 7 * 64);
        put32(bytes, at + 24, uint32_t(uint16_t(7 * 64)) << 16);
    }
    std::optional<QorBfbHeader> header = QorBfbFile::parse(bytes.data(), bytes.size());
    if (!header) return nullptr;
    QorResBMPFont::SPtr font(new QorResBMPFont("Fuzz.bfb"));
    // Only the header and records are copied; the blank pixel bytes after dataSize are left
    // behind.
    QorSharedBuffer::SPtr data(new QorSharedBuffer(header->dataSize));
    std::memcpy(data->data, bytes.data(), header->dataSize);
    font->setFontData(data.get(), *header);
    return font;
}

// Returns null for a file that cannot be opened and for an empty one. The whole file is gathered
// first because the shared buffer is created with its final size.
QorSharedBuffer::SPtr readFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    if (bytes.empty()) return nullptr;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes.size())));
    std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

// Holds the fonts, emoji, aliases and variables the layouts draw on, built once and shared by all
// inputs. The two sprites are reused as well, so each run must set again every style field that
// depends on the options byte.
struct World {
    World() {
        pool = new QorSResPool();
        engine = new QorSFontEng();
        // No system fonts: the empty font name finds none, which the layouts must survive too.
        engine->systemFontsFolder = "/nonexistent";
        bitmapFont = makeBitmapFont();
        if (QorSharedBuffer::SPtr data = readFile(kScalableFont)) {
            QorResSCLFont::SPtr font(new QorResSCLFont("Sans.ttf"));
            font->setFontData(data.get());
            // Both places of the family entry hold the same font.
            engine->fontFamilies[hashName("Sans")] = {font, font};
        }
        engine->colorEmoji[hashName("sun")] = {QorKEMString("Sans"), 0x2600};
        // 0x3c is '<', the character that opens a tag, so this emoji's own glyph looks like the
        // start of markup.
        engine->colorEmoji[hashName("loop")] = {QorKEMString("Sans"), 0x3c};
        engine->glyphAliases[hashName("A")] = QorKEMString("B");
        // Each expansion of SELF leaves another x and the same tag again, and TWICE leaves two
        // tags for every one replaced. PING and PONG name each other inside colour and size tags,
        // so nesting deepens too. CUT ends in the middle of a tag.
        variables[hashName("SELF")] = "x<var/SELF>";
        variables[hashName("TWICE")] = "<var/TWICE><var/TWICE>";
        variables[hashName("PING")] = "<color/red><var/PONG><color>";
        variables[hashName("PONG")] = "<size/40><var/PING><size>";
        variables[hashName("CUT")] = "<var/";
        scalable = new QorSFontEng::QorTextSprite();
        bitmap = new QorSFontEng::QorTextSprite();
    }

    QorSResPool* pool;
    QorSFontEng* engine;
    QorResBMPFont::SPtr bitmapFont;
    QorSFontEng::Variables variables;
    QorSFontEng::QorTextSprite::SPtr scalable;
    QorSFontEng::QorTextSprite::SPtr bitmap;
};

World& world() {
    static World* w = new World();  // lives for the whole run, like the engine singletons
    return *w;
}

} // namespace

// Bits of the first byte: 0 markup, 1-2 h, 3-4 v, 5 drawn range, 6 empty font name, 7 the
// layoutText flag. Bits 3 and 4 also choose the narrow width and height, so v and the limits vary
// together. For example 0x0d gives markup on, h 2, v 1 and a width of 30 with no height limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    World& w = world();
    const uint8_t options = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    QorTextMarkup markup(text, &w.variables);
    QorTextMarkup::Tag tag;
    std::string character;
    uint8_t pictograph = 0;
    // Nothing here counts the steps: the loop ends only if each read moves forward and expansion
    // is limited, so a failure of either shows as a hang.
    while (!markup.atEnd()) {
        if (markup.peek() == '<') {
            if (markup.readTag(tag) && tag.is("var")) markup.expandVariable(tag);
        } else {
            markup.nextChar(character, pictograph);
        }
    }

    // Built from a C string, so the layouts get the text up to its first zero byte, while the
    // markup walk above was given all of it.
    const QorKEMString kem(text.c_str());
    for (QorSFontEng::QorTextSprite* sprite : {w.scalable.get(), w.bitmap.get()}) {
        QorTextStyle& style = sprite->style;
        style.markup = options & 1;
        // 3.4028235e38 is the largest float and serves as no limit.
        style.maxWidth = options & 8 ? 30.0f : 3.4028235e38f;
        style.maxHeight = options & 16 ? 40.0f : 3.4028235e38f;
        // The narrow range starts at glyph 2 and takes 3; the other starts at 0 with the largest
        // count.
        style.firstGlyph = options & 32 ? 2 : 0;
        style.glyphCount = options & 32 ? 3 : 0xFFFFFFFFu;
        style.size = 12.0f;
    }
    w.scalable->style.fontName = QorKEMString(options & 64 ? "" : "Sans");
    w.bitmap->style.fontName = QorKEMString("Fuzz.bfb");
    const int32_t h = (options >> 1) & 3;
    const int32_t v = (options >> 3) & 3;
    w.engine->layoutText(*w.scalable, h, v, kem, (options & 128) != 0, &w.variables);
    w.engine->layoutBitmapText(*w.bitmap, h, v, kem, &w.variables);
    return 0;
}
