#pragma once
// Text sprites from a test's own factory, answering the framework's links while it lives; no
// text scrolls.
#include <functional>
#include <utility>

#include "game/framework/links/cTextLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeTextLinks : public cTextLinks {
public:
    explicit cFakeTextLinks(std::function<cTextPart*(const char* fontFile)> factory = nullptr)
        : createPart(std::move(factory)) {}

    // Nothing is made while empty.
    std::function<cTextPart*(const char* fontFile)> createPart;

    cTextPart* createTextPart(const char* fontFile) override { return createPart ? createPart(fontFile) : nullptr; }
    cTextScrollPart* createTextScroll() override { return nullptr; }

private:
    cLinkInstall<cTextLinks> install_{*this};
};
