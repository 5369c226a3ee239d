#!/bin/sh
# embed_wasm.sh MODULE.wasm OUT.js: writes the module's bytes as a script that sets KESTREL_WASM to
# their base64 text, for a page that may fetch nothing.
set -eu
{ printf 'var KESTREL_WASM = "'; base64 -w0 "$1"; printf '";\n'; } >"$2.tmp"
mv "$2.tmp" "$2"
