#!/usr/bin/env bash
# Writes peers/: notes, a notebook and documents saved by Gnote, Zim and CherryTree themselves, so
# that the import is checked against what those programs really write. Gnote is driven over D-Bus,
# Zim through its own notebook code, CherryTree under Xvfb with xdotool. Needs the Debian packages
# gnote, zim, cherrytree, xvfb, xdotool, openbox and dbus; the tests only read the files.
# Everything runs in a temporary home; nothing is written under the real one.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=$here/peers
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_STATE_HOME=$HOME/.local/state MIRVANO_HOME=$HOME/mirvano
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
mkdir -p "$HOME"
rm -rf "$out"
mkdir -p "$out"
python=/usr/bin/python3 # the system's, which has Zim's and GObject's modules

# --- Gnote: notes in two notebooks and one without, through its remote control.
cat > "$work/gnote_notes.py" <<'EOF'
import sys, time
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(method, signature, *args, out="(s)"):
    for _ in range(150):
        try:
            reply = bus.call_sync("org.gnome.Gnote", "/org/gnome/Gnote/RemoteControl",
                                  "org.gnome.Gnote.RemoteControl", method, GLib.Variant(signature, args),
                                  GLib.VariantType(out), Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()[0]
        except GLib.Error as error:
            if not any(s in str(error) for s in ("ServiceUnknown", "UnknownMethod", "UnknownObject")):
                raise
            time.sleep(0.2)
    raise SystemExit("Gnote did not answer")


NAMESPACES = ('xmlns:link="http://beatniksoftware.com/tomboy/link" '
              'xmlns:size="http://beatniksoftware.com/tomboy/size"')
NOTES = [
    ("Kauppalista", "Koti",
     "Kauppalista\n\nOsta <bold>maitoa</bold> ja <italic>leipää</italic>, <strikethrough>ei kahvia</strikethrough>.\n"
     "<size:small>pieni</size:small> tavallinen <size:large>Iso</size:large> <size:huge>valtava</size:huge>\n"
     '<list><list-item dir="ltr">omenat\n</list-item><list-item dir="ltr">päärynät\n'
     '<list><list-item dir="ltr">vihreät\n</list-item></list></list-item>'
     '<list-item dir="ltr">luumut</list-item></list>\n'
     "Loppu <bold><italic>molemmat</italic></bold>."),
    ("Työmuistio", "Työ",
     "Työmuistio\n\nKatso <link:internal>Kauppalista</link:internal> ja <highlight>korostettu</highlight> "
     "sekä <monospace>tasaleveä</monospace>.\nToinen rivi."),
    ("Irrallinen", None, "Irrallinen\n\nIlman muistikirjaa."),
]

kept = []
for title, notebook, xml in NOTES:
    uri = call("CreateNamedNote", "(s)", title)
    content = '<note-content version="0.1" %s>%s</note-content>' % (NAMESPACES, xml)
    if not uri or not call("SetNoteContentsXml", "(ss)", uri, content, out="(b)"):
        raise SystemExit("Gnote refused the note " + title)
    if notebook:
        call("AddTagToNote", "(ss)", uri, "system:notebook:" + notebook, out="(b)")
    kept.append(uri)
# The notebooks' templates stay (Gnote made them); its welcome notes go.
kept += call("GetAllNotesWithTag", "(s)", "system:template", out="(as)")
for uri in call("ListAllNotes", "()", out="(as)"):
    if uri not in kept:
        call("DeleteNote", "(s)", uri, out="(b)")
print("\n".join(uri.rsplit("/", 1)[-1] for uri in kept))
EOF
cat > "$work/gnote.sh" <<'EOF'
set -euo pipefail
"$1" "$2/gnote_notes.py" > "$2/gnote-notes"
# Gnote stores a changed note a moment later.
for _ in $(seq 100); do
    missing=0
    while read -r guid; do
        grep -qs '</note>' "$XDG_DATA_HOME/gnote/$guid.note" || missing=1
    done < "$2/gnote-notes"
    [ "$missing" = 0 ] && break
    sleep 0.2
done
sleep 1
EOF
xvfb-run -a dbus-run-session -- bash "$work/gnote.sh" "$python" "$work" > "$work/gnote.log" 2>&1
mkdir -p "$out/gnote"
while read -r guid; do cp "$XDG_DATA_HOME/gnote/$guid.note" "$out/gnote/"; done < "$work/gnote-notes"

# --- Zim: pages built as Zim's own parse trees; Zim chooses how to write them.
cat > "$work/zim_notebook.py" <<'EOF'
import sys
from zim.newfs import LocalFolder
from zim.notebook import init_notebook, build_notebook, Path
from zim.formats import ParseTreeBuilder

folder = LocalFolder(sys.argv[1])
init_notebook(folder, name="Muistikirja")
notebook, _ = build_notebook(folder)


def page(name, blocks):
    builder = ParseTreeBuilder()
    builder.start("zim-tree")
    for block in blocks:
        block(builder)
    builder.end("zim-tree")
    page = notebook.get_page(Path(name))
    page.set_parsetree(builder.get_parsetree())
    notebook.store_page(page)


def heading(level, text):
    def block(b):
        b.append("h", {"level": level}, text)
        b.text("\n")
    return block


def para(*runs):
    def block(b):
        b.start("p")
        for run in runs:
            if isinstance(run, str):
                b.text(run)
            else:
                b.append(*run)
        b.end("p")
    return block


def bullets(*items):
    def block(b):
        b.start("p")
        b.start("ul")
        for item in items:
            subitems = []
            if isinstance(item, tuple):
                item, subitems = item
            b.append("li", {"bullet": "*"}, item + "\n")
            if subitems:
                b.start("ul")
                for sub in subitems:
                    b.append("li", {"bullet": "*"}, sub + "\n")
                b.end("ul")
        b.end("ul")
        b.end("p")
    return block


page("Koti", [
    heading(1, "Koti"),
    para("Tässä on ", ("strong", None, "lihava"), " ja ", ("emphasis", None, "kursiivi"), " sana, ja ",
         ("strike", None, "poistettu"), " kohta.\n"),
    heading(2, "Alaotsikko"),
    bullets("omenat", ("päärynät", ["vihreät"]), "luumut"),
    para("Linkki ", ("link", {"href": "https://example.org"}, "https://example.org"), " ja ",
         ("mark", None, "korostus"), ".\n"),
    heading(3, "Pienempi otsikko"),
    para("Viimeinen rivi.\n"),
])
page("Koti:Ala sivu", [heading(1, "Ala sivu"), para("Alasivun ", ("strong", None, "teksti"), ".\n")])
page("Työ", [heading(1, "Työ"), para(("code", None, "tasaleveä"), " ja ", ("sup", None, "ylä"), ".\n")])
EOF
"$python" "$work/zim_notebook.py" "$out/zim" > "$work/zim.log" 2>&1

# --- CherryTree: a document opened from a small seed (a picture and colours, which need dialogs to
# make by hand), nodes added and formatted with the keyboard, then saved as .ctd and as .ctb.
cat > "$work/seed.py" <<'EOF'
import re, sys
from xml.sax.saxutils import escape, quoteattr


def rich(text, **attrs):
    return "<rich_text%s>%s</rich_text>" % ("".join(" %s=%s" % (k, quoteattr(v)) for k, v in attrs.items()),
                                            escape(text))


def node(number, name, body):
    return ('<node name=%s unique_id="%d" prog_lang="custom-colors" tags="" readonly="0" custom_icon_id="0" '
            'is_bold="0" foreground="" ts_creation="0" ts_lastsave="0">%s</node>' % (quoteattr(name), number, body))


# The picture of the hand-made fixture beside this script: 4 x 3 pixels of one red.
with open(sys.argv[2], encoding="utf-8") as handmade:
    picture = re.search(r"<encoded_png[^>]*>([^<]+)</encoded_png>", handmade.read()).group(1)
colours = (rich("Kuva: ") + '<encoded_png char_offset="6" justification="left" link="">%s</encoded_png>' % picture
           + rich("\n") + rich("punainen", foreground="#ff0000") + rich(" ja ") + rich("sininen", foreground="#0000ff")
           + rich(" ja ") + rich("pieni", scale="small") + rich("."))
with open(sys.argv[1], "w", encoding="utf-8") as seed:
    seed.write('<?xml version="1.0" encoding="UTF-8"?>\n<cherrytree>%s%s</cherrytree>\n'
               % (node(1, "Värit", colours), node(2, "Toinen juuri", rich("Toisen juuren teksti."))))
EOF
cat > "$work/cherrytree.sh" <<'EOF'
set -euo pipefail
seed=$1 out=$2
openbox > /dev/null 2>&1 &
cherrytree "$seed" > /dev/null 2>&1 &
cherrytree_pid=$!
wait_window() {
    for _ in $(seq 100); do
        xdotool search --name "$1" 2> /dev/null | head -1 && return 0
        sleep 0.2
    done
    echo "no window $1" >&2
    return 1
}
typed() { xdotool type --delay 30 "$1"; }
keys() { xdotool key --delay 80 "$@"; }
# Turns the word just typed into a format and goes on after it.
formatted() { typed "$1"; keys shift+ctrl+Left "$2" End; }
main=$(wait_window "CherryTree 0.99")
sleep 2
xdotool windowactivate --sync "$main"
keys ctrl+shift+n
wait_window "New Child Node" > /dev/null
typed "Muotoilut"; keys Return; sleep 1
typed "Tavallista "; formatted "lihava" ctrl+b
typed " ja "; formatted "kursiivi" ctrl+i
typed " ja "; formatted "alleviivattu" ctrl+u
keys Return; typed "Otsikko"; keys shift+Home ctrl+1 End
keys Return; typed "omenat"; keys ctrl+alt+1; sleep 0.3; keys Return; typed "päärynät"; keys Return Return
typed "Viimeinen rivi."
keys ctrl+shift+n
wait_window "New Child Node" > /dev/null
typed "Lapsenlapsi"; keys Return; sleep 1
typed "Syvin solmu."
# The storage dialog: its radio buttons and OK, placed relative to the dialog.
save_as() {
    keys ctrl+shift+s
    local dialog
    dialog=$(wait_window "Choose Storage Type")
    sleep 0.5
    xdotool mousemove --window "$dialog" 14 "$1" click 1
    sleep 0.3
    xdotool mousemove --window "$dialog" 517 303 click 1
    sleep 1.5
    keys ctrl+a
    typed "$2"
    keys Return
    for _ in $(seq 50); do [ -s "$2" ] && break; sleep 0.2; done
    sleep 1
}
save_as 73 "$out/cherrytree.ctd"
save_as 29 "$out/cherrytree.ctb"
kill "$cherrytree_pid"
EOF
"$python" "$work/seed.py" "$work/seed.ctd" "$here/cherrytree.ctd"
xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- bash "$work/cherrytree.sh" "$work/seed.ctd" "$out" \
    > "$work/cherrytree.log" 2>&1

for made in gnote zim/Koti.txt cherrytree.ctd cherrytree.ctb; do
    [ -e "$out/$made" ] || { echo "not written: $made" >&2; exit 1; }
done
ls -R "$out"
