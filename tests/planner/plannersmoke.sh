#!/usr/bin/env bash
# Starts `tavrel --planner` on a virtual X server inside a fresh desktop session
# (tests/freshsession.sh), plans 192.77.33.0/24 for needs pasted from a spreadsheet's copy, by
# the keyboard alone, copies every row, saves the CSV through the save dialog, and closes the
# window, which ends the program. Another program (xclip) must read the rows as the window's
# column titles and tavrel-plan --csv's cells joined by tabs, the file must hold a UTF-8
# byte-order mark and tavrel-plan --csv's bytes, and the program must keep nothing. Then Ctrl+S
# saves the plan's file, the bytes tavrel-plan --save writes, and `tavrel --planner FILE` opens
# it again, its rows copied as before.
# Usage: plannersmoke.sh <path of tavrel> <path of closewindow> <path of tavrel-plan>
set -euo pipefail

program=$(realpath "$1")
closewindow=$(realpath "$2")
plan=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/../smokesteps.sh"
require_tools xdotool xclip
enter_fresh_session "$@"

QT_QPA_PLATFORM=xcb "$program" --planner &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '子网规划' | head -n 1)
echo "planner window: $window"
xdotool windowfocus --sync "$window"
sleep 1

# The needs as a spreadsheet copies two columns.
printf '名称\t主机数\n销售\t50\n研发\t25\n行政\t10\n财务\t10\n前台\t6\nWAN1\t2\nWAN2\t2\nWAN3\t2\n' |
    xclip -selection clipboard
# The block field has the focus; Tab to the way, End for its last, 按需求分配; Tab to the needs.
xdotool type --delay 50 '192.77.33.0/24'
xdotool key --delay 200 Tab End Tab ctrl+v alt+p
sleep 1
# The result table, every row, copied.
xdotool key --delay 200 alt+r ctrl+a ctrl+c
sleep 0.5
timeout 20 xclip -o -selection clipboard >copied.txt

"$plan" 192.77.33.0/24 --needs '销售=50,研发=25,行政=10,财务=10,前台=6,WAN1=2,WAN2=2,WAN3=2' \
    --csv >expected.csv
{
    printf '序号\t名称\t需求\t网络地址\t前缀\t子网掩码\t第一个主机\t最后一个主机\t广播地址\t可用主机数\n'
    tail -n +2 expected.csv | tr ',' '\t'
} >expected.txt
if ! cmp copied.txt expected.txt; then
    echo "the clipboard does not hold the rows as tavrel-plan writes them" >&2
    diff copied.txt expected.txt >&2 || true
    exit 1
fi
echo "the clipboard holds the rows as tavrel-plan writes them"

# Alt+S, 导出 CSV: the dialog offers 子网规划.csv in the current folder.
xdotool key alt+s
wait_for_second_window
xdotool key Return
{
    printf '\xEF\xBB\xBF'
    cat expected.csv
} >expected-file.csv
if ! wait_for_file 子网规划.csv expected-file.csv; then
    echo "the saved CSV differs from tavrel-plan's" >&2
    ls -la >&2
    exit 1
fi
echo "the saved CSV is tavrel-plan's, after a byte-order mark"

# Ctrl+S: the plan's own file, offered as 子网规划.tavrelplan; the bytes tavrel-plan --save
# writes for the same needs. Saved, the plan closes without a question.
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key ctrl+s
wait_for_second_window
xdotool key Return
"$plan" 192.77.33.0/24 --needs '销售=50,研发=25,行政=10,财务=10,前台=6,WAN1=2,WAN2=2,WAN3=2' \
    --save expected.tavrelplan >/dev/null
if ! wait_for_file 子网规划.tavrelplan expected.tavrelplan; then
    echo "the saved plan file differs from tavrel-plan --save's" >&2
    ls -la >&2
    exit 1
fi
echo "the saved plan file is tavrel-plan --save's"
close_and_wait "$closewindow" "$window" "$pid"

# `tavrel --planner FILE` opens the plan: the title names the file, the rows are the same.
QT_QPA_PLATFORM=xcb "$program" --planner 子网规划.tavrelplan &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '子网规划.tavrelplan' | head -n 1)
echo "planner window with the plan file: $window"
xdotool windowfocus --sync "$window"
sleep 1
printf 'nothing yet' | xclip -selection clipboard
xdotool key --delay 200 alt+r ctrl+a ctrl+c
sleep 0.5
timeout 20 xclip -o -selection clipboard >opened.txt
if ! cmp opened.txt expected.txt; then
    echo "the plan opened from its file shows other rows" >&2
    diff opened.txt expected.txt >&2 || true
    exit 1
fi
echo "tavrel --planner FILE shows the plan's rows"
close_and_wait "$closewindow" "$window" "$pid"
trap - EXIT
