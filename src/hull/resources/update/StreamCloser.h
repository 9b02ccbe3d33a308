#pragma once

#include "hull/base/io/ByteStream.h"
#include "hull/base/memory/Ref.h"

namespace hull {

/// Closes a stream that was only read when the scope ends, however it ends. The stream may still
/// be null then; a failure to close is swallowed, since it cannot spoil what was read.
struct StreamCloser {
  Ref<ByteStream>& stream;
  ~StreamCloser() {
    if (!stream) return;
    try {
      stream->Close();
    } catch (...) {  // a destructor reports nothing
    }
  }
};

}  // namespace hull
