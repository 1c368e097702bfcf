#!/usr/bin/env python3
"""Judges the sound the real program mixed, recorded by OpenAL's wave-file output.

  judge_sound.py listen WAVE MOMENTS

WAVE is the recording (from the moment the sound device opened, just before the splash);
MOMENTS holds lines "NAME SECONDS" in seconds since the game window showed: gameplay (the
frame-rate text seen), fight (the driver starts its blows) and quit (Esc pressed). It holds when
  - the splash is silent: nothing sounds in the first SPLASH_SECONDS;
  - music plays within a second of gameplay showing and is never silent for more than a second
    while gameplay runs;
  - while the driver fights, blows sound as sharp peaks over the music.
Exit code 0 when it holds, 1 when it fails (with the measures on stdout), 2 when the input is
unusable.
"""
import array
import struct
import sys

BLOCK_SECONDS = 0.05
# A block is silent when no sample of it reaches this (-60 dB of full scale).
SILENT_PEAK = 0.001
# The splash's first page alone lasts 2.5 s from the device's opening.
SPLASH_SECONDS = 2.5
MUSIC_WITHIN_SECONDS = 1.0
LONGEST_SILENCE_SECONDS = 1.0
# A blow's block peaks at least this many times above the music's loudest blocks while the
# player stood (their 95th percentile), and at least MIN_PEAKS such blocks sound while fighting.
PEAK_OVER_MUSIC = 1.5
MIN_PEAKS = 3
WAVE_FORMAT_PCM, WAVE_FORMAT_FLOAT, WAVE_FORMAT_EXTENSIBLE = 1, 3, 0xFFFE


def read_wave(path):
    """The recording as (rate, block peaks): the largest absolute sample of each block, over
    every channel. A recording cut short (no final sizes) is read to the end of the file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a wave file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size] if size else data[pos + 8:]
        if chunk == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if tag == WAVE_FORMAT_EXTENSIBLE:
                tag = struct.unpack_from("<H", body, 24)[0]
            fmt = (tag, channels, rate, bits)
        elif chunk == b"data":
            samples = body
            break
        pos += 8 + size + (size & 1)
    if not fmt or samples is None:
        raise ValueError(f"{path}: no format or no samples")
    tag, channels, rate, bits = fmt
    if tag == WAVE_FORMAT_FLOAT and bits == 32:
        values, scale = array.array("f"), 1.0
    elif tag == WAVE_FORMAT_PCM and bits == 16:
        values, scale = array.array("h"), 1.0 / 32768.0
    else:
        raise ValueError(f"{path}: format {tag} with {bits} bits is not read here")
    values.frombytes(samples[:len(samples) // values.itemsize * values.itemsize])
    if sys.byteorder != "little":
        values.byteswap()
    per_block = int(rate * BLOCK_SECONDS) * channels
    peaks = []
    for start in range(0, len(values) - per_block + 1, per_block):
        block = values[start:start + per_block]
        peaks.append(max(max(block), -min(block)) * scale)
    return rate, peaks


def block_at(seconds):
    return max(0, int(seconds / BLOCK_SECONDS))


def longest_silence(peaks):
    longest = run = 0
    for peak in peaks:
        run = run + 1 if peak < SILENT_PEAK else 0
        longest = max(longest, run)
    return longest * BLOCK_SECONDS


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else 0.0


def listen(wave_path, moments_path):
    _, peaks = read_wave(wave_path)
    moments = {}
    with open(moments_path) as f:
        for line in f:
            name, seconds = line.split()
            moments[name] = float(seconds)
    if not all(name in moments for name in ("gameplay", "fight", "quit")):
        raise ValueError(f"{moments_path}: gameplay, fight and quit expected")
    gameplay, fight, quit_at = (block_at(moments[n]) for n in ("gameplay", "fight", "quit"))
    if quit_at > len(peaks) or not gameplay < fight < quit_at:
        raise ValueError(f"{len(peaks) * BLOCK_SECONDS:.1f} s recorded; moments {moments}")
    failures = []

    splash = peaks[:block_at(SPLASH_SECONDS)]
    print(f"judge: the splash's first {SPLASH_SECONDS} s peak at {max(splash):.5f}")
    if max(splash) >= SILENT_PEAK:
        failures.append("the splash was not silent")

    first = peaks[gameplay:gameplay + block_at(MUSIC_WITHIN_SECONDS)]
    silence = longest_silence(peaks[gameplay:quit_at])
    print(f"judge: within {MUSIC_WITHIN_SECONDS} s of gameplay the sound peaks at {max(first):.4f}; "
          f"the longest silence while playing lasts {silence:.2f} s")
    if max(first) < SILENT_PEAK:
        failures.append(f"no music within {MUSIC_WITHIN_SECONDS} s of gameplay showing")
    if silence > LONGEST_SILENCE_SECONDS:
        failures.append(f"gameplay was silent for {silence:.2f} s")

    music = percentile(peaks[gameplay:fight], 0.95)
    sharp = [i for i in range(fight, quit_at) if peaks[i] >= PEAK_OVER_MUSIC * music]
    loudest = max(peaks[fight:quit_at])
    print(f"judge: the music standing peaks at {music:.4f} (95th percentile); while fighting "
          f"{len(sharp)} blocks peak {PEAK_OVER_MUSIC} times over it, the loudest at {loudest:.4f}")
    if music < SILENT_PEAK or len(sharp) < MIN_PEAKS:
        failures.append("no sharp peaks over the music while fighting")
    for failure in failures:
        print(f"judge: {failure}")
    return not failures


def main(argv):
    if len(argv) != 4 or argv[1] != "listen":
        print(__doc__)
        return 2
    try:
        return 0 if listen(argv[2], argv[3]) else 1
    except (OSError, ValueError) as error:
        print(f"judge: {error}")
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
