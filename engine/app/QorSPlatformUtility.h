#pragma once
// What the game asks of the platform: the game's language, from the store client when it runs,
// else from the user's locale.
#include "engine/core/QorSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QorSPlatformUtility : public QorTSingleton<QorSPlatformUtility> {
public:
    // Language indices.
    enum Language : uint32_t {
        kJapanese = 0, kEnglish, kFrench, kItalian, kGerman, kSpanish, kPortuguese, kRussian, kDutch,
        kSimplifiedChinese, kTraditionalChinese, kKorean,
    };

    // The user's locale name ("ja_JP.UTF-8", "pt_BR", "C" ...).
    using LocaleSource = std::function<std::string()>;

    class QorImpl {
    public:
        LocaleSource localeSource;
    };

    QorSPlatformUtility();
    ~QorSPlatformUtility() override;

    // The store client's game language when its apps interface exists, else the user locale's
    // language; 1 (English) for anything unknown.
    static uint32_t getLanguage();

    // The index of a store-client language name ("japanese" ... "koreana"); 1 for other names.
    static uint32_t languageOfClientName(const char* name);
    // The primary language number of a locale name (0x11 Japanese, 0x16 Portuguese ...), 0 for
    // a name of no known language.
    static uint32_t primaryLanguageOfLocale(std::string_view localeName);
    // The index of a primary language number; 1 for others.
    static uint32_t languageOfPrimaryLanguage(uint32_t primaryLanguage);
    // The locale the process was started with, read without changing the process locale.
    static std::string systemLocaleName();

    // Replaces where the user's locale comes from (tests); an empty source means the system's.
    void setLocaleSource(LocaleSource source) { impl->localeSource = std::move(source); }

    std::unique_ptr<QorImpl> impl;
};
