#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "hull/base/delegate/Delegate.h"

namespace hull {

namespace detail {
template <class Result, class Arguments>
struct GameFuncSignature;
template <class Result, class... A>
struct GameFuncSignature<Result, std::tuple<A...>> {
  using Type = Result(A...);
};
template <class Tuple, class Indices>
struct TupleFront;
template <class Tuple, std::size_t... I>
struct TupleFront<Tuple, std::index_sequence<I...>> {
  using Type = std::tuple<std::tuple_element_t<I, Tuple>...>;
};
template <class... T>
struct GameFuncOf {
  static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 17, "a GameFunc has up to 16 arguments and a result");
  using All = std::tuple<T...>;
  using Result = std::tuple_element_t<sizeof...(T) - 1, All>;
  using Arguments = typename TupleFront<All, std::make_index_sequence<sizeof...(T) - 1>>::Type;
  using Type = typename GameFuncSignature<Result, Arguments>::Type;
};
template <class... T>
struct GameActionOf {
  static_assert(sizeof...(T) <= 16, "a GameAction has up to 16 arguments");
  using Type = void(T...);
};
}  // namespace detail

/// A callback of up to sixteen arguments with no result: functions, lambdas and methods combined
/// with `+=` and taken out with `-=`, called in the order they were added. `GameAction<>` takes none.
template <class... T>
using GameAction = Multicast<typename detail::GameActionOf<T...>::Type>;

/// A callback of up to sixteen arguments whose result type is the last type argument; a combined
/// value calls every part in order and returns the last part's result.
template <class... T>
using GameFunc = Multicast<typename detail::GameFuncOf<T...>::Type>;

}  // namespace hull
