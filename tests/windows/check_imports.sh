#!/usr/bin/env bash
# Fails unless the plugin's import table holds only Windows system DLLs and the script host,
# takes exactly the host's six decorated functions from the host, and takes the clock from
# KERNEL32 (the Wine runner replaces that one import with its virtual clock). With --program, a
# program for modders (camp_sim.exe) is checked instead: Windows system DLLs only, the host
# neither (it plays the host itself) nor any runtime DLL.
# Usage: check_imports.sh OBJDUMP PLUGIN [--program]
set -euo pipefail
objdump=$1
plugin=$2
program=false
[[ ${3:-} == --program ]] && program=true

# "dll<TAB>function" per imported function, DLL names lower-cased.
imports=$("$objdump" -p "$plugin" | awk '
  /^\tDLL Name: / { dll = tolower($3); print dll "\t"; next }
  /^[^\t]/ { dll = "" }
  dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll "\t" $3 }')

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

while read -r dll; do
  case "$dll" in
    kernel32.dll | msvcrt.dll | api-ms-win-crt-*.dll | bcrypt.dll | advapi32.dll) ;;
    scripthookrdr2.dll) $program && fail "imports $dll: a program for modders needs no script host" ;;
    *) fail "imports $dll, which is neither a Windows system DLL nor the script host" ;;
  esac
done < <(cut -f1 <<<"$imports" | sort -u)

if $program; then
  expected_host=""
else
  expected_host=$(sort <<'NAMES'
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z
?scriptWait@@YAXK@Z
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?nativeCall@@YAPEA_KXZ
NAMES
  )
fi
actual_host=$(awk -F'\t' '$1 == "scripthookrdr2.dll" && $2 != "" { print $2 }' <<<"$imports" | sort)
if [[ "$actual_host" != "$expected_host" ]]; then
  fail "host imports differ from the six decorated names:"
  diff <(echo "$expected_host") <(echo "$actual_host") | sed 's/^/  /' || true
fi

if ! $program && ! grep -qx $'kernel32.dll\tGetTickCount64' <<<"$imports"; then
  fail "GetTickCount64 is not imported from KERNEL32"
fi

echo "imports of $(basename "$plugin"):"
cut -f1 <<<"$imports" | sort -u | sed 's/^/  /'
if ((failures > 0)); then exit 1; fi
echo "import table ok"
