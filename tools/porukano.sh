#!/usr/bin/env bash
# Installs what ポルカノ needs, builds it, and starts the game (run) or runs every test (test).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
BUILD_ROOT="$ROOT/build"
# Parallel jobs of the builds and the tests: JOBS=6 in the environment on a shared machine.
JOBS="${JOBS:-$(nproc)}"
[[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || { printf 'porukano.sh: JOBS must be a whole number above 0, not %s\n' "$JOBS" >&2; exit 2; }

# Compiler and build tools, Qt 6 with its window plugins, GoogleTest, the two
# Japanese faces the windows use, a virtual X display for screenshots, and for
# the print tests CUPS with its PDF printer and poppler's tools that read PDFs;
# the benchmark watches the X display through xcb; the readings' test takes the school years of the
# kanji from kanjidic2, which it reads with zlib; the screen-reader test listens on a private
# accessibility bus (at-spi2-core, dbus-run-session of dbus-daemon) with Debian's pyatspi; the
# projector's view of the class code draws its QR code with libqrcodegencpp, read back by zbarimg in the tests.
# qt6-base-dev already brings the Qt tools and the platform plugins.
PACKAGES=(g++ make cmake pkg-config qt6-base-dev libgtest-dev
          fonts-ipafont-gothic fonts-motoya-l-maruberi xvfb xauth
          cups printer-driver-cups-pdf poppler-utils libcups2-dev
          clang libclang-rt-14-dev libxcb1-dev kanjidic-xml zlib1g-dev
          at-spi2-core dbus-daemon python3-pyatspi libqrcodegencpp-dev zbar-tools)

# The benchmark's peer for the start: Debian's sgt-rect, another small game a teacher might install.
BENCH_PACKAGES=(sgt-puzzles)

# The browser version: Debian's emscripten (it brings clang, binaryen and node) for the core as
# WebAssembly, fontTools with brotli to cut the Japanese faces down for the page, npm for the packages
# of web/package-lock.json (the QR reader of the teacher's table, which the site carries, and
# playwright-core, which drives chromium in the browser tests), chromium, and WebKitGTK's WebDriver
# with its MiniBrowser, the engine of every iPad's browser, for the browser tests on Xvfb.
WEB_PACKAGES=(emscripten python3-fonttools python3-brotli chromium webkit2gtk-driver)
# A Node.js from elsewhere brings its own npm, which Debian's conflicts with: that one is used then.
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
# The core and the runner as WebAssembly; the static site goes to build/web.
WEB_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DPORUKANO_WERROR=ON "-DPORUKANO_SITE_DIR=$BUILD_ROOT/web")

# The normal build: the game as it is played, and the first half of the tests.
NORMAL_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORUKANO_SANITIZE=OFF -DPORUKANO_WERROR=ON)
# Unoptimised, so sanitizer stacks point at the right lines; the two optimisation
# levels together also let the compiler find more warnings.
SANITIZE_OPTIONS=(-DCMAKE_BUILD_TYPE=Debug -DPORUKANO_SANITIZE=ON -DPORUKANO_WERROR=ON)

say() { printf '==> %s\n' "$*"; }
fail() { printf 'porukano.sh: %s\n' "$*" >&2; exit 1; }

usage() {
  cat >&2 <<'EOF'
usage: bash tools/porukano.sh run      install what is missing, build, start the game
       bash tools/porukano.sh test     install what is missing, build twice, run every test
       bash tools/porukano.sh package  build the Debian package build/package/porukano_*.deb
       bash tools/porukano.sh bench    build and run the benchmarks on a virtual 3840 x 2400 display
       bash tools/porukano.sh web      build the browser version, a static site, into build/web
       bash tools/porukano.sh serve    build it and serve it on http://127.0.0.1:8080/ (PORT=... for another)
EOF
  exit 2
}

# The packages among $@ that are not installed.
missing_packages() {
  local pkg status
  for pkg in "$@"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    [[ "$status" == "install ok installed" ]] || printf '%s\n' "$pkg"
  done
}

