#pragma once

#include "import/importsource.h"
#include "import/richcardtext.h"

#include <QFile>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

namespace mirvano {

// The nodes of a CherryTree XML document (.ctd), read as the file goes: a card of each node in
// the tree's order, a node before its children, the node's name as the title and the names of
// its parents as the source.
class CherryTreeCtd final : public ImportSource {
public:
    static constexpr int maxDepth = 512;
    // One picture larger than this is left out.
    static constexpr qsizetype maxPictureChars = qsizetype{64} * 1024 * 1024;

    // nullptr and a Finnish message when the file cannot be opened.
    static std::unique_ptr<CherryTreeCtd> open(const QString& path, QString* error);

    bool next(ImportedCard& card) override;
    qint64 position() const override { return m_file.pos(); }
    qint64 total() const override { return m_file.size(); }

private:
    enum class Step { Goes, GivesCard, Stops };
    // What an element's start or a node's end means for the walk; the card when one is handed out.
    Step startElement(ImportedCard& card);
    Step endNode(ImportedCard& card);
    struct OpenNode {
        QString name;
        std::unique_ptr<RichCardText> text;
        QByteArray picture;
        bool handedOut = false;
    };

    CherryTreeCtd() = default;
    void begin(const QString& name);
    ImportedCard handOut(OpenNode& node);
    void readContent();
    void failed();

    QString m_path;
    QFile m_file;
    QXmlStreamReader m_xml;
    std::vector<OpenNode> m_open;
    // A node begun while its parent was still to be handed out.
    std::optional<QString> m_begun;
    bool m_rootSeen = false;
};

} // namespace mirvano
