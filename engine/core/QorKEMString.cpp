/*
 * Holds one value as text, float or 64-bit integer, with a cached hash and character count, and
 * flags_ records which of these are current. Setting a number makes that number the only current
 * form; the others are worked out when asked for, so even const calls can write to the object.
 * Edits first bring the text up to date, then change its bytes and call textChanged. Positions and
 * lengths in find, substr and split count displayed characters, not bytes, and all of them step
 * through nextCharPos.
 */
#include "engine/core/QorKEMString.h"

#include "engine/core/QorHashName.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

// std::string keeps up to 15 bytes inside the object, which is the short-text rule the engine
// relies on: most names and labels never allocate.

namespace {

// Writes the float with exactly `digits` fraction digits, in single precision, without touching
// the C locale.
std::string floatToText(float value, int32_t digits) {
    if (digits < 0) digits = 0;
    if (digits > QorKEMString::kMaxFractionDigits) digits = QorKEMString::kMaxFractionDigits;
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0.0f ? "-inf" : "inf";

    std::string text;
    if (value < 0.0f) text.push_back('-');  // strictly below zero: -0.0 has no sign
    const float m = std::fabs(value);
    float f = 0.0f;
    // Below 2 to the 31st the whole part fits an int32_t, so the cast is defined and the rest is
    // the fraction.
    if (m < 2147483648.0f) {
        const int32_t i = static_cast<int32_t>(m);
        f = m - static_cast<float>(i);
        char whole[16];
        const auto result = std::to_chars(whole, whole + sizeof whole, i);
        text.append(whole, result.ptr);
    } else {
        // Beyond 32 bits every float is a whole number: write its exact digits, no fraction left.
        char whole[48];
        // The largest float has 39 digits, so 48 bytes are enough. f stays 0 here and the loop
        // below adds only zeros.
        const auto result = std::to_chars(whole, whole + sizeof whole, static_cast<double>(m),
                                          std::chars_format::fixed, 0);
        text.append(whole, result.ptr);
    }
    // The point is written even with no digits after it: 3.0 with 0 digits gives "3.".
    text.push_back('.');
    for (int k = 0; k < digits; ++k) {
        // Each round moves one digit in front of the point and removes it. Digits are cut, not
        // rounded: 3.75 with four digits gives "3.7500", with one digit "3.7".
        f = f * 10.0f;
        int digit = static_cast<int>(f);
        if (digit > 9) digit = 9;
        f = f - static_cast<float>(digit);
        text.push_back(static_cast<char>('0' + digit));
    }
    return text;
}

std::string integerToText(int64_t value) {
    // The longest value, the 64-bit minimum, takes 20 characters. to_chars writes no terminator,
    // so the string is built from the end pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

uint32_t decode(const unsigned char* s, int length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7f, 0x1f, 0x0f, 0x07, 0x03, 0x01};
    // The mask, indexed by sequence length, strips the length bits of the lead byte, and each
    // later byte adds six bits: e2 98 80 gives 2, then 0x98, then 0x2600. The caller must have
    // checked that length bytes exist.
    uint32_t code = s[0] & kLeadMask[length];
    for (int k = 1; k < length; ++k) code = (code << 6) | (s[k] & 0x3f);
    return code;
}

bool isRegionalIndicator(uint32_t code) { return code >= 0x1f1e6 && code <= 0x1f1ff; }

bool isFourBytePictograph(uint32_t code) {
    return (code >= 0x1f300 && code <= 0x1f5ff) || (code >= 0x1f600 && code <= 0x1f64f) ||
           (code >= 0x1f650 && code <= 0x1f67f) || (code >= 0x1f680 && code <= 0x1f6ff) ||
           (code >= 0x1f900 && code <= 0x1f9ff);
}

}  // namespace

QorKEMString::QorKEMString() : hash_(kHashNameSeed) {}

QorKEMString::QorKEMString(const char* text) : QorKEMString() { setText(text); }

QorKEMString::QorKEMString(QorKEMString&& other) noexcept : QorKEMString() { *this = std::move(other); }

QorKEMString& QorKEMString::operator=(QorKEMString&& other) noexcept {
    if (this == &other) return *this;
    text_ = std::move(other.text_);
    float_ = other.float_;
    flags_ = other.flags_;
    charCount_ = other.charCount_;
    hash_ = other.hash_;
    fractionDigits_ = other.fractionDigits_;
    integer_ = other.integer_;
    // A moved-from std::string has unspecified content, so it is emptied. All caches are reset
    // with it because kValidAll claims that they agree: empty text, both numbers 0, length 0 and
    // the seed as hash.
    other.text_.clear();
    other.float_ = 0.0f;
    other.flags_ = kValidAll;
    other.charCount_ = 0;
    other.hash_ = kHashNameSeed;
    other.fractionDigits_ = kDefaultFractionDigits;
    other.integer_ = 0;
    return *this;
}

