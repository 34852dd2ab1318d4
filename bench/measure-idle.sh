#!/usr/bin/env bash
# The still screen's processor use and frame rate, headless (SDL's dummy video driver) and under
# Xvfb, over a fixed number of frames. Not run by CI. Usage: bench/measure-idle.sh [FRAMES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build/bin/bench_program_idle
frames=${1:-600}
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" "$frames"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$frames"
