#pragma once
// The engine's golden pictures, one parameterised test over the back-end selector: every scene
// drawn through either back end must give the same picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class EngineGolden : public testing::TestWithParam<uint32_t> {
protected:
    uint32_t selector() const { return GetParam(); }
};

inline std::string selectorName(const testing::TestParamInfo<uint32_t>& info) {
    return info.param == 0 ? "Direct3D9" : "Direct3D11";
}
