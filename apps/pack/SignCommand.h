#pragma once

namespace hull::pack {

/// `hull-pack keygen --private FILE [--public FILE]`: makes a key pair for signing code. The private
/// key goes to FILE (owner-only, never overwritten) and must not be committed or shipped; the public
/// key, the application's CodePublicKey, is printed and written to --public when given. Exit codes
/// as PackMain.
int KeygenMain(int argc, char** argv);

/// `hull-pack sign --key FILE --in FILE --out FILE --name NAME [--kind code|metadata]
/// [--interface-version N]`: seals a shared object or a metadata file into a signed code package
/// (docs/formats/code-package.md). The same input and key give the same bytes.
int SignMain(int argc, char** argv);

}  // namespace hull::pack
