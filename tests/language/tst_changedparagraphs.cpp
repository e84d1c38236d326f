#include "language/changedparagraphs.h"
#include "testmain.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace mirvano;

namespace {
// A layout that notes what it is asked to lay out again.
class NotingLayout final : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;

    QList<std::pair<int, int>> changes;

    void documentChanged(int from, int /*charsRemoved*/, int charsAdded) override
    {
        changes.append({from, charsAdded});
    }
    void draw(QPainter* /*painter*/, const PaintContext& /*context*/) override {}
    int hitTest(const QPointF& /*point*/, Qt::HitTestAccuracy /*accuracy*/) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame* /*frame*/) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock& /*block*/) const override { return {}; }
};
} // namespace

// Each hand-over makes the layout walk the whole card, so changed paragraphs near each other go
// as one span.
class TestChangedParagraphs : public QObject {
    Q_OBJECT

    QTextDocument m_document;
    NotingLayout* m_layout = nullptr;

    QTextBlock block(int number) const { return m_document.findBlockByNumber(number); }

private Q_SLOTS:
    void init()
    {
        // Paragraphs of 100 characters and a long one of 10,000 in the middle.
        QStringList paragraphs(20, QString(99, u'a'));
        paragraphs[10] = QString(9'999, u'b');
        m_document.setPlainText(paragraphs.join(u'\n'));
        m_layout = new NotingLayout(&m_document);
        m_document.setDocumentLayout(m_layout);
        m_layout->changes.clear();
    }

    void nearbyParagraphsGoAsOneSpanWhenThePassEnds()
    {
        {
            ChangedParagraphs changed(m_document);
            changed.add(block(3));
            changed.add(block(1));
            changed.add(block(5));
            QCOMPARE(m_layout->changes.size(), 0);
        }
        QCOMPARE(m_layout->changes, (QList<std::pair<int, int>>{{100, 500}}));
    }

    void paragraphsFarApartGoSeparately()
    {
        ChangedParagraphs changed(m_document);
        changed.add(block(2));
        changed.add(block(11));
        changed.add(block(12));
        changed.handOver();
        QCOMPARE(m_layout->changes, (QList<std::pair<int, int>>{{200, 100}, {block(11).position(), 200}}));
        // What was handed over is not handed over again.
        changed.handOver();
        QCOMPARE(m_layout->changes.size(), 2);
    }

    void nothingChangedHandsNothingOver()
    {
        {
            ChangedParagraphs changed(m_document);
        }
        QCOMPARE(m_layout->changes.size(), 0);
    }
};

MIRVANO_TEST_MAIN(TestChangedParagraphs)
#include "tst_changedparagraphs.moc"
