#!/usr/bin/env bash
# Set-up, build, and every test of both configurations: the Linux suite (the hostile runs
# included), then the Windows checks (the plugin's import table, the plugin run under Wine). The
# same hostile runs under the sanitizers are CI's soak (scripts/sanitize.sh).
# Exits non-zero if anything fails; ends with ctest's summary line of each configuration and
# the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
timings=()

# stage NAME COMMAND...: runs the command with its output kept for the summary, and times it.
# A failing stage marks the run failed; the later stages still run.
stage() {
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  if ! "$@" 2>&1 | tee -a "$log"; then status=1; fi
  timings+=("$(printf '%-28s %4d s' "$name" $((SECONDS - started)))")
}

# The packages and both builds; nothing is worth testing without them.
started=$SECONDS
bash scripts/build.sh
timings+=("$(printf '%-28s %4d s' "set-up and build" $((SECONDS - started)))")

stage "test (linux)" ctest --preset linux --no-tests=error -j2
stage "test (windows)" ctest --preset windows --no-tests=error -j2

echo "== summary"
grep -E 'tests passed|tests failed|No tests were found' "$log" || echo "no ctest summary"
printf '%s\n' "${timings[@]}"
printf '%-28s %4d s\n' "total" "$SECONDS"
# Processor time does not grow when other work shares the machine, unlike the times above.
# (times reports the children of this shell only when it runs in this shell, not in a pipe.)
times >"$log"
echo "processor time of all stages (user, system): $(tail -n1 "$log")"
exit "$status"
