/*
 * Converts text between UTF-8, UTF-16, UTF-32 and Shift-JIS, holding the wider units as
 * little-endian bytes in a std::string. UTF-8 input is first decoded to code points, while
 * Shift-JIS reaches UTF-8 by way of UTF-16. The converters stop at the first zero in their source;
 * those producing UTF-16 or UTF-32 append a zero unit, and UTF-8 output gets none.
 * convertEncodingBytes picks the converter, and convertEncoding applies it to engine strings.
 */
#include "engine/storage/QorTextEncoding.h"

#include "engine/core/QorKEMString.h"

#include <vector>

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the UTF-8 text up to its first zero byte into code points. Each lead byte says how many
// bytes follow; continuation bytes give their low six bits without their top bits being examined.
// Continuation bytes, 0xFE and 0xFF in lead position are skipped.
std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        uint8_t lead = static_cast<uint8_t>(text[i]);
        if (lead == 0) break;
        int extra;
        uint32_t point;
        if (lead < 0x80) { extra = 0; point = lead; }
        else if ((lead & 0xE0) == 0xC0) { extra = 1; point = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; point = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; point = lead & 0x07; }
        else if ((lead & 0xFC) == 0xF8) { extra = 4; point = lead & 0x03; }
        else if ((lead & 0xFE) == 0xFC) { extra = 5; point = lead & 0x01; }
        else { ++i; continue; }
        if (i + extra >= text.size()) break; // cut short by the end of the text
        bool cut = false;
        for (int k = 1; k <= extra; ++k) {
            uint8_t next = static_cast<uint8_t>(text[i + k]);
            // A zero inside a sequence is still the end of the text, so the unfinished character
            // is dropped and the points before it are kept.
            if (next == 0) { cut = true; break; }
            // Each following byte adds six low bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
            point = (point << 6) | (next & 0x3F);
        }
        if (cut) break;
        // The obsolete five- and six-byte forms name no character.
        if (extra >= 4) point = kReplacement;
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

void putUnit16(std::string& out, uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

void putUnit32(std::string& out, uint32_t unit) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((unit >> shift) & 0xFF));
}

void putUtf16(std::string& out, uint32_t point) {
    // Four-byte UTF-8 can carry values up to 0x1FFFFF, but surrogate pairs reach only 0x10FFFF.
    if (point > 0x10FFFF) point = kReplacement;
    if (point >= 0x10000) {
        // The 20 bits left are split in two halves of ten: 0x1F600 becomes 0xF600, giving the
        // units D83D and DE00.
        point -= 0x10000;
        putUnit16(out, 0xD800 + (point >> 10));
        putUnit16(out, 0xDC00 + (point & 0x3FF));
    } else {
        putUnit16(out, point);
    }
}

void putUtf8(std::string& out, uint32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        // The leading byte takes the top four bits and the others six each, so 0x3042 is written
        // as E3 81 82.
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | ((point >> 18) & 0x07)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

std::string utf8ToUtf16(std::string_view source) {
    std::string out;
    for (uint32_t point : decodeUtf8(source)) putUtf16(out, point);
    putUnit16(out, 0);
    return out;
}

std::string utf8ToUtf32(std::string_view source) {
    std::vector<uint32_t> points = decodeUtf8(source);
    std::string out;
    // One unit more than there are points, for the closing zero.
    out.reserve((points.size() + 1) * 4);
    for (uint32_t point : points) putUnit32(out, point);
    putUnit32(out, 0);
    return out;
}

// Up to the first zero unit; a high surrogate joins the unit after it.
std::string utf16ToUtf8(std::string_view source) {
    // Rounds down, so an odd last byte is ignored.
    const size_t units = source.size() / 2;
    auto unit = [&](size_t i) {
        // Going through uint8_t stops bytes from 0x80 up from being sign-extended where char is
        // signed, which would spoil the other half of the unit.
        return static_cast<uint32_t>(static_cast<uint8_t>(source[2 * i])) |
               static_cast<uint32_t>(static_cast<uint8_t>(source[2 * i + 1])) << 8;
    };
    std::string out;
    for (size_t i = 0; i < units; ++i) {
        uint32_t hi = unit(i);
        if (hi == 0) break;
        if (hi >= 0xD800 && hi <= 0xDBFF) {
            if (i + 1 >= units) break; // the pair is cut short
            // Advancing i here consumes the second unit, so the loop does not encode it again.
            // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            uint32_t lo = unit(++i);
            putUtf8(out, 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00));
        } else {
            putUtf8(out, hi);
        }
    }
    return out;
}

std::string shiftJisToUtf16(std::string_view source) {
    std::string out;
    size_t i = 0;
    while (i < source.size()) {
        uint8_t lead = static_cast<uint8_t>(source[i]);
        if (lead == 0) break;
        if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
            // A space is written when the trail byte is missing or out of range, or the lead has
            // no row in the table.
            uint32_t point = 0x0020;
            if (i + 1 < source.size()) {
                uint8_t trail = static_cast<uint8_t>(source[i + 1]);
                // Joins the two lead ranges into consecutive rows: 0x81 to 0x9F are rows 0 to 30,
                // and 0xE0 follows as row 31.
                int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
                if (trail >= 0x40 && trail <= 0xFC && row < kShiftJisLeadRows) point = kShiftJisTable[row][trail - 0x40];
            }
            putUnit16(out, point);
            i += 2;
        } else if (lead >= 0xA0 && lead <= 0xDF) {
            // Single-byte half-width katakana lie in the same order in Unicode, so an offset is
            // enough: 0xB1 becomes 0xFF71.
            putUnit16(out, 0xFF60 + (lead - 0xA0));
            ++i;
        } else {
            putUnit16(out, lead);
            ++i;
        }
    }
    putUnit16(out, 0);
    return out;
}

} // namespace

bool convertEncodingBytes(std::string& out, std::string_view source, TextEncoding from, TextEncoding to) {
    // A plain copy keeps zero bytes and whatever follows them, and adds no terminator, unlike the
    // conversions below.
    if (from == to && from <= kTextShiftJis) {
        out.assign(source);
        return true;
    }
    if (from == kTextUtf8 && to == kTextUtf16) out = utf8ToUtf16(source);
    else if (from == kTextUtf8 && to == kTextUtf32) out = utf8ToUtf32(source);
    else if (from == kTextUtf16 && to == kTextUtf8) out = utf16ToUtf8(source);
    else if (from == kTextShiftJis && to == kTextUtf16) out = shiftJisToUtf16(source);
    else if (from == kTextShiftJis && to == kTextUtf8) out = utf16ToUtf8(shiftJisToUtf16(source));
    else return false;
    return true;
}

void convertEncoding(QorKEMString& out, const QorKEMString& source, TextEncoding from, TextEncoding to) {
    std::string bytes;
    std::string_view held(source.getCStr(), source.getByteLength());
    // The result is complete in bytes before out is cleared, and an unsupported pair of encodings
    // returns here with out untouched.
    if (!convertEncodingBytes(bytes, held, from, to)) return;
    out.setText("");
    for (char byte : bytes) out.appendChar(byte);
}
