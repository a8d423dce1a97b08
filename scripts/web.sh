#!/usr/bin/env bash
# Installs what is missing, builds the browser build (release, WebAssembly) into build/web/ and
# serves it on http://127.0.0.1:8080, saying the address to open from a phone on the same
# network.
#   bash scripts/web.sh [--https] [--port N] [--build-only]
#     --https       serve HTTPS with a certificate made here (build/web-cert/): a phone on the
#                   network installs the game and plays it offline only from a secure origin
#     --port N      another port than 8080
#     --build-only  build and assemble build/web/, do not serve
# build/web/ is all the game needs: any static HTTPS host serves it as it is (the .gz files
# beside the others are the same files compressed, for a server that sends those).
set -euo pipefail
cd "$(dirname "$0")/.."

https=0
port=8080
serve=1
while [ $# -gt 0 ]; do
  case $1 in
    --https) https=1 ;;
    --port) port=$2; shift ;;
    --build-only) serve=0 ;;
    *) echo "web: unknown option $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash scripts/web-libraries.sh -j "$jobs"
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web-build -j "$jobs"

# The page: the game's three files, the page's own, the icons, and the service worker with the
# list of them all and a version that changes with any of them.
out=build/web
page=src/app/web/page
rm -rf "$out"
mkdir -p "$out/scripts"
cp build/web-build/src/app/web/ampfield.{js,wasm,data} "$out/"
cp "$page"/index.html "$page"/page.js "$page"/manifest.webmanifest "$page"/icon-*.png "$out/"
files=$(cd "$out" && ls | grep -v '^scripts$' | sort)
version=$(cd "$out" && cat $files | sha256sum | cut -c1-16)
list=$( (echo "./"; echo "$files") | sed 's/.*/"&"/' | paste -sd, -)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$page/service-worker.js" >"$out/service-worker.js"
# The whole-game scripts, for ?script= (not cached: they are for tests).
cp tests/scripts/*.script "$out/scripts/"
for file in "$out"/*.{js,wasm,data,html,webmanifest}; do gzip -9 -k -n "$file"; done
packed=$(cat "$out"/*.gz "$out"/*.png | wc -c)
echo "web: the build is in $out ($(du -sh --exclude=scripts "$out" | cut -f1) on disk, $((packed / 1024)) KiB to download compressed)"

[ "$serve" -eq 1 ] || exit 0
# This machine's IPv4 addresses (the server listens on IPv4).
addresses=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -v ':' || true)
scheme=http
tls=()
if [ "$https" -eq 1 ]; then
  scheme=https
  cert=build/web-cert
  if [ ! -f "$cert/cert.pem" ]; then
    mkdir -p "$cert"
    names="DNS:localhost,IP:127.0.0.1"
    for address in $addresses; do names="$names,IP:$address"; done
    openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Ampfield" \
      -addext "subjectAltName=$names" -keyout "$cert/key.pem" -out "$cert/cert.pem" 2>/dev/null
  fi
  tls=(--cert "$cert/cert.pem" --key "$cert/key.pem")
fi
echo "web: open $scheme://127.0.0.1:$port/ on this machine"
for address in $addresses; do
  echo "web: or $scheme://$address:$port/ from a phone on the same network"
done
[ "$https" -eq 1 ] || echo "web: (a phone installs the game and plays offline only over HTTPS: add --https)"
[ "$https" -eq 1 ] && echo "web: (the certificate is made here: the phone asks once to trust it)"
exec /usr/bin/python3 scripts/web_server.py "$out" --host 0.0.0.0 --port "$port" "${tls[@]}"
