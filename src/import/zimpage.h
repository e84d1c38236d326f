#pragma once

#include "import/importedcard.h"

#include <QString>

#include <functional>

namespace mirvano {

// One page of a Zim notebook (a .txt file in Zim's wiki syntax): the page's path as the title
// ("Kotisivu:Alasivu"), its text with bold, italic and headings kept, the notebook's file name as
// the source. Zim's header lines (Content-Type, Wiki-Format, Creation-Date) are dropped.
class ZimPage final {
public:
    // The page path of a file name relative to the notebook's folder ("Koti/Ala_sivu.txt").
    static QString pagePath(const QString& relativeName);
    static ImportedCard read(const QString& text, const QString& relativeName,
                             const std::function<void(const QString&)>& leftOut);
};

} // namespace mirvano