void QorKEMString::setText(const char* text) {
    text_.assign(text ? text : "");
    textChanged();
}

QorKEMString& QorKEMString::appendText(const QorKEMString& other) {
    // Either side may hold only a number so far; appending the integer 12 to "a" gives "a12".
    other.makeTextCurrent();
    makeTextCurrent();
    text_.append(other.text_);  // safe when other is this string
    textChanged();
    return *this;
}

void QorKEMString::append(const char* text) {
    makeTextCurrent();
    if (text) text_.append(text);
    textChanged();
}

void QorKEMString::appendChar(char byte) {
    makeTextCurrent();
    text_.push_back(byte);
    textChanged();
}

void QorKEMString::resize(uint32_t length) {
    makeTextCurrent();
    // Counts bytes, so shrinking can cut a character in two. Growing adds zero bytes, which
    // getByteLength counts but character steps stop at.
    text_.resize(length, '\0');
    textChanged();
}

QorKEMString& QorKEMString::format(const char* fmt, ...) {
    char buffer[1024];
    int written = -1;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        // Longer output is cut at kFormatLimit bytes. Since it goes to a local buffer first, an
        // argument may point into this string's own text.
        written = std::vsnprintf(buffer, kFormatLimit + 1, fmt, args);
        va_end(args);
    }
    // An encoding error leaves the buffer undefined: take the empty text rather than garbage.
    if (written < 0) buffer[0] = '\0';
    text_.assign(buffer);
    textChanged();
    return *this;
}

void QorKEMString::setFloat(float value) {
    float_ = value;
    // Replaces the flags, so old text, integer, length and hash no longer count. The text is built
    // on first need, with fractionDigits_ as it then stands.
    flags_ = kValidFloat;
}

void QorKEMString::setInteger(int64_t value) {
    integer_ = value;
    flags_ = kValidInteger;
}

void QorKEMString::makeTextCurrent() const {
    if (flags_ & kValidText) return;
    // The float wins when both numbers are current.
    if (flags_ & kValidFloat) {
        text_ = floatToText(float_, fractionDigits_);
        flags_ |= kValidText;
    } else if (flags_ & kValidInteger) {
        text_ = integerToText(integer_);
        flags_ |= kValidText;
    } else {
        text_.clear();
        // Assigned rather than added: a length or hash cached for earlier content must not outlive
        // it.
        flags_ = kValidText;
    }
}

const char* QorKEMString::getCStr() const {
    makeTextCurrent();
    return text_.c_str();
}

uint32_t QorKEMString::getByteLength() const {
    makeTextCurrent();
    return static_cast<uint32_t>(text_.size());
}

uint32_t QorKEMString::visibleLength() const {
    // Stops at the first zero byte and reads text_ as it is, so the caller must have made the text
    // current.
    return static_cast<uint32_t>(std::strlen(text_.c_str()));
}

