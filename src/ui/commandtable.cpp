/*
 * Holds the constant table that describes every command, one row each, and gives access to it as a
 * whole or by command. CommandRegistry walks the rows from first to last to build menus and
 * actions, while commandSpec uses a command's number directly as the row index. The rows must
 * stand in exactly the order of Command, which inCommandOrder proves during compilation. A new
 * command therefore needs an enumerator and a row at the same position, and a menu must stand
 * before everything that names it as parent.
 */
#include "ui/commandtable.h"

namespace mirvano {

namespace {
using C = Command;
using K = CommandKind;
// In the parent column, Count means that no menu holds the command, as no real menu can have that
// value. Menu-bar menus, pop-up-only menus and toolbar-only images use it; the kind and the
// PopupOnly flag tell them apart. An Item or Separator row must name a Submenu row further up,
// because the registry adds it to that menu without a check: CopyTitleRichText names
// CopyRichTextMenu, which in turn names EditMenu, and both stand above it.
constexpr C bar = C::Count;

// Fills the last column of a row whose command has a toolbar image. Rows without one write {}
// there, which leaves objectName empty and makes hasToolbarImage return false, so the name given
// here must not be empty. It is constexpr because the table that calls it is. The spaces around a
// tag such as " Leikkaa " are kept in the spec; the registry trims them when the tag becomes the
// text of a toolbar-only action.
constexpr ToolbarSpec image(const char* objectName, int left, int top, const char* key, const char* tag,
                            const char* hint, const char* hintTitle)
{
    // Only the pointers are stored, so the strings must live as long as the table, as literals do.
    // The values are matched to the fields of ToolbarSpec by position, and two swapped strings
    // would still compile.
    return ToolbarSpec{objectName, left, top, key, tag, hint, hintTitle};
}

// clang-format off
constexpr CommandSpec table[] = {
    {C::CardFileMenu, "mKortisto", K::Submenu, bar, "Kortisto", "K", NoFlags, {}},
    {C::NewCardFile, "mUusi", K::Item, C::CardFileMenu, "Uusi...", "", HasDisabledPicture,
     image("iUusi", 15, 60, "uusi", " Uusi kortisto ", "Luo uuden kotiston.", "Uusi")},
    {C::OpenCardFile, "mAvaa", K::Item, C::CardFileMenu, "Avaa...", "Ctrl+A", HasDisabledPicture,
     image("iAvaa", 405, 60, "avaa", " Avaa kortisto ", "Avaa tiedoston.", "Avaa")},
    {C::FileManager, "mTiedostonhallinta", K::Item, C::CardFileMenu, "Tiedostonhallinta", "Ctrl+T", NoFlags, {}},
    {C::Backups, "mVarmuuskopiot", K::Item, C::CardFileMenu, "Varmuuskopiot...", "", StartsDisabled, {}},
    {C::ImportCards, "mTuo", K::Item, C::CardFileMenu, "Tuo...", "", NoFlags, {}},
    {C::ExportCards, "mVie", K::Item, C::CardFileMenu, "Vie...", "", StartsDisabled, {}},
    {C::CardFileSeparator1, "viivaa", K::Separator, C::CardFileMenu, "-", "", NoFlags, {}},
    {C::PrintCard, "mTulostakok", K::Item, C::CardFileMenu, "Tulosta kortti", "", NoFlags,
     image("iTulosta", 780, 60, "tulosta", "Tulosta", "Tulosta esillä oleva kortti.", "Tulosta")},
    {C::CardFileSeparator2, "l", K::Separator, C::CardFileMenu, "-", "", NoFlags, {}},
    {C::RecentFile1, "mPika1", K::Item, C::CardFileMenu, "", "", StartsHidden, {}},
    {C::RecentFile2, "mPika2", K::Item, C::CardFileMenu, "", "", StartsHidden, {}},
    {C::RecentFile3, "mPika3", K::Item, C::CardFileMenu, "", "", StartsHidden, {}},
    {C::RecentFile4, "mPika4", K::Item, C::CardFileMenu, "", "", StartsHidden, {}},
    {C::RecentFilesSeparator, "viiva2184694821", K::Separator, C::CardFileMenu, "-", "", StartsHidden, {}},
    {C::Quit, "mLopeta", K::Item, C::CardFileMenu, "Lopeta", "Ctrl+Q", NoFlags, {}},

    {C::EditMenu, "mMuokkaa", K::Submenu, bar, "Muokkaa", "M", StartsDisabled, {}},
    {C::Undo, "mKumoa", K::Item, C::EditMenu, "Kumoa", "Ctrl+Z", StartsDisabled, {}},
    {C::Redo, "mTeeUudelleen", K::Item, C::EditMenu, "Tee uudelleen", "Ctrl+Y", StartsDisabled, {}},
    {C::UndoSeparator, "mViivaKumoa", K::Separator, C::EditMenu, "-", "", NoFlags, {}},
    {C::ChooseFont, "mMFontti", K::Item, C::EditMenu, "Fontti", "Ctrl+F", NoFlags, {}},
    {C::EditSeparator1, "mMViiva21", K::Separator, C::EditMenu, "-", "", NoFlags, {}},
    {C::Bold, "mLihavoi", K::Item, C::EditMenu, "Lihavoi", "Ctrl+B", HasDisabledPicture,
     image("iMuotoile", 2505, 60, "muotoile", " Lihavoi ", "Lihavoi valitun tekstin.", "Bold")},
    {C::Italic, "mKursivoi", K::Item, C::EditMenu, "Kursivoi", "Ctrl+I", HasDisabledPicture,
     image("iItalic", 2835, 60, "italic", " Kursivoi ", "Kursivoi valittun teksti", "Italic")},
    {C::Underline, "mAlleviivaa", K::Item, C::EditMenu, "Alleviivaa", "Ctrl+U", HasDisabledPicture,
     image("iUnderline", 3210, 60, "underline", " Alleviivaa ", "Alleviivaa valittun teksti.", "Underline")},
    {C::SelectionColour, "mVari", K::Item, C::EditMenu, "Väri...", "Ctrl+Shift+R", HasDisabledPicture,
     image("iVari", 3570, 60, "vari", " Väri ", "Vaihtaa valitun tekstin väriä.", "Väri")},
    {C::ChooseFontSize, "mKoko", K::Item, C::EditMenu, "Koko...", "Ctrl+Shift+K", HasDisabledPicture | TriggersOnPress,
     image("iKoko", 3945, 60, "koko", " Koko ", "Vaihda fontin kokoa.", "Koko")},
    {C::LowerCase, "mPienKir", K::Item, C::EditMenu, "Pienet kirjaimet", "Ctrl+P", NoFlags, {}},
    {C::UpperCase, "mIsotKir", K::Item, C::EditMenu, "Isot kirjaimet", "Ctrl+S", NoFlags, {}},
    {C::EditSeparator2, "mviivamuokkaa", K::Separator, C::EditMenu, "-", "", NoFlags, {}},
    {C::CopyCard, "mKopioiK", K::Item, C::EditMenu, "Kopioi kortti (RTF)", "", NoFlags, {}},
    {C::CopyRichTextMenu, "mKopioiRTF", K::Submenu, C::EditMenu, "Kopioi RichText -muodossa (RTF)", "", NoFlags, {}},
    {C::CopyTitleRichText, "mKopioiO", K::Item, C::CopyRichTextMenu, "Kopioi otsikko leikepöydälle (RTF)", "", NoFlags, {}},
    {C::CopyTextRichText, "mKopioiT", K::Item, C::CopyRichTextMenu, "Kopioi teksti leikepöydälle (RTF)", "", NoFlags, {}},
    {C::CopyPlainTextMenu, "mKopioiNormal", K::Submenu, C::EditMenu, "Kopioi PlainText -muodossa", "", NoFlags, {}},
    {C::CopyTitlePlainText, "mKopioiO_normal", K::Item, C::CopyPlainTextMenu, "Kopioi otsikko leikepöydälle", "", NoFlags, {}},
    {C::CopyTextPlainText, "mKopioiT_normal", K::Item, C::CopyPlainTextMenu, "Kopioi teksti leikepöydälle", "", NoFlags, {}},
    {C::EditSeparator3, "viiva", K::Separator, C::EditMenu, "-", "", NoFlags, {}},
    {C::PasteIntoCard, "mLiitä", K::Item, C::EditMenu, "Liitä korttiin", "", StartsDisabled, {}},
    {C::PasteReplacingCard, "mLiitäkorvaa", K::Item, C::EditMenu, "Liitä ja korvaa kortti", "", StartsDisabled, {}},
    {C::EditSeparator4, "mViivaPalauta", K::Separator, C::EditMenu, "-", "", NoFlags, {}},
    {C::RestoreDeletedCard, "mPalautaPoistettu", K::Item, C::EditMenu, "Palauta poistettu kortti", "", StartsDisabled, {}},
    {C::SpellCheckSeparator, "mViivaOikeinkirjoitus", K::Separator, C::EditMenu, "-", "", NoFlags, {}},
    {C::SpellCheck, "mOikeinkirjoitus", K::Item, C::EditMenu, "Tarkista oikeinkirjoitus", "", Checkable, {}},

    {C::SettingsMenu, "mAsetuksetjapikapalkki", K::Submenu, bar, "Asetukset", "A", NoFlags, {}},
    {C::Settings, "mAsetukset", K::Item, C::SettingsMenu, "Asetukset", "", NoFlags,
     image("iAsetukset", 5730, 75, "asetukset", " Asetukset ", "Näyttää asetukset -ruudun.", "Asetukset")},
    {C::Colours, "mVarit", K::Item, C::SettingsMenu, "Värit", "", NoFlags, {}},
    {C::TextMargin, "mAMarginaali", K::Item, C::SettingsMenu, "Aseta marginaali", "", NoFlags, {}},
    {C::SettingsSeparator, "viiva2334", K::Separator, C::SettingsMenu, "-", "", NoFlags, {}},
    {C::FavouritesManager, "mpikanappieditori", K::Item, C::SettingsMenu, "Suosikkienhallinta", "", NoFlags, {}},
    {C::RemoveFavouriteMenu, "mSuosikitpoista", K::Submenu, C::SettingsMenu, "Poista suosikeista", "", NoFlags, {}},
    {C::RemoveAllFavourites, "mpoistakaikki", K::Item, C::RemoveFavouriteMenu, "Poista kaikki", "", NoFlags, {}},
    {C::RemoveFavouriteSeparator, "iuiui", K::Separator, C::RemoveFavouriteMenu, "-", "", NoFlags, {}},
    {C::RemoveFavourite1, "mPikanappi1p", K::Item, C::RemoveFavouriteMenu, "Paikka 1", "", NoFlags, {}},
    {C::RemoveFavourite2, "mPikanappi2p", K::Item, C::RemoveFavouriteMenu, "Paikka 2", "", NoFlags, {}},
    {C::RemoveFavourite3, "mPikanappi3p", K::Item, C::RemoveFavouriteMenu, "Paikka 3", "", NoFlags, {}},
    {C::RemoveFavourite4, "mPikanappi4p", K::Item, C::RemoveFavouriteMenu, "Paikka 4", "", NoFlags, {}},
    {C::RemoveFavourite5, "mPikanappi5p", K::Item, C::RemoveFavouriteMenu, "Paikka 5", "", NoFlags, {}},
    {C::AddFavouriteMenu, "mPikapalkki", K::Submenu, C::SettingsMenu, "Lisää suosikkeihin", "", StartsDisabled, {}},
    {C::AddFavourite1, "mPikanappi1", K::Item, C::AddFavouriteMenu, "Paikkaan 1", "", NoFlags, {}},
    {C::AddFavourite2, "mPikanappi2", K::Item, C::AddFavouriteMenu, "Paikkaan 2", "", NoFlags, {}},
    {C::AddFavourite3, "mPikanappi3", K::Item, C::AddFavouriteMenu, "Paikkaan 3", "", NoFlags, {}},
    {C::AddFavourite4, "mPikanappi4", K::Item, C::AddFavouriteMenu, "Paikkaan 4", "", NoFlags, {}},
    {C::AddFavourite5, "mPikanappi5", K::Item, C::AddFavouriteMenu, "Paikkaan 5", "", NoFlags, {}},

    {C::SpecialMenu, "mErikois", K::Submenu, bar, "Erikoistoiminnot", "E", NoFlags, {}},
    {C::ChangeTemplate, "mValmiitMallit", K::Item, C::SpecialMenu, "Vaihda mallia", "", NoFlags,
     image("iMallit", 5250, 75, "mallit", " Valmiit mallit ", "Vaihda mallia. / Muokkaa malleja.", "Valmiit mallit")},
    {C::AddTemplate, "mLisaamalli", K::Item, C::SpecialMenu, "Lisää malli", "", StartsDisabled, {}},
    {C::SpecialSeparator1, "mviivamalli", K::Separator, C::SpecialMenu, "-", "", NoFlags, {}},
    {C::CountCards, "mLasteK", K::Item, C::SpecialMenu, "Laske kortit", "", NoFlags, {}},
    {C::CardList, "mListakorteista", K::Item, C::SpecialMenu, "Lista korteista", "Ctrl+L", StartsDisabled | HasDisabledPicture,
     image("iLista", 4890, 75, "lista", " Lista korteista ", "Näyttää listan korteista.", "Lista")},
    {C::FindAll, "mEtsiKaikki", K::Item, C::SpecialMenu, "Etsi kaikki", "Ctrl+E", StartsDisabled, {}},
    {C::SpecialSeparator2, "viiva214974194", K::Separator, C::SpecialMenu, "-", "", NoFlags, {}},
    {C::HintBar, "mTyökaluvihje", K::Item, C::SpecialMenu, "Työkaluvihjepalkki", "", Checkable, {}},

    {C::PictureMenu, "mLkuva", K::Submenu, bar, "Kuva", "v", StartsHidden, {}},
    {C::DivisionMenu, "m_KuvanJ", K::Submenu, C::PictureMenu, "Jaotus", "", NoFlags, {}},
    {C::NoDivision, "m_eij", K::Item, C::DivisionMenu, "Ei jaotusta", "", Checkable, {}},
    {C::DivisionSeparator, "m_viivarttre", K::Separator, C::DivisionMenu, "-", "", NoFlags, {}},
    {C::DivisionWhole, "m_11", K::Item, C::DivisionMenu, "1/1\tkoko 522x191", "", Checkable, {}},
    {C::DivisionHalf, "m_12", K::Item, C::DivisionMenu, "1/2\tkoko 251x191", "", Checkable, {}},
    {C::DivisionThird, "m_13", K::Item, C::DivisionMenu, "1/3\tkoko 154x191", "", Checkable, {}},
    {C::PictureSeparator, "mviivatiesmika", K::Separator, C::PictureMenu, "-", "", NoFlags, {}},
    {C::AttachPicture, "mlisäävaihdabrowse", K::Item, C::PictureMenu, "Lisää / Vaihda kuva", "", NoFlags, {}},
    {C::RemovePicture, "mPoistaKuva", K::Item, C::PictureMenu, "Poista kuva", "", NoFlags, {}},

    {C::HelpMenu, "mOhje", K::Submenu, bar, "Ohje", "O", NoFlags, {}},
    {C::Help, "mOhjeet", K::Item, C::HelpMenu, "Ohjeet", "", NoFlags,
     image("iOhje", 6120, 75, "ohje", " Ohje ", "Näyttää ohjeet -ruudun.", "Ohje")},
    {C::Welcome, "mTervetuloa", K::Item, C::HelpMenu, "Tervetuloa!", "", NoFlags, {}},
    {C::HelpSeparator, "w", K::Separator, C::HelpMenu, "-", "", NoFlags, {}},
    {C::About, "mTietoja", K::Item, C::HelpMenu, "Tietoja", "", NoFlags, {}},

    {C::FavouritesPopup, "mSuosikit", K::Submenu, bar, "Suosikit", "", PopupOnly, {}},
    {C::FavouritesPopupManager, "mSMuokkaa", K::Item, C::FavouritesPopup, "Suosikkienhallinta", "", NoFlags, {}},
    {C::FavouritesPopupSeparator, "mSviiva", K::Separator, C::FavouritesPopup, "-", "", NoFlags, {}},
    {C::OpenFavourite1, "mSNappi1", K::Item, C::FavouritesPopup, "[Paikka 1]", "", StartsDisabled, {}},
    {C::OpenFavourite2, "mSNappi2", K::Item, C::FavouritesPopup, "[Paikka 2]", "", StartsDisabled, {}},
    {C::OpenFavourite3, "mSNappi3", K::Item, C::FavouritesPopup, "[Paikka 3]", "", StartsDisabled, {}},
    {C::OpenFavourite4, "mSNappi4", K::Item, C::FavouritesPopup, "[Paikka 4]", "", StartsDisabled, {}},
    {C::OpenFavourite5, "mSNappi5", K::Item, C::FavouritesPopup, "[Paikka 5]", "", StartsDisabled, {}},
    {C::FavouritesPopupEndSeparator, "msuosikkiviiva", K::Separator, C::FavouritesPopup, "-", "", StartsHidden, {}},

    {C::FontSizePopup, "Fontinkoko", K::Submenu, bar, "Koko", "", PopupOnly, {}},
    {C::FontSize8, "mF8", K::Item, C::FontSizePopup, "8", "", NoFlags, {}},
    {C::FontSize10, "mF10", K::Item, C::FontSizePopup, "10", "", NoFlags, {}},
    {C::FontSize12, "mF12", K::Item, C::FontSizePopup, "12", "", NoFlags, {}},
    {C::FontSize14, "mF14", K::Item, C::FontSizePopup, "14", "", NoFlags, {}},
    {C::FontSize18, "mF18", K::Item, C::FontSizePopup, "18", "", NoFlags, {}},
    {C::FontSize24, "mF24", K::Item, C::FontSizePopup, "24", "", NoFlags, {}},

    {C::CutSelection, "iLeikkaa", K::ToolbarOnly, bar, "", "", NoFlags,
     image("iLeikkaa", 1275, 60, "leikkaa", " Leikkaa ", "Leikkaa valitun tekstin leikepöydälle.", "Leikkaa")},
    {C::CopySelection, "iKopioi", K::ToolbarOnly, bar, "", "", NoFlags,
     image("iKopioi", 1635, 60, "kopioi", " Kopioi ", "Kopioi valitun tekstin leikepöydälle.", "Kopioi")},
    {C::PasteSelection, "iLiita", K::ToolbarOnly, bar, "", "", NoFlags,
     image("iLiita", 2025, 60, "liita", " Liitä ", "Liittää tekstiä leikepöydältä.", "Liitä")},
    {C::ShowFavourites, "iSuosikit", K::ToolbarOnly, bar, "", "Alt+S", TriggersOnPress,
     image("iSuosikit", 4425, 60, "suosikit", " Suosikit ", "Suosikit valikkoon voit laittaa usein käytetyt kortistot, niiden avaamisen nopeuttamiseksi.", "Suosikit")},
};
// clang-format on

constexpr bool inCommandOrder()
{
    // The number of rows seen so far, and so the value expected in the next row: row 0 must be
    // CardFileMenu, row 1 NewCardFile. This works because the enumerators of Command have no
    // explicit values and count up from 0.
    int i = 0;
    for (const CommandSpec& spec : table) {
        // Compares with the value of i before the increment. If the rows of Undo (17) and Redo
        // (18) were swapped, row 17 would hold Redo, differ from Command(17) and end the check. A
        // row left out or repeated in the middle fails in the same way, because the rows after it
        // no longer match their numbers.
        if (spec.command != Command(i++))
            return false;
    }
    // The loop alone would accept a table that stops early: without the last row, ShowFavourites,
    // every comparison succeeds but i ends at commandCount - 1. A surplus row is refused too,
    // since it could pass the loop only with Command::Count as its command, and i would then end
    // at commandCount + 1.
    return i == commandCount;
}
// Makes a misplaced row a build error instead of wrong data at run time. commandSpec relies on it
// because it never looks at the command in the row it returns, and the registry because a command
// without a row would keep a null action. Only the command column is covered; parents, flags and
// shortcuts have to be kept right by hand.
static_assert(inCommandOrder(), "the command table must list every command in the order of Command");
} // namespace

// The registry reads captions and object names as UTF-8 but shortcuts as Latin-1, so shortcuts
// stay plain ASCII. An item's shortcut is a key sequence such as "Ctrl+A" and has to be unique in
// the window, since Qt treats two equal enabled ones as ambiguous and triggers neither. For a menu
// in the menu bar it is one letter that occurs in the caption, such as "v" in "Kuva". In a caption
// like "1/2\tkoko 251x191", QMenu draws the part after the tab in the shortcut column.
std::span<const CommandSpec> commandTable()
{
    // The span takes its length from the array and points into static storage, so no row is copied
    // and the view stays valid for the whole run.
    return table;
}

// Finds a row by position, without a search: Command::Undo has the value 17 and gives table[17].
// The reference is to the constant table itself, so callers may keep it.
const CommandSpec& commandSpec(Command command)
{
    // Command is a scoped enum and needs the cast to serve as an index. The index is not checked:
    // the argument must be a real command, as Command::Count lies one past the last row.
    return table[int(command)];
}

} // namespace mirvano