# Installs the packages among $@ (the game's PACKAGES when none are named) that are missing.
install_missing() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    fail "this script installs with apt-get and needs Debian 12"
  fi
  local -a missing as_root=()
  (($# > 0)) || set -- "${PACKAGES[@]}"
  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    say "All needed Debian packages are installed."
    return
  fi
  say "Installing Debian packages: ${missing[*]}"
  if ((EUID != 0)); then
    command -v sudo >/dev/null ||
      fail "installing needs root rights: run as root or install sudo (packages: ${missing[*]})"
    sudo -v || fail "sudo was refused: ask an administrator to install: ${missing[*]}"
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# True when the cache of build folder $1 holds the options $2...
cache_fits() {
  local cache="$1/CMakeCache.txt" option name value
  shift
  for option in "$@"; do
    option="${option#-D}"
    name="${option%%=*}"
    value="${option#*=}"
    grep -qx "${name}:[A-Z]*=${value}" "$cache" || return 1
  done
}

# Configures build folder $1 with options $3... unless that is done; then builds its target $2 ("all"
# for everything).
build() {
  local dir="$1" target="$2" cache="$1/CMakeCache.txt"
  shift 2
  if [[ -f "$cache" ]] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT" "$cache"; then
    say "Removing ${dir#"$ROOT"/}: it was configured for a clone in another folder."
    rm -rf "$dir"
  fi
  # A configure that failed leaves a cache but no Makefile.
  if [[ ! -f "$dir/Makefile" ]] || ! cache_fits "$dir" "$@"; then
    say "Configuring ${dir#"$ROOT"/} ($*)"
    cmake -S "$ROOT" -B "$dir" -G "Unix Makefiles" "$@" || return 1
  fi
  say "Building ${dir#"$ROOT"/}"
  cmake --build "$dir" --parallel "$JOBS" --target "$target" || return 1
}

# Runs every test of build folder $1; extra words are VAR=value for the tests' environment.
run_tests() {
  local dir="$1"
  shift
  say "Testing ${dir#"$ROOT"/}"
  # --timeout stops a hanging test that sets no timeout of its own.
  env QT_QPA_PLATFORM=offscreen "$@" \
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$JOBS" --timeout 600
}

command_run() {
  [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]] ||
    fail "no display found: start this from a desktop session"
  install_missing
  # Only what it starts: the program, with its die pictures beside it.
  build "$BUILD_ROOT/normal" porukano "${NORMAL_OPTIONS[@]}" || fail "the build failed"
  say "Starting the game"
  # The die pictures are copied into the build folder, and the game reads them
  # from its working directory.
  cd "$BUILD_ROOT/normal"
  exec ./porukano
}

command_package() {
  install_missing
  install_missing dpkg-dev  # dpkg-shlibdeps finds the libraries' packages
  # Installed under /usr; -O2 without -Werror, so that a newer compiler's new warning cannot stop a release.
  build "$BUILD_ROOT/package" porukano -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr ||
    fail "the build failed"
  (cd "$BUILD_ROOT/package" && cpack -G DEB) || fail "cpack failed"
  say "Built: $(ls "$BUILD_ROOT"/package/porukano_*.deb)"
}

command_bench() {
  install_missing
  install_missing "${BENCH_PACKAGES[@]}"
  build "$BUILD_ROOT/normal" porukano-bench "${NORMAL_OPTIONS[@]}" || fail "the build failed"
  xvfb-run -a -s "-screen 0 3840x2400x24" "$BUILD_ROOT/normal/porukano-bench"
}

# Installs web/package-lock.json's packages into web/node_modules unless they are there already.
npm_packages() {
  if [[ ! -f "$ROOT/web/node_modules/.package-lock.json" ||
        "$ROOT/web/package-lock.json" -nt "$ROOT/web/node_modules/.package-lock.json" ]]; then
    (cd "$ROOT/web" && npm ci --no-audit --no-fund) || return 1
  fi
}

# Builds the browser version: build/web-wasm with emscripten, and the site in build/web.
build_web() {
  install_missing "${WEB_PACKAGES[@]}"
  npm_packages || return 1
  local dir="$BUILD_ROOT/web-wasm"
  if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  if [[ ! -f "$dir/Makefile" ]] || ! cache_fits "$dir" "${WEB_OPTIONS[@]}"; then
    say "Configuring ${dir#"$ROOT"/} with emscripten"
    emcmake cmake -S "$ROOT" -B "$dir" -G "Unix Makefiles" "${WEB_OPTIONS[@]}" || return 1
  fi
  say "Building ${dir#"$ROOT"/} and the site in build/web"
  cmake --build "$dir" --parallel "$JOBS" || return 1
  say "The site: $(du -sb --exclude=LICENSE-* "$BUILD_ROOT/web" | cut -f1) bytes in build/web (licence texts aside)"
}

# Runs the browser tests (web/tests) in Debian's chromium and WebKitGTK, after the build of the site
# has installed playwright-core.
run_web_tests() {
  say "Testing the site in chromium and WebKit"
  npm_packages || return 1
  (cd "$ROOT/web" && PORUKANO_SITE="$BUILD_ROOT/web" node --test --test-concurrency=1 tests/)
}

command_web() {
  build_web || fail "the build of the browser version failed"
  say "Open build/web/index.html through a web server, for example: bash tools/porukano.sh serve"
}

command_serve() {
  build_web || fail "the build of the browser version failed"
  exec node "$ROOT/web/tools/serve.mjs" "$BUILD_ROOT/web" "${PORT:-8080}"
}

# The event fuzzer (tools/fuzz_events.cpp), alone in build/fuzz and built with clang, whose libFuzzer
# (libclang-rt-14-dev) mutates the seeds of tests/fuzz-corpus: FUZZ_RUNS inputs (40000, about two
# minutes here) from FUZZ_SEED (1), a bounded amount of work rather than of time, so that a slower
# machine fuzzes as much, and never longer than FUZZ_SECONDS (300). It fails at the first crash or broken invariant, and leaves
# that input as build/fuzz/crash-*; new inputs go to build/fuzz/corpus, never into the committed seeds.
# FUZZ_SEED=0 lets libFuzzer choose a seed of its own, for a longer hunt by hand.
FUZZ_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=/usr/bin/clang++ -DPORUKANO_FUZZ=ON
              -DPORUKANO_WERROR=ON)
