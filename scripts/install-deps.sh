#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run, skipping those already
# present. Runs as root, or through sudo when it is available. clang and its runtime libraries
# (libclang-rt-dev: libFuzzer and AddressSanitizer) build the fuzz targets. Emscripten builds the
# browser build; its libraries are built from Debian's own sources (apt-get source), so the
# package sources get the deb-src type beside deb. Chromium, its driver and Selenium run the
# browser test.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libimgui-dev libgl-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  clang libclang-rt-dev
  emscripten node-acorn dpkg-dev chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Source entries: every deb822 entry of type deb also serves deb-src, and every one-line deb
# entry gets its deb-src twin. Nothing changes where they are already there.
sources_missing() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -qE '^Types:( deb)+$' "$file" && return 0
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -E '^deb ' "$file" | sed 's/^deb /deb-src /' | while read -r line; do
      grep -qxF "$line" "$file" || echo missing
    done | grep -q missing && return 0
  done
  return 1
}
add_sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && "${as_root[@]}" sed -i -E 's/^Types: deb$/Types: deb deb-src/' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -E '^deb ' "$file" | sed 's/^deb /deb-src /' | while read -r line; do
      grep -qxF "$line" "$file" || echo "$line" | "${as_root[@]}" tee -a "$file" >/dev/null
    done
  done
}

need_sources=0
sources_missing && need_sources=1
[ ${#missing[@]} -eq 0 ] && [ "$need_sources" -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

if [ "$need_sources" -eq 1 ]; then
  echo "install-deps: adding deb-src to the package sources"
  add_sources
fi
"${as_root[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
