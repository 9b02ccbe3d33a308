// A signed code envelope as downloaded, opened with a fixed key.
#include "FuzzSupport.h"
#include "hull/engine/hotcode/CodeEnvelope.h"

using namespace hull;

namespace {
// The public key of the seed corpus's envelopes, so that well-signed inputs get past the check.
constexpr std::string_view kPublicKey = "d2c6bc72a8d352bc99f9cf6c2e0f2e2e0f81757d09f3acb8b9f4494d5fb21d29";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Expect<FormatError, engine::CodeSignatureError>(
      [&] { (void)engine::CodeSigning::Open(fuzz::Bytes(data, size), kPublicKey); });
  return 0;
}