run_fuzzer() {
  local dir="$BUILD_ROOT/fuzz"
  build "$dir" porukano-fuzz-events "${FUZZ_OPTIONS[@]}" || return 1
  say "Fuzzing the game's events: ${FUZZ_RUNS:-40000} inputs from seed ${FUZZ_SEED:-1}"
  rm -rf "$dir/corpus" && mkdir -p "$dir/corpus"
  # libFuzzer reports every new input it keeps: that goes to fuzz.log, the figures and any fault here.
  local status=0
  "$dir/porukano-fuzz-events" -seed="${FUZZ_SEED:-1}" -runs="${FUZZ_RUNS:-40000}" \
    -max_total_time="${FUZZ_SECONDS:-300}" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$dir/" "$dir/corpus" "$ROOT/tests/fuzz-corpus" >"$dir/fuzz.log" 2>&1 || status=$?
  if ((status != 0)); then
    tail -n 60 "$dir/fuzz.log"
    return "$status"
  fi
  grep -E '^(Done|stat::|porukano:)' "$dir/fuzz.log"
}

command_test() {
  install_missing
  local -a failed=()
  # The browser version first: the normal build's tests play every scenario on its WebAssembly runner
  # too, after building that runner again from these sources.
  build_web || failed+=(build/web-wasm)
  NORMAL_OPTIONS+=("-DPORUKANO_WASM_BUILD_DIR=$BUILD_ROOT/web-wasm")
  if ! { build "$BUILD_ROOT/normal" all "${NORMAL_OPTIONS[@]}" &&
         run_tests "$BUILD_ROOT/normal"; }; then
    failed+=(build/normal)
  fi
  if ! { build "$BUILD_ROOT/sanitize" all "${SANITIZE_OPTIONS[@]}" &&
         run_tests "$BUILD_ROOT/sanitize" ASAN_OPTIONS=detect_leaks=1 \
           UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1; }; then
    failed+=(build/sanitize)
  fi
  run_web_tests || failed+=(web)
  run_fuzzer || failed+=(build/fuzz)
  if ((${#failed[@]} > 0)); then
    fail "FAILED in: ${failed[*]}"
  fi
  say "All tests passed in build/normal, build/sanitize, the browser and the fuzzer."
}

(($# == 1)) || usage
case "$1" in
  run) command_run ;;
  test) command_test ;;
  package) command_package ;;
  bench) command_bench ;;
  web) command_web ;;
  serve) command_serve ;;
  *) usage ;;
esac
