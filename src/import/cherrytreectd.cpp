/*
 * Reads an XML document in a single forward pass, giving a card for each node without holding the
 * whole tree. m_open is the stack of nodes whose end has not come yet, and readContent fills the
 * innermost. A card goes out at its node's first child or at its end, whichever comes first, so
 * next may return in the middle of an element and go on from there at the following call.
 */
#include "import/cherrytreectd.h"

#include "import/cherrytreerichtext.h"
#include "platform/systempath.h"

#include <sys/stat.h>

namespace mirvano {

namespace {
QString notCherryTree(const QString& path)
{
    return QStringLiteral("Tiedosto ei ole CherryTree-asiakirja:\n%1").arg(SystemPath::displayed(path));
}
} // namespace

std::unique_ptr<CherryTreeCtd> CherryTreeCtd::open(const QString& path, QString* error)
{
    std::unique_ptr<CherryTreeCtd> reader(new CherryTreeCtd);
    reader->m_path = path;
    // Only a regular file is opened, since opening a named pipe could wait without end; stat
    // follows symbolic links.
    struct stat status {};
    const bool regular =
        ::stat(SystemPath::toBytes(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
    reader->m_file.setFileName(path);
    if (!regular || !reader->m_file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Tiedostoa ei voitu avata:\n%1").arg(SystemPath::displayed(path));
        return nullptr;
    }
    // The reader pulls from the member file as it parses, which is why position() can report
    // progress from the file itself.
    reader->m_xml.setDevice(&reader->m_file);
    return reader;
}

void CherryTreeCtd::begin(const QString& name)
{
    m_open.push_back(OpenNode{name, std::make_unique<RichCardText>(), {}, false});
}

ImportedCard CherryTreeCtd::handOut(OpenNode& node)
{
    node.handedOut = true;
    QStringList parents;
    // Stops before the last entry, which is the node itself: of three open nodes, the first two
    // are named. Writing i + 1 avoids wrapping below zero on an empty stack.
    for (size_t i = 0; i + 1 < m_open.size(); ++i)
        parents << m_open[i].name;
    ImportedCard card;
    card.title = RichCardText::plain(node.name);
    card.text = node.text->rtf();
    card.source = RichCardText::plain(parents.join(QStringLiteral(" / ")));
    card.pictureData = std::move(node.picture);
    node.text.reset();
    return card;
}

// Each branch reads its element through to the end tag, so the main loop never meets the insides
// of a node's content.
void CherryTreeCtd::readContent()
{
    const auto leftOut = [this](const QString& what) { leaveOut(what); };
    OpenNode& node = m_open.back();
    const QStringView name = m_xml.name();
    if (name == u"rich_text") {
        CherryTreeRichText::readRun(m_xml, *node.text, leftOut);
    } else if (name == u"encoded_png") {
        // Asked for before the text is read, because readElementText moves the reader on and the
        // attributes are gone.
        const bool attachment = m_xml.attributes().hasAttribute(QLatin1String("filename"));
        // The limit counts Base64 characters, four for three bytes: 64 Mi of them make a picture
        // of 48 MiB.
        const QString encoded = m_xml.readElementText();
        if (attachment)
            leaveOut(QStringLiteral("liitetiedostot"));
        else if (!node.picture.isEmpty() || encoded.size() > maxPictureChars)
            leaveOut(QStringLiteral("solmun muut kuvat"));
        else
            node.picture = QByteArray::fromBase64(encoded.toLatin1());
    } else if (name == u"table") {
        leaveOut(QStringLiteral("taulukot"));
        m_xml.skipCurrentElement();
    } else if (name == u"codebox") {
        // Code keeps its text on lines of its own, without its highlighting.
        leaveOut(QStringLiteral("koodilaatikoiden muotoilu"));
        node.text->endLine();
        node.text->append(m_xml.readElementText());
        node.text->endLine();
    } else {
        m_xml.skipCurrentElement();
    }
}

void CherryTreeCtd::failed()
{
    // A cut-off document is tested first, so a file that ends before its root is also reported as
    // ending early.
    if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        fail(QStringLiteral("CherryTree-asiakirja päättyy kesken (rivi %1):\n%2")
                 .arg(m_xml.lineNumber())
                 .arg(SystemPath::displayed(m_path)));
    else if (!m_rootSeen)
        fail(notCherryTree(m_path));
    else
        fail(QStringLiteral("CherryTree-asiakirjassa on virhe rivillä %1 (%2):\n%3")
                 .arg(m_xml.lineNumber())
                 .arg(m_xml.errorString(), SystemPath::displayed(m_path)));
}

CherryTreeCtd::Step CherryTreeCtd::startElement(ImportedCard& card)
{
    if (!m_rootSeen) {
        if (m_xml.name() != u"cherrytree") {
            // Raising an error makes hasError() true, and next then calls failed; with m_rootSeen
            // still false this becomes the "not CherryTree" message.
            m_xml.raiseError(QStringLiteral("not CherryTree"));
            return Step::Stops;
        }
        m_rootSeen = true;
        return Step::Goes;
    }
    // Elements outside any node are passed over whole.
    if (m_xml.name() != u"node") {
        if (m_open.empty())
            m_xml.skipCurrentElement();
        else
            readContent();
        return Step::Goes;
    }
    // A 513th level ends the import with an error, after the cards already given.
    if (m_open.size() >= size_t(maxDepth)) {
        m_xml.raiseError(QStringLiteral("liian syvä puu"));
        return Step::Stops;
    }
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();
    // A parent's card is handed out when its first child begins, so that it comes before them.
    if (!m_open.empty() && !m_open.back().handedOut) {
        // The child's start tag is already consumed and its parent's card must go out first, so
        // the name is kept for next to open the child with.
        card = handOut(m_open.back());
        m_begun = name;
        return Step::GivesCard;
    }
    begin(name);
    return Step::Goes;
}

// With B inside A, the start of B gives A's card, the end of B gives B's, and the end of A gives
// none, as it went out before.
CherryTreeCtd::Step CherryTreeCtd::endNode(ImportedCard& card)
{
    const bool handedOut = m_open.back().handedOut;
    if (!handedOut)
        card = handOut(m_open.back());
    m_open.pop_back();
    return handedOut ? Step::Goes : Step::GivesCard;
}

bool CherryTreeCtd::next(ImportedCard& card)
{
    if (!failure().isEmpty())
        return false;
    // The postponed child is opened before any further token is read; otherwise its content would
    // land in its parent.
    if (m_begun) {
        begin(*m_begun);
        m_begun.reset();
    }
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        Step step = Step::Goes;
        if (token == QXmlStreamReader::StartElement)
            step = startElement(card);
        else if (token == QXmlStreamReader::EndElement && m_xml.name() == u"node" && !m_open.empty())
            step = endNode(card);
        if (step == Step::GivesCard)
            return true;
        if (step == Step::Stops)
            break;
    }
    // The loop also ends on a parse error, so only an error-free document with the right root
    // counts as finished.
    if (m_xml.hasError() || !m_rootSeen)
        failed();
    return false;
}

} // namespace mirvano
