/*
 * Lays out text glyph by glyph at a moving pen and, with build, finds room for the glyphs in one
 * shared atlas and gives the sprite its geometry. The character loop leaves two traces: quads_ for
 * what is drawn and records_ for what needs atlas room, joined by an index. Tags change the
 * engine's style stacks and so the glyph list in use. Placement waits for the loop's end, because
 * one atlas must take the whole text, and precedes the geometry, whose texture coordinates it
 * fills in. Nothing here empties records_ for a second run, so an object serves one.
 */
#include "engine/render/QorTextLayoutScalable.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "engine/render/QorGlyph.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSOSprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr uint32_t kAtlas = QorSFontEng::kAtlasSize;
static_assert(QorGlyph::kMaxGlyphSide <= kAtlas, "every glyph the faces render fits an atlas");
constexpr uint32_t kAtlasRowBytes = kAtlas * 4;

} // namespace

QorTextLayoutScalable::QorTextLayoutScalable(QorSFontEng& engine, QorSFontEng::QorTextSprite& sprite, int32_t hAlign,
                                             int32_t vAlign, const QorKEMString& text, bool build,
                                             const QorSFontEng::Variables* variables)
    : QorTextLayout(engine, sprite, hAlign, vAlign, text, variables), build_(build) {
    records_.reserve(256);
}

// Has to follow a change of the size or font name stack. listKey_ becomes part of the atlas keys,
// so list and key must belong together. The list may be null; run checks for that after the tags.
void QorTextLayoutScalable::fetchGlyphList() {
    list_ = engine_.getGlyphList(listKey_);
}

// run returns straight after this, before placeInAtlas, so the sprite also keeps the atlas places
// that its previous picture still uses.
void QorTextLayoutScalable::abandon() {
    // The measurements stay cleared and the scene object keeps its previous picture.
    const float startSize = style_.size;
    sprite_.clear();
    sprite_.layoutBox.height = startSize;
}

// The faces are tried in list order and the first one that has the character wins; null means that
// no face has it.
QorGlyph::QorGlyphData::SPtr QorTextLayoutScalable::findGlyph(const QorKEMString& character, bool pictograph) const {
    QorGlyph::QorGlyphData::SPtr found;
    for (const QorGlyph::SPtr& face : list_->faces) {
        if ((found = face->getGlyphData(character, pictograph, style_.antialiased != 0))) break;
    }
    // found already holds the glyph through its own pointer, so the caller can use it whatever
    // this does to the caches.
    engine_.boundGlyphCaches(list_.get());
    return found;
}

void QorTextLayoutScalable::keepForAtlas(GlyphRecord& record) {
    if (fitsNoAtlas_ || !record.glyph) {
        record.glyph = nullptr;
        return;
    }
    // An atlas stores one place per key, so a repeated character adds no area: "aaa" counts a
    // single glyph.
    if (!measuredKeys_.insert(record.key).second) return;
    glyphArea_ += uint64_t(record.glyph->width) * record.glyph->height;
    // The area only rules atlases out. A text below the limit can still fail to pack, which
    // tryAtlas finds out.
    if (glyphArea_ <= uint64_t(kAtlas) * kAtlas) return;
    // No atlas can take every glyph any more: placing nothing is the outcome already.
    fitsNoAtlas_ = true;
    for (GlyphRecord& earlier : records_) earlier.glyph = nullptr;
    measuredKeys_.clear();
}

