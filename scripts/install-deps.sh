#!/usr/bin/env bash
# Puts every Debian 12 package that the build, the tests, the benchmark and
# the examples need onto this machine. Does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libpugixml-dev libhowardhinnant-date-dev libdate-tz3
  libzip-dev zlib1g-dev libssl-dev libicu-dev tzdata
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils locales
  libpng-dev
  clang libclang-rt-14-dev
  unzip python3
)

# The locale test needs a locale whose decimal separator is a comma.
locale_name="de_DE.UTF-8"

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "generating locale ${locale_name}"
  if [ -f /etc/locale.gen ] && grep -q "^# *${locale_name} UTF-8" /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i "s/^# *\(${locale_name} UTF-8\)/\1/" /etc/locale.gen
    "${sudo_cmd[@]}" locale-gen
  elif ! grep -q "^${locale_name} UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "${locale_name} UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen
  else
    "${sudo_cmd[@]}" locale-gen
  fi
fi
