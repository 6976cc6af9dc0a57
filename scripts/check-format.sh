#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as .clang-format says
# (clang-format --dry-run -Werror); names the files and lines. Part of
# .ci/run. To mend: clang-format -i on the files it names.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cc' '*.hpp')
else
    mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
if [ "${#files[@]}" -eq 0 ]; then
    echo "no sources found" >&2
    exit 1
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "not formatted (clang-format -i on the files above mends it)" >&2
    exit 1
fi
echo "formatted: ${#files[@]} files"
