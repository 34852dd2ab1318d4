/*
 * Keeps display settings and two pad calibrations in memory and moves them to and from an ini
 * file. One button table supplies the keys and default codes for both directions, so loading and
 * saving agree on names. Loading starts from defaults and lets accepted file values replace them
 * one by one; saving turns whole sections into text and writes those whose bits are set.
 */
#include "engine/app/cConfig.h"

#include "platform/os/ProfileFile.h"

#include <cstdio>

namespace {

struct ButtonEntry {
    const char* key;
    uint32_t defaultCode;
};

// The position in this table is the button index used as key in PadCalibration::buttons, so moving
// a row changes which button existing callers mean.
constexpr ButtonEntry kButtons[cConfig::kButtonCount] = {
    {"A", 0},         {"B", 1},         {"X", 2},          {"Y", 3},
    {"UP", 44},       {"RIGHT", 45},    {"DOWN", 46},      {"LEFT", 47},
    {"VIEW", 6},      {"MENU", 7},      {"L", 4},          {"R", 5},
    {"LT", 36},       {"RT", 37},       {"STICK_L", 8},    {"STICK_R", 9},
    {"STICK_LL", 32}, {"STICK_LR", 33}, {"STICK_LU", 34},  {"STICK_LD", 35},
    {"STICK_RL", 38}, {"STICK_RR", 39}, {"STICK_RU", 40},  {"STICK_RD", 41},
};

constexpr const char* kSections[3] = {"Display", "PadCalibration1", "PadCalibration2"};

// The validators compare as unsigned, so negative numbers in the file are refused.
bool resolutionValid(int32_t v) { return static_cast<uint32_t>(v) < 4; }
bool displayValid(int32_t v) { return static_cast<uint32_t>(v) < 2; }
// Used for the adapter, which has no bound here: negative numbers pass too.
bool anyValid(int32_t) { return true; }
bool flagValid(int32_t v) { return static_cast<uint32_t>(v) < 2; }
// The limit of 128 lets kUnassigned (127) through, so an unassigned button survives a save and a
// load.
bool codeValid(int32_t v) { return static_cast<uint32_t>(v) < 128; }

void appendLine(std::string& body, const char* key, int32_t value) {
    char line[64];
    std::snprintf(line, sizeof line, "%s=%d\n", key, value);
    body += line;
}

} // namespace

cConfig::cConfig(const std::string& executableFolder) : path_((executableFolder + "/config.ini").c_str()) {
    resetPadCalibration(pads[0]);
    resetPadCalibration(pads[1]);
}

const char* cConfig::buttonKey(uint32_t index) { return index < kButtonCount ? kButtons[index].key : ""; }

uint32_t cConfig::defaultButtonCode(uint32_t index) {
    return index < kButtonCount ? kButtons[index].defaultCode : kUnassigned;
}

const char* cConfig::sectionName(uint32_t index) { return index < 3 ? kSections[index] : ""; }

void cConfig::resetPadCalibration(PadCalibration& pad) {
    pad.bFirst = true;
    pad.buttons.clear();
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        pad.buttons[i] = kButtons[i].defaultCode;
    }
}

uint32_t cConfig::buttonCode(const PadCalibration& pad, uint32_t index) {
    auto found = pad.buttons.find(index);
    return found == pad.buttons.end() ? kUnassigned : found->second;
}

void cConfig::readInt(int32_t& value, uint32_t section, const char* key, Validator validator) const {
    // The current value goes in as the fallback for a missing key, so callers must set their
    // default first. A refused number leaves that default in place.
    int32_t read = os::ProfileFile::readInt(path_.getCStr(), sectionName(section), key, value);
    if (validator(read)) {
        value = read;
    }
}

void cConfig::load() {
    resolution = 2;
    display = 0;
    displayAdapter = 0;
    resetPadCalibration(pads[0]);
    resetPadCalibration(pads[1]);

    readInt(resolution, 0, "Resolution", resolutionValid);
    readInt(display, 0, "Display", displayValid);
    readInt(displayAdapter, 0, "DisplayAdapter", anyValid);
    for (uint32_t p = 0; p < 2; ++p) {
        PadCalibration& pad = pads[p];
        int32_t first = pad.bFirst ? 1 : 0;
        readInt(first, 1 + p, "bFirst", flagValid);
        // The flag has to be read before the buttons because it picks their fallback. If the file
        // names only A=5, a pad with bFirst=0 keeps B at its default 1, while one with bFirst=1
        // gets 127 for B and the rest.
        pad.bFirst = first != 0;
        // A pad that was never calibrated has nothing assigned but what the file names.
        if (pad.bFirst) {
            pad.buttons.clear();
        }
        for (uint32_t i = 0; i < kButtonCount; ++i) {
            int32_t code = static_cast<int32_t>(buttonCode(pad, i));
            readInt(code, 1 + p, kButtons[i].key, codeValid);
            // Stored even when the key was missing, so after a load the map has an entry for each
            // of the 24 buttons.
            pad.buttons[i] = static_cast<uint32_t>(code);
        }
    }
}

std::string cConfig::sectionBody(uint32_t section) const {
    std::string body;
    if (section == 0) {
        appendLine(body, "Resolution", resolution);
        appendLine(body, "Display", display);
        appendLine(body, "DisplayAdapter", displayAdapter);
    } else {
        // Sections 1 and 2 are pads 0 and 1; section must not exceed 2, which the loop in save
        // ensures.
        const PadCalibration& pad = pads[section - 1];
        appendLine(body, "bFirst", pad.bFirst ? 1 : 0);
        for (uint32_t i = 0; i < kButtonCount; ++i) {
            appendLine(body, kButtons[i].key, static_cast<int32_t>(buttonCode(pad, i)));
        }
    }
    // The profile call takes NUL-ended entries; the lines inside the one entry stay apart by
    // their line feeds.
    body.back() = '\0';
    // The zero padding also supplies the extra NUL that ends the list of entries. A pad section
    // with codes of up to three digits takes at most 13 characters a line, far below 1024.
    body.resize(1024, '\0');
    return body;
}

bool cConfig::save(uint32_t sectionBits) {
    bool ok = true;
    for (uint32_t section = 0; section < 3; ++section) {
        if (sectionBits & (1u << section)) {
            // The write stands left of && so that it runs even after an earlier section failed.
            // Bits 5, for example, write "Display" and "PadCalibration2".
            ok = os::ProfileFile::writeSection(path_.getCStr(), sectionName(section), sectionBody(section)) && ok;
        }
    }
    return ok;
}
