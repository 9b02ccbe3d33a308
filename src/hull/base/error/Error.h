#pragma once

#include <stdexcept>
#include <string>

namespace hull {

/// Base of every exception the system raises. The message is one short English sentence.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

#define HULL_DECLARE_ERROR(Name, Base)                           \
  class Name : public Base {                                     \
   public:                                                       \
    explicit Name(const std::string& message) : Base(message) {} \
  };

/// An argument is out of range, malformed or otherwise refused.
HULL_DECLARE_ERROR(ArgumentError, Error)
/// An index or count lies outside what the collection holds.
HULL_DECLARE_ERROR(IndexError, ArgumentError)
/// A required object, handle or callback is absent.
HULL_DECLARE_ERROR(NullError, Error)
/// An object is not of the type the caller asked for.
HULL_DECLARE_ERROR(CastError, Error)
/// A format text or a parsed text is malformed.
HULL_DECLARE_ERROR(FormatError, Error)
/// A file, folder or stream operation failed.
HULL_DECLARE_ERROR(IoError, Error)
/// A read ran past the end of the data.
HULL_DECLARE_ERROR(EndOfStreamError, IoError)
/// The object is not in a state that allows the call.
HULL_DECLARE_ERROR(InvalidOperationError, Error)
/// A key is already present where it must be unique.
HULL_DECLARE_ERROR(DuplicateKeyError, ArgumentError)
/// A key was not found where it must be present.
HULL_DECLARE_ERROR(KeyNotFoundError, Error)
/// The object has been destroyed or disposed.
HULL_DECLARE_ERROR(DisposedError, InvalidOperationError)
/// An integer result does not fit its type.
HULL_DECLARE_ERROR(OverflowError, Error)
/// The operation is not available on this object or platform.
HULL_DECLARE_ERROR(NotSupportedError, Error)

}  // namespace hull
