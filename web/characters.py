#!/usr/bin/env python3
"""The characters the browser build's embedded faces keep, for pyftsubset's --text-file.

usage: characters.py OUT_PROGRAM OUT_WITH_QT TS QM SOURCE...

OUT_PROGRAM gets what the program's own texts can show: printable ASCII, the full-width
digits, every character of the translation file's source texts and translations, and every
non-ASCII character inside a string literal of the sources (texts that are not tr(): 日本語,
the labels on the canvas). OUT_WITH_QT adds the characters of Qt's own Japanese texts that the
browser build can show (the angle box's menu, message boxes' buttons, shortcut names); the
proportional Gothic, the controls' default face, draws those.
"""
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

# Qt's classes whose texts show in the browser build; the file and print dialogs do not.
QT_CONTEXTS = {
    "QLineEdit", "QWidgetTextControl", "QDialogButtonBox", "QMessageBox", "QPlatformTheme",
    "QGuiApplication", "QShortcut", "QMenu", "QAbstractSpinBox", "QAccel",
}

STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def translation_file_text(path):
    root = ElementTree.parse(path).getroot()
    return "".join(element.text or "" for tag in ("source", "translation")
                   for element in root.iter(tag))


def source_text(paths):
    text = []
    for path in paths:
        with open(path, encoding="utf-8") as source:
            for literal in STRING_LITERAL.findall(source.read()):
                text.append("".join(c for c in literal if ord(c) > 0x7E))
    return "".join(text)


def qt_texts(path, contexts):
    """The translations in a .qm file whose context is one of `contexts`."""
    with open(path, "rb") as qm:
        data = qm.read()
    at = 16  # the magic number
    messages = b""
    while at + 5 <= len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        if tag == 0x69:  # the messages block
            messages = data[at + 5:at + 5 + length]
        at += 5 + length
    texts, translations, context = [], [], None
    at = 0
    while at < len(messages):
        tag = messages[at]
        at += 1
        if tag == 1:  # end of a message
            if context in contexts:
                texts.extend(translations)
            translations, context = [], None
            continue
        if tag in (3, 6, 7, 8):  # translation, source, context, comment: a length, then bytes
            length = struct.unpack(">I", messages[at:at + 4])[0]
            at += 4
            if length == 0xFFFFFFFF:
                continue
            value = messages[at:at + length]
            at += length
            if tag == 3:
                translations.append(value.decode("utf-16-be", errors="ignore"))
            elif tag == 7:
                context = value.decode("utf-8", errors="ignore")
        elif tag in (5, 9):  # obsolete: a length and bytes
            length = struct.unpack(">I", messages[at:at + 4])[0]
            at += 4 + length
        else:
            raise SystemExit(f"characters.py: {path}: unknown tag {tag} in the messages")
    return "".join(texts)


def write(path, characters):
    with open(path, "w", encoding="utf-8") as out:
        out.write("".join(sorted(characters)))


def main():
    out_program, out_with_qt, ts, qm, *sources = sys.argv[1:]
    program = set(chr(c) for c in range(0x20, 0x7F))
    program |= set(chr(c) for c in range(0xFF10, 0xFF1A))
    program |= set(translation_file_text(ts)) | set(source_text(sources))
    program -= set("\n\r\t")
    write(out_program, program)
    write(out_with_qt, program | (set(qt_texts(qm, QT_CONTEXTS)) - set("\n\r\t")))


if __name__ == "__main__":
    main()
