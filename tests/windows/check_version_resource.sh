#!/usr/bin/env bash
# Fails unless the library carries a Windows version resource for the given version: the fixed
# file and product versions (major.minor.patch.0) and the strings a file's properties show.
# Usage: check_version_resource.sh OBJCOPY LIBRARY VERSION
set -uo pipefail
objcopy=$1 library=$2 version=$3

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rsrc=$(mktemp)
trap 'rm -f "$rsrc"' EXIT
if ! "$objcopy" -O binary --only-section=.rsrc "$library" "$rsrc" 2>/dev/null || [[ ! -s $rsrc ]]; then
  echo "FAIL: no version resource: $(basename "$library") has no resource section"
  exit 1
fi

# VS_FIXEDFILEINFO starts with its signature 0xFEEF04BD; the file version follows its struct
# version, as two 32-bit words (major << 16 | minor, patch << 16 | build), then the product's.
offset=$(LC_ALL=C grep -obUaP '\xBD\x04\xEF\xFE' "$rsrc" | head -1 | cut -d: -f1)
if [[ -z $offset ]]; then
  echo "FAIL: no version resource in $(basename "$library")"
  exit 1
fi
read -r fileMs fileLs productMs productLs < <(od -An -tu4 -j $((offset + 8)) -N16 "$rsrc")
IFS=. read -r major minor patch <<<"$version"
expected="$major.$minor.$patch.0"
for which in file product; do
  ms=${which}Ms ls=${which}Ls
  actual="$((${!ms} >> 16)).$((${!ms} & 65535)).$((${!ls} >> 16)).$((${!ls} & 65535))"
  [[ $actual == "$expected" ]] || fail "the fixed $which version is $actual, not $expected"
done

# The strings are UTF-16: the key, its terminator, padding to 32 bits, the value, its terminator.
utf16() {
  local text=$1 out="" i c
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    [[ $c == [.\\\[\]\(\)\*\+\?\{\}\|\^\$] ]] && c="\\$c"
    out+="$c\\x00"
  done
  printf '%s' "$out"
}
while IFS='=' read -r key value; do
  pattern="$(utf16 "$key")\\x00\\x00(\\x00\\x00)?$(utf16 "$value")\\x00\\x00"
  LC_ALL=C grep -qaP "$pattern" "$rsrc" || fail "the string $key is not \"$value\""
done <<STRINGS
FileVersion=$version
ProductVersion=$version
ProductName=CampScene
FileDescription=Camp scene script plugin
OriginalFilename=CampScene.asi
InternalName=CampScene
STRINGS

if ((failures > 0)); then exit 1; fi
echo "version resource ok: $version"
