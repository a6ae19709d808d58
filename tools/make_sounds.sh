#!/usr/bin/env bash
# Generates every clip that assets/Json/TableAudio.json names, as OGG under assets/AudioClip/
# (the audio table's Path is relative to the "AudioClip/" resource folder).
#
#   tools/make_sounds.sh [output-dir]     default: <repo>/assets/AudioClip
#
# Needs sox (with Ogg Vorbis) and espeak-ng. Spoken cues use the Mandarin voice "cmn"; without it they
# fall back to a short two-note chime so the set is always complete. Effects stay under 1.5 s; the
# background music is a ~24 s pentatonic loop of plucked tones over a soft pad.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/AudioClip}"
rate=22050 # shipped clips
work_rate=44100 # sox's plucked-string synth needs 44.1 kHz or more; clips are resampled on encode
quality=2 # Vorbis quality: small files, clean enough for phone speakers

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$out/BGM" "$out/UI" "$out/Game" "$out/Voice"

# sox with repeatable noise and dither (-R); sxg also keeps headroom against clipping (-G), for
# chains that end without a gain of their own.
sx() { sox -R "$@"; }
sxg() { sox -R -G "$@"; }

# Several plucked or sine tones sounding together, mixed down to one channel.
chord() { # dst seconds type freq... (effects may follow after "--")
  local dst="$1" len="$2" type="$3"
  shift 3
  local tones=() n=0
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    tones+=("$type" "$1")
    n=$((n + 1))
    shift
  done
  [ "${1:-}" = "--" ] && shift
  sx -r "$work_rate" -c "$n" -n "$dst" synth "$len" "${tones[@]}" remix - "$@"
}

# Encodes a work file as OGG, normalised to the given peak (dBFS, negative).
encode() { # src dst peak
  sox -R "$1" -r "$rate" -c 1 -C "$quality" "$2" gain -n "$3"
}

# One plucked note of a given length with a short release so cuts never click.
pluck() { # dst seconds freq [gain-dB]
  sx -r "$work_rate" -c 1 -n "$1" synth "$2" pluck "$3" fade 0.004 "$2" 0.03 gain "${4:-0}"
}

# A silent gap, used to place notes in time.
rest() { # dst seconds
  sx -r "$work_rate" -c 1 -n "$1" trim 0 "$2"
}

