#!/usr/bin/env bash
# Builds the programs and starts gridwright.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir="$root/build"
"$root/scripts/build.sh" "$dir"

# Until the windows exist, show the UTM window's default conversion from the batch program.
echo "35:40:37 51:22:49  ->  X Y K zone:"
printf '35:40:37 51:22:49\n' | "$dir/gridwright/cli/gridwright-cli" utm
