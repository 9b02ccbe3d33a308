#!/usr/bin/env bash
# A game team's build against an installed Hull: installs BUILD into a fresh prefix, checks what was
# installed, builds the sample's game code as a project of its own with find_package(Hull), signs
# and packs it with the installed packer, and plays it with the installed player until the game is
# up. The content server is the build's sample server, which is the sample's and not installed.
#
# usage: outside-build.sh SOURCE BUILD WORK [cmake arguments for the game's project...]
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
shift 3
source "$(dirname "$0")/install-prefix.sh"

for file in lib/libhull.so bin/hull-player bin/hull-pack lib/cmake/Hull/HullConfig.cmake \
  lib/cmake/Hull/HullConfigVersion.cmake lib/cmake/Hull/HullTargets.cmake include/hull/base/error/Error.h; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done

# Every header that is installed includes only installed headers, and no library that the shared
# library links privately (their headers are not part of what a game builds against).
private='gtest|gmock|benchmark|SDL|curl|openssl|box2d|pcre2|utf8|libdeflate|zlib|httplib|CLI'
bad=0
while IFS= read -r header; do
  while IFS= read -r included; do
    if [ ! -f "$prefix/include/$included" ]; then
      echo "$header includes \"$included\", which is not installed" >&2
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$header")
  if grep -Eq "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($private)" "$header"; then
    echo "$header includes a private library's header" >&2
    bad=1
  fi
done < <(find "$prefix/include" -type f)
[ "$bad" -eq 0 ] || fail "the installed headers are not self-contained"
[ -z "$(find "$prefix/include" -type f ! -name '*.h')" ] || fail "a file other than a header was installed"

# The game code, as its own project against the prefix only.
game=$work/game
"$cmake" -S "$source_dir/sample/game" -B "$game" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DSAMPLE_GAME_BUILD=outside "$@" >"$work/configure.txt" 2>&1 || { cat "$work/configure.txt"; fail "configure"; }
grep -qx "Hull_DIR:PATH=$prefix/lib/cmake/Hull" "$game/CMakeCache.txt" || fail "Hull was not found in the prefix"
"$cmake" --build "$game" >"$work/build.txt" 2>&1 || { cat "$work/build.txt"; fail "build"; }
[ -f "$game/SampleGame.so" ] || fail "the build left no SampleGame.so"

# Signed and packed with the installed packer, into the sample's application folders and server root.
out=$work/sample
"$cmake" -DPACK="$prefix/bin/hull-pack" -DGAME="$game/SampleGame.so" -DSOURCE="$source_dir/sample" -DOUT="$out" \
  -P "$source_dir/sample/PackSample.cmake" || fail "packing with the installed hull-pack"

"$build_dir/bin/hull-sample-server" --root "$out/cdn" --port 0 >"$work/server.txt" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 300); do
  port=$(sed -n 's|^Serving .* at http://127.0.0.1:\([0-9]*\)/$|\1|p' "$work/server.txt")
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.txt"; fail "the sample server stopped"; }
  sleep 0.1
done
[ -n "$port" ] || fail "the sample server did not start"

# Updatable mode: the installed player downloads the game code built here and runs it (slowly
# under an emulator, hence the long limit).
app=$out/app
sed -i -E "s|(\"CDNPath\" *: *)\"[^\"]*\"|\\1\"http://127.0.0.1:$port\"|" \
  "$app/builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json"
"$prefix/bin/hull-player" --app "$app" --data "$work/data" --headless --fps 0 --size 360x640 \
  --until "Sample game running" --timeout 240 >"$work/player.txt" 2>&1 || { cat "$work/player.txt"; fail "play"; }
grep -q "Sample game build outside" "$work/player.txt" || { cat "$work/player.txt"; fail "the game that ran is not the one built here"; }
echo "The game built outside the tree ran in the installed player."
