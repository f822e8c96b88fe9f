#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3
  libcurl4-openssl-dev libssl-dev ca-certificates libcjson-dev librapidxml-dev libutfcpp-dev zlib1g-dev
  libpng-dev libjpeg-dev libtiff-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  libgles-dev libegl-dev libgl1-mesa-dri librsvg2-bin
  libsdl2-dev libsdl2-mixer-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb openssl xdg-utils
  clang-14 clang-format-14 libclang-rt-14-dev lld
)

# One query for every package: ./run calls this before each start.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: install them as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
