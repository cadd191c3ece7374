#!/usr/bin/env bash
# Serves content to a driver scenario: a content server on a free loopback port (nginx from the
# system, run as the current user) holding level packages, documents and packages signed with a
# key made for the run, and a settings file that points the game at it.
#   serve_levels.sh start WORK BC_PACK PACKAGES_DIR TEST_DATA BASE_SETTINGS ITEM...
#   serve_levels.sh stop WORK
# An ITEM is one of
#   N                 level N, served as a copy of the shipped level 1's package
#   doc:SRC=PATH      the file TEST_DATA/SRC served at the address path PATH ("%20" for a blank)
#   pkg:SRC=DIR       the package folder TEST_DATA/SRC packed and signed into the address folder DIR
#   unsigned:SRC=DIR  the same, with no signature
#   tampered:SRC=DIR  the same, signed, then one byte of the package changed
# start leaves WORK/settings.json: the settings of BASE_SETTINGS (when that file exists) with the
# server's address and key added. It fails (exit 1, with the reason) when nginx cannot be run.
set -euo pipefail
cmd=$1 work=$2
if [[ $cmd == stop ]]; then
  [[ -f $work/nginx.pid ]] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  exit 0
fi
pack=$3 packages=$4 data=$5 base=$6
shift 6
rm -rf "$work" && mkdir -p "$work/root/brindlecove/assets1" "$work/src"
"$pack" keygen "$work/secret.key" "$work/public.key" > /dev/null
served_path() { python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1]))' "$1"; }
for item in "$@"; do
  if [[ $item =~ ^[0-9]+$ ]]; then
    src="$work/src/Caskel_$item"
    cp -r "$packages/Caskel_1" "$src"
    sed -i "s/\"name\": *\"Caskel_1\"/\"name\": \"Caskel_$item\"/" "$src/package.json"
    "$pack" pack "$src" "$work/root/brindlecove/assets1" --key "$work/secret.key" > /dev/null
    continue
  fi
  kind=${item%%:*} rest=${item#*:}
  src=$data/${rest%%=*} dest=$work/root$(served_path "${rest#*=}")
  case $kind in
    doc) mkdir -p "$(dirname "$dest")" && cp "$src" "$dest" ;;
    pkg | tampered) mkdir -p "$dest" && "$pack" pack "$src" "$dest" --key "$work/secret.key" > /dev/null ;;
    unsigned) mkdir -p "$dest" && "$pack" pack "$src" "$dest" --no-sign > /dev/null ;;
    *) echo "unknown served item $item"; exit 1 ;;
  esac
  if [[ $kind == tampered ]]; then
    name=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["name"])' "$src/package.json")
    printf ' ' >> "$dest/$name.json"  # still a well-formed package, no longer the one signed
  fi
done
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$work/nginx.conf" <<CONF
daemon on;
master_process off;    # one process as the current user: its files may be readable to that user alone
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log warn;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi;
  scgi_temp_path $work/scgi;
  default_type application/octet-stream;
  types { application/json json; text/plain sig; }
  server { listen 127.0.0.1:$port; root $work/root; }
}
CONF
/usr/sbin/nginx -p "$work" -c "$work/nginx.conf" -e "$work/error.log" || { echo "nginx could not start"; exit 1; }
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.05
done
python3 - "$base" "$port" "$work/public.key" "$work/settings.json" <<'PY'
import json, os, sys
base, port, key, out = sys.argv[1:]
settings = json.load(open(base)) if os.path.isfile(base) else {}
settings['contentBaseUrl'] = 'http://127.0.0.1:' + port
settings['packagePublicKey'] = open(key).read().strip()
json.dump(settings, open(out, 'w'))
PY
