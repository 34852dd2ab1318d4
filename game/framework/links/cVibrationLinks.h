#pragma once
// Pad vibration requests, kept by id. Nothing in the program installs them (the scenes keep
// their own requests); until something does, they go nowhere.
#include <cstdint>

class cVibrationLinks {
public:
    virtual void addVibration(int32_t id, uint32_t playerMask, float power, float frames) = 0;
    virtual void removeVibration(int32_t id) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cVibrationLinks() = default;
};

class cNullVibrationLinks : public cVibrationLinks {
public:
    void addVibration(int32_t, uint32_t, float, float) override {}
    void removeVibration(int32_t) override {}
};
