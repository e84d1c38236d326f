# Sourced by realhome.sh and shieldedhome.sh: the user's homes, and the folders in them that builds
# beside a test run write.

# HOME, and also the home the system gives the user when that differs (system services such as a
# printer driver write there), each once as a real path, one a line; MIRVANO_REAL_HOMES (folders
# separated by colons) in their place when set, for the tests of the watches themselves.
user_homes() {
  local homes=()
  if [ -n "${MIRVANO_REAL_HOMES:-}" ]; then
    IFS=: read -r -a homes <<<"$MIRVANO_REAL_HOMES"
  else
    homes=("${HOME:-}" "$(getent passwd "$(id -u)" | cut -d: -f6 || true)")
  fi
  for home in "${homes[@]}"; do
    if [ -n "$home" ] && [ -d "$home" ]; then realpath "$home"; fi
  done | LC_ALL=C sort -u
}

# The compiler cache's folders, NUL-separated, as real paths.
build_caches() {
  local configured=""
  if command -v ccache >/dev/null; then configured="$(ccache -k cache_dir 2>/dev/null || true)"; fi
  for cache in "${CCACHE_DIR:-}" "$configured"; do
    if [ -n "$cache" ]; then printf '%s\0' "$(realpath -m "$cache")"; fi
  done
}
