#!/usr/bin/env python3
"""Writes cherrytree.ctd and cherrytree.ctb: the same small tree in CherryTree's XML and SQLite forms,
laid out as CherryTree 0.99 and later write them (tables node, children, image, codebox, grid, bookmark)."""
import base64
import sqlite3
import struct
import zlib
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

HERE = Path(__file__).resolve().parent


def png(width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


PICTURE = png(4, 3, (200, 30, 30))

# (id, father, name, runs, picture); a run is (text, attributes).
NODES = [
    (1, 0, "Juuri", [("Tavallista ", {}), ("lihava", {"weight": "heavy"}), (" ja ", {}),
                     ("kursiivi", {"style": "italic"}), (" ja ", {}), ("alleviivattu", {"underline": "single"}),
                     ("\n", {}), ("punainen", {"foreground": "#ff0000"}), (" ", {}),
                     ("otsikkokoko", {"scale": "h1"}), (" ", {}), ("yliviivattu", {"strikethrough": "true"})], True),
    (2, 1, "Lapsi", [("Lapsen teksti.", {})], False),
    (3, 2, "Lapsenlapsi", [("Syvin ", {}), ("vihreä", {"foreground": "#0000ffff0000"})], False),
    (4, 0, "Toinen juuri", [("Toisen juuren teksti.", {})], False),
]


def rich(runs):
    return "".join("<rich_text%s>%s</rich_text>" % ("".join(" %s=%s" % (k, quoteattr(v)) for k, v in attrs.items()),
                                                   escape(text)) for text, attrs in runs)


def write_ctd():
    def node_xml(node_id):
        _, _, name, runs, picture = next(n for n in NODES if n[0] == node_id)
        out = '<node name=%s unique_id="%d" prog_lang="custom-colors" tags="" readonly="0" custom_icon_id="0" ' \
              'is_bold="0" foreground="" ts_creation="0" ts_lastsave="0">' % (quoteattr(name), node_id)
        out += rich(runs)
        if picture:
            out += '<encoded_png char_offset="5" justification="left" link="">%s</encoded_png>' % \
                   base64.b64encode(PICTURE).decode()
        for child in [n[0] for n in NODES if n[1] == node_id]:
            out += node_xml(child)
        return out + "</node>"
    roots = "".join(node_xml(n[0]) for n in NODES if n[1] == 0)
    (HERE / "cherrytree.ctd").write_text('<?xml version="1.0" encoding="UTF-8"?>\n<cherrytree>%s</cherrytree>\n' % roots,
                                         encoding="utf-8")


def write_ctb():
    path = HERE / "cherrytree.ctb"
    path.unlink(missing_ok=True)
    db = sqlite3.connect(path)
    db.executescript("""
CREATE TABLE node (node_id INTEGER UNIQUE, name TEXT, txt TEXT, syntax TEXT, tags TEXT, is_ro INTEGER,
  is_richtxt INTEGER, has_codebox INTEGER, has_table INTEGER, has_image INTEGER, level INTEGER,
  ts_creation INTEGER, ts_lastsave INTEGER);
CREATE TABLE codebox (node_id INTEGER, offset INTEGER, justification TEXT, txt TEXT, syntax TEXT, width INTEGER,
  height INTEGER, is_width_pix INTEGER, do_highl_bra INTEGER, do_show_linenum INTEGER);
CREATE TABLE grid (node_id INTEGER, offset INTEGER, justification TEXT, txt TEXT, col_min INTEGER, col_max INTEGER);
CREATE TABLE image (node_id INTEGER, offset INTEGER, justification TEXT, anchor TEXT, png BLOB, filename TEXT,
  link TEXT, time INTEGER);
CREATE TABLE children (node_id INTEGER UNIQUE, father_id INTEGER, sequence INTEGER, master_id INTEGER);
CREATE TABLE bookmark (node_id INTEGER UNIQUE, sequence INTEGER);
""")
    for sequence, (node_id, father, name, runs, picture) in enumerate(NODES):
        txt = '<?xml version="1.0" encoding="UTF-8"?>\n<node>%s</node>' % rich(runs)
        db.execute("INSERT INTO node VALUES (?, ?, ?, 'custom-colors', '', 0, 1, 0, 0, ?, 0, 0, 0)",
                   (node_id, name, txt, 1 if picture else 0))
        db.execute("INSERT INTO children VALUES (?, ?, ?, 0)", (node_id, father, sequence + 1))
        if picture:
            db.execute("INSERT INTO image VALUES (?, 5, 'left', '', ?, '', '', 0)", (node_id, PICTURE))
    db.commit()
    db.close()


write_ctd()
write_ctb()
