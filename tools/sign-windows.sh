#!/usr/bin/env bash
# Signs Windows programs in place (Authenticode, SHA-256, with Debian's
# osslsigncode) when a code-signing certificate is given; does nothing
# otherwise. The Windows packages call it for every program they hold and
# for the installer and its uninstaller (cmake/package-windows.cmake), so
#
#   ZELVANO_SIGN_CERT=cert.pem ZELVANO_SIGN_KEY=key.pem cpack     # in build-windows/
#
# makes signed packages. The settings, from the environment:
#   ZELVANO_SIGN_CERT           the certificate (PEM, or DER; its chain may follow in the file)
#   ZELVANO_SIGN_KEY            its private key (PEM or DER)
#   ZELVANO_SIGN_PASSWORD_FILE  a file holding the key's password, if it has one
#   ZELVANO_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server, asked for a
#                               time stamp with each signature (none by default)
# Given only one of the certificate and the key, it fails.
#
#   sign-windows.sh FILE...
set -euo pipefail
cert=${ZELVANO_SIGN_CERT:-} key=${ZELVANO_SIGN_KEY:-}
if [ -z "$cert" ] && [ -z "$key" ]; then
    exit 0
fi
if [ -z "$cert" ] || [ -z "$key" ]; then
    echo "sign-windows.sh: ZELVANO_SIGN_CERT and ZELVANO_SIGN_KEY go together" >&2
    exit 1
fi
options=(-certs "$cert" -key "$key" -h sha256 -n Zelvano)
[ -z "${ZELVANO_SIGN_PASSWORD_FILE:-}" ] || options+=(-readpass "$ZELVANO_SIGN_PASSWORD_FILE")
[ -z "${ZELVANO_SIGN_TIMESTAMP_URL:-}" ] || options+=(-ts "$ZELVANO_SIGN_TIMESTAMP_URL")
for file in "$@"; do
    signed=$file.signed
    if ! osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
        cat "$signed.log" >&2
        rm -f "$signed" "$signed.log"
        echo "sign-windows.sh: could not sign $file" >&2
        exit 1
    fi
    rm -f "$signed.log"
    mv -f "$signed" "$file"
done
