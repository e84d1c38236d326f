/*
 * Holds the Finnish texts of the help window as constants in the code, with no file to load and so
 * no way to fail at run time. HelpWindow makes one index link for each topic and later fetches the
 * chosen one again by its position in the list, so the order here is both the order on screen and
 * the key of a topic. The tips are a single text apart from the topics, shown in a box of their
 * own.
 */
#include "help/helptopics.h"

namespace mirvano {

// Builds a new list at each call, with the same topics in the same order, which is what lets a
// position taken from one call be used on the next. A topic can be added or moved here without a
// change in HelpWindow, as long as its link still fits on the index page: links start at 600 and
// go down by 345, so the eighth stands at 3015 and a tenth would start at 3705, the very bottom of
// the page.
QList<HelpTopic> HelpTopics::all()
{
    // The pieces of each literal are joined as they stand, so a piece that ends between two words
    // needs its own space at the end. The breaks between source lines do not show in the window,
    // where the label wraps the text to its width; only "\n" starts a new line, as in the numbered
    // steps and the list of shortcut keys. Longer texts are shown in a smaller font, down to a
    // limit, so length costs legibility.
    return {
        {QStringLiteral("Kortiston avaaminen"),
         QStringLiteral("Jo aikaisemmin luodun kortiston voit avata valitsemalla Kortisto-valikosta Avaa ja "
                        "kirjoittamalla tiedostonimi-ruutuun avattavan tiedoston nimen ja mahdollisen "
                        "hakemistopolun. Voit myös selata kansioita ja tiedostoja listasta. Valittuasi "
                        "tiedoston paina Avaa-nappia.")},
        {QStringLiteral("Kortiston selaaminen"),
         QStringLiteral("Voit selata avoinna olevaa kortistoa Selaa-nappulasarjan napeilla. < ja > -napeilla "
                        "siirrytään edelliseen tai seuraavaan korttiin ja |< ja >| -napeilla ensimmäiseen "
                        "tai viimeiseen korttiin.")},
        {QStringLiteral("Kortiston muokkaaminen"),
         QStringLiteral("Korttien käsittely Mirvano:ssa on helppoa. Uuden kortin voit tehdä painamalla Uusi "
                        "kortti -nappia. Kun olet kirjoittanut uuden kortin valmiiksi, paina tallenna "
                        "-nappia (Uusi kortti-napin tilalla). Vanhan kortin voit poistaa painamalla Poista "
                        "kortti -nappia. Jo olemassa olevan kortin muokkaus käy yhtä helposti: sinun ei "
                        "tarvitse kuin selata haluamasi kortti ruutuun ja tehdä tarvittavat muutokset. Kun "
                        "haluat lopettaa korttien muokkauksen, paina Tallenna -nappia. HUOM! Kortteihin "
                        "tehdyt muutokset tallentuvat vasta painettuasi Tallenna -nappia!")},
        {QStringLiteral("Kuinka etsit tietoa kortistosta"),
         QStringLiteral("Voit etsiä tietoja kortistosta kirjoittamalla etsittävä sana Etsi-ruutuun ja "
                        "painamalla >-nappia tai näppäimistöltä Enter. Jos kyseinen sana löytyy, ohjelma "
                        "näyttää sen valittuna. Jos haluat jatkaa hakua samalla hakusanalla, paina kaksi "
                        "kertaa >- tai Enter-nappia. Jos haluat lopettaa haun tai hakea uudelleen kortiston "
                        "alusta, paina X-nappia (>-napin vieressä). Hakuasetuksia voit muuttaa "
                        "Haku-kehyksen valintaruuduista. Napsauta Nyk.K. -ruutu valituksi, niin ohjelma "
                        "hakee tietoa vain esillä olevasta kortista. Huomio myös, että Haku -kohdan otsikko "
                        "ja teksti -kohdat vaikuttavat mistä kentästä tietoa haetaan.")},
        {QStringLiteral("Suosikit"),
         QStringLiteral(
             "Suosikit -valikkoa käytetään suosikkikortistojen nopeaan avaamiseen. Voit lisätä "
             "kortiston suosikkeihin seuraavien ohjeiden mukaan: 1) Avaa haluamasi kortisto "
             "valitsemalla Kortisto-Avaa. 2) Valitse Asetukset-valikosta Lisää suosikkeihin -alavalikko "
             "ja listasta kohta, johon haluat sijoittaa kortiston. Esim. Paikkaan 1 sijoittaa "
             "kortiston ensimmäiseen Suosikki -valikon kohtaan. Jos haluat poistaa "
             "pikavalinnan suosikeista, toimi seuraavasti: Valitse Asetukset-valikosta "
             "Poista suosikeista -alavalikko. Valitse listasta poistettava kohta.")},
        {QStringLiteral("Asetukset"),
         QStringLiteral("Ohjelman asetuksia pääset muuttamaan valitsemalla Asetukset-valikosta Asetukset. "
                        "Mirvano -ohjelman kansiossa on yksi taustakuva nimellä Tausta1.bmp. Voit tehdä "
                        "sopivan kokoisen taustan myös itse käyttämällä Pohja.bmp-tiedostoa pohjana "
                        "(löytyy myös Mirvano:n-kansiosta).")},
        {QStringLiteral("Tiedoston huolto-ohjelma"),
         QStringLiteral("Erillisellä huolto-ohjelmalla voit tiivistää liian suureksi kasvaneen kortiston ja "
                        "korjata vahingoittuneen kortiston. Käytä huolto-ohjelmaa vain tarvittaessa, sillä "
                        "tiivistämiseen ja korjaamiseen liittyy aina pieni riski.\n\n"
                        "Huolto-ohjelman käyttö:\n"
                        "1) Varmista, ettei Mirvano ole käynnissä.\n"
                        "2) Valitse huollettava tietokanta.\n"
                        "3) Valitse varmuuskopion nimi.\n"
                        "4) Paina Tiivistä- tai Korjaa-nappia.\n\n"
                        "Huolto-ohjelma löytyy Mirvano:n kansiosta.")},
        {QStringLiteral("Pikanäppäimet"),
         QStringLiteral("Pikanäppäimet nopeuttavat työskentelyä huomattavasti. Tässä on lueteltu Mirvano:n "
                        "keskeisimmät pikanäppäimet:\n\n"
                        "Ctrl+X Leikkaa\nCtrl+C Kopioi\nCtrl+V Liitä\nCtrl+Z Kumoa\n\n"
                        "Ctrl+B Lihavoi\nCtrl+I Kursivoi\nCtrl+U Alleviivaa\nCtrl+F Fontti")},
    };
}

QString HelpTopics::tips()
{
    // The label for this text keeps Qt's automatic format, which takes a text for rich text when
    // it finds a tag in it. Without tags the text stays plain and each "\n" begins a new tip; as
    // rich text the line breaks would run together.
    return QStringLiteral(
        "VIHJEITÄ:\n"
        ">>Kortiston ensimmäiseen korttiin kannattaa laittaa kuvaus koko kortiston sisällöstä.\n"
        ">>Jos haluat jonkun sanan löytyvän haussa, niin älä laita sitä esim. tavuviivalla kahdelle "
        "riville.\n"
        ">>Jos mallin nimi on täsmälleen(huomioi isot ja pienet kirjaimet) sama kuin kortiston niin se "
        "ladataan automaattisesti kortiston avauksen yhteydessä.\n"
        ">>Laita kuvien nimen alkuosa kortiston nimen mukaan. Näin sinun on helppo poistaa ne kun et enää "
        "tarvitse niitä.\n"
        ">>HUOM! ota varmuuskopioita tiedostoistasi säännöllisin väliajoin!");
}

} // namespace mirvano
