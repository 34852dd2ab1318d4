#pragma once
// The players' sheets as a test gives them, answering the framework's links while it lives.
#include <cstdint>
#include <functional>
#include <utility>

#include "game/framework/links/cPlayerSheetLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePlayerSheetLinks : public cPlayerSheetLinks {
public:
    // The initial maximum life of a character; 0 while empty.
    std::function<float(uint32_t character)> initialMaxLife;

    explicit cFakePlayerSheetLinks(std::function<float(uint32_t character)> life = nullptr)
        : initialMaxLife(std::move(life)) {}

    float characterInitialMaxLife(uint32_t character) const override {
        return initialMaxLife ? initialMaxLife(character) : 0.0f;
    }

private:
    cLinkInstall<cPlayerSheetLinks> install_{*this};
};
