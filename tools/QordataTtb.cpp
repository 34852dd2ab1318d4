/*
 * Turns keys and their translations into a table that is searched by hash. readTexts checks the
 * description and returns entries sorted by hash; tableOf lays them out as tree nodes followed by
 * their zero-ended texts. buildTtbTable gives that table plain, and buildTtbFile hands it on for
 * packing.
 */
#include "tools/QordataTtb.h"

#include "tools/QordataDescription.h"

#include <algorithm>
#include <cstdio>

namespace qordata {
namespace {

constexpr uint32_t kNodeSize = 16;

struct TextEntry {
    uint32_t hash;
    std::string key;  // "KEY:code", for messages
    std::string text;
};

std::vector<TextEntry> readTexts(const json& description) {
    if (!description.is_object()) throw DescriptionError("the description is not an object");
    // A description without "texts" gives an empty table rather than an error.
    const json texts = description.value("texts", json::object());
    if (!texts.is_object()) throw DescriptionError("\"texts\" must be an object of keys");
    const std::vector<std::string>& codes = ttbLanguageCodes();
    std::vector<TextEntry> entries;
    for (const auto& [key, languages] : texts.items()) {
        if (key.empty()) throw DescriptionError("a text key is empty");
        if (!languages.is_object()) throw DescriptionError("\"" + key + "\" must be an object of language codes");
        for (const auto& [code, text] : languages.items()) {
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                throw DescriptionError("\"" + key + "\" has an unknown language code \"" + code + "\"");
            if (!text.is_string()) throw DescriptionError("\"" + key + ":" + code + "\" must be a text");
            const std::string& value = text.get_ref<const std::string&>();
            // The table ends each text at its first zero byte: one inside would cut it short.
            if (value.find('\0') != std::string::npos)
                throw DescriptionError("\"" + key + ":" + code + "\" holds a zero character");
            // Key and language are hashed together, so "TITLE" in "en" is found under the hash of
            // "TITLE:en".
            const std::string fullKey = key + ":" + code;
            entries.push_back({hashOf(fullKey), fullKey, value});
        }
    }
    // The tree needs hash order. The key breaks ties, so a clash names its two keys in a fixed
    // order.
    std::sort(entries.begin(), entries.end(), [](const TextEntry& a, const TextEntry& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.key < b.key;
    });
    // After the sort equal hashes are neighbours, so comparing adjacent pairs finds every clash.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].hash == entries[i - 1].hash) {
            char hash[16];
            std::snprintf(hash, sizeof hash, "%08x", entries[i].hash);
            throw DescriptionError("\"" + entries[i - 1].key + "\" and \"" + entries[i].key + "\" have the same hash " +
                                   hash);
        }
    }
    return entries;
}

// The unnamed string is there for the function type that guardedBuild is given; text tables use no
// base folder.
std::vector<uint8_t> tableOf(const json& description, const std::string&) {
    const std::vector<TextEntry> entries = readTexts(description);
    const TreeLinks tree = buildTree(entries.size());
    Block t;
    // The first word holds the offset of the nodes.
    t.reserve(4);
    // Nodes are reserved together before any text is appended, so node r lies at nodes + 16 * r.
    const uint32_t nodes = t.reserve(uint64_t(kNodeSize) * entries.size());
    t.u32(0, nodes);
    for (size_t r = 0; r < tree.order.size(); ++r) {
        // r counts nodes in stored order, while tree.order[r] picks the entry in hash order that
        // belongs there. The links are indexed by r too.
        const TextEntry& e = entries[tree.order[r]];
        const uint32_t at = nodes + kNodeSize * static_cast<uint32_t>(r);
        std::vector<uint8_t> text(e.text.begin(), e.text.end());
        text.push_back(0);
        t.u32(at, e.hash);
        t.u32(at + 4, tree.left[r]);
        t.u32(at + 8, tree.right[r]);
        t.u32(at + 12, t.append(text));
    }
    return t.bytes;
}

} // namespace

// The list is static, so the reference stays valid between calls. readTexts accepts only these
// codes, in exactly this spelling.
const std::vector<std::string>& ttbLanguageCodes() {
    static const std::vector<std::string> codes = {"ja", "en", "fr", "it", "de", "es",
                                                   "pt", "ru", "nl", "zh-cn", "zh-tw", "ko"};
    return codes;
}

std::optional<std::vector<uint8_t>> buildTtbTable(const json& description, std::string& error) {
    return guardedBuild(&tableOf, description, "", error);
}

std::optional<std::vector<uint8_t>> buildTtbFile(const json& description, std::string& error) {
    return packedFile(buildTtbTable(description, error), "ttb", "the text table", error);
}

} // namespace qordata
