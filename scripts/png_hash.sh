# Sourced by the hash scripts. png_hash FILE DEPTH prints the SHA-256 of the
# PNG file, or with HC_HASH_PIXELS=1 of its decoded pixels at DEPTH bits
# (through ImageMagick), so that a change of PNG compression keeps the hash.
png_hash() {
  if [ "${HC_HASH_PIXELS:-0}" = 1 ]; then
    convert "$1" -depth "$2" rgba:- | sha256sum | cut -c1-64
  else
    sha256sum <"$1" | cut -c1-64
  fi
}
export -f png_hash
export MAGICK_THREAD_LIMIT=1  # one thread per conversion: the renders run in parallel already
