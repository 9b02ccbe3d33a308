#!/usr/bin/env bash
# Builds every C++ snippet of docs/game-code.md as game code against an installed Hull: installs
# BUILD into a fresh prefix, writes each ```cpp block to a source file of its own and links them
# all into one shared object with find_package(Hull), refusing any symbol the library lacks.
#
# usage: game-code-snippets.sh SOURCE BUILD WORK [cmake arguments for the snippets' project...]
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
shift 3
source "$(dirname "$0")/install-prefix.sh"
mkdir -p "$work/src"

page=$source_dir/docs/game-code.md
awk -v out="$work/src" '
  /^```cpp$/ { n++; file = sprintf("%s/snippet_%02d.cpp", out, n); printf "" > file; inside = 1; next }
  /^```$/ && inside { close(file); inside = 0; next }
  inside { print >> file }
' "$page"
count=$(find "$work/src" -name 'snippet_*.cpp' | wc -l)
[ "$count" -gt 0 ] || fail "no C++ snippet found in $page"

cat >"$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(game_code_snippets LANGUAGES CXX)
find_package(Hull 1 REQUIRED CONFIG)
file(GLOB snippets ${CMAKE_CURRENT_SOURCE_DIR}/snippet_*.cpp)
add_library(game_code_snippets MODULE ${snippets})
target_link_libraries(game_code_snippets PRIVATE Hull::hull)
target_compile_features(game_code_snippets PRIVATE cxx_std_20)
target_compile_options(game_code_snippets PRIVATE -Wall -Wextra -Werror)
target_link_options(game_code_snippets PRIVATE -Wl,--no-undefined)
CMAKE

"$cmake" -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$work/configure.txt" 2>&1 ||
  { cat "$work/configure.txt"; fail "configure"; }
"$cmake" --build "$work/build" >"$work/build.txt" 2>&1 || { cat "$work/build.txt"; fail "build"; }
echo "The $count snippets of docs/game-code.md built against the installed library."
