#!/bin/sh
# embed_wasm.sh MODULE.wasm OUT.js: writes the module's bytes as a script that sets KESTREL_WASM to
# their hexadecimal text, for a page that may fetch nothing. Hexadecimal keeps each byte in two
# characters of its own, so the repeats a server's gzip finds in the module stay repeats: the
# script sent is a sixth smaller than the same bytes in base64, whose 6-bit groups hide them.
set -eu
{ printf 'var KESTREL_WASM = "'; od -An -v -tx1 "$1" | tr -d ' \n'; printf '";\n'; } >"$2.tmp"
mv "$2.tmp" "$2"