// Works through consecutive tags until the next byte is not "<", so inserted text that starts with
// a tag is handled in the same call. Unknown tags are dropped, since readTag has already moved
// past them.
void QorTextLayoutScalable::applyTags() {
    QorTextMarkup::Tag tag;
    while (markup_.peek() == '<') {
        if (!markup_.readTag(tag)) return;
        if (tag.is("size")) {
            std::vector<float>& sizes = engine_.sizeStack;
            // "<size/24>" has two arguments and pushes 24; a bare "<size>" has one and returns to
            // the size before. The bottom entry is never popped, so back() stays valid however
            // many closing tags a text has.
            if (tag.count() == 2) {
                sizes.push_back(QorKEMString(tag.args[1].c_str()).updateFloatFromText());
            } else if (tag.count() == 1 && sizes.size() >= 2) {
                sizes.pop_back();
            }
            fetchGlyphList();
        } else if (tag.is("color")) {
            applyColorTag(tag);
        } else if (tag.is("name")) {
            std::vector<QorKEMString>& names = engine_.fontNameStack;
            if (tag.count() == 2) {
                names.emplace_back(tag.args[1].c_str());
            } else if (tag.count() == 1 && names.size() >= 2) {
                names.pop_back();
            }
            fetchGlyphList();
        } else if (tag.is("var")) {
            markup_.expandVariable(tag);
        } else if (tag.is("pos")) {
            applyPosTag(tag);
        } else if (tag.is("code")) {
            if (tag.count() >= 2) {
                markup_.replaceTag(tag, QorTextMarkup::codeUnitText(tag.args[1]));
                // The character is drawn as it stands, even a "<": this is how markup text shows one.
                return;
            }
        } else if (tag.is("emoji")) {
            if (tag.count() < 2) continue;
            auto found = engine_.colorEmoji.find(hashName(tag.args[1].c_str()));
            if (found == engine_.colorEmoji.end()) continue;
            // Large enough for any 32-bit value: "0x", at most eight digits and the terminator
            // take 11 bytes.
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", unsigned(found->second.code));
            // For code 0x263a in font F this gives "<name/F><code/0x263a><name>". The loop goes on
            // with the first two tags and returns at the character; the closing "<name>" is read
            // on the next call, after the character was drawn in F.
            std::string replacement = "<name/";
            replacement += found->second.fontName.getCStr();
            replacement += "><code/";
            replacement += code;
            replacement += "><name>";
            markup_.expandTag(tag, replacement);
        }
    }
}

void QorTextLayoutScalable::finishLine(bool last) {
    // The width and the tallest ascent of a line are known only once it is complete, so its quads
    // are first laid from x 0 with the baseline at penY_ and moved here. With hFactor_ 0.5 and the
    // pen at 100 they go 50 to the left; an ascent of 1280, in 64ths, lowers them by 20.
    const float shift = hFactor_ * penX_;
    const float rise = float(ascent_) / 64.0f;
    for (std::size_t q = lineQuadStart_; q < quads_.size(); ++q) {
        for (int corner = 0; corner < 4; ++corner) {
            quads_[q].x[corner] -= shift;
            quads_[q].y[corner] -= rise;
        }
    }
    const float lineHeight = float(ascent_ + descent_) / 64.0f;
    const float advance = lineHeight + style_.lineSpacing;
    finishLineBoxes(shift, last ? lineHeight : advance);
    if (last) return;
    startNewLine(advance);
    // The new line starts from the metrics of the current list, so a line without glyphs still has
    // a height.
    ascent_ = list_ ? list_->ascent : 0;
    descent_ = list_ ? list_->descent : 0;
}

