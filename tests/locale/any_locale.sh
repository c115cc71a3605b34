#!/usr/bin/env bash
# The tests whatever locale they are started in. CTest hands its tests the
# caller's environment: a fresh Debian root has no LANG at all, a desktop
# C.UTF-8 or the user's language. Runs, once with LANG, LC_ALL and LANGUAGE
# unset and once under LC_ALL=C.UTF-8:
#   - the command line's one-case and batch tests (Python, and the program
#     in the locales the cases name),
#   - the batch tables of tools/batch-tables.py, which must come out the
#     same byte for byte;
# and the window tests, which name the German locale de_DE.UTF-8: Qt takes
# the decimal separator from that name, whether the C library has the
# locale or not (a fresh machine has not). They run once as they do in CTest
# and once with the locale made for the run (localedef, into a folder of its
# own), where the C library's printf and Qt write decimal commas.
#
#   any_locale.sh SOURCE_DIR ZELVANO_CLI WINDOW_TEST HIDPI_TEST
set -euo pipefail
source_dir=$1 cli=$2 window_test=$3 hidpi_test=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step() { echo "== $*"; }

for locale in unset C.UTF-8; do
    if [ "$locale" = unset ]; then
        in_locale=(env -u LANG -u LC_ALL -u LANGUAGE -u LC_CTYPE -u LC_NUMERIC -u LC_MESSAGES)
    else
        in_locale=(env -u LANG -u LANGUAGE LC_ALL=C.UTF-8)
    fi
    step "locale $locale: the command line's tests"
    "${in_locale[@]}" python3 "$source_dir/tests/cli/run_cli_tests.py" "$cli" one-case >"$work/cli.log" 2>&1 ||
        { cat "$work/cli.log"; exit 1; }
    "${in_locale[@]}" python3 "$source_dir/tests/cli/run_cli_tests.py" "$cli" batch \
        "$source_dir/tests/cli/batch" >"$work/cli.log" 2>&1 || { cat "$work/cli.log"; exit 1; }
    step "locale $locale: batch tables"
    "${in_locale[@]}" python3 "$source_dir/tools/batch-tables.py" --cli "$cli" --rows 2000 \
        "$work/tables-$locale"
done
diff -r "$work/tables-unset" "$work/tables-C.UTF-8" >/dev/null ||
    { echo "the batch tables differ between the locales"; exit 1; }

run_window_tests() {  # what for, then environment assignments
    local what=$1
    shift
    for test in "$window_test" "$hidpi_test"; do
        step "$(basename "$test"), $what"
        (cd "$work" && env -u LANG -u LANGUAGE "$@" QT_QPA_PLATFORM=offscreen LC_ALL=de_DE.UTF-8 \
            "$test" >"$work/window.log" 2>&1) || { cat "$work/window.log"; exit 1; }
    done
}
run_window_tests "de_DE.UTF-8 by name only" LOCPATH="$work/no-locales"
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" ||
    { echo "localedef cannot make de_DE.UTF-8 (the package locales)"; exit 1; }
run_window_tests "de_DE.UTF-8 installed" LOCPATH="$work/locales"
echo "every locale passed"