int64_t QorKEMString::getInt64() const {
    if (flags_ & kValidInteger) return integer_;
    // Text comes before the float, so a float whose text has been built is read back from that
    // text; 2.75 gives 2 either way.
    if (flags_ & kValidText) return parseInt64();
    if (flags_ & kValidFloat) {
        // Truncation toward zero, saturated: a float outside the 64-bit range has no integer.
        if (std::isnan(float_)) return 0;
        // 2 to the 63rd is exact as a float but one past the largest int64_t, hence >= here. The
        // minimum itself is representable, so the next test is strict.
        if (float_ >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
        if (float_ < -9223372036854775808.0f) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(float_);
    }
    return 0;
}

float QorKEMString::getFloat() const {
    if (flags_ & kValidFloat) return float_;
    if (flags_ & kValidText) return updateFloatFromText();
    if (flags_ & kValidInteger) return static_cast<float>(integer_);
    return 0.0f;
}

uint32_t QorKEMString::getHash() const {
    if (flags_ & kValidHash) return hash_;
    // Must come before the flag is set, since makeTextCurrent may replace flags_ outright.
    makeTextCurrent();
    hash_ = hashName(text_.c_str());
    flags_ |= kValidHash;
    return hash_;
}

uint32_t QorKEMString::getLength() const {
    if (flags_ & kValidLength) return charCount_;
    makeTextCurrent();
    uint32_t count = 0;
    uint8_t pictograph = 0;
    for (uint32_t pos = 0;;) {
        const uint32_t next = nextCharPos(pos, pictograph);
        // An unmoved position is how nextCharPos reports the end.
        if (next == pos) break;
        pos = next;
        ++count;
    }
    charCount_ = count;
    flags_ |= kValidLength;
    return charCount_;
}

int64_t QorKEMString::parseInt64() const {
    makeTextCurrent();
    const char* s = text_.c_str();
    const bool negative = *s == '-';
    if (negative) ++s;
    // Unsigned accumulation: long digit runs wrap instead of overflowing a signed value.
    uint64_t value = 0;
    // The whole text must be a number: "-12.9" gives -12 as the fraction is skipped, while "12a",
    // "+5" and " 5" give 0.
    for (; isDigit(*s); ++s) value = value * 10u + static_cast<uint64_t>(*s - '0');
    if (*s == '.') {
        for (++s; isDigit(*s); ++s) {
        }
    }
    if (*s != '\0') value = 0;
    // Negated while still unsigned, so the text of the 64-bit minimum gives that value without
    // signed overflow.
    if (negative) value = 0u - value;
    integer_ = static_cast<int64_t>(value);
    flags_ |= kValidInteger;
    return integer_;
}

float QorKEMString::updateFloatFromText() const {
    makeTextCurrent();
    const char* s = text_.c_str();
    const bool negative = *s == '-';
    if (negative) ++s;
    float sum = 0.0f;
    for (; isDigit(*s); ++s) sum = sum * 10.0f + static_cast<float>(*s - '0');
    if (*s == '.') {
        float weight = 0.1f;
        for (++s; isDigit(*s); ++s) {
            // For "-1.5" the sum goes from 1 to 1 + 5 * 0.1 = 1.5 and is negated at the end.
            // Exponents are not understood: "1e5" stops at the e and gives 0.
            sum = sum + static_cast<float>(*s - '0') * weight;
            weight = weight / 10.0f;
        }
    }
    if (*s != '\0') sum = 0.0f;
    if (negative) sum = -sum;
    float_ = sum;
    flags_ |= kValidFloat;
    return float_;
}

uint32_t QorKEMString::nextCharPos(uint32_t pos, uint8_t& pictograph) const {
    makeTextCurrent();
    return nextCharPos(text_.c_str(), static_cast<uint32_t>(text_.size()), pos, pictograph);
}

uint32_t QorKEMString::nextCharPos(const char* text, uint32_t length, uint32_t pos, uint8_t& pictograph) {
    pictograph = 0;
    // Returning pos unchanged means the end, at the length or at a zero byte. In all other cases
    // the result is larger, so loops over it finish.
    if (!text || pos >= length || text[pos] == '\0') return pos;
    const auto* s = reinterpret_cast<const unsigned char*>(text);

    // Bytes available from `at` before the end or the first zero byte, up to `want`.
    auto available = [&](uint32_t at, uint32_t want) {
        uint32_t n = 0;
        while (n < want && at + n < length && s[at + n] != 0) ++n;
        return n;
    };

    const unsigned char lead = s[pos];
    int size = 1;  // a byte that begins no sequence still advances by one
    // Tested from the highest lead byte down; 0xfe and 0xff fall through to the 0xf0 line and
    // count as single bytes.
    if (lead >= 0xfc && lead <= 0xfd) size = 6;
    else if (lead >= 0xf8 && lead <= 0xfb) size = 5;
    else if (lead >= 0xf0) size = lead <= 0xf7 ? 4 : 1;
    else if (lead >= 0xe0) size = 3;
    else if (lead >= 0xc0) size = 2;

    const uint32_t have = available(pos, static_cast<uint32_t>(size));
    // The remaining bytes form one character together, and nothing that follows is joined to it.
    if (have < static_cast<uint32_t>(size)) return pos + have;  // cut short by the end

    uint32_t p = pos + static_cast<uint32_t>(size);
    if (size == 3) {
        const uint32_t code = decode(s + pos, 3);
        if (code >= 0x2600 && code <= 0x27bf) pictograph = 1;
    } else if (size == 4) {
        const uint32_t code = decode(s + pos, 4);
        if (isRegionalIndicator(code)) {
            // Two regional indicators make one flag of eight bytes. A lone one stays a character
            // of its own, so three in a row count as two.
            if (available(p, 4) == 4 && (s[p] & 0xf8) == 0xf0 && isRegionalIndicator(decode(s + p, 4))) {
                p += 4;
                pictograph = 1;
            }
        } else if (isFourBytePictograph(code)) {
            pictograph = 1;
        }
    }

    auto takes = [&](const unsigned char* bytes, uint32_t count) {
        // p moves only on a full match, and the length is checked before memcmp reads the bytes.
        if (available(p, count) != count || std::memcmp(s + p, bytes, count) != 0) return false;
        p += count;
        pictograph = 1;
        return true;
    };
    static constexpr unsigned char kVariationSelector[] = {0xef, 0xb8, 0x8f};
    static constexpr unsigned char kKeycap[] = {0xe2, 0x83, 0xa3};
    // Both are optional, but the order matters: a keycap is the base, the selector, then the
    // enclosing mark, so "1" with both is one character of seven bytes.
    takes(kVariationSelector, 3);
    takes(kKeycap, 3);
    // These four bytes are the skin tone modifiers 0x1f3fb to 0x1f3ff, which belong to the
    // character before them.
    if (available(p, 4) == 4 && s[p] == 0xf0 && s[p + 1] == 0x9f && s[p + 2] == 0x8f && s[p + 3] >= 0xbb &&
        s[p + 3] <= 0xbf) {
        p += 4;
        pictograph = 1;
    }
    return p;
}

uint32_t QorKEMString::walkChars(uint32_t pos, int32_t count) const {
    uint8_t pictograph = 0;
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t next = nextCharPos(pos, pictograph);
        // A count beyond the end stops at the end, which lets split ask for the rest with the
        // largest int32_t.
        if (next == pos) break;
        pos = next;
    }
    return pos;
}

