#pragma once
// The installation's system data, as the framework reads it: the system data installs itself
// while it lives.
class cSystemDataLink;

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
