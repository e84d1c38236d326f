/*
 * Walks a constant table from top to bottom and turns each row into a submenu, a separator or a
 * plain item. Each row names its parent, and that name is looked up among the menus made so far,
 * so a submenu's row has to stand above the rows inside it. Within one parent, the row order is
 * also the order on screen. The flags of a row choose its kind first and then set the starting
 * state of the resulting action.
 */
#include "app/menutable.h"

#include "app/form1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mirvano {

namespace {

// Bits joined with |, so Separator | Hidden is 2 + 8 = 10. A row with neither Submenu nor
// Separator becomes a plain item. Submenu is tested first, so a row should carry at most one of
// those two.
enum Flag : unsigned {
    None = 0,
    Submenu = 1,
    Separator = 2,
    Disabled = 4,
    Hidden = 8,
    Checkable = 16,
    PopupOnly = 32, // a top-level menu that is never shown in the menu bar
};

// The strings are literals, so the pointers stay valid for the whole run and nothing has to free
// them.
struct Entry {
    const char* parent; // "" for the menu bar
    // Also the key by which child rows find their menu, so two submenus must not share a name.
    const char* name;
    // UTF-8 text. A separator's "-" is never shown, because that branch does not use the caption.
    const char* caption;
    // Read for plain items only; "" means no shortcut.
    const char* shortcut;
    unsigned flags;
};

// clang-format off
const Entry entries[] = {
    {"", "mKortisto", "Kortisto", "", Submenu},
    {"mKortisto", "mUusi", "Uusi...", "", None},
    {"mKortisto", "mAvaa", "Avaa...", "Ctrl+A", None},
    {"mKortisto", "mTiedostonhallinta", "Tiedostonhallinta", "Ctrl+T", None},
    {"mKortisto", "viivaa", "-", "", Separator},
    {"mKortisto", "mTulostakok", "Tulosta kortti", "", None},
    {"mKortisto", "l", "-", "", Separator},
    {"mKortisto", "mPika1", "", "", Hidden},
    {"mKortisto", "mPika2", "", "", Hidden},
    {"mKortisto", "mPika3", "", "", Hidden},
    {"mKortisto", "mPika4", "", "", Hidden},
    {"mKortisto", "viiva2184694821", "-", "", Separator | Hidden},
    {"mKortisto", "mLopeta", "Lopeta", "Ctrl+Q", None},

    {"", "mMuokkaa", "Muokkaa", "", Submenu | Disabled},
    {"mMuokkaa", "mMFontti", "Fontti", "Ctrl+F", None},
    {"mMuokkaa", "mMViiva21", "-", "", Separator},
    {"mMuokkaa", "mLihavoi", "Lihavoi", "Ctrl+B", None},
    {"mMuokkaa", "mKursivoi", "Kursivoi", "Ctrl+I", None},
    {"mMuokkaa", "mAlleviivaa", "Alleviivaa", "Ctrl+U", None},
    {"mMuokkaa", "mPienKir", "Pienet kirjaimet", "Ctrl+P", None},
    {"mMuokkaa", "mIsotKir", "Isot kirjaimet", "Ctrl+S", None},
    {"mMuokkaa", "mviivamuokkaa", "-", "", Separator},
    {"mMuokkaa", "mKopioiK", "Kopioi kortti (RTF)", "", None},
    {"mMuokkaa", "mKopioiRTF", "Kopioi RichText -muodossa (RTF)", "", Submenu},
    {"mKopioiRTF", "mKopioiO", "Kopioi otsikko leikepöydälle (RTF)", "", None},
    {"mKopioiRTF", "mKopioiT", "Kopioi teksti leikepöydälle (RTF)", "", None},
    {"mMuokkaa", "mKopioiNormal", "Kopioi PlainText -muodossa", "", Submenu},
    {"mKopioiNormal", "mKopioiO_normal", "Kopioi otsikko leikepöydälle", "", None},
    {"mKopioiNormal", "mKopioiT_normal", "Kopioi teksti leikepöydälle", "", None},
    {"mMuokkaa", "viiva", "-", "", Separator},
    {"mMuokkaa", "mLiitä", "Liitä korttiin", "", Disabled},
    {"mMuokkaa", "mLiitäkorvaa", "Liitä ja korvaa kortti", "", Disabled},

    {"", "mAsetuksetjapikapalkki", "Asetukset", "", Submenu},
    {"mAsetuksetjapikapalkki", "mAsetukset", "Asetukset", "", None},
    {"mAsetuksetjapikapalkki", "mVarit", "Värit", "", None},
    {"mAsetuksetjapikapalkki", "mAMarginaali", "Aseta marginaali", "", None},
    {"mAsetuksetjapikapalkki", "viiva2334", "-", "", Separator},
    {"mAsetuksetjapikapalkki", "mpikanappieditori", "Suosikkienhallinta", "", None},
    {"mAsetuksetjapikapalkki", "mSuosikitpoista", "Poista suosikeista", "", Submenu},
    {"mSuosikitpoista", "mpoistakaikki", "Poista kaikki", "", None},
    {"mSuosikitpoista", "iuiui", "-", "", Separator},
    {"mSuosikitpoista", "mPikanappi1p", "Paikka 1", "", None},
    {"mSuosikitpoista", "mPikanappi2p", "Paikka 2", "", None},
    {"mSuosikitpoista", "mPikanappi3p", "Paikka 3", "", None},
    {"mSuosikitpoista", "mPikanappi4p", "Paikka 4", "", None},
    {"mSuosikitpoista", "mPikanappi5p", "Paikka 5", "", None},
    {"mAsetuksetjapikapalkki", "mPikapalkki", "Lisää suosikkeihin", "", Submenu | Disabled},
    {"mPikapalkki", "mPikanappi1", "Paikkaan 1", "", None},
    {"mPikapalkki", "mPikanappi2", "Paikkaan 2", "", None},
    {"mPikapalkki", "mPikanappi3", "Paikkaan 3", "", None},
    {"mPikapalkki", "mPikanappi4", "Paikkaan 4", "", None},
    {"mPikapalkki", "mPikanappi5", "Paikkaan 5", "", None},

    {"", "mErikois", "Erikoistoiminnot", "", Submenu},
    {"mErikois", "mValmiitMallit", "Vaihda mallia", "", None},
    {"mErikois", "mLisaamalli", "Lisää malli", "", Disabled},
    {"mErikois", "mviivamalli", "-", "", Separator},
    {"mErikois", "mLasteK", "Laske kortit", "", None},
    {"mErikois", "mListakorteista", "Lista korteista", "Ctrl+L", Disabled},
    {"mErikois", "viiva214974194", "-", "", Separator},
    {"mErikois", "mTyökaluvihje", "Työkaluvihjepalkki", "", Checkable},

    {"", "mLkuva", "Kuva", "", Submenu | Hidden},
    {"mLkuva", "m_KuvanJ", "Jaotus", "", Submenu},
    {"m_KuvanJ", "m_eij", "Ei jaotusta", "", Checkable},
    {"m_KuvanJ", "m_viivarttre", "-", "", Separator},
    {"m_KuvanJ", "m_11", "1/1     koko 522x191", "", Checkable},
    {"m_KuvanJ", "m_12", "1/2     koko 251x191", "", Checkable},
    {"m_KuvanJ", "m_13", "1/3     koko 154x191", "", Checkable},
    {"mLkuva", "mviivatiesmika", "-", "", Separator},
    {"mLkuva", "mlisäävaihdabrowse", "Lisää / Vaihda kuva", "", None},
    {"mLkuva", "mPoistaKuva", "Poista kuva", "", None},

    {"", "mOhje", "Ohje", "", Submenu},
    {"mOhje", "mOhjeet", "Ohjeet", "", None},
    {"mOhje", "mTervetuloa", "Tervetuloa!", "", None},
    {"mOhje", "w", "-", "", Separator},
    {"mOhje", "mTietoja", "Tietoja", "", None},

    {"", "mSuosikit", "Suosikit", "", Submenu | PopupOnly},
    {"mSuosikit", "mSMuokkaa", "Suosikkienhallinta", "", None},
    {"mSuosikit", "mSviiva", "-", "", Separator},
    {"mSuosikit", "mSNappi1", "[Paikka 1]", "", Disabled},
    {"mSuosikit", "mSNappi2", "[Paikka 2]", "", Disabled},
    {"mSuosikit", "mSNappi3", "[Paikka 3]", "", Disabled},
    {"mSuosikit", "mSNappi4", "[Paikka 4]", "", Disabled},
    {"mSuosikit", "mSNappi5", "[Paikka 5]", "", Disabled},
    {"mSuosikit", "msuosikkiviiva", "-", "", Separator | Hidden},

    {"", "Fontinkoko", "Koko", "", Submenu | PopupOnly},
    {"Fontinkoko", "mF8", "8", "", None},
    {"Fontinkoko", "mF10", "10", "", None},
    {"Fontinkoko", "mF12", "12", "", None},
    {"Fontinkoko", "mF14", "14", "", None},
    {"Fontinkoko", "mF18", "18", "", None},
    {"Fontinkoko", "mF24", "24", "", None},
};
// clang-format on

} // namespace

