#!/usr/bin/env bash
# Windows: end-to-end tests of the built program under Wine, run by ctest:
#   report_windows_test.sh PROGRAM ZERO_FREQUENCY_PROGRAM VERSION WORK_DIR WINE_COMMAND...
# Each case starts the program with its standard output on a file, a pipe, a
# device or a pseudo-terminal, under a Windows user locale that Wine takes from
# LC_ALL, with or without the user's customisations in the registry, and
# compares its output byte for byte (the run times masked) and its exit status.
# The customisations are set and removed here; they belong to the whole Wine
# prefix, so nothing else may run in it meanwhile (ctest: RUN_SERIAL).
set -uo pipefail

program=$1
zero_frequency_program=$2
version=$3
work=$4
shift 4
wine=("$@")
mkdir -p "$work"
failures=0
checks=0

international='HKCU\Control Panel\International'

# The Wine prefix, from the WINE_COMMAND (env WINEPREFIX=... wine).
for word in "${wine[@]}"; do
  if [[ $word == WINEPREFIX=* ]]; then export "${word?}"; fi
done
# The Linux locale fr_FR.UTF-8 that Wine needs below, made before the Wine
# server starts: localedef took 14 s on a busy machine, longer than the server
# waits for a next program.
locales="$work/locales"
if [ ! -e "$locales/fr_FR.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$locales"
  localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" >/dev/null 2>&1 || true
fi

# A Wine server of this script's own, started here and kept until 10 s after its
# last program ends: the programs never start one themselves, which matters for
# the one run under a file size limit. Between two programs the script runs only
# short commands, and nothing else runs in the prefix meanwhile.
wineserver -k >/dev/null 2>&1
wineserver -w
wineserver -p10

# Runs a Windows program under Wine with LC_ALL=$1.
run_under() {
  local locale=$1
  shift
  env LC_ALL="$locale" "${wine[@]}" "$@"
}

# The locale that the Wine session starts under (below), and so the locale of
# its background processes and of every customisation case.
session_locale=de_DE.UTF-8

# Runs reg with the arguments given under the session's locale; a failure
# counts as a failed check, with what reg said.
run_reg() {
  local status=0
  run_under "$session_locale" reg "$@" >"$work/reg_output" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    checks=$((checks + 1))
    failures=$((failures + 1))
    echo "FAIL reg $*: exit status $status, output:"
    cat -A "$work/reg_output"
  fi
}

# Sets the user's customisation $1 (sThousand, sDecimal) to $2. A Wine process
# that starts under another locale than the registry's drops every
# customisation, which is why they are set and read under the session's locale.
customise() {
  run_reg add "$international" /v "$1" /d "$2" /f
}

uncustomise() {
  run_reg delete "$international" /v "$1" /f
}

# The report with its run times replaced by "T".
mask_times() {
  LC_ALL=C sed -E -e 's/^(Last time = \[)[0-9]+\]/\1T]/' \
    -e 's/^(Min time = \[)[0-9]+(\], Average time = \[)[0-9]+(\], Max time = \[)[0-9]+\]/\1T\2T\3T]/'
}

# The report as it must read, run times masked: $1 the separator's code, $2 its
# bytes (printf %b notation), $3 the text of the compiler number.
expected_report() {
  local s=$2
  printf '%b' "ThousandSeparator:$1\r\nAutor: Berovin,  kompilator:$3\r\n" \
    "Last time = [T]\r\nMin time = [T], Average time = [T], Max time = [T]\r\nKontrola:\r\n" \
    "-123${s}456${s}789, 12\r\n-2${s}147${s}483${s}647, 14\r\n2${s}147${s}483${s}647, 13\r\n" \
    "123${s}456, 7\r\n-1, 2\r\n0, 1\r\n"
}

# Passes when the files $2 (expected) and $3 (actual) hold the same bytes.
check_bytes() {
  checks=$((checks + 1))
  if cmp -s "$2" "$3"; then
    echo "ok   $1"
  else
    failures=$((failures + 1))
    echo "FAIL $1: expected, then actual"
    cat -A "$2"
    echo "----"
    cat -A "$3"
  fi
}

# Passes when file $3 has a line that matches the extended regular expression $2.
check_grep() {
  checks=$((checks + 1))
  if LC_ALL=C grep -qE -e "$2" "$3"; then
    echo "ok   $1"
  else
    failures=$((failures + 1))
    echo "FAIL $1: no line matches $2 in"
    cat -A "$3"
  fi
}

# Passes when status $2 is $3.
check_status() {
  checks=$((checks + 1))
  if [ "$2" -eq "$3" ]; then
    echo "ok   $1: exit status $2"
  else
    failures=$((failures + 1))
    echo "FAIL $1: exit status $2, expected $3"
  fi
}

# Runs the program redirected to a file under locale $2 and checks the report
# against expected_report $3 $4 $5, an empty stderr and exit status 0.
check_report_to_file() {
  local name=$1 locale=$2
  local status=0
  run_under "$locale" "$program" >"$work/out" 2>"$work/err" || status=$?
  check_status "$name" "$status" 0
  expected_report "$3" "$4" "$5" >"$work/expected"
  mask_times <"$work/out" >"$work/masked"
  check_bytes "$name: report" "$work/expected" "$work/masked"
  check_bytes "$name: stderr" /dev/null "$work/err"
}

# The Wine session, started here under the session's locale rather than by the
# first case. Wine's background processes (services.exe and the services it
# starts, explorer.exe, rpcss.exe) get the locale of the program that starts
# the session, and each of them, when it starts under another locale than the
# registry's, resets the user's customisations to its own locale's values. The
# first program waits for services.exe's own start of the services, but not
# for rpcss.exe, which services.exe starts when explorer.exe asks for it: under
# load that came as late as between a customisation and the program that was to
# read it. So sc starts rpcss.exe here, and the script waits until it runs;
# a background process that starts later anyway has the customisations' locale.
# Wine gives them the standard error of the program that starts the session:
# here a file of their own, which no case checks.
echo "# the Wine session"
checks=$((checks + 1))
run_under "$session_locale" sc start RpcSs >"$work/session_output" 2>&1
session_deadline=$((SECONDS + 120))
until run_under "$session_locale" sc query RpcSs >"$work/rpcss_state" 2>&1 &&
  LC_ALL=C grep -qE 'STATE +: 4 +RUNNING' "$work/rpcss_state"; do
  if [ "$SECONDS" -ge "$session_deadline" ]; then break; fi
  sleep 0.5
done
if LC_ALL=C grep -qE 'STATE +: 4 +RUNNING' "$work/rpcss_state"; then
  echo "ok   started under $session_locale, rpcss.exe running"
else
  failures=$((failures + 1))
  echo "FAIL rpcss.exe not running after 120 s; sc query RpcSs said:"
  cat -A "$work/rpcss_state"
fi

echo "# Windows user locales (LC_ALL): ANSI code page 1252, CR LF"
check_report_to_file "en_US" en_US.UTF-8 44 "," 23.00
check_report_to_file "de_DE" de_DE.UTF-8 46 "." 23,00
check_report_to_file "fr_FR, no-break space as byte A0" fr_FR.UTF-8 160 '\xA0' 23,00

echo "# the user's customisations, under de_DE (\".\" and \",\" without them)"
customise sThousand ""
check_report_to_file "empty sThousand: code 0, a NUL byte" de_DE.UTF-8 0 '\x00' 23,00
customise sThousand "'"
check_report_to_file "sThousand of one unit" de_DE.UTF-8 39 "'" 23,00
customise sThousand "ab"
check_report_to_file "sThousand of two units: the fallback" de_DE.UTF-8 44 "," 23,00
uncustomise sThousand
customise sDecimal ""
check_report_to_file "empty sDecimal: no decimal separator" de_DE.UTF-8 46 "." 2300
uncustomise sDecimal

echo "# other outputs"
expected_report 160 '\xA0' 23,00 >"$work/expected"
status=0
run_under fr_FR.UTF-8 "$program" 2>"$work/err" | cat >"$work/out" || status=$?
check_status "pipe" "$status" 0
mask_times <"$work/out" >"$work/masked"
check_bytes "pipe: report" "$work/expected" "$work/masked"

# NUL is a character device but no console: written like a file. Nothing
# comes out of cmd; start.exe, which Wine runs cmd through, writes its own
# errors to standard output and ends with exit status 1.
status=0
run_under en_US.UTF-8 cmd /c "Z:${program//\//\\} > NUL" >"$work/out" 2>"$work/err" || status=$?
check_status "NUL" "$status" 0
check_bytes "NUL: stdout" /dev/null "$work/out"
check_bytes "NUL: stderr" /dev/null "$work/err"

# On a pseudo-terminal Wine gives the program a console with the OEM code page
# 850, and shows it on the terminal in the Linux locale's UTF-8: a no-break
# space reads C2 A0 there only if the program wrote it in code page 850 (in
# 1252 it would show as U+00E1). Wine needs the Linux locale for that.
status=0
# script's input is /dev/null: with none at all it would end before the program.
LOCPATH="$locales" LC_ALL=fr_FR.UTF-8 script -qec \
  "stty -onlcr && $(printf '%q ' "${wine[@]}" "$program")" /dev/null </dev/null >"$work/out" ||
  status=$?
check_status "console" "$status" 0
# Without the terminal's escape sequences (the cursor shown and hidden).
LC_ALL=C sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\x1b\][^\x07]*\x07//g' "$work/out" |
  mask_times >"$work/masked"
