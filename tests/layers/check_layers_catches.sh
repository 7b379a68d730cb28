#!/usr/bin/env bash
# Proves check_layers.sh can fail: for each case, a copy of src/ gets one bad include and the
# check must reject it, naming the file (and the line, where there is one).
set -u

here=$(cd "$(dirname "$0")" && pwd)
src="$here/../../src"
check="$here/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file to append to (created if new) | line appended | text the report must contain
cases=(
  'runtime/random.cpp|#include "scene/scene_state.h"|runtime/random.cpp:'
  'runtime/random.cpp|#include "game/natives.h"|runtime/random.cpp:'
  'game/natives.cpp|#include "scene/scene_state.h"|game/natives.cpp:'
  'game/natives.h|#include "runtime/platform.h"|game/natives.h:'
  'scene/scene_setup.cpp|#include "talk/prompts.h"|scene/scene_setup.cpp:'
  'scene/spawning.cpp|#include "script/scene_tick.h"|scene/spawning.cpp:'
  'talk/prompts.cpp|#include "script/script_main.h"|talk/prompts.cpp:'
  'talk/interaction.cpp|#include "sim/world.h"|talk/interaction.cpp:'
  'scene/scene_state.h|#include "scene/routine.h"|include loop'
  'extra/elsewhere.h|#include "game/types.h"|extra/elsewhere.h'
  'text/nearest_name.cpp|#include "settings/settings.h"|text/nearest_name.cpp:'
  'runtime/log.cpp|#include "settings/settings.h"|runtime/log.cpp:'
  'settings/settings.cpp|#include "scene_file/scene_file.h"|settings/settings.cpp:'
  'settings/settings_text.cpp|#include "game/natives.h"|settings/settings_text.cpp:'
  'talk/prompts.cpp|#include "settings/settings.h"|talk/prompts.cpp:'
  'text/name_list.h|#include "game/host.h"|text/name_list.h:'
  'text/nearest_name.h|#include "game/natives.h"|text/nearest_name.h:'
)

failed=0
clean_copy() {
  rm -rf "$work/src"
  cp -r "$src" "$work/src"
}

clean_copy
if ! bash "$check" "$work/src" >/dev/null 2>&1; then
  echo "FAIL: the unchanged copy of src/ is already rejected" >&2
  failed=1
fi

# Includes the order allows, which must not be rejected.
accepted=(
  'runtime/random.cpp|#include "game/types.h"'
  'runtime/platform.h|#include "game/host.h"'
  'script/scene_tick.cpp|#include "runtime/random.h"'
  'talk/prompts.cpp|#include "conversation.h"'
  'text/nearest_name.cpp|#include "game/types.h"'
  'settings/settings_file.cpp|#include "text/name_list.h"'
  'settings/settings.cpp|#include "game/types.h"'
  'settings/settings_text.cpp|#include "runtime/log.h"'
  'scene_file/scene_fields.cpp|#include "settings/settings.h"'
  'game/natives.cpp|#include "text/name_list.h"'
  'script/scene_tick.cpp|#include "text/nearest_name.h"'
)
for entry in "${accepted[@]}"; do
  IFS='|' read -r file include <<<"$entry"
  clean_copy
  echo "$include" >>"$work/src/$file"
  if ! report=$(bash "$check" "$work/src" 2>&1); then
    echo "FAIL: $file + '$include' is allowed but was rejected:" >&2
    echo "$report" >&2
    failed=1
  fi
done

for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  clean_copy
  mkdir -p "$(dirname "$work/src/$file")"
  echo "$include" >>"$work/src/$file"
  report=$(bash "$check" "$work/src" 2>&1)
  status=$?
  if ((status != 1)); then
    echo "FAIL: $file + '$include': exit $status, expected 1" >&2
    failed=1
  elif [[ $report != *"$expected"* ]]; then
    echo "FAIL: $file + '$include': report does not name '$expected':" >&2
    echo "$report" >&2
    failed=1
  else
    echo "ok: $file + '$include' rejected"
  fi
done

bash "$check" "$work/nowhere" >/dev/null 2>&1
if (($? != 2)); then
  echo "FAIL: a missing source folder is not reported as such" >&2
  failed=1
fi
exit $failed
