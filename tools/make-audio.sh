#!/usr/bin/env bash
# Regenerates the course's audio clips from the character records:
#   content/Audio/Speech/<romaji>.opus   a Hangul letter's sound as a syllable, one per distinct romaji
#   content/Audio/Examples/<name>.opus   one per spoken example whose clip is "Audio/Examples/<name>"
#   content/Audio/Speech/Kana/<romaji>.opus  a kana's sound in a Japanese voice, one per romaji for
#                                        hiragana and katakana alike; Hangul "a" and kana "a" are
#                                        different sounds, so the kana have their own folder
# Every kana with a record or a stroke pattern (Patterns/Hiragana, Patterns/Katakana) gets its clip.
# Clips that no record refers to any more are deleted, so running it twice changes nothing.
# The clips are Ogg Opus (a fifth of the WAV's size); the app decodes them itself.
#
# usage: tools/make-audio.sh [content-dir]      (default: the repository's content/)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
CONTENT=${1:-$ROOT/content}
CHARS="$CONTENT/Characters/Hangul"
SPEECH_DIR="$CONTENT/Audio/Speech"
KANA_DIR="$CONTENT/Audio/Speech/Kana"
EXAMPLE_DIR="$CONTENT/Audio/Examples"
VOICE=ko
KANA_VOICE=ja
SPEECH_SPEED=125   # words per minute; a single syllable needs to be heard clearly
EXAMPLE_SPEED=140
RATE=16000
BITRATE=24        # kbit/s of the Opus stream: clear speech at a fifth of the WAV's size

"$ROOT/tools/install-deps.sh" espeak-ng sox opus-tools python3

if [ ! -d "$CHARS" ]; then
    echo "no character records in $CHARS" >&2
    exit 1
fi
mkdir -p "$SPEECH_DIR" "$KANA_DIR" "$EXAMPLE_DIR"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The record reader writes one job per line: kind <TAB> clip name <TAB> text to speak.
# Problems go to stderr; any record that cannot be read makes it exit with status 2
# after listing the jobs of the others.
set +e
python3 - "$CHARS" "$CONTENT" >"$WORK/jobs.tsv" <<'PY'
import json, os, re, sys

chars_dir = sys.argv[1]
content_dir = sys.argv[2]
# Compatibility jamo of the initial consonants, in the order of the syllable formula.
INITIALS = "ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"
SILENT_INITIAL = INITIALS.index("ㅇ")
VOWEL_A = 0  # ㅏ
SAFE_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.-]*$")
bad = False


def warn(msg):
    print(msg, file=sys.stderr)


def syllable(lead, vowel):
    return chr(0xAC00 + (lead * 21 + vowel) * 28)


def sound_of(jamo):
    """The syllable that speaks a letter: a vowel after the silent ㅇ, a consonant before ㅏ."""
    if len(jamo) != 1:
        return None
    c = ord(jamo)
    if 0x314F <= c <= 0x3163:          # compatibility vowel ㅏ..ㅣ
        return syllable(SILENT_INITIAL, c - 0x314F)
    if 0x1161 <= c <= 0x1175:          # conjoining vowel
        return syllable(SILENT_INITIAL, c - 0x1161)
    if jamo in INITIALS:               # compatibility consonant that can start a syllable
        return syllable(INITIALS.index(jamo), VOWEL_A)
    if 0x1100 <= c <= 0x1112:          # conjoining initial consonant
        return syllable(c - 0x1100, VOWEL_A)
    if 0xAC00 <= c <= 0xD7A3:          # already a syllable
        return jamo
    return None


def character_records(rec_dir):
    """(file name, path, record) of every character record in rec_dir, by file name."""
    global bad
    for fname in sorted(os.listdir(rec_dir)) if os.path.isdir(rec_dir) else []:
        if not fname.endswith(".json"):
            continue
        path = os.path.join(rec_dir, fname)
        try:
            with open(path, encoding="utf-8") as f:
                rec = json.load(f)
        except (OSError, ValueError) as e:
            warn(f"{path}: cannot read: {e}")
            bad = True
            continue
        if isinstance(rec, dict) and rec.get("type") == "CharacterData":
            yield fname, path, rec


speech = {}    # romaji -> (text, file)
examples = {}  # clip name -> (text, file)
for fname, path, rec in character_records(chars_dir):
    romaji = rec.get("romaji", "")
    kana = rec.get("kana", "")
    text = sound_of(kana)
    if not romaji or not SAFE_NAME.match(romaji):
        warn(f"{path}: romaji {romaji!r} cannot name a clip; no speech clip")
    elif text is None:
        warn(f"{path}: kana {kana!r} is not a single letter; no speech clip")
    elif romaji in speech and speech[romaji][0] != text:
        warn(f"{path}: romaji {romaji!r} already speaks {speech[romaji][0]} ({speech[romaji][1]}); keeping that")
    else:
        speech.setdefault(romaji, (text, fname))
    for n in range(1, 5):
        clip = rec.get(f"spokenExample{n}_AudioClip", "") or ""
        if not clip:
            continue
        hangul = (rec.get(f"spokenExample{n}_Hangul", "") or "").strip()
        prefix = "Audio/Examples/"
        name = clip[len(prefix):] if clip.startswith(prefix) else ""
        if not name or not SAFE_NAME.match(name):
            warn(f"{path}: spokenExample{n}_AudioClip {clip!r} is not Audio/Examples/<name>; skipped")
        elif not hangul:
            warn(f"{path}: spokenExample{n} has a clip but no Hangul text; skipped")
        elif name in examples and examples[name][0] != hangul:
            warn(f"{path}: clip {name} already speaks {examples[name][0]!r} ({examples[name][1]}); keeping that")
        else:
            examples.setdefault(name, (hangul, fname))

