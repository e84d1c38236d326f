/*
 * Tests the slot editing logic on its own, with no dialog. Slots go in through the constructor,
 * choose loads one of them into the name and file fields, and save returns the slot to store, or
 * nothing when saving is not allowed. The order of calls matters: empty fields may be saved right
 * after clearFields, while a field left empty by typing blocks the save.
 */
#include "favourites/favouriteeditor.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

namespace {
// The first slot is the caller's and the third is "Kolmas"; the others stay default-constructed,
// which the tests take as free.
FavouriteEditor::Slots slotsWithFirst(const QString& name, const QString& file)
{
    FavouriteEditor::Slots slots;
    slots[0] = FavouriteSlot{name, file};
    slots[2] = FavouriteSlot{"Kolmas", "/k/kolmas.crf"};
    return slots;
}
} // namespace

class TestFavouriteEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheFirstSlot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("canRemove");
        QTest::newRow("slot in use") << "Kirjat"
                                     << "/k/kirjat.crf" << true;
        QTest::newRow("free slot") << ""
                                   << "" << false;
        // A name alone is enough to have something to remove, though not enough to save.
        QTest::newRow("name only") << "Kirjat"
                                   << "" << true;
    }

    void opensOnTheFirstSlot()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(bool, canRemove);
        const FavouriteEditor editor(slotsWithFirst(name, file));
        QCOMPARE(editor.chosenSlot(), 0);
        QCOMPARE(editor.name(), name);
        QCOMPARE(editor.file(), file);
        QCOMPARE(editor.canRemove(), canRemove);
        // Nothing has been edited yet, so even a complete slot cannot be saved.
        QVERIFY(!editor.canSave());
        QVERIFY(!editor.anySaved());
    }

    void storesOnlyWithBothFieldsFilled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("both") << "Uusi"
                              << "/k/uusi.crf" << true;
        QTest::newRow("name without a card file") << "Uusi"
                                                  << "" << false;
        QTest::newRow("card file without a name") << ""
                                                  << "/k/uusi.crf" << false;
    }

    void storesOnlyWithBothFieldsFilled()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(bool, canSave);
        FavouriteEditor editor(slotsWithFirst("", ""));
        editor.choose(1);
        editor.setName(name);
        editor.setFile(file);
        QCOMPARE(editor.canSave(), canSave);
        // save keeps to the same rule as canSave: with a field missing it returns no slot, and
        // anySaved stays false.
        const std::optional<FavouriteSlot> stored = editor.save();
        QCOMPARE(stored.has_value(), canSave);
        QCOMPARE(editor.anySaved(), canSave);
        if (canSave) {
            QCOMPARE(stored->name, name);
            QCOMPARE(stored->file, file);
            // "Tallenna" stays pressable.
            QVERIFY(editor.canSave());
            // The slot now has content, so it can be removed without being chosen again.
            QVERIFY(editor.canRemove());
        }
    }

    void removeClearsTheFieldsAndStoresTheEmptySlot()
    {
        FavouriteEditor editor(slotsWithFirst("Kirjat", "/k/kirjat.crf"));
        editor.clearFields();
        QVERIFY(editor.name().isEmpty());
        QVERIFY(editor.file().isEmpty());
        // Here empty fields may be saved, because clearing is itself a change to store.
        QVERIFY(editor.canSave());
        QVERIFY(!editor.canRemove());
        const std::optional<FavouriteSlot> stored = editor.save();
        // The optional holds a slot whose name and file are both empty; no value at all would mean
        // that nothing was stored.
        QVERIFY(stored);
        QVERIFY(stored->name.isEmpty() && stored->file.isEmpty());
    }

    void typingAfterRemoveNeedsBothFieldsAgain()
    {
        FavouriteEditor editor(slotsWithFirst("Kirjat", "/k/kirjat.crf"));
        editor.clearFields();
        // One typed letter ends the state that clearFields set up. The name is now "K" and the
        // file empty, so the usual rule applies and the save is refused.
        editor.setName("K");
        QVERIFY(!editor.canSave());
        QVERIFY(!editor.save());
    }

    void choosingAnotherSlotDropsUnstoredEdits()
    {
        FavouriteEditor editor(slotsWithFirst("Kirjat", "/k/kirjat.crf"));
        editor.setName("Muutettu");
        editor.choose(2);
        // Slots count from 0 in code and from 1 in captions, so index 2 reads "Paikka 3:".
        QCOMPARE(editor.frameCaption(), QString("Paikka 3:"));
        QCOMPARE(editor.name(), QString("Kolmas"));
        QVERIFY(!editor.canSave());
        QVERIFY(editor.canRemove());
        // Coming back loads the slot as it was stored, so "Muutettu" is gone.
        editor.choose(0);
        QCOMPARE(editor.name(), QString("Kirjat"));
        QCOMPARE(editor.file(), QString("/k/kirjat.crf"));
        editor.choose(4);
        QVERIFY(!editor.canRemove());
    }

    void storedSlotShowsAsStoredWhenChosenAgain()
    {
        FavouriteEditor editor(slotsWithFirst("", ""));
        editor.choose(3);
        editor.setName("Neljäs");
        editor.setFile("/k/neljäs.crf");
        QVERIFY(editor.save());
        // Leaving the slot and coming back loads the fields anew, so they show what save kept in
        // the editor and not typed text still standing there.
        editor.choose(0);
        editor.choose(3);
        QCOMPARE(editor.name(), QString("Neljäs"));
        QCOMPARE(editor.file(), QString("/k/neljäs.crf"));
    }

    void removedButUnstoredSlotKeepsItsNameWhenChosenAgain()
    {
        // "Poista" empties the path kept for the slot at once; its name only goes when stored.
        FavouriteEditor editor(slotsWithFirst("Kirjat", "/k/kirjat.crf"));
        editor.clearFields();
        // No save happens in between, so choosing the slot again shows a half-removed state: the
        // name "Kirjat" with an empty path.
        editor.choose(1);
        editor.choose(0);
        QCOMPARE(editor.name(), QString("Kirjat"));
        QVERIFY(editor.file().isEmpty());
        QVERIFY(!editor.anySaved());
    }
};

MIRVANO_TEST_MAIN(TestFavouriteEditor)
#include "tst_favouriteeditor.moc"
