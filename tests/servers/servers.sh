# Real peers of the server tests, sourced by scripts/test (bash):
#   start_test_servers   starts an OpenSSH sshd (SFTP, needs root) and the local HTTPS
#                        server on free loopback ports and exports where they are
#   stop_test_servers    stops both through their pid files and removes the folder
#   start_https_standin DIR PORT
#                        the local HTTPS server alone (back end and identity provider),
#                        on 127.0.0.1:PORT with a throw-away CA in DIR (DIR/ca.pem); its
#                        pid goes to DIR/https.pid (scripts/demo uses it)
#
# Exported for the tests:
#   YAVO_TEST_SFTP_PORT         port of sshd (unset when it could not be started)
#   YAVO_TEST_SFTP_KNOWN_HOSTS  known_hosts file (OpenSSH format) with the server's key
#   YAVO_TEST_SFTP_FINGERPRINT  SHA-256 fingerprint of that key, Base64 without padding
#   YAVO_TEST_SFTP_HOME         home folder of the test account (the tests run as root)
#   YAVO_TEST_SSHD_LOG          sshd's own log (user names it saw, refused logins)
#   YAVO_TEST_SFTP_MULTIKEY_PORT  port of a second sshd for the same account that holds
#                               an ECDSA and an ed25519 host key (the first holds ed25519 only)
#   YAVO_TEST_SFTP_KEYS         folder of public keys ("type base64 comment"): server.ed25519.pub
#                               of the first sshd, multikey.ecdsa.pub and multikey.ed25519.pub
#                               of the second, and unused.rsa.pub, an RSA key no server holds
#   YAVO_TEST_HTTPS_PORT        port of the HTTPS server
#   YAVO_TEST_CA_FILE           PEM certificate of the throw-away CA that signed it
#   YAVO_TEST_HTTPS_LOG         request log of the HTTPS server, one JSON object a line

_yavo_servers_src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

