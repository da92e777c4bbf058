#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for SECONDS (default 30) from the
# seed corpus. Findings are written to build/fuzz/findings/. Ends with "N passed, M failed".
set -u -o pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
cd "$root"
seconds=${1:-30}
cmake --preset fuzz >"$build/fuzz-configure.log" 2>&1 && cmake --build --preset fuzz >"$build/fuzz-build.log" 2>&1 ||
  { tail -20 "$build/fuzz-build.log"; echo "0 passed, 1 failed"; exit 1; }
mkdir -p "$build/fuzz/findings"
passed=0 failed=0
for t in ini datekey format; do
  corpus="$build/fuzz/corpus-$t"
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/$t/* "$corpus/" 2>/dev/null || true
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/fuzz/findings/$t-" "$corpus" >"$build/fuzz/fuzz_$t.log" 2>&1; then
    echo "  ok   fuzz_$t: $(grep -E '^Done' "$build/fuzz/fuzz_$t.log")"
    passed=$((passed + 1))
  else
    echo "  FAIL fuzz_$t: $(grep -E 'ERROR|SUMMARY' "$build/fuzz/fuzz_$t.log" | head -2)"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
