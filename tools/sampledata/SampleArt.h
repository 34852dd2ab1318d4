#pragma once
// Placeholder art drawn in code for the sample data tree: each generator fills the pictures of a
// description (textures as colour lists) before its writer runs. No picture of the tree comes
// from anywhere else.
#include <nlohmann/json.hpp>

#include <string>

namespace sampledata {

// Fills the description's pictures with the art named by its "art" field; false, with the
// reason in error, for an unknown name or a description the art cannot serve.
bool drawArt(nlohmann::json& description, std::string& error);

} // namespace sampledata
