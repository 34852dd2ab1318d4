#pragma once
// The installation's system data: its one flag word and its changed byte.
#include <cstdint>

class cSystemDataLink {
public:
    virtual ~cSystemDataLink() = default;
    virtual uint32_t getFlagWord() const = 0;
    virtual void setFlagWord(uint32_t word) = 0;
    virtual void markChanged() = 0;
    // 1 when the bosses of the boss rush use their hard items.
    virtual uint32_t getBossRushBossDifficulty() const { return 0; }
};
