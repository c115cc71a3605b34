#!/usr/bin/env python3
"""Reads the resources of a built Windows program (a PE file) and checks
them against what the program must carry:

    check_resources.py --window PROGRAM.exe VERSION PRODUCT_VERSION
    check_resources.py --version-only PROGRAM.exe VERSION PRODUCT_VERSION

--window: the icon group MAINICON (one image of 128 x 128 pixels, 8 bits
per pixel, a bitmap with an AND mask that makes the corners transparent),
the version resource and the manifest (common controls 6, per-monitor DPI
awareness). --version-only: the version resource alone, no icon and no
manifest (the command line).

The version resource: German (0x0407), FILEVERSION and PRODUCTVERSION from
VERSION (a.b.c.d), flags mask 0x3F, flags 0, OS VOS__WINDOWS32, type VFT_APP,
subtype 0; one string table "040704E4" with FileVersion VERSION,
ProductVersion PRODUCT_VERSION and the other names present and empty;
Translation 0x0407, 1252.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
GERMAN = 0x0407
EMPTY_STRINGS = ("CompanyName", "FileDescription", "InternalName", "LegalCopyright",
                 "LegalTrademarks", "OriginalFilename", "ProductName", "Comments")


class Failures:
    def __init__(self):
        self.count = 0

    def expect(self, condition, what):
        if not condition:
            self.count += 1
            print("FAIL " + what)


def resources(data):
    """{(type, name, language): bytes}; a name is an int or a str."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        raise ValueError("no 64-bit program (PE32+)")
    rva, size = struct.unpack_from("<II", data, optional + 112 + 2 * 8)  # data directory 2
    if not size:
        return {}
    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(address):
        for virtual_size, virtual_address, raw_size, raw_pointer in spans:
            if virtual_address <= address < virtual_address + max(virtual_size, raw_size):
                return raw_pointer + address - virtual_address
        raise ValueError("address %#x in no section" % address)

    base = offset(rva)

    def name_of(field):
        if field & 0x80000000:
            at = base + (field & 0x7FFFFFFF)
            length = struct.unpack_from("<H", data, at)[0]
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return field

    def entries(at):
        named, numbered = struct.unpack_from("<12xHH", data, base + at)
        for i in range(named + numbered):
            yield struct.unpack_from("<II", data, base + at + 16 + 8 * i)

    found = {}
    for type_field, type_at in entries(0):
        for name_field, name_at in entries(type_at & 0x7FFFFFFF):
            for language, leaf in entries(name_at & 0x7FFFFFFF):
                data_rva, data_size = struct.unpack_from("<II", data, base + leaf)
                start = offset(data_rva)
                found[(name_of(type_field), name_of(name_field), language)] = \
                    data[start:start + data_size]
    return found


