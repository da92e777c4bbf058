#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs the unit, Win32 and end-to-end tests.
# Ends with one summary line "N passed, M failed".
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"
total_pass=0 total_fail=0 broken=()

# Adds the counts of a ctest log ("NN% tests passed, F tests failed out of T").
ctest_counts() {
  local line t f
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1)
  if [ -z "$line" ]; then broken+=("$2"); return; fi
  f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  total_pass=$((total_pass + t - f)); total_fail=$((total_fail + f))
}

# Runs a test script (with its arguments) that ends with "N passed, M failed" and adds its counts.
script_counts() {
  local name=$1
  shift
  bash "$@" 2>&1 | tee "$build/logs/$name.log"
  log_counts "$name"
}

# Adds the counts of the "N passed, M failed" line that ends build/logs/NAME.log.
log_counts() {
  local name=$1 line f
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$build/logs/$name.log" | tail -1)
  if [ -n "$line" ]; then
    total_pass=$((total_pass + ${line%% passed*}))
    f=${line#*, }; total_fail=$((total_fail + ${f%% failed}))
  else
    broken+=("$name")
  fi
}

need_packages
mkdir -p "$build/logs"

echo "== source format (.clang-format)"
# Every C and C++ file as clang-format writes it: a difference fails the run.
if git ls-files -z -- '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror >"$build/logs/format.log" 2>&1; then
  echo "  ok   every source file is formatted"
  total_pass=$((total_pass + 1))
else
  grep -E '^[^ ].*: (warning|error):' "$build/logs/format.log" | sed 's/: .*//' | sort | uniq -c | head -20
  echo "  FAIL format differs (clang-format -i on the files above)"
  total_fail=$((total_fail + 1))
fi

echo "== native build and unit tests"
if cmake --preset native >"$build/logs/native-configure.log" 2>&1 &&
   cmake --build --preset native >"$build/logs/native-build.log" 2>&1; then
  ctest --preset native -j2 2>&1 | tee "$build/logs/unit.log" | grep -E 'tests passed|Failed|\*\*\*' || true
  ctest_counts "$build/logs/unit.log" unit
else
  tail -n 30 "$build/logs/native-build.log" "$build/logs/native-configure.log"; broken+=("native build")
fi

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Models, peers and forms own one another in many ways: a use after free must not pass unseen.
if cmake --preset asan >"$build/logs/asan-configure.log" 2>&1 &&
   cmake --build --preset asan >"$build/logs/asan-build.log" 2>&1; then
  if "$build/asan/unit_tests" --gtest_brief=1 >"$build/logs/asan.log" 2>&1; then
    echo "  ok   $(grep -E 'PASSED' "$build/logs/asan.log")"
    total_pass=$((total_pass + 1))
  else
    grep -E 'ERROR|runtime error|FAILED' "$build/logs/asan.log" | head -20
    total_fail=$((total_fail + 1))
  fi
else
  tail -n 30 "$build/logs/asan-build.log" "$build/logs/asan-configure.log"; broken+=("asan build")
fi

echo "== fuzzing (20 s per target)"
script_counts fuzz scripts/fuzz.sh 20

echo "== Windows build and Win32 tests under Wine"
if cmake --preset windows >"$build/logs/windows-configure.log" 2>&1 &&
   cmake --build --preset windows >"$build/logs/windows-build.log" 2>&1; then
  size=$(stat -c %s "$build/windows/Quindle.exe")
  echo "   Quindle.exe: $size bytes"
  [ "$size" -le 524288 ] || { echo "   Quindle.exe is larger than 512 KB"; broken+=("exe size"); }
  echo "== Quindle.exe as Windows loads it: its import table, header and hardening"
  python3 tests/pe/check_exe.py "$build/windows/Quindle.exe" --hardening \
    --compile-commands "$build/windows/compile_commands.json" 2>&1 | tee "$build/logs/pe.log"
  log_counts pe
  wine_prefix
  start_xvfb 92
  # Wine's own services start with the first program and live on: let them not hold ctest's pipes.
  wineserver -p >/dev/null 2>&1
  env LC_ALL=de_DE.UTF-8 wine cmd /c exit </dev/null >/dev/null 2>&1
  # The PAD server of the update-check tests, on a free loopback port.
  pad_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 tests/win32/pad_server.py "$pad_port" </dev/null >/dev/null 2>&1 &
  pad_pid=$!
  # The first test asks it at once: wait until it listens.
  python3 - "$pad_port" <<'PY' || echo "   the PAD server did not start"
import socket, sys, time
for _ in range(100):
    try:
        socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=1).close()
        sys.exit(0)
    except OSError:
        time.sleep(0.05)
sys.exit(1)
PY
  export QUINDLE_PAD_PORT=$pad_port
  ctest --preset windows 2>&1 | tee "$build/logs/win32.log" | grep -E 'tests passed|Failed|\*\*\*' || true
  ctest_counts "$build/logs/win32.log" win32
  kill "$pad_pid" 2>/dev/null || true
  grep -hE 'refused: [0-9]+ ms' "$build"/windows/Testing/Temporary/LastTest*.log | sed 's/^/   update check: /' || true
  wineserver -k >/dev/null 2>&1 || true
  stop_xvfb

  echo "== the help file: topics and links"
  script_counts help tests/help/check.sh "$build/windows/Quindle.chm"

  echo "== end-to-end tests (Xvfb + Wine desktop)"
  script_counts e2e tests/e2e/run.sh
  echo "== a month of use in short: memory and handles after 40 rounds of each window"
  script_counts soak scripts/soak.sh --short
  echo "== the setup: install, upgrade and uninstall under Wine"
  script_counts setup tests/setup/run.sh
else
  tail -n 30 "$build/logs/windows-build.log" "$build/logs/windows-configure.log"; broken+=("windows build")
fi

[ ${#broken[@]} -eq 0 ] || { echo "broken: ${broken[*]}"; total_fail=$((total_fail + ${#broken[@]})); }
echo "$total_pass passed, $total_fail failed"
[ "$total_fail" -eq 0 ]
