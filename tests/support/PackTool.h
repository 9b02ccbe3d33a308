#pragma once

#include <string>

namespace hull::test {

/// Runs the content packer (hull-pack, built beside the test programs) on a content folder and a
/// manifest file, writing the server root `out` and, when given, the application folder `app`.
/// `ship` is "manifest", "all" or "none". Throws std::runtime_error with the tool's output when it
/// fails or can't be found.
void RunPackTool(const std::string& content, const std::string& manifest, const std::string& out,
                 const std::string& app = {}, const std::string& ship = "manifest");

/// The packer's path: $HULL_PACK, else bin/hull-pack in the build folder of the running test.
std::string PackToolPath();

}  // namespace hull::test
