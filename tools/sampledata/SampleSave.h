#pragma once
// The sample save images that lie beside the program rather than in the data tree, so that a
// `make run` finds a game to continue: a description {"writer": "save", "kind": "game" or
// "system", "data": the record's fields as `qordata save build` takes them} becomes the image of
// the newest version, written by the same writer as the tool's.
#include <string>

namespace sampledata {

// True for a description of a save image, which the data tree leaves out.
bool isSaveDescription(const std::string& writer);

// Writes the image the description file holds to outFile; false, with the reason in error, for
// a description that cannot be read or a field the record does not take.
bool writeSampleSave(const std::string& descriptionFile, const std::string& outFile, std::string& error);

} // namespace sampledata