expected_report 160 '\xC2\xA0' 23,00 >"$work/expected"
check_bytes "console: report" "$work/expected" "$work/masked"

echo "# the command line: --help and --version print their text, anything else exit status 2"
status=0
run_under en_US.UTF-8 "$program" --version >"$work/out" 2>"$work/err" || status=$?
check_status "--version" "$status" 0
printf 'grouped_int_bench %s\r\n' "$version" >"$work/expected"
check_bytes "--version: stdout" "$work/expected" "$work/out"
check_bytes "--version: stderr" /dev/null "$work/err"

status=0
run_under en_US.UTF-8 "$program" --help >"$work/out" 2>"$work/err" || status=$?
check_status "--help" "$status" 0
printf 'Usage: grouped_int_bench [--help | --version]\r\n' >"$work/expected"
head -n 1 "$work/out" >"$work/first_line"
check_bytes "--help: the usage line" "$work/expected" "$work/first_line"
check_grep "--help: where the separators come from" "user's locale settings" "$work/out"
check_grep "--help: the exit statuses" "^Exit status: 0 " "$work/out"
LC_ALL=C sed -e 's/\r$//' -e 's/$/\r/' "$work/out" >"$work/expected"
check_bytes "--help: CR LF after each line" "$work/expected" "$work/out"
check_bytes "--help: stderr" /dev/null "$work/err"

