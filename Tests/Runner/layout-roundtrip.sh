#!/usr/bin/env bash
# Imports a layout file through qxhost and exports it, twice: the first export
# must keep every value the file gave (the layout data and each control's place
# and parameters), be well-formed XML, and come back unchanged from a second trip.
# usage: layout-roundtrip.sh QXHOST LAYOUT.xml
set -eu
qxhost=$1 layout=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/layout-roundtrip.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$qxhost" layout "$layout" "$work/first.xml"
"$qxhost" layout "$work/first.xml" "$work/second.xml" >/dev/null
xmllint --noout "$work/first.xml"
cmp "$work/first.xml" "$work/second.xml"
python3 - "$layout" "$work/first.xml" <<'PY'
import sys
import xml.etree.ElementTree as ET

# A parameter at the serializer's default is not written.
DEFAULTS = {"__locked": "false", "type": "kStaticText", "bvalue": "false", "horzoffset": "0",
            "vertoffset": "0", "aligngroup": "0", "alignedge": "kRight", "alignmode": "kResize",
            "visible": "true", "enabled": "true", "bindleft": "kFixed", "bindright": "kFixed",
            "bindtop": "kFixed", "bindbottom": "kFixed", "sizetotext": "true", "ctrlwidth": "16",
            "ctrlheight": "16", "ctrllinescnt": "1", "realedittype": "kEditRealType_RealNumber",
            "multiselect": "false", "margin": "1", "rendermode": "kWireframe", "viewmode": "kTopPlan",
            "hasframe": "false", "isleftctrl": "false", "imagepict": "false"}

def number(text):
    text = (text or "0").strip()
    return float(text[:-2] if text.endswith("mm") else text)

given, written = (ET.parse(path).getroot() for path in sys.argv[1:3])
for field in given.find("LayoutData"):
    if len(field) == 0:
        found = written.find("LayoutData/" + field.tag)
        assert found is not None and found.text == field.text, field.tag
controls = list(given.find("Controls").iter("Control"))
# The links the relations make are objects of their own; the controls keep their order.
out = [o for o in written.find("Controls").iter("Control") if o.get("name") == "DialogBuilderControl"]
assert len(controls) == len(out), (len(controls), len(out))
for c, o in zip(controls, out):
    assert number(c.get("x")) == number(o.get("x")) and number(c.get("y")) == number(o.get("y"))
    params = {p.get("Name").lower(): p.text for p in o.iter("Parameter")}
    for p in c.iter("Parameter"):
        name = p.get("Name").lower()
        expected = p.text if name in params or (p.text or "").lower() != DEFAULTS.get(name, "").lower() else None
        assert params.get(name) == expected, (p.get("Name"), p.text)
print("round trip keeps %d controls" % len(controls))
PY
