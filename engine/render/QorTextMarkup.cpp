/*
 * Keeps a private copy of the text with a reading position and rewrites that copy when a tag
 * inserts something. Each replacement throws away what was already read and restarts at position
 * 0, so a Tag's offsets hold only until the next one. The regions remember how deeply the unread
 * text is nested in insertions, which is what stops endless expansion.
 */
#include "engine/render/QorTextMarkup.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "engine/storage/QorTextEncoding.h"

#include <cstdlib>
#include <cstring>

namespace {

// Texts stop at their first zero byte, as every walk of the engine string does.
std::string_view untilZero(std::string_view text) {
    const std::size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

} // namespace

QorTextMarkup::QorTextMarkup(const QorKEMString& text, const Variables* variables)
    : QorTextMarkup(std::string_view(text.getCStr(), text.getByteLength()), variables) {}

QorTextMarkup::QorTextMarkup(std::string_view text, const Variables* variables)
    : text_(untilZero(text)), variables_(variables) {}

void QorTextMarkup::skipByte() {
    if (!atEnd()) ++pos_;
    dropEndedRegions();
}

// Regions nest with the innermost last, so the back one ends first and checking from there is
// enough.
void QorTextMarkup::dropEndedRegions() {
    while (!regions_.empty() && regions_.back().end <= pos_) regions_.pop_back();
}

uint32_t QorTextMarkup::depth() const {
    for (auto it = regions_.rbegin(); it != regions_.rend(); ++it) {
        if (it->end > pos_) return it->depth;
    }
    return 0;
}

bool QorTextMarkup::readTag(Tag& tag) {
    tag.args.clear();
    tag.start = pos_;
    // Taken before the position moves: a tag that closes its region, as in a value that is just
    // "<var/A>", would otherwise lose its depth and expand forever.
    tag.depth = depth();
    std::string argument;
    for (std::size_t i = pos_ + 1; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '>') {
            tag.args.push_back(std::move(argument));
            tag.end = i + 1;
            pos_ = tag.end;
            dropEndedRegions();
            return true;
        }
        if (c == '/') {
            tag.args.push_back(std::move(argument));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            argument.clear();
        } else {
            argument += c;
        }
    }
    tag.args.clear();
    tag.end = text_.size();
    pos_ = text_.size();
    regions_.clear();
    return false;
}

void QorTextMarkup::replaceTag(const Tag& tag, std::string_view replacement) {
    replacement = untilZero(replacement);
    const std::size_t rest = tag.end <= text_.size() ? tag.end : text_.size();
    std::string next;
    next.reserve(replacement.size() + (text_.size() - rest));
    next.append(replacement);
    next.append(text_, rest, std::string::npos);
    // Regions that ended inside the tag are over; the others move with the text after it.
    std::vector<Region> kept;
    // In "ab<var/N>cd" the tag ends at 9. With the replacement "xyz", a region ending at 11 now
    // ends at 11 - 9 + 3 = 5.
    for (const Region& region : regions_) {
        if (region.end > rest) kept.push_back({region.end - rest + replacement.size(), region.depth});
    }
    regions_ = std::move(kept);
    text_ = std::move(next);
    pos_ = 0;
}

bool QorTextMarkup::expandVariable(const Tag& tag) {
    if (variables_ == nullptr || tag.count() < 2) return false;
    auto found = variables_->find(hashName(tag.args[1].c_str()));
    if (found == variables_->end()) return false;
    return expandTag(tag, found->second);
}

bool QorTextMarkup::expandTag(const Tag& tag, std::string_view replacement) {
    // A value that names itself expands eight times; the tag inside the eighth insertion has depth
    // 8 and is skipped.
    if (tag.depth >= kMaxExpansionDepth) return false;
    replacement = untilZero(replacement);
    replaceTag(tag, replacement);
    // The inserted text is the innermost region: every other one reaches past it.
    if (!replacement.empty()) regions_.push_back({replacement.size(), tag.depth + 1});
    return true;
}

bool QorTextMarkup::nextChar(std::string& out, uint8_t& pictograph) {
    pictograph = 0;
    out.clear();
    if (atEnd()) return false;
    uint32_t next = QorKEMString::nextCharPos(text_.c_str(), uint32_t(text_.size()), uint32_t(pos_), pictograph);
    // Guarantees progress of at least one byte, without which a caller's loop would not end.
    if (next <= pos_) next = uint32_t(pos_ + 1);
    out.assign(text_, pos_, next - pos_);
    pos_ = next;
    dropEndedRegions();
    return true;
}

std::string QorTextMarkup::codeUnitText(const std::string& argument) {
    // "0x263a" and "9786" give the same unit; "0x1F600" is cut to 0xF600, and text without a
    // number gives 0.
    const uint16_t unit = uint16_t(std::strtoll(argument.c_str(), nullptr, 0));
    if (unit == 0) return {};
    const char bytes[2] = {char(unit & 0xFF), char(unit >> 8)};
    std::string utf8;
    if (!convertEncodingBytes(utf8, std::string_view(bytes, 2), kTextUtf16, kTextUtf8)) return {};
    return std::string(untilZero(utf8));
}
