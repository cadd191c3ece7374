#!/bin/sh
# End-to-end run of bc-pack as a publisher uses it: make keys, pack and sign a folder, verify.
set -eu
tool=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" keygen "$work/secret.key" "$work/public.key" > "$work/printed"
[ "$(stat -c %a "$work/secret.key")" = 600 ] || { echo "secret key is readable by others"; exit 1; }
cmp -s "$work/printed" "$work/public.key" || { echo "printed key differs from the key file"; exit 1; }
if "$tool" keygen "$work/secret.key" "$work/other.pub" 2>/dev/null; then
  echo "keygen replaced an existing secret key"; exit 1
fi

# Names planted where a run of a known pid would once have put its temporary file: a link to
# another file, and a file anyone may read. The run's pid is known before it starts (exec keeps it).
mkfifo "$work/go"
keygen_with_planted() {  # $1: what to plant at "<secret>.tmp-<pid>" (link|file)
  rm -f "$work/planted.key" "$work/planted.pub"
  sh -c 'read x < "$1"; exec "$2" keygen "$3/planted.key" "$3/planted.pub"' sh "$work/go" "$tool" "$work" > /dev/null &
  pid=$!
  if [ "$1" = link ]; then
    ln -s "$work/victim" "$work/planted.key.tmp-$pid"
  else
    : > "$work/planted.key.tmp-$pid"
    chmod 644 "$work/planted.key.tmp-$pid"
  fi
  echo go > "$work/go"
  wait $pid
  rm -f "$work/planted.key.tmp-$pid"
}
echo "not a key" > "$work/victim"
for planted in link file; do
  keygen_with_planted $planted || { echo "keygen failed beside a planted $planted"; exit 1; }
  [ "$(cat "$work/victim")" = "not a key" ] || { echo "keygen wrote through a planted $planted"; exit 1; }
  [ -f "$work/planted.key" ] && [ ! -L "$work/planted.key" ] || { echo "the secret key is not a file of its own"; exit 1; }
  [ "$(stat -c %a "$work/planted.key")" = 600 ] || { echo "secret key is readable by others (planted $planted)"; exit 1; }
done
# "Must be new" holds for a dangling link too: nothing is written where it points.
ln -s "$work/nowhere" "$work/dangling.key"
if "$tool" keygen "$work/dangling.key" "$work/dangling.pub" 2>/dev/null; then
  echo "keygen replaced a link with a secret key"; exit 1
fi
[ ! -e "$work/nowhere" ] || { echo "keygen wrote through a dangling link"; exit 1; }

"$tool" pack "$data/pack_folder" "$work/out" --key "$work/secret.key" > /dev/null
[ -s "$work/out/Caskel_6.json" ] && [ -s "$work/out/Caskel_6.json.sig" ]
"$tool" verify "$work/out/Caskel_6.json" --public-key "$work/public.key" > /dev/null

"$tool" keygen "$work/stranger.key" "$work/stranger.pub" > /dev/null
if "$tool" verify "$work/out/Caskel_6.json" --public-key "$work/stranger.pub" 2>/dev/null; then
  echo "verify accepted another key"; exit 1
fi
printf 'X' | dd of="$work/out/Caskel_6.json" bs=1 seek=3 conv=notrunc 2>/dev/null
if "$tool" verify "$work/out/Caskel_6.json" --public-key "$work/public.key" 2>/dev/null; then
  echo "verify accepted a changed package"; exit 1
fi
if "$tool" pack "$data/pack_folder" "$work/out2" --key "$work/public.key" 2>/dev/null; then
  echo "pack signed with a public key"; exit 1
fi
set +e
"$tool" frobnicate 2>/dev/null
[ $? -eq 2 ] || { echo "unknown command did not exit 2"; exit 1; }
echo "bc-pack: ok"
