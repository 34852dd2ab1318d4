/*
 * Works out which of the game's language indices to use. getLanguage looks up the store client's
 * language name in a table when the apps interface exists; otherwise it takes a locale name
 * through two steps, first to a primary language number and then to an index. These functions are
 * static, and the one thing an object stores is an optional locale source, which getLanguage
 * reads. A name or number that is not recognised ends as English.
 */
#include "engine/app/QorSPlatformUtility.h"

#include "platform/steam/SteamClient.h"

#include <cctype>
#include <cstring>
#include <locale>
#include <stdexcept>

namespace {

struct LocaleLanguage {
    const char* code;     // the language part of a locale name
    uint32_t primary;     // its primary language number
};

constexpr LocaleLanguage kLocaleLanguages[] = {
    {"zh", 0x04}, {"de", 0x07}, {"en", 0x09}, {"es", 0x0A}, {"fr", 0x0C}, {"it", 0x10}, {"ja", 0x11},
    {"ko", 0x12}, {"nl", 0x13}, {"pt", 0x16}, {"ru", 0x19}, {"sv", 0x1D},
};

} // namespace

QorSPlatformUtility::QorSPlatformUtility() : impl(std::make_unique<QorImpl>()) {}

QorSPlatformUtility::~QorSPlatformUtility() = default;

uint32_t QorSPlatformUtility::languageOfClientName(const char* name) {
    // The position in this table is the result, so the order must match the Language enum: "dutch"
    // stands at 8, the value of kDutch.
    static constexpr const char* kNames[] = {"japanese", "english", "french",   "italian",  "german",   "spanish",
                                             "portuguese", "russian", "dutch", "schinese", "tchinese", "koreana"};
    if (name == nullptr) return kEnglish;
    for (uint32_t index = 0; index < sizeof(kNames) / sizeof(kNames[0]); ++index) {
        if (std::strcmp(name, kNames[index]) == 0) return index;
    }
    return kEnglish;
}

uint32_t QorSPlatformUtility::primaryLanguageOfLocale(std::string_view localeName) {
    // A combined name ("LC_CTYPE=...;LC_MESSAGES=...") names the messages locale for the language.
    const std::size_t messages = localeName.find("LC_MESSAGES=");
    if (messages != std::string_view::npos) {
        localeName.remove_prefix(messages + std::strlen("LC_MESSAGES="));
        const std::size_t end = localeName.find(';');
        if (end != std::string_view::npos) localeName = localeName.substr(0, end);
    }
    std::string code;
    // Just the leading letters count, in lower case: "pt_BR" stops at the underscore and gives
    // "pt", then 0x16. "C" gives "c", which matches no entry, so the result is 0.
    for (char c : localeName) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LocaleLanguage& language : kLocaleLanguages) {
        if (code == language.code) return language.primary;
    }
    return 0;
}

uint32_t QorSPlatformUtility::languageOfPrimaryLanguage(uint32_t primaryLanguage) {
    // The mask keeps the low ten bits, so a number with higher bits set works too: 0x0416 becomes
    // 0x16, Portuguese. English needs no case, since 0x09 reaches the default.
    switch (primaryLanguage & 0x3FFu) {
    case 0x04: return kSimplifiedChinese;
    case 0x07: return kGerman;
    case 0x0A: return kSpanish;
    case 0x0C: return kFrench;
    case 0x10: return kItalian;
    case 0x11: return kJapanese;
    case 0x12: return kKorean;
    case 0x13: return kDutch;
    case 0x16: return kPortuguese;
    case 0x19: return kRussian;
    default: return kEnglish;
    }
}

std::string QorSPlatformUtility::systemLocaleName() {
    // A named locale object reads the user's settings without touching the process locale; a
    // setting that names no installed locale leaves the language unknown.
    try {
        return std::locale("").name();
    } catch (const std::runtime_error&) {
        return std::string();
    }
}

uint32_t QorSPlatformUtility::getLanguage() {
    if (steam::Apps* apps = steam::apps()) return languageOfClientName(apps->getCurrentGameLanguage());
    QorSPlatformUtility* utility = instance();
    const std::string locale =
        utility != nullptr && utility->impl->localeSource ? utility->impl->localeSource() : systemLocaleName();
    return languageOfPrimaryLanguage(primaryLanguageOfLocale(locale));
}
