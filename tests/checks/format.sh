#!/usr/bin/env bash
# Every C++ source and header follows .clang-format.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
git ls-files -co --exclude-standard -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: every source follows .clang-format"
