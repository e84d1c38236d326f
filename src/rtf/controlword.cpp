/*
 * Translates the letters of an RTF control word into a ControlWord value through a fixed hash
 * table. Two constant lists feed it: words with a meaning of their own, and names of destinations
 * whose content is to be skipped, which all share one value. The table is built on the first
 * look-up and only read afterwards. Hashing, probing and the table's size have to agree between
 * inserting and finding, because a word is found by retracing the steps that stored it.
 */
#include "controlword.h"

#include <array>
#include <cstring>

namespace mirvano::rtf {

namespace {

// Pairs a name with its value. The name is a pointer to a string literal, which the table keeps
// without copying the text.
struct Entry {
    const char* name;
    ControlWord word;
};

// Destinations that hold no document text: tables, pictures, objects, fields' instructions,
// headers and footers, document information, shapes, lists' definitions.
constexpr const char* kSkipped[] = {"annotation",
                                    "atnauthor",
                                    "atndate",
                                    "atnicn",
                                    "atnid",
                                    "atnparent",
                                    "atnref",
                                    "atntime",
                                    "atrfend",
                                    "atrfstart",
                                    "author",
                                    "background",
                                    "bkmkend",
                                    "bkmkstart",
                                    "blipuid",
                                    "buptim",
                                    "category",
                                    "colorschememapping",
                                    "comment",
                                    "company",
                                    "creatim",
                                    "datafield",
                                    "datastore",
                                    "defchp",
                                    "defpap",
                                    "do",
                                    "doccomm",
                                    "docvar",
                                    "dptxbxtext",
                                    "ebcend",
                                    "ebcstart",
                                    "factoidname",
                                    "falt",
                                    "fchars",
                                    "ffdeftext",
                                    "ffentrymcr",
                                    "ffexitmcr",
                                    "ffformat",
                                    "ffhelptext",
                                    "ffl",
                                    "ffname",
                                    "ffstattext",
                                    "file",
                                    "filetbl",
                                    "fldinst",
                                    "fldtype",
                                    "fname",
                                    "fontemb",
                                    "fontfile",
                                    "footer",
                                    "footerf",
                                    "footerl",
                                    "footerr",
                                    "footnote",
                                    "formfield",
                                    "ftncn",
                                    "ftnsep",
                                    "ftnsepc",
                                    "g",
                                    "generator",
                                    "gridtbl",
                                    "header",
                                    "headerf",
                                    "headerl",
                                    "headerr",
                                    "hl",
                                    "hlfr",
                                    "hlinkbase",
                                    "hlloc",
                                    "hlsrc",
                                    "hsv",
                                    "info",
                                    "keywords",
                                    "latentstyles",
                                    "lchars",
                                    "levelnumbers",
                                    "leveltext",
                                    "lfolevel",
                                    "linkval",
                                    "list",
                                    "listlevel",
                                    "listname",
                                    "listoverride",
                                    "listoverridetable",
                                    "listpicture",
                                    "liststylename",
                                    "listtable",
                                    "lsdlockedexcept",
                                    "macc",
                                    "maccPr",
                                    "mailmerge",
                                    "manager",
                                    "mmath",
                                    "mmathPict",
                                    "mmathPr",
                                    "nesttableprops",
                                    "nextfile",
                                    "nonesttables",
                                    "nonshppict",
                                    "objalias",
                                    "objclass",
                                    "objdata",
                                    "object",
                                    "objname",
                                    "objsect",
                                    "objtime",
                                    "oldcprops",
                                    "oldpprops",
                                    "oldsprops",
                                    "oldtprops",
                                    "oleclsid",
                                    "operator",
                                    "panose",
                                    "password",
                                    "passwordhash",
                                    "pgdsctbl",
                                    "picprop",
                                    "pict",
                                    "pn",
                                    "pnseclvl",
                                    "pntxta",
                                    "pntxtb",
                                    "printim",
                                    "private",
                                    "propname",
                                    "protend",
                                    "protstart",
                                    "protusertbl",
                                    "pxe",
                                    "revtbl",
                                    "revtim",
                                    "rsidtbl",
                                    "rxe",
                                    "shp",
                                    "shpgrp",
                                    "shpinst",
                                    "shppict",
                                    "shprslt",
                                    "shptxt",
                                    "sn",
                                    "sp",
                                    "staticval",
                                    "stylesheet",
                                    "subject",
                                    "sv",
                                    "svb",
                                    "tc",
                                    "template",
                                    "themedata",
                                    "title",
                                    "txe",
                                    "ud",
                                    "userprops",
                                    "wgrffmtfilter",
                                    "windowcaption",
                                    "writereservation",
                                    "writereservhash",
                                    "xe",
                                    "xform",
                                    "xmlattrname",
                                    "xmlattrvalue",
                                    "xmlclose",
                                    "xmlname",
                                    "xmlnstbl",
                                    "xmlopen"};

// Several names may share a value where the difference does not matter to the result: "sect",
// "page" and "row" all count as Par, and the dashed, double and wavy underlines all count as
// Underline. A name belongs in this list or in kSkipped, not both; if it stood in both, this list
// would win because it is inserted first. A name in neither list is reported as Unknown, which
// differs from SkippedDestination.
constexpr Entry kWords[] = {
    {"rtf", ControlWord::Rtf},
    {"ansi", ControlWord::Ansi},
    {"mac", ControlWord::Mac},
    {"pc", ControlWord::Pc},
    {"pca", ControlWord::Pca},
    {"ansicpg", ControlWord::AnsiCodePage},
    {"deff", ControlWord::DefaultFont},
    {"fonttbl", ControlWord::FontTable},
    {"colortbl", ControlWord::ColourTable},
    {"f", ControlWord::Font},
    {"fcharset", ControlWord::FontCharset},
    {"cpg", ControlWord::FontCodePage},
    {"red", ControlWord::Red},
    {"green", ControlWord::Green},
    {"blue", ControlWord::Blue},
    {"u", ControlWord::Unicode},
    {"uc", ControlWord::UnicodeSkip},
    {"bin", ControlWord::Binary},
    {"par", ControlWord::Par},
    {"sect", ControlWord::Par},
    {"page", ControlWord::Par},
    {"row", ControlWord::Par},
    {"line", ControlWord::Line},
    {"tab", ControlWord::Tab},
    {"cell", ControlWord::Cell},
    {"nestcell", ControlWord::Cell},
    {"emdash", ControlWord::EmDash},
    {"endash", ControlWord::EnDash},
    {"emspace", ControlWord::EmSpace},
    {"enspace", ControlWord::EnSpace},
    {"qmspace", ControlWord::QuarterEmSpace},
    {"bullet", ControlWord::Bullet},
    {"lquote", ControlWord::LeftQuote},
    {"rquote", ControlWord::RightQuote},
    {"ldblquote", ControlWord::LeftDoubleQuote},
    {"rdblquote", ControlWord::RightDoubleQuote},
    {"zwj", ControlWord::ZeroWidthJoiner},
    {"zwnj", ControlWord::ZeroWidthNonJoiner},
    {"ltrmark", ControlWord::LeftToRightMark},
    {"rtlmark", ControlWord::RightToLeftMark},
    {"plain", ControlWord::Plain},
    {"b", ControlWord::Bold},
    {"i", ControlWord::Italic},
    {"ul", ControlWord::Underline},
    {"uld", ControlWord::Underline},
    {"uldash", ControlWord::Underline},
    {"uldashd", ControlWord::Underline},
    {"uldashdd", ControlWord::Underline},
    {"uldb", ControlWord::Underline},
    {"ulhwave", ControlWord::Underline},
    {"ulldash", ControlWord::Underline},
    {"ulth", ControlWord::Underline},
    {"ulthd", ControlWord::Underline},
    {"ulthdash", ControlWord::Underline},
    {"ulthdashd", ControlWord::Underline},
    {"ulthdashdd", ControlWord::Underline},
    {"ulthldash", ControlWord::Underline},
    {"ululdbwave", ControlWord::Underline},
    {"ulw", ControlWord::Underline},
    {"ulwave", ControlWord::Underline},
    {"ulnone", ControlWord::UnderlineNone},
    {"strike", ControlWord::Strike},
    {"striked", ControlWord::Strike},
    {"fs", ControlWord::FontSize},
    {"cf", ControlWord::Colour},
    {"cb", ControlWord::Highlight},
    {"highlight", ControlWord::Highlight},
};

// Has to stay larger than the number of names in both lists together, about 230 now. Probing stops
// only at a match or a free slot, so a full table would make the search for an unknown word run
// forever, and inserting into it would never end either. More free slots also mean shorter probe
// runs, so raise this if the lists grow a lot.
constexpr size_t kSlots = 1024;

// Words are short; a loop beats a call to memcmp.
bool sameLetters(const char* a, const char* b, size_t length)
{
    // Both sides must have at least this many characters; a terminating zero is neither needed nor
    // looked for. The caller compares the lengths first, so equal letters here mean equal words.
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

quint32 hashOf(const char* letters, size_t length)
{
    // This is the 32-bit FNV-1a hash: each letter is mixed in with an exclusive or before the
    // multiplication, so the order of letters counts. The product wraps around in unsigned
    // arithmetic, which is well defined. The cast to uchar gives the same result whether or not
    // char is signed. For example, "b" hashes to 0xE70C2DE5, and the remainder by 1024 makes its
    // search start at slot 485.
    quint32 h = 2166136261u;
    for (size_t i = 0; i < length; ++i)
        h = (h ^ uchar(letters[i])) * 16777619u;
    return h;
}

// Open addressing over a table about four times larger than the word list, so a look-up
// costs one hash of a few letters and usually one comparison.
class WordTable {
public:
    // Inserts the meaningful words before the skipped destinations. The order decides which entry
    // is met first when two names compete for the same slot: the earlier one takes it and the
    // later one moves on.
    WordTable()
    {
        for (const Entry& entry : kWords)
            insert(entry);
        for (const char* name : kSkipped)
            insert({name, ControlWord::SkippedDestination});
    }

    // Walks from the word's home slot until it meets the word or a free slot, going from slot 1023
    // back to 0. A free slot proves the word is absent, since insert() would have used that slot
    // before going further. This holds only because nothing is ever removed from the table; a
    // removal would leave a gap that hides the entries stored behind it.
    ControlWord find(const char* letters, size_t length) const
    {
        for (size_t slot = hashOf(letters, length) % kSlots;; slot = (slot + 1) % kSlots) {
            const Slot& entry = m_slots[slot];
            if (!entry.name)
                return ControlWord::Unknown;
            // The length test comes first because it is cheap and because it keeps a shorter name
            // from being read past its end. It also keeps "ul" from matching the beginning of
            // "uldb": without it the first two letters would be enough.
            if (entry.length == length && sameLetters(entry.name, letters, length))
                return entry.word;
        }
    }

private:
    // A null name marks the slot as free. The length is stored so that a look-up never has to
    // measure the name again.
    struct Slot {
        const char* name = nullptr;
        size_t length = 0;
        ControlWord word = ControlWord::Unknown;
    };

    // Takes the first free slot at or after the home slot. It does not check whether the name is
    // already there: a repeated name would get a second slot that find() never reaches, as the
    // first match ends the search.
    void insert(const Entry& entry)
    {
        const size_t length = std::strlen(entry.name);
        size_t slot = hashOf(entry.name, length) % kSlots;
        while (m_slots[slot].name)
            slot = (slot + 1) % kSlots;
        m_slots[slot] = {entry.name, length, entry.word};
    }

    // The braces give each slot its default values, so the whole table starts out free; the
    // constructor relies on this when it looks for the first place.
    std::array<Slot, kSlots> m_slots{};
};

} // namespace

// Matches the whole word exactly, upper and lower case included: "maccPr" is known, "maccpr" is
// not. The letters are to be passed without the backslash and without a numeric parameter, because
// the names in the lists contain neither. An empty view gives Unknown, as no name is empty.
ControlWord lookupControlWord(QByteArrayView letters)
{
    // Built by the first call. The language guarantees that concurrent first calls wait for one
    // construction, and since find() only reads, later calls need no lock.
    static const WordTable table;
    // The view's length goes along with the pointer, so the letters can lie in the middle of a
    // larger buffer with no terminator after them.
    return table.find(letters.data(), size_t(letters.size()));
}

} // namespace mirvano::rtf
