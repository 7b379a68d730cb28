#!/usr/bin/env bash
# Runs the Windows build's file handling under Wine from a folder whose name holds spaces and
# letters outside ASCII, as game folders do, and fails unless it read the settings beside its
# own file (saved by Notepad as UTF-16, with one repeated key) and wrote the log there: started
# afresh, the version first, where the settings came from, the problem and the values taken;
# the earlier log kept beside it as CampScene.previous.log, which a second run replaces with the
# first run's log. The same from a folder deeper than MAX_PATH allows without the long form, and
# from one just short of it, where only the previous log's longer name needs the long form.
# Usage: check_plugin_files_under_wine.sh RUN_UNDER_WINE PREFIX PROBE VERSION OUT_DIR
set -uo pipefail
run_under_wine=$1 prefix=$2 probe=$3 version=$4 out=$5

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

settings_utf8='[Prompts]
HoldMs = 1500
Chat = INPUT_JUMP
ChatLabel = Ça va, Sadie?
HoldMs = 900
'

# without_stamps FILE: the log's lines without their time stamps and line ends.
without_stamps() {
  tr -d '\r' <"$1" | sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} //'
}

# run_probe FOLDER: runs the probe there; false when it did not run or left no log.
run_probe() {
  local folder=$1
  if ! "$run_under_wine" "$prefix" "$folder/CampScene.exe" >"$out/probe_output.txt" 2>&1; then
    fail "the probe did not run from $folder"
    cat "$out/probe_output.txt"
    return 1
  fi
  if [[ ! -f $folder/CampScene.log ]]; then
    fail "no log beside the probe in $folder"
    return 1
  fi
}

# check_folder FOLDER: copies the probe there as CampScene.exe, runs it and checks the log.
check_folder() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$probe" "$folder/CampScene.exe"
  { printf '\xFF\xFE' && printf '%s' "$settings_utf8" | iconv -f UTF-8 -t UTF-16LE; } >"$folder/CampScene.ini"
  printf 'a log of an earlier game\r\n' >"$folder/CampScene.log"
  run_probe "$folder" || return
  # Wine shows the Linux file system as drive Z:.
  local windows_folder="Z:${folder//\//\\}"
  # A program path within 13 characters (".previous.log") of MAX_PATH (260) is used in its long
  # form.
  local program="$windows_folder\\CampScene.exe"
  ((${#program} + 13 >= 260)) && windows_folder="\\\\?\\$windows_folder"
  local expected actual
  expected="script started
settings read from $windows_folder\\CampScene.ini (UTF-16 little-endian, 5 lines, 3 values taken, 1 problems)
CampScene.ini line 5: [Prompts] HoldMs = \"900\" repeats line 2, which counts; using 1500
setting [Prompts] HoldMs = 1500
setting [Prompts] Chat = INPUT_JUMP
setting [Prompts] ChatLabel = Ça va, Sadie?
probe: HoldMs 1500, Chat INPUT_JUMP, ChatLabel Ça va, Sadie?, camp on
library unloading; the log ends here"
  actual=$(without_stamps "$folder/CampScene.log")
  local first
  first=$(head -1 <<<"$actual")
  [[ $first == "CampScene $version, build: Windows "* ]] ||
    fail "the log's first line is not the version: $first"
  if [[ $(tail -n +2 <<<"$actual") != "$expected" ]]; then
    fail "the log in $folder differs from what was expected:"
    diff <(echo "$expected") <(tail -n +2 <<<"$actual") | sed 's/^/  /'
  fi
  local previous="$folder/CampScene.previous.log"
  [[ $(without_stamps "$previous" 2>&1) == "a log of an earlier game" ]] ||
    fail "the earlier log was not kept as $previous: $(cat "$previous" 2>&1)"
  # A second load keeps the first one's log, whole, and replaces the older one.
  run_probe "$folder" || return
  [[ $(without_stamps "$previous") == "$actual" ]] ||
    fail "the second run did not keep the first run's log in $previous"
  [[ $(without_stamps "$folder/CampScene.log") == "$actual" ]] ||
    fail "the second run's log in $folder is not what the first run's was"
}

mkdir -p "$out"
check_folder "$out/Mes Jeux Ünïcødé/Red Dead Кэмп"
deep="$out/deep"
while ((${#deep} < 280)); do deep+="/Dossier très profond"; done
check_folder "$deep"
# The program's Windows path (Z: and the folder, then \CampScene.exe) 251 characters long: the
# longest that fitted under MAX_PATH with a sibling of 8 more characters, while the previous
# log's name takes 9 more.
near="$out/near"
while ((${#near} < 235 - 20)); do near+="/Dossier"; done
near+=$(printf '/%*s' $((235 - ${#near} - 1)) '' | tr ' ' n)
check_folder "$near"

if ((failures > 0)); then exit 1; fi
echo "plugin files under Wine ok"
