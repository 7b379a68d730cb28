#!/usr/bin/env bash
# Checks that every quoted include in the plugin's sources points down the layers:
#   script -> scene_file, settings, talk, scene, game, runtime, text
#   scene_file -> settings, talk, scene, game, runtime, text: it reads a scene file into the
#                 stages' definitions, and only script includes it
#   settings -> runtime, text, and of game only its plain types and the host's declarations:
#               it reads the settings file beside the library and follows it to the log, and
#               only scene_file and script include it
#   talk   -> scene, game, runtime, text
#   scene  -> game, runtime, text
#   game   -> game, text
#   runtime -> runtime, text, and of game only its plain types and the host's declarations
#   text   -> text, and of game only its plain types: reading and checking bytes needs nothing
#             else, so every other layer may use it
# and that no include chain between files comes back to where it started.
# Usage: check_layers.sh [SRC_DIR]   (default: the repository's src/)
set -u

src=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/src"}
if [[ ! -d $src ]]; then
  echo "check_layers: no source folder at $src" >&2
  exit 2
fi

# The layers each layer may include from, its own among them.
declare -A allowed=(
  [script]="script scene_file settings talk scene game runtime text"
  [scene_file]="scene_file settings talk scene game runtime text"
  [settings]="settings runtime text"
  [talk]="talk scene game runtime text"
  [scene]="scene game runtime text"
  [game]="game text"
  [runtime]="runtime text"
  [text]="text"
)
# What runtime, settings and text may take from game besides: its plain types, and for runtime
# and settings the host's declarations.
runtime_from_game=" game/types.h game/host.h "
text_from_game=" game/types.h "

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  from=${rel%%/*}
  if [[ -z ${allowed[$from]+x} ]]; then
    fault "$rel" "file outside the plugin's layers (${!allowed[*]})"
    continue
  fi
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    # A bare name is a file of the same folder.
    [[ $target == */* ]] || target="$from/$target"
    to=${target%%/*}
    echo "$rel $target" >>"$edges"
    if [[ -z ${allowed[$to]+x} ]]; then
      fault "$rel:$line" "includes \"$target\", which is not in a plugin layer"
    elif [[ ($from == runtime || $from == settings) && $runtime_from_game == *" $target "* ]]; then
      :
    elif [[ $from == text && $text_from_game == *" $target "* ]]; then
      :
    elif [[ " ${allowed[$from]} " != *" $to "* ]]; then
      fault "$rel:$line" "$from includes \"$target\" of $to; $from may include only ${allowed[$from]}"
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# tsort names the files of a loop when the include graph has one.
if ! loop=$(tsort "$edges" 2>&1 >/dev/null) || [[ -n $loop ]]; then
  fault "include loop" "$(echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: //' | tr '\n' ' ')"
fi

if ((faults > 0)); then
  echo "check_layers: $faults include(s) against the layer order in $src" >&2
  exit 1
fi
echo "check_layers: every include in $src points down the layers"
