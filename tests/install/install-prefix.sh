# The start of every install test, sourced after it has read SOURCE BUILD WORK into source_dir,
# build_dir and work: empties WORK and installs BUILD into the fresh prefix $work/prefix, with the
# cmake of $CMAKE. fail MESSAGE ends the test.

cmake=${CMAKE:-cmake}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.txt" || fail "cmake --install"
