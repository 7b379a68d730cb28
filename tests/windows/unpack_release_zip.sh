#!/usr/bin/env bash
# Makes the release zip with CPack, as `--target package` does, in WORK_DIR and unpacks it into
# DEST_DIR; prints the zip's path. Fails, saying why, when there is no CampScene-<version>.zip or
# it does not unpack. Sourced by the tests that check what the zip holds and runs.
# Usage: unpack_release_zip CPACK CPACK_CONFIG CMAKE VERSION WORK_DIR DEST_DIR
unpack_release_zip() {
  local cpack=$1 config=$2 cmake=$3 version=$4 work=$5 dest=$6
  mkdir -p "$work" "$dest"
  if ! "$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack did not make the package"
    return 1
  fi
  local zip="$work/CampScene-$version.zip"
  if [[ ! -f $zip ]]; then
    echo "FAIL: no CampScene-$version.zip; cpack made: $(cd "$work" && ls -- *.zip 2>/dev/null)"
    return 1
  fi
  (cd "$dest" && "$cmake" -E tar xf "$zip") || {
    echo "FAIL: the zip does not unpack"
    return 1
  }
  echo "$zip"
}
