#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need: only those missing, without
# upgrading what is installed, quietly; one summary line (apt's own log is shown only when it fails).
set -euo pipefail
packages=(cmake g++ clang make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
          nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps.sh: all ${#packages[@]} packages are installed"
  exit 0
fi
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
log=$(mktemp "${TMPDIR:-/tmp}/install-deps.XXXXXX.log")
if ! { $sudo_cmd apt-get update -qq &&
       $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-upgrade \
         "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "install-deps.sh: installing ${missing[*]} failed (log: $log)" >&2
  exit 1
fi
rm -f "$log"
echo "install-deps.sh: installed ${#missing[@]} of ${#packages[@]} packages: ${missing[*]}"
