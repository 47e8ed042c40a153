#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need (skips what is there).
set -euo pipefail
packages=(cmake g++ clang make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
          nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
