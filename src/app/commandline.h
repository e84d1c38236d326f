#pragma once

#include "jet/jetcardmapping.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace mirvano {

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Run,
        Help,
        Version,
        RtfToText,
        TextToRtf,
        List,
        Search,
        Convert,
        Export,
        Import,
        Error
    };
    Action action = Action::Run;
    QString cardFile; // Run: the card file to open (may be empty)
    QString file;     // the file of a tool action
    QString word;     // Search
    bool searchTexts = false;
    bool searchForms = false; // Search: every form of the word (--forms)
    QString target;           // Convert, Export, Import: the new file
    QString format;           // Export: the format's name; Import: the source's format
    JetCardMapping mapping;   // Convert: the table and columns taken; Import: the CSV columns named
    bool mappingNamed = false;
    QString error; // Error: the message for standard error

    static CommandLine parse(const QStringList& arguments);
};

QString usageText();

// Parses the arguments and answers those that need Qt Core alone (the help, the version, a wrong
// command line, a conversion, whose reading runs in the Jet child); any other (the window, the tools
// that need fonts) goes to needsGui. The small program mirvano hands those to the window program,
// which runs them itself, so a command-line conversion never loads the window's libraries.
int runProgram(int argc, char* argv[], const std::function<int(const CommandLine&)>& needsGui);

} // namespace mirvano
