#pragma once
// The one string value of the engine and of the task scripts: a UTF-8 text with a float, a 64-bit
// integer, a display-character count and the name hash beside it. Each representation is derived
// from another on demand and cached; the validity flags say which are current.
#include <cstdint>
#include <string>
#include <vector>

class QorKEMString {
public:
    // Validity flags: which representations are current.
    static constexpr uint32_t kValidText = 0x01;
    static constexpr uint32_t kValidInteger = 0x02;
    static constexpr uint32_t kValidFloat = 0x04;
    static constexpr uint32_t kValidLength = 0x08;
    static constexpr uint32_t kValidHash = 0x10;
    static constexpr uint32_t kValidAll = 0x1f;

    static constexpr int32_t kDefaultFractionDigits = 10;
    // The float text is built in a 64-byte buffer; more digits than this would not fit beside the
    // point, the integer digits and the terminator.
    static constexpr int32_t kMaxFractionDigits = 51;
    // Formatted output is cut to this many bytes.
    static constexpr uint32_t kFormatLimit = 1022;

    // The empty text with every representation current (0, 0.0, length 0, the empty text's hash).
    QorKEMString();
    explicit QorKEMString(const char* text);
    // Copies carry the text and every cached field unchanged.
    QorKEMString(const QorKEMString& other) = default;
    QorKEMString& operator=(const QorKEMString& other) = default;
    // A moved-from string is a new string again.
    QorKEMString(QorKEMString&& other) noexcept;
    QorKEMString& operator=(QorKEMString&& other) noexcept;
    ~QorKEMString() = default;

    // Text changes: each leaves only the text current.
    void setText(const char* text);
    QorKEMString& appendText(const QorKEMString& other);
    void append(const char* text);
    void appendChar(char byte);
    // Pads with zero bytes or cuts to the given number of bytes.
    void resize(uint32_t length);
    QorKEMString& format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Number stores: the stored number becomes the only current representation.
    void setFloat(float value);
    void setInteger(int64_t value);
    int32_t getFractionDigits() const { return fractionDigits_; }
    void setFractionDigits(int32_t digits) { fractionDigits_ = digits; }

    // Readers. Each derives what it needs from the current representations and caches it; the
    // logical value never changes, so they are const.
    const char* getCStr() const;
    // Number of bytes held, including any zero bytes that resize padded in.
    uint32_t getByteLength() const;
    // Integer first from the integer, then the text, then the float (truncated, not cached).
    int64_t getInt64() const;
    // Float first from the float, then the text, then the integer (converted, not cached).
    float getFloat() const;
    uint32_t getHash() const;
    // Number of display characters.
    uint32_t getLength() const;
    uint32_t getValidFlags() const { return flags_; }

    // Text-to-number steps: store the result beside the text and mark it current.
    int64_t parseInt64() const;
    float updateFloatFromText() const;

    // The byte position after the display character at pos; pictograph is set when the
    // character should be drawn as a pictograph.
    uint32_t nextCharPos(uint32_t pos, uint8_t& pictograph) const;
    // The same over any zero-terminated text of the given byte length, for code that steps
    // through texts it does not hold as engine strings.
    static uint32_t nextCharPos(const char* text, uint32_t length, uint32_t pos, uint8_t& pictograph);

    // Character index of the sought text at or after character index start, or -1.
    int32_t find(const char* sought, int32_t start) const;
    // out = count display characters from character index first (a count beyond the end takes
    // the rest; a negative count takes nothing).
    void substr(QorKEMString& out, int32_t first, int32_t count) const;
    // The pieces between occurrences of the separator; an empty separator gives the whole text.
    void split(std::vector<QorKEMString>& out, const char* separator) const;

    int compare(const char* text) const;
    static int compareText(const QorKEMString& string, const char* text);

private:
    void makeTextCurrent() const;
    // Bytes up to the first zero byte: the text every walk, hash and comparison sees.
    uint32_t visibleLength() const;
    // Byte position after walking count display characters from pos (stops at the end).
    uint32_t walkChars(uint32_t pos, int32_t count) const;
    void textChanged() { flags_ = kValidText; }

    // The representations are a cache of one logical value, so const readers may fill them.
    mutable std::string text_;
    mutable float float_ = 0.0f;
    mutable uint32_t flags_ = kValidAll;
    mutable uint32_t charCount_ = 0;
    mutable uint32_t hash_;
    int32_t fractionDigits_ = kDefaultFractionDigits;
    mutable int64_t integer_ = 0;
};
