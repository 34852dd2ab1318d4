#pragma once
// Reads a marked-up UTF-8 text for the layouts: display characters, and tags from "<" to the next
// ">" whose arguments "/" separates. Tags that insert text (variables, character codes, emoji)
// replace themselves in the text and reading goes on at the start of what they inserted, so an
// inserted text may hold tags of its own. Variable expansions nest at most kMaxExpansionDepth deep:
// a value that names itself, directly or through others, stops there instead of growing forever.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QorKEMString;

class QorTextMarkup {
public:
    using Variables = std::map<uint32_t, std::string>;
    static constexpr uint32_t kMaxExpansionDepth = 8;

    struct Tag {
        // Complete arguments, the tag's name first.
        std::vector<std::string> args;
        std::size_t start = 0;  // the "<"
        std::size_t end = 0;    // just after the ">"
        uint32_t depth = 0;     // variable expansions around the "<"
        bool is(const char* name) const { return !args.empty() && args[0] == name; }
        std::size_t count() const { return args.size(); }
    };

    // The text up to its first zero byte; variables may be null.
    QorTextMarkup(const QorKEMString& text, const Variables* variables);
    QorTextMarkup(std::string_view text, const Variables* variables);

    bool atEnd() const { return pos_ >= text_.size(); }
    // The byte at the reading position (0 at the end).
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    // Moves past one byte (a newline).
    void skipByte();

    // At a "<": reads the tag and moves past its ">". A tag cut off by the end of the text
    // completes no argument: false, and the reading position is the end.
    bool readTag(Tag& tag);
    // "<var/NAME>": the rest of the text becomes the variable's value followed by what followed the
    // tag, read from the value's start. False (nothing changes) without a name, for a name the
    // variables lack, or when the tag already sits kMaxExpansionDepth expansions deep.
    bool expandVariable(const Tag& tag);
    // The tag just read becomes replacement, and reading goes on at its start.
    void replaceTag(const Tag& tag, std::string_view replacement);
    // The same for a text that may hold tags which insert text again (an emoji's replacement):
    // it counts as one level of expansion, and is refused (false) at the depth limit.
    bool expandTag(const Tag& tag, std::string_view replacement);

    // The next display character (with the pictograph partners the engine string joins to it)
    // into out; false at the end.
    bool nextChar(std::string& out, uint8_t& pictograph);

    // The current depth of variable expansion at the reading position.
    uint32_t depth() const;
    const std::string& text() const { return text_; }
    std::size_t position() const { return pos_; }

    // "<code/N>": N with base prefixes (decimal, "0x" hexadecimal, leading "0" octal) cut to one
    // UTF-16 unit, as UTF-8 (empty for 0).
    static std::string codeUnitText(const std::string& argument);

private:
    // A region of inserted text: it runs from the reading position's side up to end.
    struct Region {
        std::size_t end;
        uint32_t depth;
    };
    void dropEndedRegions();

    std::string text_;
    std::size_t pos_ = 0;
    const Variables* variables_;
    std::vector<Region> regions_;  // nested, innermost last
};
