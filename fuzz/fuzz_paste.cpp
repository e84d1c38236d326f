// libFuzzer target for a paste from another program: whatever it offers as rich text (and, for
// half the inputs, as plain text too) pastes without a crash or a hang, a paste the box would
// refuse is seen as too large, and the text around the insertion point stays as it was.
#include "editing/longparagraph.h"
#include "editing/pastedtext.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_paste";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mirvano;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QMimeData offer;
    offer.setData(QStringLiteral("text/rtf"), input);
    if (size % 2 == 1)
        offer.setText(QString::fromUtf8(input));
    const PastedText pasted = PastedText::from(offer);
    if (pasted.characters() > PastedText::MaxCharacters ||
        pasted.longestParagraph() > LongParagraph::MaxShownLength)
        return 0;
    const QString before = QStringLiteral("Ennen liittämistä");
    const QString after = QStringLiteral("|jälkeen");
    QTextDocument document;
    document.setPlainText(before + after);
    QTextCursor cursor(&document);
    cursor.setPosition(int(before.size()));
    pasted.insertAt(cursor);
    const QString text = document.toPlainText();
    if (!text.startsWith(before) || !text.endsWith(after))
        std::abort();
    return 0;
}