def version_node(data, at):
    """One node of a version resource: (key, type, value, children), end."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[position:position + value_size]
    position = (position + value_size + 3) & ~3
    children = []
    while position < end:
        child, child_end = version_node(data, position)
        children.append(child)
        position = (child_end + 3) & ~3
    return (key, kind, value, children), end


def check_version(found, version, product_version, failures):
    versions = [(key, blob) for key, blob in found.items() if key[0] == RT_VERSION]
    failures.expect(len(versions) == 1, "one version resource, found %d" % len(versions))
    if not versions:
        return
    (_, name, language), blob = versions[0]
    failures.expect(name == 1 and language == GERMAN,
                    "version resource 1 in German: name %r, language %#x" % (name, language))
    (key, _, fixed, children), _ = version_node(blob, 0)
    failures.expect(key == "VS_VERSION_INFO", "version resource key %r" % key)
    fields = struct.unpack("<13I", fixed[:52]) if len(fixed) >= 52 else (0,) * 13
    numbers = [int(part) for part in version.split(".")]
    packed = ((numbers[0] << 16) | numbers[1], (numbers[2] << 16) | numbers[3])
    expected = {
        "signature": (fields[0], 0xFEEF04BD),
        "file version": ((fields[2], fields[3]), packed),
        "product version": ((fields[4], fields[5]), packed),
        "flags mask": (fields[6], 0x3F),
        "flags": (fields[7], 0),
        "OS": (fields[8], 4),  # VOS__WINDOWS32
        "type": (fields[9], 1),  # VFT_APP
        "subtype": (fields[10], 0),
    }
    for what, (got, want) in expected.items():
        failures.expect(got == want, "fixed version info, %s: %r, expected %r" % (what, got, want))

    blocks = {child[0]: child for child in children}
    string_info = blocks.get("StringFileInfo")
    tables = string_info[3] if string_info else []
    failures.expect([table[0] for table in tables] == ["040704E4"],
                    "one string table 040704E4: %r" % [table[0] for table in tables])
    strings = {}
    for table in tables:
        for key, _, value, _ in table[3]:
            strings[key] = value.decode("utf-16-le").rstrip("\0")
    want = dict.fromkeys(EMPTY_STRINGS, "")
    want["FileVersion"] = version
    want["ProductVersion"] = product_version
    failures.expect(strings == want, "version strings %r, expected %r" % (strings, want))

    var_info = blocks.get("VarFileInfo")
    translations = [value for key, _, value, _ in (var_info[3] if var_info else [])
                    if key == "Translation"]
    failures.expect(translations == [struct.pack("<HH", GERMAN, 1252)],
                    "Translation 0x0407, 1252: %r" % translations)


def check_icon(found, failures):
    groups = [(key, blob) for key, blob in found.items() if key[0] == RT_GROUP_ICON]
    failures.expect([key[1] for key, _ in groups] == ["MAINICON"],
                    "one icon group MAINICON: %r" % [key[1] for key, _ in groups])
    if not groups:
        return
    group = groups[0][1]
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    failures.expect((reserved, kind, count) == (0, 1, 1), "one icon in MAINICON, %d" % count)
    width, height, colours, _, planes, bits, size, icon_id = struct.unpack_from(
        "<BBBBHHIH", group, 6)
    failures.expect((width, height, bits) == (128, 128, 8),
                    "MAINICON entry %d x %d, %d bits" % (width, height, bits))
    images = [blob for key, blob in found.items() if key[:2] == (RT_ICON, icon_id)]
    failures.expect(len(images) == 1, "the icon image %d" % icon_id)
    if not images:
        return
    image = images[0]
    header = struct.unpack_from("<IiiHHIIiiII", image, 0)
    failures.expect(header[:6] == (40, 128, 256, 1, 8, 0),
                    "a 128 x 128 bitmap of 8 bits per pixel with its mask: %r" % (header[:6],))
    colour_count = header[9] or 256
    pixels = 40 + 4 * colour_count
    mask = pixels + 128 * 128
    failures.expect(colour_count == 256 and len(image) == mask + 16 * 128,
                    "256 colours, the pixels and an AND mask: %d colours, %d bytes" % (
                        colour_count, len(image)))

    def transparent(x, y):  # rows bottom-up, 16 bytes each
        byte = image[mask + 16 * (127 - y) + x // 8]
        return bool(byte & (0x80 >> (x % 8)))

    failures.expect(transparent(0, 0) and transparent(127, 127) and not transparent(64, 64),
                    "the mask: corners transparent, the middle opaque")


def check_manifest(found, failures):
    manifests = [(key, blob) for key, blob in found.items() if key[0] == RT_MANIFEST]
    failures.expect([key[1] for key, _ in manifests] == [1], "one manifest, id 1")
    if not manifests:
        return
    text = manifests[0][1]
    failures.expect(text.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'),
                    "the manifest declares UTF-8 and standalone: %r" % text[:60])
    root = ElementTree.fromstring(text)
    v1 = "{urn:schemas-microsoft-com:asm.v1}"
    v3 = "{urn:schemas-microsoft-com:asm.v3}"
    identity = root.find(v1 + "assemblyIdentity")
    failures.expect(identity is not None and identity.get("type") == "win32" and
                    identity.get("version") == "1.0.0.0" and
                    identity.get("processorArchitecture") == "*" and identity.get("name"),
                    "assemblyIdentity win32 1.0.0.0 *")
    dependencies = root.findall(v1 + "dependency/" + v1 + "dependentAssembly/" + v1 +
                                "assemblyIdentity")
    common = {"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
              "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df",
              "language": "*"}
    failures.expect([dict(d.attrib) for d in dependencies] == [common],
                    "one dependency, common controls 6: %r" % [d.attrib for d in dependencies])
    settings = v3 + "application/" + v3 + "windowsSettings/"
    aware = root.find(settings + "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware")
    awareness = root.find(settings +
                          "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")
    failures.expect(aware is not None and aware.text.strip() == "true/pm", "dpiAware true/pm")
    failures.expect(awareness is not None and awareness.text.strip() == "PerMonitorV2",
                    "dpiAwareness PerMonitorV2")


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("--window", "--version-only"):
        sys.exit(__doc__)
    kind, program, version, product_version = sys.argv[1:]
    with open(program, "rb") as f:
        found = resources(f.read())
    failures = Failures()
    check_version(found, version, product_version, failures)
    if kind == "--window":
        check_icon(found, failures)
        check_manifest(found, failures)
    else:
        others = sorted({key[0] for key in found} - {RT_VERSION})
        failures.expect(not others, "the version alone, also resources of types %r" % others)
    print("%s: %d resources, %d checks failed" % (program, len(found), failures.count))
    sys.exit(1 if failures.count else 0)


if __name__ == "__main__":
    main()