void QorTextLayoutScalable::run() {
    // The stacks belong to the engine and outlive a layout. Resetting them to one entry drops what
    // unclosed tags of an earlier text left behind.
    engine_.sizeStack.assign(1, style_.size);
    engine_.colorStack.assign(1, style_.color);
    engine_.fontNameStack.assign(1, style_.fontName);
    fetchGlyphList();
    ascent_ = list_ ? list_->ascent : 0;
    descent_ = list_ ? list_->descent : 0;
    sprite_.clear();
    sprite_.layoutBox.height = engine_.sizeStack.back();
    if (build_) {
        // Every key the sprite holds starts as stale, and each character met below takes its key
        // out. What remains is given back in placeInAtlas.
        for (const auto& [key, place] : sprite_.glyphPlaces) staleKeys_.insert(key);
    }

    std::string character;
    while (!markup_.atEnd()) {
        if (style_.markup == 1) applyTags();
        // A size or name tag may just have switched to a list that does not exist.
        if (list_ == nullptr) return abandon();
        if (markup_.atEnd()) break;

        bool newline = false;
        uint8_t pictograph = 0;
        if (markup_.peek() == '\n') {
            markup_.skipByte();
            newline = true;
            if (markup_.atEnd()) break;  // no empty last line
        } else {
            markup_.nextChar(character, pictograph);
        }

        QorGlyph::QorGlyphData::SPtr glyph;
        float advance = 0.0f;
        if (!newline) {
            const bool tab = character == "\t";
            // A tab borrows the glyph of the space and advances four times as far.
            glyph = findGlyph(QorKEMString(tab ? " " : character.c_str()), pictograph != 0);
            if (!glyph) glyph = findGlyph(QorKEMString("?"), pictograph != 0);
            if (glyph) advance = float(glyph->advance) / 64.0f * (tab ? 4.0f : 1.0f);
            // The key is built from the original character even when "?" or a space stands in for
            // it, so such a character gets an atlas entry of its own.
            QorKEMString keyText = listKey_;
            keyText.append("/");
            keyText.append(character.c_str());
            const uint32_t key = keyText.getHash();
            staleKeys_.erase(key);
            records_.push_back({key, build_ ? glyph : nullptr, nullptr, -1});
            if (build_) keepForAtlas(records_.back());
        }

        // The line is closed before the glyph that would cross the limit: with maxWidth 100, pen
        // 90 and advance 12, the glyph opens the next line.
        if (glyph && penX_ + advance > style_.maxWidth) {
            // Only a glyph wider than the whole width can meet an empty line.
            if (!lineHasGlyphs()) return abandon();
            finishLine(false);
        }
        if (newline) finishLine(false);
        // Newlines end here, and so do characters for which not even "?" was found; the latter
        // take no width.
        if (!glyph) continue;

        // Tags can change the list within a line, so the line grows to its tallest list.
        ascent_ = std::max(ascent_, list_->ascent);
        descent_ = std::max(descent_, list_->descent);
        // y grows upward, so lines run into the negative. With penY_ at -40, ascent 1280 and
        // descent 320, the line's bottom is -65; a maxHeight of 60 drops the whole line, not just
        // this glyph, and ends the text.
        if (penY_ - float(ascent_ + descent_) / 64.0f < -style_.maxHeight) {
            removeLineQuads();
            // Records of the dropped line would otherwise index past the end of quads_ in
            // placeInAtlas. They keep their glyphs and still get atlas places.
            for (GlyphRecord& record : records_) {
                if (record.quad >= int64_t(quads_.size())) record.quad = -1;
            }
            break;
        }
        // A glyph outside the range gets no quad but keeps its record and still moves the pen.
        if (inDrawnRange()) {
            Quad quad;
            const float left = float(glyph->bearingX) / 64.0f + penX_;
            const float top = float(glyph->bearingY) / 64.0f + penY_;
            // The corners sit on the first and last pixel: left 10 and width 8 give right 17. The
            // texture coordinates in placeInAtlas subtract the same 1, and the two must stay in
            // step.
            const float right = left + (float(glyph->width) - 1.0f);
            const float bottom = top - (float(glyph->height) - 1.0f);
            const float xs[4] = {left, right, left, right};
            const float ys[4] = {top, top, bottom, bottom};
            std::copy(xs, xs + 4, quad.x);
            std::copy(ys, ys + 4, quad.y);
            quad.color = pictograph != 0 ? QorColor4{1.0f, 1.0f, 1.0f, 1.0f} : engine_.colorStack.back();
            quads_.push_back(quad);
            records_.back().quad = int64_t(quads_.size()) - 1;
        }
        placeGlyph(advance);
    }
    // Only a text for which the loop never ran can arrive here without a list.
    if (list_ == nullptr) return abandon();

    const float lastLineHeight = float(ascent_ + descent_) / 64.0f;
    finishLine(true);
    finishLayout(lastLineHeight, 0.0f);

    if (!build_) return;
    // Has to come before buildBlob, since it writes u and v into the quads.
    placeInAtlas();
    sprite_.sprite->setGeometry(buildBlob(quads_.data(), quads_.size(), kFormatColored), 0);
}

// On success places has one entry per record, in the same order, and fresh names the keys that
// still need their pixels uploaded. For "aba" in an empty atlas, places holds A, B, A and fresh
// two keys.
bool QorTextLayoutScalable::tryAtlas(QorSFontEng::QorFontTexture& atlas,
                                     std::vector<QorRectAllocator::QorRect::SPtr>& places,
                                     std::set<uint32_t>& fresh) const {
    places.clear();
    fresh.clear();
    std::map<uint32_t, QorRectAllocator::QorRect*> taken;
    for (const GlyphRecord& record : records_) {
        if (!record.glyph) {
            // An empty entry keeps the indices of places and records_ aligned.
            places.emplace_back();
            continue;
        }
        if (auto placed = atlas.glyphPlaces.find(record.key); placed != atlas.glyphPlaces.end()) {
            places.push_back(placed->second);
        } else if (auto earlier = taken.find(record.key); earlier != taken.end()) {
            // Allocated earlier in this same try. The raw pointer is still valid because places
            // holds the rectangle.
            places.emplace_back(earlier->second);
        } else {
            QorRectAllocator::QorRect::SPtr place =
                atlas.allocator ? atlas.allocator->allocate(record.glyph->width, record.glyph->height) : nullptr;
            if (!place) {
                // Dropping the places gives this try's allocations back.
                places.clear();
                fresh.clear();
                return false;
            }
            taken[record.key] = place.get();
            fresh.insert(record.key);
            places.push_back(std::move(place));
        }
    }
    return true;
}

