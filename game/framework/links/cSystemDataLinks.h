#pragma once
#include <cstdint>

// The installation's system data: its one flag word and its changed byte.
class cSystemDataLink {
public:
    virtual ~cSystemDataLink() = default;
    virtual uint32_t getFlagWord() const = 0;
    virtual void setFlagWord(uint32_t word) = 0;
    virtual void markChanged() = 0;
    // 1 when the bosses of the boss rush use their hard items.
    virtual uint32_t getBossRushBossDifficulty() const { return 0; }
};

// The installation's system data, as the framework reads it: the system data installs itself
// while it lives.

class cSystemDataLinks {
public:
    // Null while no system data exists.
    virtual cSystemDataLink* current() = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cSystemDataLinks() = default;
};

class cNullSystemDataLinks : public cSystemDataLinks {
public:
    cSystemDataLink* current() override { return nullptr; }
};