# ------------------------------------------------------------------------------------------------
# Background music: 8 bars at 80 bpm (0.75 s a beat), chords C - Am - F - G, two bars each.
# ------------------------------------------------------------------------------------------------
beat=0.75
declare -A hz=(
  [G4]=392.00 [A4]=440.00 [C5]=523.25 [D5]=587.33 [E5]=659.26 [G5]=783.99 [A5]=880.00 [C6]=1046.50
)
melody=(
  E5:1 G5:1 A5:0.5 G5:0.5 E5:1      D5:1 E5:0.5 D5:0.5 C5:2
  A4:1 C5:1 E5:1 D5:1               C5:1 A4:1 C5:2
  A5:1 G5:1 E5:1 G5:1               A5:0.5 C6:0.5 A5:1 G5:2
  E5:1 D5:1 G4:1 A4:1               G4:1 A4:0.5 C5:0.5 D5:2
)
parts=()
i=0
for n in "${melody[@]}"; do
  note="${n%%:*}"
  len="$(awk -v b="${n##*:}" -v t="$beat" 'BEGIN { printf "%.4f", b * t }')"
  f="$work/m$(printf %03d $i).wav"
  pluck "$f" "$len" "${hz[$note]}" -3
  parts+=("$f")
  i=$((i + 1))
done
sx "${parts[@]}" "$work/melody.wav"

# Pad and bass, one chord per two bars (6 s). The pad breathes in and out with each chord.
chords=(
  "130.81 196.00 329.63:65.41"  # C  (C3 G3 E4 / C2)
  "110.00 220.00 329.63:55.00"  # Am (A2 A3 E4 / A1)
  "87.31 220.00 349.23:43.65"   # F  (F2 A3 F4 / F1)
  "98.00 246.94 293.66:49.00"   # G  (G2 B3 D4 / G1)
)
pads=()
basses=()
i=0
for c in "${chords[@]}"; do
  read -r a b d <<<"${c%%:*}"
  root_hz="${c##*:}"
  p="$work/pad$i.wav"
  chord "$p" 6 sine "$a" "$b" "$d" -- fade t 1.2 6 1.2 gain -12
  pads+=("$p")
  # Bass: a soft plucked root on beats 1 and 3 of each bar (four per chord).
  for k in 0 1 2 3; do
    q="$work/bass$i$k.wav"
    pluck "$q" 1.5 "$(awk -v f="$root_hz" 'BEGIN { print f * 2 }')" -4
    basses+=("$q")
  done
  i=$((i + 1))
done
sx "${pads[@]}" "$work/pad.wav"
sx "${basses[@]}" "$work/bass.wav"
sxg -m -v 0.5 "$work/melody.wav" -v 0.45 "$work/pad.wav" -v 0.4 "$work/bass.wav" "$work/bgm_mix.wav" \
  sinc -4200 reverb 35 50 60
encode "$work/bgm_mix.wav" "$out/BGM/bgm_main.ogg" -4

# ------------------------------------------------------------------------------------------------
# Interface and game effects (each under 1.5 s).
# ------------------------------------------------------------------------------------------------
# Button click: a short soft tick.
sxg -r "$work_rate" -c 1 -n "$work/click.wav" synth 0.07 pluck 1318.5 gain -3 fade 0 0.07 0.05 lowpass 6000
encode "$work/click.wav" "$out/UI/ui_click.ogg" -6

# Top-bar counter rising: eight quick ticks climbing a pentatonic scale.
parts=()
i=0
for f in 1046.5 1174.7 1318.5 1568.0 1760.0 2093.0 2349.3 2637.0; do
  pluck "$work/tick$i.wav" 0.075 "$f"
  parts+=("$work/tick$i.wav")
  i=$((i + 1))
done
sxg "${parts[@]}" "$work/count.wav" reverb 20
encode "$work/count.wav" "$out/UI/coin_count.ogg" -6

# Result confirmed: two bright notes, a fourth apart.
pluck "$work/ok1.wav" 0.14 1318.5
pluck "$work/ok2.wav" 0.5 1760.0
sxg "$work/ok1.wav" "$work/ok2.wav" "$work/ok.wav" reverb 30
encode "$work/ok.wav" "$out/UI/result_confirm.ogg" -5

# Reward: a rising arpeggio that lands on a shimmering chord.
parts=()
i=0
for f in 1046.5 1318.5 1568.0; do
  pluck "$work/arp$i.wav" 0.11 "$f"
  parts+=("$work/arp$i.wav")
  i=$((i + 1))
done
chord "$work/shine.wav" 0.75 pluck 2093.0 2637.0 3136.0 -- tremolo 9 30 fade 0 0.75 0.4
sxg "${parts[@]}" "$work/shine.wav" "$work/reward.wav" reverb 40
encode "$work/reward.wav" "$out/Game/reward.ogg" -4

# Red packet opened: a paper-like pop, then a warm major chime.
sx -r "$work_rate" -c 1 -n "$work/pop.wav" synth 0.06 pinknoise fade 0 0.06 0.05 highpass 900 gain -8
chord "$work/chime.wav" 0.9 pluck 783.99 987.77 1174.66 -- fade 0 0.9 0.5
sxg "$work/pop.wav" "$work/chime.wav" "$work/redpack.wav" reverb 35
encode "$work/redpack.wav" "$out/Game/redpack_open.ogg" -4

# Draggable red packet tapped: a quick upward "bloop".
sx -r "$work_rate" -c 1 -n "$work/bloop.wav" synth 0.16 sine 420:980 fade 0.005 0.16 0.08
encode "$work/bloop.wav" "$out/Game/redpack_tap.ogg" -6

# ------------------------------------------------------------------------------------------------
# Spoken cues (Mandarin when the voice exists, else a chime of the same role).
# ------------------------------------------------------------------------------------------------
has_cmn=false
if espeak-ng --voices=cmn 2>/dev/null | awk 'NR > 1 && $2 == "cmn" { found = 1 } END { exit !found }'; then
  has_cmn=true
fi

voice() { # dst text fallback-freq-1 fallback-freq-2
  local dst="$1" text="$2"
  if $has_cmn; then
    espeak-ng -v cmn -s 185 -p 62 -a 110 -w "$work/raw.wav" "$text"
    # Trim the leading and trailing silence, brighten a little and keep it under 1.5 s.
    sxg "$work/raw.wav" -r "$work_rate" -c 1 "$work/said.wav" \
      silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse highpass 120 treble 3
    local len
    len="$(soxi -D "$work/said.wav")"
    if awk -v l="$len" 'BEGIN { exit !(l > 1.4) }'; then
      # Too long for a cue: speak it faster (pitch kept), and cut only what is still over.
      local speed
      speed="$(awk -v l="$len" 'BEGIN { s = l / 1.4; if (s > 1.35) s = 1.35; printf "%.3f", s }')"
      sx "$work/said.wav" "$work/fast.wav" tempo -s "$speed"
      if awk -v l="$(soxi -D "$work/fast.wav")" 'BEGIN { exit !(l > 1.45) }'; then
        echo "make_sounds: \"$text\" is still over 1.45 s after speeding up; cutting it" >&2
        sx "$work/fast.wav" "$work/said.wav" trim 0 1.45 fade 0 -0 0.08
      else
        mv "$work/fast.wav" "$work/said.wav"
      fi
    fi
    sx "$work/said.wav" "$work/voice.wav" gain -3 fade 0.01 -0 0.03 pad 0.02 0.03
  else
    pluck "$work/v1.wav" 0.18 "$3"
    pluck "$work/v2.wav" 0.45 "$4"
    sxg "$work/v1.wav" "$work/v2.wav" "$work/voice.wav" reverb 25
  fi
  encode "$work/voice.wav" "$dst" -2
}

voice "$out/Voice/voice_fail.ogg" "答错了" 659.26 523.25
voice "$out/Voice/voice_right_01.ogg" "答对了" 1046.5 1568.0
voice "$out/Voice/voice_right_02.ogg" "太棒了" 1174.7 1568.0
voice "$out/Voice/voice_right_03.ogg" "真厉害" 1046.5 1318.5
voice "$out/Voice/voice_right_04.ogg" "好样的" 1318.5 1760.0
voice "$out/Voice/voice_right_05.ogg" "你真聪明" 1174.7 1760.0
voice "$out/Voice/voice_right_06.ogg" "完全正确" 1046.5 2093.0
voice "$out/Voice/voice_right_07.ogg" "继续加油" 1318.5 2093.0
voice "$out/Voice/voice_task_ready.ogg" "奖励来啦" 1568.0 2093.0

echo "make_sounds: wrote $(find "$out" -name '*.ogg' | wc -l) clips to $out" \
  "($(du -sh "$out" | cut -f1))"
