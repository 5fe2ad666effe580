#!/bin/sh
# Runs a probe case file: every line that does not begin with "> " goes to the probe,
# and the probe's output must equal the "> " lines, in order. "!status N" sets the
# expected exit status (default 0); "!stderr TEXT" expects TEXT on standard error.
set -u
probe=$1 case=$2
want_status=$(sed -n 's/^!status //p' "$case" | tail -n 1)
want_status=${want_status:-0}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
grep -v '^> \|^>$\|^!' "$case" > "$tmp/in"
sed -n 's/^> \{0,1\}//p' "$case" > "$tmp/want"
(cd "$(dirname "$case")" && "$probe" < "$tmp/in" > "$tmp/got" 2> "$tmp/err")
status=$?
fail=0
if ! cmp -s "$tmp/want" "$tmp/got"; then
  echo "output differs from $case (- expected, + actual):"
  diff -u "$tmp/want" "$tmp/got" | tail -n +3
  fail=1
fi
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  fail=1
fi
sed -n 's/^!stderr //p' "$case" | while IFS= read -r text; do
  grep -qF -- "$text" "$tmp/err" || { echo "standard error lacks: $text"; exit 1; }
done || fail=1
[ $fail = 0 ] || { echo "standard error:"; cat "$tmp/err"; }
exit $fail
