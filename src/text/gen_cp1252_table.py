#!/usr/bin/env python3
"""Writes cp1252_table.inc beside this script: the tables behind append_cp1252 and
solution_letter in charset.cpp.

    python3 src/text/gen_cp1252_table.py

The Unicode data is Python's own (unicodedata, and the cp1252 codec for the byte of each code
point Windows-1252 has), so the output depends only on the Python version's Unicode version,
which the generated file names. Each code point gets the first of these that applies:

  1. the code point Windows-1252 has: its byte;
  2. an invisible mark (combining marks U+0300..U+036F, zero-width space and joiners
     U+200B..U+200D, variation selectors U+FE00..U+FE0F, U+FEFF): nothing;
  3. the hyphens U+2010..U+2012: '-'; prime U+2032: "'"; double prime U+2033: '"';
  4. a letter with a diacritic: its bare base letter. That is the first character of its
     canonical decomposition when that is an ASCII letter (c with caron: c), else, for letters
     with a stroke, bar or hook that have no decomposition, the X of the name
     "LATIN CAPITAL|SMALL LETTER X WITH ..." in the case the name gives (L with stroke: L);
  5. its compatibility decomposition, when Windows-1252 has all of it (ligature fi: "fi",
     the Unicode spaces: " ", circled digit one: "1"). Marks of rule 2 are dropped there when
     they sit on a letter; on anything else they make the decomposition unusable, so that
     "not equal to" (= with a slash mark) becomes '?', never '=';
  6. anything else: '?'.

The solution letter of a code point is its base letter A..Z, upper-cased: an ASCII letter, the
base letter of rule 4 (also for letters Windows-1252 has: e acute gives E), or a letter whose
compatibility decomposition is one ASCII letter (fullwidth A gives A). Anything that is not a
letter, and letters with no such base (sharp s, AE, Greek), have none.
"""

import re
import string
import sys
import unicodedata
from pathlib import Path

MAX_CODE_POINT = 0x10FFFF
PAGE = 256
QUESTION = b"?"

DROPPED_RANGES = [(0x0300, 0x036F), (0x200B, 0x200D), (0xFE00, 0xFE0F), (0xFEFF, 0xFEFF)]
PUNCTUATION = {0x2010: b"-", 0x2011: b"-", 0x2012: b"-", 0x2032: b"'", 0x2033: b'"'}
# "WITH SMALL LETTER Z" names a digraph such as Dz with caron, not a diacritic.
LETTER_WITH = re.compile(r"LATIN (CAPITAL|SMALL) LETTER ([A-Z]) WITH (?!(SMALL|CAPITAL) LETTER)")


def is_dropped(cp):
    return any(lo <= cp <= hi for lo, hi in DROPPED_RANGES)


def cp1252_byte(ch):
    """The Windows-1252 byte of one character, or None."""
    try:
        b = ch.encode("cp1252")
    except UnicodeEncodeError:
        return None
    return b


def is_letter(ch):
    return unicodedata.category(ch).startswith("L")


def base_letter(cp):
    """The bare ASCII base letter of a letter with a diacritic (rule 4), or None."""
    ch = chr(cp)
    if not is_letter(ch):
        return None
    nfd = unicodedata.normalize("NFD", ch)
    if nfd[0] in string.ascii_letters and all(unicodedata.category(m).startswith("M") for m in nfd[1:]):
        return nfd[0]
    m = LETTER_WITH.match(unicodedata.name(ch, ""))
    if m:
        return m.group(2) if m.group(1) == "CAPITAL" else m.group(2).lower()
    return None


def compatibility_form(cp):
    """The compatibility decomposition in Windows-1252 (rule 5), or None."""
    nfkd = unicodedata.normalize("NFKD", chr(cp))
    if nfkd == chr(cp):
        return None
    out = b""
    on_letter = False
    for ch in nfkd:
        if is_dropped(ord(ch)):
            if not on_letter:
                return None
            continue
        b = cp1252_byte(ch)
        if b is None:
            return None
        out += b
        on_letter = is_letter(ch)
    return out or None


def convert(cp):
    """The Windows-1252 bytes of one code point by the six rules."""
    if 0xD800 <= cp <= 0xDFFF:
        return QUESTION  # never reached: UTF-8 cannot carry surrogates
    ch = chr(cp)
    b = cp1252_byte(ch)
    if b is not None:
        return b
    if is_dropped(cp):
        return b""
    if cp in PUNCTUATION:
        return PUNCTUATION[cp]
    letter = base_letter(cp)
    if letter is not None:
        return letter.encode("ascii")
    form = compatibility_form(cp)
    if form is not None:
        return form
    return QUESTION