_yavo_free_port() {
  /usr/bin/python3 -c 'import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

_yavo_secret() {
  # value of NAME=value in the development secrets
  sed -n "s/^$1=//p" "$_yavo_servers_src/../../deploy/development/dev-secrets.conf" | head -n 1
}

# Waits until something listens on 127.0.0.1:$1, for at most $2 tenths of a second.
_yavo_wait_port() {
  local i
  for ((i = 0; i < $2; i++)); do
    /usr/bin/python3 -c 'import socket, sys
s = socket.socket(); s.settimeout(0.5)
sys.exit(0 if s.connect_ex(("127.0.0.1", int(sys.argv[1]))) == 0 else 1)' "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Starts one sshd for the test account: _yavo_run_sshd DIR NAME-SUFFIX PORT LOGIN HOSTKEY...
# (config, log and pid file are DIR/sshd<suffix>_config, .log and .pid).
_yavo_run_sshd() {
  local dir=$1 n=$2 port=$3 login=$4 key
  shift 4
  {
    echo "ListenAddress 127.0.0.1"
    echo "Port $port"
    for key in "$@"; do echo "HostKey $key"; done
    cat <<EOF
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication no
UsePAM yes
AllowUsers $login
PermitRootLogin no
AllowTcpForwarding no
X11Forwarding no
ForceCommand internal-sftp
Subsystem sftp internal-sftp
MaxStartups 100:30:200
MaxSessions 50
PidFile $dir/sshd$n.pid
EOF
  } >"$dir/sshd${n}_config"
  mkdir -p /run/sshd
  /usr/sbin/sshd -f "$dir/sshd${n}_config" -E "$dir/sshd$n.log" || { cat "$dir/sshd$n.log"; return 1; }
  _yavo_wait_port "$port" 100 || { echo "servers.sh: sshd$n does not listen"; cat "$dir/sshd$n.log"; return 1; }
}

_yavo_start_sshd() {
  local dir=$1 login password home port
  login=$(_yavo_secret SFTP_LOGIN)
  password=$(_yavo_secret SFTP_PASSWORD)
  if [ "$(id -u)" -ne 0 ]; then
    echo "servers.sh: not root, no SFTP server (the SFTP tests will be skipped)"
    return 0
  fi
  if [ -z "$login" ] || [ -z "$password" ] || [ ! -x /usr/sbin/sshd ]; then
    echo "servers.sh: no SFTP account values or no sshd, no SFTP server"
    return 0
  fi
  if ! id "$login" >/dev/null 2>&1; then
    useradd -m -s /usr/sbin/nologin "$login" || return 1
  fi
  echo "$login:$password" | chpasswd || return 1
  home=$(getent passwd "$login" | cut -d: -f6)
  # the report, manual and update folders of both configuration templates; the update
  # folder holds the firmware-update configuration and the images below Releases
  local d m
  for d in "$home/ZLT_TKV40_TKV70" /var/www/html/secure_yavo; do
    mkdir -p "$d/Reports" "$d/Manuals" || return 1
    for m in OstrelR OstrelS OstrelM Zarbe; do
      mkdir -p "$d/Releases/$m" || return 1
    done
  done
  chown -R "$login:" "$home/ZLT_TKV40_TKV70" /var/www/html/secure_yavo || return 1

  ssh-keygen -q -t ed25519 -N '' -C yavo-test -f "$dir/hostkey" || return 1
  port=$(_yavo_free_port)
  _yavo_run_sshd "$dir" "" "$port" "$login" "$dir/hostkey" || return 1
  echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$dir/hostkey.pub")" >"$dir/known_hosts"

  # the host-key checks need a server with keys of two kinds, and a key of a third
  # kind that no server holds
  local port2 keys="$dir/keys"
  mkdir -p "$keys" || return 1
  ssh-keygen -q -t ecdsa -b 256 -N '' -C yavo-test -f "$dir/hostkey2_ecdsa" || return 1
  ssh-keygen -q -t ed25519 -N '' -C yavo-test -f "$dir/hostkey2_ed25519" || return 1
  ssh-keygen -q -t rsa -b 2048 -N '' -C yavo-test -f "$keys/unused.rsa" || return 1
  rm -f "$keys/unused.rsa"
  cp "$dir/hostkey.pub" "$keys/server.ed25519.pub"
  cp "$dir/hostkey2_ecdsa.pub" "$keys/multikey.ecdsa.pub"
  cp "$dir/hostkey2_ed25519.pub" "$keys/multikey.ed25519.pub"
  port2=$(_yavo_free_port)
  _yavo_run_sshd "$dir" 2 "$port2" "$login" "$dir/hostkey2_ecdsa" "$dir/hostkey2_ed25519" || return 1

  export YAVO_TEST_SFTP_PORT=$port
  export YAVO_TEST_SFTP_KNOWN_HOSTS="$dir/known_hosts"
  YAVO_TEST_SFTP_FINGERPRINT=$(ssh-keygen -l -E sha256 -f "$dir/hostkey.pub" | awk '{print $2}' | sed 's/^SHA256://')
  export YAVO_TEST_SFTP_FINGERPRINT
  export YAVO_TEST_SFTP_HOME="$home"
  export YAVO_TEST_SSHD_LOG="$dir/sshd.log"
  export YAVO_TEST_SFTP_MULTIKEY_PORT=$port2
  export YAVO_TEST_SFTP_KEYS="$keys"
  echo "servers.sh: sshd on 127.0.0.1:$port (account $login)"
}

_yavo_start_https() {
  local dir=$1 port=${2:-}
  # throw-away CA and a server certificate for 127.0.0.1 signed by it
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=YAVO test CA" \
    -keyout "$dir/ca.key" -out "$dir/ca.pem" 2>/dev/null || return 1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$dir/server.key" -out "$dir/server.csr" 2>/dev/null || return 1
  printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >"$dir/server.ext"
  openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" \
    -CAcreateserial -days 2 -extfile "$dir/server.ext" -out "$dir/server.pem" 2>/dev/null || return 1
  [ -n "$port" ] || port=$(_yavo_free_port)
  : >"$dir/https.log"
  /usr/bin/python3 "$_yavo_servers_src/https_server.py" --port "$port" \
    --cert "$dir/server.pem" --key "$dir/server.key" --log "$dir/https.log" \
    --pidfile "$dir/https.pid" --client-id "$(_yavo_secret CLIENT_ID)" \
    --client-secret "$(_yavo_secret CLIENT_SECRET)" >"$dir/https.out" 2>&1 &
  _yavo_wait_port "$port" 100 || { echo "servers.sh: HTTPS server does not listen"; cat "$dir/https.out"; return 1; }
  export YAVO_TEST_HTTPS_PORT=$port
  export YAVO_TEST_CA_FILE="$dir/ca.pem"
  export YAVO_TEST_HTTPS_LOG="$dir/https.log"
  echo "servers.sh: HTTPS server on 127.0.0.1:$port"
}

start_https_standin() {
  _yavo_start_https "$1" "$2"
}

start_test_servers() {
  YAVO_TEST_SERVERS_DIR=$(mktemp -d /tmp/yavo-test-servers.XXXXXX) || return 1
  chmod 755 "$YAVO_TEST_SERVERS_DIR"
  export YAVO_TEST_SERVERS_DIR
  _yavo_start_sshd "$YAVO_TEST_SERVERS_DIR" || { stop_test_servers; return 1; }
  _yavo_start_https "$YAVO_TEST_SERVERS_DIR" || { stop_test_servers; return 1; }
}

stop_test_servers() {
  local dir=${YAVO_TEST_SERVERS_DIR:-} f
  [ -n "$dir" ] && [ -d "$dir" ] || return 0
  local pids=() pid i
  for f in "$dir/sshd.pid" "$dir/sshd2.pid" "$dir/https.pid"; do
    if [ -s "$f" ]; then
      pid=$(cat "$f")
      kill "$pid" 2>/dev/null && pids+=("$pid")
    fi
  done
  # give them a moment to go, so a following start finds its ports and files free
  for pid in "${pids[@]}"; do
    for ((i = 0; i < 30; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  rm -rf "$dir"
  unset YAVO_TEST_SERVERS_DIR YAVO_TEST_SFTP_PORT YAVO_TEST_SFTP_KNOWN_HOSTS \
    YAVO_TEST_SFTP_FINGERPRINT YAVO_TEST_SFTP_HOME YAVO_TEST_SSHD_LOG YAVO_TEST_HTTPS_PORT \
    YAVO_TEST_SFTP_MULTIKEY_PORT YAVO_TEST_SFTP_KEYS \
    YAVO_TEST_CA_FILE YAVO_TEST_HTTPS_LOG
}
