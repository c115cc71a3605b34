# What the checks of other builds share (tools/check-arm64.sh,
# tools/check-windows.sh): their steps' titles and times, and the comparison
# of two builds' zelvano-cli --batch on the seeded batch tables. Sourced:
#
#   check_name=arm64; . tools/cross-check.sh
#   step "title"                      # ends the step before, with its time
#   run_ctest LOG PATTERN ARGS...     # ctest ARGS; the summary, or the whole log on failure
#   write_batch_tables ROWS DIR       # the tables; `pages` names their pages
#   compare_batches DIR NAME_A run_a NAME_B run_b   # 0 when every output is the same
#
# run_a and run_b are the callers' functions: `run_a PAGE SEPARATOR` runs
# one build's zelvano-cli PAGE --batch --decimal-separator SEPARATOR from
# standard input to standard output.

# Each step's title, and how long it took once it is over.
step_started=
step() {
    finish_step
    echo "== $check_name: $*"
    step_started=${EPOCHREALTIME/./}
}
finish_step() {
    [ -n "$step_started" ] || return 0
    local elapsed=$(( (${EPOCHREALTIME/./} - step_started) / 100000 ))
    echo "   ($((elapsed / 10)).$((elapsed % 10)) s)"
    step_started=
}

# Runs ctest with ARGS into LOG: on a failure shows LOG and fails, else
# shows LOG's lines that match PATTERN (its summary).
run_ctest() {  # log pattern args...
    local log=$1 pattern=$2
    shift 2
    if ! ctest "$@" >"$log" 2>&1; then
        cat "$log"
        return 1
    fi
    grep -E "$pattern" "$log" | sed 's/^/   /'
}
ctest_summary='^(100% tests passed|Total Test time)'

# Writes the seeded tables, ROWS lines for each page and separator, with
# tools/batch-tables.py (which takes the pages and fields from zelvano-cli
# --help, the page descriptions), and names their pages in `pages`.
write_batch_tables() {  # rows dir
    rm -rf "$2"
    python3 tools/batch-tables.py --rows "$1" "$2"
    mapfile -t pages < <(find "$2" -name '*.comma.tsv' -printf '%f\n' | sed 's/\.comma\.tsv$//' | sort)
    [ ${#pages[@]} -gt 0 ] || { echo "batch-tables.py wrote no table"; return 1; }
}

# The separators as UTF-8 bytes: a script run in the C locale would keep
# $'\u066b' as the six characters \u066b.
separator_names=(comma point arabic)
separator_of() {
    case $1 in
        comma) printf , ;;
        point) printf . ;;
        arabic) printf '\xd9\xab' ;;
    esac
}

# One build on one table; its exit status goes beside its output.
run_on_table() {  # runner input output page separator
    "$1" "$4" "$5" <"$2" >"$3" && echo 0 >"$3.status" || echo $? >"$3.status"
}

# The first differing line of two outputs: its input and both outputs.
report_difference() {  # input name_a name_b
    local input=$1 a=$2 b=$3 where line
    where=$(cmp "$input.$a" "$input.$b" || true)
    line=${where##* line }
    # "EOF on FILE after byte N, line L": the shorter output ended after line L.
    [[ $where == *"EOF on"*", line "* ]] && line=$((line + 1))
    echo "     first at line $line; $(diff -a "$input.$a" "$input.$b" | grep -c '^<' || true)" \
         "lines differ; exit status $a $(cat "$input.$a.status"), $b $(cat "$input.$b.status")"
    printf '     %-8s %s\n' "input:" "$(sed -n "${line}{p;q}" "$input" | cat -v)" \
        "$a:" "$(sed -n "${line}{p;q}" "$input.$a" | cat -v)" \
        "$b:" "$(sed -n "${line}{p;q}" "$input.$b" | cat -v)"
}

# Runs both builds on every table, as many at a time as there are
# processors, and compares their outputs and exit statuses byte for byte.
compare_batches() {  # dir name_a run_a name_b run_b
    local dir=$1 a=$2 run_a=$3 b=$4 run_b=$5 page name input separator differences=0
    for page in "${pages[@]}"; do
        for name in "${separator_names[@]}"; do
            input=$dir/$page.$name.tsv
            separator=$(separator_of "$name")
            for side in "$a $run_a" "$b $run_b"; do
                while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
                run_on_table "${side#* }" "$input" "$input.${side%% *}" "$page" "$separator" &
            done
        done
    done
    wait
    for page in "${pages[@]}"; do
        for name in "${separator_names[@]}"; do
            input=$dir/$page.$name.tsv
            if cmp -s "$input.$a" "$input.$b" &&
                [ "$(cat "$input.$a.status" "$input.$b.status")" = $'0\n0' ]; then
                echo "   $page $(separator_of "$name"): $(wc -l <"$input") lines, the same"
            else
                echo "   $page $(separator_of "$name"): DIFFERENT"
                report_difference "$input" "$a" "$b"
                differences=1
            fi
        done
    done
    return "$differences"
}