// Places (0,0), (12,0) and (500,500), each 10 by 10, show the cut. The first two share a 22 by 10
// box, area 220, and stay together; the second and third would span 498 by 510, area 253980, so
// the chain is cut there and two boxes result.
std::vector<QorTextLayoutScalable::Place> QorTextLayoutScalable::uploadBoxes(std::vector<Place> pending) {
    std::vector<Place> boxes;
    if (pending.empty()) return boxes;
    auto unionArea = [](const Place& a, const Place& b) {
        const uint64_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const uint64_t x1 = std::max(uint64_t(a.x) + a.width, uint64_t(b.x) + b.width);
        const uint64_t y1 = std::max(uint64_t(a.y) + a.height, uint64_t(b.y) + b.height);
        return (x1 - x0) * (y1 - y0);
    };
    struct Link {
        Place place;
        uint64_t area;  // of the bounding box with the next place of the chain
    };
    // Lies above kUploadSplitArea, so the last link always closes the box that is still open.
    constexpr uint64_t kChainEnd = 0xFFFFFFFFu;
    std::vector<Link> chain;
    chain.push_back({pending.front(), kChainEnd});
    pending.erase(pending.begin());
    while (!pending.empty()) {
        std::size_t best = 0;
        uint64_t bestArea = std::numeric_limits<uint64_t>::max();
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const uint64_t area = unionArea(chain.back().place, pending[i]);
            // Strictly smaller, so of equal candidates the earliest pending one is taken.
            if (area < bestArea) {
                bestArea = area;
                best = i;
            }
        }
        chain.back().area = bestArea;
        chain.push_back({pending[best], kChainEnd});
        pending.erase(pending.begin() + std::ptrdiff_t(best));
    }
    bool open = false;
    uint64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Link& link : chain) {
        const Place& p = link.place;
        if (!open) {
            x0 = p.x;
            y0 = p.y;
            x1 = uint64_t(p.x) + p.width;
            y1 = uint64_t(p.y) + p.height;
            open = true;
        } else {
            x0 = std::min<uint64_t>(x0, p.x);
            y0 = std::min<uint64_t>(y0, p.y);
            x1 = std::max<uint64_t>(x1, uint64_t(p.x) + p.width);
            y1 = std::max<uint64_t>(y1, uint64_t(p.y) + p.height);
        }
        // Only the area shared with the next place is tested, so a box grown over many close links
        // may itself cover more than kUploadSplitArea.
        if (link.area >= kUploadSplitArea) {
            boxes.push_back({uint32_t(x0), uint32_t(y0), uint32_t(x1 - x0), uint32_t(y1 - y0)});
            open = false;
        }
    }
    return boxes;
}

// places and fresh must come from the same successful tryAtlas, as places is read by record index.
void QorTextLayoutScalable::upload(QorSFontEng::QorFontTexture& atlas,
                                   const std::vector<QorRectAllocator::QorRect::SPtr>& places,
                                   const std::set<uint32_t>& fresh) const {
    if (!atlas.pixelCopy || atlas.pixelCopy->size < QorSFontEng::kAtlasBytes) return;
    // Each new key once, in ascending key order.
    std::map<uint32_t, std::pair<const QorRectAllocator::QorRect*, const QorGlyph::QorGlyphData*>> fresher;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (places[i] && fresh.count(records_[i].key) != 0) {
            fresher.emplace(records_[i].key, std::make_pair(places[i].get(), records_[i].glyph.get()));
        }
    }
    std::vector<Place> pending;
    uint8_t* image = atlas.pixelCopy->data;
    for (const auto& [key, entry] : fresher) {
        const QorRectAllocator::QorRect& place = *entry.first;
        const QorGlyph::QorGlyphData& glyph = *entry.second;
        if (uint64_t(place.x) + glyph.width > kAtlas || uint64_t(place.y) + glyph.height > kAtlas) continue;
        if (!glyph.pixels || uint64_t(glyph.width) * glyph.height * 4 > glyph.pixels->size) continue;
        for (uint32_t r = 0; r < glyph.height; ++r) {
            std::memcpy(image + (uint64_t(place.y + r) * kAtlas + place.x) * 4,
                        glyph.pixels->data + uint64_t(r) * glyph.width * 4, uint64_t(glyph.width) * 4);
        }
        pending.push_back({place.x, place.y, place.width, place.height});
    }
    // A box can also cover glyphs placed earlier. Its pixels are therefore read from pixelCopy,
    // which must already hold the new glyphs, and the neighbours are rewritten with their own
    // content.
    for (const Place& box : uploadBoxes(std::move(pending))) {
        const uint32_t rowBytes = box.width * 4;
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(rowBytes * box.height));
        for (uint32_t r = 0; r < box.height; ++r) {
            std::memcpy(buffer->data + uint64_t(r) * rowBytes,
                        image + uint64_t(box.y + r) * kAtlasRowBytes + uint64_t(box.x) * 4, rowBytes);
        }
        if (atlas.texture) {
            QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(*atlas.texture, QorSharedBufferRange(buffer, 0, buffer->size),
                                                          0u, int32_t(box.x), int32_t(box.y), int32_t(box.width),
                                                          int32_t(box.height));
        }
    }
}

