#!/usr/bin/env bash
# Fails when a source folder includes a folder of a layer above its own. The layers, lowest first:
# engine/, framework/, data/, services/, the game (fighters/, ai/, game/, screens/, which call one
# another freely), app/. Each line it prints names the file, the line and the include that points up.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"

# The project folders a folder may include, its own among them.
declare -A allowed=(
    [engine]="engine"
    [framework]="engine framework"
    [data]="engine framework data"
    [services]="engine framework data services"
    [fighters]="engine framework data services fighters ai game screens"
    [ai]="engine framework data services fighters ai game screens"
    [game]="engine framework data services fighters ai game screens"
    [screens]="engine framework data services fighters ai game screens"
)
project="engine framework data services fighters ai game screens app"

status=0
for folder in "${!allowed[@]}"; do
    [[ -d "$root/$folder" ]] || continue
    while IFS=: read -r file line text; do
        target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)\/.*/\1/' <<<"$text")"
        if [[ " $project " == *" $target "* && " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "${file#"$root"/}:$line: $folder/ includes $target/, a layer above it: ${text#"${text%%#*}"}"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' --include='*.h' --include='*.cpp' \
        --include='*.in' "$root/$folder" || true)
done
if [[ $status -eq 0 ]]; then
    echo "layers: every include points down"
fi
exit $status
