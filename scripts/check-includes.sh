#!/usr/bin/env bash
# Checks that the project's own includes run one way through its folders:
#
#   Kestrune/ -> bcf/archive/ (with bcf/archive/upgrade/)
#             -> bcf/bcf21/, bcf/bcf20/, bcf/bcf10/ -> bcf/bcf30/ -> bcf/common/
#
# A file may include its own folder and the folders to its right. The older
# versions (bcf21, bcf20, bcf10) never include each other, and nothing in
# bcf/ includes Kestrune/ or host/. Every #include of "bcf/...",
# "Kestrune/..." or "host/..." in bcf/ and Kestrune/ is checked; a folder
# missing from the order above counts as a fault, so that a new folder is
# placed in it on purpose.
#
#   scripts/check-includes.sh [ROOT]     checks the tree at ROOT (default:
#                                        this checkout); prints every
#                                        offending line as file:line: include
#                                        and exits 1 when there is one
#   scripts/check-includes.sh --self-test
#                                        runs the check on a small tree with
#                                        known good and bad includes
set -euo pipefail

# Sets rank_ and group_ for a path below the root; rank_ is empty when the
# path lies in no folder of the order.
place() {
  group_=""
  case "$1" in
    Kestrune/*) rank_=0 group_=Kestrune ;;
    bcf/archive/*) rank_=1 group_=bcf/archive ;;
    bcf/bcf21/*) rank_=2 group_=bcf/bcf21 ;;
    bcf/bcf20/*) rank_=2 group_=bcf/bcf20 ;;
    bcf/bcf10/*) rank_=2 group_=bcf/bcf10 ;;
    bcf/bcf30/*) rank_=3 group_=bcf/bcf30 ;;
    bcf/common/*) rank_=4 group_=bcf/common ;;
    host/*) rank_="" group_=host ;;
    *) rank_="" ;;
  esac
}

check_tree() {
  local root=$1
  if [ ! -d "$root/bcf" ] && [ ! -d "$root/Kestrune" ]; then
    echo "check-includes: no bcf/ or Kestrune/ folder in $root" >&2
    return 2
  fi
  cd "$root"
  local folders=()
  for f in bcf Kestrune; do
    if [ -d "$f" ]; then folders+=("$f"); fi
  done

  local found=0 file line text target reason
  local file_rank file_group
  while IFS=: read -r file line text; do
    target=${text#*[\"<]}
    target=${target%%[\">]*}
    place "$file"
    file_rank=$rank_ file_group=$group_
    place "$target"
    reason=""
    if [ -z "$file_rank" ]; then
      reason="the folder of $file is not in the include order"
    elif [ "$group_" = host ]; then
      if [ "$file_group" != Kestrune ]; then
        reason="bcf/ never includes host/"
      fi
    elif [ -z "$rank_" ]; then
      reason="the folder of $target is not in the include order"
    elif [ "$rank_" -lt "$file_rank" ]; then
      reason="$file_group may not include $group_, which lies to its left"
    elif [ "$rank_" -eq 2 ] && [ "$file_rank" -eq 2 ] &&
         [ "$group_" != "$file_group" ]; then
      reason="the older versions never include each other"
    fi
    if [ -n "$reason" ]; then
      text=${text#"${text%%[![:space:]]*}"}
      echo "$file:$line: $text ($reason)"
      found=1
    fi
  done < <(grep -rnE \
             --include='*.h' --include='*.hpp' --include='*.cpp' \
             --include='*.cc' --include='*.cxx' --include='*.inl' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](bcf|Kestrune|host)/' \
             "${folders[@]}" | LC_ALL=C sort -t: -k1,1 -k2,2n)
  return "$found"
}

# Writes a small tree whose bad includes are known, checks it and compares
# the reported lines with those expected.
self_test() {
  fixture=$(mktemp -d)
  trap 'rm -rf "$fixture"' EXIT

  # file, include, expected (ok or bad); each include goes on a line of its
  # own below a first line that is not an include.
  local cases=(
    "bcf/common/Text.h         bcf/common/Guid.h           ok"
    "bcf/common/Text.h         bcf/archive/Reader.h        bad"
    "bcf/common/Text.h         host/Host.h                 bad"
    "bcf/bcf30/Topic.cpp       bcf/common/Xml.h            ok"
    "bcf/bcf30/Topic.cpp       bcf/bcf30/Topic.h           ok"
    "bcf/bcf30/Topic.cpp       bcf/bcf21/Topic.h           bad"
    "bcf/bcf30/Topic.cpp       bcf/archive/upgrade/Up.h    bad"
    "bcf/bcf30/Topic.cpp       bcf/elsewhere/Thing.h       bad"
    "bcf/bcf21/Topic.cpp       bcf/bcf30/Topic.h           ok"
    "bcf/bcf21/Topic.cpp       bcf/bcf21/Markup.h          ok"
    "bcf/bcf21/Topic.cpp       bcf/bcf20/Topic.h           bad"
    "bcf/bcf10/Markup.h        bcf/bcf21/Markup.h          bad"
    "bcf/archive/Reader.cpp    bcf/bcf10/Markup.h          ok"
    "bcf/archive/Reader.cpp    Kestrune/Converter.h        bad"
    "bcf/archive/upgrade/Up.cpp bcf/bcf20/Topic.h          ok"
    "bcf/archive/upgrade/Up.cpp bcf/archive/Reader.h       ok"
    "bcf/Loose.h               bcf/common/Guid.h           bad"
    "Kestrune/Converter.cpp    bcf/archive/Reader.h        ok"
    "Kestrune/Converter.cpp    host/Host.h                 ok"
  )
  local expected=() entry file target verdict line
  declare -A lines
  for entry in "${cases[@]}"; do
    read -r file target verdict <<<"$entry"
    mkdir -p "$fixture/$(dirname "$file")"
    if [ ! -f "$fixture/$file" ]; then
      echo "// $file" >"$fixture/$file"
      lines[$file]=1
    fi
    lines[$file]=$((lines[$file] + 1))
    line=${lines[$file]}
    # Spacing and brackets vary: the check must see through both.
    if [ $((line % 2)) -eq 0 ]; then
      echo "#include \"$target\"" >>"$fixture/$file"
    else
      echo "  #  include <$target>" >>"$fixture/$file"
    fi
    if [ "$verdict" = bad ]; then expected+=("$file:$line"); fi
  done
  # Includes of anything else and includes in files of other kinds are
  # not the check's business.
  echo '#include "tests/support/TestSupport.h"' >>"$fixture/bcf/common/Text.h"
  echo '#include "bcf/archive/Reader.h"' >"$fixture/bcf/common/CMakeLists.txt"

  local output status=0
  output=$("$0" "$fixture") || status=$?
  if [ "$status" -ne 1 ]; then
    echo "self-test: expected exit status 1, got $status; output:" >&2
    echo "$output" >&2
    return 1
  fi
  local reported want
  reported=$(echo "$output" | cut -d: -f1,2 | LC_ALL=C sort)
  want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
  if [ "$reported" != "$want" ]; then
    echo "self-test: reported lines differ from the expected ones" >&2
    diff <(echo "$want") <(echo "$reported") >&2 || true
    echo "output:" >&2
    echo "$output" >&2
    return 1
  fi
  echo "self-test: ${#expected[@]} bad includes found, none else"
}

case "${1:-}" in
  --self-test) self_test ;;
  -*) echo "usage: $0 [ROOT | --self-test]" >&2; exit 2 ;;
  *) check_tree "${1:-$(dirname "$0")/..}" ;;
esac