# The basic kana by Hepburn romaji, as hiragana; a katakana is spoken as its hiragana twin
# (0x60 below it), which sounds the same.
GOJUON = dict(zip(
    "a i u e o ka ki ku ke ko sa shi su se so ta chi tsu te to na ni nu ne no "
    "ha hi fu he ho ma mi mu me mo ya yu yo ra ri ru re ro wa wo n".split(),
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"))


def hiragana_of(kana):
    out = ""
    for ch in kana:
        c = ord(ch)
        if 0x30A1 <= c <= 0x30F6:      # katakana letter
            c -= 0x60
        if not 0x3041 <= c <= 0x3096:  # not a hiragana letter
            return None
        out += chr(c)
    return out or None


kana_speech = {}  # romaji -> (hiragana, where from)
for script in ("Hiragana", "Katakana"):
    for _, path, rec in character_records(os.path.join(content_dir, "Characters", script)):
        romaji = rec.get("romaji", "")
        text = hiragana_of(rec.get("kana", ""))
        if not romaji or not SAFE_NAME.match(romaji):
            warn(f"{path}: romaji {romaji!r} cannot name a clip; no speech clip")
        elif text is None:
            warn(f"{path}: kana {rec.get('kana', '')!r} is not kana; no speech clip")
        elif romaji in kana_speech and kana_speech[romaji][0] != text:
            warn(f"{path}: romaji {romaji!r} already speaks {kana_speech[romaji][0]} ({kana_speech[romaji][1]}); keeping that")
        else:
            kana_speech.setdefault(romaji, (text, path))
    # A pattern without its record yet still names a kana the course will teach.
    pat_dir = os.path.join(content_dir, "Patterns", script)
    for fname in sorted(os.listdir(pat_dir)) if os.path.isdir(pat_dir) else []:
        romaji = fname[:-len(".json")] if fname.endswith(".json") else ""
        if romaji in GOJUON:
            kana_speech.setdefault(romaji, (GOJUON[romaji], os.path.join(pat_dir, fname)))

for romaji, (text, _) in sorted(speech.items()):
    print(f"speech\t{romaji}\t{text}")
for romaji, (text, _) in sorted(kana_speech.items()):
    print(f"kana\t{romaji}\t{text}")
for name, (text, _) in sorted(examples.items()):
    print(f"example\t{name}\t{text}")
sys.exit(2 if bad else 0)
PY
reader_status=$?
set -e
if [ "$reader_status" -ne 0 ] && [ "$reader_status" -ne 2 ]; then
    echo "reading the character records failed" >&2
    exit 1
fi

# Speaks text into dest: espeak-ng, then 16 kHz mono 16-bit, silence trimmed at both ends,
# a short pad so that playback does not clip the attack, peak level normalised;
# -R seeds the dither and --serial fixes the Ogg stream's number, so that the same text always
# gives the same bytes.
# dest is replaced only when its bytes change, which keeps reruns quiet.
render() {
    local text=$1 speed=$2 dest=$3 voice=${4:-$VOICE}
    printf '%s' "$text" | espeak-ng -v "$voice" -s "$speed" -w "$WORK/raw.wav" --stdin
    sox -R "$WORK/raw.wav" -b 16 -c 1 "$WORK/clip.wav" \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
        rate "$RATE" norm -1 pad 0.05 0.08
    opusenc --quiet --speech --bitrate "$BITRATE" --serial 1 --discard-comments \
        "$WORK/clip.wav" "$WORK/clip.opus"
    if [ -f "$dest" ] && cmp -s "$WORK/clip.opus" "$dest"; then
        return 0
    fi
    mv "$WORK/clip.opus" "$dest"
    changed=$((changed + 1))
}

changed=0
: >"$WORK/keep"
while IFS=$'\t' read -r kind name text; do
    case $kind in
        speech)
            render "$text" "$SPEECH_SPEED" "$SPEECH_DIR/$name.opus"
            echo "$SPEECH_DIR/$name.opus" >>"$WORK/keep"
            ;;
        example)
            render "$text" "$EXAMPLE_SPEED" "$EXAMPLE_DIR/$name.opus"
            echo "$EXAMPLE_DIR/$name.opus" >>"$WORK/keep"
            ;;
        kana)
            render "$text" "$SPEECH_SPEED" "$KANA_DIR/$name.opus" "$KANA_VOICE"
            echo "$KANA_DIR/$name.opus" >>"$WORK/keep"
            ;;
    esac
done <"$WORK/jobs.tsv"

removed=0
if [ "$reader_status" -eq 0 ]; then
    for f in "$SPEECH_DIR"/*.opus "$KANA_DIR"/*.opus "$EXAMPLE_DIR"/*.opus; do
        [ -e "$f" ] || continue
        if ! grep -Fxq -- "$f" "$WORK/keep"; then
            rm -f -- "$f"
            removed=$((removed + 1))
        fi
    done
else
    # A record that could not be read may still own clips; leave every clip in place.
    echo "some records could not be read; no clip deleted" >&2
fi

speech_count=$(find "$SPEECH_DIR" -maxdepth 1 -name '*.opus' | wc -l)
kana_count=$(find "$KANA_DIR" -maxdepth 1 -name '*.opus' | wc -l)
example_count=$(find "$EXAMPLE_DIR" -maxdepth 1 -name '*.opus' | wc -l)
total=$(find "$SPEECH_DIR" "$KANA_DIR" "$EXAMPLE_DIR" -maxdepth 1 -name '*.opus' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
echo "speech clips: $speech_count Hangul, $kana_count kana; example clips: $example_count; total $((total / 1024)) KiB; $changed written, $removed removed"
[ "$reader_status" -eq 0 ]