// Call it once per menu bar: a second call would add another copy of each menu in the bar.
void MenuTable::build(Form1& form, QMenuBar* bar)
{
    for (const Entry& e : entries) {
        // The names hold letters such as the ä in "mLiitä", so they are decoded as UTF-8. Code
        // that looks an entry up by name has to decode it the same way, or the keys will not
        // match.
        const QString name = QString::fromUtf8(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        // An empty string starts with its terminating zero, so "" gives a null parent. That is
        // valid for submenus only, which then go to the bar; separators and plain items use the
        // parent without a check and must name a menu built in an earlier row.
        QMenu* parent = *e.parent ? form.menus.value(QString::fromUtf8(e.parent)) : nullptr;
        QAction* action = nullptr;
        if (e.flags & Submenu) {
            // The cast gives both branches one type, as QMenu and QMenuBar are unrelated except
            // through QWidget. The widget passed here owns the new menu and deletes it along with
            // itself.
            auto* menu = new QMenu(caption, parent ? static_cast<QWidget*>(parent) : bar);
            menu->setObjectName(name);
            form.menus.insert(name, menu);
            // Such a menu is owned by its parent widget but never added to it. Its own action is
            // still taken, so that the common steps below have something to work on.
            if (e.flags & PopupOnly)
                action = menu->menuAction();
            else
                action = parent ? parent->addMenu(menu) : bar->addMenu(menu);
        } else if (e.flags & Separator) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
            // An empty string makes an empty key sequence, which leaves the item without a
            // shortcut.
            action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // From here on, all three kinds are treated alike. For a submenu the action is the one
        // that opens it, so disabling "mMuokkaa" blocks the whole menu, not its items one by one.
        action->setObjectName(name);
        action->setCheckable(e.flags & Checkable);
        // A disabled action does not answer to its shortcut either: Ctrl+L does nothing until
        // "mListakorteista" is enabled.
        action->setEnabled(!(e.flags & Disabled));
        // Hidden entries are created in their place, so showing one later needs no rebuilding. For
        // "viiva2184694821" the flags are 10, and 10 & 8 is not zero, so it starts hidden.
        action->setVisible(!(e.flags & Hidden));
        // A submenu is thus found in both maps: in form.menus for its contents, and in
        // form.actions for its enabled and visible state.
        form.actions.insert(name, action);
    }
}

} // namespace mirvano