QorSFontEng::QorFontTexture* QorTextLayoutScalable::firstFittingAtlas(std::vector<QorRectAllocator::QorRect::SPtr>& places,
                                                                     std::set<uint32_t>& fresh) const {
    for (const QorSFontEng::QorFontTexture::SPtr& atlas : engine_.atlases) {
        if (tryAtlas(*atlas, places, fresh)) return atlas.get();
    }
    return nullptr;
}

// Tries the listed atlases first, then, at kAtlasLimit, the same atlases after reclaiming space,
// and a new atlas only below the limit. Old places are given back after the choice, so glyphs this
// sprite already has in an atlas are found again without an upload.
void QorTextLayoutScalable::placeInAtlas() {
    std::vector<QorRectAllocator::QorRect::SPtr> places;
    std::set<uint32_t> fresh;
    QorSFontEng::QorFontTexture* chosen = fitsNoAtlas_ ? nullptr : firstFittingAtlas(places, fresh);
    if (chosen == nullptr && !fitsNoAtlas_ && engine_.atlases.size() >= QorSFontEng::kAtlasLimit &&
        engine_.reclaimAtlasSpace()) {
        chosen = firstFittingAtlas(places, fresh);
    }
    if (chosen == nullptr && !fitsNoAtlas_ && engine_.atlases.size() < QorSFontEng::kAtlasLimit) {
        QorSFontEng::QorFontTexture* made = engine_.createFontTexture();
        if (tryAtlas(*made, places, fresh)) {
            chosen = made;
        } else if (made->listed) {
            // An atlas that cannot take the glyphs now never will: keeping it would add another
            // empty atlas at every layout of this text.
            made->listed = false;
            engine_.atlases.erase(made->listPosition);
        }
    }

    if (chosen != nullptr && chosen == sprite_.atlas.get()) {
        for (uint32_t key : staleKeys_) {
            auto held = sprite_.glyphPlaces.find(key);
            if (held == sprite_.glyphPlaces.end()) continue;
            // A count of 2 means this sprite's map and the atlas's map. Another sprite using the
            // glyph raises it, and the entry then stays.
            if (held->second && held->second->sharedCount() == 2) chosen->glyphPlaces.erase(key);
            sprite_.glyphPlaces.erase(held);
        }
    } else {
        // Works on sprite_.atlas, so it has to run before that pointer moves to the chosen atlas.
        sprite_.releaseGlyphPlaces();
    }
    if (chosen == nullptr) return;

    // New places are uploaded whether or not this layout draws them: a later layout finds them in
    // the atlas's map and draws them without another upload.
    if (!fresh.empty()) upload(*chosen, places, fresh);

    for (std::size_t i = 0; i < records_.size(); ++i) {
        const QorRectAllocator::QorRect::SPtr& place = places[i];
        if (!place) continue;
        const GlyphRecord& record = records_[i];
        // The atlas's entry lets later layouts find the glyph; the sprite's entry is the hold that
        // keeps it from being given back.
        chosen->glyphPlaces[record.key] = place;
        sprite_.glyphPlaces[record.key] = place;
        if (record.quad < 0) continue;
        Quad& quad = quads_[std::size_t(record.quad)];
        const float left = float(place->x) / float(kAtlas);
        const float top = float(place->y) / float(kAtlas);
        // Ends on the last texel: x 16 and width 8 give 16/kAtlas to 23/kAtlas.
        const float right = (float(place->x) + float(place->width) - 1.0f) / float(kAtlas);
        const float bottom = (float(place->y) + float(place->height) - 1.0f) / float(kAtlas);
        const float us[4] = {left, right, left, right};
        const float vs[4] = {top, top, bottom, bottom};
        std::copy(us, us + 4, quad.u);
        std::copy(vs, vs + 4, quad.v);
    }
    sprite_.atlas = chosen;
    sprite_.sprite->setTextureSet(chosen->textureSet.get());
}
