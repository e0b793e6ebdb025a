#!/usr/bin/env python3
"""Checks the links of a folder of HTML pages: every href and src names a file
inside the folder that exists, and every fragment an anchor (a name or an id)
of its page. Prints each dangling link and exits 1 when there is one.

usage: check_html_links.py FOLDER
"""
import os
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.anchors = set()
        self.links = []  # (attribute, value, line)

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is None:
                continue
            if (name == "name" and tag == "a") or name == "id":
                self.anchors.add(value)
            if name in ("href", "src"):
                self.links.append((name, value, self.getpos()[0]))


def parse(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    return page


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.realpath(sys.argv[1])
    pages = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if name.lower().endswith((".html", ".htm")):
                path = os.path.join(folder, name)
                pages[path] = parse(path)

    faults = []
    for path, page in sorted(pages.items()):
        where = os.path.relpath(path, root)
        for attribute, value, line in page.links:
            parts = urlsplit(value)
            if parts.scheme or parts.netloc:
                faults.append(f"{where}:{line}: {attribute} leaves the folder: {value}")
                continue
            target = path
            if parts.path:
                target = os.path.realpath(os.path.join(os.path.dirname(path), unquote(parts.path)))
                if os.path.commonpath([root, target]) != root:
                    faults.append(f"{where}:{line}: {attribute} leaves the folder: {value}")
                    continue
                if not os.path.isfile(target):
                    faults.append(f"{where}:{line}: {attribute} names no file: {value}")
                    continue
            if parts.fragment:
                anchors = pages[target].anchors if target in pages else set()
                if parts.fragment not in anchors and unquote(parts.fragment) not in anchors:
                    faults.append(f"{where}:{line}: {attribute} names no anchor: {value}")
    for fault in faults:
        print(fault)
    print(f"{len(pages)} pages checked", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
