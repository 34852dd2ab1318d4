#pragma once
// Text-encoding conversions that paths, the glyph rasteriser, the text layout and the game-pad
// names need. UTF-16 and UTF-32 results are raw little-endian units whose byte length includes one
// terminating zero unit; UTF-8 results carry no terminator.
#include <cstdint>
#include <string>
#include <string_view>

class QorKEMString;

using TextEncoding = uint32_t;
inline constexpr TextEncoding kTextUtf8 = 0;
inline constexpr TextEncoding kTextUtf16 = 1;
inline constexpr TextEncoding kTextUtf32 = 2;
inline constexpr TextEncoding kTextShiftJis = 3;

// The double-byte Shift-JIS table: lead bytes 0x81-0x9F then 0xE0-0xEF, trail bytes 0x40-0xFC.
inline constexpr int kShiftJisLeadRows = 47;
inline constexpr int kShiftJisTrailColumns = 189;
extern const uint16_t kShiftJisTable[kShiftJisLeadRows][kShiftJisTrailColumns];

// Converts bytes from one encoding to another. Supported: any encoding to itself (a copy), UTF-8
// to UTF-16 and to UTF-32, UTF-16 to UTF-8, Shift-JIS to UTF-16 and to UTF-8. Returns false and
// leaves out unchanged for every other pair. Nothing is read past the end of source; a character
// cut short by the end is dropped.
bool convertEncodingBytes(std::string& out, std::string_view source, TextEncoding from, TextEncoding to);

// The same over engine strings: out receives the converted bytes as its text (unchanged for an
// unsupported pair).
void convertEncoding(QorKEMString& out, const QorKEMString& source, TextEncoding from, TextEncoding to);
