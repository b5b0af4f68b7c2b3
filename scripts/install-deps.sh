#!/usr/bin/env bash
# Installs every Debian package Zevrin needs to build, run, test and benchmark.
# Idempotent; run as root on Debian 12 (bookworm).
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev clang-format lld python3
    # Qt 6 and friends
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
    qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 qt6-httpserver-dev qt6-websockets-dev qt6-networkauth-dev qt6-pdf-dev
    libgl-dev libxkbcommon-dev
    # crypto, JSON, ICU, OCR
    libssl-dev libargon2-dev argon2 nlohmann-json3-dev libsimdjson-dev libicu-dev
    libtesseract-dev tesseract-ocr-eng tesseract-ocr-kor
    # text recognition in the interface's other languages; the tesseract command, the yardstick of the OCR benchmark
    tesseract-ocr-jpn tesseract-ocr-vie tesseract-ocr
    # password strength for the password check
    libzxcvbn-dev
    # fonts: CJK text; the Material icon font (assets/fonts/MaterialIcons-Regular.ttf is a copy
    # of this package's font, embedded so the program needs no installed font on any system)
    fonts-noto-cjk fonts-material-design-icons-iconfont
    # tests and benchmarks: private D-Bus session with a real Secret Service, virtual display
    dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth libbenchmark-dev
    # the browser test of the Pasquet page and the loopback load benchmark
    chromium nodejs wrk
    # the Debian package (scripts/package.sh) and its checks
    dpkg-dev lintian desktop-file-utils appstream man-db
)
# npm comes with some builds of nodejs (which then conflict with Debian's npm package).
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

# playwright-core for the browser test, exactly as locked in the repository; it drives the
# system's chromium and downloads no browser of its own.
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "$repo/tests/e2e/node_modules/playwright-core" ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$repo/tests/e2e" --no-audit --no-fund
fi
