#pragma once

#include <QStringList>

class QTextEdit;

namespace mirvano::test {

// The words of the box under a wavy line, in the order of the text.
QStringList underlinedWords(const QTextEdit& box);

} // namespace mirvano::test