int32_t QorKEMString::find(const char* sought, int32_t start) const {
    makeTextCurrent();
    if (!sought) return -1;
    if (start < 0) start = 0;
    const uint32_t from = walkChars(0, start);
    // The search runs on bytes, and the loop below turns the byte position back into characters:
    // in "é=b" the "=" is at byte 2 and the result is 1.
    const size_t found = std::string_view(text_.c_str(), visibleLength()).find(sought, from);
    if (found == std::string_view::npos) return -1;
    int32_t count = 0;
    uint8_t pictograph = 0;
    for (uint32_t pos = from; pos < found; ++count) {
        const uint32_t next = nextCharPos(pos, pictograph);
        if (next == pos) break;
        pos = next;
    }
    return start + count;
}

void QorKEMString::substr(QorKEMString& out, int32_t first, int32_t count) const {
    makeTextCurrent();
    const uint32_t begin = walkChars(0, first < 0 ? 0 : first);
    // In "héllo", first 1 and count 3 give bytes 1 to 5, "éll". A count of zero or less gives an
    // empty text.
    const uint32_t end = count <= 0 ? begin : walkChars(begin, count);
    std::string piece = text_.substr(begin, end - begin);  // out may be this string
    out.text_ = std::move(piece);
    out.textChanged();
}

void QorKEMString::split(std::vector<QorKEMString>& out, const char* separator) const {
    std::vector<QorKEMString> pieces;  // out may hold this string
    const int32_t rest = std::numeric_limits<int32_t>::max();
    if (!separator || *separator == '\0') {
        // Splitting at nothing would never advance; the whole text is the one piece.
        pieces.emplace_back();
        substr(pieces.back(), 0, rest);
    } else {
        // Measured in characters, because find's results, to which it is added, are character
        // positions.
        const int32_t width = static_cast<int32_t>(QorKEMString(separator).getLength());
        int32_t a = find(separator, 0);
        pieces.emplace_back();
        substr(pieces.back(), 0, a == -1 ? rest : a);
        while (a != -1) {
            // The next piece starts just past the separator. "a,b," gives "a", "b" and an empty
            // last piece: one piece more than there are separators found.
            const int32_t b = a + width;
            a = find(separator, b);
            pieces.emplace_back();
            substr(pieces.back(), b, a == -1 ? rest : a - b);
        }
    }
    out = std::move(pieces);
}

int QorKEMString::compare(const char* text) const {
    makeTextCurrent();
    return compareText(*this, text);
}

int QorKEMString::compareText(const QorKEMString& string, const char* text) {
    const char* mine = string.getCStr();
    const char* theirs = text ? text : "";
    const size_t a = std::strlen(mine);
    const size_t b = std::strlen(theirs);
    const int bytes = std::memcmp(mine, theirs, a < b ? a : b);  // memcmp compares unsigned bytes
    if (bytes != 0) return bytes;
    // With equal shared bytes the shorter text comes first: "ab" is below "abc". Only the sign of
    // the result has meaning, as memcmp may return any size.
    return a < b ? -1 : (a > b ? 1 : 0);
}
