#!/usr/bin/env bash
# Signs a Windows program with Authenticode (SHA-256), in place, when a
# signing key is given; otherwise says in one line that it stays unsigned.
#
#   sign_exe.sh EXE NAME ADDRESS SIGNING_TIME
#
# NAME and ADDRESS go into the signature (Windows shows the name in the
# elevation prompt); SIGNING_TIME, in seconds since 1970, is the signature's
# signing time, so that two runs with one key give the same bytes.
#
# The key comes from the environment:
#   DESKHOP_SIGNING_PKCS12         the PKCS#12 file with the key and its
#                                  certificate chain
#   DESKHOP_SIGNING_PASSWORD_FILE  a file that holds its password, or
#   DESKHOP_SIGNING_PASSWORD       the password itself
#   DESKHOP_TIMESTAMP_URL          optional: an RFC 3161 time-stamping server
#
# The password reaches osslsigncode through -readpass, as a file or a pipe,
# never as an argument: every user of the machine can read a process's
# arguments.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"

(($# == 4)) || die "usage: $0 EXE NAME ADDRESS SIGNING_TIME"
exe="$1" name="$2" address="$3" signing_time="$4"

if [[ -z ${DESKHOP_SIGNING_PKCS12:-} ]]; then
  note "no signing key (DESKHOP_SIGNING_PKCS12 is not set): $(basename "$exe") stays unsigned"
  exit 0
fi
[[ -r $DESKHOP_SIGNING_PKCS12 ]] || die "cannot read DESKHOP_SIGNING_PKCS12: $DESKHOP_SIGNING_PKCS12"

if [[ -n ${DESKHOP_SIGNING_PASSWORD_FILE:-} && -v DESKHOP_SIGNING_PASSWORD ]]; then
  die "set DESKHOP_SIGNING_PASSWORD_FILE or DESKHOP_SIGNING_PASSWORD, not both"
elif [[ -n ${DESKHOP_SIGNING_PASSWORD_FILE:-} ]]; then
  [[ -r $DESKHOP_SIGNING_PASSWORD_FILE ]] ||
    die "cannot read DESKHOP_SIGNING_PASSWORD_FILE: $DESKHOP_SIGNING_PASSWORD_FILE"
  password_source="$DESKHOP_SIGNING_PASSWORD_FILE"
elif [[ -v DESKHOP_SIGNING_PASSWORD ]]; then
  # printf is built into bash: the password is written into the pipe and
  # never becomes an argument of a process.
  exec {password_pipe}< <(printf '%s' "$DESKHOP_SIGNING_PASSWORD")
  password_source="/dev/fd/$password_pipe"
else
  die "DESKHOP_SIGNING_PKCS12 is set but neither DESKHOP_SIGNING_PASSWORD_FILE nor DESKHOP_SIGNING_PASSWORD"
fi

command -v osslsigncode >/dev/null || die "osslsigncode not found; run scripts/setup.sh"

timestamp=()
stamped=""
if [[ -n ${DESKHOP_TIMESTAMP_URL:-} ]]; then
  timestamp=(-ts "$DESKHOP_TIMESTAMP_URL")
  stamped=", time-stamped by $DESKHOP_TIMESTAMP_URL"
fi

signed="$exe.signed"
rm -f "$signed"
at_exit "rm -f '$signed'"
if ! log=$(osslsigncode sign -pkcs12 "$DESKHOP_SIGNING_PKCS12" -readpass "$password_source" \
  -h sha256 -n "$name" -i "$address" -time "$signing_time" "${timestamp[@]}" \
  -in "$exe" -out "$signed" 2>&1); then
  printf '%s\n' "$log" >&2
  die "osslsigncode could not sign $exe"
fi
mv "$signed" "$exe"
note "signed $(basename "$exe") with $(basename "$DESKHOP_SIGNING_PKCS12") (SHA-256$stamped)"
