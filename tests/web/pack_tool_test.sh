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
