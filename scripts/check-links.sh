#!/usr/bin/env bash
# Every relative link and picture in the repository's Markdown files names a
# file that is there, read from the linking file's own folder.
# Usage: bash scripts/check-links.sh   (exit 1 and one line a broken link)
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
links=0
while IFS= read -r md; do
    dir=$(dirname "$md")
    while IFS= read -r target; do
        target=${target%% *}  # a title after the address
        target=${target%%#*}  # a place inside the file
        [[ -z $target || $target == *://* || $target == mailto:* ]] && continue
        links=$((links + 1))
        if [[ ! -e "$dir/$target" ]]; then
            echo "$md: $target: no such file"
            bad=1
        fi
    done < <(grep -o '](\([^)]*\))' "$md" | sed 's/^](\(.*\))$/\1/')
done < <(find . -name '*.md' -not -path './build*' -not -path './.git/*' | sort)
echo "$links relative links checked"
exit $bad
