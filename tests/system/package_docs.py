#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the documents that go with the program.

Usage: package_docs.py copyright FILE
       package_docs.py guide FILE

copyright: FILE is in Debian's machine-readable copyright format 1.0: a header paragraph with the
format's address and the upstream name, then paragraphs each with Files, Copyright and License;
every licence a Files paragraph names by its short name is given in full, there or in a License
paragraph of its own, and every License paragraph is named by some Files paragraph.

guide: FILE is the user guide's HTML page standing on its own: a title and the guide's headings,
every picture inside the page (a data: address), every link inside the page naming an element
that is there, and no link to another file.

Prints the faults and exits 1 when there is one, 0 otherwise.
"""

import re
import sys
from html.parser import HTMLParser

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """The paragraphs of a control file: lists of (field, first line, continuation lines)."""
    result, current = [], []
    for line in text.split("\n"):
        if line.startswith("#"):
            continue
        if not line.strip():
            if current:
                result.append(current)
            current = []
        elif line[0] in " \t":
            if not current:
                raise ValueError(f"a continuation line starts a paragraph: {line!r}")
            current[-1][2].append(line)
        else:
            field, colon, value = line.partition(":")
            if not colon or not re.fullmatch(r"[!-9;-~]+", field):
                raise ValueError(f"not a field: {line!r}")
            current.append((field, value.strip(), []))
    if current:
        result.append(current)
    return result


def licence_names(expression):
    """The short names in a License field's first line: 'GPL-2+ or Expat' names two, and
    'GPL-3+ with GCC-exception' one, exception included."""
    return {name for name in re.split(r"\s+(?:or|and)\s+|\s*,\s*", expression) if name}


def check_copyright(path):
    faults = []
    with open(path, encoding="utf-8") as file:
        try:
            found = paragraphs(file.read())
        except ValueError as error:
            return [str(error)]
    if not found:
        return ["no paragraph"]
    header = {field.lower(): value for field, value, _ in found[0]}
    if header.get("format") != FORMAT:
        faults.append(f"the header's Format is {header.get('format')!r}, not {FORMAT}")
    if not header.get("upstream-name"):
        faults.append("the header names no Upstream-Name")

    named, given, standalone = set(), set(), set()
    for number, paragraph in enumerate(found[1:], start=2):
        fields = {field.lower(): (value, more) for field, value, more in paragraph}
        if "files" in fields:
            for required in ("copyright", "license"):
                if required not in fields or not (fields[required][0] or fields[required][1]):
                    faults.append(f"paragraph {number} (Files: {fields['files'][0]}) has no "
                                  f"{required.capitalize()}")
            if "license" in fields:
                value, text = fields["license"]
                names = licence_names(value)
                named |= names
                if text and len(names) == 1:
                    given |= names
        elif "license" in fields:
            value, text = fields["license"]
            if not text:
                faults.append(f"the License paragraph of {value!r} gives no text")
            given.add(value)
            standalone.add(value)
        else:
            faults.append(f"paragraph {number} is neither a Files nor a License paragraph")
    if not named:
        faults.append("no Files paragraph names a licence")
    for name in sorted(named - given):
        faults.append(f"the licence {name!r} is named but its text is given nowhere")
    for name in sorted(standalone - named):
        faults.append(f"the License paragraph {name!r} is named by no Files paragraph")
    return faults


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures, self.headings = set(), [], [], []
        self.title, self._in, self._text = "", None, ""

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "img":
            self.pictures.append(attrs.get("src", ""))
        if tag in ("title", "h1", "h2"):
            self._in, self._text = tag, ""

    def handle_data(self, data):
        if self._in:
            self._text += data

    def handle_endtag(self, tag):
        if tag == self._in:
            if tag == "title":
                self.title = self._text.strip()
            else:
                self.headings.append(self._text.strip())
            self._in = None


def check_guide(path):
    page = Page()
    with open(path, encoding="utf-8") as file:
        page.feed(file.read())
    faults = []
    if page.title != "Orlenza user guide":
        faults.append(f"the page's title is {page.title!r}")
    for heading in ("Orlenza user guide", "The window", "Installing"):
        if heading not in page.headings:
            faults.append(f"no heading {heading!r} among {page.headings}")
    if not page.pictures:
        faults.append("no picture")
    for src in page.pictures:
        if not src.startswith("data:image/"):
            faults.append(f"a picture outside the page: {src[:80]!r}")
    for href in page.links:
        if href.startswith("#"):
            if href[1:] not in page.ids:
                faults.append(f"a link to {href}, which names nothing on the page")
        elif not re.match(r"[a-z][a-z0-9+.-]*:", href):
            faults.append(f"a link to another file: {href!r}")
    return faults


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("copyright", "guide"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    kind, path = sys.argv[1], sys.argv[2]
    faults = check_copyright(path) if kind == "copyright" else check_guide(path)
    for fault in faults:
        print(f"{path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
