# Shared by ./run and ./test: install what is missing, then configure and build into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${PN_BUILD_DIR:-$ROOT/build}"

PACKAGES=(g++ cmake ninja-build pkg-config libsqlite3-dev qt6-base-dev qt6-image-formats-plugins
          fonts-dejavu-core qt6-translations-l10n libutf8proc-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth locales)
# Only scripts/fuzz needs these: Clang and its runtime libraries, libFuzzer among them.
FUZZ_PACKAGES=(clang libclang-rt-dev)

# Installs the packages named (by default PACKAGES) that are not installed yet.
install_missing() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Cannot install packages: not root and no sudo. Run:" >&2
      echo "  apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  if ! $sudo apt-get install -y -qq "${missing[@]}"; then
    echo "Installing packages failed. Run:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

configure_and_build() {
  # Warnings are errors in CI (CI set); a person's build only shows them.
  if [ -n "${CI:-}" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DPN_WERROR=ON
  elif [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja
  fi
  cmake --build "$BUILD" -j "$(nproc)"
}
