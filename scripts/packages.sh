# Debian 12 packages the build, the tests and the demo need. Sourced by scripts/test
# and scripts/demo.
YAVO_PACKAGES=(
  cmake g++ make pkg-config
  qtbase5-dev libqt5serialport5-dev libqt5networkauth5-dev libqt5svg5-dev
  libssh2-1-dev libssl-dev openssl
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openssh-server xvfb xauth
  python3 python3-pil python3-fonttools fonts-dejavu-core fonts-dejavu-extra poppler-utils
)

# Installs whatever of YAVO_PACKAGES is missing; asks for nothing when all are there.
yavo_install_packages() {
  local missing=()
  for p in "${YAVO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one edition into build/<edition in lower case>.
yavo_build() {
  local edition=$1
  local dir="$YAVO_ROOT/build/${edition,,}"
  cmake -S "$YAVO_ROOT" -B "$dir" -DYAVO_EDITION="$edition" ${YAVO_CMAKE_ARGS:-} >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
