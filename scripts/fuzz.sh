#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for a bounded time, at most 6 at once, on seeds taken from the shipped assets and fuzz/seeds/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET ...]     SECONDS per target (default 300); every target unless named
#
# The growing corpus stays in build/fuzz/corpus/TARGET. A crash leaves its input in build/fuzz/crashes/TARGET/
# and makes the script fail: reproduce it with `build/fuzz/fuzz/TARGET FILE`, fix it, and keep it as a test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

seconds="${1:-300}"
shift || true
jobs=$(nproc)
if [ "$jobs" -gt 6 ]; then jobs=6; fi

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$jobs"

out=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*Fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# Copies the shipped resources that match the find tests into the target's seed folder.
seed_files() {
  local dir="$1"
  shift
  while IFS= read -r -d '' file; do
    cp "$file" "$dir/${file//\//_}"
  done < <(find assets/Resources -type f \( "$@" \) -print0)
}

make_seeds() {
  local target="$1" dir="$out/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ -d "fuzz/seeds/$target" ]; then cp fuzz/seeds/"$target"/* "$dir/"; fi
  case "$target" in
    TemplateReaderFuzz) seed_files "$dir" -name '*.template.json' -o -name '*.scene.json' ;;
    DataAssetFuzz) seed_files "$dir" -name '*.asset.json' ;;
    TranslationTableFuzz) seed_files "$dir" -path '*/I18n/*.json' -o -path '*/I18nBase/*.json' ;;
    WavFuzz) seed_files "$dir" -name '*.wav' -size -65k ;;
    ResourcePathFuzz)
      # Every shipped resource path: relative to the root, without its ending.
      while IFS= read -r -d '' file; do
        local path="${file#assets/Resources/}"
        path=$(sed -E 's/\.(template|scene|asset)\.json$//; s/\.[A-Za-z0-9]+$//' <<< "$path")
        printf '%s' "$path" > "$dir/${path//\//_}"
      done < <(find assets/Resources -type f -print0)
      ;;
    ColorFuzz)
      local n=0
      for colour in $(grep -rhoE '#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?' assets | sort -u); do
        printf '%s' "$colour" > "$dir/colour-$((n += 1))"
      done
      ;;
  esac
}

run_target() {
  local target="$1"
  mkdir -p "$out/corpus/$target" "$out/crashes/$target"
  local options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/crashes/$target/")
  case "$target" in
    TemplateReaderFuzz | DataAssetFuzz | TranslationTableFuzz | StoredJsonFuzz) options+=(-dict=fuzz/json.dict) ;;
    WavFuzz) options+=(-max_len=65536) ;;
  esac
  local status=0
  "$out/fuzz/$target" "${options[@]}" "$out/corpus/$target" "$out/seeds/$target" > "$out/logs/$target.log" 2>&1 ||
    status=$?
  echo "$status" > "$out/logs/$target.status"
}

mkdir -p "$out/logs"
for target in "${targets[@]}"; do
  rm -f "$out/logs/$target.status"
  make_seeds "$target"
  run_target "$target" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait

failed=0
echo "fuzz: $seconds s per target"
for target in "${targets[@]}"; do
  status=$(cat "$out/logs/$target.status" 2>/dev/null || echo 1)
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$out/logs/$target.log" | grep -oE '[0-9]+$' || echo "?")
  if [ "$status" -eq 0 ]; then
    printf '  %-22s clean   %12s executions\n' "$target" "$runs"
  else
    failed=1
    printf '  %-22s FAILED  (exit %d; log %s, inputs in %s)\n' "$target" "$status" "$out/logs/$target.log" \
      "$out/crashes/$target/"
    grep -E 'ERROR|SUMMARY|runtime error' "$out/logs/$target.log" | head -5 | sed 's/^/      /'
  fi
done
exit "$failed"
