#pragma once
// The boss event of one boss fight, as the bosses see it: its state word, its first flag byte
// and whether its last attack is fought with the allies' help.
#include <cstdint>

class cBossEventLink {
public:
    virtual ~cBossEventLink() = default;
    virtual uint32_t getState() const = 0;
    virtual void setState(uint32_t state) = 0;
    virtual void setFirstFlag(uint8_t value) = 0;
    virtual bool useAllyAssist() const = 0;
};
