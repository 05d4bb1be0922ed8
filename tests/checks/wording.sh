#!/usr/bin/env bash
# The sources, tests, scripts and build files speak as this program's own: no line refers to the
# documents the program was written from, or to their numbered sections. Prints each such line.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
words='\bPart [0-9]+\.[0-9]+|\bper (the )?spe[c](ification)?\b|\bthe spe[c](ification)?\b|\bspe[c]ification\b'
if git ls-files -co --exclude-standard -- src tests scripts bench cmake data .ci CMakeLists.txt README.md docs fuzz |
    xargs -d '\n' grep -n -I -i -E "$words" --; then
  echo "wording: the lines above refer to the documents the program was written from" >&2
  exit 1
fi
echo "wording: no source refers to the documents the program was written from"