# An argument beyond the ANSI code page 1252 comes through whole: the message
# shows U+2500 as its three bytes of UTF-8, each escaped (Wine reads the
# argument in the Linux locale made above).
for arguments in "--hlep" "--help --version" $'--\xe2\x94\x80'; do
  status=0
  # shellcheck disable=SC2086 # one word per argument
  LOCPATH="$locales" run_under fr_FR.UTF-8 "$program" $arguments >"$work/out" 2>"$work/err" ||
    status=$?
  check_status "$arguments" "$status" 2
  check_bytes "$arguments: stdout" /dev/null "$work/out"
  case $arguments in
    "--help --version") printf "grouped_int_bench: unexpected argument '--version'" ;;
    --hlep) printf "grouped_int_bench: unknown argument '--hlep'" ;;
    *) printf "grouped_int_bench: unknown argument '--\\\\xE2\\\\x94\\\\x80'" ;;
  esac >"$work/expected"
  printf '; see grouped_int_bench --help\r\n' >>"$work/expected"
  check_bytes "$arguments: stderr" "$work/expected" "$work/err"
done

echo "# failed writes: exit status 1, one line on stderr in the OEM code page"
# /dev/full refuses every byte with "disk full", at the first buffer written
# out; German Wine's message for it holds an a-umlaut, byte 84 in code page 850.
status=0
run_under de_DE.UTF-8 "$program" >/dev/full 2>"$work/err" || status=$?
check_status "full device" "$status" 1
printf 'grouped_int_bench: cannot write to standard output: Datentr\x84ger voll.\r\n' \
  >"$work/expected"
check_bytes "full device: stderr" "$work/expected" "$work/err"

# A file that may grow to 1024 bytes and holds 960: the first buffer goes out
# in part, then the rest fails. prlimit takes the limit in bytes; bash's own
# ulimit -f counts 512-byte blocks in POSIX mode (POSIXLY_CORRECT in the
# environment), where the file would be past its limit before the program
# starts and the first buffer would fail whole.
head -c 960 /dev/zero | tr '\0' 'z' >"$work/full_file"
status=0
(
  trap '' XFSZ
  exec prlimit --fsize=1024 env LC_ALL=en_US.UTF-8 "${wine[@]}" "$program" \
    >>"$work/full_file" 2>"$work/err"
) || status=$?
check_status "full file" "$status" 1
{
  head -c 960 /dev/zero | tr '\0' 'z'
  expected_report 44 "," 23.00 | head -c 64
} >"$work/expected"
check_bytes "full file: what fitted" "$work/expected" "$work/full_file"
printf 'grouped_int_bench: cannot write to standard output: General failure.\r\n' >"$work/expected"
check_bytes "full file: stderr" "$work/expected" "$work/err"

# A pipe whose reader is gone: a FIFO opened for reading and writing (which
# does not wait for a reader), then for writing, then its reading side closed.
rm -f "$work/fifo"
mkfifo "$work/fifo"
# shellcheck disable=SC2094
exec {reader}<>"$work/fifo" {writer}>"$work/fifo"
exec {reader}<&-
status=0
run_under en_US.UTF-8 "$program" 1>&"$writer" 2>"$work/err" || status=$?
exec {writer}>&-
check_status "closed pipe" "$status" 1
printf 'grouped_int_bench: cannot write to standard output: Pipe not connected.\r\n' \
  >"$work/expected"
check_bytes "closed pipe: stderr" "$work/expected" "$work/err"

# A counter frequency of 0 ends the run after the separator line.
status=0
run_under en_US.UTF-8 "$zero_frequency_program" >"$work/out" 2>"$work/err" || status=$?
check_status "zero frequency" "$status" 1
printf 'ThousandSeparator:44\r\n' >"$work/expected"
check_bytes "zero frequency: report" "$work/expected" "$work/out"
printf 'grouped_int_bench: floating-point division by zero in run time\r\n' >"$work/expected"
check_bytes "zero frequency: stderr" "$work/expected" "$work/err"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
