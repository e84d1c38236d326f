#pragma once

#include <QColor>
#include <QList>

class QLabel;
class QWidget;

namespace mirvano {

class CardView;
class SearchPanel;
struct Preferences;

// The main window's colours and background picture, drawn from the settings.
class Appearance final {
public:
    struct Parts {
        QWidget& client;
        CardView& cardView;
        SearchPanel& searchPanel;
        // The labels that take the label colour.
        QList<QLabel*> labels;
    };

    // The card boxes' background and the labels' colour; absent ones keep the window's own.
    static void applyColours(const Preferences& preferences, const Parts& parts);
    // The labels' colour: the stored one, else the window's own text colour.
    static QColor labelColour(const Preferences& preferences, const QWidget& client);
    // The background picture of the window; a missing, unreadable or special file shows none.
    static void applyBackgroundPicture(const Preferences& preferences, QWidget& client);
};

} // namespace mirvano
