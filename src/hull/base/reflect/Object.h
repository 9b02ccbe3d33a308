#pragma once

namespace hull {

class Type;

/// Common root of the classes that are created, found or bound by run-time type: pooled records,
/// entities, engine components and assets. Holding an Object lets the type registry construct,
/// cast and describe it without knowing its class at compile time.
class Object {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;

  /// The run-time type of this object.
  const Type& GetType() const;
};

}  // namespace hull
