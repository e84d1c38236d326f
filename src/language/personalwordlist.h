#pragma once

#include <QSet>
#include <QString>

namespace mirvano {

// The user's own words ("Lisää sanastoon"): a text file of one word a line, in UTF-8, read when the
// program starts and added to the moment a word is added, made readable by its owner alone.
class PersonalWordList final {
public:
    // Reads the list at path; a missing file is an empty list.
    explicit PersonalWordList(QString path);

    // The list's file in the program folder.
    static QString defaultPath();

    QString path() const { return m_path; }
    bool contains(const QString& word) const { return m_words.contains(word); }
    // Adds word and writes it to the file at once; false, with a Finnish reason, when it could not be
    // written (the word is then not kept either).
    bool add(const QString& word, QString* reason);

private:
    QString m_path;
    QSet<QString> m_words;
    // The file's last line is not ended: the next word goes on a line of its own.
    bool m_lastLineOpen = false;
};

} // namespace mirvano
