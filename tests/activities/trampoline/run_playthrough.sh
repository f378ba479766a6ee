#!/bin/sh
# Plays tests/activities/trampoline/playthrough.txt in a fresh folder, so that the dump
# checker never reads a dump of an earlier run.
# Usage: run_playthrough.sh PROGRAM SCRIPT DUMP_DIR RESOURCES
set -e
program=$1 script=$2 dumps=$3 resources=$4
rm -rf "$dumps"
mkdir -p "$dumps"
cd "$dumps"
exec "$program" --headless --script "$script" --seed 6 --data-dir "$dumps/data" --resources "$resources"
