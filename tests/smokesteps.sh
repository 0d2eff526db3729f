# Steps the smoke tests share; sourced by them.

# Exits with 77, a skip for ctest, when one of the tools named is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
            exit 77
        fi
    done
}

# Runs the calling script again, with these arguments, inside a fresh desktop session
# (tests/freshsession.sh), which fails when the program stored anything in its home or XDG
# folders; there, goes into a new folder of the session's.
enter_fresh_session() {
    if [ -z "${TAVREL_SESSION_FOLDER:-}" ]; then
        exec bash "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/freshsession.sh" \
            bash "$(realpath "$0")" "$@"
    fi
    mkdir "$TAVREL_SESSION_FOLDER/current"
    cd "$TAVREL_SESSION_FOLDER/current"
}

# Waits until a second window is shown (a dialog).
wait_for_second_window() {
    for _ in $(seq 50); do
        if [ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -ge 2 ]; then break; fi
        sleep 0.2
    done
    sleep 1
}

# Waits until the file `$1` holds exactly the bytes of the file `$2`; false when it never does.
wait_for_file() {
    for _ in $(seq 50); do
        if [ -s "$1" ] && cmp -s "$1" "$2"; then return 0; fi
        sleep 0.2
    done
    return 1
}

# Closes the window `$2` as a window manager does (with the program `$1`) and waits for the
# process `$3` to end; fails when it does not end, or ends with another status than 0.
close_and_wait() {
    "$1" "$2"
    for _ in $(seq 50); do
        if ! kill -0 "$3" 2>/dev/null; then break; fi
        sleep 0.2
    done
    if kill -0 "$3" 2>/dev/null; then
        echo "the program did not end when its window was closed" >&2
        return 1
    fi
    local status=0
    wait "$3" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "the program ended with status $status" >&2
        return 1
    fi
    echo "the program ended when its window was closed"
}