def solution_letter(cp):
    if 0xD800 <= cp <= 0xDFFF:
        return None
    ch = chr(cp)
    if not is_letter(ch):
        return None
    if ch in string.ascii_letters:
        return ch.upper()
    letter = base_letter(cp)
    if letter is not None:
        return letter.upper()
    form = compatibility_form(cp)
    if form is not None and len(form) == 1 and chr(form[0]) in string.ascii_letters:
        return chr(form[0]).upper()
    return None


def c_bytes(values, per_line=16):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i : i + per_line]) + ",")
    return "\n".join(lines)


def main():
    # Every distinct result once, in a pool of bytes; index 0 is "?" so that the zero page, the
    # page of code points with no form, needs no entries of its own.
    results = {QUESTION: 0}
    order = [QUESTION]
    forms = []
    for cp in range(MAX_CODE_POINT + 1):
        form = convert(cp)
        if form not in results:
            results[form] = len(order)
            order.append(form)
        forms.append(results[form])

    pool = []
    starts = []
    for form in order:
        starts.append(len(pool))
        pool.extend(form)
    starts.append(len(pool))
    assert len(starts) < 0x10000 and len(pool) < 0x10000

    # Two stages: code point >> 8 picks a page, the low byte an entry of it. Pages past the last
    # one with a form are all "?", so the page index stops there.
    pages = {}
    page_list = []
    page_of = []
    for hi in range((MAX_CODE_POINT + 1) // PAGE):
        page = tuple(forms[hi * PAGE : (hi + 1) * PAGE])
        if page not in pages:
            pages[page] = len(page_list)
            page_list.append(page)
        page_of.append(pages[page])
    blank = pages[tuple([0] * PAGE)]
    while page_of and page_of[-1] == blank:
        page_of.pop()
    assert len(page_list) < 256

    letters = []
    for cp in range(0x80, MAX_CODE_POINT + 1):
        letter = solution_letter(cp)
        if letter is not None:
            letters.append((cp << 8) | ord(letter))

    out = []
    out.append("// Generated by gen_cp1252_table.py from the Unicode data of Python %s (Unicode %s); do not edit."
               % (sys.version.split()[0], unicodedata.unidata_version))
    out.append("// Regenerate with: python3 src/text/gen_cp1252_table.py")
    out.append("")
    out.append("// The Windows-1252 forms of all code points, each once, back to back: form i is")
    out.append("// CP1252_POOL[CP1252_FORM_START[i]] up to CP1252_POOL[CP1252_FORM_START[i + 1]]. Form 0 is \"?\".")
    out.append("constexpr unsigned char CP1252_POOL[] = {")
    out.append(c_bytes(pool))
    out.append("};")
    out.append("constexpr std::uint16_t CP1252_FORM_START[] = {")
    out.append(c_bytes(starts))
    out.append("};")
    out.append("")
    out.append("// The page of code point c is CP1252_PAGES[CP1252_PAGE_OF[c >> 8]] while c >> 8 is below")
    out.append("// CP1252_PAGE_COUNT (beyond, every code point is \"?\"); entry c & 0xFF of that page is c's form.")
    out.append("constexpr std::uint32_t CP1252_PAGE_COUNT = %d;" % len(page_of))
    out.append("constexpr std::uint8_t CP1252_PAGE_OF[] = {")
    out.append(c_bytes(page_of, 24))
    out.append("};")
    out.append("constexpr std::uint16_t CP1252_PAGES[][256] = {")
    for page in page_list:
        out.append("  {")
        out.append(c_bytes(list(page)))
        out.append("  },")
    out.append("};")
    out.append("")
    out.append("// The code points beyond ASCII that have a solution letter, each as code point << 8 | letter,")
    out.append("// in ascending order.")
    out.append("constexpr std::uint32_t SOLUTION_LETTERS[] = {")
    out.append(c_bytes(["0x%X" % v for v in letters], 8))
    out.append("};")
    out.append("")

    target = Path(__file__).with_name("cp1252_table.inc")
    target.write_text("\n".join(out))
    print("%s: %d forms in %d bytes, %d pages (index %d), %d solution letters"
          % (target, len(order), len(pool), len(page_list), len(page_of), len(letters)))


if __name__ == "__main__":
    main()
